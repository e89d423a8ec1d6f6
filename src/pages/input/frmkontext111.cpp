/*
 * Builds and runs the view options dialog of the input graphics page: load scales, view ratios and
 * angles, and layer switches. showViewOptions drives it in a fixed order: construct, load, run
 * modally, unload. Loading opens three table accessors and fills the controls from them; OK writes
 * the controls back through the same accessors, redraws pictures 111 and 113 and only then closes.
 * BVERF, read at loading, decides whether the view fields take part in either direction.
 */
#include "pages/input/frmkontext111.h"
#include "platform/vb/boxtexts.h"

#include "pages/input/mdieseite1.h"
#include "pages/picturerow.h"
#include "platform/ui/boundary.h"
#include "platform/vb/errorscope.h"
#include "platform/vb/runtime.h"
#include "store/clsdaten.h"
#include "store/qt/qtcontrols.h"

#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <cmath>

namespace pages::input {

namespace {

const QString kCaption = QStringLiteral("Kontextmenü Bemessungsituation");
// The load's error box spells the title with a double s, unlike the caption.
const QString kLoadTitle = QStringLiteral("Kontextmenü Bemessungssituation");

// The position in this list is the ViewField value of the box that shows the column, so the two
// orders must stay in step.
const char* const kViewColumns[5] = {"MX", "MY", "OX", "OY", "OZ"};

} // namespace

// Three accessors on one shared connection, each bound to its own table. They live from Form_Load
// to closeTables, so loading and OK work on the same objects.
struct frmKONTEXT111::Tables {
    explicit Tables(const std::shared_ptr<db::Connection>& c) : E2(c), E4(c), G0(c)
    {
        E2.setETABELLE(QStringLiteral("E2"));
        E4.setETABELLE(QStringLiteral("E4"));
        G0.setETABELLE(QStringLiteral("G0"));
    }
    store::clsDATEN E2, E4, G0;
};

frmKONTEXT111::frmKONTEXT111(int sprache, std::shared_ptr<db::Connection> connection, mdiESEITE1* page,
                             QWidget* owner)
    : OptionDialog(QStringLiteral("frmKONTEXT111"), kCaption, sprache, owner), connection_(std::move(connection)),
      page_(page)
{
    build();
    // Redrawing goes by picture number; numbers other than these two do nothing, and a dialog
    // without a page skips the drawing.
    redraw = [this](int n) {
        if (!page_)
            return;
        if (n == 111)
            page_->BILD111(0, 0, 0);
        else if (n == 113)
            page_->BILD113(0, 0, 0);
    };
}

// Defined here and not in the class because destroying t_ needs the complete Tables type, which
// only this file has.
frmKONTEXT111::~frmKONTEXT111() = default;

// ---- layout (twips as the dialog was drawn) ------------------------------------------------

void frmKONTEXT111::build()
{
    setFixedSize(px(3870), px(4815));
    SSTab = pages::at(new QTabWidget(this), 0, 0, 3885, 4125);
    const char* captions[] = {"Maßstäbe", "Bild", "Elemente"};
    for (int i = 0; i < 3; ++i) {
        auto* tab = new QWidget;
        SSTab->addTab(tab, QString::fromUtf8(captions[i]));
        fraREITER[size_t(i)] = pages::at(new QWidget(tab), 60, 60, 3645, 3645);
    }

    // Each row places one scale box with its labels and names the member that receives it. The
    // labels hang on the box: with the box at 1590, "10 mm = " starts at 810 and the unit at 2680,
    // 90 twips beyond the box's right edge at 2590.
    struct Scale {
        const char* heading;
        int headingLeft, headingTop, boxLeft, boxTop;
        const char* unit;
        QLineEdit** box;
    } scales[] = {
        {"Punktlasten", 330, 450, 1590, 690, "kN", &txtKM},
        {"Verteilte Lasten", 330, 1230, 1575, 1470, "kN/m²", &txtSPMP},
        {"Bettungsmoduln", 330, 2010, 1575, 2250, "MN/m³", &txtBM},
        {"Randlasten", 300, 2790, 1560, 3030, "kN/m", &txtRM},
    };
    std::vector<NumberField> fields;
    for (const Scale& s : scales) {
        label(fraREITER[0], QString::fromUtf8(s.heading), s.headingLeft, s.headingTop, true);
        label(fraREITER[0], QStringLiteral("10 mm = "), s.boxLeft - 780, s.boxTop + 60);
        *s.box = textBox(fraREITER[0], s.boxLeft, s.boxTop, 1000, 345);
        // The offset assumes the box width of 1000 given above; a wider box would run under its
        // unit.
        label(fraREITER[0], QString::fromUtf8(s.unit), s.boxLeft + 1090, s.boxTop + 60);
        fields.push_back({*s.box, scaleFieldRule(QString::fromUtf8(s.heading)), false});
    }

    QWidget* view = fraREITER[1];
    label(view, QStringLiteral("Längenverhältnisse"), 330, 450, true);
    label(view, QStringLiteral("LX/LZ ="), 840, 780);
    txtMX = textBox(view, 1560, 720, 1000, 330);
    label(view, QStringLiteral("LY/LZ ="), 840, 1140);
    txtMY = textBox(view, 1560, 1080, 1000, 330);
    label(view, QStringLiteral("Winkel zur Horizontalen"), 360, 1530, true);
    struct Angle {
        const char* axis;
        int top, height;
        QLineEdit** box;
    } angles[] = {{"x", 1830, 330, &txtOX}, {"y", 2190, 345, &txtOY}, {"z", 2580, 345, &txtOZ}};
    for (const Angle& a : angles) {
        angleLabel(view, QString::fromUtf8(a.axis), 1110, a.top, a.top + 120);
        *a.box = textBox(view, 1560, a.top, 1005, a.height);
        label(view, QStringLiteral("°"), 2640, a.top + 30);
    }

    const char* switches[] = {"Verteilte Belastung", "Punktlasten und Punktmomente", "Bettungsmodulverteilung",
                              "Unterteilungen", "Randlasten und Randmomente"};
    const int tops[] = {450, 780, 1110, 1440, 1800};
    // The index is also the column number: chkBO[i] is loaded from and stored to BOi, so
    // reordering the captions would attach them to other switches.
    for (size_t i = 0; i < 5; ++i) {
        chkBO[i] = pages::at(new QCheckBox(QString::fromUtf8(switches[i]), fraREITER[2]), 270, tops[i]);
        chkBO[i]->setObjectName(QStringLiteral("chkBO%1").arg(i));
    }
    SSTab->setCurrentIndex(0);

    auto* fraSCHALTFLAECHEN = pages::at(new QFrame(this), 120, 4260, 3645, 495);
    cmdOK = pages::at(new QPushButton(QStringLiteral("OK"), fraSCHALTFLAECHEN), 90, 30, 1600, 400);
    cmdOK->setDefault(true);
    cmdABBRECHEN = pages::at(new QPushButton(QStringLiteral("Abbrechen"), fraSCHALTFLAECHEN), 1920, 30, 1600, 400);

    watchFields(std::move(fields));
}

// ---- loading --------------------------------------------------------------------------------

void frmKONTEXT111::Form_Load()
{
    vb::ErrorScope sc((vb::kLaufzeitFehler + QStringLiteral(":")), kLoadTitle, vb::vbExclamation);
    // t_ is tested besides the step's result because everything below dereferences it.
    if (!sc.step([&] { t_ = std::make_unique<Tables>(connection_); }) || !t_)
        return;
    Tables& t = *t_;
    if (!sc.step([&] { t.E2.DTVI(QStringLiteral("BVERF"), BVERF); }))
        return;
    for (size_t i = 0; i < 5; ++i) {
        // The adapter lets the store layer work on the Qt control directly: DTFC fills the box
        // from the column here, and DFTC takes it back on OK.
        store::qt::QtCheckBox box(chkBO[i]);
        if (!sc.step([&] { t.E4.DTFC(QStringLiteral("BO%1").arg(i), box); }))
            return;
    }
    if (!loadScales(sc, t.E4, scaleFields()))
        return;
    // Keeps the texts as loading left them, for storeEnteredScales to receive on OK. It must
    // follow loadScales, and its order must match scaleFields(): KMAL, SPMP, BM, RM.
    scaleShown_ = {txtKM->text(), txtSPMP->text(), txtBM->text(), txtRM->text()};
    // With 0 the view tab is disabled and its boxes stay unread; with 1 they are filled from the
    // G0 row of picture 111. OK stores them under the same condition.
    if (BVERF == 0) {
        SSTab->setTabEnabled(1, false);
    } else if (BVERF == 1) {
        SSTab->setTabEnabled(1, true);
        for (size_t i = 0; i < 5; ++i) {
            store::qt::QtTextBox box(viewField(ViewField(i)));
            if (!sc.step([&] { t.G0.DTFT(QString::fromLatin1(kViewColumns[i]), box, pictureRow(111)); }))
                return;
        }
    }
}

void frmKONTEXT111::Form_Resize()
{
    if (isMinimized())
        return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The position is a share of the primary screen, counted from that screen's own origin: at
    // 1920 x 1080 from 0,0 the dialog goes to 691,173.
    const QRect s = screen->geometry();
    move(s.left() + int(std::lround(0.36 * s.width())), s.top() + int(std::lround(0.16 * s.height())));
}

// ---- OK, unloading ---------------------------------------------------------------------------

void frmKONTEXT111::cmdOK_Click()
{
    // Nothing is written before this check has passed.
    if (!okMayStore())
        return;
    OkSteps ok(kCaption);
    Tables& t = *t_;
    if (BVERF == 1) {
        for (size_t i = 0; i < 5; ++i) {
            QLineEdit* field = viewField(ViewField(i));
            // An emptied ratio or angle keeps what is stored: it would read back as 0 and
            // leave no view to draw.
            if (vb::Trim(field->text()).isEmpty())
                continue;
            store::qt::QtTextBox box(field);
            if (!ok.step([&] { t.G0.DFTT(QString::fromLatin1(kViewColumns[i]), box, pictureRow(111)); }))
                return;
        }
    }
    // The switches are stored whatever BVERF is, an unticked box included, unlike the view fields
    // above.
    for (size_t i = 0; i < 5; ++i) {
        store::qt::QtCheckBox box(chkBO[i]);
        if (!ok.step([&] { t.E4.DFTC(QStringLiteral("BO%1").arg(i), box); }))
            return;
    }
    if (!storeEnteredScales(ok, t.E4, scaleFields(), scaleShown_))
        return;
    // The structure view first: it reads the scales that the legend draws from.
    for (int n : {111, 113})
        if (!ok.step([&] { redraw(n); }))
            return;
    // Reached only when all storing and both redraws went through; a failed step returns earlier
    // and leaves the dialog's result unset here.
    done(QDialog::Accepted);
    ok.finish();
}

std::array<ScaleField, 4> frmKONTEXT111::scaleFields()
{
    // Ties each box to its column and to the member for its value. The box pointers are copied, so
    // this may be called only after build() has set them.
    return {{{txtKM, "KMAL", &KMAL}, {txtSPMP, "SPMP", &SPMP}, {txtBM, "BM", &BM}, {txtRM, "RM", &RM}}};
}

void frmKONTEXT111::closeTables()
{
    t_.reset();
}

void showViewOptions(mdiESEITE1& page, int sprache, std::shared_ptr<db::Connection> connection, QWidget* owner)
{
    // The dialog lives on the stack although it has an owner: it is destroyed at the end of this
    // function, before the owner, and takes itself off the owner's children.
    frmKONTEXT111 dlg(sprache, std::move(connection), &page, owner);
    dlg.Form_Load();
    // Blocks until the dialog closes, so the fields must be loaded before it and the unloading can
    // follow directly.
    dlg.exec();
    dlg.Form_Unload();
}

} // namespace pages::input
