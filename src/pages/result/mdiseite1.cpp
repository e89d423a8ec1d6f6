/*
 * Loads the stored results of one input set into the page's fields and draws them as six pictures,
 * either in their boxes or on the printer. Form_Load reads the data, chooses the layout and builds
 * the axis tables before it draws; the pictures rely on all three. Pictures 11, 12, 14 and 15 run
 * through one shared diagram procedure, 13 and 16 through one table procedure. Picture 11 goes
 * first, because it reads the drawing options that later pictures take from the page. Boxes,
 * places and drawing objects sit in parallel arrays indexed by picture number less 11. Printing
 * binds the drawing objects to the printer, so the screen has to be drawn again afterwards.
 */
#include "pages/result/mdiseite1.h"
#include "platform/vb/boxtexts.h"

#include "draw2d/grafik.h"
#include "draw2d/kopffuss.h"
#include "draw2d/tabelle.h"
#include "draw3d/grafik3d.h"
#include "pages/drawingoptions.h"
#include "pages/finitedata.h"
#include "pages/generaldata.h"
#include "pages/host.h"
#include "pages/keys.h"
#include "pages/picturerow.h"
#include "pages/printer.h"
#include "pages/registry.h"
#include "pages/result/plateview.h"
#include "pages/result/tables.h"
#include "pages/result/viewoptions.h"
#include "platform/vb/errorscope.h"
#include "platform/surface/surface.h"
#include "platform/ui/boundary.h"
#include "platform/vb/version.h"
#include "platform/vb/runtime.h"

#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QProgressBar>
#include <algorithm>
#include <cmath>

namespace pages::result {

namespace {

const QString kLaufzeitFehler = (vb::kLaufzeitFehler + QStringLiteral(": "));
constexpr double kTwipsPerMm = surface::kTwipsPerMm;
// The page's own colours: a light grey page, white pictures.
constexpr int32_t kPageColour = 0x00E0E0E0;
constexpr int32_t kPictureColour = 0x00FFFFFF;

// Turns a picture number into an array index: 11 gives 0, 16 gives 5. There is no range check, and
// a number below 11 wraps to a huge index, so callers pass 11 to 16 or test first as picBILD does.
size_t slot(int n)
{
    return size_t(n - 11);
}

// Print shifts of pictures 11 to 16 (mm): the columns 3 mm apart, the lower row 5 mm lower.
constexpr float kPrintShift[6][2] = {{-3, 8}, {0, 8}, {3, 8}, {-3, 13}, {0, 13}, {3, 13}};

} // namespace

// What tells the four diagrams apart.
struct mdiSEITE1::Diagram {
    // Picture number, 11, 12, 14 or 15; it selects the box, the drawing object, the place and the
    // stored row.
    int n;
    int16_t OY;             // 1 values grow upwards, -1 downwards
    // Borrowed like values below: both must outlive the diagram call, so they point at page
    // members or a static table, not at temporaries.
    const AxisTables* y;    // y axis tables
    QString ETEXTY, ESKZY, title;
    // Decides how many values are read and where their x comes from: for n sections Midpoints
    // draws n points, Steps n + 1 and Line n + 2.
    enum Curve { Midpoints, Steps, Line } curve;
    const std::vector<float>* values;
    QString column;         // the stored column of the values, as an error names it
    bool symbols;           // BOA2 1 marks the points, other values than 0 and 1 draw no curve
};

// Builds the empty page only. The accessors and results come with Form_Load; until then the
// drawing objects are empty and the boxes stand at their design places.
mdiSEITE1::mdiSEITE1(PageHost& host, QWidget* parent) : PageWindow(host, parent)
{
    setObjectName(QStringLiteral("mdiSEITE1"));
    setWindowTitle(QStringLiteral("Seite 2"));
    setFocusPolicy(Qt::StrongFocus);
    surface().setBackColor(kPageColour);
    surface().cls();
    // Declared from 16 down to 11: the page's control order.
    for (int n = 16; n >= 11; --n) {
        // Qt deletes the box with the page as its parent; pic_ keeps plain pointers and must not
        // delete them.
        auto* box = new surface::PictureBox(this);
        box->setObjectName(QStringLiteral("picBILD%1").arg(n));
        // eventFilter reads the picture number back from this property when a box is clicked.
        box->setProperty("Tag", QString::number(n));
        box->setFocusPolicy(Qt::ClickFocus);
        box->surface().setScaleMode(surface::smMillimeters);
        box->surface().setBackColor(kPictureColour);
        box->surface().cls();
        // Routes keys and mouse presses of the box through the page's eventFilter before the box
        // handles them.
        box->installEventFilter(this);
        pic_[slot(n)] = box;
    }
    applyLayout(designLayout());
}

// Also serves a page that was never closed. After a close the unload has already run and its flag
// makes this call do nothing.
mdiSEITE1::~mdiSEITE1()
{
    Form_Unload();
    host_.registry().remove(*this);
}

// ---- frame ------------------------------------------------------------------------------

surface::PictureBox* mdiSEITE1::picBILD(int n) const
{
    return n >= 11 && n <= 16 ? pic_[slot(n)] : nullptr;
}

// Throws std::out_of_range for a number outside 11 to 16, where picBILD returns null.
mdiSEITE1::Twips mdiSEITE1::placeOf(int n) const
{
    return place_.at(slot(n));
}

// Null for a number out of range, for pictures 13 and 16, which are tables, and for picture 11
// while it shows a plate.
draw2d::clsGRAFIK* mdiSEITE1::GRAFIK(int n) const
{
    return n >= 11 && n <= 16 ? grafik_[slot(n)].get() : nullptr;
}

draw2d::clsTABELLE* mdiSEITE1::TABELLE(int n) const
{
    return n >= 11 && n <= 16 ? tabelle_[slot(n)].get() : nullptr;
}

int32_t mdiSEITE1::pictureBackColor() const
{
    // The first picture box among the page's controls.
    return pic_[slot(16)]->surface().backColor();
}

void mdiSEITE1::redrawDrawingOptions()
{
    if (f_.BVERF == 0)
        return;
    // Picture 11 first: it reads the options and scales that the legend draws from.
    BILD11(0, 0, 0);
    BILD12(0, 0, 0);
}

// Runs from 16 down to 11, the order in which the constructor creates the boxes.
std::vector<Picture> mdiSEITE1::pictures() const
{
    std::vector<Picture> out;
    for (int n = 16; n >= 11; --n)
        out.push_back({n, pic_[slot(n)]});
    return out;
}

// Stores each place in twips and sizes the box from it in pixels. Printing and drawing sizes go
// back to the stored twips, so the rounding to whole pixels stays on the screen. Hidden pictures
// get their place too.
void mdiSEITE1::applyLayout(const PageLayout& layout)
{
    // An inch has 1440 twips, so at 96 dpi a pixel is 15 twips. A resolution that is not positive
    // counts as 96.
    const double pxPerTwip = (logicalDpiX() > 0 ? logicalDpiX() : 96) / 1440.0;
    for (const PicturePlace& p : layout) {
        Twips& t = place_[slot(p.number)];
        t = {p.left * kTwipsPerMm, p.top * kTwipsPerMm, p.width * kTwipsPerMm, p.height * kTwipsPerMm};
        surface::PictureBox* box = pic_[slot(p.number)];
        box->setGeometry(int(std::lround(t.left * pxPerTwip)), int(std::lround(t.top * pxPerTwip)),
                         int(std::lround(t.width * pxPerTwip)), int(std::lround(t.height * pxPerTwip)));
        box->setVisible(p.visible);
    }
    // A plate's legend lies over the corner of its view.
    pic_[slot(12)]->raise();
}

// Values above 100 are held at 100. The bar belongs to the host and may be gone; the guarded
// pointer is then null and the call does nothing.
void mdiSEITE1::setProgress(float value)
{
    if (bar_)
        bar_->setValue(int(std::lround(std::min(value, 100.0f))));
}

bool mdiSEITE1::drawPicturesOnScreen()
{
    for (auto draw : {&mdiSEITE1::BILD11, &mdiSEITE1::BILD12, &mdiSEITE1::BILD13, &mdiSEITE1::BILD14,
                      &mdiSEITE1::BILD15, &mdiSEITE1::BILD16}) {
        (this->*draw)(0, 0, 0);
        // Once this fails the page may no longer exist, so the loop leaves without touching a
        // member.
        if (!yield())
            return false;
    }
    return true;
}

// The order matters: accessors before the input set, the input set before the layout, since BVERF
// chooses it, and results and axis tables before the first picture. Each early return means the
// page went away while events ran.
void mdiSEITE1::Form_Load()
{
    host_.registry().add(*this);
    const QSize size = host_.pageSize();
    if (size.isValid())
        resize(size);
    // DRUCKEN prints the header and footer only while this is set.
    hbokf_ = true;
    hbokfs_ = true;
    bar_ = host_.progressBar();
    refused_.clear();
    setProgress(0);
    acc_ = std::make_unique<Accessors>(host_.cnnX());
    readInputSet(*acc_, f_);
    // The plate view draws with the set's drawing options and the page's options: one the
    // options would not write is named once, and the page is not shown. A first build stores
    // its own scales, and a plate's view options.
    {
        vb::ErrorScope s(kLaufzeitFehler, QStringLiteral("Bild11"));
        s.ownsWork();
        if (!refused_.fit(s, [&] {
                requireDrawingOptions(acc_->E4, f_.BVERF == 1 && !f_.ERSTAUFBAU, OptionsReader::ResultView);
                requireResultOptions(acc_->A1, f_.BVERF == 1, f_.IT);
            }))
            refused_.endLoad();
    }
    setProgress(5);
    // 0 is a beam and 1 a plate. Any other value keeps the design layout from the constructor and
    // reads no results.
    if (f_.BVERF == 0) {
        applyLayout(beamLayout());
        readBeamResults(*acc_, f_);
    } else if (f_.BVERF == 1) {
        applyLayout(plateLayout());
        readPlateResults(*acc_, f_, [this](float v) { setProgress(v); });
    }
    KOPFFUSSAUSGABE(0);
    if (!yield())
        return;
    // Has to come before the first picture: the diagrams take the address of tables_.y and read
    // tables_.x for their settings and axes.
    tables_ = buildPageAxisTables();
    // The first number is the bar's position before the picture is drawn; -1 leaves the bar where
    // it is, so picture 13 is drawn at 70 and picture 15 at 80.
    const std::pair<float, void (mdiSEITE1::*)(int16_t, float, float)> steps[] = {
        {60, &mdiSEITE1::BILD11}, {70, &mdiSEITE1::BILD12}, {-1, &mdiSEITE1::BILD13},
        {80, &mdiSEITE1::BILD14}, {-1, &mdiSEITE1::BILD15}, {90, &mdiSEITE1::BILD16}};
    for (const auto& [progress, draw] : steps) {
        if (progress >= 0)
            setProgress(progress);
        (this->*draw)(0, 0, 0);
        // No yield after the last picture, so the two lines after the loop run on a page that is
        // still there.
        if (draw != &mdiSEITE1::BILD16 && !yield())
            return;
    }
    // Cleared only after all six pictures: while it is set, each diagram writes its default
    // settings and fits its axes to the data. Cleared earlier, the remaining diagrams would look
    // for stored bounds; left set, every redraw would overwrite the stored settings.
    f_.ERSTAUFBAU = false;
    refused_.endLoad();
}

// ---- pictures ---------------------------------------------------------------------------

PictureSettings mdiSEITE1::diagramSettings(int n, const AxisTables& y) const
{
    // Bounds taken from the data on the first build replace what is stored.
    const bool stored = !f_.ERSTAUFBAU;
    const Twips& t = place_[slot(n)];
    return {int16_t(n), float(t.width / kTwipsPerMm), float(t.height / kTwipsPerMm), false,
            {{'X', tables_.x.MIN, tables_.x.DIFF, stored}, {'Y', y.MIN, y.DIFF, stored}}};
}

// x and y share the same tables. A z axis is added only if there are tables for BOA1, so the
// result has two or three axes.
PictureSettings mdiSEITE1::plateViewSettings() const
{
    const bool stored = !f_.ERSTAUFBAU;
    const AxisTables x = plateXTables(tables_.x);
    const Twips& t = place_[slot(11)];
    PictureSettings p{11, float(t.width / kTwipsPerMm), float(t.height / kTwipsPerMm), true,
                      {{'X', x.MIN, x.DIFF, stored}, {'Y', x.MIN, x.DIFF, stored}}};
    // z from the data unless the stored bounds are asked for.
    if (const std::optional<AxisTables> z = plateZTables(f_.BOA1))
        p.axes.push_back({'Z', z->MIN, z->DIFF, stored && f_.BOA4 == 1});
    return p;
}

// Returns the surface to draw on and sets the offsets of the picture's origin. A box has its own
// origin, hence 0 and 0. The printer's surface is the whole sheet, so the place on the page is
// added to the shift: left 20 mm with XDL -3 gives EXDL 17.
surface::OutputSurface* mdiSEITE1::bindDevice(int n, int16_t OBJ, float XDL, float YDO, float& EXDL, float& EYDO)
{
    if (OBJ == 0) {
        EXDL = 0;
        EYDO = 0;
        return &pic_[slot(n)]->surface();
    }
    const Twips& t = place_[slot(n)];
    EXDL = float(t.left / kTwipsPerMm) + XDL;
    EYDO = float(t.top / kTwipsPerMm) + YDO;
    return &host_.printer().surface();
}

// Draws one diagram as a chain of steps under one error scope; a step that returns false ends the
// picture, so later steps can count on the earlier ones. Picture 11 of a plate leaves the chain
// for plateView, and picture 12 of a plate leaves it for plateLegend once its object is bound.
void mdiSEITE1::diagram(const Diagram& d, int16_t OBJ, float XDL, float YDO)
{
    if (nothingFits(OBJ, *pic_[slot(d.n)]))
        return;
    vb::ErrorScope s(kLaufzeitFehler, QStringLiteral("Bild%1").arg(d.n));
    s.ownsWork();
    // A reference to the slot, so that obj() below finds the object the later step puts there.
    // Looking it up at each use also keeps a missing object an error of the step that needs it.
    vb::Handle<draw2d::clsGRAFIK>& g = grafik_[slot(d.n)];
    const int n = f_.sections();
    const float L = f_.L;
    const store::Selection row = pictureRow(int16_t(d.n));
    auto obj = [&]() -> draw2d::clsGRAFIK& {
        return vb::object(g);
    };
    auto G0 = [&]() -> store::clsDATEN& {
        return vb::object(acc_).G0;
    };
    if (!s.step([&] {
            if (OBJ == 0)
                pic_[slot(d.n)]->surface().cls();
        }))
        return;
    // Screen and printer each start with a new drawing object; any other OBJ goes on with the one
    // kept from the last call.
    if (!s.step([&] {
            if (OBJ != 0 && OBJ != 1)
                return;
            // Picture 11 of anything but a beam is the plate's 3D view.
            if (d.n == 11 && f_.BVERF != 0) {
                // Picture 11 holds either the 2D or the 3D object. The other is released here, so
                // GRAFIK(11) and GRAFIK3D() do not both return one.
                g.reset();
                grafik3d_ = std::make_unique<draw3d::cls3DGRAFIK>(host_.session());
            } else {
                if (d.n == 11)
                    grafik3d_.reset();
                g = std::make_unique<draw2d::clsGRAFIK>(host_.session());
            }
        }))
        return;
    if (d.n == 11) {
        // The drawing options of the set, which pictures 12 and 15 read from the page too.
        if (!s.step([&] {
                // Form_Unload releases the accessors, so a draw after it ends in this error
                // instead of using a null pointer.
                if (!acc_)
                    vb::raise(vb::err::ObjectVariable);
                acc_->E4.DTVI(QStringLiteral("BO0"), f_.BO0);
                acc_->E4.DTVI(QStringLiteral("BO1"), f_.BO1);
                acc_->E4.DTVI(QStringLiteral("BO2"), f_.BO2);
                acc_->E4.DTVI(QStringLiteral("BO3"), f_.BO3);
                acc_->A1.DTVI(QStringLiteral("BOA1"), f_.BOA1);
                acc_->A1.DTVI(QStringLiteral("BOA2"), f_.BOA2);
                // These four are read for a plate only; for other methods the fields keep what
                // they held.
                if (f_.BVERF == 1) {
                    acc_->A1.DTVI(QStringLiteral("BOA3"), f_.BOA3);
                    acc_->A1.DTVI(QStringLiteral("BOA4"), f_.BOA4);
                    acc_->A1.DTVI(QStringLiteral("ITX"), f_.ITX);
                    acc_->A1.DTVI(QStringLiteral("ITY"), f_.ITY);
                }
            }))
            return;
        // From here on picture 11 is a diagram for a beam only. The data check covers BVERF 1;
        // other methods go straight to plateView.
        if (f_.BVERF != 0) {
            if (f_.BVERF == 1 && !dataDrawable(s, [&] { requirePlateViewData(f_); })) {
                // The view cannot be drawn; its legend still states the load scales.
                s.run({
                    [&] {
                        if (f_.ERSTAUFBAU)
                            writeFirstPlateScales(vb::object(acc_), f_);
                    },
                    [&] { readPlateScales(vb::object(acc_), f_); },
                });
                return;
            }
            plateView(s, OBJ, XDL, YDO);
            return;
        }
    }
    // Points of the curve, and values taken for the first build's y range.
    const int count = d.curve == Diagram::Midpoints ? n : d.curve == Diagram::Steps ? n + 1 : n + 2;
    // For Steps this is one more than is drawn: with 10 sections the range and the check cover 12
    // values, the curve 11.
    const int rangeEnd = d.curve == Diagram::Midpoints ? n : n + 2;
    // Picture 12 of anything but a beam is left out here and in the next two steps, because it
    // plots none of these values. Midpoints needs no check of f_.X, as it computes x from L and n.
    // The clamp keeps the copied range inside a list that is too short; reading past its end is
    // reported later, by at().
    if (!(d.n == 12 && f_.BVERF != 0) && !dataDrawable(s, [&] {
            requireFinite({L});
            requireFinite(*d.values);
            if (d.curve != Diagram::Midpoints)
                requireFinite(f_.X);
            // A value that no axis of the tables holds would be cut off at every axis.
            const auto end = d.values->begin() + std::clamp<ptrdiff_t>(rangeEnd, 0, ptrdiff_t(d.values->size()));
            if (const std::optional<float> v = valueBeyond(*d.y, std::vector<float>(d.values->begin(), end)))
                throw vb::RtError(vb::err::Overflow, vb::RtError::standardDescription(vb::err::Overflow)
                                                         + QStringLiteral(" (%1, IDOBJEKT %2: %3)")
                                                               .arg(d.column)
                                                               .arg(d.n)
                                                               .arg(QString::number(double(*v), 'g', 7)));
        }))
        return;
    // On the first build the picture's row gets its defaults, among them the direction of the y
    // axis, before the settings are checked and the axes are scaled from it.
    if (!s.step([&] {
            if (f_.ERSTAUFBAU && !(d.n == 12 && f_.BVERF != 0)) {
                G0().DVTI(QStringLiteral("OX"), 1, row);
                G0().DVTI(QStringLiteral("OY"), d.OY, row);
                for (const char* c : {"RL", "RR", "RO"})
                    G0().DVTS(QString::fromLatin1(c), 10, row);
                G0().DVTS(QStringLiteral("RU"), 11, row);
                for (const char* c : {"MX", "MY", "MYMX"})
                    G0().DVTS(QString::fromLatin1(c), 0, row);
            }
        }))
        return;
    if (!(d.n == 12 && f_.BVERF != 0)
        && !refused_.fit(s, [&] { requireSettings(G0(), diagramSettings(d.n, *d.y)); }))
        return;
    if (!s.step([&] {
            obj().setEID(f_.ID);
            obj().setEIDOBJEKT(int16_t(d.n));
        }))
        return;
    // For a kept object nothing is bound again: it goes on with the device, offsets and size it
    // already has.
    if (!s.step([&] {
            if (OBJ != 0 && OBJ != 1)
                return;
            float EXDL = 0, EYDO = 0;
            surface::OutputSurface* device = bindDevice(d.n, OBJ, XDL, YDO, EXDL, EYDO);
            obj().setEOBJEKT(device);
            obj().setEXDL(EXDL);
            obj().setEYDO(EYDO);
            obj().setEXBALKEN(nullptr);
            obj().setEYBALKEN(nullptr);
            // The sheet is larger than one picture, so on the printer the object is told the
            // picture's size; on the screen the size is not set here.
            if (OBJ == 1) {
                obj().setELX(float(place_[slot(d.n)].width / kTwipsPerMm));
                obj().setELY(float(place_[slot(d.n)].height / kTwipsPerMm));
            }
        }))
        return;
    // The settlement picture of a plate is its legend; any other method draws nothing there.
    if (d.n == 12 && f_.BVERF != 0) {
        if (f_.BVERF == 1)
            plateLegend(s);
        return;
    }
    // The axis values come from the tables on every draw. The y label format set here is
    // provisional; it is replaced below once the bounds of the axis are known.
    if (!s.step([&] {
            draw2d::clsGRAFIK& o = obj();
            o.setEBOXMIN(f_.ERSTAUFBAU);
            o.setEBOXMAX(f_.ERSTAUFBAU);
            o.setEAXEX(1);
            o.setESKTX(0);
            o.setELXMIN(tables_.x.MIN);
            o.setELXDIFF(tables_.x.DIFF);
            o.setELXIT(tables_.x.IT);
            o.setELXGIT(tables_.x.GIT);
            o.setELXZL(tables_.x.ZL);
            o.setETEXTX(QStringLiteral("x [m]"));
            o.setESKZX(QStringLiteral("#0"));
            o.setEBOYMIN(f_.ERSTAUFBAU);
            o.setEBOYMAX(f_.ERSTAUFBAU);
            o.setEAXEY(1);
            o.setESKTY(0);
            o.setELYMIN(d.y->MIN);
            o.setELYDIFF(d.y->DIFF);
            o.setELYIT(d.y->IT);
            o.setELYGIT(d.y->GIT);
            o.setELYZL(d.y->ZL);
            o.setETEXTY(d.ETEXTY);
            o.setESKZY(d.ESKZY);
            o.LINIENEINSTELLUNGEN(0, 0, 0);
            o.SCHRIFTEINSTELLUNGEN(QString(), 0, false, false, false, 0);
        }))
        return;

    // The lists hold what is stored; the diagram reads the points of the input's n sections
    // from them, and an index outside a list is an error of its step (the box above).
    const std::vector<float>& v = *d.values;
    auto at = [](const std::vector<float>& list, int i) {
        if (i < 0 || size_t(i) >= list.size())
            vb::raise(vb::err::Subscript);
        return list[size_t(i)];
    };
    // Starting at 0 keeps the zero line inside the range: values from 120 to 180 give 0 to 180,
    // values from -3 to -1 give -3 to 0.
    float a = 0, b = 0;
    if (!s.step([&] {
            if (!f_.ERSTAUFBAU)
                return;
            for (int i = 0; i < rangeEnd; ++i) {
                a = std::min(a, at(v, i));
                b = std::max(b, at(v, i));
            }
        }))
        return;
    if (!s.step([&] {
            // The labels' format follows the axis they are drawn on: the one the data will
            // be fitted to, or the stored one.
            float lo = 0, hi = 0;
            if (f_.ERSTAUFBAU) {
                std::tie(lo, hi) = fittedAxis(*d.y, a, b);
            } else {
                G0().DTVS(QStringLiteral("YMIN"), lo, row);
                G0().DTVS(QStringLiteral("YMAX"), hi, row);
            }
            obj().setESKZY(yLabelFormat(d.ESKZY, lo, hi));
        }))
        return;
    // The first build fits the axes to 0 to L and a to b. Later draws pass no data, so a and b,
    // then still 0, are not used.
    if (!s.step([&] {
            if (f_.ERSTAUFBAU)
                obj().SKALEN(-1, std::vector<float>{0, L}, std::vector<float>{a, b});
            else
                obj().SKALEN(0);
        }))
        return;
    if (!s.step([&] {
            // The zero line over the whole length; the curve is drawn over it afterwards.
            obj().LINIENEINSTELLUNGEN(0, 0.4f, vb::QBColor(0));
            obj().POLYGON({0, L}, {0, 0});
        }))
        return;
    // A thin vertical line closes the diagram at x = L. Its ends are read from the row after the
    // scaling, on a first build too, so that it matches the axis just drawn.
    if (!s.step([&] {
            float ymin = 0, ymax = 0;
            G0().DTVS(QStringLiteral("YMIN"), ymin, row);
            G0().DTVS(QStringLiteral("YMAX"), ymax, row);
            obj().LINIENEINSTELLUNGEN(0, 0, vb::QBColor(0));
            obj().POLYGON({L, L}, {ymin, ymax});
        }))
        return;
    if (!s.step([&] {
            obj().setEPTYP(d.curve == Diagram::Steps ? 4 : 0);
            obj().LINIENEINSTELLUNGEN(0, 0.4f, vb::QBColor(12));
        }))
        return;
    // A midpoint value sits in the middle of its section: with L = 10 and n = 5 the points lie at
    // x = 1, 3, 5, 7 and 9. With no sections the loop does not run, so nothing is divided by zero.
    // Steps pairs value i with point i + 1: for n = 2, values 0 to 2 go with points 1 to 3, so
    // f_.X needs n + 2 entries.
    if (!s.step([&] {
            std::vector<float> X, Y;
            for (int i = 0; i < count; ++i) {
                // A shear acts from its point to the next one; the steps hold each value up to
                // the x it is given, so it goes with the next point's x.
                const int xi = d.curve == Diagram::Steps ? i + 1 : i;
                X.push_back(d.curve == Diagram::Midpoints ? float(i) * L / float(n) + L * 0.5f / float(n) : at(f_.X, xi));
                Y.push_back(at(v, i));
            }
            if (d.curve == Diagram::Steps) {
                // From the zero line at the first point, closed down to it at the last; no
                // line without a section.
                if (n > 0)
                    obj().POLYGON(X, Y, 0, 0, 0, QString(), 0, 0, false, std::nullopt,
                                  draw2d::ReferencePoint{at(f_.X, 0), 0});
            } else if (count > 0 && (!d.symbols || f_.BOA2 == 0)) {
                obj().POLYGON(X, Y);
            } else if (count > 0 && f_.BOA2 == 1) {
                obj().POLYGON(X, Y, int16_t(n), 0);
            }
        }))
        return;
    s.run([&] {
        obj().SCHRIFTEINSTELLUNGEN(QString(), 8, true, false, false, 0);
        obj().TEXT(10, 3, d.title, 2, 0, 0, 0);
    });
}

void mdiSEITE1::BILD11(int16_t OBJ, float XDL, float YDO)
{
    // For a plate only the picture number counts here, because diagram leaves for the 3D view
    // before it uses the values or the y tables.
    diagram({11, 1, &tables_.y, QStringLiteral("q [kN/m{h,1}2]"), QStringLiteral("#0"), QStringLiteral("Sohldruck"),
             Diagram::Midpoints, &f_.S, QStringLiteral("A2_1.S"), true},
            OBJ, XDL, YDO);
}

void mdiSEITE1::BILD12(int16_t OBJ, float XDL, float YDO)
{
    // Built on the first call and kept, since the diagram holds its address. Settlement has tables
    // of its own; the other three diagrams share tables_.y.
    static const AxisTables settlement = settlementYTables();
    diagram({12, -1, &settlement, QStringLiteral("s [mm]"), QString(), QStringLiteral("Setzung"),
             Diagram::Midpoints, &f_.F, QStringLiteral("A2_1.F"), true},
            OBJ, XDL, YDO);
}

void mdiSEITE1::BILD14(int16_t OBJ, float XDL, float YDO)
{
    // A plate hides this picture, so nothing is drawn on the screen or on paper, and no drawing
    // object is made.
    if (f_.BVERF == 1)
        return;
    // Symbols are off, so BOA2 has no influence on the shear curve.
    diagram({14, 1, &tables_.y, QStringLiteral("Q [kN/m]"), QStringLiteral("#0"), QStringLiteral("Querkraftverlauf"),
             Diagram::Steps, &f_.Q, QStringLiteral("A2_3.Q"), false},
            OBJ, XDL, YDO);
}

void mdiSEITE1::BILD15(int16_t OBJ, float XDL, float YDO)
{
    // Hidden for a plate, like picture 14.
    if (f_.BVERF == 1)
        return;
    diagram({15, -1, &tables_.y, QStringLiteral("M [kNm/m]"), QStringLiteral("#0"), QStringLiteral("Momentenverlauf"),
             Diagram::Line, &f_.M, QStringLiteral("A2_3.M"), true},
            OBJ, XDL, YDO);
}

void mdiSEITE1::BILD13(int16_t OBJ, float XDL, float YDO)
{
    table(13, OBJ, XDL, YDO);
}

void mdiSEITE1::BILD16(int16_t OBJ, float XDL, float YDO)
{
    table(16, OBJ, XDL, YDO);
}

// Works in three stages joined by &&: prepare the object and fill the cells, check the numbers,
// then draw. A failed stage skips the following ones, so no row is drawn from cells that did not
// pass the check.
void mdiSEITE1::table(int n, int16_t OBJ, float XDL, float YDO)
{
    if (nothingFits(OBJ, *pic_[slot(n)]))
        return;
    vb::ErrorScope s(kLaufzeitFehler, QStringLiteral("Bild%1").arg(n));
    s.ownsWork();
    vb::Handle<draw2d::clsTABELLE>& t = tabelle_[slot(n)];
    auto obj = [&]() -> draw2d::clsTABELLE& {
        return vb::object(t);
    };
    using V = vb::Variant;
    // Picture 13 is the general data with a head; 16 is the extreme values, without a head but
    // with a title.
    const bool general = n == 13;
    Cells head, body;
    const bool ok = s.run({
        [&] {
            if (OBJ == 0)
                pic_[slot(n)]->surface().cls();
        },
        [&] {
            if (OBJ == 0 || OBJ == 1)
                t = std::make_unique<draw2d::clsTABELLE>();
        },
        [&] {
            if (OBJ != 0 && OBJ != 1)
                return;
            float EXDL = 0, EYDO = 0;
            surface::OutputSurface* device = bindDevice(n, OBJ, XDL, YDO, EXDL, EYDO);
            obj().setEOBJEKT(device);
            obj().setEXDL(EXDL);
            obj().setEYDO(EYDO);
        },
        [&] {
            draw2d::clsTABELLE& o = obj();
            if (general) {
                // A method that is neither beam nor plate keeps the new object's own value.
                if (f_.BVERF == 0)
                    o.setERO(10);
                else if (f_.BVERF == 1)
                    o.setERO(2.5f);
                o.setERZ(1.5f);
                o.setEZA(1);
                o.setEZH(3.6f);
                o.setERL(4);
                o.setELSB(pages::generalDataColumns());
                o.setELGIT({V(int16_t(0)), V(int16_t(0))});
                o.setELGITLEER({V(int16_t(1)), V(int16_t(1))});
                o.setELFORMAT({QString(), QString(), QString()});
                o.setELA({V(int16_t(0)), V(int16_t(2)), V(int16_t(0))});
            } else {
                // The line switches set before the widths are emptied by them, as they were.
                o.setERL(4);
                o.setERO(10);
                o.setELGIT({V(int16_t(0)), V(int16_t(0))});
                o.setELGITLEER({V(int16_t(0)), V(int16_t(0))});
                o.setERZ(1.5f);
                o.setEZA(1);
                o.setELFORMAT({QString(), QStringLiteral("#0.00"), QString()});
                o.setELA({V(int16_t(0)), V(int16_t(2)), V(int16_t(0))});
                o.setELSB({20, 15, 14});
            }
        },
        [&] {
            // The cells are collected before any drawing. The head stays empty for picture 16, and
            // only picture 13 draws one.
            if (general) {
                head = generalDataHead();
                if (!acc_)
                    vb::raise(vb::err::ObjectVariable);
                body = generalDataBody(f_, *acc_);
            } else {
                body = extremeValuesBody(f_);
            }
        },
    }) && dataDrawable(s, [&] {
        requireFinite(head);
        requireFinite(body);
    }) && s.run({
        [&] {
            obj().LINIENEINSTELLUNGEN(0, 0, 0);
            obj().SCHRIFTEINSTELLUNGEN(QString(), 0, false, false, false, 0);
        },
        [&] {
            if (general)
                obj().TABELLE(head, draw2d::clsTABELLE::Kopf);
        },
        [&] { obj().TABELLE(body, draw2d::clsTABELLE::Rumpf); },
    });
    // The general data has no title, and a table that failed gets none either.
    if (!ok || general)
        return;
    s.run({
        [&] { obj().SCHRIFTEINSTELLUNGEN(QString(), 8, true, false, false, 0); },
        [&] { obj().TITEL(V(QStringLiteral("Extremwerte"))); },
    });
}

// ---- printing and options ---------------------------------------------------------------

void mdiSEITE1::DRUCKEN()
{
    vb::ErrorScope s(kLaufzeitFehler, QStringLiteral("Drucken von Seite 1"));
    Printer& printer = host_.printer();
    // Each print step goes through this wrapper, so a step that ends the printing also discards
    // the sheet begun so far. It returns false and the caller just leaves.
    auto step = [&](const std::function<void()>& f) {
        if (s.step(f))
            return true;
        printer.KillDoc(); // Cancel: nothing of this sheet is printed
        return false;
    };
    if (!step([&] {
            printer.setScaleMode(surface::smMillimeters);
            printer.PaperSize = 9;
            printer.Orientation = 2;
        }))
        return;
    if (!step([&] {
            if (hbokf_)
                KOPFFUSSAUSGABE(1);
        }))
        return;
    // A page closed meanwhile leaves no half sheet on the printer for the next print.
    const auto closed = [&] {
        printer.KillDoc();
    };
    if (!yield())
        return closed();
    // In the order of place_ and kPrintShift: index 0 is picture 11 in all three, and the loop
    // relies on it.
    const std::array<void (mdiSEITE1::*)(int16_t, float, float), 6> draw = {
        &mdiSEITE1::BILD11, &mdiSEITE1::BILD12, &mdiSEITE1::BILD13,
        &mdiSEITE1::BILD14, &mdiSEITE1::BILD15, &mdiSEITE1::BILD16};
    for (size_t i = 0; i < draw.size(); ++i) {
        // The clip moves by the same shift as the drawing; with different shifts an edge would be
        // cut off. Picture 14 with its top at 100 mm is clipped and drawn from 113 mm, while the
        // upper row moves by 8 mm, which opens the 5 mm gap between the rows.
        if (!step([&] {
                // On paper, as in its box on the screen, a picture draws nothing beyond its place.
                const Twips& t = place_[i];
                printer.surface().setClip({float(t.left / kTwipsPerMm) + kPrintShift[i][0],
                                           float(t.top / kTwipsPerMm) + kPrintShift[i][1],
                                           float(t.width / kTwipsPerMm), float(t.height / kTwipsPerMm)});
                (this->*draw[i])(1, kPrintShift[i][0], kPrintShift[i][1]);
            }))
            return;
        if (!yield())
            return closed();
    }
    // The clip is lifted first, so that the last picture's rectangle does not stay on the
    // printer's shared surface.
    if (!step([&] {
            printer.surface().clearClip();
            printer.EndDoc();
        }))
        return;
    // Back on the screen: the header, footer and pictures are bound to it again.
    if (!s.step([&] {
            if (hbokf_)
                KOPFFUSSAUSGABE(0);
        }))
        return;
    // Gives each picture a new object bound to its box. The result can be ignored, as nothing of
    // the page is used afterwards.
    drawPicturesOnScreen();
}

// ---- keys, mouse, unload ------------------------------------------------------------------

void mdiSEITE1::Form_Unload()
{
    // Both closeEvent and the destructor come here; the second call has nothing left to release.
    if (unloaded_)
        return;
    // Set before the releases. The drawing objects go while the boxes they draw on still exist;
    // the boxes and f_ stay until the page is destroyed.
    unloaded_ = true;
    bar_ = nullptr;
    acc_.reset();
    kopffuss_.reset();
    for (auto& g : grafik_)
        g.reset();
    grafik3d_.reset();
    for (auto& t : tabelle_)
        t.reset();
}

bool mdiSEITE1::event(QEvent* e)
{
    // The page's own keys are claimed before Qt's normal handling; eventFilter does the same for
    // the boxes, which have the focus after a click.
    if (claimPageKey(e, pageKey()))
        return true;
    return PageWindow::event(e);
}

float mdiSEITE1::LININT(float X1, float X2, float X, float Y1, float Y2)
{
    return draw2d::geo::LININT(X1, X2, X, Y1, Y2);
}

void mdiSEITE1::keyPressEvent(QKeyEvent* e)
{
    ui::guarded("mdiSEITE1 KeyDown", [&] { Form_KeyDown(vbKeyCode(*e), vbShift(e->modifiers())); });
}

bool mdiSEITE1::eventFilter(QObject* watched, QEvent* e)
{
    // Only the six picture boxes are handled here. Other watched objects, and those that are not
    // widgets, go to the base class.
    auto* box = qobject_cast<QWidget*>(watched);
    if (!box || std::find(pic_.begin(), pic_.end(), box) == pic_.end())
        return PageWindow::eventFilter(watched, e);
    if (claimPageKey(e, pageKey()))
        return true;
    switch (e->type()) {
    case QEvent::KeyPress:
        // Key preview: the page sees the keys of its pictures first.
        keyPressEvent(static_cast<QKeyEvent*>(e));
        // Returning true keeps the box from handling the key a second time.
        return true;
    case QEvent::MouseButtonPress: {
        // A press gives the picture the focus; the right button on a diagram opens its options.
        box->setFocus(Qt::MouseFocusReason);
        // The Tag set in the constructor, so "14" gives 14. Pictures 13 and 16 are tables and open
        // no diagram options.
        const int n = box->property("Tag").toString().toInt();
        if (static_cast<QMouseEvent*>(e)->button() == Qt::RightButton && n != 13 && n != 16)
            ui::guarded("picBILD MouseDown", [&] { host_.showDiagramOptions(*this, n); });
        return true;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return true; // a click on a picture is not a click on the page
    default:
        return PageWindow::eventFilter(watched, e);
    }
}

// Releases and deregisters at once, because a closed window need not be deleted right away; the
// destructor repeats both calls.
void mdiSEITE1::closeEvent(QCloseEvent* e)
{
    Form_Unload();
    host_.registry().remove(*this);
    PageWindow::closeEvent(e);
}

} // namespace pages::result
