/*
 * Builds the options dialog, fills it from the stored settings, writes them back on OK and redraws
 * the pictures they affect. The constructor only creates the controls; Form_Load() must run before
 * the dialog is shown, as it opens the tables and reads the values. BVERF then steers everything:
 * 0 is the beam, with x and y axes only, 1 the plate, with z axis, margins, angles, scales and
 * layers. The axis fields XMIN to ZMAX carry the stored ends from loading to OK, which replaces an
 * axis only when both of its lists have a selection.
 */
#include "pages/result/frmkontext11.h"
#include "platform/ui/fonts.h"
#include "platform/vb/boxtexts.h"

#include "pages/optionfields.h"
#include "pages/picturerow.h"
#include "pages/result/diagramlists.h"
#include "pages/result/layout.h"
#include "pages/result/mdiseite1.h"
#include "platform/ui/boundary.h"
#include "platform/vb/errorscope.h"
#include "platform/vb/system.h"
#include "platform/vb/runtime.h"
#include "store/clsdaten.h"
#include "store/qt/qtcontrols.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <cmath>
#include <optional>

namespace pages::result {

namespace {

const QString kCaption = QStringLiteral("Kontextmenü Diagramm");
const QString kErrorPrefix = (vb::kLaufzeitFehler + QStringLiteral(":"));

QComboBox* listBox(QWidget* parent, int left, int top, int width = 1005)
{
    auto* c = new QComboBox(parent); // a drop-down list: no free typing
    c->setMaxVisibleItems(12);
    return at(c, left, top, width, 345);
}

// Qt selects the first entry when items go into an empty combo box, so the selection is taken back
// to -1 at the end. An empty box then means that no stored value was matched, which chosen()
// relies on. Any preselection has to come after this call.
void fill(QComboBox* c, const QStringList& entries)
{
    c->clear();
    c->addItems(entries);
    c->setCurrentIndex(-1);
}

// The bound and the upper bound chosen in a bound list and a range list; nothing when
// either has no selection (the stored bounds stay).
std::optional<std::pair<float, float>> chosen(const QComboBox* bound, const QComboBox* range)
{
    if (bound->currentIndex() < 0 || range->currentIndex() < 0)
        return std::nullopt;
    // The second list holds a range, not an upper bound, so the maximum is the sum: a bound of -5
    // with a range of 20 gives the pair (-5, 15). The sum is formed in double and narrowed to a
    // Single once.
    const float min = vb::CSng(vb::Variant(bound->currentText()));
    const double diff = vb::CDbl(vb::Variant(range->currentText()));
    return std::make_pair(min, vb::checkedSingle(double(min) + diff));
}

} // namespace

// One accessor for each table the dialog uses, all on the same connection, together with the x and
// y lists that fill the boxes. readStored() creates it and closeTables() drops it; tablesOpen() is
// judged by its existence alone.
struct frmKONTEXT11::Tables {
    explicit Tables(const std::shared_ptr<db::Connection>& c) : G0(c), E2(c), E2_1(c), E4(c), A1(c)
    {
        G0.setETABELLE(QStringLiteral("G0"));
        E2.setETABELLE(QStringLiteral("E2"));
        E2_1.setETABELLE(QStringLiteral("E2_1"));
        E4.setETABELLE(QStringLiteral("E4"));
        A1.setETABELLE(QStringLiteral("A1"));
    }
    store::clsDATEN G0, E2, E2_1, E4, A1;
    BoundsAndRanges x, y;
};

frmKONTEXT11::frmKONTEXT11(int picture, int sprache, std::shared_ptr<db::Connection> connection,
                           mdiSEITE1* page, QWidget* owner)
    : OptionDialog(QStringLiteral("frmKONTEXT11"), kCaption, sprache, owner), picture_(picture),
      connection_(std::move(connection)), page_(page)
{
    build();
    // Without a page the default does nothing, so OK can still store. A number other than the four
    // diagrams draws nothing either. As redraw is a public member, a caller may put another
    // function in its place after construction.
    redraw = [this](int n) {
        if (!page_)
            return;
        switch (n) {
        case 11: page_->BILD11(0, 0, 0); break;
        case 12: page_->BILD12(0, 0, 0); break;
        case 14: page_->BILD14(0, 0, 0); break;
        case 15: page_->BILD15(0, 0, 0); break;
        default: break;
        }
    };
}

// Defined here because Tables is a complete type only in this file; the header merely declares it.
frmKONTEXT11::~frmKONTEXT11() = default;

// ---- layout (twips as the dialog was drawn) ------------------------------------------------

void frmKONTEXT11::build()
{
    setFixedSize(px(3870), px(7215));
    SSTab = at(new QTabWidget(this), 0, 0, 3885, 6615);
    SSTab->setFont(ui::arialFont(9));
    const char* captions[] = {"Maßstäbe", "Skalen", "Elemente", "Bild"};
    for (int i = 0; i < 4; ++i) {
        auto* tab = new QWidget;
        SSTab->addTab(tab, QString::fromUtf8(captions[i]));
        fraREITER[size_t(i)] = at(new QWidget(tab), 60, 60, i == 0 ? 3525 : 3495, i == 1 ? 5775 : 5805);
    }
    // buildScales() and buildPicture() append their number boxes to this list, and watchFields()
    // takes it over below, once all the boxes exist.
    std::vector<NumberField> fields;
    buildScales(fraREITER[0], fields);
    buildAxes(fraREITER[1]);
    buildElements(fraREITER[2]);
    buildPicture(fraREITER[3], fields);
    // Opens on the axes tab, which both a beam and a plate can use; tab 0 and tab 3 are disabled
    // for a beam.
    SSTab->setCurrentIndex(1);

    auto* fraOKCANCEL = at(new QFrame(this), 90, 6660, 3645, 495);
    cmdOK = at(new QPushButton(QStringLiteral("OK"), fraOKCANCEL), 90, 30, 1600, 400);
    cmdOK->setDefault(true);
    cmdABBRECHEN = at(new QPushButton(QStringLiteral("Abbrechen"), fraOKCANCEL), 1920, 30, 1600, 400);

    watchFields(std::move(fields));
    // toggled fires for the button that goes off as well as for the one that goes on, hence the
    // test of "on". It also fires when code calls setChecked() and the state changes, so
    // readStored() runs these handlers while it loads.
    for (int i = 0; i < 6; ++i)
        connect(optBOA1[size_t(i)], &QRadioButton::toggled, this, ui::guard("optBOA1_Click", [this, i](bool on) {
                    if (on)
                        optBOA1_Click(i);
                }));
    for (int i = 0; i < 2; ++i)
        connect(optBOA4[size_t(i)], &QRadioButton::toggled, this, ui::guard("optBOA4_Click", [this, i](bool on) {
                    if (on)
                        optBOA4_Click(i);
                }));
}

void frmKONTEXT11::buildScales(QWidget* tab, std::vector<NumberField>& fields)
{
    struct Row {
        const char* heading;
        int top, prefixLeft, prefixTop, boxLeft, boxTop, unitLeft, unitTop;
        const char* unit;
        // The address of the member pointer, so that the loop can create the box and put it into
        // txtKM, txtSPMP or txtBM in one statement.
        QLineEdit** box;
    } rows[] = {
        {"Punklasten", 630, 840, 930, 1680, 900, 2730, 930, "kN", &txtKM},
        {"Verteilte Lasten", 1410, 855, 1710, 1665, 1650, 2760, 1740, "kN/m²", &txtSPMP},
        {"Bettungsmoduln", 2130, 855, 2490, 1665, 2430, 2730, 2490, "MN/m³", &txtBM},
    };
    for (const Row& r : rows) {
        label(tab, QString::fromUtf8(r.heading), 480, r.top, true);
        label(tab, QStringLiteral("10 mm = "), r.prefixLeft, r.prefixTop);
        *r.box = textBox(tab, r.boxLeft, r.boxTop, 1000, 345);
        label(tab, QString::fromUtf8(r.unit), r.unitLeft, r.unitTop);
        fields.push_back({*r.box, scaleFieldRule(QString::fromUtf8(r.heading)), true});
    }
}

void frmKONTEXT11::buildAxes(QWidget* tab)
{
    fraREITER1[0] = at(new QGroupBox(QStringLiteral("Anpassung entsprechend"), tab), 180, 300, 3165, 1155);
    fraREITER1[0]->setFont(ui::arialFont(9, true));
    // Qt makes radio buttons with the same parent exclude each other, so this pair needs a parent
    // of its own. The index is the value stored as BOA4: 0 for automatic, 1 for the given bounds.
    optBOA4[0] = at(new QRadioButton(QStringLiteral("automatisch"), fraREITER1[0]), 240, 390);
    optBOA4[1] = at(new QRadioButton(QStringLiteral("Vorgaben"), fraREITER1[0]), 240, 690);
    for (QRadioButton* o : optBOA4) {
        o->setFont(ui::arialFont(9));
        o->adjustSize();
    }

    label(tab, QStringLiteral("x-Achse"), 390, 1650, true);
    label(tab, QStringLiteral("Xmin"), 1080, 1950);
    cboXMIN = listBox(tab, 1605, 1875);
    greek(tab, QStringLiteral("Δ"), 1230, 2340);
    label(tab, QStringLiteral("X"), 1350, 2355);
    cboXDIFF = listBox(tab, 1605, 2295);

    label(tab, QStringLiteral("y-Achse"), 390, 2700, true);
    label(tab, QStringLiteral("Ymin"), 1080, 3045);
    cboYMIN = listBox(tab, 1605, 2985);
    greek(tab, QStringLiteral("Δ"), 1260, 3450);
    label(tab, QStringLiteral("Y"), 1380, 3450);
    cboYDIFF = listBox(tab, 1590, 3420);

    // The z lists and their labels share one frame, so that a single setVisible() shows or hides
    // them together.
    fraREITER1[1] = at(new QGroupBox(tab), 90, 3840, 3315, 1665);
    label(fraREITER1[1], QStringLiteral("z-Achse"), 180, 300, true);
    label(fraREITER1[1], QStringLiteral("Zmin"), 990, 660);
    cboZMIN = listBox(fraREITER1[1], 1515, 600);
    greek(fraREITER1[1], QStringLiteral("Δ"), 1140, 1065);
    label(fraREITER1[1], QStringLiteral("Z"), 1290, 1080);
    cboZDIFF = listBox(fraREITER1[1], 1515, 1020);
}

void frmKONTEXT11::buildElements(QWidget* tab)
{
    chkBO3 = at(new QCheckBox(QStringLiteral("Rasterunterteilungen"), tab), 270, 300);
    chkBOA2 = at(new QCheckBox(QStringLiteral("Symbole für Kurven"), tab), 270, 540);
    fraREITER2 = at(new QGroupBox(tab), 90, 780, 3315, 4845);
    // The order is fixed by the data: a button's index is the value stored as BOA1 and the
    // argument of zLists(). Index 4, for example, is the Sohldruck and is stored as 4. Moving an
    // entry would change the meaning of stored rows.
    const char* quantities[] = {"Querkraft Qx in x-Richtung", "Querkraft Qy in y-Richtung", "Moment Mx in x-Richtung",
                                "Moment My in y-Richtung",    "Sohldruck q",                "Setzung s"};
    const int tops[] = {300, 600, 900, 1170, 1470, 1770};
    for (int i = 0; i < 6; ++i)
        optBOA1[size_t(i)] = at(new QRadioButton(QString::fromUtf8(quantities[i]), fraREITER2), 180, tops[i]);
    auto line = [&](int top) {
        auto* l = at(new QFrame(fraREITER2), 120, top, 3030, 15);
        l->setFrameShape(QFrame::HLine);
    };
    line(2130);
    chkBO0 = at(new QCheckBox(QStringLiteral("Verteilte Belastung"), fraREITER2), 180, 2220);
    chkBO1 = at(new QCheckBox(QStringLiteral("Punktlasten und Punktmomente"), fraREITER2), 180, 2520);
    chkBO2 = at(new QCheckBox(QStringLiteral("Bettungsmodulverteilung"), fraREITER2), 180, 2790);
    line(3150);
    chkBOA3 = at(new QCheckBox(QStringLiteral("Linien in Streifenmitten"), fraREITER2), 180, 3270);
    label(fraREITER2, QStringLiteral("Anzahl der Elemente:"), 210, 3690);
    label(fraREITER2, QStringLiteral("in x-Richtung"), 480, 4020);
    cboITX = listBox(fraREITER2, 2130, 3930, 1035);
    label(fraREITER2, QStringLiteral("in y-Richtung"), 480, 4350);
    cboITY = listBox(fraREITER2, 2130, 4320, 1035);
}

void frmKONTEXT11::buildPicture(QWidget* tab, std::vector<NumberField>& fields)
{
    label(tab, QStringLiteral("Randabstände"), 210, 480, true);
    struct MarginRow {
        const char* name;
        pages::Margin margin;
        int nameLeft, nameTop, boxTop, unitTop;
        QLineEdit** box;
    } margins[] = {
        {"links", pages::Margin::RL, 930, 840, 750, 840, &txtRL},
        {"rechts", pages::Margin::RR, 810, 1170, 1110, 1170, &txtRR},
        {"oben", pages::Margin::RO, 870, 1530, 1470, 1530, &txtRO},
        {"unten", pages::Margin::RU, 840, 1860, 1830, 1890, &txtRU},
    };
    // The margins are taken for the clicked picture of a plate's page, within its size.
    PicturePlace place;
    for (const PicturePlace& p : plateLayout())
        if (p.number == picture_)
            place = p;
    for (const MarginRow& m : margins) {
        // The limit of a margin follows from the clicked picture's own size in plateLayout(). For
        // picture 11 that is 185 for a margin across the width and 125 for one along the height;
        // for picture 12 it is 60 and 25.
        const ViewFieldRule rule =
            marginRule(m.margin, float(acrossWidth(m.margin) ? place.width : place.height));
        label(tab, QString::fromUtf8(m.name), m.nameLeft, m.nameTop)->setToolTip(rule.title);
        *m.box = textBox(tab, 1440, m.boxTop, 1000, 330);
        label(tab, QStringLiteral("[mm]"), 2520, m.unitTop)->setToolTip(rule.title);
        fields.push_back({*m.box, rule, true});
    }
    label(tab, QStringLiteral("Längenverhältnisse"), 210, 2280, true);
    label(tab, QStringLiteral("LX/LZ ="), 810, 2640);
    txtMX = textBox(tab, 1440, 2580, 1000, 330);
    label(tab, QStringLiteral("LY/LZ ="), 810, 3000);
    txtMY = textBox(tab, 1440, 2970, 1000, 330);
    label(tab, QStringLiteral("Winkel zur Horizontalen"), 240, 3420, true);
    struct Angle {
        const char* axis;
        int top, axisTop, boxTop, unitTop;
        QLineEdit** box;
    } angles[] = {
        {"x", 3720, 3840, 3720, 3750, &txtOX},
        {"y", 4080, 4200, 4080, 4140, &txtOY},
        {"z", 4440, 4560, 4470, 4530, &txtOZ},
    };
    for (const Angle& a : angles) {
        angleLabel(tab, QString::fromUtf8(a.axis), 1020, a.top, a.axisTop);
        *a.box = textBox(tab, 1440, a.boxTop, 1005, 330);
        label(tab, QStringLiteral("[°]"), 2550, a.unitTop);
    }
}

// ---- loading --------------------------------------------------------------------------------

void frmKONTEXT11::Form_Load()
{
    readStored();
    // What the scale fields show now is the stored scale; OK leaves a field so shown alone.
    scaleShown_ = {txtKM->text(), txtSPMP->text(), txtBM->text()};
}

void frmKONTEXT11::readStored()
{
    // Each read is a step of its own, so that the scope can report one that fails and go on with
    // the next. A false result means that loading is to end, and so every group of steps returns
    // on it.
    vb::ErrorScope sc(kErrorPrefix, kCaption, vb::vbExclamation);
    const auto steps = [&](std::initializer_list<std::function<void()>> list) { return sc.run(list); };
    store::qt::QtTextBox RL(txtRL), RR(txtRR), RO(txtRO), RU(txtRU), MX(txtMX), MY(txtMY), OX(txtOX), OY(txtOY),
        OZ(txtOZ);
    store::qt::QtCheckBox BO0(chkBO0), BO1(chkBO1), BO2(chkBO2), BO3(chkBO3), BOA2(chkBOA2), BOA3(chkBOA3);
    store::qt::QtComboBox ITX(cboITX), ITY(cboITY);

    if (!steps({[&] { t_ = std::make_unique<Tables>(connection_); }, [&] { IDOBJEKT = int16_t(picture_); }}))
        return;
    // If creating the tables failed and the scope went on regardless, t_ is still empty and there
    // is nothing to read from.
    if (!t_)
        return;
    Tables& t = *t_;
    const store::Selection g0 = pictureRow(IDOBJEKT);
    if (!steps({
            [&] { t.G0.DTFT(QStringLiteral("RL"), RL, g0); },
            [&] { t.G0.DTFT(QStringLiteral("RR"), RR, g0); },
            [&] { t.G0.DTFT(QStringLiteral("RO"), RO, g0); },
            [&] { t.G0.DTFT(QStringLiteral("RU"), RU, g0); },
            [&] { t.G0.DTVS(QStringLiteral("XMIN"), XMIN, g0); },
            [&] { t.G0.DTVS(QStringLiteral("XMAX"), XMAX, g0); },
            [&] { t.G0.DTVS(QStringLiteral("YMIN"), YMIN, g0); },
            [&] { t.G0.DTVS(QStringLiteral("YMAX"), YMAX, g0); },
            [&] { t.E2.DTVI(QStringLiteral("BVERF"), BVERF); },
            [&] { t.E4.DTFC(QStringLiteral("BO0"), BO0); },
            [&] { t.E4.DTFC(QStringLiteral("BO1"), BO1); },
            [&] { t.E4.DTFC(QStringLiteral("BO2"), BO2); },
            [&] { t.E4.DTFC(QStringLiteral("BO3"), BO3); },
            [&] { t.A1.DTFC(QStringLiteral("BOA2"), BOA2); },
        }))
        return;
    // The lists depend on the kind of calculation. A beam's y lists also depend on the picture, as
    // picture 12 has the settlement's own; a plate takes the x lists for y too, since both axes
    // are lengths in plan. With any other BVERF the lists stay empty and so do the boxes.
    if (BVERF == 0) {
        if (!sc.step([&] {
                t.x = xLists();
                t.y = yLists(IDOBJEKT);
            }))
            return;
    } else if (BVERF == 1) {
        const auto k = [](int16_t v) { return store::Selection(QStringLiteral("K"), vb::Variant(v)); };
        // The order of these steps matters. ZMIN and ZMAX must be in their fields before the
        // quantity's button is checked further down, because its handler preselects the z lists
        // from them. The strip counts come before the lists made from them, and the lists before
        // ITX and ITY are read into their boxes: an IT of 4 offers the five entries 0 to 4.
        if (!steps({
                [&] { t.G0.DTVS(QStringLiteral("ZMIN"), ZMIN, g0); },
                [&] { t.G0.DTVS(QStringLiteral("ZMAX"), ZMAX, g0); },
                [&] { t.G0.DTFT(QStringLiteral("MX"), MX, g0); },
                [&] { t.G0.DTFT(QStringLiteral("MY"), MY, g0); },
                [&] { t.G0.DTFT(QStringLiteral("OX"), OX, g0); },
                [&] { t.G0.DTFT(QStringLiteral("OY"), OY, g0); },
                [&] { t.G0.DTFT(QStringLiteral("OZ"), OZ, g0); },
                [&] { t.E2_1.DTVI(QStringLiteral("IT"), IT[0], k(0)); },
                [&] { t.E2_1.DTVI(QStringLiteral("IT"), IT[1], k(1)); },
                [&] { fill(cboITX, stripCounts(IT[0])); },
                [&] { fill(cboITY, stripCounts(IT[1])); },
            })
            || !loadScales(sc, t.E4, scaleFields()))
            return;
        if (!steps({
                [&] {
                    int16_t quantity = 0;
                    t.A1.DTVI(QStringLiteral("BOA1"), quantity);
                    // The value indexes the button array next, so one outside 0 to 5 is raised as
                    // an error instead.
                    if (quantity < 0 || quantity > 5)
                        throw vb::RtError(vb::err::Subscript);
                    // Checking the button runs optBOA1_Click(), which fills the z lists and
                    // switches to automatic adjustment. BOA4 must therefore be read after this
                    // step; read before it, a stored 1 would be lost.
                    optBOA1[size_t(quantity)]->setChecked(true);
                },
                [&] { t.A1.DTFC(QStringLiteral("BOA3"), BOA3); },
                [&] {
                    int16_t adjust = 0;
                    t.A1.DTVI(QStringLiteral("BOA4"), adjust);
                    // Any other value leaves the choice that optBOA1_Click() made.
                    if (adjust == 0 || adjust == 1)
                        optBOA4[size_t(adjust)]->setChecked(true);
                },
                [&] { t.A1.DTFML(QStringLiteral("ITX"), ITX); },
                [&] { t.A1.DTFML(QStringLiteral("ITY"), ITY); },
                [&] {
                    t.x = xLists();
                    t.y = t.x;
                },
            }))
            return;
    }
    // All four lists are filled before the first preselection, since fill() clears the selection.
    // Stored are the two ends of an axis, but the second list offers ranges, so the difference is
    // looked up: -5 and 15 select the entry 20. An axis that matches no entry leaves its box
    // empty, and OK then keeps the stored ends.
    if (!steps({
            [&] { fill(cboXMIN, entryTexts(t.x.bounds)); },
            [&] { fill(cboXDIFF, entryTexts(t.x.ranges)); },
            [&] { fill(cboYMIN, entryTexts(t.y.bounds)); },
            [&] { fill(cboYDIFF, entryTexts(t.y.ranges)); },
            [&] { cboXDIFF->setCurrentIndex(preselectEqual(t.x.ranges, rangeOf(XMIN, XMAX))); },
            [&] { cboXMIN->setCurrentIndex(preselectEqual(t.x.bounds, XMIN)); },
            [&] { cboYDIFF->setCurrentIndex(preselectEqual(t.y.ranges, rangeOf(YMIN, YMAX))); },
            [&] { cboYMIN->setCurrentIndex(preselectEqual(t.y.bounds, YMIN)); },
        }))
        return;
    // Runs last, when BOA4's button has its loaded state. The z frame needs both a plate and the
    // given bounds; a beam also loses the adjustment choice and the plate's element options.
    sc.run([&] {
        const bool plate = BVERF == 1;
        SSTab->setTabEnabled(0, plate);
        SSTab->setTabEnabled(3, plate);
        fraREITER1[0]->setVisible(plate);
        fraREITER1[1]->setVisible(plate && optBOA4[1]->isChecked());
        fraREITER2->setVisible(plate);
    });
}

// Each quantity has its own z lists, so both boxes are filled anew. The selection is derived from
// the ZMIN and ZMAX fields, which the handler leaves alone, so going through several quantities
// and back gives the first selection again. The match need not be exact: with entries 1, 2 and 5 a
// stored 3 selects 5.
void frmKONTEXT11::optBOA1_Click(int index)
{
    const BoundsAndRanges z = zLists(int16_t(index));
    const QStringList bounds = entryTexts(z.bounds), ranges = entryTexts(z.ranges);
    fill(cboZMIN, bounds);
    fill(cboZDIFF, ranges);
    cboZDIFF->setCurrentIndex(preselectNotBelow(ranges, rangeOf(ZMIN, ZMAX)));
    cboZMIN->setCurrentIndex(preselectNotBelow(bounds, ZMIN));
    // Every change of quantity goes back to adjusting z from the data.
    optBOA4[0]->setChecked(true);
}

void frmKONTEXT11::optBOA4_Click(int index)
{
    // Also reached from optBOA1_Click(): when that moves the check from given bounds to automatic,
    // the z frame disappears with it.
    fraREITER1[1]->setVisible(index == 1);
}

// ---- OK, unloading ---------------------------------------------------------------------------

void frmKONTEXT11::cmdOK_Click()
{
    if (!okMayStore())
        return;
    OkSteps ok(kCaption);
    store::qt::QtCheckBox BOA2(chkBOA2);
    Range x, y;
    // Both axes are read from the lists before the first write. A false from any step returns
    // before done(), so the dialog stays open.
    if (!ok.step([&] { x = chosen(cboXMIN, cboXDIFF); }) || !ok.step([&] { y = chosen(cboYMIN, cboYDIFF); })
        || !ok.step([&] { t_->A1.DFTC(QStringLiteral("BOA2"), BOA2); }))
        return;
    // An axis without a full selection keeps its loaded ends in the fields. The optional itself
    // goes on to the store functions, which skip the columns of an axis that has no value.
    if (x)
        std::tie(XMIN, XMAX) = *x;
    if (y)
        std::tie(YMIN, YMAX) = *y;
    if (BVERF == 0 && !storeBeam(ok, x, y))
        return;
    if (BVERF == 1 && !storePlate(ok, x, y))
        return;
    ok.finish();
    done(QDialog::Accepted);
}

// Stores a beam's axes and redraws all four diagrams. An x range set on picture 14 goes into the
// rows of 11, 12, 14 and 15, so that the diagrams stay comparable along the beam, while its y
// range goes into row 14 alone. MX and MY are set to 0 in all four rows, whether or not an axis
// was chosen.
bool frmKONTEXT11::storeBeam(OkSteps& ok, const Range& x, const Range& y)
{
    Tables& t = *t_;
    const auto write = [&](const char* column, float v, int16_t n) {
        return ok.step([&] { t.G0.DVTS(QString::fromLatin1(column), v, pictureRow(n)); });
    };
    // The four diagrams share the x range and draw to their own picture's size.
    for (int16_t n : {11, 12, 14, 15}) {
        if (!write("MX", 0, n) || !write("MY", 0, n))
            return false;
        if (x && (!write("XMIN", XMIN, n) || !write("XMAX", XMAX, n)))
            return false;
    }
    if (y && (!write("YMIN", YMIN, IDOBJEKT) || !write("YMAX", YMAX, IDOBJEKT)))
        return false;
    // Picture 11 first: it reads BOA2, which pictures 12 and 15 draw their symbols from.
    for (int n : {11, 12, 14, 15})
        if (!ok.step([&] { redraw(n); }))
            return false;
    return true;
}

// Ties each scale box to its column and its field. Loading and storing both use this one list, so
// they cannot disagree; its order is also that of the texts in scaleShown_.
std::array<ScaleField, 3> frmKONTEXT11::scaleFields()
{
    return {{{txtKM, "KMAL", &KMAL}, {txtSPMP, "SPMP", &SPMP}, {txtBM, "BM", &BM}}};
}

// Stores a plate's settings. Axes, margins, ratios and angles go into the clicked picture's G0 row
// only, unlike a beam's shared x range; layers and scales go to E4, the remaining options to A1.
// Only pictures 11 and 12 are redrawn at the end, as plateLayout() hides 14 and 15.
bool frmKONTEXT11::storePlate(OkSteps& ok, const Range& x, const Range& y)
{
    Tables& t = *t_;
    const store::Selection g0 = pictureRow(IDOBJEKT);
    store::qt::QtCheckBox BO0(chkBO0), BO1(chkBO1), BO2(chkBO2), BO3(chkBO3), BOA3(chkBOA3);
    store::qt::QtComboBox ITX(cboITX), ITY(cboITY);
    Range z;
    // The z choice is read and stored in either adjustment mode, even while its frame is hidden.
    if (!ok.step([&] { z = chosen(cboZMIN, cboZDIFF); }))
        return false;
    if (z)
        std::tie(ZMIN, ZMAX) = *z;
    // The ends are copied into this table, so the fields must already hold the new values here.
    // The pointers are never null; the loop tests the optional behind each one and leaves out an
    // axis without a choice.
    const std::tuple<const char*, const Range*, float, float> axes[] = {
        {"X", &x, XMIN, XMAX}, {"Y", &y, YMIN, YMAX}, {"Z", &z, ZMIN, ZMAX}};
    for (const auto& [axis, range, min, max] : axes) {
        if (!*range)
            continue;
        const QString name = QString::fromLatin1(axis);
        if (!ok.step([&] { t.G0.DVTS(name + QStringLiteral("MIN"), min, g0); })
            || !ok.step([&] { t.G0.DVTS(name + QStringLiteral("MAX"), max, g0); }))
            return false;
    }
    // The order counts: the loop below takes the first four entries as margins and the rest, from
    // index 4, as ratios and angles. Only the latter are skipped when empty; an emptied margin is
    // still handed to the table.
    const std::pair<const char*, QLineEdit*> texts[] = {{"RL", txtRL}, {"RR", txtRR}, {"RO", txtRO}, {"RU", txtRU},
                                                        {"MX", txtMX}, {"MY", txtMY}, {"OX", txtOX}, {"OY", txtOY},
                                                        {"OZ", txtOZ}};
    for (int i = 0; i < 9; ++i) {
        QLineEdit* box = texts[i].second;
        // An emptied ratio or angle keeps what is stored: the view cannot be drawn without it.
        if (i >= 4 && vb::Trim(box->text()).isEmpty())
            continue;
        store::qt::QtTextBox txt(box);
        if (!ok.step([&] { t.G0.DFTT(QString::fromLatin1(texts[i].first), txt, g0); }))
            return false;
    }
    const std::pair<const char*, store::qt::QtCheckBox*> layers[] = {{"BO0", &BO0}, {"BO1", &BO1}, {"BO2", &BO2}, {"BO3", &BO3}};
    for (const auto& [column, box] : layers)
        if (!ok.step([&] { t.E4.DFTC(QString::fromLatin1(column), *box); }))
            return false;
    // With no button checked nothing is written and the stored quantity remains.
    if (!ok.step([&] {
            for (int16_t i = 0; i < 6; ++i)
                if (optBOA1[size_t(i)]->isChecked()) {
                    t.A1.DVTI(QStringLiteral("BOA1"), i);
                    break;
                }
        }))
        return false;
    if (!ok.step([&] { t.A1.DFTC(QStringLiteral("BOA3"), BOA3); })
        || !ok.step([&] { t.A1.DVTI(QStringLiteral("BOA4"), optBOA4[1]->isChecked() ? 1 : 0); }))
        return false;
    // A strip count without a selection keeps the stored count.
    if (cboITX->currentIndex() >= 0 && !ok.step([&] { t.A1.DFTML(QStringLiteral("ITX"), ITX); }))
        return false;
    if (cboITY->currentIndex() >= 0 && !ok.step([&] { t.A1.DFTML(QStringLiteral("ITY"), ITY); }))
        return false;
    if (!storeEnteredScales(ok, t.E4, scaleFields(), scaleShown_))
        return false;
    // Picture 11 first: it reads the quantity and the scales that the legend draws from.
    for (int n : {11, 12})
        if (!ok.step([&] { redraw(n); }))
            return false;
    return true;
}

void frmKONTEXT11::closeTables()
{
    // Drops the accessors and the lists together; from here on tablesOpen() answers false.
    t_.reset();
}

void frmKONTEXT11::Form_Resize()
{
    if (isMinimized() || !page_)
        return;
    const QWidget* box = page_->picBILD(picture_);
    if (!box)
        return;
    // Puts the dialog's left edge at 95 % of the picture's width and its top at the picture's top,
    // so that it overlaps only the right margin of the drawing: a box 700 pixels wide gives an
    // offset of 665. mapToGlobal() is needed because a top-level window is moved in screen
    // coordinates.
    move(box->mapToGlobal(QPoint(int(std::lround(0.95 * box->width())), 0)));
}

void showDiagramOptions(mdiSEITE1& page, int picture, int sprache, std::shared_ptr<db::Connection> connection,
                        QWidget* owner)
{
    // The dialog lives on the stack and exec() blocks until it closes. Loading comes first so that
    // it opens with its values, and Form_Unload() runs after OK and Cancel alike.
    frmKONTEXT11 dlg(picture, sprache, std::move(connection), &page, owner);
    dlg.Form_Load();
    dlg.exec();
    dlg.Form_Unload();
}

} // namespace pages::result
