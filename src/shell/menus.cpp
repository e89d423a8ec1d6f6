// The menu bar: its table of items and building it in either language.
#include "shell/frmmain.h"
#include "shell/core/shared.h"
#include "platform/ui/boundary.h"
#include "shell/stbmain.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace shell {

using namespace core;
using namespace core::detail;

namespace {

// One row of the menu table. parent empty: a menu of the menu bar. de nullptr: separator.
struct MenuDesign {
    // Becomes the object name and the key in items_, and for menus in menus_ too. It must be
    // unique, since a second insert would replace the first entry.
    const char* name;
    // Must name an isMenu row further up the table: the lookup gives null for a menu not yet
    // built, and buildMenus uses the result unchecked.
    const char* parent;
    const char* de;
    const char* en; // nullptr: the German caption stays
    // The state at the start only; PageCommands::pagesGone, for one, switches mnuDATEI and
    // mnuEXTRAS on later.
    bool enabled;
    // Stored on the action under kHelpProperty. Numbers may repeat, 30 stands on five rows, so it
    // cannot identify an item.
    int help;
    // Tested before de, so a menu row always needs a German caption.
    bool isMenu;
};

// The row order is the order on screen. A submenu stands between its parent and its items, as
// mnuWERKZEUGE does after mnuEXTRAS and before mnuTEXT.
const MenuDesign kMenus[] = {
    {"mnuDATEI", "", "&Datei", "&File", true, 0, true},
    {"mnuNEU", "mnuDATEI", "&Neu", "&New", true, 11, false},
    {"mnuOEFFNEN", "mnuDATEI", "&Öffnen", "&Open", true, 12, false},
    {"mnuAUSWAHL", "mnuDATEI", "&Auswahl", "&Select", true, 13, false},
    {"mnuTRENN0", "mnuDATEI", nullptr, nullptr, true, 0, false},
    {"mnuEXPIMP", "mnuDATEI", "&Export-Import", nullptr, true, 14, false},
    {"mnuEXPINF", "mnuDATEI", "Export-&Inf.system", nullptr, false, 0, false},
    {"mnuLOESCHEN", "mnuDATEI", "&Löschen", "&Delete", true, 16, false},
    {"mnuSCHLIESSEN", "mnuDATEI", "&Schließen", "&Done", true, 17, false},
    {"mnuTRENN1", "mnuDATEI", nullptr, nullptr, true, 0, false},
    {"mnuSPEICHERN", "mnuDATEI", "&Speichern", "&Save", true, 18, false},
    {"mnuBEENDEN", "mnuDATEI", "&Beenden", "&Quit", true, 19, false},
    {"mnuAUSWERTEN", "", "&Auswerten", "&Evaluate", true, 20, true},
    {"mnuEINGABEGRAFIK", "mnuAUSWERTEN", "&Eingabegrafik", "&Graphics of Input Data", false, 21, false},
    {"mnuBERECHNEN", "mnuAUSWERTEN", "&Berechnen", "&Calculate", true, 22, false},
    {"mnuMBERECHNEN", "mnuAUSWERTEN", "&MBerechnen", "Calculate &Multiple", false, 23, false},
    {"mnuFBERECHNEN", "mnuAUSWERTEN", "&FBerechnen", "Calculate &Next", false, 24, false},
    {"mnuNEUBERECHNEN", "mnuAUSWERTEN", "&Neuberechnen", "Calculate &First", true, 25, false},
    {"mnuEXTRAS", "", "E&xtras", "Tools", true, 30, true},
    {"mnuVVORGABEN", "mnuEXTRAS", "&Vorgaben", "Preset Data", false, 30, false},
    {"mnuVEVORGABEN", "mnuEXTRAS", "&Elektronikvorgaben", "Preset Electronic Data", false, 32, false},
    {"mnuTRENN2", "mnuEXTRAS", nullptr, nullptr, true, 0, false},
    {"mnuWERKZEUGE", "mnuEXTRAS", "&Werkzeuge", "Grafic Tools", false, 33, true},
    {"mnuTEXT", "mnuWERKZEUGE", "&Text", "Text", true, 30, false},
    {"mnuPOLYGON", "mnuWERKZEUGE", "&Polygon", "Polygon", true, 30, false},
    {"mnuKREIS", "mnuWERKZEUGE", "&Kreisbogen", "Circle", true, 30, false},
    {"mnuKOMPRIMIEREN", "mnuEXTRAS", "&Komprimieren", "Compact Database", true, 34, false},
    {"mnuFRAGEZEICHEN", "", "&?", nullptr, true, 0, true},
    {"mnuHILFE", "mnuFRAGEZEICHEN", "&Hilfe", "Help", true, 0, false},
    {"mnuREADME", "mnuFRAGEZEICHEN", "&ReadMe", nullptr, true, 42, false},
    {"mnuHINWEISE", "mnuFRAGEZEICHEN", "Hin&weise", nullptr, true, 43, false},
    {"mnuTRENN4", "mnuFRAGEZEICHEN", nullptr, nullptr, true, 0, false},
    {"mnuINFO", "mnuFRAGEZEICHEN", "&Info", nullptr, true, 44, false},
};

} // namespace

// Turns each row into a menu, a separator or a command in one pass. All three kinds end as a
// QAction in items_, so captions and enabling work alike for them. Meant for a single call,
// because another would append a second set of menus to the bar.
void frmMAIN::buildMenus()
{
    for (const MenuDesign& d : kMenus) {
        const QString name = QString::fromLatin1(d.name);
        const QString parentName = QString::fromLatin1(d.parent);
        QAction* action = nullptr;
        if (d.isMenu) {
            QMenu* m = parentName.isEmpty() ? menuBar()->addMenu(QString::fromUtf8(d.de))
                                            : menus_.value(parentName)->addMenu(QString::fromUtf8(d.de));
            m->setObjectName(name);
            // Lets this window's eventFilter see the menu's events before the menu handles them.
            m->installEventFilter(this);
            menus_.insert(name, m);
            // This action stands for the menu in its parent. Disabling it closes the whole
            // submenu: the items of mnuWERKZEUGE are enabled but out of reach while their menu is
            // not.
            action = m->menuAction();
        } else if (!d.de) {
            action = menus_.value(parentName)->addSeparator();
        } else {
            action = menus_.value(parentName)->addAction(QString::fromUtf8(d.de));
            // The items this window runs itself; the others go to whoever owns their work.
            using Command = void (*)(frmMAIN&);
            // The lambdas capture nothing and so convert to plain function pointers; the window is
            // passed in at the call. evaluate_ is read only on a click, so it need not exist while
            // the menus are built.
            static const std::pair<const char*, Command> commands[] = {
                {"mnuSPEICHERN", [](frmMAIN& m) { m.mnuSPEICHERN_Click(); }},
                {"mnuKOMPRIMIEREN", [](frmMAIN& m) { m.mnuKOMPRIMIEREN_Click(); }},
                {"mnuSCHLIESSEN", [](frmMAIN& m) { m.mnuSCHLIESSEN_Click(); }},
                {"mnuBEENDEN", [](frmMAIN& m) { m.mnuBEENDEN_Click(); }},
                {"mnuHILFE", [](frmMAIN& m) { m.mnuHILFE_Click(); }},
                {"mnuREADME", [](frmMAIN& m) { m.mnuREADME_Click(); }},
                {"mnuHINWEISE", [](frmMAIN& m) { m.mnuHINWEISE_Click(); }},
                {"mnuINFO", [](frmMAIN& m) { m.mnuINFO_Click(); }},
                {"mnuAUSWAHL", [](frmMAIN& m) { m.mnuAUSWAHL_Click(); }},
                {"mnuLOESCHEN", [](frmMAIN& m) { m.mnuLOESCHEN_Click(); }},
                {"mnuEXPIMP", [](frmMAIN& m) { m.mnuEXPIMP_Click(); }},
                {"mnuNEU", [](frmMAIN& m) { m.mnuNEU_Click(); }},
                {"mnuOEFFNEN", [](frmMAIN& m) { m.mnuOEFFNEN_Click(); }},
                {"mnuEINGABEGRAFIK", [](frmMAIN& m) { m.evaluate_->mnuEINGABEGRAFIK_Click(); }},
                {"mnuBERECHNEN", [](frmMAIN& m) { m.evaluate_->mnuBERECHNEN_Click(); }},
                {"mnuNEUBERECHNEN", [](frmMAIN& m) { m.evaluate_->mnuNEUBERECHNEN_Click(); }},
            };
            // Stays null for an item without an entry, such as mnuTEXT; its click then goes out as
            // commandRequested with the item's name.
            Command command = nullptr;
            for (const auto& [item, c] : commands)
                if (name == QLatin1String(item))
                    command = c;
            // name and command are captured by value because the click comes long after this pass
            // of the loop has ended.
            connect(action, &QAction::triggered, this, [this, name, command] {
                // Errors never reach the event loop.
                ui::guarded("menu", [&] {
                    if (command)
                        command(*this);
                    else
                        emit commandRequested(name);
                });
            });
        }
        action->setObjectName(name);
        action->setEnabled(d.enabled);
        action->setProperty(kHelpProperty, d.help);
        // No key sequence is bound to the items; the keyboard reaches them through the letters
        // marked with & in the captions.
        action->setShortcut(QKeySequence());
        items_.insert(name, action);
    }
    // Connected after the loop, when both menus are in menus_. aboutToShow comes before the menu
    // appears, so what the handlers change is already visible when it opens.
    connect(menus_.value(QStringLiteral("mnuFRAGEZEICHEN")), &QMenu::aboutToShow, this,
            ui::guard("mnuFRAGEZEICHEN", [this] { mnuFRAGEZEICHEN_Click(); }));
    connect(menus_.value(QStringLiteral("mnuAUSWERTEN")), &QMenu::aboutToShow, this,
            ui::guard("mnuAUSWERTEN", [this] { evaluate_->mnuAUSWERTEN_Click(); }));
}

// Needs buildMenus to have run, since it uses the looked-up actions unchecked. It works in one
// direction only: the German captions are not put back here.
void frmMAIN::englishCaptions()
{
    setWindowTitle(kFamily);
    for (const MenuDesign& d : kMenus) {
        // Separators and captions that are the same in both languages have none: mnuAUSWAHL
        // becomes "&Select", while mnuEXPIMP keeps "&Export-Import".
        if (d.en)
            items_.value(QString::fromLatin1(d.name))->setText(QString::fromUtf8(d.en));
    }
    // 1 is the code for English, as in the start screen's sprache.
    stb_->applyLanguage(1);
}

// Also finds menus, by the action that stands for them, as pagesGone does with mnuDATEI. An
// unknown name gives null.
QAction* frmMAIN::menuItem(const QString& name) const
{
    return items_.value(name);
}

// Gives null for commands and separators too, since only isMenu rows are entered in menus_.
QMenu* frmMAIN::menu(const QString& name) const
{
    return menus_.value(name);
}

} // namespace shell
