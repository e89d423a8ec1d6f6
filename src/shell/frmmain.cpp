#include "shell/frmmain.h"

#include "pages/input/frmkontext111.h"
#include "pages/input/mdieseite1.h"
#include "pages/result/frmkontext11.h"
#include "pages/result/mdiseite1.h"
#include "platform/boxtexts.h"
#include "platform/ui/boundary.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/errorscope.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/system.h"
#include "platform/ui/hourglass.h"
#include "platform/vb/runtime.h"
#include "shell/help.h"
#include "shell/mdiautostart.h"
#include "shell/pagecommands.h"
#include "shell/rules.h"
#include "shell/sets/frmauswahl.h"
#include "shell/sets/mainlink.h"
#include "shell/stbmain.h"
#include "shell/workingcopy.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <filesystem>

namespace shell {

namespace {

QPointer<frmMAIN> g_instance;

const QString kErrPrefix = vb::kLaufzeitError + QStringLiteral(": ");
const QString kCrLf = QStringLiteral("\r\n");

// One row of the menu table. parent empty: a menu of the menu bar. de nullptr: separator.
struct MenuDesign {
    const char* name;
    const char* parent;
    const char* de;
    const char* en; // nullptr: the German caption stays
    bool enabled;
    int help;
    bool isMenu;
};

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

const char* kHelpProperty = "HelpContextID";

using vb::joinPath;

QString parentFolder(const QString& folder)
{
    return vb::FileSystem::GetParentFolderName(folder);
}

} // namespace

// What the input-set dialogs take from this window.
class frmMAIN::SetsLink : public sets::MainLink {
public:
    explicit SetsLink(frmMAIN& m) : m_(m) {}
    QString tag() const override { return m_.Tag; }
    void setTag(const QString& tag) override { m_.Tag = tag; }
    int sprache() const override { return m_.SPRACHE(); }
    std::shared_ptr<db::Connection> cnnX() const override { return m_.session().cnnX; }
    void datensatzStatus() override { m_.DATENSATZSTATUS(); }
    void setBoGeaendert(bool changed) override { m_.BOGEAENDERT = changed; }
    QString projektsPfad() const override { return m_.PROJEKTSPFAD(); }
    QString projekt() const override { return m_.PROJEKT(); }
    QString xmdbPfad() const override { return m_.XMDBPFAD(); }
    QString menuCaption(sets::MenuItem item) const override
    {
        switch (item) {
        case sets::MenuItem::Auswahl:
            return m_.menuItem(QStringLiteral("mnuAUSWAHL"))->text();
        case sets::MenuItem::Loeschen:
            return m_.menuItem(QStringLiteral("mnuLOESCHEN"))->text();
        case sets::MenuItem::ExpImp:
            return m_.menuItem(QStringLiteral("mnuEXPIMP"))->text();
        }
        return QString();
    }
    void setMainMenusEnabled(bool enabled) override
    {
        for (const char* n : {"mnuDATEI", "mnuAUSWERTEN", "mnuEXTRAS"})
            m_.menuItem(QString::fromLatin1(n))->setEnabled(enabled);
    }
    QWidget* window() override { return &m_; }
    QRect innerArea() override
    {
        QWidget* v = m_.mdiArea()->viewport();
        return QRect(v->mapToGlobal(QPoint(0, 0)), v->size());
    }

private:
    frmMAIN& m_;
};

// What the input form and its commands take from this window.
class frmMAIN::InputLink : public inputform::MainLink {
public:
    explicit InputLink(frmMAIN& m) : m_(m) {}
    int sprache() const override { return m_.SPRACHE(); }
    QString dezimalpunkt() const override { return m_.DEZIMALPUNKT(); }
    const store::Session& session() const override { return m_.session(); }
    void quit() override { m_.mnuBEENDEN_Click(); }
    void panelClick(int panel) override { m_.stbMAIN_PanelClick(panel); }
    QString panelText(int panel) const override { return m_.stbMAIN()->panel(panel)->text(); }
    void setPanel(int panel, const QString& text, const QString& toolTip) override
    {
        m_.stbMAIN()->panel(panel)->setText(text);
        m_.stbMAIN()->panel(panel)->setToolTip(toolTip);
    }
    void setPanelVisible(int panel, bool visible) override { m_.stbMAIN()->panel(panel)->setVisible(visible); }
    void datensatzStatus() override { m_.DATENSATZSTATUS(); }
    void setBoGeaendert(bool changed) override { m_.BOGEAENDERT = changed; }
    void setMainMenusEnabled(bool enabled) override { m_.setsLink_->setMainMenusEnabled(enabled); }
    QString menuCaption(const QString& name) const override { return m_.menuItem(name)->text(); }
    bool showAuswahl(const QString& mode) override { return sets::showAuswahl(*m_.setsLink_, mode); }
    void showChild(QWidget* form) override
    {
        // No close box: the form is left through the OK and Cancel panels.
        QMdiSubWindow* sub = m_.mdiArea()->addSubWindow(
            form, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
        sub->setObjectName(form->objectName() + QStringLiteral("_window"));
        sub->show();
    }

private:
    frmMAIN& m_;
};

// What the report pages take from this window.
class frmMAIN::PageLink : public pages::PageHost {
public:
    explicit PageLink(frmMAIN& m) : m_(m) {}
    int sprache() const override { return m_.SPRACHE(); }
    const store::Session& session() const override { return m_.session(); }
    QString BEARBEITER() const override { return m_.BEARBEITER(); }
    QString PROJEKT() const override { return m_.PROJEKT(); }
    pages::PageRegistry& registry() override { return m_.pages_; }
    pages::Printer& printer() override { return m_.printer_; }
    QProgressBar* progressBar() override
    {
        return m_.autostart() ? m_.autostart()->pgbBERECHNEN() : nullptr;
    }
    void panelClick(int panel) override { m_.stbMAIN_PanelClick(panel); }
    void quit() override { m_.mnuBEENDEN_Click(); }
    void setPanelVisible(int panel, bool visible) override { m_.stbMAIN()->panel(panel)->setVisible(visible); }
    QSize pageSize() const override { return m_.mdiArea()->viewport()->size(); }
    void showPage(pages::Page& page) override
    {
        QMdiSubWindow* sub = subWindowOf(page);
        sub->showMaximized();
        m_.mdiArea()->setActiveSubWindow(sub);
        page.window()->setFocus();
    }
    void showPageOptions(pages::Page& page) override { m_.pageCommands().showPageOptions(page); }
    void hidePage(pages::Page& page) override
    {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(page.window()->parentWidget()))
            sub->hide();
    }
    void showDiagramOptions(pages::Page& page, int picture) override
    {
        if (auto* result = dynamic_cast<pages::result::mdiSEITE1*>(&page))
            pages::result::showDiagramOptions(*result, picture, m_.SPRACHE(), m_.session().cnnX, &m_);
        else if (auto* input = dynamic_cast<pages::input::mdiESEITE1*>(&page))
            pages::input::showViewOptions(*input, m_.SPRACHE(), m_.session().cnnX, &m_);
    }

private:
    // The page's child window of the main window, made on first use.
    QMdiSubWindow* subWindowOf(pages::Page& page)
    {
        QWidget* w = page.window();
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            return sub;
        QMdiSubWindow* sub = m_.mdiArea()->addSubWindow(w);
        sub->setObjectName(w->objectName() + QStringLiteral("_window"));
        sub->setAttribute(Qt::WA_DeleteOnClose);
        return sub;
    }
    frmMAIN& m_;
};

pages::PageHost& frmMAIN::pageHost()
{
    return *pageLink_;
}

frmMAIN::frmMAIN(Environment env, QWidget* parent) : QMainWindow(parent), env_(std::move(env))
{
    session_.programFolder = env_.programFolder;
    g_instance = this;
    setObjectName(QStringLiteral("frmMAIN"));
    setWindowTitle(kFamily);
    setProperty(kHelpProperty, 0);
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("MDIClient"));
    mdi_->setBackground(QColor(128, 128, 128));
    setCentralWidget(mdi_);
    setsLink_ = std::make_unique<SetsLink>(*this);
    stb_ = new StatusBar(this);
    setStatusBar(stb_);
    inputLink_ = std::make_unique<InputLink>(*this);
    input_ = std::make_unique<inputform::InputCommands>(*inputLink_);
    pageLink_ = std::make_unique<PageLink>(*this);
    evaluate_ = std::make_unique<EvaluateCommands>(*this);
    pageCommands_ = new PageCommands(*this);
    connect(stb_, &StatusBar::panelClick, this,
            vb::guard("stbMAIN_PanelClick", [this](int panel) { stbMAIN_PanelClick(panel); }));
    buildMenus();
    qApp->installEventFilter(this);
    // The Help button of a question shows its topic in this window's help viewer.
    vb::setHelpHandler([this](const QString& helpFile, int helpContext) {
        showHelpFile(helpFile, helpContext, 1);
    });
}

frmMAIN::~frmMAIN()
{
    qApp->removeEventFilter(this);
    // The pages unload while the registry and the printer they use still exist.
    for (QMdiSubWindow* w : mdi_->subWindowList())
        delete w;
    if (g_instance == this) {
        g_instance = nullptr;
        vb::setHelpHandler({});
    }
}

frmMAIN* frmMAIN::instance()
{
    return g_instance.data();
}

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
            m->installEventFilter(this);
            menus_.insert(name, m);
            action = m->menuAction();
        } else if (!d.de) {
            action = menus_.value(parentName)->addSeparator();
        } else {
            action = menus_.value(parentName)->addAction(QString::fromUtf8(d.de));
            // The items this window runs itself; the others go to whoever owns their work.
            using Command = void (*)(frmMAIN&);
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
            Command command = nullptr;
            for (const auto& [item, c] : commands)
                if (name == QLatin1String(item))
                    command = c;
            connect(action, &QAction::triggered, this, [this, name, command] {
                // Errors never reach the event loop.
                vb::guarded("menu", [&] {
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
        action->setShortcut(QKeySequence());
        items_.insert(name, action);
    }
    connect(menus_.value(QStringLiteral("mnuFRAGEZEICHEN")), &QMenu::aboutToShow, this,
            vb::guard("mnuFRAGEZEICHEN", [this] { mnuFRAGEZEICHEN_Click(); }));
    connect(menus_.value(QStringLiteral("mnuAUSWERTEN")), &QMenu::aboutToShow, this,
            vb::guard("mnuAUSWERTEN", [this] { evaluate_->mnuAUSWERTEN_Click(); }));
}

void frmMAIN::applyEnglishCaptions()
{
    setWindowTitle(kFamily);
    for (const MenuDesign& d : kMenus) {
        if (d.en)
            items_.value(QString::fromLatin1(d.name))->setText(QString::fromUtf8(d.en));
    }
    stb_->applyLanguage(1);
}

QAction* frmMAIN::menuItem(const QString& name) const
{
    return items_.value(name);
}

QMenu* frmMAIN::menu(const QString& name) const
{
    return menus_.value(name);
}

// ---- run properties -------------------------------------------------------------------

QString frmMAIN::BENUTZER() const
{
    QString u;
    try {
        u = env_.userName ? env_.userName() : QString();
    } catch (...) {
        u.clear();
    }
    return u.isEmpty() ? QStringLiteral("UNBEK.") : u.toUpper();
}

QString frmMAIN::DATENBANKPFAD() const
{
    return env_.databaseFolder ? env_.databaseFolder() : QString();
}

QString frmMAIN::XMDBPFAD() const
{
    return workingCopyPath(parentFolder(env_.programFolder), BENUTZER(), kTitle);
}

QString frmMAIN::workingCopyFile() const
{
    return joinPath(parentFolder(env_.programFolder), QStringLiteral("BENUTZER"), BENUTZER(),
                    kTitle + QStringLiteral(".mdb"));
}

QString frmMAIN::projectDatabasePath() const
{
    return joinPath(joinPath(session_.PROJEKTSPFAD, session_.PROJEKT), kTitle + QStringLiteral(".mdb"));
}

QString frmMAIN::frameProgramPath() const
{
    return joinPath(parentFolder(env_.programFolder), kFrameProgram);
}

// ---- start-up -------------------------------------------------------------------------

void frmMAIN::endProgram(int status)
{
    ended_ = true;
    exitCode_ = status;
    if (env_.endProgram)
        env_.endProgram();
}

std::optional<int> frmMAIN::startUp()
{
    if (MDIForm_Load())
        return std::nullopt;
    // A start-up left by Cancel has no working copy to show either.
    return ended_ ? exitCode_ : 1;
}

bool frmMAIN::MDIForm_Load()
{
    vb::ErrorScope s(kErrPrefix, kTitle, vb::vbExclamation);
    const auto fatal = [this](const QString& de, const QString& en) {
        vb::MsgBox(sprache_ == 1 ? en : de, vb::vbOKOnly + vb::vbExclamation, kTitle);
        endProgram(1);
    };

    // The warning beep goes off for the run; it is not switched on again at the end.
    if (!s.step([&] {
            bool beep = false;
            if (vb::readWarningBeep(beep) && beep)
                vb::setWarningBeep(false);
        }))
        return false;
    if (!s.step([&] {
            sprache_ = spracheFromLocaleName(env_.localeName ? env_.localeName() : QString());
            vb::setMessageLanguage(sprache_); // the buttons of every box from here on
        }))
        return false;
    if (!s.step([&] { dezimalpunkt_ = env_.decimalSeparator ? env_.decimalSeparator() : QString(); }))
        return false;
    if (!s.step([&] {
            if (sprache_ == 1)
                applyEnglishCaptions();
        }))
        return false;
    if (!s.step([&] { developer_ = isDeveloperFolder(env_.programFolder); }))
        return false;

    if (!developer_) {
        if (!s.step([&] {
                cnnX_A_ = db::Connection::open(joinPath(DATENBANKPFAD(), QStringLiteral("ARCHIV.mdb")));
            }))
            return false;
        if (!s.step([&] {
                session_.cnnX_V = db::Connection::open(joinPath(DATENBANKPFAD(), QStringLiteral("VORGABE.mdb")));
            }))
            return false;

        std::unique_ptr<db::Recordset> rs;
        const QString user = BENUTZER();
        if (!s.step([&] {
                if (!cnnX_A_)
                    vb::raise(vb::err::ObjectVariable);
                rs = cnnX_A_->openRecordset(QStringLiteral("SELECT * FROM [ADMIN] WHERE [BENUTZER]=?"),
                                            {vb::Variant(user)});
            }))
            return false;
        if (s.test([&] {
                if (!rs)
                    vb::raise(vb::err::ObjectVariable);
                return rs->eof();
            })) {
            fatal(QStringLiteral("Programm ") + kTitle
                      + QStringLiteral(" kann nur über das Rahmenprogramm ausgeführt werden!"),
                  QStringLiteral("Program ") + kTitle + QStringLiteral(" can used only via the frame program!"));
            return false;
        }
        if (s.left())
            return false;
        if (!s.run({
                [&] { rs->MoveFirst(); },
                [&] { rs->setValue(QStringLiteral("PROG"), vb::Variant(kTitle)); },
                [&] { rs->Update(); },
                [&] { session_.PROJEKTSPFAD = vb::CStr(rs->value(QStringLiteral("PROJEKTSPFAD"))); },
                [&] { session_.PROJEKT = vb::CStr(rs->value(QStringLiteral("PROJEKT"))); },
                [&] { bearbeiter_ = vb::CStr(rs->value(QStringLiteral("BEARBEITER"))); },
                [&] { rs->close(); },
            }))
            return false;

        // An empty folder or project name names no project folder.
        if (s.test([&] {
                return session_.PROJEKTSPFAD.isEmpty() || session_.PROJEKT.isEmpty()
                    || !vb::FileSystem::FolderExists(joinPath(session_.PROJEKTSPFAD, session_.PROJEKT));
            })) {
            fatal(QStringLiteral("Projektsverzeichnis ") + session_.PROJEKT + QStringLiteral(" existiert nicht!"),
                  QStringLiteral("Project directory ") + session_.PROJEKT + QStringLiteral(" dosn't exist!"));
            return false;
        }
        if (s.left())
            return false;
        if (s.test([&] {
                return !vb::FileSystem::FileExists(joinPath(env_.programFolder, kTitle + QStringLiteral(".mdb")));
            })) {
            fatal(QStringLiteral("Die leere Datenbank ") + kTitle + QStringLiteral(".mdb existiert nicht!") + kCrLf
                      + QStringLiteral("Kavelors muß neu installiert werden!"),
                  QStringLiteral("The empty database ") + kTitle + QStringLiteral(".mdb dosn't exist!") + kCrLf
                      + QStringLiteral("Kavelor has to be installed again!"));
            return false;
        }
        if (s.left())
            return false;
    } else {
        if (!s.step([&] {
                session_.PROJEKTSPFAD = parentFolder(env_.programFolder);
                session_.PROJEKT = QStringLiteral("TE0000.00");
                bearbeiter_ = BENUTZER();
            }))
            return false;
    }

    if (!s.step([&] { setStatusPanels(); }))
        return false;

    // The working copy. Without it there is nothing to work on: a folder, a copy or an open
    // that fails ends the program with one box that names the file and the reason.
    QString xm;
    QString p;
    bool keep = false;
    const auto noWorkingCopy = [&](const QString& de, const QString& en) {
        const vb::RtError e = vb::ErrorScope::toRtError(std::current_exception());
        const QString why = QString::number(e.number()) + QLatin1Char(' ') + e.description();
        fatal(de + kCrLf + QStringLiteral("Fehler ") + why, en + kCrLf + QStringLiteral("Error ") + why);
    };
    if (!s.step([&] { p = projectDatabasePath(); }))
        return false;
    try {
        xm = XMDBPFAD();
    } catch (...) {
        const QString folder = parentFolder(workingCopyFile());
        noWorkingCopy(QStringLiteral("Der Ordner ") + folder + QStringLiteral(" der Arbeitskopie kann nicht angelegt werden!"),
                      QStringLiteral("The folder ") + folder + QStringLiteral(" of the working copy cannot be created!"));
        return false;
    }
    if (!s.step([&] {
            if (vb::FileSystem::FileExists(xm)) {
                const int a = vb::MsgBox(
                    sprache_ == 1
                        ? QStringLiteral("Program was interuped during the execution!") + kCrLf
                              + QStringLiteral("Do you want to save the changes till the interuption?")
                        : QStringLiteral("Programm wurde während der Ausführung unterbrochen!") + kCrLf
                              + QStringLiteral("Soll die bis zum Abbruch vorhandenen Daten gepeichert werden?"),
                    vb::vbYesNo + vb::vbQuestion, kTitle);
                keep = a == vb::vbYes;
            }
        }))
        return false;
    if (!keep) {
        try {
            vb::FileSystem::CopyFile(p, xm, true);
        } catch (...) {
            noWorkingCopy(QStringLiteral("Die Projektdatenbank ") + p + QStringLiteral(" kann nicht nach ") + xm
                              + QStringLiteral(" kopiert werden!"),
                          QStringLiteral("The project database ") + p + QStringLiteral(" cannot be copied to ") + xm
                              + QStringLiteral("!"));
            return false;
        }
    }
    try {
        session_.cnnX = db::Connection::open(xm);
    } catch (...) {
        noWorkingCopy(QStringLiteral("Die Arbeitskopie ") + xm + QStringLiteral(" der Projektdatenbank ") + p
                          + QStringLiteral(" kann nicht geöffnet werden!"),
                      QStringLiteral("The working copy ") + xm + QStringLiteral(" of the project database ") + p
                          + QStringLiteral(" cannot be opened!"));
        // A fresh copy holds nothing of the user's; a kept one stays for the next start.
        if (!keep)
            QFile::remove(xm);
        return false;
    }
    if (!s.run({
            // Kept changes of an interrupted run are offered for saving at the close.
            [&] { BOGEAENDERT = keep; },
            [&] { DATENSATZSTATUS(); },
            [&] {
                // Without a window manager "maximized" means nothing: take the screen too.
                if (QScreen* sc = screen())
                    setGeometry(sc->availableGeometry());
                showMaximized();
            },
            [&] { loadStartScreen(); },
        }))
        return false;
    return true;
}

void frmMAIN::setStatusPanels()
{
    StatusPanel* p1 = stb_->panel(1);
    p1->setText(shortenProjectPath(session_.PROJEKTSPFAD) + QStringLiteral("/"));
    p1->setToolTip(session_.PROJEKTSPFAD);
    stb_->panel(2)->setText(session_.PROJEKT);
    stb_->panel(2)->setToolTip(bearbeiter_);
    stb_->panel(4)->setText(kTitle);
    stb_->panel(4)->setToolTip(kProduct);
}

void frmMAIN::DATENSATZSTATUS()
{
    if (!session_.cnnX)
        vb::raise(vb::err::ObjectVariable);
    auto rs = session_.cnnX->openRecordset(
        QStringLiteral("SELECT [KEN],[KOM] FROM [E1] WHERE [AKT]=true ORDER BY [KEN]"));
    std::vector<std::pair<QString, QString>> sets;
    for (; !rs->eof(); rs->MoveNext()) {
        const vb::Variant ken = rs->value(0);
        const vb::Variant kom = rs->value(1);
        sets.emplace_back(vb::textOf(ken), vb::textOf(kom));
    }
    rs->close();
    const PanelText t = datasetStatus(sets);
    stb_->panel(6)->setText(t.text);
    stb_->panel(6)->setToolTip(t.tip);
}

void frmMAIN::loadStartScreen()
{
    auto* screen = new mdiAUTOSTART(sprache_, [this] { return mdi_->viewport()->size(); });
    QMdiSubWindow* sub = mdi_->addSubWindow(screen, Qt::FramelessWindowHint);
    sub->setObjectName(QStringLiteral("mdiAUTOSTART_window"));
    autostart_ = screen;
    // Another maximised window restores it to its (empty) normal size: when it is in front
    // again, it fills the window again.
    connect(mdi_, &QMdiArea::subWindowActivated, sub, [sub](QMdiSubWindow* active) {
        if (active == sub && !sub->isMaximized())
            sub->showMaximized();
    });
    screen->Form_Load();
    vb::DoEvents();
    sub->showMaximized();
    screen->layoutControls();
}

// ---- input sets ----------------------------------------------------------------------

void frmMAIN::mnuAUSWAHL_Click()
{
    sets::mnuAUSWAHL_Click(*setsLink_);
}

void frmMAIN::mnuLOESCHEN_Click()
{
    sets::mnuLOESCHEN_Click(*setsLink_);
}

void frmMAIN::mnuEXPIMP_Click()
{
    sets::mnuEXPIMP_Click(*setsLink_);
}

void frmMAIN::mnuNEU_Click()
{
    input_->mnuNEU_Click();
}

void frmMAIN::mnuOEFFNEN_Click()
{
    input_->mnuOEFFNEN_Click();
}

void frmMAIN::stbMAIN_PanelClick(int panel)
{
    // Clicked, or handed over by a page's key.
    vb::guarded("panelClick", [&] { emit panelClicked(panel); });
    // Errors never reach the event loop; the commands report their own, the rest end here.
    vb::guarded("stbMAIN_PanelClick", [&] {
        if (!input_->panelClick(panel))
            pageCommands_->panelClick(panel);
    });
    pageCommands_->endPanelClick(panel);
}

// ---- Save and Compact -----------------------------------------------------------------

void frmMAIN::mnuSPEICHERN_Click()
{
    const QString title = items_.value(QStringLiteral("mnuSPEICHERN"))->text();
    vb::ErrorScope s(kErrPrefix, title, vb::vbExclamation);
    float size = 0;
    if (!s.step([&] { size = sizeInMB(vb::FileSystem::FileSize(XMDBPFAD())); }))
        return;
    if (!s.step([&] {
            if (size > 10.0f) {
                const QString text =
                    sprache_ == 1 ? QStringLiteral("Database reaches ") + vb::CStr(vb::Variant(size))
                                        + QStringLiteral(" MB! ") + kCrLf
                                        + QStringLiteral("Do you want to compact the file?")
                                  : QStringLiteral("Datenbank hat ") + vb::CStr(vb::Variant(size))
                                        + QStringLiteral(" MB erreicht! ") + kCrLf
                                        + QStringLiteral("Soll die Datei komprimiert werden?");
                // Its Help button opens the topic of Compact.
                if (vb::MsgBox(text, vb::vbYesNo + vb::vbQuestion + kMsgBoxHelpButton, title,
                               joinPath(env_.programFolder, kHelpFile), 34)
                    == vb::vbYes)
                    mnuKOMPRIMIEREN_Click();
            }
        }))
        return;
    vb::Hourglass wait;
    bool written = false;
    if (!s.step([&] {
            if (!session_.cnnX)
                vb::raise(vb::err::ObjectVariable);
            saveWorkingCopy(*session_.cnnX, projectDatabasePath(), env_.saveProbe);
            written = true;
        }))
        return;
    // The flag is cleared only when the project database was written.
    if (written)
        BOGEAENDERT = false;
}

void frmMAIN::mnuKOMPRIMIEREN_Click()
{
    const QString title = items_.value(QStringLiteral("mnuKOMPRIMIEREN"))->text();
    vb::ErrorScope s(kErrPrefix, title, vb::vbExclamation);
    vb::Hourglass wait;
    QString xm;
    float before = 0, after = 0, saving = 0;
    s.run({
        [&] { xm = XMDBPFAD(); },
        [&] { before = sizeInMB(vb::FileSystem::FileSize(xm)); },
        [&] {
            if (!session_.cnnX)
                vb::raise(vb::err::ObjectVariable);
            compactInPlace(*session_.cnnX);
        },
        [&] { after = sizeInMB(vb::FileSystem::FileSize(xm)); },
        [&] { saving = compactSaving(before, after); },
        [&] {
            const QString pc = vb::CStr(vb::Variant(saving));
            const QString mb = vb::CStr(vb::Variant(after));
            vb::MsgBox(sprache_ == 1 ? QStringLiteral("Database was compact about ") + pc + QStringLiteral(" % to ")
                                           + mb + QStringLiteral(" MB!")
                                     : QStringLiteral("Datenbank wurde um ") + pc + QStringLiteral(" % auf ") + mb
                                           + QStringLiteral(" MB komprimiert !"),
                       vb::vbOKOnly + vb::vbInformation, title);
        },
    });
}

// ---- close sequence -------------------------------------------------------------------

int frmMAIN::MDIForm_QueryUnload(int closeMode)
{
    vb::ErrorScope s(kErrPrefix, kTitle, vb::vbExclamation);
    int cancel = 0;
    s.step([&] {
        if ((closeMode == CloseByUser || closeMode == CloseByProgram) && BOGEAENDERT) {
            const QString title = items_.value(QStringLiteral("mnuBEENDEN"))->text();
            const QString text = sprache_ == 1
                                     ? QStringLiteral("Do you want to save changes to project ") + session_.PROJEKT
                                           + QStringLiteral("?")
                                     : QStringLiteral("Sollen die Änderungen in Projekt ") + session_.PROJEKT
                                           + QStringLiteral(" gespeichert werden?");
            const int a = vb::MsgBox(text, vb::vbYesNoCancel + vb::vbQuestion, title);
            if (a == vb::vbCancel) {
                cancel = 1;
                return;
            }
            changesDeclined_ = a == vb::vbNo;
            if (a == vb::vbYes) {
                mnuSPEICHERN_Click();
                // A Save that did not reach the project database keeps the program
                // running, so that the changes are not deleted with the working copy.
                if (BOGEAENDERT)
                    cancel = 1;
            }
        }
    });
    if (cancel || s.left())
        return cancel;
    s.step([&] {
        if (closeMode == CloseByUser || BORAHMEN) {
            const QString frame = frameProgramPath();
            if (vb::FileSystem::FileExists(frame) && env_.startProgram)
                env_.startProgram(frame);
        }
    });
    return cancel;
}

void frmMAIN::unloadChildren()
{
    for (QMdiSubWindow* w : mdi_->subWindowList())
        delete w;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != this && w->isWindow() && qobject_cast<QDialog*>(w) && w->parent() == this)
            w->close();
    }
    autostart_ = nullptr;
}

void frmMAIN::MDIForm_Unload()
{
    unloading_ = true;
    vb::ErrorScope s(kErrPrefix, kTitle, vb::vbExclamation);
    std::unique_ptr<db::Recordset> rs;
    const bool developer = isDeveloperFolder(env_.programFolder);
    const QString user = BENUTZER();
    QString xm;
    std::vector<std::function<void()>> steps;
    steps.push_back([&] { unloadChildren(); });
    if (!developer) {
        steps.push_back([&] {
            if (!cnnX_A_)
                vb::raise(vb::err::ObjectVariable);
            rs = cnnX_A_->openRecordset(QStringLiteral("SELECT [PROG] FROM [ADMIN] WHERE [BENUTZER]=?"),
                                        {vb::Variant(user)});
        });
        steps.push_back([&] {
            if (!rs)
                vb::raise(vb::err::ObjectVariable);
            rs->MoveFirst();
            if (rs->eof())
                vb::raise(3021, QStringLiteral("Kein aktueller Datensatz."));
        });
        steps.push_back([&] { rs->setValue(QStringLiteral("PROG"), vb::Variant(kFrameProgram)); });
        steps.push_back([&] { rs->Update(); });
        steps.push_back([&] { rs->close(); });
        steps.push_back([&] {
            if (cnnX_A_)
                cnnX_A_->close();
            if (session_.cnnX_V)
                session_.cnnX_V->close();
            cnnX_A_.reset();
            session_.cnnX_V.reset();
        });
    }
    steps.push_back([&] { xm = XMDBPFAD(); });
    steps.push_back([&] {
        if (session_.cnnX)
            session_.cnnX->close();
        session_.cnnX.reset();
    });
    steps.push_back([&] {
        // Changes nobody declined to save (the session or the task manager ended the
        // program) stay in the working copy; the next start offers them.
        if (BOGEAENDERT && !changesDeclined_)
            return;
        vb::FileSystem::DeleteFile(xm);
    });
    for (const auto& f : steps) {
        if (!s.step(f))
            break; // Cancel: the rest stays as it is, the working copy too
    }
    // Every window is gone either way: the program ends.
    endProgram();
}

bool frmMAIN::closeMain(int closeMode)
{
    if (MDIForm_QueryUnload(closeMode) != 0)
        return false;
    MDIForm_Unload();
    return true;
}

void frmMAIN::closeEvent(QCloseEvent* e)
{
    if (unloading_ || ended_) {
        e->accept();
        return;
    }
    // A failed close keeps the window and its work.
    e->ignore();
    vb::guarded("closeEvent", [&] {
        if (closeMain(CloseByUser))
            e->accept();
    });
}

void frmMAIN::mnuSCHLIESSEN_Click()
{
    BORAHMEN = true;
    if (closeMain(CloseByProgram))
        hide();
}

void frmMAIN::mnuBEENDEN_Click()
{
    BORAHMEN = false;
    if (closeMain(CloseByProgram))
        hide();
}

// ---- help and about -------------------------------------------------------------------

void frmMAIN::mnuFRAGEZEICHEN_Click()
{
    const QString base = joinPath(env_.programFolder, kTitle);
    items_.value(QStringLiteral("mnuHILFE"))->setEnabled(vb::FileSystem::FileExists(base + QStringLiteral(".hlp")));
    items_.value(QStringLiteral("mnuREADME"))->setEnabled(vb::FileSystem::FileExists(base + QStringLiteral(".doc")));
    items_.value(QStringLiteral("mnuHINWEISE"))->setEnabled(vb::FileSystem::FileExists(base + QStringLiteral("_H.doc")));
}

int frmMAIN::helpContextOf(const QObject* o)
{
    return o ? o->property(kHelpProperty).toInt() : 0;
}

void frmMAIN::showHelp(int context, int command)
{
    showHelpFile(joinPath(env_.programFolder, kHelpFile), context, command);
}

void frmMAIN::showHelpFile(const QString& helpFile, int context, int command)
{
    if (!help_)
        help_ = new HelpViewer(this);
    HelpRequest r;
    r.helpFile = helpFile;
    r.helpContext = context;
    r.helpCommand = command;
    r.dialogTitle = QStringLiteral("?/Hilfe");
    help_->show(r);
}

void frmMAIN::mnuHILFE_Click()
{
    vb::Hourglass wait;
    int context = helpContextOf(this);
    if (QMdiSubWindow* child = mdi_->activeSubWindow()) {
        QWidget* form = child->widget();
        QWidget* control = form ? form->focusWidget() : nullptr;
        if (control && control != form && form->isAncestorOf(control))
            context = helpContextOf(control);
        else
            context = helpContextOf(form);
    }
    showHelp(context, 3);
}

void frmMAIN::contextHelp()
{
    int context = 0;
    if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        if (QAction* a = m->activeAction())
            context = helpContextOf(a);
        if (context == 0)
            context = helpContextOf(m->menuAction());
    } else {
        for (QObject* o = QApplication::focusWidget(); o && context == 0; o = o->parent())
            context = helpContextOf(o);
    }
    if (context != 0)
        showHelp(context, 1);
}

bool frmMAIN::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1
        && (qobject_cast<QMenu*>(watched) || (watched->isWidgetType() && (watched == this
                                                                          || isAncestorOf(static_cast<QWidget*>(watched)))))) {
        vb::guarded("F1", [this] { contextHelp(); });
        return true;
    }
    return QMainWindow::eventFilter(watched, e);
}

void frmMAIN::openDocument(const QString& fileName, const QString& title)
{
    vb::ErrorScope s(kErrPrefix, title, vb::vbExclamation);
    vb::Hourglass wait;
    const QString path = joinPath(env_.programFolder, fileName);
    s.step([&] {
        if (!vb::FileSystem::FileExists(path))
            vb::raise(vb::err::FileNotFound);
        if (!env_.openDocument || !env_.openDocument(path))
            vb::raise(429, QStringLiteral("Das Dokument kann nicht geöffnet werden: ")
                               + QDir::toNativeSeparators(path));
    });
}

void frmMAIN::mnuREADME_Click()
{
    openDocument(kTitle + QStringLiteral(".doc"), QStringLiteral("?/ReadMe"));
}

void frmMAIN::mnuHINWEISE_Click()
{
    openDocument(kTitle + QStringLiteral("_H.doc"), QStringLiteral("?/Hinweise"));
}

void frmMAIN::mnuINFO_Click()
{
    QString title, subtitle, version;
    if (autostart_) {
        title = autostart_->lblTITEL()->text();
        subtitle = autostart_->lblUNTERTITEL()->text();
        version = autostart_->lblVERSION()->text();
    }
    frmINFO box(sprache_, title, subtitle, version, this);
    box.exec();
}

} // namespace shell
