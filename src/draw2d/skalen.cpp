// SKALEN: the picture settings of G0, the axis division and scales, the scroll bars and the
// diagram furniture (axes, ticks, grid lines, tick labels, titles).
#include "platform/vb/boxtexts.h"
#include "draw2d/grafik.h"

#include "platform/vb/errorscope.h"
#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"
#include "store/clsdaten.h"

#include <QScrollBar>
#include <cmath>
#include <utility>

namespace draw2d {

namespace {

using geo::element;

// A tick label on a logarithmic axis: the power of ten, without a trailing point.
QString logLabel(float g, const QString& pattern)
{
    // The axis works with logarithms, so g = 2 is shown as 100. A pattern with optional decimals
    // would leave "100." for a whole number, hence the cut below.
    QString s = vb::Format(vb::Variant(static_cast<float>(std::pow(10.0, static_cast<double>(g)))), pattern);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

// A stored setting without digits puts every point of the picture nowhere: the picture
// reports it once, naming the setting, instead of at each point.
void requireSettings(int16_t picture, std::initializer_list<std::pair<const char*, float>> settings)
{
    // Catches infinities as well as NaN and throws for the first such setting in the list, so the
    // order of the list decides which one is named.
    for (const auto& [column, v] : settings)
        if (!std::isfinite(v))
            throw vb::RtError(vb::err::Overflow, vb::RtError::standardDescription(vb::err::Overflow)
                                                     + QStringLiteral(" (G0.%1, IDOBJEKT %2: %3)")
                                                           .arg(QLatin1String(column))
                                                           .arg(picture)
                                                           .arg(double(v)))
                .reaching(vb::Reach::Work);
}

} // namespace

// Runs in a fixed order: read the settings into d_, divide both axes, match their scales if asked,
// store the bounds, take logarithms, settle MX and MY, then scroll bars, axes and overlays. Each
// stage uses what the one before left in d_, xdiv_ and ydiv_. The type checks come first, so a
// call with a wrong field changes none of these.
void clsGRAFIK::SKALEN(int16_t NR, const ScaleData& X, const ScaleData& Y)
{
    const QString title = QStringLiteral("Skalen");
    if (!X.omitted() && !X.singles()) {
        vb::MsgBox(QStringLiteral("Datenfehler: Sie Müssen ein Single-Feld für X übergeben!"),
                   vb::vbOKOnly | vb::vbExclamation, title);
        return;
    }
    if (!Y.omitted() && !Y.singles()) {
        vb::MsgBox(QStringLiteral("Datenfehler: Sie Müssen ein Single-Feld für Y übergeben!"),
                   vb::vbOKOnly | vb::vbExclamation, title);
        return;
    }
    // An omitted field becomes the single value 0, so the division below gets a vector with at
    // least one element.
    const std::vector<float> x = X.singles() ? *X.singles() : std::vector<float>{0.0f};
    const std::vector<float> y = Y.singles() ? *Y.singles() : std::vector<float>{0.0f};
    // Drops the divisions of the last call, since an axis without tables is not divided again
    // below and would otherwise keep its old ticks.
    xdiv_ = {};
    ydiv_ = {};

    vb::ErrorScope scope(vb::kLaufzeitFehler + QStringLiteral(":"), title);
    // Held in an optional so that it can be released before the drawing starts.
    std::optional<store::clsDATEN> G0;
    if (!scope.step([&] {
            G0.emplace(session_);
            G0->setETABELLE(QStringLiteral("G0"));
            G0->setESPIDW(eid_);
        }) || !G0)
        return;
    const store::Selection key(QStringLiteral("IDOBJEKT"), vb::Variant(eidObjekt_));
    // A failed read has shown the accessor's box; SKALEN then ends through its own box.
    auto readsFailed = [&](std::initializer_list<std::function<bool()>> reads) {
        // Runs the reads in order and stops at the first that fails. ok starts as false, so a read
        // that throws but is passed over by the scope also counts as failed. Settings read before
        // it have already replaced those in d_.
        for (const auto& r : reads) {
            bool ok = false;
            if (!scope.step([&] { ok = r(); }))
                return true;
            if (!ok) {
                scope.show(vb::RtError(vb::err::NoNumber, QString()));
                return true;
            }
        }
        return false;
    };
    if (readsFailed({
            [&] { return G0->DTVI(QStringLiteral("OX"), d_.OX, key); },
            [&] { return G0->DTVI(QStringLiteral("OY"), d_.OY, key); },
            [&] { return G0->DTVS(QStringLiteral("RL"), d_.RL, key); },
            [&] { return G0->DTVS(QStringLiteral("RR"), d_.RR, key); },
            [&] { return G0->DTVS(QStringLiteral("RO"), d_.RO, key); },
            [&] { return G0->DTVS(QStringLiteral("RU"), d_.RU, key); },
            [&] { return G0->DTVS(QStringLiteral("XMIN"), d_.XMIN, key); },
            [&] { return G0->DTVS(QStringLiteral("XMAX"), d_.XMAX, key); },
            [&] { return G0->DTVS(QStringLiteral("YMIN"), d_.YMIN, key); },
            [&] { return G0->DTVS(QStringLiteral("YMAX"), d_.YMAX, key); },
        }))
        return;
    // The settings the picture is drawn with; a bound that the data give replaces the stored.
    if (!scope.step([&] {
            // A bound that will come from the data is passed as 0, so that an unusable stored
            // value for it does not stop the picture.
            requireSettings(eidObjekt_, {{"RL", d_.RL}, {"RR", d_.RR}, {"RO", d_.RO}, {"RU", d_.RU},
                                         {"XMIN", boxmin_ ? 0 : d_.XMIN}, {"XMAX", boxmax_ ? 0 : d_.XMAX},
                                         {"YMIN", boymin_ ? 0 : d_.YMIN}, {"YMAX", boymax_ ? 0 : d_.YMAX}});
        }))
        return;

    // A table that cannot be divided (no intervals, too short) shows the box; OK goes on
    // with the axis undivided: the bounds as far as the division got, but no tick list, so
    // that no tick, grid line or label is placed from a division that did not happen.
    // Cancel leaves.
    auto divide = [&](int16_t nr, bool bomin, bool bomax, int16_t skt, const std::vector<float>& data,
                      float& lo, float& hi, geo::AxisDivision& div, const geo::AxisTables& t) {
        // Without tables the axis keeps its stored bounds and gets no ticks.
        if (t.MIN.empty())
            return true;
        // The division is built in out and moved over only when it is complete. lo and hi,
        // however, refer to d_ itself, so changes to the bounds remain even if the division fails
        // halfway.
        div = {};
        return scope.step([&] {
            geo::AxisDivision out;
            geo::ACHSTEILUNG(nr, bomin, bomax, skt, data, lo, hi, out, t);
            div = std::move(out);
        });
    };
    if (!divide(NR, boxmin_, boxmax_, esktx_, x, d_.XMIN, d_.XMAX, xdiv_, xt_))
        return;
    if (!divide(NR, boymin_, boymax_, eskty_, y, d_.YMIN, d_.YMAX, ydiv_, yt_))
        return;
    // Gives both axes the same number of units per mm by adjusting one upper bound: 1 derives YMAX
    // from the x range, 2 derives XMAX from the y range.
    if (exyitStored_ == 1) {
        if (!scope.step([&] {
                // With an x range of 100 on a free width of 200 mm and a free height of 100 mm,
                // the y range becomes 50, so YMIN 10 gives YMAX 60.
                d_.YMAX = vb::checkedSingle(
                    geo::divide((d_.XMAX - d_.XMIN) * (d_.ELY - d_.RO - d_.RU), d_.ELX - d_.RL - d_.RR) + d_.YMIN);
            }))
            return;
        // The axis must be divided again because its upper bound has moved. Both flags are off so
        // that the bound just computed is not taken from the data again.
        if (!divide(0, false, false, eskty_, y, d_.YMIN, d_.YMAX, ydiv_, yt_))
            return;
    } else if (exyitStored_ == 2) {
        if (!scope.step([&] {
                d_.XMAX = vb::checkedSingle(
                    geo::divide((d_.YMAX - d_.YMIN) * (d_.ELX - d_.RL - d_.RR), d_.ELY - d_.RO - d_.RU) + d_.XMIN);
            }))
            return;
        if (!divide(0, false, false, esktx_, x, d_.XMIN, d_.XMAX, xdiv_, xt_))
            return;
    }

    // Bounds taken from the data go back to G0 (a failed write has shown its own box).
    if (!scope.run({
            [&] { if (boxmin_) G0->DVTS(QStringLiteral("XMIN"), d_.XMIN, key); },
            [&] { if (boxmax_) G0->DVTS(QStringLiteral("XMAX"), d_.XMAX, key); },
            [&] { if (boymin_) G0->DVTS(QStringLiteral("YMIN"), d_.YMIN, key); },
            [&] { if (boymax_) G0->DVTS(QStringLiteral("YMAX"), d_.YMAX, key); },
        }))
        return;
    // For these two values the call ends with the bounds stored and the axes divided; nothing is
    // drawn, and d_ still holds plain bounds, not logarithms.
    if (NR == 1 || NR == 2)
        return;

    if (!scope.run({
            [&] {
                // Done only after the bounds went to G0, so that the table keeps plain values.
                // Bounds of 1 and 1000 become 0 and 3 in d_, and from here on everything on this
                // axis is placed by logarithm.
                if (esktx_ == 1) {
                    d_.XMIN = geo::LOG10(d_.XMIN);
                    d_.XMAX = geo::LOG10(d_.XMAX);
                }
            },
            [&] {
                if (eskty_ == 1) {
                    d_.YMIN = geo::LOG10(d_.YMIN);
                    d_.YMAX = geo::LOG10(d_.YMAX);
                }
            },
        }))
        return;
    if (readsFailed({
            [&] { return G0->DTVS(QStringLiteral("MYMX"), d_.MYMX, key); },
            [&] { return G0->DTVS(QStringLiteral("MX"), d_.MX, key); },
            [&] { return G0->DTVS(QStringLiteral("MY"), d_.MY, key); },
        }))
        return;
    // A zero in either scale has MASSSTAB run, and both results are stored, so the next call finds
    // them in G0. The writes must follow MASSSTAB because they save what d_ holds by then.
    if (d_.MX == 0.0f || d_.MY == 0.0f) {
        if (!scope.run({
                [&] { MASSSTAB(); },
                [&] { G0->DVTS(QStringLiteral("MX"), d_.MX, key); },
                [&] { G0->DVTS(QStringLiteral("MY"), d_.MY, key); },
            }))
            return;
    }
    // Checked after MASSSTAB so that a scale just worked out is covered as well as a stored one.
    if (!scope.step([&] { requireSettings(eidObjekt_, {{"MX", d_.MX}, {"MY", d_.MY}}); }))
        return;
    G0.reset();

    scrollBars(scope);
    if (scope.left())
        return;
    // isHidden tells whether the bar itself was hidden, regardless of whether its window is on
    // screen yet. While one of the bars is showing, the axes are left out, but the overlays are
    // still drawn.
    const bool barShown = (xBalken_ && !xBalken_->isHidden()) || (yBalken_ && !yBalken_->isHidden());
    if (!barShown) {
        axes(scope);
        if (scope.left())
            return;
    }
    overlayTexts(scope);
    if (scope.left())
        return;
    overlayPolylines(scope);
    if (scope.left())
        return;
    overlayArcs(scope);
}

// Decides for each axis whether the diagram fits its picture and sets the scroll offset in d_. It
// has to run before the drawing, and SKALEN also reads from the bars' visibility whether to draw
// axes.
void clsGRAFIK::scrollBars(vb::ErrorScope& scope)
{
    struct Axis {
        QScrollBar* bar;
        float size, m1, m2, range, scale;
        float* offset;
        bool horizontal;
    };
    const Axis axes[] = {
        {xBalken_, d_.ELX, d_.RL, d_.RR, d_.XMAX - d_.XMIN, d_.MX, &d_.XVERSCHIEBUNG, true},
        {yBalken_, d_.ELY, d_.RO, d_.RU, d_.YMAX - d_.YMIN, d_.MY, &d_.YVERSCHIEBUNG, false},
    };
    for (const Axis& a : axes) {
        if (!a.bar)
            continue;
        float A = 0, N = 0;
        if (!scope.step([&] {
                // A is the room between the margins plus 1 percent of the picture size, N the
                // length the diagram needs in mm. For a size of 200 with margins of 20 and 20, A
                // is 162, so a diagram of 161 still counts as fitting although only 160 are free.
                A = 1.01f * a.size - a.m1 - a.m2;
                N = geo::divide(a.range, a.scale);
            }))
            return;
        auto offset = [&] {
            // The bar's position as a share of the overhang, in steps of a thousandth. With 160
            // free and N = 320, value 5000 gives 0.5 x -160 = -80, and the far end gives -160.
            return static_cast<float>(vb::Round(a.bar->value() / 10000.0, 3)) * (a.size - a.m1 - a.m2 - N);
        };
        // On a printer the bar only supplies its position; its range, place and visibility stay as
        // the screen left them.
        if (device().isPrinter()) {
            if (!scope.step([&] { *a.offset = offset(); }))
                return;
            continue;
        }
        if (!scope.step([&] {
                if (A > N) {
                    // Back to 0 before hiding, so that the offset set below is 0 too and a diagram
                    // that fits is not left shifted. The return ends this step only.
                    a.bar->setValue(0);
                    a.bar->setVisible(false);
                    return;
                }
                // The bar sits inside the picture, 5 mm thick, along its lower or right edge.
                surface::OutputSurface& d = device();
                const double px = d.pixelsPerUnitX(), py = d.pixelsPerUnitY();
                const float sw = d.scaleWidth(), sh = d.scaleHeight();
                if (a.horizontal)
                    a.bar->setGeometry(0, static_cast<int>(std::lround((sh - 5) * py)),
                                       static_cast<int>(std::lround((sw - 5) * px)),
                                       static_cast<int>(std::lround(5 * py)));
                else
                    a.bar->setGeometry(static_cast<int>(std::lround((sw - 5) * px)), 0,
                                       static_cast<int>(std::lround(5 * px)),
                                       static_cast<int>(std::lround((sh - 5) * py)));
                a.bar->setMinimum(0);
                a.bar->setMaximum(10000);
                // The page step is the visible share of the diagram: A = 162 and N = 324 give 5000
                // of 10000, and a single step is a fiftieth of that, 100.
                const int large = static_cast<int>(vb::Round((1.0 - (N - A) / N) * 10000.0));
                a.bar->setPageStep(large);
                a.bar->setSingleStep(static_cast<int>(vb::Round(large / 50.0)));
                a.bar->setVisible(true);
            }))
            return;
        if (!scope.step([&] { *a.offset = a.bar->value() == 0 ? 0.0f : offset(); }))
            return;
    }
}

// Draws the x axis and then the y axis with one lambda, which swaps the roles of the coordinates.
// The corners XA, YA and XE, YE are worked out first, because axis lines and grid lines run from
// one to the other.
void clsGRAFIK::axes(vb::ErrorScope& scope)
{
    float XA = 0, YA = 0, XE = 0, YE = 0;
    if (!scope.step([&] {
            float x = d_.XMIN, y = d_.YMIN;
            KOORDTRANS(x, y, XA, YA);
            x = d_.XMAX;
            y = d_.YMAX;
            KOORDTRANS(x, y, XE, YE);
        }))
        return;

    // One axis: `horizontal` for x. k is EAXEX or EAXEY.
    auto drawAxis = [&](bool horizontal) {
        // 0 means no axis. The sign picks the edge, positive for bottom or left; 1 and -1 lie on
        // the diagram's edge, and larger amounts move the axis that many mm outward.
        const int16_t k = horizontal ? eaxex_ : eaxey_;
        if (k == 0)
            return true;
        const geo::AxisDivision& div = horizontal ? xdiv_ : ydiv_;
        // If the other axis runs backwards, its maximum lies at the low edge, so k = 1 then takes
        // oMax instead of oMin. For k = 5, oMin = 0 and a scale of 0.1 units per mm, the normal
        // case gives -0.5, which is 5 mm outside.
        const bool normal = horizontal ? d_.OY == 1 : d_.OX == 1; // the other axis' direction
        const float oMin = horizontal ? d_.YMIN : d_.XMIN;
        const float oMax = horizontal ? d_.YMAX : d_.XMAX;
        const float oScale = horizontal ? d_.MY : d_.MX;
        const bool logAxis = (horizontal ? esktx_ : eskty_) == 1;
        const QString& pattern = horizontal ? eskzx_ : eskzy_;
        // The other axis' value at the axis line and the side of ticks and labels:
        // x axis +1 downward, y axis +1 to the right.
        float at = 0;
        float s = 0;
        int16_t ary = 0;
        const float ak = static_cast<float>(std::abs(k));
        const bool lowSide = k > 0; // the bottom edge for x, the left edge for y
        if (k == 1 || k == -1)
            at = (lowSide == normal) ? oMin : oMax;
        else if (lowSide)
            at = normal ? oMin - ak * oScale : oMax + ak * oScale;
        else
            at = normal ? oMax + ak * oScale : oMin - ak * oScale;
        // The sign makes ticks, labels and title point away from the diagram.
        if (horizontal) {
            s = lowSide ? 1.0f : -1.0f;
            ary = lowSide ? 0 : 2;
        } else {
            s = lowSide ? -1.0f : 1.0f;
            ary = lowSide ? 2 : 0;
        }
        // Device position of a value along the axis at the axis line.
        auto place = [&](float v, float& px, float& py) {
            float wx = horizontal ? v : at, wy = horizontal ? at : v;
            KOORDTRANS(wx, wy, px, py);
        };
        float axisPos = 0; // device y of the x axis, device x of the y axis
        if (!scope.step([&] {
                float px = 0, py = 0;
                // Only the position across the axis is needed, so any value along it would do; the
                // lower bound is used.
                place(horizontal ? d_.XMIN : d_.YMIN, px, py);
                axisPos = horizontal ? py : px;
                if (horizontal)
                    LINIE(XA, axisPos, XE, axisPos, std::nullopt, 1);
                else
                    LINIE(axisPos, YA, axisPos, YE, std::nullopt, 1);
            }))
            return false;
        // n counts intervals, so the loop below makes n + 1 ticks. nextGrid and nextLabel hold the
        // index at which the next grid line or label is due.
        const int n = div.IT, g = div.GIT, z = div.ZL;
        const int16_t al = horizontal ? 0 : 90;
        int nextGrid = 0, nextLabel = 0;
        for (int i = 0; i <= n; ++i) {
            float tx = 0, ty = 0;
            if (!scope.step([&] {
                    place(element(div.T, i), tx, ty);
                    if (horizontal)
                        LINIE(tx, ty, tx, ty + 1.5f * s, std::nullopt, 1);
                    else
                        LINIE(tx, ty, tx + 1.5f * s, ty, std::nullopt, 1);
                }))
                return false;
            const float tpos = horizontal ? tx : ty;
            auto grid = [&](float pos) {
                if (horizontal)
                    LINIE(pos, YA, pos, YE, std::nullopt, 1);
                else
                    LINIE(XA, pos, XE, pos, std::nullopt, 1);
            };
            auto label = [&](float pos, const QString& text) {
                if (horizontal)
                    TEXT(pos, ty + 2 * s, text, 0, al, 1, ary);
                else
                    TEXT(tx + 2 * s, pos, text, 0, al, 1, ary);
            };
            if (!logAxis) {
                if (!scope.step([&] {
                        if (i == nextGrid && g != 0) {
                            grid(tpos);
                            // Each index is rounded before the next is derived from it: n = 10 and
                            // g = 3 give grid lines at ticks 0, 3, 6 and 9.
                            nextGrid = vb::CInt(vb::Variant(nextGrid + static_cast<double>(n) / g));
                        }
                    }))
                    return false;
                if (!scope.step([&] {
                        if (i == nextLabel && z != 0) {
                            label(tpos, vb::Format(vb::Variant(element(div.T, i)), pattern));
                            nextLabel = vb::CInt(vb::Variant(nextLabel + static_cast<double>(n) / z));
                        }
                    }))
                    return false;
            } else {
                // The grid list is walked one entry per tick pass.
                if (!scope.step([&] {
                        // Grid positions come from their own list G, not from the ticks. NG is the
                        // last index, and as one entry is used per pass, at most n + 1 lines are
                        // drawn.
                        if (nextGrid <= div.NG && g != 0) {
                            float gx = 0, gy = 0;
                            place(element(div.G, nextGrid), gx, gy);
                            grid(horizontal ? gx : gy);
                            ++nextGrid;
                        }
                    }))
                    return false;
                if (!scope.step([&] {
                        // Labels on a logarithmic axis sit on the grid entries, so they appear
                        // only when as many labels as grid lines are asked for.
                        if (nextLabel <= div.NG && z != 0 && z == g) {
                            float gx = 0, gy = 0;
                            const float gv = element(div.G, nextLabel);
                            place(gv, gx, gy);
                            label(horizontal ? gx : gy, logLabel(gv, pattern));
                            ++nextLabel;
                        }
                    }))
                    return false;
            }
        }
        const QString& titleText = horizontal ? etextx_ : etexty_;
        return scope.step([&] {
            // With z = 1 only the first and last tick carry a label, so the middle is free and the
            // title can move in to 2 mm. Otherwise it stays 6 mm away to clear the labels.
            const float off = (z <= 1 && !logAxis) ? 2 * s : 6 * s;
            if (horizontal) {
                // Starts from the left end, which is XE when the x axis runs backwards, and goes
                // half the length to the right. The y title does the same from the upper end.
                const float tx = (d_.OX == 1 ? XA : XE) + std::abs(XE - XA) / 2;
                TEXT(tx, axisPos + off, titleText, 0, 0, 1, ary);
            } else {
                const float ty = (d_.OY == 1 ? YE : YA) + std::abs(YE - YA) / 2;
                TEXT(axisPos + off, ty, titleText, 0, 90, 1, ary);
            }
        });
    };
    // The y axis is skipped when the x axis ended early, since the scope has been left by then.
    if (drawAxis(true))
        drawAxis(false);
}

} // namespace draw2d
