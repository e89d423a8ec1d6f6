#include "input/form/commands.h"

#include "platform/vb/boxtexts.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/errorscope.h"
#include "platform/vb/messages.h"
#include "platform/vb/system.h"
#include "platform/ui/hourglass.h"
#include "platform/vb/runtime.h"
#include "store/yield.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QTabWidget>

namespace input::form {

namespace {

const QString kError = vb::kLaufzeitError + QStringLiteral(": ");

} // namespace

mdiEINGABE& InputCommands::showForm()
{
    if (!form_) {
        form_ = new mdiEINGABE(main_);
        main_.showChild(form_);
    }
    form_->show();
    return *form_;
}

void InputCommands::endEditing(const QString& title)
{
    if (form_)
        form_->unload();
    form_ = nullptr;
    main_.setPanelVisible(8, false);
    main_.setPanelVisible(9, false);
    main_.setMainMenusEnabled(true);
    // While the form was open the panel named the set in it ("-" for a new one): now again
    // the active sets, whether the form's set was saved or not.
    vb::ErrorScope(kError, title).run([&] { main_.datensatzStatus(); });
}

void InputCommands::mnuNEU_Click()
{
    vb::ErrorScope sc(kError, main_.menuCaption(QStringLiteral("mnuNEU")));
    sc.run({[&] { showForm(); },
            [&] { main_.setPanel(6, QStringLiteral("-"), QString()); },
            [&] {
                main_.setPanelVisible(8, true);
                main_.setPanelVisible(9, true);
            },
            [&] { main_.setMainMenusEnabled(false); }});
}

void InputCommands::mnuOEFFNEN_Click()
{
    const QString title = main_.menuCaption(QStringLiteral("mnuOEFFNEN"));
    vb::ErrorScope sc(kError, title);
    const bool english = main_.sprache() == 1;
    // A confirmed dialog has written the active flags: however Open ends without opening a
    // set, the panel names the sets now active.
    bool confirmed = false;
    const auto end = [&] {
        if (confirmed)
            vb::ErrorScope(kError, title).run([&] { main_.datensatzStatus(); });
    };
    int32_t id = 0;
    while (true) {
        bool chosen = false;
        if (!sc.step([&] { chosen = main_.showAuswahl(QStringLiteral("O")); }) || !chosen)
            return end();
        confirmed = true;
        std::vector<int32_t> ids;
        if (!sc.step([&] {
                auto rs = main_.workingCopy().openRecordset(
                    QStringLiteral("SELECT [ID],[KEN] FROM [E1] WHERE [AKT]=true and [ID]>0 ORDER BY [KEN]"));
                for (; !rs->eof(); rs->MoveNext())
                    ids.push_back(vb::CLng(rs->value(0)));
                rs->close();
            }))
            return end();
        if (sc.failed())
            return end(); // without the list there is nothing to open
        if (ids.size() == 1) {
            id = ids.front();
            break;
        }
        const QString text = ids.empty()
                                 ? (english ? QStringLiteral("There is no selected file!")
                                            : QStringLiteral("Es gibt keinen aktuellen Datensatz!"))
                                 : (english ? QStringLiteral("Only one file can be opened!")
                                            : QStringLiteral("Es kann nur ein aktueller Datensatz geöffnet werden!"));
        if (vb::MsgBox(text, vb::vbOKCancel | vb::vbExclamation, title) != vb::vbOK)
            return end();
    }
    {
        ui::Hourglass busy;
        sc.run({[&] { showForm(); },
                [&] { store::yieldToEventLoop(); },
                [&] { main_.datensatzStatus(); },
                [&] {
                    if (form_)
                        form_->OEFFNEN(id);
                },
                [&] { store::yieldToEventLoop(); },
                [&] {
                    main_.setPanelVisible(8, true);
                    main_.setPanelVisible(9, true);
                },
                [&] { main_.setMainMenusEnabled(false); }});
    }
}

int32_t InputCommands::saveInput()
{
    const QString title = main_.panelText(8);
    if (!form_)
        return 0;
    // An invalid property value ends the command without a word, as the dispatcher does;
    // after any other box nothing more is done. A database that refuses every write is
    // named here, in the box an edit's first write gives, not as a value it refused.
    vb::ErrorScope sc(kError, title);
    sc.silentOn({vb::err::InvalidProperty}).ownsWork();
    return sc.value([&] { return writeSet(*form_, title); }).value_or(0);
}

int32_t InputCommands::writeSet(mdiEINGABE& f, const QString& title)
{
    // A cell still being typed into belongs to the set: it goes into the grid through its
    // check first, and a value the check refuses keeps the cell open and saves nothing.
    f.FLX().EINFUEGEN(0);
    if (grid::isShown(f.txtFLX) || grid::isShown(f.cboFLX))
        return 0;
    // Nothing is written unless every field holds what its check accepts.
    if (!f.checkAll())
        return 0;
    if (f.cboBVERF->currentIndex() < 0) {
        vb::MsgBox(QStringLiteral("Berechnungsverfahren fehlt!"), vb::vbOKOnly | vb::vbExclamation,
                   QStringLiteral("Datenfehler"));
        f.SSTab->setCurrentIndex(0);
        f.cboBVERF->setFocus(Qt::OtherFocusReason);
        return 0;
    }
    if (!f.checkPointLoads() || !f.checkBending())
        return 0;

    const QString ken = f.txtKEN->text();
    db::Connection& c = main_.workingCopy();
    // Rolled back unless committed: a refused or failed save changes nothing. It reads before
    // it writes, so it takes the write lock at once: SQLite would refuse the later write
    // without waiting while another program holds that lock.
    db::Transaction tr(c, db::Begin::Immediate);
    int32_t id = 0;
    auto rs = c.openRecordset(QStringLiteral("SELECT * FROM [E1] WHERE [KEN]=?1"), {vb::Variant(ken)});
    if (!rs->eof()) {
        const QString q = main_.sprache() == 1
                              ? QStringLiteral("Do you want to overwrite the file") + ken + QStringLiteral("?")
                              : QStringLiteral("Soll der vorhandene Datensatz ") + ken
                                    + QStringLiteral(" überschrieben werden?");
        if (vb::MsgBox(q, vb::vbYesNo | vb::vbQuestion, title) != vb::vbYes)
            return 0;
        rs->MoveFirst();
        id = vb::CLng(rs->value(QStringLiteral("ID")));
        rs->Delete();
        rs->close();
    } else {
        rs->close();
        auto last = c.openRecordset(QStringLiteral("SELECT [ID] FROM [E1] ORDER BY [ID] Desc"));
        id = last->eof() ? 1 : vb::addLong(vb::CLng(last->value(0)), 1);
        last->close();
    }

    {
        ui::Hourglass busy;
        if (!f.OK(id))
            return 0;
        // The saved set becomes the only active one.
        c.execute(QStringLiteral("UPDATE [E1] SET [AKT]=false WHERE [AKT]=true AND [ID]<>?1"),
                  {vb::Variant(id)});
        // Stored results belong to the input as it was: they are shown again only after
        // the set was computed anew.
        c.execute(QStringLiteral("UPDATE [A1] SET [BONEU]=true WHERE [ID]=?1"), {vb::Variant(id)});
        tr.commit();
    }
    main_.setBoGeaendert(true);
    endEditing(title);
    return id;
}

void InputCommands::discardInput()
{
    ui::Hourglass busy;
    endEditing(main_.panelText(9));
}

bool InputCommands::panelClick(int panel)
{
    if (panel == 8) {
        saveInput();
        return true;
    }
    if (panel == 9) {
        discardInput();
        return true;
    }
    return false;
}

} // namespace input::form
