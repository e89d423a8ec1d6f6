// The plate's pictures of the result page: the 3D result view of picture 11 with its
// layers, and the scale legend of picture 12.
#include "draw2d/grafik.h"
#include "draw3d/grafik3d.h"
#include "pages/finitedata.h"
#include "pages/legend.h"
#include "pages/picturerow.h"
#include "pages/plate/figures.h"
#include "pages/result/mdiseite1.h"
#include "pages/result/plateview.h"
#include "pages/viewchecks.h"
#include "platform/vb/errorscope.h"
#include "platform/surface/surface.h"
#include "platform/vb/runtime.h"
#include "platform/vb/variant.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace pages::result {

namespace {

// Draws a plate's results as a 3D view and states the scales of that view in a separate legend.
// The view is prepared in stages through an error scope: device, axes and ranges first, then the
// fit, then the z factor, then the layers from the plate outline to the grid marks. The chosen
// quantity, BOA1, decides the axis text, the z tables, the result strips and the last legend row.
// The view also loads the scales and the z factor into the shared page fields, so the legend needs
// it to have run before.
constexpr double kTwipsPerMm = surface::kTwipsPerMm;

} // namespace

// Works in stages that each depend on the one before; a stage that reports false ends the drawing.
// A return inside a step leaves only that step, so the following steps still run.
void mdiSEITE1::plateView(vb::ErrorScope& s, int16_t OBJ, float XDL, float YDO)
{
    auto obj = [&]() -> draw3d::cls3DGRAFIK& {
        return vb::object(grafik3d_);
    };
    auto acc = [&]() -> Accessors& {
        return vb::object(acc_);
    };
    const Twips place = placeOf(11);
    // Empty for a BOA1 outside 0 to 5. The view then has no z text, title or strips, but the
    // plate, its loads and its bedding can still be drawn.
    const std::optional<PlateQuantity> q = plateQuantity(f_.BOA1);
    std::vector<float> X, Y, Z;
    const bool ok = s.run({
        [&] {
            // Any other OBJ binds no device here, yet the settings below are still made on the
            // object.
            if (OBJ != 0 && OBJ != 1)
                return;
            float EXDL = 0, EYDO = 0;
            surface::OutputSurface* device = bindDevice(11, OBJ, XDL, YDO, EXDL, EYDO);
            obj().setEOBJEKT(device);
            obj().setEXDL(EXDL);
            obj().setEYDO(EYDO);
        },
        [&] {
            obj().setEIDOBJEKT(11);
            obj().setELX(float(place.width / kTwipsPerMm));
            obj().setELY(float(place.height / kTwipsPerMm));
            obj().setETYP3D(0);
            obj().setEID(f_.ID);
        },
        [&] {
            draw3d::cls3DGRAFIK& o = obj();
            o.setEBOXMIN(f_.ERSTAUFBAU);
            o.setEBOXMAX(f_.ERSTAUFBAU);
            o.setEBOYMIN(f_.ERSTAUFBAU);
            o.setEBOYMAX(f_.ERSTAUFBAU);
            // z from the data unless the stored bounds are asked for.
            const bool automatic = f_.ERSTAUFBAU || f_.BOA4 == 0;
            o.setEBOZMIN(automatic);
            o.setEBOZMAX(automatic);
            o.setESKTX(0);
            o.setESKTY(0);
            o.setESKTZ(0);
        },
        [&] {
            draw3d::cls3DGRAFIK& o = obj();
            const AxisTables x = plateXTables(tables_.x);
            o.setELXMIN(x.MIN);
            o.setELXDIFF(x.DIFF);
            o.setELXIT(x.IT);
            o.setELXGIT(x.GIT);
            o.setELXZL(x.ZL);
            // The y axis copies the tables just set for x, so the x setters must come first.
            o.setELYMIN(o.ELXMIN());
            o.setELYDIFF(o.ELXDIFF());
            o.setELYIT(o.ELXIT());
            o.setELYGIT(o.ELXGIT());
            o.setELYZL(o.ELXZL());
            // Without a known quantity the z tables keep what the object already holds.
            if (const std::optional<AxisTables> z = plateZTables(f_.BOA1)) {
                o.setELZMIN(z->MIN);
                o.setELZDIFF(z->DIFF);
                o.setELZIT(z->IT);
                o.setELZGIT(o.ELZIT());
                o.setELZZL(z->ZL);
            }
        },
        [&] {
            draw3d::cls3DGRAFIK& o = obj();
            o.setETEXTX(QStringLiteral("x [m]"));
            o.setETEXTY(QStringLiteral("y [m]"));
            if (q)
                o.setETEXTZ(q->ETEXTZ);
            o.setESKZX(QStringLiteral("###0.00"));
            o.setESKZY(QStringLiteral("###0.00"));
            o.setESKZZ(QStringLiteral("###0.0"));
        },
        [&] {
            // The z range starts at 0 and covers the largest magnitude, whatever its sign.
            const Grid* shown = shownGrid(f_, f_.BOA1);
            // Filled here but read only by SKALEN3D further down, which is why the three lists
            // live outside the steps. With L = 12 and B = 8 the plan ranges are 0 to 12 and 0 to
            // 8.
            X = {0, f_.L};
            Y = {0, f_.B};
            Z = {0, shown ? largestMagnitude(*shown) : 0.0f};
        },
        [&] {
            // Only a first build writes these view options. They must be in G0 before
            // requireSettings looks at them below.
            if (!f_.ERSTAUFBAU)
                return;
            store::clsDATEN& G0 = acc().G0;
            G0.DVTI(QStringLiteral("OZ"), -90, pictureRow(11));
            G0.DVTI(QStringLiteral("OX"), 30, pictureRow(11));
            G0.DVTI(QStringLiteral("OY"), 155, pictureRow(11));
            for (const char* c : {"RL", "RR", "RO", "RU"})
                G0.DVTS(QString::fromLatin1(c), 10, pictureRow(11));
            // A fifth of the plate's size, as far as the options take a ratio.
            G0.DVTS(QStringLiteral("MX"), withinLimits(viewFieldRule(ViewField::MX), f_.L / 5), pictureRow(11));
            G0.DVTS(QStringLiteral("MY"), withinLimits(viewFieldRule(ViewField::MY), f_.B / 5), pictureRow(11));
        },
    });
    // Kept as a function because two paths need it: settings that were refused, and a view that
    // went through its fit.
    const auto legendScales = [&] {
        return s.run({
            [&] {
                // Writing comes before reading: the first scales go to E4 limited to the allowed
                // range, and reading them back puts those stored values into BM, KMAL and SPMP.
                if (f_.ERSTAUFBAU)
                    writeFirstPlateScales(acc(), f_);
            },
            // The legend reads the scales whether the view could be drawn or not.
            [&] { readPlateScales(acc(), f_); },
        });
    };
    if (!ok)
        return;
    // With refused settings the view is not drawn, but the scales are still loaded for the legend.
    if (!refused_.fit(s, [&] { requireSettings(acc().G0, plateViewSettings()); })) {
        legendScales();
        return;
    }
    const bool fitted = s.run({
        [&] {
            obj().LINIENEINSTELLUNGEN(0, 0, vb::QBColor(0));
            obj().SCHRIFTEINSTELLUNGEN(QStringLiteral("Arial"), 8);
            obj().SKALEN3D(-1, X, Y, Z);
        },
    }) && legendScales();
    // A view that could not be fitted (its one box was shown) draws nothing more and leaves
    // the z factor as it was.
    if (!fitted || !grafik3d_ || !grafik3d_->fitValid())
        return;
    const bool shown = s.run({
        [&] {
            float ZMIN = 0, ZMAX = 0;
            acc().G0.DTVS(QStringLiteral("ZMIN"), ZMIN, pictureRow(11));
            acc().G0.DTVS(QStringLiteral("ZMAX"), ZMAX, pictureRow(11));
            // The load and bedding layers and the legend's last row all use this factor, so it has
            // to be set before plateLayers runs.
            f_.ZFAKTOR = plate::zFactor(obj(), ZMIN, ZMAX);
        },
        [&] {
            if (!q)
                return;
            obj().SCHRIFTEINSTELLUNGEN(QString(), 8, true);
            obj().TEXT3D(10, 3, 4, q->title, 2);
        },
    });
    // A value so far beyond the z axis that its strip would leave any page is named once,
    // and no layer is drawn.
    if (shown && dataDrawable(s, [&] { requireReachableStrips(); }))
        plateLayers(s);
}

// Projects only the smallest and the largest shown value instead of every grid point, and throws
// when one lands too far out. The caller draws the layers only if this check passes.
void mdiSEITE1::requireReachableStrips()
{
    const Grid* shown = shownGrid(f_, f_.BOA1);
    if (!shown || !grafik3d_)
        return;
    // Both start at 0, so the range includes the plate's own plane: values 3 and 8 give lo = 0 and
    // hi = 8.
    float lo = 0, hi = 0;
    for (float v : shown->values()) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    for (float v : {lo, hi}) {
        float xp = 0, yp = 0;
        grafik3d_->KOORDTRANSAXO(0, 0, v, xp, yp);
        // Half the reach: the strip's other points lie around it.
        const double reach = surface::kFarthestMm / 2;
        // Written as a test for being within reach, so a projected NaN fails it and is reported
        // too.
        if (std::fabs(double(xp)) <= reach && std::fabs(double(yp)) <= reach)
            continue;
        throw vb::RtError(vb::err::Overflow, vb::RtError::standardDescription(vb::err::Overflow)
                                                 + QStringLiteral(" (A3.%1, IDOBJEKT 11: %2)")
                                                       .arg(shownColumn(f_.BOA1))
                                                       .arg(QString::number(double(v), 'g', 7)));
    }
}

// Draws the layers one after the other and returns false at the first that fails, leaving out the
// rest. A layer that is switched off is skipped without counting as a failure.
bool mdiSEITE1::plateLayers(vb::ErrorScope& s)
{
    if (!grafik3d_)
        return s.step([] { vb::raise(vb::err::ObjectVariable); });
    draw3d::cls3DGRAFIK& g = *grafik3d_;
    const plate::Plate p{f_.L, f_.B};
    const plate::FigurePens pens{0.4f};
    // A direction without an entry in IT counts as 0 sections instead of being read past the end.
    auto section = [&](size_t k) { return k < f_.IT.size() ? f_.IT[k] : int16_t(0); };
    if (!plate::outline(s, g, p))
        return false;
    if (f_.BO0 == 1 && !plate::distributedLoad(s, g, p, f_.PV, f_.SPMP, f_.ZFAKTOR, pens))
        return false;
    // Every entry up to the largest number, as the input page draws them (a number left out
    // holds zeros: no arrow, a cross at (0, 0)); an input set without point loads draws none.
    const int entries = int(std::min({f_.X.size(), f_.Y.size(), f_.P.size(), f_.MX.size(), f_.MY.size()}));
    // ANZP counts rows, not list entries, so it serves only as a switch: loads numbered 0 and 3
    // give ANZP = 2 but four entries. Without loads the lists still hold a zero, which must not be
    // drawn.
    const plate::PointLoads loads{f_.X, f_.Y, f_.P, f_.MX, f_.MY, f_.ANZP > 0 ? entries : 0};
    if (f_.BO1 == 1 && !plate::pointLoads(s, g, p, loads, f_.KMAL, f_.ZFAKTOR))
        return false;
    if (f_.BO2 == 1 && !plate::bedding(s, g, p, f_.KM, f_.BM, f_.ZFAKTOR, pens))
        return false;

    // The result strips of the shown quantity.
    const std::optional<PlateQuantity> q = plateQuantity(f_.BOA1);
    // Limits the indices to the grid really held, since XR and YR are read directly below.
    const int16_t I1MAX = int16_t(std::min<int>(f_.I1MAX, f_.XR.n1() - 1));
    const int16_t I2MAX = int16_t(std::min<int>(f_.I2MAX, f_.XR.n2() - 1));
    if (!s.run({[&] { g.SCHRIFTEINSTELLUNGEN(QStringLiteral("Arial"), 9); },
                [&] {
                    if (q)
                        g.LINIENEINSTELLUNGEN(0, 0.2f, vb::QBColor(q->colour));
                }}))
        return false;
    if (q) {
        // Strips along y lie side by side in I1, the others in I2, so the strip index runs over
        // the direction across the strip.
        const int16_t last = q->alongY ? I1MAX : I2MAX;
        // The step is at least 1, so the loop below ends. With last = 22 and ITX = 5 it is 4:
        // strips 0, 4, 8, 12, 16 and 20 are drawn and 22 is not.
        const int16_t t = stripStep(q->alongY ? f_.ITX : f_.ITY, last);
        const bool shear = f_.BOA1 <= 1;
        // Used only by the BOA2 == 1 branch, which shear never reaches. BOA1 = 3 takes the
        // sections of the second direction because its strips run along y.
        const int16_t PSIT = f_.BOA1 == 2 ? int16_t(section(0) + 4)
                             : f_.BOA1 == 3 ? int16_t(section(1) + 4)
                                            : int16_t(section(0) + 2);
        for (int index = 0; index <= last; index += t) {
            if (!s.step([&] {
                    const Strip strip = plateStrip(f_, f_.BOA1, index);
                    if (strip.x.empty())
                        return;
                    // Shear is drawn whatever BOA2 holds; for the other quantities a BOA2 other
                    // than 0 or 1 draws no strip.
                    if (shear || f_.BOA2 == 0)
                        g.POLYGON3D(strip.x, strip.y, strip.z);
                    else if (f_.BOA2 == 1)
                        g.POLYGON3D(strip.x, strip.y, strip.z, PSIT, 0);
                }))
                return false;
        }
    }
    if (f_.BO3 == 1 && !plate::sectionGrid(s, g, p, section(0), section(1)))
        return false;
    if (f_.BOA3 != 1 || !q)
        return true;

    // The strip-middle lines, every row or column whatever the step, and a mark across
    // them at each grid point.
    if (!s.step([&] { g.LINIENEINSTELLUNGEN(2, 0, vb::QBColor(0)); }))
        return false;
    const int lines = q->alongY ? I1MAX : I2MAX;
    for (int k = 0; k <= lines; ++k) {
        if (!s.step([&] {
                // The position across comes from the first and last grid points, while the ends
                // are set to the plate's edges, as the grid points need not lie on them.
                if (q->alongY)
                    g.POLYGON3D({f_.XR(k, 0), f_.XR(k, I2MAX)}, {0, f_.B}, {0, 0});
                else
                    g.POLYGON3D({0, f_.L}, {f_.YR(0, k), f_.YR(I1MAX, k)}, {0, 0});
            }))
            return false;
    }
    if (!s.step([&] { g.LINIENEINSTELLUNGEN(0, 0, vb::QBColor(0)); }))
        return false;
    // Half the length of a mark, for both directions: B = 7 gives 0.2, so marks are 0.4 long.
    const float h = f_.B / 35;
    for (int i = 0; i <= I1MAX; ++i) {
        for (int j = 0; j <= I2MAX; ++j) {
            if (!s.step([&] {
                    const float x = f_.XR(i, j), y = f_.YR(i, j);
                    if (q->alongY)
                        g.POLYGON3D({x - h, x + h}, {y, y}, {0, 0});
                    else
                        g.POLYGON3D({x, x}, {y - h, y + h}, {0, 0});
                }))
                return false;
        }
    }
    return true;
}

// Writes all labels and values first, then the sample lines. KMAL, SPMP, BM and ZFAKTOR are taken
// from the page fields as plateView left them.
void mdiSEITE1::plateLegend(vb::ErrorScope& s)
{
    auto obj = [&]() -> draw2d::clsGRAFIK& {
        draw2d::clsGRAFIK* g = GRAFIK(12);
        return vb::object(g);
    };
    auto G0 = [&]() -> store::clsDATEN& {
        return vb::object(acc_).G0;
    };
    const Twips place = placeOf(12);
    // One unit is one millimetre, no margins, y downwards.
    if (!s.step([&] {
            writeLegendRow(G0(), 12, float(place.width / kTwipsPerMm), float(place.height / kTwipsPerMm));
        })
        || !legendHeading(s, GRAFIK(12)))
        return;

    const std::optional<PlateQuantity> q = plateQuantity(f_.BOA1);
    // The value is a function so that it is worked out inside the row's own step, where the error
    // scope covers it, and not while the list is built.
    struct Row {
        float y;
        QString label, unit;
        std::function<std::optional<float>()> value; // what 10 mm stand for; none: nothing to state
        int colour;
        float width;
    };
    // These scales are millimetres per unit, hence the division: KMAL = 0.5 gives 10 / 0.5 = 20
    // kN.
    std::vector<Row> rows = {
        {8, QStringLiteral("Punktlasten"), QStringLiteral(" kN"), [&] { return vb::divideSingle(10, f_.KMAL); }, 12, 0.4f},
        {12, QStringLiteral("Verteilte Lasten"), QStringLiteral(" kN/m²"), [&] { return vb::divideSingle(10, f_.SPMP); }, 9, 0.4f},
        {16, QStringLiteral("Bettungsmoduln"), QStringLiteral(" MN/m³"), [&] { return vb::divideSingle(10, f_.BM); }, 2, 0.4f},
    };
    // A view that could not be fitted has no z scale to state.
    const bool fitted = grafik3d_ && grafik3d_->fitValid();
    if (q)
        rows.push_back({20, q->legend, q->unit,
                        [&]() -> std::optional<float> {
                            // Leaves out only the number; the row keeps its label and its sample
                            // line.
                            if (!fitted)
                                return std::nullopt;
                            // ZFAKTOR is units per millimetre, the inverse of the scales above, so
                            // it is multiplied: 2.5 gives 25.
                            return 10 * f_.ZFAKTOR;
                        },
                        q->colour, 0.2f});
    for (const Row& r : rows) {
        if (!s.run({[&] { obj().TEXT(4, r.y, r.label, 2, 0, 0, 1); },
                    [&] {
                        const std::optional<float> value = r.value();
                        if (!value)
                            return;
                        // Two decimals are kept, so 3.14159 shows as 3.14 and a very small value
                        // can show as 0.
                        const float v = vb::Round(*value, 2);
                        writeLegendValue(obj(), 43, r.y, vb::CStr(vb::Variant(v)) + r.unit);
                    }}))
            return;
    }
    for (const Row& r : rows) {
        if (!s.step([&] {
                obj().LINIENEINSTELLUNGEN(0, r.width, vb::QBColor(r.colour));
                // The line runs from 30 to 40, exactly the 10 mm the stated value refers to;
                // changing its length means changing the 10 in the values as well.
                obj().POLYGON({30, 40}, {r.y, r.y});
            }))
            return;
    }
}

} // namespace pages::result
