// The input graphics page as a window, offscreen: load, first drawing, printing, page
// options, keys, mouse and the scrolling point-load table. Pictures of the demo beam and a
// heavily loaded beam go to the artifacts folder.
#include "beamfixture.h"
#include "draw2d/grafik.h"
#include "draw2d/kopffuss.h"
#include "draw2d/tabelle.h"
#include "fakehost.h"
#include "pages/fakepage.h"
#include "pages/input/mdieseite1.h"
#include "pages/result/mdiseite1.h"
#include "platform/vb/messages.h"
#include "platform/vb/locale.h"
#include "support/boxlist.h"

#include <QApplication>
#include <cmath>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace pages::input;
using pagetest::Host;
using pagetest::ProjectDb;

namespace {

// A beam with edge loads and moments at both ends, point moments and 40 point loads.
QString loadedBeam()
{
    QString s = QStringLiteral(R"(
INSERT INTO E1 (ID,KEN,KOM,AKT) VALUES (3,'Balken 40','Randlasten, Momente, 40 Einzellasten',1);
INSERT INTO E2 (ID,L,B,BVERF) VALUES (3,12,1.5,0);
INSERT INTO E2_1 (ID,K,EI,IT) VALUES (3,0,500,24);
INSERT INTO E2_2 (ID,K,KM,P) VALUES (3,0,8,20),(3,1,12,35);
INSERT INTO E2_3 (ID,K,Q0,M0,QN,MN) VALUES (3,0,40,-25,-30,15);
INSERT INTO E4 (ID,BO0,BO1,BO2,BO3,BO4) VALUES (3,1,1,1,1,1);
)");
    // Positions run from 0.15 to 0.15 + 0.3 * 39 = 11.85 m and so stay within L = 12. Every fifth
    // load from number 2 on is -30, the others cycle through 40, 60, 80 and 100. Moments sit on
    // numbers 3, 10, 17 and so on with alternating sign: 12 at 3, -12 at 10.
    for (int i = 0; i < 40; ++i)
        s += QStringLiteral("INSERT INTO E3 (ID,I1,X,P,MX) VALUES (3,%1,%2,%3,%4);\n")
                 .arg(i)
                 .arg(0.15 + 0.3 * i)
                 .arg(i % 5 == 2 ? -30 : 40 + (i % 4) * 20)
                 .arg(i % 7 == 3 ? (i % 2 ? 12 : -12) : 0);
    return s;
}

// A beam (method 0) or a plate (method 1) with n point loads, for the scrolling table.
QString manyLoads(int method, int n)
{
    // A plate needs more rows than a beam: two directions in E2_1 and E2_3 and four corners in
    // E2_2. Edge loads and moments are zero in both sets, which leaves the E3 rows as the thing to
    // look at.
    QString s = method == 0 ? QStringLiteral(R"(
INSERT INTO E1 (ID,KEN,KOM,AKT) VALUES (5,'Balken viele','viele Einzellasten',1);
INSERT INTO E2 (ID,L,B,BVERF) VALUES (5,12,1.5,0);
INSERT INTO E2_1 (ID,K,EI,IT) VALUES (5,0,500,24);
INSERT INTO E2_2 (ID,K,KM,P) VALUES (5,0,8,20),(5,1,12,35);
INSERT INTO E2_3 (ID,K,Q0,M0,QN,MN) VALUES (5,0,0,0,0,0);
INSERT INTO E4 (ID,BO0,BO1,BO2,BO3,BO4) VALUES (5,1,1,1,1,1);
)")
                            : QStringLiteral(R"(
INSERT INTO E1 (ID,KEN,KOM,AKT) VALUES (5,'Platte viele','viele Einzellasten',1);
INSERT INTO E2 (ID,L,B,BVERF) VALUES (5,8,6,1);
INSERT INTO E2_1 (ID,K,EI,IT) VALUES (5,0,100,16),(5,1,120,12);
INSERT INTO E2_2 (ID,K,KM,P) VALUES (5,0,30,20),(5,1,30,20),(5,2,30,20),(5,3,30,20);
INSERT INTO E2_3 (ID,K,Q0,M0,QN,MN) VALUES (5,0,0,0,0,0),(5,1,0,0,0,0);
INSERT INTO E4 (ID,BO0,BO1,BO2,BO3,BO4) VALUES (5,1,1,1,1,1);
)");
    // i % 60 keeps the loads on a plate of 8 x 6 m for larger n: the farthest place is x = 0.1 +
    // 0.13 * 59 = 7.77, y = 0.5 + 0.08 * 59 = 5.22. With n = 100, load 60 falls on the place of
    // load 0 again, but stays a row of its own because I1 counts on.
    for (int i = 0; i < n; ++i)
        s += QStringLiteral("INSERT INTO E3 (ID,I1,X,Y,P,MX,MY) VALUES (5,%1,%2,%3,%4,%5,0);\n")
                 .arg(i)
                 .arg(0.1 + 0.13 * (i % 60))
                 .arg(method == 0 ? 0 : 0.5 + 0.08 * (i % 60))
                 .arg(40 + (i % 4) * 20)
                 .arg(i % 7 == 3 ? 12 : 0);
    return s;
}

// The beam of the first-drawing scales: largest KM 10, no point loads, largest |Q| 40.
const char* kScaleBeam = R"(
INSERT INTO E1 (ID,KEN,AKT) VALUES (4,'Skalen',1);
INSERT INTO E2 (ID,L,B,BVERF) VALUES (4,10,1,0);
INSERT INTO E2_1 (ID,K,EI,IT) VALUES (4,0,100,10);
INSERT INTO E2_2 (ID,K,KM,P) VALUES (4,0,10,0),(4,1,5,0);
INSERT INTO E2_3 (ID,K,Q0,M0,QN,MN) VALUES (4,0,10,0,-40,0);
INSERT INTO E4 (ID,BO0,BO1,BO2,BO3,BO4) VALUES (4,1,1,1,1,1);
)";

QString artifact(const QString& name)
{
    // mkpath also succeeds when the folder is there already, so a caller can ask for a path
    // without preparing anything.
    QDir().mkpath(QStringLiteral(TARNO_ARTIFACTS_DIR));
    return QStringLiteral(TARNO_ARTIFACTS_DIR "/") + name;
}

// The database, host and message script of one test. Members are built in the order declared and
// destroyed in reverse, so db has to stand before host, which takes its connection. The input set
// is stored once all members exist; a page is created after the fixture, so that Form_Load finds
// the set in place.
struct Fixture {
    explicit Fixture(const QString& set)
    {
        db.sql(set);
    }
    ProjectDb db;
    Host host{db.cnn};
    vb::ScriptedMessages boxes;
    vb::LocaleScope de{vb::Locale::german()};
};

} // namespace

// Loads one set through two page objects in turn. The first finds no G0 row and must create view
// and scales; the second must take the scales from the database, because the first page is gone by
// then.
TEST(InputPage, FirstLoadWritesTheViewRowAndScalesThenKeepsTheScales)
{
    Fixture f(QString::fromUtf8(kScaleBeam));
    {
        mdiESEITE1 page(f.host);
        page.Form_Load();
        EXPECT_FALSE(page.ERSTAUFBAU()); // only while loading
        EXPECT_EQ(f.host.bar().value(), 90);
        EXPECT_EQ(f.db.value("SELECT COUNT(*) FROM G0 WHERE ID=4 AND IDOBJEKT=111"), 1);
        // OZ 0 marks the row as a beam's: firstDrawing accepts it on the next load, whereas a
        // plate's -90 would be replaced.
        EXPECT_EQ(f.db.value("SELECT OZ FROM G0 WHERE ID=4 AND IDOBJEKT=111"), 0);
        EXPECT_EQ(f.db.value("SELECT RU FROM G0 WHERE ID=4 AND IDOBJEKT=111"), 60);
        // Each expected scale is a length in mm over the largest value of its kind: BM = 15 / 10
        // from KM, RM = 20 / 40 from the size of QN = -40. Without point loads and with P = 0 the
        // divisor is 10, which gives KMAL = 20 / 10 and SPMP = 15 / 10.
        EXPECT_FLOAT_EQ(page.scales().BM, 1.5f);
        EXPECT_FLOAT_EQ(page.scales().KMAL, 2);
        EXPECT_FLOAT_EQ(page.scales().RM, 0.5f);
        EXPECT_FLOAT_EQ(page.scales().SPMP, 1.5f);
        // The engine fitted the beam 0..10 m to the diagram area and stored its scales.
        EXPECT_EQ(f.db.value("SELECT XMIN FROM G0 WHERE ID=4 AND IDOBJEKT=111"), 0);
        EXPECT_EQ(f.db.value("SELECT XMAX FROM G0 WHERE ID=4 AND IDOBJEKT=111"), 10);
        EXPECT_GT(f.db.value("SELECT MY FROM G0 WHERE ID=4 AND IDOBJEKT=111"), 0);
    }
    // A scale set later is kept; a changed length is drawn whole, on axes taken from it.
    f.db.sql("UPDATE E2 SET L=30; UPDATE E4 SET BM=3;");
    auto g0 = f.db.table("G0");
    // Guards the second half: if row 111 did not count as fitting, the load below would be a first
    // drawing and compute BM afresh over the 3 just set.
    EXPECT_FALSE(firstDrawing(*g0, 4, 0));
    mdiESEITE1 again(f.host);
    again.Form_Load();
    EXPECT_FLOAT_EQ(again.scales().BM, 3);
    EXPECT_EQ(f.db.value("SELECT XMAX FROM G0 WHERE ID=4 AND IDOBJEKT=111"), 30);
    // The second load rewrites the row instead of adding another beside it.
    EXPECT_EQ(f.db.value("SELECT COUNT(*) FROM G0 WHERE ID=4 AND IDOBJEKT=111"), 1);
    // The text after << is evaluated only when the check fails, that is, when a box exists, so
    // front() is not called on an empty list.
    EXPECT_TRUE(f.boxes.boxes().empty()) << f.boxes.boxes().front().title.toStdString() << ": " << f.boxes.boxes().front().text.toStdString();
}

// Prints through DRUCKEN for the PDF and the sheet count, then draws the five pictures one by one,
// because the origins to compare are those of the printer's objects and DRUCKEN ends with the
// screen redrawn.
TEST(InputPage, PrintedSheetPlacesEachPictureAtItsShift)
{
    struct Case {
        const char* name;
        QString set;
        // Origins (EXDL, EYDO) on paper of 111, 113 (engines) and 112, 114, 115 (tables).
        std::vector<std::pair<float, float>> engines, tables;
    };
    const Case cases[] = {
        {"beam", QString::fromUtf8(pagetest::kDemoBeam), {{6, 40}, {126, 130}},
         {{135, 40}, {198, 40}, {198, 80}}},
        {"plate", QString::fromUtf8(pagetest::kPlate), {}, {{135, 40}, {203, 40}, {203, 80}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(c.set);
        mdiESEITE1 page(f.host);
        page.Form_Load();
        f.host.printer().setPdfFile(artifact(QStringLiteral("input_page_%1.pdf").arg(c.name)));
        std::vector<std::pair<float, float>> engines, tables;
        page.DRUCKEN();
        EXPECT_EQ(f.host.printer().sheets(), 1);
        EXPECT_TRUE(QFile::exists(f.host.printer().pdfFile()));
        // Print once more with the screen redraw held back, to read the printer objects.
        const auto shifts = printShifts(page.data().BVERF);
        // The result can be empty, so this has to hold before the shifts are dereferenced below.
        ASSERT_TRUE(shifts);
        f.host.printer().setScaleMode(surface::smMillimeters);
        // The order is that of printShifts: entry 0 belongs to 111 and entry 4 to 115.
        const int numbers[] = {111, 112, 113, 114, 115};
        for (int i = 0; i < 5; ++i) {
            const Shift s = (*shifts)[static_cast<size_t>(i)];
            switch (numbers[i]) {
            case 111: page.BILD111(1, s.XDL, s.YDO); break;
            case 112: page.BILD112(1, s.XDL, s.YDO); break;
            case 113: page.BILD113(1, s.XDL, s.YDO); break;
            case 114: page.BILD114(1, s.XDL, s.YDO); break;
            case 115: page.BILD115(1, s.XDL, s.YDO); break;
            }
        }
        // Drops the sheet drawn picture by picture instead of printing it. The page's engines and
        // tables outlive it and still hold the paper origins read next.
        f.host.printer().KillDoc();
        for (int n : {111, 113})
            if (page.data().BVERF == 0)
                engines.push_back({page.engine(n)->EXDL(), page.engine(n)->EYDO()});
        for (int n : {112, 114, 115})
            tables.push_back({page.table(n)->EXDL(), page.table(n)->EYDO()});
        // Each box lies at its place on the page to the screen's pixel.
        auto near = [](const std::vector<std::pair<float, float>>& a,
                       const std::vector<std::pair<float, float>>& b) {
            if (a.size() != b.size())
                return false;
            // 0.3 mm is a little over one screen pixel at 96 dpi, 25.4 / 96 = 0.26 mm.
            for (size_t i = 0; i < a.size(); ++i)
                if (std::fabs(a[i].first - b[i].first) > 0.3f || std::fabs(a[i].second - b[i].second) > 0.3f)
                    return false;
            return true;
        };
        EXPECT_TRUE(near(engines, c.engines));
        EXPECT_TRUE(near(tables, c.tables));
        EXPECT_TRUE(f.boxes.boxes().empty()) << f.boxes.boxes().front().title.toStdString() << ": " << f.boxes.boxes().front().text.toStdString();
    }
}

TEST(InputPage, PointLoadTableScrollsAndFollowsItsBarAtOnce)
{
    Fixture f(loadedBeam());
    mdiESEITE1 page(f.host);
    page.Form_Load();
    page.resize(1200, 800);
    page.show();
    QScrollBar& bar = page.vscBILD115();
    ASSERT_TRUE(bar.isVisible()); // 40 rows do not fit
    draw2d::clsTABELLE* t = page.table(115);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->EEZ(), 0);
    // EEZ and ELZ are the first and last row shown, counted from 0 and both included, hence the +
    // 1.
    const int shownRows = t->ELZ() - t->EEZ() + 1;
    EXPECT_LT(shownRows, 40);
    // The bar's signal runs the redraw inside setValue, so no event loop is needed. The table is
    // then fetched anew instead of read through t, so that the test does not depend on the old
    // object surviving the redraw.
    bar.setValue(10000);
    ASSERT_NE(page.table(115), nullptr);
    EXPECT_EQ(page.table(115)->ELZ(), 39);           // redrawn at once
    EXPECT_EQ(page.table(115)->ELZ() - page.table(115)->EEZ() + 1, shownRows);
    // The printout holds the bar's window of rows.
    f.host.printer().setPdfFile(artifact(QStringLiteral("input_page_40_loads_scrolled.pdf")));
    f.host.printer().setScaleMode(surface::smMillimeters);
    // First argument 1 draws on the printer, 0 on the screen; the other two shift the picture on
    // paper, here by 10 mm down.
    page.BILD115(1, 0, 10);
    EXPECT_EQ(page.table(115)->ELZ(), 39);
    EXPECT_GT(page.table(115)->EEZ(), 0);
    f.host.printer().KillDoc();
    EXPECT_TRUE(f.boxes.boxes().empty()) << f.boxes.boxes().front().title.toStdString() << ": " << f.boxes.boxes().front().text.toStdString();
}

// The host keeps lists of what it was asked to do, and they grow through the test, so the order of
// the steps matters: a later check sees earlier entries unless the list was cleared.
TEST(InputPage, KeysMouseAndActivation)
{
    Fixture f(QString::fromUtf8(pagetest::kDemoBeam));
    mdiESEITE1 page(f.host);
    page.Form_Load();
    // PageUp without a result page does nothing.
    page.Form_KeyDown(33, 0);
    EXPECT_TRUE(f.host.shown.empty());
    pagestest::FakePage result(pages::ResultPage);
    f.host.registry().add(result);
    struct Case {
        // shift is the VB mask: 1 Shift, 2 Ctrl, 4 Alt.
        int key, shift;
        std::vector<int> panels;
        int quits;
    };
    // 27 is Escape, 34 PageDown. The last two rows must do nothing: PageDown on page 1 even with a
    // result page registered, and P without Ctrl.
    const Case cases[] = {{27, 0, {15}, 0}, {'S', 2, {10}, 0}, {'P', 2, {11}, 0}, {'C', 2, {12}, 0},
                          {'W', 2, {13}, 0}, {'A', 2, {14}, 0}, {'Q', 4, {}, 1}, {34, 0, {}, 0},
                          {'P', 0, {}, 0}};
    for (const Case& c : cases) {
        f.host.panels.clear();
        f.host.quits = 0;
        page.Form_KeyDown(c.key, c.shift);
        EXPECT_EQ(f.host.panels, c.panels) << c.key;
        EXPECT_EQ(f.host.quits, c.quits) << c.key;
    }
    EXPECT_TRUE(f.host.shown.empty());
    // PageUp through a focused picture (key preview) shows the result page.
    QKeyEvent up(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
    // The event goes to the picture, not the page, and sendEvent returns after it was handled, so
    // the lists can be checked straight away.
    QApplication::sendEvent(&page.picture(115), &up);
    EXPECT_EQ(f.host.hidden, std::vector<int>{1});
    EXPECT_EQ(f.host.shown, std::vector<int>{2});

    // Right click on the structure view only; a click between the pictures: page options.
    const auto click = [](QWidget* w, Qt::MouseButton b) {
        const QPointF at(3, 3);
        QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), b, b, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), b, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    };
    // Ten clicks, of which the right one on 111 alone opens something. pageOptions staying empty
    // shows that the pictures do not pass clicks on to the page beneath.
    for (int n : {111, 112, 113, 114, 115})
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton})
            click(&page.picture(n), b);
    EXPECT_EQ(f.host.diagramOptions, std::vector<int>{111});
    EXPECT_TRUE(f.host.pageOptions.empty());
    click(&page, Qt::RightButton);
    EXPECT_TRUE(f.host.pageOptions.empty());
    click(&page, Qt::LeftButton);
    EXPECT_EQ(f.host.pageOptions, std::vector<int>{1});

    // Activation hides panel 14; Ctrl+W is the page's, not the child window's close.
    f.host.area.show();
    f.host.showPage(page);
    // operator[] would insert a missing entry as false and let the next check pass without any
    // call, so the entry must be there first.
    ASSERT_TRUE(f.host.panelVisible.count(14));
    EXPECT_FALSE(f.host.panelVisible[14]);
    f.host.panels.clear();
    // Qt sends ShortcutOverride before it looks for a shortcut; accepting it turns the key into an
    // ordinary key press for the page, so the Ctrl+W that closes an MDI child does not fire.
    QKeyEvent ctrlW(QEvent::ShortcutOverride, Qt::Key_W, Qt::ControlModifier);
    QApplication::sendEvent(&page, &ctrlW);
    EXPECT_TRUE(ctrlW.isAccepted());
    QKeyEvent ctrlX(QEvent::ShortcutOverride, Qt::Key_X, Qt::ControlModifier);
    ctrlX.ignore();
    QApplication::sendEvent(&page, &ctrlX);
    EXPECT_FALSE(ctrlX.isAccepted());
    f.host.area.removeSubWindow(&page);
}

TEST(InputPage, PageOptionsColourAndHeader)
{
    Fixture f(QString::fromUtf8(pagetest::kDemoBeam));
    mdiESEITE1 page(f.host);
    page.Form_Load();
    EXPECT_TRUE(page.HBOKF());
    draw2d::clsKOPFFUSS* header = page.headerFooter();
    ASSERT_TRUE(header);
    EXPECT_EQ(header->SEITE(), 1);
    EXPECT_EQ(header->SEITENANZAHL(), 2);
    EXPECT_EQ(header->PROJEKT(), QStringLiteral("TE0001.00"));
    EXPECT_EQ(header->KOMMENTAR(), QStringLiteral("Streifenfundament"));
    bool hbokf = false, hbokfs = false;
    int32_t mdi = 0x00C0C0C0, pic = 0x00E0FFFF;
    page.KONTEXT(hbokf, hbokfs, mdi, pic);
    EXPECT_FALSE(page.HBOKF());
    EXPECT_FALSE(page.HBOKFS());
    EXPECT_EQ(page.backColor(), mdi);
    EXPECT_EQ(page.pictureBackColor(), pic);
    for (const auto& p : page.pictures())
        EXPECT_EQ(p.box->surface().backColor(), pic);
    EXPECT_EQ(page.pictures().front().number, 114);
    EXPECT_EQ(page.pictures().back().number, 111);
}

TEST(InputPage, PrintedPointLoadsAreTheRowsTheScreenShows)
{
    // The bar runs to 10000 whatever the number of loads, so one bar value stands for a different
    // first row in sets of different length.
    const struct {
        const char* name;
        int method, loads;
    } sets[] = {{"beam", 0, 60}, {"plate", 1, 60}, {"beam", 0, 25}, {"plate", 1, 100}};
    for (const auto& set : sets) {
        Fixture f(manyLoads(set.method, set.loads));
        mdiESEITE1 page(f.host);
        page.Form_Load();
        page.resize(1150, 800);
        page.show();
        QScrollBar& bar = page.vscBILD115();
        ASSERT_TRUE(bar.isVisible()) << set.name;
        // Scrolled from the top by the bar's own steps and to its far end.
        for (const int value : {0, 300, 2000, 5000, 7777, 10000}) {
            SCOPED_TRACE(std::string(set.name) + " at " + std::to_string(value));
            // Each value differs from the one before, so the bar redraws the table for the screen
            // and page.table(115) is no longer the printed one of the previous turn. At 0 the bar
            // has not moved, and the table is still the one drawn when the page was shown.
            bar.setValue(value);
            const draw2d::clsTABELLE* screen = page.table(115);
            ASSERT_NE(screen, nullptr);
            // Copied as numbers, because page.table(115) gives the printer's table after the
            // BILD115 below.
            const int first = screen->EEZ(), last = screen->ELZ();
            EXPECT_LT(last - first + 1, set.loads);
            if (value == 10000) {
                EXPECT_EQ(last, set.loads - 1);
            }
            const QString name =
                QStringLiteral("input_page_%1_%2_loads_bar_%3").arg(set.name).arg(set.loads).arg(value);
            if (value == 0 || value == 5000) {
                EXPECT_TRUE(page.grab().save(artifact(name + QStringLiteral(".png"))));
                f.host.printer().setPdfFile(artifact(name + QStringLiteral(".pdf")));
                page.DRUCKEN();
            }
            f.host.printer().setPdfFile(artifact(QStringLiteral("input_page_point_loads_window.pdf")));
            f.host.printer().setScaleMode(surface::smMillimeters);
            page.BILD115(1, 0, 10);
            EXPECT_EQ(page.table(115)->EEZ(), first);
            EXPECT_EQ(page.table(115)->ELZ(), last);
            f.host.printer().KillDoc();
        }
        EXPECT_TRUE(f.boxes.boxes().empty()) << f.boxes.boxes().front().title.toStdString() << ": "
                                             << f.boxes.boxes().front().text.toStdString();
    }
}

// Both beams on the screen (PNG) and on paper (PDF), for a person to look at.
TEST(InputPage, PicturesForLooking)
{
    const std::pair<const char*, QString> sets[] = {{"demo_beam", QString::fromUtf8(pagetest::kDemoBeam)},
                                                    {"loaded_beam", loadedBeam()},
                                                    {"plate", QString::fromUtf8(pagetest::kPlate)}};
    for (const auto& [name, set] : sets) {
        Fixture f(set);
        mdiESEITE1 page(f.host);
        page.Form_Load();
        page.resize(1150, 800);
        page.show();
        bool on = true;
        int32_t white = 0x00FFFFFF;
        page.KONTEXT(on, on, white, white);
        f.host.printer().setPdfFile(artifact(QStringLiteral("input_page_%1.pdf").arg(name)));
        page.DRUCKEN();
        EXPECT_TRUE(page.grab().save(artifact(QStringLiteral("input_page_%1.png").arg(name))));
        EXPECT_TRUE(f.boxes.boxes().empty()) << name << ": " << f.boxes.boxes().front().text.toStdString();
    }
}

// The finest and coarsest scales the view options store, of either sign, drawn and printed
// without a box, for people to look at.
TEST(InputPage, TheScalesAtTheOptionsLimitsForLooking)
{
    const std::pair<const char*, QString> sets[] = {{"beam", QString::fromUtf8(pagetest::kDemoBeam)},
                                                    {"plate", QString::fromUtf8(pagetest::kPlate)}};
    for (const auto& [name, set] : sets) {
        Fixture f(set);
        // A page that lives for this one statement makes the first drawing and stores its scales.
        // Without it the page below would be the first one and overwrite the limits set by the
        // UPDATE.
        mdiESEITE1(f.host).Form_Load();
        // 1e-37 is the coarse end, just above the smallest normal float of about 1.2e-38; the
        // three other scales are at the fine end, in both signs.
        f.db.sql("UPDATE E4 SET KMAL=1000, SPMP=-1000, BM=1e-37, RM=-1000, BO2=2;");
        mdiESEITE1 page(f.host);
        page.Form_Load();
        page.resize(1150, 800);
        page.show();
        f.host.printer().setPdfFile(artifact(QStringLiteral("input_page_finest_scales_%1.pdf").arg(name)));
        page.DRUCKEN();
        EXPECT_TRUE(page.grab().save(artifact(QStringLiteral("input_page_finest_scales_%1.png").arg(name))));
        EXPECT_EQ(testsupport::boxList(f.boxes).toStdString(), "") << name;
    }
}

TEST(InputPage, CancelInThePrintErrorBoxDiscardsTheSheetAndKeepsTheScreen)
{
    Fixture f(QString::fromUtf8(pagetest::kDemoBeam));
    mdiESEITE1 page(f.host);
    page.Form_Load();
    // Kept to compare by address at the end, where another engine in its place would mean that the
    // screen was redrawn.
    draw2d::clsGRAFIK* screenEngine = page.engine(111);
    f.host.printer().setPdfFile(QStringLiteral("/nonexistent-folder/sheet.pdf"));
    // Queued before printing, as the box asks for its answer while DRUCKEN is still running.
    f.boxes.answer(vb::vbCancel);
    page.DRUCKEN();
    ASSERT_FALSE(f.boxes.boxes().empty());
    EXPECT_EQ(f.boxes.boxes().front().title, QStringLiteral("Drucken von Eingabeseite 1"));
    EXPECT_TRUE(f.boxes.boxes().front().text.startsWith(QStringLiteral("Laufzeit-Fehler: ")));
    EXPECT_EQ(f.boxes.boxes().size(), 1u);
    EXPECT_EQ(f.host.printer().sheets(), 0);
    EXPECT_FALSE(f.host.printer().printing());
    EXPECT_EQ(page.engine(111), screenEngine); // not redrawn
}

TEST(InputPage, APictureWhoseDataHoldAnInfiniteNumberSaysSoOnceAndIsLeft)
{
    // SQLite keeps an infinite REAL (9e999). Every picture that draws it reports the overflow
    // in its own box, once whatever the answer; the page loads and prints to the end.
    const struct {
        const char* what;
        const char* set;
        const char* breaks;
        // Each entry is a box title and its error number; 6 is VB's overflow.
        const char* boxes; // of one drawing of the page, in drawing order
    } cases[] = {
        {"a beam's length", pagetest::kDemoBeam, "UPDATE E2 SET L=9e999", "Bild111 6, Bild112 6, Bild114 6"},
        {"a plate's length", pagetest::kPlate, "UPDATE E2 SET L=9e999", "Bild111 6, Bild112 6, Bild114 6"},
        {"a plate's width", pagetest::kPlate, "UPDATE E2 SET B=-9e999", "Bild111 6, Bild112 6, Bild114 6"},
        // The first drawing's scale of the point loads is 20 mm over an infinite load, brought
        // within the scales the view options store: the legend has a value.
        {"a point load", pagetest::kDemoBeam, "UPDATE E3 SET P=9e999 WHERE I1=1", "Bild111 6, Bild115 6"},
        {"an edge moment", pagetest::kPlate, "UPDATE E2_3 SET MN=-9e999 WHERE K=1", "Bild111 6, Bild114 6"},
    };
    for (const auto& k : cases) {
        const QString once = QString::fromLatin1(k.boxes);
        for (int answer : {vb::vbOK, vb::vbCancel}) {
            SCOPED_TRACE(std::string(k.what) + (answer == vb::vbOK ? ", OK" : ", Cancel"));
            Fixture f(QString::fromUtf8(k.set) + QString::fromLatin1(k.breaks) + QLatin1Char(';'));
            // One answer for each box of three drawings: the load, the sheet and the screen after
            // it. "Bild111 6, Bild112 6, Bild114 6" has two commas, so 3 * (2 + 1) = 9 answers are
            // queued.
            for (int i = 0; i < 3 * (once.count(QLatin1Char(',')) + 1); ++i)
                f.boxes.answer(answer);
            mdiESEITE1 page(f.host);
            page.Form_Load();
            f.host.printer().recordSheets();
            page.DRUCKEN(); // on paper, then on the screen again
            EXPECT_EQ(testsupport::errorBoxes(f.boxes).toStdString(),
                      QStringList({once, once, once}).join(QStringLiteral(", ")).toStdString());
            for (const vb::RecordedBox& b : f.boxes.boxes())
                EXPECT_EQ(b.style, vb::vbOKCancel | vb::vbExclamation);
            // With both at 0, boxes and queued answers match one to one: no picture asked again
            // and none kept silent.
            EXPECT_EQ(f.boxes.unanswered(), 0);
            EXPECT_EQ(f.boxes.pending(), 0);
            // Cancel here gives up the picture, not the sheet, unlike in the test where the PDF
            // cannot be written.
            EXPECT_EQ(f.host.printer().sheets(), 1);
            // The view's first drawing stored the load scales for the legend all the same.
            EXPECT_FLOAT_EQ(page.scales().BM, k.set == pagetest::kPlate ? 10.0f / 33 : 15.0f / 20);
        }
    }
}

TEST(InputPage, PageUpShowsTheResultPageAndPageDownThereComesBack)
{
    Fixture f(QString::fromUtf8(pagetest::kDemoBeam));
    f.db.sql("INSERT INTO A1 (ID, BONEU) VALUES (1, 1);");
    ASSERT_TRUE(resultpage::testing::computeActive(*f.db.cnn));
    mdiESEITE1 input(f.host);
    input.Form_Load();
    pages::result::mdiSEITE1 result(f.host);
    result.Form_Load();
    input.Form_KeyDown(33, 0);
    EXPECT_EQ(f.host.hidden, std::vector<int>{1});
    EXPECT_EQ(f.host.shown, std::vector<int>{2});
    result.Form_KeyDown(34, 0);
    EXPECT_EQ(f.host.hidden, (std::vector<int>{1, 2}));
    EXPECT_EQ(f.host.shown, (std::vector<int>{2, 1}));
    // Both print, page 1 first.
    f.host.printer().recordSheets();
    for (pages::Page* p : f.host.registry().pages())
        p->DRUCKEN();
    EXPECT_EQ(f.host.printer().sheets(), 2);
    EXPECT_EQ(f.host.registry().pages().front(), &input);
}

TEST(InputPage, AViewRowOfThePlateMethodIsDrawnAfreshForABeam)
{
    // Saved as a plate after it was drawn as one: its row 111 and scales do not fit a beam.
    Fixture f(QString::fromUtf8(kScaleBeam));
    // XMAX 50 and the 9s are values that the first drawing of this beam does not produce, so a
    // leftover is easy to tell.
    f.db.sql("INSERT INTO G0 (ID,IDOBJEKT,OX,OY,OZ,XMIN,XMAX,MX,MY) VALUES (4,111,-30,-150,-90,0,50,7,7);"
             "UPDATE E4 SET KMAL=9, SPMP=9, BM=9, RM=9;");
    mdiESEITE1 page(f.host);
    page.Form_Load();
    EXPECT_EQ(f.db.value("SELECT COUNT(*) FROM G0 WHERE ID=4 AND IDOBJEKT=111"), 1);
    EXPECT_EQ(f.db.value("SELECT OZ FROM G0 WHERE ID=4 AND IDOBJEKT=111"), 0);
    EXPECT_EQ(f.db.value("SELECT OX FROM G0 WHERE ID=4 AND IDOBJEKT=111"), 1);
    EXPECT_EQ(f.db.value("SELECT XMAX FROM G0 WHERE ID=4 AND IDOBJEKT=111"), 10);
    EXPECT_FLOAT_EQ(page.scales().BM, 1.5f);
    EXPECT_FLOAT_EQ(page.scales().RM, 0.5f);
    auto g0 = f.db.table("G0");
    EXPECT_FALSE(firstDrawing(*g0, 4, 0)); // fits from now on
    EXPECT_TRUE(f.boxes.boxes().empty());
}

TEST(InputPage, TheLegendIsHiddenByNoOtherPicture)
{
    Fixture f(QString::fromUtf8(pagetest::kDemoBeam));
    mdiESEITE1 page(f.host);
    page.Form_Load();
    // Every corner of the legend, its heading's end included, shows the legend itself.
    const QRect r = page.picture(113).geometry();
    for (const QPoint& corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
        EXPECT_EQ(page.childAt(corner), &page.picture(113)) << corner.x() << ", " << corner.y();
}
