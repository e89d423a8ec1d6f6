/*
 * Turns drawing requests in world units or millimetres into calls on a bound output device, with
 * the arithmetic left to the geo functions and the settings held in one shared Diagram. Binding a
 * device comes first, because it sets the picture size, the pixel factors and the font slots that
 * later calls read. Points pass through KOORDTRANS, lines are clipped before they reach the
 * device, and an arrowhead is three such lines. Text is placed, measured and tested for fit before
 * anything is printed. Most drawing steps run inside an error scope as separate lambdas, so
 * results shared between steps live outside them.
 */
#include "draw2d/grafik.h"

#include "platform/vb/boxtexts.h"
#include "platform/db/recordset.h"
#include "platform/vb/errorscope.h"
#include "platform/vb/runtime.h"

#include <cmath>
#include <functional>

namespace draw2d {

namespace {
const QString kFehler = vb::kLaufzeitFehler + QStringLiteral(": ");

// A point that the transform cannot place (a scale of zero, a position beyond any number)
// fails through the picture's settings, which every further point meets again: the picture
// reports it once.
float placed(const std::function<float()>& transform)
{
    try {
        return transform();
    } catch (const vb::RtError& e) {
        throw e.reaching(vb::Reach::Work);
    }
}
} // namespace

clsGRAFIK::clsGRAFIK(const store::Session& session) : session_(session), eid_(session.activeSet()) {}

clsGRAFIK::~clsGRAFIK()
{
    // The scroll bars and the device are borrowed: the pointers are cleared and nothing is
    // deleted.
    xBalken_ = nullptr;
    yBalken_ = nullptr;
    slots_ = FontSlots{};
    device_ = nullptr;
}

surface::OutputSurface& clsGRAFIK::device() const
{
    return vb::object(device_);
}

void clsGRAFIK::setEOBJEKT(surface::OutputSurface* device)
{
    device_ = device;
    // A null device or one of another kind keeps the previous pixel factors, picture size and axis
    // tables; only the font call below still runs.
    if (device_ && (device_->isPictureBox() || device_->isPrinter())) {
        surface::OutputSurface& d = *device_;
        const surface::PixelProbe p = surface::probePixels(d);
        xPixel_ = geo::divide(p.pixelWidth, p.right - p.left);
        yPixel_ = geo::divide(p.pixelHeight, p.bottom - p.top);
        setELX(static_cast<float>(d.width() / surface::kTwipsPerMm));
        setELY(static_cast<float>(d.height() / surface::kTwipsPerMm));
    }
    SCHRIFTEINSTELLUNGEN(QString(), 0, false, false, false, 0);
}

void clsGRAFIK::setELX(float v)
{
    // The axis falls back to a single interval over the whole picture: 150 gives MIN {0, 150},
    // DIFF {150} and IT {1}. Tables set by the caller are lost, so the size has to be set before
    // them.
    d_.ELX = v;
    xt_.MIN = {0.0, static_cast<double>(v)};
    xt_.DIFF = {static_cast<double>(v)};
    xt_.IT = {1.0};
    xt_.GIT = {0.0};
    xt_.ZL = {0.0};
}

void clsGRAFIK::setELY(float v)
{
    d_.ELY = v;
    yt_.MIN = {0.0, static_cast<double>(v)};
    yt_.DIFF = {static_cast<double>(v)};
    yt_.IT = {1.0};
    yt_.GIT = {0.0};
    yt_.ZL = {0.0};
}

void clsGRAFIK::setEXYIT(float v)
{
    // 2.5 is stored as 2 and 3.5 as 4. A value out of range raises before the assignment, so the
    // old one stays.
    exyitStored_ = vb::checkedInt(static_cast<long long>(std::nearbyint(static_cast<double>(v))));
}

void clsGRAFIK::LINIENEINSTELLUNGEN(int16_t LINIENART, float LINIENBREITE, int32_t FARBE)
{
    // The values written back end in this local struct; callers that need the pixel width use the
    // other overload.
    PenArgs a{LINIENART, LINIENBREITE, FARBE};
    LINIENEINSTELLUNGEN(a);
}

void clsGRAFIK::LINIENEINSTELLUNGEN(PenArgs& a)
{
    setPen(device_, xPixel_, a, vb::kLaufzeitFehler + QStringLiteral(" "));
}

void clsGRAFIK::SCHRIFTEINSTELLUNGEN(const QString& SCHRIFTART, int16_t SCHRIFTGROESSE, bool FETT,
                                     bool UNTERSTRICHEN, bool KURSIV, int32_t FARBE)
{
    setFont(device_, slots_, SCHRIFTART, SCHRIFTGROESSE, FETT, UNTERSTRICHEN, KURSIV, FARBE,
            vb::kLaufzeitFehler + QStringLiteral(":"));
}

void clsGRAFIK::KOORDTRANS(float& X, float& Y, float& XP, float& YP)
{
    vb::ErrorScope scope(kFehler, QStringLiteral("Koordinatentransformation"));
    // Each step reads one coordinate and writes its counterpart, so input and output may be the
    // same variables, as TEXT passes them. A failing step leaves its output unchanged.
    scope.run({
        [&] { XP = placed([&] { return geo::koordX(d_, X); }); },
        [&] { YP = placed([&] { return geo::koordY(d_, Y); }); },
    });
}

void clsGRAFIK::KOORDTRANSINV(float XP, float YP, float& X, float& Y, int16_t SKTX, int16_t SKTY)
{
    vb::ErrorScope scope(kFehler, QStringLiteral("Inverse Koordinatentransformation"));
    // The linear values must be in place before the powers are taken, since X and Y are
    // overwritten: on a logarithmic axis a linear 2 becomes 100.
    scope.run({
        [&] { X = geo::koordInvX(d_, XP); },
        [&] { Y = geo::koordInvY(d_, YP); },
        [&] {
            if (SKTX == 1)
                X = static_cast<float>(std::pow(10.0, static_cast<double>(X)));
        },
        [&] {
            if (SKTY == 1)
                Y = static_cast<float>(std::pow(10.0, static_cast<double>(Y)));
        },
    });
}

void clsGRAFIK::LINIE(float XP1, float YP1, float XP2, float YP2, std::optional<int32_t> FB,
                      int16_t BOSK)
{
    vb::ErrorScope scope(vb::kLaufzeitFehler + QStringLiteral(": \r\nFehlerNr. "), QStringLiteral("LINIE"));
    scope.run([&] {
        auto seg = geo::clipLine(geo::clipBox(d_, BOSK == 1), XP1, YP1, XP2, YP2, FB.has_value());
        if (!seg)
            return;
        // FB may be dereferenced here because clipLine marks a filled box only when a colour was
        // given.
        if (seg->filledBox)
            device().line(seg->x1, seg->y1, seg->x2, seg->y2, *FB, surface::BoxKind::FilledBox);
        else
            device().line(seg->x1, seg->y1, seg->x2, seg->y2);
    });
}

void clsGRAFIK::PFEIL(float XP1, float YP1, float XP2, float YP2)
{
    vb::ErrorScope scope(kFehler, QStringLiteral("Pfeil"));
    geo::Arrowhead a{};
    // Without a computed head the strokes would all run from (0, 0) to (0, 0), so nothing is
    // drawn.
    if (!scope.step([&] { a = geo::PFEIL(XP1, YP1, XP2, YP2); }))
        return;
    scope.run({
        [&] { LINIE(a.tipX, a.tipY, a.ax, a.ay); },
        [&] { LINIE(a.tipX, a.tipY, a.cx, a.cy); },
        [&] { LINIE(a.ax, a.ay, a.cx, a.cy); },
    });
}

void clsGRAFIK::DREHTEXT(const QString& segment, int16_t angle, float x, float y, uint8_t size,
                         const QString& fontName)
{
    drawRotatedSegment(device(), segment, angle, x, y, size, fontName);
}

void clsGRAFIK::MASSSTAB()
{
    // All arguments are references into the shared settings, so the fit changes them in place. RU
    // goes before RO, unlike their order in Diagram, and a swap would compile unnoticed.
    geo::MASSSTAB(d_.XMIN, d_.XMAX, d_.YMIN, d_.YMAX, d_.ELX, d_.ELY, d_.RL, d_.RR, d_.RU, d_.RO,
                  d_.MYMX, d_.MX, d_.MY);
}

void clsGRAFIK::TEXT(float X, float Y, const QString& text, int16_t KO, int16_t AL, int16_t ARX,
                     int16_t ARY)
{
    // The exponent rewrite lands in this copy, leaving the caller's text untouched.
    QString copy = text;
    TEXT(X, Y, copy, KO, AL, ARX, ARY);
}

void clsGRAFIK::TEXT(float X, float Y, QString& text, int16_t KO, int16_t AL, int16_t ARX,
                     int16_t ARY)
{
    if (text.isEmpty())
        return;
    vb::ErrorScope scope(kFehler, QStringLiteral("Text"));
    geo::ClipBox area{0, 0, 0, 0};
    QString S;
    float c = 1, s = 0, W = 0, H = 0;
    bool visible = false;
    float x = 0, y = 0;
    scope.run({
        [&] {
            if (KO == 1) {
                // The logarithm comes before the transform because a logarithmic axis keeps its
                // bounds as logarithms. LOG10 gives 0 for values not above 0, so they land where 1
                // does.
                if (esktx_ == 1)
                    X = geo::LOG10(X);
                if (eskty_ == 1)
                    Y = geo::LOG10(Y);
                KOORDTRANS(X, Y, X, Y);
            } else if (KO == 2) {
                X = X + d_.XVERSCHIEBUNG + d_.EXDL;
                Y = Y + d_.YVERSCHIEBUNG + d_.EYDO;
            }
        },
        [&] {
            if (KO == 1)
                area = {d_.EXDL + d_.RL - 1, d_.EYDO + d_.RO - 1, d_.EXDL + d_.ELX - d_.RR + 1,
                        d_.EYDO + d_.ELY - d_.RU + 1};
            else
                area = {d_.EXDL - 1, d_.EYDO - 1, d_.EXDL + d_.ELX + 1, d_.EYDO + d_.ELY + 1};
        },
        [&] { S = stripMarkup(text); },
        [&] {
            // Degrees to radians: AL 90 gives c near 0 and s near 1.
            const float A = static_cast<float>(AL) * 0.017453292f;
            c = static_cast<float>(std::cos(static_cast<double>(A)));
            s = static_cast<float>(std::sin(static_cast<double>(A)));
        },
        [&] { slots_.slot[0] = device().font(); },
        [&] { rewriteExponent(text); },
        [&] {
            W = device().textWidth(S);
            H = device().textHeight(S);
        },
        [&] { visible = geo::textFits(area, X, Y, W, H, c, ARX, ARY); },
    });
    // visible stays false if the fit test itself failed, so an unplaced text is not printed.
    if (scope.left() || !visible)
        return;
    // Only errors raised while printing count for the font recovery, not those of the preparation
    // above.
    const int errorsBefore = scope.errors();
    scope.run({
        [&] {
            const geo::Point start = geo::textStart(X, Y, W, H, c, s, ARX, ARY);
            x = start.x;
            y = start.y;
        },
        [&] {
            MarkupOptions o;
            o.angle = AL;
            printMarkup(device(), slots_, x, y, text, o);
        },
    });
    // Going on after an error inside a segment still ends with the device font of slot 0,
    // as every finished segment does.
    if (!scope.left() && scope.errors() > errorsBefore && device_ && slots_.slot[0])
        device_->setFont(*slots_.slot[0]);
}

} // namespace draw2d
