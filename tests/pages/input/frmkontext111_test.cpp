// The view options dialog on the input graphics page of a beam and a plate: what it shows
// when it opens, what OK stores and redraws, and the cases where it keeps what is stored.
#include "beamfixture.h"
#include "fakehost.h"
#include "pages/input/frmkontext111.h"
#include "pages/input/mdieseite1.h"
#include "platform/vb/messages.h"
#include "platform/vb/locale.h"
#include "support/activate.h"
#include "support/keys.h"
#include "support/othernotation.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <optional>

using namespace pages::input;
using pages::ViewField;

namespace {

struct Dialog {
    explicit Dialog(const char* set)
    {
        db.sql(set);
        page = std::make_unique<mdiESEITE1>(host);
        page->Form_Load();
        // The stored scales and view the cases start from.
        db.sql("UPDATE E4 SET KMAL=0.5, SPMP=3, BM=0.8, RM=0.25, BO0=1, BO1=1, BO2=1, BO3=1, BO4=1;");
        db.sql("DELETE FROM G0 WHERE IDOBJEKT=111;"
               "INSERT INTO G0 (ID,IDOBJEKT,OX,OY,OZ,RL,RR,RO,RU,MX,MY,XMIN,XMAX,YMIN,YMAX,ZMIN,ZMAX) "
               "SELECT ID,111,30,155,-90,10,10,10,10,1.25,1.25,0,10,0,10,0,10 FROM E1;");
        boxes.clear();
    }
    // The dialog loaded; its redraws are recorded, with the legend's scale at that moment
    // (draw false: only recorded, so that the rows hold what OK wrote).
    std::unique_ptr<frmKONTEXT111> open(int sprache = 3, bool draw = true)
    {
        auto d = std::make_unique<frmKONTEXT111>(sprache, db.cnn, page.get());
        d->redraw = [this, draw, real = d->redraw](int n) {
            if (draw)
                real(n);
            redrawn.push_back(n);
            legendKMAL.push_back(page->scales().KMAL);
        };
        d->Form_Load();
        return d;
    }
    float e4(const char* column) { return float(db.value(QStringLiteral("SELECT %1 FROM E4").arg(column))); }
    float g0(const char* column)
    {
        return float(db.value(QStringLiteral("SELECT %1 FROM G0 WHERE IDOBJEKT=111").arg(column)));
    }
    QString boxList() const { return testsupport::boxList(boxes); }

    vb::LocaleScope de{vb::Locale::german()};
    pagetest::ProjectDb db;
    pagetest::Host host{db.cnn};
    vb::ScriptedMessages boxes;
    std::unique_ptr<mdiESEITE1> page;
    std::vector<int> redrawn;
    std::vector<float> legendKMAL;
};

} // namespace

TEST(ViewOptions, OpensWithScalesPer10MmSwitchesAndThePlateView)
{
    struct Case {
        const char* name;
        const char* set;
        bool english;
        const char *km, *spmp, *bm, *rm;
        bool viewTab;
        const char *mx, *oz;
    };
    const Case cases[] = {
        {"beam", pagetest::kDemoBeam, false, "20", "3,333", "12,5", "40", false, "", ""},
        {"plate", pagetest::kPlate, false, "20", "3,333", "12,5", "40", true, "1,25", "-90"},
        {"plate, English locale", pagetest::kPlate, true, "20", "3.333", "12.5", "40", true, "1.25", "-90"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dialog f(c.set);
        std::optional<vb::LocaleScope> en;
        if (c.english)
            en.emplace(vb::Locale::english());
        f.db.sql("UPDATE E4 SET BO2=0;");
        auto d = f.open();
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Kontextmenü Bemessungsituation"));
        EXPECT_EQ(d->SSTab->count(), 3);
        EXPECT_EQ(d->SSTab->currentIndex(), 0);
        EXPECT_EQ(d->txtKM->text(), QString::fromUtf8(c.km));
        EXPECT_EQ(d->txtSPMP->text(), QString::fromUtf8(c.spmp));
        EXPECT_EQ(d->txtBM->text(), QString::fromUtf8(c.bm));
        EXPECT_EQ(d->txtRM->text(), QString::fromUtf8(c.rm));
        EXPECT_EQ(d->SSTab->isTabEnabled(1), c.viewTab);
        EXPECT_EQ(d->txtMX->text(), QString::fromUtf8(c.mx));
        EXPECT_EQ(d->txtOZ->text(), QString::fromUtf8(c.oz));
        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ(d->chkBO[i]->isChecked(), i != 2) << i;
        EXPECT_EQ(f.boxList(), QString());
    }
}

TEST(ViewOptions, OkStoresScalesSwitchesAndViewThenRedrawsTheViewBeforeItsLegend)
{
    Dialog f(pagetest::kPlate);
    f.db.sql("INSERT INTO G0 (ID,IDOBJEKT,MX,OZ) VALUES (2,11,7,-60);"); // the result view's row
    auto d = f.open();
    d->txtKM->setText(QStringLiteral("40"));
    d->txtRM->setText(QStringLiteral("8"));
    d->txtMX->setText(QStringLiteral("2,5"));
    d->txtOX->setText(QStringLiteral(" 45 "));
    d->txtOZ->setText(QStringLiteral("-100"));
    d->chkBO[4]->setChecked(false);
    d->cmdOK_Click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_FLOAT_EQ(f.e4("KMAL"), 0.25f);
    EXPECT_FLOAT_EQ(f.e4("RM"), 1.25f);
    // Fields left as shown keep their exact scale, not the rounded 3.333.
    EXPECT_EQ(f.e4("SPMP"), 3.0f);
    EXPECT_EQ(f.e4("BM"), 0.8f);
    EXPECT_EQ(f.e4("BO4"), 0);
    EXPECT_EQ(f.e4("BO3"), 1);
    EXPECT_FLOAT_EQ(f.g0("MX"), 2.5f);
    EXPECT_EQ(f.g0("OX"), 45);
    EXPECT_EQ(f.g0("OZ"), -100);
    EXPECT_FLOAT_EQ(f.g0("MY"), 1.25f);
    EXPECT_EQ(f.db.value("SELECT MX FROM G0 WHERE IDOBJEKT=11"), 7); // only row 111
    EXPECT_EQ(f.redrawn, (std::vector<int>{111, 113}));
    // The legend already draws the new point-load scale: 10 mm = 40 kN.
    ASSERT_EQ(f.legendKMAL.size(), 2u);
    EXPECT_FLOAT_EQ(f.legendKMAL[1], 0.25f);
    EXPECT_EQ(f.boxList(), QString());
}

TEST(ViewOptions, BeamStoresSwitchesAndScalesButNoViewRow)
{
    Dialog f(pagetest::kDemoBeam);
    f.db.sql("DELETE FROM G0 WHERE IDOBJEKT=111;");
    auto d = f.open(3, false);
    d->txtRM->setText(QStringLiteral("5"));
    d->chkBO[4]->setChecked(false);
    d->chkBO[0]->setChecked(false);
    d->cmdOK_Click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_FLOAT_EQ(f.e4("RM"), 2);
    EXPECT_EQ(f.e4("BO4"), 0);
    EXPECT_EQ(f.e4("BO0"), 0);
    EXPECT_FLOAT_EQ(f.e4("KMAL"), 0.5f);
    EXPECT_EQ(f.db.value("SELECT COUNT(*) FROM G0 WHERE IDOBJEKT=111"), 0);
    EXPECT_EQ(f.redrawn, (std::vector<int>{111, 113}));
}

TEST(ViewOptions, ARefusedViewFieldStoresNothing)
{
    struct Case {
        const char* name;
        QLineEdit* frmKONTEXT111::*field;
        const char* text;
        const char* title;
        const char* message;
    };
    const Case cases[] = {
        {"z angle out of range", &frmKONTEXT111::txtOZ, "-30", "Winkel zur Horizontalen z-Achse",
         "Zahlenwert außerhalb der vorgegeben Schranken:\r\nMinimum: -135, Maximum: -45"},
        {"z angle not whole", &frmKONTEXT111::txtOZ, "-60,5", "Winkel zur Horizontalen z-Achse",
         "Eingegeber Wert ist keine ganze Zahl!"},
        {"ratio too small", &frmKONTEXT111::txtMY, "0,09", "Längenverhältnis LXLZ",
         "Zahlenwert außerhalb der vorgegeben Schranken:\r\nMinimum: 0,1, Maximum: 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dialog f(pagetest::kPlate);
        auto d = f.open();
        d->txtKM->setText(QStringLiteral("40"));
        d->chkBO[1]->setChecked(false);
        (d.get()->*c.field)->setText(QString::fromUtf8(c.text));
        d->cmdOK_Click();
        ASSERT_EQ(f.boxes.boxes().size(), 1u);
        EXPECT_EQ(f.boxes.boxes()[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(f.boxes.boxes()[0].text, QString::fromUtf8(c.message));
        EXPECT_NE(d->result(), QDialog::Accepted);
        EXPECT_EQ(d->SSTab->currentIndex(), 1);
        EXPECT_FLOAT_EQ(f.e4("KMAL"), 0.5f);
        EXPECT_EQ(f.e4("BO1"), 1);
        EXPECT_TRUE(f.redrawn.empty());
    }
}

// Every number field reads the user's notation as the input form does: the other notation
// ("1.5" in German, "1,5" in English) is refused with the form's message, titled with the
// field; OK stores nothing, the dialog stays open with the focus in that field on its tab,
// and every field keeps what was typed. A beam's scale fields too.
TEST(ViewOptions, EveryNumberFieldRefusesTheOtherNotation)
{
    const struct {
        const char* name;
        QLineEdit* frmKONTEXT111::*field;
        int tab;
        const char* title;
        bool beam; // also on a beam, whose "Bild" tab is not used
    } fields[] = {
        {"txtKM", &frmKONTEXT111::txtKM, 0, "Punktlasten", true},
        {"txtSPMP", &frmKONTEXT111::txtSPMP, 0, "Verteilte Lasten", true},
        {"txtBM", &frmKONTEXT111::txtBM, 0, "Bettungsmoduln", true},
        {"txtRM", &frmKONTEXT111::txtRM, 0, "Randlasten", true},
        {"txtMX", &frmKONTEXT111::txtMX, 1, "Längenverhältnis LXLY", false},
        {"txtMY", &frmKONTEXT111::txtMY, 1, "Längenverhältnis LXLZ", false},
        {"txtOX", &frmKONTEXT111::txtOX, 1, "Winkel zur Horizontalen x-Achse", false},
        {"txtOY", &frmKONTEXT111::txtOY, 1, "Winkel zur Horizontalen y-Achse", false},
        {"txtOZ", &frmKONTEXT111::txtOZ, 1, "Winkel zur Horizontalen z-Achse", false},
    };
    const auto& languages = testsupport::kOtherNotations;
    for (const bool plate : {true, false})
        for (const auto& l : languages)
            for (const auto& f : fields) {
                if (!plate && !f.beam)
                    continue;
                SCOPED_TRACE(std::string(f.name) + (plate ? ", plate" : ", beam") + (l.english ? ", English" : ", German"));
                Dialog t(plate ? pagetest::kPlate : pagetest::kDemoBeam);
                std::optional<vb::LocaleScope> en;
                if (l.english)
                    en.emplace(vb::Locale::english());
                auto d = t.open(l.english ? 1 : 3);
                d->show();
                QApplication::setActiveWindow(d.get());
                QLineEdit* field = d.get()->*f.field;
                QLineEdit* other = field == d->txtRM ? d->txtKM : d->txtRM; // a number just typed
                other->setText(QString::fromLatin1(l.typed));
                field->setText(QString::fromLatin1(l.other));
                d->cmdOK_Click();
                ASSERT_EQ(t.boxes.boxes().size(), 1u) << t.boxList().toStdString();
                EXPECT_EQ(t.boxes.boxes()[0].text, QString::fromUtf8(l.message));
                EXPECT_EQ(t.boxes.boxes()[0].title, QString::fromUtf8(f.title));
                EXPECT_NE(d->result(), QDialog::Accepted);
                EXPECT_TRUE(d->isVisible());
                EXPECT_EQ(d->SSTab->currentIndex(), f.tab);
                EXPECT_EQ(QApplication::focusWidget(), field);
                EXPECT_EQ(field->text(), QString::fromLatin1(l.other));
                EXPECT_EQ(other->text(), QString::fromLatin1(l.typed));
                EXPECT_FLOAT_EQ(t.e4("KMAL"), 0.5f);
                EXPECT_FLOAT_EQ(t.e4("RM"), 0.25f);
                EXPECT_TRUE(t.redrawn.empty());
                d->close();
            }
}

// What the dialog takes at its limits is drawn without a box, on the redraw after OK and
// when the page loads again: the ratios and angles at either end of their ranges.
TEST(ViewOptions, TheViewAtItsLimitsDrawsWithoutABox)
{
    const struct {
        const char *ratio, *angle, *z;
    } limits[] = {{"0,1", "-180", "-135"}, {"100", "180", "-45"}, {"0,1", "180", "-45"}, {"100", "-180", "-135"}};
    for (const auto& k : limits) {
        SCOPED_TRACE(std::string(k.ratio) + " " + k.angle + " " + k.z);
        Dialog f(pagetest::kPlate);
        auto d = f.open();
        d->txtMX->setText(QString::fromLatin1(k.ratio));
        d->txtMY->setText(QString::fromLatin1(k.ratio));
        d->txtOX->setText(QString::fromLatin1(k.angle));
        d->txtOY->setText(QString::fromLatin1(k.angle));
        d->txtOZ->setText(QString::fromLatin1(k.z));
        d->cmdOK_Click();
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_EQ(f.g0("OZ"), vb::CSng(vb::Variant(QString::fromLatin1(k.z))));
        mdiESEITE1 again(f.host);
        again.Form_Load();
        EXPECT_EQ(f.boxList(), QString());
    }
}

// What the dialog stores at the limits of its scales and switches loads the page again
// without a box, and opens the dialog as stored: the finest and the coarsest scale of
// either sign, a greyed switch kept. A scale beyond them is refused at OK as a division
// beyond a Single is, and the stored one stays.
TEST(ViewOptions, TheScalesAndSwitchesAtTheirLimitsLoadThePageWithoutABox)
{
    const struct {
        const char *km, *spmp, *bm, *rm;
    } limits[] = {{"0,01", "-0,01", "1E+38", "-1E+38"}, {"-1E+38", "1E+38", "-0,01", "0,01"}};
    for (const char* set : {pagetest::kDemoBeam, pagetest::kPlate})
        for (const auto& k : limits) {
            SCOPED_TRACE(std::string(set == pagetest::kPlate ? "plate " : "beam ") + k.km);
            Dialog f(set);
            if (set == pagetest::kDemoBeam) {
                // The beam's own view, stored by its first drawing; the scales as before.
                f.db.sql("DELETE FROM G0 WHERE IDOBJEKT=111;");
                mdiESEITE1(f.host).Form_Load();
                f.db.sql("UPDATE E4 SET KMAL=0.5, SPMP=3, BM=0.8, RM=0.25;");
            }
            f.db.sql("UPDATE E4 SET BO2=2;");
            auto d = f.open();
            EXPECT_EQ(d->chkBO[2]->checkState(), Qt::PartiallyChecked);
            d->txtKM->setText(QString::fromLatin1(k.km));
            d->txtSPMP->setText(QString::fromLatin1(k.spmp));
            d->txtBM->setText(QString::fromLatin1(k.bm));
            d->txtRM->setText(QString::fromLatin1(k.rm));
            d->cmdOK_Click();
            EXPECT_EQ(d->result(), QDialog::Accepted);
            EXPECT_EQ(f.e4("BO2"), 2);
            EXPECT_FLOAT_EQ(f.e4("KMAL"), 10 / vb::CSng(vb::Variant(QString::fromLatin1(k.km))));
            mdiESEITE1 again(f.host);
            again.Form_Load();
            auto reopened = f.open();
            EXPECT_EQ(reopened->txtKM->text(), QString::fromLatin1(k.km));
            EXPECT_EQ(reopened->txtRM->text(), QString::fromLatin1(k.rm));
            EXPECT_EQ(f.boxList().toStdString(), "");
        }

    Dialog f(pagetest::kPlate);
    auto d = f.open();
    d->txtKM->setText(QStringLiteral("0,009"));
    d->txtBM->setText(QStringLiteral("-2E+38"));
    f.boxes.answer(vb::vbOK);
    f.boxes.answer(vb::vbOK);
    d->cmdOK_Click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    ASSERT_EQ(f.boxes.boxes().size(), 2u) << f.boxList().toStdString();
    for (const auto& b : f.boxes.boxes())
        EXPECT_EQ(b.text, QStringLiteral("Laufzeit-Fehler:6\r\nÜberlauf"));
    EXPECT_FLOAT_EQ(f.e4("KMAL"), 0.5f);
    EXPECT_FLOAT_EQ(f.e4("BM"), 0.8f);
}

TEST(ViewOptions, KeepsWhatCannotBeStored)
{
    Dialog f(pagetest::kPlate);
    auto d = f.open();
    d->txtOX->clear();          // emptied: keeps 30, never Null
    d->txtMY->setText(QStringLiteral("  "));
    d->txtSPMP->setText(QStringLiteral(" "));   // emptied: box 13, kept
    d->txtBM->setText(QStringLiteral("0"));     // box 11, kept
    d->txtKM->setText(QStringLiteral("40"));    // still stored
    f.boxes.answer(vb::vbOK);
    f.boxes.answer(vb::vbOK);
    d->cmdOK_Click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    ASSERT_EQ(f.boxes.boxes().size(), 2u) << f.boxList().toStdString();
    for (const auto& b : f.boxes.boxes())
        EXPECT_EQ(b.title, QStringLiteral("Kontextmenü Bemessungsituation"));
    EXPECT_TRUE(f.boxes.boxes()[0].text.startsWith(QStringLiteral("Laufzeit-Fehler:13\r\n")));
    EXPECT_TRUE(f.boxes.boxes()[1].text.startsWith(QStringLiteral("Laufzeit-Fehler:11\r\n")));
    EXPECT_EQ(f.g0("OX"), 30);
    EXPECT_FLOAT_EQ(f.g0("MY"), 1.25f);
    EXPECT_EQ(f.e4("SPMP"), 3.0f);
    EXPECT_EQ(f.e4("BM"), 0.8f);
    EXPECT_FLOAT_EQ(f.e4("KMAL"), 0.25f);
    EXPECT_EQ(f.redrawn, (std::vector<int>{111, 113}));
}

TEST(ViewOptions, CancelInAnOkBoxLeavesTheRestUndoneAndAbbrechenStoresNothing)
{
    {
        Dialog f(pagetest::kPlate);
        auto d = f.open();
        d->txtSPMP->setText(QStringLiteral("0"));
        d->txtRM->setText(QStringLiteral("8"));
        f.boxes.answer(vb::vbCancel);
        d->cmdOK_Click();
        EXPECT_NE(d->result(), QDialog::Accepted); // stays open
        EXPECT_EQ(f.e4("RM"), 0.25f);
        EXPECT_TRUE(f.redrawn.empty());
    }
    Dialog f(pagetest::kPlate);
    auto d = f.open();
    d->txtKM->setText(QStringLiteral("40"));
    d->txtOZ->setText(QStringLiteral("-30"));
    d->cmdABBRECHEN_Click();
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_FLOAT_EQ(f.e4("KMAL"), 0.5f);
    EXPECT_TRUE(f.redrawn.empty());
    EXPECT_TRUE(f.boxes.boxes().empty());
}

TEST(ViewOptions, AStoredScaleOf0LeavesItsFieldEmptyAndLoadingGoesOn)
{
    Dialog f(pagetest::kPlate);
    f.db.sql("UPDATE E4 SET BM=0;");
    f.boxes.answer(vb::vbOK);
    auto d = f.open();
    ASSERT_EQ(f.boxes.boxes().size(), 1u);
    EXPECT_EQ(f.boxes.boxes()[0].title, QStringLiteral("Kontextmenü Bemessungssituation"));
    EXPECT_TRUE(f.boxes.boxes()[0].text.startsWith(QStringLiteral("Laufzeit-Fehler:11\r\n")));
    EXPECT_EQ(d->txtBM->text(), QString());
    EXPECT_EQ(d->txtRM->text(), QStringLiteral("40"));
    EXPECT_EQ(d->txtOZ->text(), QStringLiteral("-90"));
    d->cmdOK_Click();
    EXPECT_EQ(f.e4("BM"), 0.0f); // the empty field asks for no change
}

TEST(ViewOptions, LeavingAViewFieldChecksIt)
{
    Dialog f(pagetest::kPlate);
    auto d = f.open(1);
    d->show();
    d->SSTab->setCurrentIndex(1);
    d->activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(d->isActiveWindow());
    d->txtOZ->setFocus(Qt::OtherFocusReason);
    d->txtOZ->setText(QStringLiteral("-140"));
    d->txtOX->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(f.boxes.boxes().size(), 1u);
    EXPECT_EQ(f.boxes.boxes()[0].text,
              QStringLiteral("Numeric value out of preset limits:\r\nMinimum: -135, Maximum: -45"));
    // Leaving for Abbrechen checks nothing.
    d->txtOZ->setFocus(Qt::OtherFocusReason);
    d->cmdABBRECHEN->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f.boxes.boxes().size(), 1u);
    d->close();
}

TEST(ViewOptions, ScreenshotsOfTheThreeTabs)
{
    Dialog f(pagetest::kPlate);
    auto d = f.open();
    for (int tab : {0, 1, 2}) {
        d->SSTab->setCurrentIndex(tab);
        EXPECT_TRUE(d->grab().save(QStringLiteral(TARNO_ARTIFACTS_DIR "/view-options-plate-tab%1.png").arg(tab)));
    }
    // The page after a turned view and new load scales.
    f.page->resize(1150, 800);
    d->txtOX->setText(QStringLiteral("15"));
    d->txtOY->setText(QStringLiteral("140"));
    d->txtKM->setText(QStringLiteral("1000"));
    d->txtSPMP->setText(QStringLiteral("10"));
    d->cmdOK_Click();
    EXPECT_TRUE(f.page->grab().save(QStringLiteral(TARNO_ARTIFACTS_DIR "/view-options-plate-page-after.png")));
    Dialog b(pagetest::kDemoBeam);
    auto e = b.open();
    EXPECT_TRUE(e->grab().save(QStringLiteral(TARNO_ARTIFACTS_DIR "/view-options-beam-tab0.png")));
    EXPECT_EQ(f.boxList() + b.boxList(), QString());
}

namespace {

// Suites whose name ends in OnDisplay run on the X server of DISPLAY when there is one.
class ViewOptionsOnDisplay : public ::testing::Test {
protected:
    // Clicks into w with the left button, as the mouse does.
    static void click(QWidget* w)
    {
        const QPointF at = QRectF(w->rect()).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(w, &release);
        QApplication::processEvents();
    }
    // Clicks into the field and types text over what it holds.
    static void type(QLineEdit* field, const QString& text)
    {
        click(field);
        testsupport::key(field, Qt::Key_A, Qt::ControlModifier);
        for (QChar ch : text)
            testsupport::key(field, ch.unicode(), Qt::NoModifier, QString(ch));
    }
};

} // namespace

// Typed and confirmed with a click on OK: a scale in the other notation is refused with the
// input form's message, the dialog stays open with the focus in the field, and the other
// fields keep what was typed into them; nothing is stored.
TEST_F(ViewOptionsOnDisplay, AScaleInTheOtherNotationKeepsTheDialogOpen)
{
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }
    const auto& languages = testsupport::kOtherNotations;
    for (const auto& l : languages)
        for (QLineEdit* frmKONTEXT111::*scale :
             {&frmKONTEXT111::txtKM, &frmKONTEXT111::txtSPMP, &frmKONTEXT111::txtBM, &frmKONTEXT111::txtRM}) {
            SCOPED_TRACE(std::string(l.other) + (l.english ? ", English" : ", German"));
            Dialog f(pagetest::kDemoBeam);
            std::optional<vb::LocaleScope> en;
            if (l.english)
                en.emplace(vb::Locale::english());
            auto d = f.open(l.english ? 1 : 3);
            d->show();
            ASSERT_TRUE(testsupport::activate(*d));
            QLineEdit* field = d.get()->*scale;
            QLineEdit* other = field == d->txtRM ? d->txtKM : d->txtRM;
            type(other, QString::fromLatin1(l.typed));
            type(field, QString::fromLatin1(l.other));
            ASSERT_EQ(field->text(), QString::fromLatin1(l.other));
            click(d->cmdOK);
            ASSERT_EQ(f.boxes.boxes().size(), 1u) << f.boxList().toStdString();
            EXPECT_EQ(f.boxes.boxes()[0].text, QString::fromUtf8(l.message));
            EXPECT_TRUE(d->isVisible());
            EXPECT_NE(d->result(), QDialog::Accepted);
            EXPECT_EQ(QApplication::focusWidget(), field);
            EXPECT_EQ(field->text(), QString::fromLatin1(l.other));
            EXPECT_EQ(other->text(), QString::fromLatin1(l.typed));
            EXPECT_FLOAT_EQ(f.e4("KMAL"), 0.5f);
            EXPECT_FLOAT_EQ(f.e4("RM"), 0.25f);
            EXPECT_TRUE(f.redrawn.empty());
            if (scale == &frmKONTEXT111::txtSPMP)
                d->grab().save(QStringLiteral(TARNO_ARTIFACTS_DIR "/view-options-refused-%1.png")
                                   .arg(l.english ? QStringLiteral("en") : QStringLiteral("de")));
            d->close();
        }
}
