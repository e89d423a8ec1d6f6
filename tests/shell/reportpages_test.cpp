// The Evaluate commands and the page panels on the program's own pages.
#include "pagewindow.h"

#include "pages/input/frmkontext111.h"
#include "pages/input/mdieseite1.h"
#include "pages/result/frmkontext11.h"
#include "pages/result/mdiseite1.h"
#include "platform/surface/painter.h"
#include "shell/frmkontext.h"
#include "shell/pagecommands.h"
#include "support/activate.h"
#include "support/boxlist.h"
#include "support/keys.h"
#include "support/modal.h"
#include "support/pdfpages.h"
#include "support/zipentries.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QFile>
#include <QRegularExpression>

using namespace shell;
using shelltest::clickPanel;

namespace {

class ReportPages : public shelltest::PageWindow {
public:
    ReportPages() { realPages = true; }
};

// A print dialog that prints all pages into the PDF file pdf, after checking what it offers.
PageCommands::PrintDialog allPagesTo(const QString& pdf, int pages, int current)
{
    return [=](QPrinter& q, int maxPage, int active) {
        EXPECT_EQ(maxPage, pages);
        EXPECT_EQ(active, current);
        q.setOutputFormat(QPrinter::PdfFormat);
        q.setOutputFileName(pdf);
        q.setPrintRange(QPrinter::AllPages);
        return true;
    };
}

QString boxList(const vb::ScriptedMessages& m)
{
    QStringList r;
    for (const vb::RecordedBox& b : m.boxes())
        r << b.title + QStringLiteral(": ") + b.text;
    return r.join(QLatin1Char('\n'));
}

} // namespace

TEST_F(ReportPages, ComputedBeamShowsItsResultPageThatPrintsCopiesAndCloses)
{
    w.evaluate().mnuNEUBERECHNEN_Click();
    EXPECT_TRUE(msgs.boxes().empty()) << boxList(msgs).toStdString();
    pages::Page* p = w.pages().page(pages::ResultPage);
    ASSERT_TRUE(p);
    EXPECT_EQ(activeChild(), p->window());
    EXPECT_EQ(rows(QStringLiteral("SELECT BONEU FROM A1 WHERE ID=1")), QStringList{"False"});
    EXPECT_EQ(pagePanels(), QStringLiteral("01235"));
    w.grab().save(QStringLiteral(TARNO_ARTIFACTS_DIR "/shell-result-page.png"));

    // The page for the word processor: the six pictures of a beam, each name before its image.
    clickPanel(w, 13);
    EXPECT_TRUE(msgs.boxes().empty()) << boxList(msgs).toStdString();
    const QString doc = inst.projects + QStringLiteral("/P-01/JPG/Balken 1 - Seite 2.odt");
    const auto zip = testsupport::zipEntries(doc);
    const QString content = QString::fromUtf8(zip.value(QStringLiteral("content.xml")));
    qsizetype at = 0;
    for (int n : {16, 15, 14, 13, 12, 11}) {
        const qsizetype next = content.indexOf(QStringLiteral("picBILD%1").arg(n), at);
        EXPECT_GT(next, at) << n;
        at = std::max(at, next);
    }
    EXPECT_EQ(content.count(QStringLiteral("<draw:image")), 6);
    int images = 0;
    for (auto it = zip.begin(); it != zip.end(); ++it)
        images += it.key().startsWith(QStringLiteral("Pictures/")) && !QImage::fromData(it.value()).isNull();
    EXPECT_EQ(images, 6);

    // Printed: one sheet.
    const QString pdf = inst.root + QStringLiteral("/result.pdf");
    w.pageCommands().setPrintDialog(allPagesTo(pdf, 1, 1));
    testsupport::key(p->window(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(testsupport::pdfPages(pdf), 1);

    // The page options go to the page: no header and footer, a yellow page.
    const int32_t pictures = p->pictureBackColor();
    w.pageHost().showPageOptions(*p);
    frmKONTEXT* d = w.pageCommands().options();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->chkBOKF()->isChecked());
    d->chkBOKF()->setChecked(false);
    d->setColorDialog([](int32_t& c, const QString&) {
        c = 0x00FFFF;
        return true;
    });
    d->cmdFARBEN_Click(0);
    d->cmdOK_Click();
    EXPECT_FALSE(p->HBOKF());
    EXPECT_FALSE(p->HBOKFS());
    EXPECT_EQ(p->backColor(), 0x00FFFF);
    EXPECT_EQ(p->pictureBackColor(), pictures);

    // Esc closes the pages.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier); // the page is gone before the release
    QCoreApplication::sendEvent(p->window(), &esc);
    EXPECT_TRUE(w.pages().empty());
    EXPECT_EQ(pagePanels(), QString());
    EXPECT_TRUE(enabled("mnuDATEI"));
    EXPECT_TRUE(msgs.boxes().empty()) << boxList(msgs).toStdString();
}

TEST_F(ReportPages, InputGraphicsAndResultPageMakeTheTwoPageReport)
{
    w.evaluate().mnuNEUBERECHNEN_Click();
    w.evaluate().mnuEINGABEGRAFIK_Click();
    EXPECT_TRUE(msgs.boxes().empty()) << boxList(msgs).toStdString();
    pages::Page* input = w.pages().page(pages::InputGraphicsPage);
    pages::Page* result = w.pages().page(pages::ResultPage);
    ASSERT_TRUE(input);
    ASSERT_TRUE(result);
    EXPECT_EQ(activeChild(), input->window());
    w.grab().save(QStringLiteral(TARNO_ARTIFACTS_DIR "/shell-input-page.png"));

    // PageUp on the input graphics page brings the result page.
    testsupport::key(input->window(), Qt::Key_PageUp);
    EXPECT_EQ(activeChild(), result->window());

    // Both pages, the input graphics page first, into one PDF.
    const QString pdf = QStringLiteral(TARNO_ARTIFACTS_DIR "/shell-report.pdf");
    QFile::remove(pdf);
    w.pageCommands().setPrintDialog(allPagesTo(pdf, 2, 2));
    clickPanel(w, 11);
    EXPECT_EQ(testsupport::pdfPages(pdf), 2);

    // The input graphics page for the word processor: its five pictures.
    w.pageHost().showPage(*input);
    clickPanel(w, 13);
    const auto zip = testsupport::zipEntries(inst.projects + QStringLiteral("/P-01/JPG/Balken 1 - Seite 1.odt"));
    const QString content = QString::fromUtf8(zip.value(QStringLiteral("content.xml")));
    for (int n : {111, 112, 113, 114, 115})
        EXPECT_TRUE(content.contains(QStringLiteral("picBILD%1").arg(n))) << n;
    EXPECT_EQ(content.count(QStringLiteral("<draw:image")), 5);
    EXPECT_TRUE(msgs.boxes().empty()) << boxList(msgs).toStdString();
}

namespace {

// The installation's plate made the only active set: 8 x 6 m, one load in the middle.
void activatePlate(shell::frmMAIN& w)
{
    w.session().cnnX->executeScript(QStringLiteral(
        "UPDATE E1 SET AKT=0;"
        "UPDATE E1 SET AKT=1, KOM='Fundamentplatte' WHERE ID=2;"
        "INSERT INTO E2 (ID,L,B,BVERF) VALUES (2,8,6,1);"
        "INSERT INTO E2_1 (ID,K,EI,IT) VALUES (2,0,100,8),(2,1,100,6);"
        "INSERT INTO E2_2 (ID,K,KM,P) VALUES (2,0,30,20),(2,1,30,20),(2,2,30,20),(2,3,30,20);"
        "INSERT INTO E2_3 (ID,K,Q0,M0,QN,MN) VALUES (2,0,0,0,0,0),(2,1,0,0,0,0);"
        "INSERT INTO E3 (ID,I1,X,Y,P,MX,MY) VALUES (2,0,4,3,500,0,0);"
        "INSERT INTO E4 (ID,BO0,BO1,BO2,BO3,BO4) VALUES (2,1,1,1,1,0);"));
    w.DATENSATZSTATUS();
}

// Suites whose name ends in OnDisplay run on the X server of DISPLAY when there is one.
class ReportPagesOnDisplay : public ReportPages {
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
            EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        }
        ReportPages::SetUp();
    }
};

} // namespace

// The two pages as the Evaluate menu loads them, one maximised over the other, printed from
// the page in front: the page behind keeps its size, and its redraw after printing raises
// no box.
TEST_F(ReportPagesOnDisplay, BothPagesOneBehindTheOtherPrintWithoutBoxes)
{
    struct Case {
        const char* name;
        bool plate;
        bool inputInFront; // Calculate First, then the input graphics; else the other way
    } cases[] = {
        {"beam-input-in-front", false, true},
        {"beam-result-in-front", false, false},
        {"plate-input-in-front", true, true},
        {"plate-result-in-front", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        msgs.clear();
        if (c.plate && w.stbMAIN()->panel(6)->text() != QStringLiteral("Platte 1"))
            activatePlate(w);
        if (c.inputInFront) {
            w.evaluate().mnuNEUBERECHNEN_Click();
            w.evaluate().mnuEINGABEGRAFIK_Click();
        } else {
            w.evaluate().mnuEINGABEGRAFIK_Click();
            w.evaluate().mnuNEUBERECHNEN_Click();
        }
        QApplication::processEvents();
        pages::Page* front = w.pages().page(c.inputInFront ? pages::InputGraphicsPage : pages::ResultPage);
        pages::Page* behind = w.pages().page(c.inputInFront ? pages::ResultPage : pages::InputGraphicsPage);
        ASSERT_TRUE(front && behind);
        EXPECT_EQ(activeChild(), front->window());
        // Restored behind the maximised page, it still fills the inner area.
        EXPECT_EQ(behind->window()->parentWidget()->size(), w.mdiArea()->viewport()->size());

        struct Print {
            QPrinter::PrintRange range;
            int sheets;
        } prints[] = {{QPrinter::AllPages, 2}, {QPrinter::CurrentPage, 1}};
        for (const Print& p : prints) {
            const QString pdf = QStringLiteral(TARNO_ARTIFACTS_DIR "/shell-%1-%2.pdf")
                                    .arg(QString::fromLatin1(c.name), p.sheets == 2 ? "all" : "current");
            QFile::remove(pdf);
            w.pageCommands().setPrintDialog([&](QPrinter& q, int maxPage, int current) {
                EXPECT_EQ(maxPage, 2);
                EXPECT_EQ(current, front->pageNumber());
                q.setOutputFormat(QPrinter::PdfFormat);
                q.setOutputFileName(pdf);
                q.setPrintRange(p.range);
                return true;
            });
            testsupport::key(front->window(), Qt::Key_P, Qt::ControlModifier);
            EXPECT_EQ(testsupport::pdfPages(pdf), p.sheets) << pdf.toStdString();
        }
        EXPECT_TRUE(msgs.boxes().empty()) << boxList(msgs).toStdString();
        clickPanel(w, 15);
    }
}

// Both pages draw the set's drawing options (E4), and each redraws only itself. After OK in
// either page's options and after Calculate First, the other loaded page shows on the screen
// what a page loaded now shows, and what it prints.
TEST_F(ReportPagesOnDisplay, AnOpenPageShowsTheOptionsTheOtherPageOrACalculationStored)
{
    activatePlate(w);
    w.evaluate().mnuEINGABEGRAFIK_Click();
    w.evaluate().mnuNEUBERECHNEN_Click();
    ASSERT_TRUE(msgs.boxes().empty()) << boxList(msgs).toStdString();
    const auto input = [&] { return dynamic_cast<pages::input::mdiESEITE1*>(w.pages().page(pages::InputGraphicsPage)); };
    const auto result = [&] { return dynamic_cast<pages::result::mdiSEITE1*>(w.pages().page(pages::ResultPage)); };
    ASSERT_TRUE(input() && result());

    // The pictures of a page that show the options, as drawn on its screen.
    const auto shown = [](const pages::Page& p, std::initializer_list<int> numbers) {
        std::vector<QImage> out;
        for (int n : numbers)
            for (const pages::Picture& pic : p.pictures())
                if (pic.number == n)
                    out.push_back(pic.box->surface().image());
        return out;
    };
    const auto inputAsLoadedNow = [&] {
        pages::input::mdiESEITE1 fresh(w.pageHost());
        fresh.Form_Load();
        return shown(fresh, {111, 113});
    };
    const auto resultAsLoadedNow = [&] {
        pages::result::mdiSEITE1 fresh(w.pageHost());
        fresh.Form_Load();
        return shown(fresh, {11, 12});
    };
    EXPECT_TRUE(shown(*input(), {111, 113}) == inputAsLoadedNow());
    EXPECT_TRUE(shown(*result(), {11, 12}) == resultAsLoadedNow());

    // The result page's options: point loads 250 kN for 10 mm, no distributed load.
    testsupport::whenShown([](QWidget* d) {
        auto* k = dynamic_cast<pages::result::frmKONTEXT11*>(d);
        ASSERT_TRUE(k);
        k->txtKM->setText(QStringLiteral("250"));
        k->chkBO0->setChecked(false);
        k->cmdOK->click();
    });
    w.pageHost().showDiagramOptions(*result(), 11);
    EXPECT_FLOAT_EQ(input()->scales().KMAL, 10.0f / 250);
    EXPECT_EQ(input()->layers().BO0, 0);
    EXPECT_TRUE(shown(*input(), {111, 113}) == inputAsLoadedNow()) << "page 1 after page 2's options";

    // The input graphics page's options: point loads 100 kN.
    testsupport::whenShown([](QWidget* d) {
        auto* k = dynamic_cast<pages::input::frmKONTEXT111*>(d);
        ASSERT_TRUE(k);
        k->txtKM->setText(QStringLiteral("100"));
        k->cmdOK->click();
    });
    w.pageHost().showDiagramOptions(*input(), 111);
    EXPECT_FLOAT_EQ(result()->fields().KMAL, 10.0f / 100);
    EXPECT_TRUE(shown(*result(), {11, 12}) == resultAsLoadedNow()) << "page 2 after page 1's options";

    // Calculate First builds page 2 afresh and rewrites the plate's scales: page 1 follows.
    pages::input::mdiESEITE1* kept = input();
    w.evaluate().mnuNEUBERECHNEN_Click();
    ASSERT_EQ(input(), kept);
    EXPECT_FLOAT_EQ(kept->scales().KMAL, 10.0f / 500);
    EXPECT_TRUE(shown(*kept, {111, 113}) == inputAsLoadedNow()) << "page 1 after Calculate First";
    EXPECT_TRUE(msgs.boxes().empty()) << boxList(msgs).toStdString();
    clickPanel(w, 15);
}

// A computation that fails over shown pages leaves the page in front: when the window is
// activated again (the box closed, the user clicks into it), the focus goes back to the page,
// not to the start screen at the head of the focus chain.
TEST_F(ReportPagesOnDisplay, AFailedComputationKeepsThePageInFront)
{
    for (int answer : {vb::vbOK, vb::vbCancel}) {
        SCOPED_TRACE(answer == vb::vbOK ? "OK" : "Cancel");
        w.session().cnnX->execute(QStringLiteral("DELETE FROM E2"));
        w.session().cnnX->execute(QStringLiteral("INSERT INTO E2 (ID,BVERF,L,B) VALUES (1,0,10,1)"));
        w.evaluate().mnuNEUBERECHNEN_Click();
        w.evaluate().mnuEINGABEGRAFIK_Click();
        pages::Page* front = w.pages().page(pages::InputGraphicsPage);
        ASSERT_TRUE(front);
        ASSERT_TRUE(testsupport::activate(w));
        ASSERT_EQ(activeChild(), front->window());

        w.session().cnnX->execute(QStringLiteral("DELETE FROM E2"));
        msgs.clear();
        msgs.answer(answer);
        w.evaluate().mnuNEUBERECHNEN_Click();
        EXPECT_EQ(msgs.boxes().size(), 1u) << boxList(msgs).toStdString();

        // The box took the activation and gives it back.
        QWidget box;
        box.show();
        ASSERT_TRUE(testsupport::activate(box));
        box.hide();
        ASSERT_TRUE(testsupport::activate(w));
        EXPECT_EQ(activeChild(), front->window());
        EXPECT_EQ(pagePanels(), QStringLiteral("01235"));
        clickPanel(w, 15);
    }
}

// A picture setting or drawing option beyond what the option dialogs write (a blank
// structure view, a collapsed diagram, a legend divided by 0) is its picture's one box,
// naming the column and the value, and the page is not shown: no blank picture stands as
// the page. The program runs on.
TEST_F(ReportPages, ASettingBeyondTheOptionsIsOneBoxAndNoPage)
{
    w.evaluate().mnuNEUBERECHNEN_Click();
    w.evaluate().mnuEINGABEGRAFIK_Click();
    ASSERT_TRUE(msgs.boxes().empty()) << boxList(msgs).toStdString();
    const struct {
        const char* what;
        const char *sql, *undo;
        int page;
        const char *command, *box;
    } cases[] = {
        {"the structure view's left margin", "UPDATE G0 SET RL = 1e20 WHERE IDOBJEKT = 111",
         "UPDATE G0 SET RL = 10 WHERE IDOBJEKT = 111", pages::InputGraphicsPage, "mnuEINGABEGRAFIK",
         "Bild111: Laufzeit-Fehler: 6\r\nÜberlauf (G0.RL, IDOBJEKT 111: 1e+20)"},
        {"the structure view's top margin", "UPDATE G0 SET RO = -1e20 WHERE IDOBJEKT = 111",
         "UPDATE G0 SET RO = 10 WHERE IDOBJEKT = 111", pages::InputGraphicsPage, "mnuEINGABEGRAFIK",
         "Bild111: Laufzeit-Fehler: 6\r\nÜberlauf (G0.RO, IDOBJEKT 111: -1e+20)"},
        {"the point loads' scale", "UPDATE E4 SET KMAL = 0", "UPDATE E4 SET KMAL = 1", pages::InputGraphicsPage,
         "mnuEINGABEGRAFIK", "Bild111: Laufzeit-Fehler: 11\r\nDivision durch Null (E4.KMAL: 0)"},
        {"the edge loads' switch", "UPDATE E4 SET BO4 = 'abc'", "UPDATE E4 SET BO4 = 1", pages::InputGraphicsPage,
         "mnuEINGABEGRAFIK", "Bild111: Laufzeit-Fehler: 13\r\nTypen unverträglich (E4.BO4: abc)"},
        {"the soil pressure's left margin", "UPDATE G0 SET RL = 1e20 WHERE IDOBJEKT = 11",
         "UPDATE G0 SET RL = 10 WHERE IDOBJEKT = 11", pages::ResultPage, "mnuBERECHNEN",
         "Bild11: Laufzeit-Fehler: 6\r\nÜberlauf (G0.RL, IDOBJEKT 11: 1e+20)"},
        // Beyond the bounds of 1e38 either side of 0 that the y axes reach.
        {"the shear's lower bound", "UPDATE G0 SET YMIN = 2e38 WHERE IDOBJEKT = 14", nullptr, pages::ResultPage,
         "mnuBERECHNEN", "Bild14: Laufzeit-Fehler: 6\r\nÜberlauf (G0.YMIN, IDOBJEKT 14: 2e+38)"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        clickPanel(w, 15); // no page loaded
        ASSERT_TRUE(w.pages().empty());
        w.session().cnnX->executeScript(QString::fromLatin1(k.sql));
        msgs.clear();
        QAction* item = w.menuItem(QString::fromLatin1(k.command));
        item->setEnabled(true);
        item->trigger();
        EXPECT_EQ(boxList(msgs), QString::fromUtf8(k.box));
        EXPECT_FALSE(w.pages().page(k.page));
        EXPECT_TRUE(w.isEnabled());
        EXPECT_FALSE(w.autostart()->pgbBERECHNEN()->isVisible());
        if (k.undo)
            w.session().cnnX->executeScript(QString::fromLatin1(k.undo));
    }
    // Computed afresh, the result page stores its first build's settings again.
    msgs.clear();
    w.evaluate().mnuNEUBERECHNEN_Click();
    EXPECT_TRUE(msgs.boxes().empty()) << boxList(msgs).toStdString();
    EXPECT_TRUE(w.pages().page(pages::ResultPage));
}

// The result page of a plate draws its loads with the set's drawing options, and its
// quantity and strips with the page's options: one that the options would not write is one
// box of its view naming it, and Calculate shows no page; so is a key of its settings that is
// no whole number, and a first-build flag that is no number is Calculate's one box. What it
// does not read is left to the input graphics page, and a first build stores its scales over
// whatever was stored.
TEST_F(ReportPages, APlatesDrawingOptionBeyondTheOptionsIsOneBoxAndNoResultPage)
{
    activatePlate(w);
    w.evaluate().mnuNEUBERECHNEN_Click();
    ASSERT_TRUE(msgs.boxes().empty()) << boxList(msgs).toStdString();
    const struct {
        const char *sql, *undo, *box;
    } cases[] = {
        {"UPDATE E4 SET KMAL = 0", "UPDATE E4 SET KMAL = 1",
         "Bild11: Laufzeit-Fehler: 11\r\nDivision durch Null (E4.KMAL: 0)"},
        {"UPDATE E4 SET BM = 1e38", "UPDATE E4 SET BM = 1", "Bild11: Laufzeit-Fehler: 6\r\nÜberlauf (E4.BM: 1e+38)"},
        {"UPDATE E4 SET SPMP = NULL", "UPDATE E4 SET SPMP = 1",
         "Bild11: Laufzeit-Fehler: 11\r\nDivision durch Null (E4.SPMP: Null)"},
        {"UPDATE E4 SET BO1 = 'abc'", "UPDATE E4 SET BO1 = 1",
         "Bild11: Laufzeit-Fehler: 13\r\nTypen unverträglich (E4.BO1: abc)"},
        {"UPDATE E4 SET BO3 = 5", "UPDATE E4 SET BO3 = 1", "Bild11: Laufzeit-Fehler: 6\r\nÜberlauf (E4.BO3: 5)"},
        // The edge loads and their scale are the input graphics page's alone.
        {"UPDATE E4 SET BO4 = 5, RM = 0", "UPDATE E4 SET BO4 = 0, RM = 1", nullptr},
        // A quantity, adjustment or strip count that no option offers, or a fraction of one.
        {"UPDATE A1 SET BOA1 = 6", "UPDATE A1 SET BOA1 = 0", "Bild11: Laufzeit-Fehler: 6\r\nÜberlauf (A1.BOA1: 6)"},
        {"UPDATE A1 SET BOA1 = 2.4", "UPDATE A1 SET BOA1 = 0", "Bild11: Laufzeit-Fehler: 6\r\nÜberlauf (A1.BOA1: 2.4)"},
        {"UPDATE A1 SET BOA4 = -1", "UPDATE A1 SET BOA4 = 0", "Bild11: Laufzeit-Fehler: 6\r\nÜberlauf (A1.BOA4: -1)"},
        {"UPDATE A1 SET ITY = 7", "UPDATE A1 SET ITY = 6", "Bild11: Laufzeit-Fehler: 6\r\nÜberlauf (A1.ITY: 7)"},
        {"UPDATE A1 SET BOA3 = 'abc'", "UPDATE A1 SET BOA3 = 1",
         "Bild11: Laufzeit-Fehler: 13\r\nTypen unverträglich (A1.BOA3: abc)"},
        // A key left as a fraction: the view's row is under no set or picture.
        {"UPDATE G0 SET ID = 2.5 WHERE ID = 2 AND IDOBJEKT = 11", "UPDATE G0 SET ID = 2 WHERE ID = 2.5",
         "Bild11: Laufzeit-Fehler: 13\r\nG0.ID = 2.5 ist keine ganze Zahl"},
        {"UPDATE G0 SET IDOBJEKT = 11.4 WHERE ID = 2 AND IDOBJEKT = 11", "UPDATE G0 SET IDOBJEKT = 11 WHERE IDOBJEKT = 11.4",
         "Bild11: Laufzeit-Fehler: 13\r\nG0.IDOBJEKT = 11.4 ist keine ganze Zahl"},
        {"UPDATE A1 SET BONEU = x'00' WHERE ID = 2", "UPDATE A1 SET BONEU = 0 WHERE ID = 2",
         "&Berechnen: Laufzeit-Error: 13\r\nA1.BONEU = BLOB (1 Byte) ist keine Zahl"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.sql);
        clickPanel(w, 15); // no page loaded
        ASSERT_TRUE(w.pages().empty());
        w.session().cnnX->executeScript(QString::fromLatin1(k.sql));
        msgs.clear();
        QAction* item = w.menuItem(QStringLiteral("mnuBERECHNEN"));
        item->setEnabled(true);
        item->trigger();
        EXPECT_EQ(boxList(msgs), QString::fromUtf8(k.box ? k.box : ""));
        EXPECT_EQ(!w.pages().page(pages::ResultPage), k.box != nullptr);
        EXPECT_TRUE(w.isEnabled());
        EXPECT_FALSE(w.autostart()->pgbBERECHNEN()->isVisible());
        w.session().cnnX->executeScript(QString::fromLatin1(k.undo));
    }
    // Computed afresh, the first build stores its own scales over a refused one.
    clickPanel(w, 15);
    w.session().cnnX->executeScript(QStringLiteral("UPDATE E4 SET KMAL = 0"));
    msgs.clear();
    w.evaluate().mnuNEUBERECHNEN_Click();
    EXPECT_TRUE(msgs.boxes().empty()) << boxList(msgs).toStdString();
    EXPECT_TRUE(w.pages().page(pages::ResultPage));
    EXPECT_EQ(rows(QStringLiteral("SELECT KMAL > 0 FROM E4 WHERE ID = 2")), QStringList{"1"});
}

TEST_F(ReportPages, AnInfiniteStoredNumberGivesOneBoxForEachPictureThatDrawsIt)
{
    w.evaluate().mnuNEUBERECHNEN_Click();
    ASSERT_TRUE(msgs.boxes().empty()) << boxList(msgs).toStdString();
    // SQLite keeps an infinite REAL (9e999). Stored results with one are not those of the input
    // as stored, and an input with one is no input the form could save: Calculate shows no page
    // of them (boxes nullptr: its one box, holding refusal, says why).
    const struct {
        const char* what;
        const char* sql;
        int page;
        const char* boxes;
        const char* refusal;
    } cases[] = {
        {"a stored moment", "UPDATE A2_3 SET M = 9e999 WHERE I1 = 4", pages::ResultPage, nullptr,
         "Die gespeicherten Ergebnisse"},
        {"the length", "UPDATE A2_3 SET M = 0 WHERE I1 = 4; UPDATE E2 SET L = 9e999", pages::InputGraphicsPage,
         "Bild111 6, Bild112 6, Bild114 6", nullptr},
        {"the length", "UPDATE E2 SET L = 9e999", pages::ResultPage, nullptr, "E2.L = "},
    };
    for (const auto& k : cases) {
        for (int answer : {vb::vbOK, vb::vbCancel}) {
            SCOPED_TRACE(std::string(k.what) + (answer == vb::vbOK ? ", OK" : ", Cancel"));
            clickPanel(w, 15); // no page loaded
            ASSERT_TRUE(w.pages().empty());
            w.session().cnnX->executeScript(QString::fromLatin1(k.sql));
            msgs.clear();
            const QString once = QString::fromLatin1(k.boxes ? k.boxes : "");
            for (int i = 0; i <= once.count(QLatin1Char(',')); ++i)
                msgs.answer(answer);
            if (k.page == pages::ResultPage)
                w.evaluate().mnuBERECHNEN_Click();
            else
                w.evaluate().mnuEINGABEGRAFIK_Click();
            if (!k.boxes) {
                ASSERT_EQ(msgs.boxes().size(), 1u) << boxList(msgs).toStdString();
                EXPECT_TRUE(msgs.boxes()[0].text.contains(QString::fromUtf8(k.refusal)))
                    << msgs.boxes()[0].text.toStdString();
                EXPECT_TRUE(w.pages().empty());
                EXPECT_TRUE(w.isEnabled());
                continue;
            }
            EXPECT_EQ(testsupport::errorBoxes(msgs).toStdString(), k.boxes);
            EXPECT_EQ(msgs.pending(), 0);
            // The page is up, as far as it could be drawn, and the program with it.
            pages::Page* p = w.pages().page(k.page);
            ASSERT_TRUE(p);
            EXPECT_EQ(activeChild(), p->window());
            EXPECT_TRUE(w.isEnabled());
        }
    }
    w.grab().save(QStringLiteral(TARNO_ARTIFACTS_DIR "/shell-result-page-infinite-length.png"));
}
