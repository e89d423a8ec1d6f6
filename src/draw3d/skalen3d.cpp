// Fitting the view: G0 is read, the axes divided, the bounds taken from the data written
// back, the view fitted and its axes drawn; and the two projections of a point.
#include "draw3d/grafik3d.h"
#include "platform/vb/boxtexts.h"

#include "platform/vb/errorscope.h"
#include "platform/vb/runtime.h"
#include "store/clsdaten.h"

#include <cmath>

namespace draw3d {

namespace {
const QString kError = (vb::kLaufzeitError + QStringLiteral(" "));
const QString kTitle = QStringLiteral("Sub SKALEN3D, Klassenmodul cls3DGRAFIK");

// What makes a box unfit for a view: 0 when it is sound, else the runtime error number.
int boxFault(const ViewSettings& v, int16_t sktX, int16_t sktY, int16_t sktZ)
{
    const struct { float lo, hi; int16_t skt; } axes[] = {
        {v.XMIN, v.XMAX, sktX}, {v.YMIN, v.YMAX, sktY}, {v.ZMIN, v.ZMAX, sktZ}};
    for (const auto& a : axes) {
        // Written as a negation so that a NaN bound fails too, which a test for lo <= 0 would let
        // through.
        if (a.skt == 1 && !(a.lo > 0 && a.hi > 0))
            return vb::err::InvalidCall; // no logarithm
        if (!(a.hi != a.lo))
            return vb::err::DivisionByZero; // every projection divides by the range
    }
    return 0;
}

// Infinity and NaN can come out of a division without raising an error, so they are caught here.
bool soundScale(float s) { return std::isfinite(s) && s > 0; }
} // namespace

// Reads straight into v_, so fields read before a failure keep their new values. A false result
// makes SKALEN3D stop before it divides an axis.
bool cls3DGRAFIK::readSettings(vb::ErrorScope& scope, store::clsDATEN& d)
{
    const store::Selection key(QStringLiteral("IDOBJEKT"), vb::Variant(eidObjekt_));
    const std::pair<const char*, int16_t*> angles[] = {{"OX", &v_.OX}, {"OY", &v_.OY}, {"OZ", &v_.OZ}};
    for (auto [name, field] : angles)
        if (!d.DTVI(QString::fromLatin1(name), *field, key))
            return false;
    const std::pair<const char*, float*> values[] = {
        {"RL", &v_.RL}, {"RR", &v_.RR}, {"RO", &v_.RO}, {"RU", &v_.RU},
        {"XMIN", &v_.XMIN}, {"XMAX", &v_.XMAX}, {"YMIN", &v_.YMIN}, {"YMAX", &v_.YMAX},
        {"ZMIN", &v_.ZMIN}, {"ZMAX", &v_.ZMAX}, {"MX", &v_.MX}, {"MY", &v_.MY}};
    for (auto [name, field] : values)
        if (!d.DTVS(QString::fromLatin1(name), *field, key))
            return false;
    // A picture without its row would be fitted on zeros: one box, no view.
    int16_t first = 0, last = 0, rows = 0;
    d.INDEX(first, last, rows, store::Selection(QStringLiteral("IDOBJEKT"), vb::Variant(eidObjekt_),
                                                QStringLiteral("IDOBJEKT")));
    if (rows == 0) {
        // v_ has already been overwritten, so the earlier fit no longer matches it and must not be
        // drawn with.
        fitValid_ = false;
        scope.show(vb::RtError(vb::err::DivisionByZero));
        return false;
    }
    return true;
}

// The order matters: the settings supply the bounds, the division may replace them, and only then
// are they stored, checked and fitted. NR 1 and 2 end after the storing and leave the earlier fit
// and its valid flag as they were.
void cls3DGRAFIK::SKALEN3D(int16_t NR, const std::vector<float>& X, const std::vector<float>& Y,
                           const std::vector<float>& Z)
{
    vb::ErrorScope scope(kError, kTitle);
    // One accessor on the picture's G0 row serves the whole call.
    store::clsDATEN d(session_);
    d.setETABELLE(QStringLiteral("G0"));
    d.setESPIDW(eid_);
    // Kept apart from the result of the step, because readSettings can also stop without raising
    // an error.
    bool read = false;
    if (!scope.step([&] { read = readSettings(scope, d); }) || !read)
        return;
    // MIN and MAX point into v_, so each division changes the bounds that the write-back and the
    // fit use afterwards.
    const struct { Axis* a; const std::vector<float>* data; float* MIN; float* MAX; } axes[] = {
        {&x_, &X, &v_.XMIN, &v_.XMAX}, {&y_, &Y, &v_.YMIN, &v_.YMAX}, {&z_, &Z, &v_.ZMIN, &v_.ZMAX}};
    for (const auto& ax : axes) {
        if (!scope.step([&] {
                ACHSTEILUNG(NR, ax.a->BOMIN, ax.a->BOMAX, ax.a->SKT, *ax.data, *ax.MIN, *ax.MAX,
                            ax.a->div, ax.a->tables);
            }))
            return;
    }
    const store::Selection key(QStringLiteral("IDOBJEKT"), vb::Variant(eidObjekt_));
    // Built after the division because it copies the values. Only bounds flagged as taken from the
    // data are stored; the others came from the row itself.
    const struct { bool flag; const char* name; float value; } back[] = {
        {x_.BOMIN, "XMIN", v_.XMIN}, {x_.BOMAX, "XMAX", v_.XMAX},
        {y_.BOMIN, "YMIN", v_.YMIN}, {y_.BOMAX, "YMAX", v_.YMAX},
        {z_.BOMIN, "ZMIN", v_.ZMIN}, {z_.BOMAX, "ZMAX", v_.ZMAX}};
    for (const auto& b : back)
        if (b.flag && !scope.step([&] { d.DVTS(QString::fromLatin1(b.name), b.value, key); }))
            return;
    if (NR == 1 || NR == 2 || (etyp3d_ != 0 && etyp3d_ != 1))
        return;

    // The box is checked once; an unsound one is reported once and draws nothing.
    int fault = boxFault(v_, x_.SKT, y_.SKT, z_.SKT);
    const Window w{EXDL_, EYDO_, ELX_, ELY_};
    // The fit works on copies, so a failure leaves v_ and fit_ untouched.
    ViewSettings converted = v_;
    Fit f = fit_;
    if (fault == 0) {
        try {
            if (etyp3d_ == 0) {
                f = fitAxonometric(v_, w);
            } else {
                for (auto [skt, lo, hi] : {std::tuple{x_.SKT, &converted.XMIN, &converted.XMAX},
                                           std::tuple{y_.SKT, &converted.YMIN, &converted.YMAX},
                                           std::tuple{z_.SKT, &converted.ZMIN, &converted.ZMAX}}) {
                    // The box check has already made sure that these bounds are positive. Bounds
                    // of 1 and 1000 become 0 and 3.
                    if (skt == 1) {
                        *lo = log10of(*lo);
                        *hi = log10of(*hi);
                    }
                }
                // Only the scale is replaced; the axis vectors and origin in f stay those of the
                // earlier fit.
                f.scale = threeViewScale(converted, w, eabstand_);
            }
            if (!soundScale(f.scale))
                fault = vb::err::DivisionByZero;
        } catch (const vb::RtError& e) {
            // An error raised by the fit joins the other faults, so one message covers them all.
            fault = e.number();
        }
    }
    if (fault != 0) {
        fitValid_ = false;
        scope.show(vb::RtError(fault));
        return;
    }
    // Set before the axes are drawn, because the projections return without a result while
    // fitValid_ is false.
    fit_ = f;
    fitValid_ = true;
    if (etyp3d_ == 0) {
        drawAxonometricAxes(scope);
    } else {
        // From here on the bounds of logarithmic axes are exponents, matching the points given to
        // KOORDTRANSRISSE. The next SKALEN3D reads them afresh from G0, so the logarithm is not
        // taken twice.
        v_ = converted;
        drawThreeViewAxes(scope);
    }
}

// Without a valid fit XP and YP keep what the caller had in them.
void cls3DGRAFIK::KOORDTRANSAXO(float X, float Y, float Z, float& XP, float& YP)
{
    if (!fitValid_)
        return;
    vb::ErrorScope scope(kError, QStringLiteral("Sub KOORDTRANSAXO, Klassenmodul cls3DGRAFIK"));
    scope.run([&] {
        const auto p = projectAxonometric(v_, fit_, X, Y, Z);
        XP = p[0];
        YP = p[1];
    });
}

void cls3DGRAFIK::KOORDTRANSRISSE(float X, float Y, float Z, std::vector<float>& XP,
                                  std::vector<float>& YP)
{
    // Both get three entries, one per view, before anything can fail, so callers may index them
    // without a check; zeros mean no projection took place.
    XP.assign(3, 0.0f);
    YP.assign(3, 0.0f);
    if (!fitValid_)
        return;
    vb::ErrorScope scope(kError, QStringLiteral("Sub KOORDTRANSRISSE, Klassenmodul cls3DGRAFIK"));
    scope.run([&] {
        // The window is taken from the current members while the scale dates from the fit, so
        // moving or resizing the picture needs a new SKALEN3D to keep points and axes together.
        const auto r = projectThreeViews(v_, Window{EXDL_, EYDO_, ELX_, ELY_}, fit_.scale,
                                         eabstand_, X, Y, Z);
        XP.assign(r.XP.begin(), r.XP.end());
        YP.assign(r.YP.begin(), r.YP.end());
    });
}

} // namespace draw3d
