/*
 * Binds the drawing object to a device, sets its pen and font, and writes marked-up text. Binding
 * a device comes first: it supplies the pixel factor handed to the pen and the picture size from
 * which the text area is cut. Text passes through one chain: data values become exponents on
 * logarithmic axes, then device mm, are measured without markup, tested against the picture area
 * and printed from a computed start point. The font slots are shared state, and slot 0 holds the
 * device font as it was before the text.
 */
#include "draw3d/grafik3d.h"
#include "platform/vb/boxtexts.h"

#include "draw2d/devicesettings.h"
#include "platform/vb/errorscope.h"
#include "platform/vb/runtime.h"

#include <cmath>

namespace draw3d {

namespace {

// The tables every axis starts with.
draw2d::geo::AxisTables defaultTables()
{
    draw2d::geo::AxisTables t;
    t.MIN = {0, 1, 2, 5, 10, 20, 50, 100};
    t.DIFF = {1, 2, 5, 10, 20, 50, 100};
    t.IT = {2, 2, 5, 10, 10, 10, 10};
    t.GIT = {1, 1, 1, 1, 1, 1, 1};
    // Labels start with the same steps as the grid, the pairing that the grid-step setters keep
    // too.
    t.ZL = t.GIT;
    return t;
}

} // namespace

cls3DGRAFIK::cls3DGRAFIK(const store::Session& session) : session_(session), eid_(session.activeSet())
{
    for (Axis* a : {&x_, &y_, &z_})
        a->tables = defaultTables();
}

cls3DGRAFIK::~cls3DGRAFIK()
{
    device_ = nullptr;
    slots_ = draw2d::FontSlots{};
}

surface::OutputSurface& cls3DGRAFIK::device() const
{
    return vb::object(device_);
}

// A null device only unbinds: pixel factor, picture size and font slots keep the values of the
// device before.
void cls3DGRAFIK::setEOBJEKT(surface::OutputSurface* device)
{
    device_ = device;
    if (!device_)
        return;
    const surface::PixelProbe p = surface::probePixels(*device_);
    // Pixels per device unit: a probe 200 pixels wide over 50 units gives 4.
    xPixel_ = vb::divideSingle(p.pixelWidth, p.right - p.left);
    // Overwrites any size set by hand, so a caller wanting a smaller picture sets ELX and ELY
    // after binding.
    ELX_ = static_cast<float>(device_->width() / surface::kTwipsPerMm);
    ELY_ = static_cast<float>(device_->height() / surface::kTwipsPerMm);
    SCHRIFTEINSTELLUNGEN(QString(), 0, false, false, false, 0);
}

void cls3DGRAFIK::LINIENEINSTELLUNGEN(int16_t LINIENART, float LINIENBREITE, int32_t FARBE)
{
    // The values written back land in this local and are dropped; callers who need them use the
    // other overload.
    PenArgs a{LINIENART, LINIENBREITE, FARBE};
    LINIENEINSTELLUNGEN(a);
}

void cls3DGRAFIK::LINIENEINSTELLUNGEN(PenArgs& a)
{
    draw2d::setPen(device_, xPixel_, a, (vb::kLaufzeitError + QStringLiteral(" ")),
                   QStringLiteral("Sub LINIENEINSTELLUNGEN, Klassenmodul cls3DGRAFIK"),
                   draw2d::PenOrder::ModeFirst);
}

void cls3DGRAFIK::pen(int16_t style, int colour)
{
    LINIENEINSTELLUNGEN(style, 0, vb::QBColor(colour));
}

void cls3DGRAFIK::SCHRIFTEINSTELLUNGEN(const QString& SCHRIFTART, uint8_t SCHRIFTGROESSE,
                                       bool FETT, bool UNTERSTRICHEN, bool KURSIV, int32_t FARBE)
{
    draw2d::setFont(device_, slots_, SCHRIFTART, SCHRIFTGROESSE, FETT, UNTERSTRICHEN, KURSIV, FARBE,
                    (vb::kLaufzeitError + QStringLiteral(":")));
}

float cls3DGRAFIK::WINKEL(float X1, float Y1, float X2, float Y2)
{
    // The constant is pi/180, so radians become degrees: 1.5708 gives 90.
    return static_cast<float>(static_cast<double>(draw2d::geo::WINKEL(X1, Y1, X2, Y2)) / 0.017453292);
}

void cls3DGRAFIK::DREHTEXT(const QString& segment, int16_t angle, float x, float y, uint8_t size,
                           const QString& fontName)
{
    draw2d::drawRotatedSegment(device(), segment, angle, x, y, size, fontName);
}

void cls3DGRAFIK::TEXT3D(float X, float Y, float Z, const QString& TEXT, int16_t KO, int16_t AL,
                         int16_t ARX, int16_t ARY)
{
    if (KO == 1 && etyp3d_ == 0 && !fitValid_)
        return; // no sound view to place a data point in
    vb::ErrorScope scope((vb::kLaufzeitError + QStringLiteral(": ")),
                         QStringLiteral("Sub TEXT3D, Klassenmodul cls3DGRAFIK"));
    // These stand for unturned text of no size if a step below fails and the scope goes on.
    float c = 1, s = 0, W = 0, H = 0;
    bool visible = true;
    scope.run({
        [&] {
            if (KO == 1 && x_.SKT == 1)
                X = log10of(X);
        },
        [&] {
            if (KO == 1 && y_.SKT == 1)
                Y = log10of(Y);
        },
        [&] {
            if (KO == 1 && z_.SKT == 1)
                Z = log10of(Z);
        },
        [&] {
            // X and Y are input and output at once, which works because the projection takes its
            // inputs by value. The logarithms must come first, as it expects exponents.
            if (KO == 1 && etyp3d_ == 0)
                KOORDTRANSAXO(X, Y, Z, X, Y);
            else if (KO == 2) {
                X += EXDL_;
                Y += EYDO_;
            }
        },
        [&] {
            const float a = static_cast<float>(AL) * 0.017453292f;
            c = static_cast<float>(std::cos(static_cast<double>(a)));
            s = static_cast<float>(std::sin(static_cast<double>(a)));
        },
        [&] { slots_.slot[0] = device().font(); },
        [&] {
            // Markup characters are not printed, so they must not count in the width.
            const QString plain = draw2d::stripMarkup(TEXT);
            W = device().textWidth(plain);
            H = device().textHeight(plain);
        },
        [&] {
            if (KO != 1)
                return;
            // The area inside the margins, widened by 1 mm on each side: EXDL 10, RL 20, ELX 160
            // and RR 15 give 29 to 156 across.
            const draw2d::geo::ClipBox area{EXDL_ + v_.RL - 1, EYDO_ + v_.RO - 1,
                                            EXDL_ + ELX_ - v_.RR + 1, EYDO_ + ELY_ - v_.RU + 1};
            visible = draw2d::geo::textFits(area, X, Y, W, H, c, ARX, ARY);
        },
    });
    if (scope.left() || !visible)
        return;
    const draw2d::geo::Point start = draw2d::geo::textStart(X, Y, W, H, c, s, ARX, ARY);
    const float XA = start.x, YA = start.y;
    // Counted here so that only errors from the printing itself trigger the font reset below.
    const int errorsBefore = scope.errors();
    scope.run([&] {
        draw2d::MarkupOptions o;
        o.angle = AL;
        o.greekLift = false;
        o.groupShiftOnPrinter = true;
        o.lineFeed = false;
        if (!draw2d::printMarkup(device(), slots_, XA, YA, TEXT, o))
            scope.show(vb::RtError(vb::err::NoNumber, QString())); // a group without ","
    });
    // Going on after an error inside a segment still ends with the font of slot 0.
    if (!scope.left() && scope.errors() > errorsBefore && device_ && slots_.slot[0])
        device_->setFont(*slots_.slot[0]);
}

} // namespace draw3d
