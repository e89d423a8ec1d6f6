#include "pages/input/mdieseite1.h"
#include "platform/vb/boxtexts.h"

#include "draw2d/grafik.h"
#include "draw2d/kopffuss.h"
#include "draw2d/scrollbar.h"
#include "draw2d/tabelle.h"
#include "draw3d/grafik3d.h"
#include "pages/drawingoptions.h"
#include "pages/finitedata.h"
#include "pages/host.h"
#include "pages/input/legend.h"
#include "pages/legend.h"
#include "pages/picturerow.h"
#include "pages/input/plateview.h"
#include "pages/plate/figures.h"
#include "pages/input/tables.h"
#include "pages/keys.h"
#include "pages/printer.h"
#include "pages/registry.h"
#include "platform/ui/boundary.h"
#include "platform/vb/errorscope.h"
#include "platform/vb/runtime.h"
#include "store/clsdaten.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QProgressBar>
#include <algorithm>
#include <cmath>

namespace pages::input {

namespace {

const QString kFehler = (vb::kLaufzeitFehler + QStringLiteral(": "));
constexpr int kFirst = 111;

int slot(int number) { return number - kFirst; }

// Output to the screen or the printer gets a fresh drawing object; any other OBJ draws
// again with the one kept, its device and offsets.
template <class T, class... Args>
void renew(int16_t OBJ, vb::Handle<T>& object, const Args&... args)
{
    if (OBJ == 0 || OBJ == 1)
        object = std::make_unique<T>(args...);
}

std::vector<float> singles(const std::vector<double>& v) { return {v.begin(), v.end()}; }

std::vector<vb::Variant> variants(const std::vector<double>& v)
{
    std::vector<vb::Variant> out;
    for (double d : v)
        out.emplace_back(static_cast<int16_t>(d));
    return out;
}

// The five tables of axis 0 (x) or 1 (y), in the engine's order: the grid steps before
// the label steps, which setting the grid steps overwrites.
void setAxisTables(draw2d::clsGRAFIK& g, int axis, const draw2d::geo::AxisTables& t)
{
    using G = draw2d::clsGRAFIK;
    using Set = void (G::*)(std::vector<double>);
    const Set set[2][5] = {{&G::setELXMIN, &G::setELXDIFF, &G::setELXIT, &G::setELXGIT, &G::setELXZL},
                           {&G::setELYMIN, &G::setELYDIFF, &G::setELYIT, &G::setELYGIT, &G::setELYZL}};
    const std::vector<double>* values[5] = {&t.MIN, &t.DIFF, &t.IT, &t.GIT, &t.ZL};
    for (int i = 0; i < 5; ++i)
        (g.*set[axis][i])(*values[i]);
}

// A moment's half circle in device millimetres, clipped by the picture alone: at an end of
// the beam its outer quarter lies beyond the diagram's frame, and with it the arrowhead of
// one sense, so the user could not tell which way the moment turns.
void drawMoment(draw2d::clsGRAFIK& g, const Figure& f)
{
    float xm = f.XM, ym = f.YM, xr = f.XM + f.R, yr = f.YM;
    float XP = 0, YP = 0, XR = 0, YR = 0;
    g.KOORDTRANS(xm, ym, XP, YP);
    g.KOORDTRANS(xr, yr, XR, YR);
    g.KREIS(XP, YP, std::hypot(XR - XP, YR - YP), f.AL1, f.AL2, f.LAGEPFEIL, f.BOKREISP, 0);
}

// The picture procedures in picture order.
using PictureProc = void (mdiESEITE1::*)(int16_t, float, float);
const PictureProc kPictures[5] = {&mdiESEITE1::BILD111, &mdiESEITE1::BILD112, &mdiESEITE1::BILD113,
                                  &mdiESEITE1::BILD114, &mdiESEITE1::BILD115};

} // namespace

mdiESEITE1::mdiESEITE1(pages::PageHost& host, QWidget* parent) : PageWindow(host, parent)
{
    setObjectName(QStringLiteral("mdiESEITE1"));
    setWindowTitle(QStringLiteral("Seite 1"));
    setFocusPolicy(Qt::StrongFocus);
    surface().setScaleMode(surface::smMillimeters);
}

mdiESEITE1::~mdiESEITE1()
{
    host_.registry().remove(*this);
    // Release in the order of the unload: accessors, header/footer, then the pictures.
    E1_.reset(), E2_.reset(), E2_1_.reset(), E2_2_.reset(), E2_3_.reset(), E3_.reset(), E4_.reset(),
        G0_.reset();
    kopffuss_.reset();
    engine111_.reset(), plate111_.reset(), table112_.reset(), engine113_.reset(), table114_.reset(), table115_.reset();
    bar115_.reset();
}

void mdiESEITE1::Form_Load()
{
    host_.registry().add(*this);
    // Layout in millimetres; the widgets take the pixels of the screen's resolution.
    const double pxPerMm = (logicalDpiY() > 0 ? logicalDpiY() : 96) / 25.4;
    const auto px = [&](float mm) { return static_cast<int>(std::lround(mm * pxPerMm)); };
    const QSize size = host_.pageSize();
    resize(size.isValid() ? size : QSize(px(297), px(210)));
    const auto layout = pictureLayout();
    for (int i = 0; i < 5; ++i) {
        auto* box = new surface::PictureBox(this);
        box->setObjectName(QStringLiteral("picBILD%1").arg(kFirst + i));
        const Rect& r = layout[static_cast<size_t>(i)];
        // The legend takes the whole pixels its heading needs.
        const int width = kFirst + i == 113 ? pages::legendPixelWidth(r.width, box->surface().dpiX()) : px(r.width);
        box->setGeometry(px(r.left), px(r.top), width, px(r.height));
        box->surface().setScaleMode(surface::smMillimeters);
        box->setFocusPolicy(Qt::ClickFocus);
        box->installEventFilter(this);
        pics_[static_cast<size_t>(i)] = box;
    }
    // The legend is wider than it is placed when its heading needs it: it lies on top of
    // any picture it reaches over, or that picture hides the legend's texts.
    pics_[2]->raise();
    vsc115_ = new QScrollBar(Qt::Vertical, pics_[4]);
    vsc115_->setObjectName(QStringLiteral("vscBILD115"));
    vsc115_->hide();
    vsc115_->installEventFilter(this);
    bar115_ = std::make_unique<draw2d::PictureScrollBar>(vsc115_, pics_[4]->surface());
    // The table follows its bar at once.
    connect(vsc115_, &QScrollBar::valueChanged, this, ui::guard("vscBILD115_Change", [this](int) {
                if (!drawing115_)
                    BILD115(0, 0, 0);
            }));

    hbokf_ = hbokfs_ = true;
    auto open = [&](const char* name) {
        auto d = std::make_unique<store::clsDATEN>(host_.cnnX());
        d->setETABELLE(QString::fromLatin1(name));
        return d;
    };
    E1_ = open("E1"), E2_ = open("E2"), E2_1_ = open("E2_1"), E2_2_ = open("E2_2");
    E2_3_ = open("E2_3"), E3_ = open("E3"), E4_ = open("E4"), G0_ = open("G0");

    refused_.clear();
    data_ = readPageData({*E1_, *E2_, *E2_1_, *E2_2_, *E2_3_, *E3_});
    erstaufbau_ = firstDrawing(*G0_, data_.ID, data_.BVERF);
    // The structure view draws with the set's drawing options: one the view options would not
    // write is named once, and the page is not drawn. A first drawing stores its own scales.
    {
        vb::ErrorScope sc(kFehler, QStringLiteral("Bild111"));
        sc.ownsWork();
        if (!refused_.fit(sc, [&] { requireDrawingOptions(*E4_, !erstaufbau_); }))
            refused_.endLoad();
    }

    KOPFFUSSAUSGABE(0);
    if (!yield())
        return;
    const int progress[5] = {5, 35, 50, 65, 80};
    for (size_t i = 0; i < 5; ++i) {
        setProgress(progress[i]);
        (this->*kPictures[i])(0, 0, 0);
        if (!yield())
            return;
    }
    setProgress(90);
    erstaufbau_ = false;
    refused_.endLoad();
}

void mdiESEITE1::setProgress(int value)
{
    if (QProgressBar* bar = host_.progressBar())
        bar->setValue(value);
}

surface::PictureBox& mdiESEITE1::picture(int number) const
{
    return *pics_.at(static_cast<size_t>(slot(number)));
}

draw2d::clsGRAFIK* mdiESEITE1::engine(int number) const
{
    return number == 111 ? engine111_.get() : number == 113 ? engine113_.get() : nullptr;
}

draw2d::clsTABELLE* mdiESEITE1::table(int number) const
{
    switch (number) {
    case 112: return table112_.get();
    case 114: return table114_.get();
    case 115: return table115_.get();
    default: return nullptr;
    }
}

Rect mdiESEITE1::placed(int number) const
{
    // The box as the screen holds it, in whole pixels: paper uses the same size, so that
    // the scales a first drawing stored from the screen fit the printed picture too.
    const QRect g = picture(number).geometry();
    const double mmPerPx = surface::kTwipsPerInch / picture(number).surface().dpiX() / surface::kTwipsPerMm;
    const auto mm = [&](int px) { return static_cast<float>(px * mmPerPx); };
    return {mm(g.x()), mm(g.y()), mm(g.width()), mm(g.height())};
}

void mdiESEITE1::clearPicture(int16_t OBJ, int number)
{
    if (OBJ == 0)
        picture(number).surface().cls();
}

// --- Structure view (111) -------------------------------------------------------------------

void mdiESEITE1::bindEngine(draw2d::clsGRAFIK& g, int16_t OBJ, int number, float XDL, float YDO)
{
    if (OBJ == 1) {
        const Rect r = placed(number);
        g.setEOBJEKT(&host_.printer().surface());
        g.setEXDL(r.left + XDL);
        g.setEYDO(r.top + YDO);
        g.setELX(r.width);
        g.setELY(r.height);
    } else if (OBJ == 0) {
        g.setEOBJEKT(&picture(number).surface());
        g.setEXDL(0);
        g.setEYDO(0);
    }
}

void mdiESEITE1::BILD111(int16_t OBJ, float XDL, float YDO)
{
    if (nothingFits(OBJ, picture(111)))
        return;
    vb::ErrorScope sc(kFehler, QStringLiteral("Bild111"));
    sc.ownsWork();
    const bool beam = data_.BVERF == 0;
    if (!sc.run({
            [&] { clearPicture(OBJ, 111); },
            [&] {
                if (beam)
                    renew(OBJ, engine111_, host_.session());
                else
                    renew(OBJ, plate111_, host_.session());
            },
            [&] { layers_ = readLayers(*E4_); },
        }))
        return;
    if (!dataDrawable(sc, [&] { requireStructureData(data_); })) {
        legendScalesOnly(sc);
        return;
    }
    if (beam && engine111_)
        beamView(sc, *engine111_, OBJ, XDL, YDO);
    else if (!beam && plate111_)
        plateView(sc, *plate111_, OBJ, XDL, YDO);
}

void mdiESEITE1::legendScalesOnly(vb::ErrorScope& sc)
{
    sc.run({
        [&] {
            if (erstaufbau_)
                store::writeLoadScales(*E4_, data_.BVERF == 0 ? firstBeamScales(data_) : firstPlateScales(data_));
        },
        [&] { scales_ = store::readLoadScales(*E4_); },
    });
}

PictureSettings mdiESEITE1::viewSettings(const draw3d::cls3DGRAFIK* g) const
{
    const Rect r = pictureLayout()[0];
    PictureSettings p{111, r.width, r.height, g != nullptr, {}};
    if (!g) {
        // A beam's bounds come from its length every time.
        const auto x = beamAxisX(), y = beamAxisY();
        p.axes = {{'X', x.MIN, x.DIFF, false}, {'Y', y.MIN, y.DIFF, false}};
        return p;
    }
    // The bounds come from the plate's size every time, the stored ones are not read.
    p.axes = {{'X', g->ELXMIN(), g->ELXDIFF(), false},
              {'Y', g->ELYMIN(), g->ELYDIFF(), false},
              {'Z', g->ELZMIN(), g->ELZDIFF(), false}};
    return p;
}

void mdiESEITE1::plateView(vb::ErrorScope& sc, draw3d::cls3DGRAFIK& g, int16_t OBJ, float XDL, float YDO)
{
    const float L = data_.L, B = data_.B;
    const Rect r = placed(111);
    const store::Selection row = pages::pictureRow(111);
    float ZMIN = 0, ZMAX = 0;
    float f = 0;
    if (!sc.run({
            [&] {
                if (OBJ == 1) {
                    g.setEOBJEKT(&host_.printer().surface());
                    g.setEXDL(r.left + XDL);
                    g.setEYDO(r.top + YDO);
                } else if (OBJ == 0) {
                    g.setEOBJEKT(&picture(111).surface());
                    g.setEXDL(0);
                    g.setEYDO(0);
                }
            },
            [&] { g.setEIDOBJEKT(111); },
            [&] {
                g.setELX(r.width);
                g.setELY(r.height);
            },
            [&] { setPlateEngine(g, data_.ID); },
            [&] {
                if (erstaufbau_)
                    writePlateViewDefaults(*G0_, L, B);
            },
        }))
        return;
    if (!refused_.fit(sc, [&] { requireSettings(*G0_, viewSettings(&g)); })) {
        legendScalesOnly(sc);
        return;
    }
    if (!sc.run({
            [&] { g.LINIENEINSTELLUNGEN(0, 0, vb::QBColor(0)); },
            [&] { g.SCHRIFTEINSTELLUNGEN(QStringLiteral("Arial"), 8); },
            // The box spans the longer side in every direction: a plate wider than long lies
            // whole inside its axes too.
            [&] {
                const float side = std::max(L, B);
                g.SKALEN3D(-1, {0, side}, {0, side}, {0, side});
            },
            [&] {
                if (erstaufbau_)
                    store::writeLoadScales(*E4_, firstPlateScales(data_));
            },
            // The legend reads the scales whether the view could be fitted or not.
            [&] { scales_ = store::readLoadScales(*E4_); },
        }))
        return;
    // A view that could not be fitted (its one box was shown) draws nothing more and leaves
    // the z factor as it was.
    if (!g.fitValid())
        return;
    if (!sc.run({
            [&] { G0_->DTVS(QStringLiteral("ZMIN"), ZMIN, row); },
            [&] { G0_->DTVS(QStringLiteral("ZMAX"), ZMAX, row); },
            [&] { f = pages::plate::zFactor(g, ZMIN, ZMAX); },
            [&] { zfaktor_ = f; },
            [&] { g.SCHRIFTEINSTELLUNGEN(QString(), 8, true); },
            [&] { g.TEXT3D(10, 3, 4, QStringLiteral("Bemessungssituation"), 2); },
        }))
        return;
    const pages::plate::Plate plate{L, B};
    const pages::plate::FigurePens thin{0};
    if (!pages::plate::outline(sc, g, plate))
        return;
    if (layers_.BO0 == 1 && !pages::plate::distributedLoad(sc, g, plate, data_.P, scales_.SPMP, f, thin))
        return;
    // A set without point loads has one row of zeros: it draws no cross at (0, 0).
    const pages::plate::PointLoads loads{data_.X, data_.Y, data_.PE3, data_.MX, data_.MY,
                                         data_.AN > 0 ? data_.MAXI + 1 : 0};
    if (layers_.BO1 == 1 && !pages::plate::pointLoads(sc, g, plate, loads, scales_.KMAL, f))
        return;
    if (layers_.BO2 == 1 && !pages::plate::bedding(sc, g, plate, data_.KM, scales_.BM, f, thin))
        return;
    if (layers_.BO4 == 1 && !edgeLoads(sc, g, data_, scales_.RM, f))
        return;
    if (layers_.BO3 == 1)
        pages::plate::sectionGrid(sc, g, plate, at(data_.IT, 0), at(data_.IT, 1));
}

void mdiESEITE1::beamView(vb::ErrorScope& sc, draw2d::clsGRAFIK& g, int16_t OBJ, float XDL, float YDO)
{
    const float L = data_.L;
    float MY = 0;
    if (!sc.step([&] {
            if (erstaufbau_)
                writeBeamViewDefaults(*G0_);
            else
                freeBeamViewScales(*G0_);
        }))
        return;
    if (!refused_.fit(sc, [&] { requireSettings(*G0_, viewSettings(nullptr)); })) {
        legendScalesOnly(sc);
        return;
    }
    if (!sc.run({
            [&] { g.setEID(data_.ID); },
            [&] { g.setEIDOBJEKT(111); },
            [&] { bindEngine(g, OBJ, 111, XDL, YDO); },
            [&] {
                g.setEBOXMIN(true);
                g.setEBOXMAX(true);
                g.setEBOYMIN(true);
                g.setEBOYMAX(true);
            },
            [&] { g.setEAXEX(1); },
            [&] { g.setEAXEY(0); },
            [&] {
                g.setESKTX(0);
                g.setESKTY(0);
            },
            [&] {
                setAxisTables(g, 0, beamAxisX());
                g.setETEXTX(QStringLiteral("x [m]"));
                g.setESKZX(QString());
            },
            [&] {
                setAxisTables(g, 1, beamAxisY());
                g.setETEXTY(QString());
                g.setESKZY(QString());
            },
            [&] { g.LINIENEINSTELLUNGEN(); },
            [&] { g.SCHRIFTEINSTELLUNGEN(); },
            // The axes span the beam as it is stored now, as on its first drawing: bounds
            // stored for an earlier length would leave the beam or its loads outside.
            [&] { g.SKALEN(-1, std::vector<float>{0, L}, std::vector<float>{-L / 2, L / 2}); },
            [&] {
                if (erstaufbau_)
                    store::writeLoadScales(*E4_, firstBeamScales(data_));
            },
            // Loads are drawn along y: the view's y scale makes them as long as the legend says.
            [&] { G0_->DTVS(QStringLiteral("MY"), MY, pages::pictureRow(111)); },
            [&] { scales_ = store::readLoadScales(*E4_); },
            [&] { g.SCHRIFTEINSTELLUNGEN(QString(), 8, true); },
            [&] { g.TEXT(9, 5, QStringLiteral("Bemessungssituation"), 2); },
            [&] { g.SCHRIFTEINSTELLUNGEN(); },
        }))
        return;

    std::vector<Figure> figures;
    if (!sc.step([&] { figures = beamFigures(data_, layers_, scales_, MY); }))
        return;
    std::optional<std::pair<int32_t, float>> pen;
    for (const Figure& f : figures) {
        const bool go = sc.step([&] {
            if (!pen || pen->first != f.colour || pen->second != f.width) {
                g.LINIENEINSTELLUNGEN(0, f.width, f.colour);
                pen = std::make_pair(f.colour, f.width);
            }
            if (f.kind == Figure::Line)
                g.POLYGON({f.line.x0, f.line.x1}, {f.line.y0, f.line.y1}, 0, 0, 0, QString(), 0,
                          f.line.LAGEPFEIL, false);
            else
                drawMoment(g, f);
        });
        if (!go)
            return;
    }
}

// --- Scale legend (113) ---------------------------------------------------------------------

void mdiESEITE1::BILD113(int16_t OBJ, float XDL, float YDO)
{
    // The legend states the scales of the structure view's last drawing.
    if (nothingFits(OBJ, picture(113)))
        return;
    vb::ErrorScope sc(kFehler, QStringLiteral("Bild113"));
    sc.ownsWork();
    const Rect r = placed(113);
    if (!sc.run({
            [&] { pages::writeLegendRow(*G0_, 113, r.width, r.height); },
            [&] { clearPicture(OBJ, 113); },
            [&] { renew(OBJ, engine113_, host_.session()); },
        }))
        return;
    if (!engine113_)
        return;
    draw2d::clsGRAFIK& g = *engine113_;
    if (!sc.run({
            [&] { g.setEID(data_.ID); },
            [&] { g.setEIDOBJEKT(113); },
            [&] { bindEngine(g, OBJ, 113, XDL, YDO); },
        })
        || !pages::legendHeading(sc, &g))
        return;
    const auto rows = legendRows(scales_);
    for (const LegendRow& row : rows)
        if (!sc.run({
                [&] { g.TEXT(4, row.y, row.label, 2, 0, 0, 1); },
                [&] { pages::writeLegendValue(g, 40, row.y, legendValue(row.scale, row.unit)); },
            }))
            return;
    for (const LegendRow& row : rows)
        if (!sc.run({
                [&] {
                    // Another method sets no pen: the samples stay thin and black.
                    if (data_.BVERF == 0 || data_.BVERF == 1)
                        g.LINIENEINSTELLUNGEN(0, data_.BVERF == 0 ? 0.2f : 0.4f, vb::QBColor(row.qbColour));
                },
                [&] { g.POLYGON({27.5f, 37.5f}, {row.y, row.y}, 0, 0, 0, QString(), 0, 0, false); },
            }))
            return;
}

// --- Tables (112, 114, 115) -----------------------------------------------------------------

void mdiESEITE1::drawTable(int number, int16_t OBJ, float XDL, float YDO, const TableLayout& layout,
                           draw2d::TABELLENDATEN& head, draw2d::TABELLENDATEN& body, bool withBar,
                           const QString& title)
{
    if (nothingFits(OBJ, picture(number)))
        return;
    vb::ErrorScope sc(kFehler, QStringLiteral("Bild%1").arg(number));
    sc.ownsWork();
    vb::Handle<draw2d::clsTABELLE>& slotRef =
        number == 112 ? table112_ : number == 114 ? table114_ : table115_;
    const Rect r = placed(number);
    const bool fresh = OBJ == 0 || OBJ == 1;
    if (!sc.run({
            [&] { clearPicture(OBJ, number); },
            [&] { renew(OBJ, slotRef); },
        }) || !slotRef
        || !dataDrawable(sc, [&] {
               requireFinite(head);
               requireFinite(body);
           }))
        return;
    draw2d::clsTABELLE& t = *slotRef;
    sc.run({
        [&] {
            if (OBJ == 1)
                t.setEOBJEKT(&host_.printer().surface());
            else if (OBJ == 0)
                t.setEOBJEKT(&picture(number).surface());
        },
        [&] {
            if (OBJ == 1) {
                t.setEXDL(r.left + XDL);
                t.setEYDO(r.top + YDO);
            } else if (OBJ == 0) {
                t.setEXDL(0);
                t.setEYDO(0);
            }
        },
        [&] {
            if (number != 112)
                t.setEYBALKEN(withBar ? bar115_.get() : nullptr);
        },
        [&] { t.setERL(layout.ERL); },
        [&] { t.setERO(layout.ERO); },
        [&] {
            if (layout.ERU)
                t.setERU(*layout.ERU);
        },
        [&] { t.setERZ(layout.ERZ); },
        [&] { t.setEZA(layout.EZA); },
        [&] { t.setEZH(layout.EZH); },
        [&] {
            if (number != 112 || fresh)
                t.setELSB(singles(layout.ELSB));
        },
        [&] { t.setELGIT(variants(layout.ELGIT)); },
        [&] { t.setELGITLEER(variants(layout.ELGITLEER)); },
        [&] { t.setELFORMAT(layout.ELFORMAT); },
        [&] { t.setELA(variants(layout.ELA)); },
        [&] { t.LINIENEINSTELLUNGEN(0, 0, 0); },
        [&] { t.SCHRIFTEINSTELLUNGEN(QString(), layout.fontSize, false, false, false, 0); },
        [&] { t.TABELLE(head, 0); },
        [&] { t.TABELLE(body, 1); },
        [&] {
            if (!title.isEmpty())
                t.SCHRIFTEINSTELLUNGEN(QString(), 8, true);
        },
        [&] {
            if (title.isEmpty())
                return;
            // A printed table that shows only a window of its rows says which.
            if (number == 115 && OBJ == 1)
                t.TITEL(vb::Variant(pointLoadTitle(t.EEZ(), t.ELZ(), body.rows())));
            else
                t.TITEL(vb::Variant(title));
        },
    });
}

void mdiESEITE1::BILD112(int16_t OBJ, float XDL, float YDO)
{
    Cells head = generalDataHead();
    Cells body = generalDataBody(data_);
    drawTable(112, OBJ, XDL, YDO, generalDataLayout(), head, body, false, QString());
}

void mdiESEITE1::BILD114(int16_t OBJ, float XDL, float YDO)
{
    EdgeValues v;
    vb::ErrorScope sc(kFehler, QStringLiteral("Bild114"));
    sc.ownsWork();
    if (!sc.step([&] { v = readEdgeValues(*E2_3_, data_.plate()); }))
        return;
    const int16_t method = data_.plate() ? 1 : 0;
    Cells head = edgeLoadHead(method);
    Cells body = edgeLoadBody(data_, v);
    const TableLayout layout = edgeLoadLayout(method);
    drawTable(114, OBJ, XDL, YDO, layout, head, body, false, layout.title);
}

void mdiESEITE1::BILD115(int16_t OBJ, float XDL, float YDO)
{
    const int16_t method = data_.plate() ? 1 : 0;
    Cells head = pointLoadHead(method);
    Cells body = pointLoadBody(data_);
    const TableLayout layout = pointLoadLayout(method);
    // The drawer moves the bar; that must not draw the table again from inside itself.
    const bool outer = !drawing115_;
    drawing115_ = true;
    drawTable(115, OBJ, XDL, YDO, layout, head, body, true, layout.title);
    if (outer)
        drawing115_ = false;
}

// --- Printing and page options --------------------------------------------------------------

void mdiESEITE1::DRUCKEN()
{
    vb::ErrorScope sc(kFehler, QStringLiteral("Drucken von Eingabeseite 1"));
    pages::Printer& printer = host_.printer();
    // Cancel in the box: the sheet is discarded and the screen stays as it is.
    const auto abort = [&] { printer.KillDoc(); };
    if (!sc.run({
            [&] { printer.setScaleMode(surface::smMillimeters); },
            [&] { printer.PaperSize = 9; },
            [&] { printer.Orientation = 2; },
            [&] {
                if (hbokf_)
                    KOPFFUSSAUSGABE(1);
            },
        }))
        return abort();
    if (const auto shifts = printShifts(data_.BVERF)) {
        for (size_t i = 0; i < 5; ++i) {
            const Shift s = (*shifts)[i];
            // On paper, as in its box on the screen, a picture draws nothing beyond its place.
            const Rect r = placed(kFirst + int(i));
            if (!sc.step([&] {
                    printer.surface().setClip({r.left + s.XDL, r.top + s.YDO, r.width, r.height});
                    (this->*kPictures[i])(1, s.XDL, s.YDO);
                }))
                return abort();
            if (i < 4 && !yield())
                return abort(); // the page was closed meanwhile: no half sheet
        }
    }
    if (!sc.step([&] {
            printer.surface().clearClip();
            printer.EndDoc();
        }))
        return abort();
    // The screen again.
    if (!sc.step([&] {
            if (hbokf_)
                KOPFFUSSAUSGABE(0);
        }))
        return;
    for (PictureProc picture : kPictures) {
        if (!sc.step([&] { (this->*picture)(0, 0, 0); }))
            return;
        if (!yield())
            return;
    }
}

void mdiESEITE1::redrawPictures()
{
    for (size_t i = 0; i < 5; ++i) {
        (this->*kPictures[i])(0, 0, 0);
        if (i < 4 && !yield())
            return;
    }
}

void mdiESEITE1::redrawDrawingOptions()
{
    // The legend states the scales the structure view read.
    BILD111(0, 0, 0);
    BILD113(0, 0, 0);
}

int32_t mdiESEITE1::pictureBackColor() const
{
    return pictures().front().box->surface().backColor();
}

std::vector<pages::Picture> mdiESEITE1::pictures() const
{
    // The order of the page's controls.
    std::vector<pages::Picture> out;
    for (int n : {114, 113, 115, 112, 111})
        out.push_back({n, &picture(n)});
    return out;
}

// --- Keys, mouse ----------------------------------------------------------------------------

bool mdiESEITE1::commandKey(QEvent* e)
{
    if (pages::claimPageKey(e, pageKey()))
        return true;
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    const int code = pages::vbKeyCode(*k), shift = pages::vbShift(k->modifiers());
    if (pages::pageKeyCommand(code, shift, pageKey()).kind == pages::KeyCommand::None)
        return false;
    ui::guarded("Form_KeyDown", [&] { Form_KeyDown(code, shift); });
    return true;
}

bool mdiESEITE1::event(QEvent* e)
{
    if (commandKey(e))
        return true;
    return PageWindow::event(e);
}

bool mdiESEITE1::eventFilter(QObject* watched, QEvent* e)
{
    // Key preview: the page sees a key before the picture box or the scroll bar.
    if (commandKey(e))
        return true;
    // A press on a picture is the picture's, never a click on the page; a right click on
    // the structure view opens its view options.
    if (watched != vsc115_ && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease
                               || e->type() == QEvent::MouseButtonDblClick)) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (e->type() == QEvent::MouseButtonPress && watched == pics_[0] && m->button() == Qt::RightButton)
            ui::guarded("picBILD111_MouseDown", [&] { host_.showDiagramOptions(*this, 111); });
        return true;
    }
    return PageWindow::eventFilter(watched, e);
}

} // namespace pages::input
