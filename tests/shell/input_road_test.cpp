// The user's road through the main window: New, fill in a beam, OK (panel 8), Open.
#include "compute/clsBERECHNEN.h"
#include "input/form/mdieingabe.h"
#include "platform/vb/messages.h"
#include "platform/vb/locale.h"
#include "fixture.h"
#include "shell/frmmain.h"
#include "shell/sets/frmauswahl.h"
#include "shell/stbmain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>

using input::form::mdiEINGABE;
using shell::frmMAIN;

namespace {

using shelltest::clickPanel;

// Answers the selection dialog with OK as soon as it is shown.
void confirmSelectionSoon()
{
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<shell::sets::frmAUSWAHL*>(QApplication::activeModalWidget()))
            d->cmdOK_Click();
    });
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

class InputRoad : public shelltest::StartedMain {
protected:
    vb::LocaleScope german{vb::Locale::german()}; // the locale the installation reports
};

} // namespace

TEST_F(InputRoad, NewSaveOpenShowsTheSameValues)
{
    w.show();

    w.menuItem(QStringLiteral("mnuNEU"))->trigger();
    mdiEINGABE* f = w.inputCommands().form();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(w.stbMAIN()->panel(6)->text(), QStringLiteral("-"));
    EXPECT_FALSE(w.stbMAIN()->panel(8)->isHidden());
    EXPECT_FALSE(w.menuItem(QStringLiteral("mnuDATEI"))->isEnabled());

    f->cboBVERF->setCurrentIndex(0);
    f->txtKEN->setText(QStringLiteral("Demo"));
    f->txtKOM->setText(QStringLiteral("neu angelegt"));
    f->txtL->setText(QStringLiteral("12,5"));
    f->txtEI[0]->setText(QStringLiteral("250"));
    f->txtIT[0]->setText(QStringLiteral("10"));
    f->txtKM[0]->setText(QStringLiteral("15"));
    f->txtKM[1]->setText(QStringLiteral("25"));
    f->txtP[1]->setText(QStringLiteral("40"));
    grid::GridModel& g = f->msgFLX->model();
    g.setTextMatrix(g.fixedRows(), 1, QStringLiteral("6,25"));
    g.setTextMatrix(g.fixedRows(), 2, QStringLiteral("150"));
    f->SSTab->setCurrentIndex(1); // the user looks at the second tab: its defaults show
    f->SSTab->setCurrentIndex(0);
    QStringList before;
    for (QLineEdit* t : {f->txtKEN, f->txtKOM, f->txtL, f->txtB, f->txtEI[0], f->txtIT[0], f->txtKM[0],
                         f->txtKM[1], f->txtP[0], f->txtP[1], f->txtQ0[0], f->txtMN[0]})
        before << t->text();

    clickPanel(w, 8); // OK
    settle();
    EXPECT_EQ(w.inputCommands().form(), nullptr);
    EXPECT_TRUE(w.stbMAIN()->panel(8)->isHidden());
    EXPECT_TRUE(w.menuItem(QStringLiteral("mnuDATEI"))->isEnabled());
    EXPECT_EQ(w.stbMAIN()->panel(6)->text(), QStringLiteral("Demo"));
    EXPECT_TRUE(w.BOGEAENDERT());
    EXPECT_EQ(shelltest::inputSets(w.XMDBPFAD()), (QStringList{"Balken 1", "Demo*", "Platte 1"}));

    confirmSelectionSoon();
    w.menuItem(QStringLiteral("mnuOEFFNEN"))->trigger();
    f = w.inputCommands().form();
    ASSERT_NE(f, nullptr);
    QStringList after;
    for (QLineEdit* t : {f->txtKEN, f->txtKOM, f->txtL, f->txtB, f->txtEI[0], f->txtIT[0], f->txtKM[0],
                         f->txtKM[1], f->txtP[0], f->txtP[1], f->txtQ0[0], f->txtMN[0]})
        after << t->text();
    EXPECT_EQ(after, before);
    EXPECT_EQ(f->cboBVERF->currentIndex(), 0);
    EXPECT_FALSE(f->cboBVERF->isEnabled());
    grid::GridModel& h = f->msgFLX->model();
    EXPECT_EQ(h.cols(), 4);
    EXPECT_EQ(h.textMatrix(h.fixedRows(), 1), QStringLiteral("6,25"));
    EXPECT_EQ(h.textMatrix(h.fixedRows(), 2), QStringLiteral("150"));

    // A look at the main window with the opened set.
    f->SSTab->setCurrentIndex(1);
    settle();
    w.grab().save(QStringLiteral(TARNO_ARTIFACTS_DIR "/input_form_in_main_window.png"));

    clickPanel(w, 9); // Cancel
    settle();
    EXPECT_EQ(w.inputCommands().form(), nullptr);
    EXPECT_EQ(msgs.boxes().size(), 0u);
}

// Whatever the form lets through is computed: each field at the end of its range, saved
// through the form's own checks, passes the check of the stored set and computes without a
// box, or is refused in one box when its results are beyond what the computation resolves.
// (Loads and moments take any Single; values near its end overflow any arithmetic, so they
// stand here at a million. A point load stands at the far end of the strip: x = L, a
// plate's y = B. A stiffness of 0 carries no moment: there the edge loads and the point
// moments are 0, which the form refuses otherwise.)
TEST_F(InputRoad, TheFormsExtremeValuesSaveAndCompute)
{
    struct Case {
        const char* ken;
        int method;
        const char* L;
        const char* B;
        const char* EI;       // both directions
        const char* IT[2];
        const char* KM[4];
        const char* load;     // distributed, edge and point loads and moments
        int grid;             // rows stored in A3
        bool nearEdge = false; // a plate's point load at y = 0
        const char* refused = nullptr; // the start of the box that refuses the results
    } cases[] = {
        {"Groß", 0, "1000000", "1000000", "1000000", {"1000", ""}, {"1000000", "0", "", ""}, "1000000", 0},
        {"Klein", 0, "0,1", "0,1", "0", {"2", ""}, {"0", "1000000", "", ""}, "-1000000", 0},
        {"Platte", 1, "0,1", "1000000", "0", {"1000", "2"}, {"0", "1000000", "0", "1000000"}, "1000000", 2000},
        // The same plate with its point load at the near edge, y = 0.
        {"Platte am Rand", 1, "0,1", "1000000", "0", {"1000", "2"}, {"0", "1000000", "0", "1000000"}, "1000000", 2000,
         true},
        {"Quadrat", 1, "1000000", "0,1", "1000000", {"2", "2"}, {"1000000", "0", "0", "0"}, "-1000000", 4},
    };
    w.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ken);
        w.menuItem(QStringLiteral("mnuNEU"))->trigger();
        mdiEINGABE* f = w.inputCommands().form();
        ASSERT_NE(f, nullptr);
        f->cboBVERF->setCurrentIndex(c.method);
        f->txtKEN->setText(QString::fromUtf8(c.ken));
        f->txtL->setText(QString::fromLatin1(c.L));
        f->txtB->setText(QString::fromLatin1(c.B));
        for (int k = 0; k < 2; ++k) {
            f->txtEI[size_t(k)]->setText(QString::fromLatin1(c.EI));
            f->txtIT[size_t(k)]->setText(QString::fromLatin1(c.IT[k]));
        }
        const QString load = QString::fromLatin1(c.load);
        const QString moment = QLatin1String(c.EI) == QLatin1String("0") ? QStringLiteral("0") : load;
        for (int i = 0; i < 4; ++i) {
            f->txtKM[size_t(i)]->setText(QString::fromLatin1(c.KM[i]));
            f->txtP[size_t(i)]->setText(load);
        }
        for (size_t k = 0; k < 2; ++k)
            for (QLineEdit* t : {f->txtQ0[k], f->txtM0[k], f->txtQN[k], f->txtMN[k]})
                t->setText(moment);
        grid::GridModel& g = f->msgFLX->model();
        const int forceCol = c.method ? 3 : 2;
        for (int col = 1; col < g.cols(); ++col) {
            const char* end = col == 1 ? c.L : c.nearEdge ? "0" : c.B;
            g.setTextMatrix(g.fixedRows(), col,
                            col < forceCol ? QString::fromLatin1(end) : col == forceCol ? load : moment);
        }

        clickPanel(w, 8); // OK
        settle();
        ASSERT_EQ(w.inputCommands().form(), nullptr) << (msgs.boxes().empty() ? "" : msgs.boxes()[0].text.toStdString());

        EXPECT_EQ(compute::clsBERECHNEN(w.session()).BERECHNUNG(), !c.refused);
        if (c.refused) {
            ASSERT_EQ(msgs.boxes().size(), 1u);
            EXPECT_TRUE(msgs.boxes()[0].text.startsWith(QString::fromUtf8(c.refused))) << msgs.boxes()[0].text.toStdString();
        } else {
            EXPECT_EQ(msgs.boxes().size(), 0u) << msgs.boxes()[0].text.toStdString();
        }
        msgs.clear();
        const auto count = [&](const char* table) {
            auto rs = w.session().cnnX->openRecordset(
                QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE ID = (SELECT ID FROM E1 WHERE AKT)").arg(QLatin1String(table)));
            return rs->value(0).asLong();
        };
        EXPECT_EQ(count("A3"), c.grid);
        EXPECT_EQ(count("A2_1"), c.refused ? 0 : QString::fromLatin1(c.IT[0]).toInt() + QString::fromLatin1(c.IT[1]).toInt());
    }
}

// The user's folder was renamed away and another put in its place while the form was open: the
// working copy takes no set, and the save says why in the box an edit's first write gives
// (the folder's), not that a value could not be stored. The form stays open with the set.
TEST_F(InputRoad, ASaveIntoAReplacedFolderNamesTheFolder)
{
    struct Case {
        const char* name;
        const char* ken;
        bool overwrite; // the question whether to overwrite the stored set comes first
    } cases[] = {
        {"a new set", "Neu", false},
        {"an edit of a stored set", "Balken 1", true},
    };
    const QString folder = QFileInfo(w.XMDBPFAD()).absolutePath();
    const QStringList stored = shelltest::inputSets(w.XMDBPFAD());
    ASSERT_EQ(::rename(QFile::encodeName(folder).constData(), QFile::encodeName(folder + ".weg").constData()), 0);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString replaced = "Laufzeit-Error: 3000\r\nDer Ordner " + folder
                           + " der Arbeitskopie ist nicht mehr der, den das Programm beim Start übernommen hat";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.menuItem(QStringLiteral("mnuNEU"))->trigger();
        mdiEINGABE* f = w.inputCommands().form();
        ASSERT_NE(f, nullptr);
        f->cboBVERF->setCurrentIndex(0);
        f->txtKEN->setText(QString::fromUtf8(c.ken));
        f->txtL->setText(QStringLiteral("10"));
        f->txtEI[0]->setText(QStringLiteral("250"));
        f->txtIT[0]->setText(QStringLiteral("10"));
        f->txtKM[0]->setText(QStringLiteral("15"));
        msgs.clear();
        if (c.overwrite)
            msgs.answer(vb::vbYes);
        msgs.answer(vb::vbOK);

        clickPanel(w, 8); // OK
        settle();
        ASSERT_EQ(msgs.boxes().size(), c.overwrite ? 2u : 1u);
        const vb::RecordedBox& b = msgs.boxes().back();
        EXPECT_TRUE(b.text.startsWith(replaced)) << b.text.toStdString();
        EXPECT_EQ(w.inputCommands().form(), f);
        EXPECT_FALSE(w.BOGEAENDERT());
        clickPanel(w, 9); // Cancel
        settle();
    }
    EXPECT_EQ(shelltest::inputSets(folder + ".weg/TARNO.mdb"), stored);
    EXPECT_TRUE(QDir(folder).isEmpty());
}
