// POLYGON: one series of world points in the drawing style EPTYP, then its point symbols,
// point numbers, label and arrowheads.
#include "platform/vb/boxtexts.h"
#include "draw2d/grafik.h"
#include "draw2d/pointmarks.h"

#include "platform/vb/errorscope.h"
#include "platform/vb/runtime.h"

#include <cmath>

namespace draw2d {

namespace {

using geo::element;

// Whole degrees of the segment P(a) -> P(b) as read on the page, -90 .. 90.
int16_t segmentAngle(const std::vector<float>& XP, const std::vector<float>& YP, int a, int b)
{
    const float run = element(XP, b) - element(XP, a);
    // A vertical segment, or two equal points, would divide by zero below.
    if (run == 0.0f)
        return 90;
    // Page y grows downwards, so the difference is taken a minus b to make a rising line positive:
    // (10, 50) to (20, 40) gives 10 / 10 and 45 degrees. The quotient forgets the direction, so
    // the same segment drawn from right to left also gives 45 and its label is not turned upside
    // down.
    const float rise = element(YP, a) - element(YP, b);
    const double deg = std::atan(static_cast<double>(rise / run)) / static_cast<double>(0.017453292f);
    return static_cast<int16_t>(vb::Round(deg));
}

} // namespace

// Works in stages that build on each other: logarithms into a copy, optional series colour,
// baseline XB, YB, all points into page coordinates XP, YP, the lines of the style, and finally
// decorate(). Stages with one step per point or line let the user go on after an error; a step
// that returns false ends the drawing. The number of points is taken from Xin alone, and Yin is
// read with the same indices.
void clsGRAFIK::POLYGON(const std::vector<float>& Xin, const std::vector<float>& Yin, int16_t PSIT,
                        int16_t PSTYP, int16_t PNR, const QString& TEXT, int16_t LAGETEXT,
                        int16_t LAGEPFEIL, bool FARBEN, const std::optional<std::vector<double>>& BOL,
                        const std::optional<ReferencePoint>& REF)
{
    vb::ErrorScope scope(vb::kLaufzeitFehler + QStringLiteral(": "), QStringLiteral("Polygon"));
    int32_t before = 0;
    // The caller's arrays stay as they are: the logarithms go into a copy.
    std::vector<float> X = Xin, Y = Yin;
    const int N = static_cast<int>(X.size());
    std::vector<float> XP(static_cast<size_t>(N), 0.0f), YP(static_cast<size_t>(N), 0.0f);
    float XB = 0, YB = 0;

    // A lambda, so that its many early returns leave just the drawing and the colour is still put
    // back afterwards.
    auto draw = [&] {
        if (!scope.step([&] { before = device().foreColor(); }))
            return;
        for (int i = 0; i < N; ++i) {
            if (!scope.step([&] {
                    if (esktx_ == 1)
                        X[i] = geo::LOG10(X[i]);
                    if (eskty_ == 1)
                        Y[i] = geo::LOG10(element(Y, i));
                }))
                return;
        }
        // A PSTYP outside 0 .. 7 has no colour of its own: serienfarbe_ then keeps the colour of
        // an earlier series, or 0 (black) is used if there was none. The symbols drawn by
        // decorate() take this fore colour too.
        if (FARBEN && !scope.step([&] {
                if (auto c = seriesColour(PSTYP))
                    serienfarbe_ = c;
                device().setForeColor(serienfarbe_.value_or(0));
            }))
            return;
        // The page position of the lower axis limits is the default baseline to which the step
        // styles run. Copies go in, so d_ keeps its limits whatever the call does with its
        // arguments.
        if (!scope.step([&] {
                float xmin = d_.XMIN, ymin = d_.YMIN;
                KOORDTRANS(xmin, ymin, XB, YB);
            }))
            return;
        for (int i = 0; i < N; ++i) {
            if (!scope.step([&] {
                    float x = X[i], y = element(Y, i);
                    KOORDTRANS(x, y, XP[i], YP[i]);
                }))
                return;
        }

        // One segment per step, so that OK goes on with the next one.
        auto seg = [&](const std::function<void(float&, float&, float&, float&)>& ends) {
            // The ends are worked out inside the step as well, so an error raised there is handled
            // like one from LINIE. The result feeds ok: false stops the && chains and the loops
            // below.
            return scope.step([&] {
                float x1, y1, x2, y2;
                ends(x1, y1, x2, y2);
                LINIE(x1, y1, x2, y2);
            });
        };
        auto px = [&](int i) { return element(XP, i); };
        auto py = [&](int i) { return element(YP, i); };
        // Midpoints between point i and the next one, in page units. They are the borders between
        // neighbouring steps, so i may run to last - 1 at most.
        auto mx = [&](int i) { return (px(i) + px(i + 1)) / 2; };
        auto my = [&](int i) { return (py(i) + py(i + 1)) / 2; };
        const int last = N - 1;
        const int16_t style = eptyp_;
        // Styles 0 and 3 are missing because they use no baseline. Styles 1, 2, 7 and 8 use one of
        // its two coordinates, 4 to 6 use both. REF is transformed as given, without the logarithm
        // applied to the points.
        if (REF && (style == 1 || style == 2 || (style >= 4 && style <= 8))) {
            if (!scope.step([&] {
                    float x = REF->X, y = REF->Y;
                    KOORDTRANS(x, y, XB, YB);
                }))
                return;
        }

        bool ok = true;
        switch (style) {
        case 0:
            for (int i = 1; i < N && ok; ++i) {
                bool drawn = true;
                // Entry i - 1 belongs to the segment from point i - 1 to point i, so N points need
                // N - 1 entries and a shorter list raises Subscript. A value other than 1 leaves a
                // gap in the line.
                if (BOL) {
                    ok = scope.step([&] {
                        const auto k = static_cast<size_t>(i - 1);
                        if (k >= BOL->size())
                            vb::raise(vb::err::Subscript);
                        drawn = (*BOL)[k] == 1;
                    });
                    if (!ok)
                        break;
                }
                if (drawn)
                    ok = seg([&](float& a, float& b, float& c, float& d) {
                        a = px(i - 1); b = py(i - 1); c = px(i); d = py(i);
                    });
            }
            break;
        case 1:
            // Outline of columns centred on the points, with borders halfway between neighbours.
            // Page x values 10, 20, 40 give the borders 5, 15, 30, 50: the outer ones lie half the
            // distance to the neighbour beyond the end points, so this needs at least two points.
            // The outline touches the baseline YB only at its two ends.
            for (int i = 0; i < N && ok; ++i) {
                if (i == 0) {
                    ok = seg([&](float& a, float& b, float& c, float& d) {
                             const float h = (px(1) - px(0)) / 2;
                             a = px(0) - h; b = YB; c = px(0) - h; d = py(0);
                         }) &&
                         seg([&](float& a, float& b, float& c, float& d) {
                             const float h = (px(1) - px(0)) / 2;
                             a = px(0) - h; b = py(0); c = mx(0); d = py(0);
                         });
                } else if (i < last) {
                    // The level of the point runs from the point to both borders; the third line
                    // is the riser at the left border, from the level of the previous point to
                    // this one.
                    ok = seg([&](float& a, float& b, float& c, float& d) {
                             a = px(i); b = py(i); c = mx(i - 1); d = py(i);
                         }) &&
                         seg([&](float& a, float& b, float& c, float& d) {
                             a = px(i); b = py(i); c = mx(i); d = py(i);
                         }) &&
                         seg([&](float& a, float& b, float& c, float& d) {
                             a = mx(i - 1); b = py(i - 1); c = mx(i - 1); d = py(i);
                         });
                } else {
                    // The last point draws its riser first, then its level in one piece to the
                    // outer border, and closes down to YB.
                    ok = seg([&](float& a, float& b, float& c, float& d) {
                             a = mx(last - 1); b = py(last - 1); c = mx(last - 1); d = py(last);
                         }) &&
                         seg([&](float& a, float& b, float& c, float& d) {
                             const float h = (px(last) - px(last - 1)) / 2;
                             a = mx(last - 1); b = py(last); c = px(last) + h; d = py(last);
                         }) &&
                         seg([&](float& a, float& b, float& c, float& d) {
                             const float h = (px(last) - px(last - 1)) / 2;
                             a = px(last) + h; b = py(last); c = px(last) + h; d = YB;
                         });
                }
            }
            break;
        case 2:
        case 7:
            // The columns of style 1 with the axes exchanged: the borders lie halfway between the
            // y values and the outline starts and ends at XB. Page y values 10, 30, 60 give the
            // borders 0, 20, 45, 75. Both style numbers draw the same here.
            for (int i = 0; i < N && ok; ++i) {
                if (i == 0) {
                    ok = seg([&](float& a, float& b, float& c, float& d) {
                             const float h = (py(1) - py(0)) / 2;
                             a = XB; b = py(0) - h; c = px(0); d = py(0) - h;
                         }) &&
                         seg([&](float& a, float& b, float& c, float& d) {
                             const float h = (py(1) - py(0)) / 2;
                             a = px(0); b = py(0) - h; c = px(0); d = my(0);
                         });
                } else if (i < last) {
                    ok = seg([&](float& a, float& b, float& c, float& d) {
                             a = px(i); b = py(i); c = px(i); d = my(i - 1);
                         }) &&
                         seg([&](float& a, float& b, float& c, float& d) {
                             a = px(i); b = py(i); c = px(i); d = my(i);
                         }) &&
                         seg([&](float& a, float& b, float& c, float& d) {
                             a = px(i - 1); b = my(i - 1); c = px(i); d = my(i - 1);
                         });
                } else {
                    // The cross line at the last border, the level of the last point to half a
                    // distance beyond it, and the closing line back to XB.
                    ok = seg([&](float& a, float& b, float& c, float& d) {
                             a = px(last - 1); b = my(last - 1); c = px(last); d = my(last - 1);
                         }) &&
                         seg([&](float& a, float& b, float& c, float& d) {
                             const float h = (py(last) - py(last - 1)) / 2;
                             a = px(last); b = my(last - 1); c = px(last); d = py(last) + h;
                         }) &&
                         seg([&](float& a, float& b, float& c, float& d) {
                             const float h = (py(last) - py(last - 1)) / 2;
                             a = px(last); b = py(last) + h; c = XB; d = py(last) + h;
                         });
                }
            }
            break;
        case 3:
            // A single dot per point. It goes straight to the device and not through LINIE, so the
            // test against the diagram area has to be made here.
            for (int i = 0; i < N && ok; ++i)
                ok = scope.step([&] {
                    if (insideDiagram(px(i), py(i)))
                        device().pset(px(i), py(i));
                });
            break;
        case 4:
        case 5:
        case 6: {
            // Steps that hold each value from the previous point up to its own: along x (4, 6)
            // or along y (5).
            const bool alongY = style == 5;
            // The bend between point i and the next. From (10, 50) to (20, 40), styles 4 and 6 go
            // through (10, 40), changing y first, and style 5 goes through (20, 50), changing x
            // first.
            auto corner = [&](int i, float& c, float& d) {
                if (alongY) { c = px(i + 1); d = py(i); }
                else { c = px(i); d = py(i + 1); }
            };
            // Style 6 joins the baseline corner to the first point directly. The others get there
            // at right angles: style 4 along x = XB and then across, style 5 along y = YB and then
            // to the point.
            if (style == 6) {
                ok = seg([&](float& a, float& b, float& c, float& d) { a = XB; b = YB; c = px(0); d = py(0); });
            } else {
                ok = seg([&](float& a, float& b, float& c, float& d) {
                         a = XB; b = YB;
                         if (alongY) { c = px(0); d = YB; } else { c = XB; d = py(0); }
                     }) &&
                     seg([&](float& a, float& b, float& c, float& d) {
                         if (alongY) { a = px(0); b = YB; } else { a = XB; b = py(0); }
                         c = px(0); d = py(0);
                     });
            }
            for (int i = 0; i + 1 < N && ok; ++i) {
                ok = seg([&](float& a, float& b, float& c, float& d) { a = px(i); b = py(i); corner(i, c, d); }) &&
                     seg([&](float& a, float& b, float& c, float& d) { corner(i, a, b); c = px(i + 1); d = py(i + 1); });
            }
            // Closes the figure to the baseline, style 4 at YB and style 5 at XB; style 6 stays
            // open at the last point.
            if (ok && style != 6)
                ok = seg([&](float& a, float& b, float& c, float& d) {
                    a = px(last); b = py(last);
                    if (alongY) { c = XB; d = py(last); } else { c = px(last); d = YB; }
                });
            break;
        }
        case 8:
            // Like styles 2 and 7, but the first and last steps end at the points themselves
            // instead of half a distance beyond. Page y values 10, 30, 60 give cross lines at 10,
            // 20, 45 and 60, the outer two running to XB. Each point draws the cross line to its
            // successor, so the last one has just its own half step and the closing line left.
            for (int i = 0; i < N && ok; ++i) {
                if (i == 0) {
                    ok = seg([&](float& a, float& b, float& c, float& d) { a = XB; b = py(0); c = px(0); d = py(0); }) &&
                         seg([&](float& a, float& b, float& c, float& d) { a = px(0); b = py(0); c = px(0); d = my(0); }) &&
                         seg([&](float& a, float& b, float& c, float& d) { a = px(0); b = my(0); c = px(1); d = my(0); });
                } else if (i < last) {
                    ok = seg([&](float& a, float& b, float& c, float& d) { a = px(i); b = my(i - 1); c = px(i); d = py(i); }) &&
                         seg([&](float& a, float& b, float& c, float& d) { a = px(i); b = py(i); c = px(i); d = my(i); }) &&
                         seg([&](float& a, float& b, float& c, float& d) { a = px(i); b = my(i); c = px(i + 1); d = my(i); });
                } else {
                    ok = seg([&](float& a, float& b, float& c, float& d) { a = px(last); b = my(last - 1); c = px(last); d = py(last); }) &&
                         seg([&](float& a, float& b, float& c, float& d) { a = px(last); b = py(last); c = XB; d = py(last); });
                }
            }
            break;
        // Another style draws no line, but the series still gets its symbols, numbers, label and
        // arrowheads.
        default:
            break;
        }
        if (!ok)
            return;
        decorate(XP, YP, PSIT, PSTYP, PNR, TEXT, LAGETEXT, LAGEPFEIL, scope);
    };
    draw();
    // The fore colour comes back also when the user left through the error box.
    if (FARBEN && device_)
        device_->setForeColor(before);
}

// The diagram area is the frame starting at (EXDL, EYDO), ELX wide and ELY high, less its four
// margins. With EXDL = 20, RL = 15, ELX = 100 and RR = 5, x must lie between 35 and 115. The
// comparisons are strict, so a point exactly on the border counts as outside.
bool clsGRAFIK::insideDiagram(float XP, float YP) const
{
    const float left = d_.EXDL + d_.RL, right = d_.EXDL + d_.ELX - d_.RR;
    const float upper = d_.EYDO + d_.RO, lower = d_.EYDO + d_.ELY - d_.RU;
    return XP > left && XP < right && YP > upper && YP < lower;
}

// Expects page coordinates, with XP and YP of equal length, as POLYGON builds them. Symbols come
// first, so numbers, label and arrowheads are drawn over them. Of the four, just the symbols are
// tested here against the diagram area.
void clsGRAFIK::decorate(const std::vector<float>& XP, const std::vector<float>& YP, int16_t PSIT,
                         int16_t PSTYP, int16_t PNR, const QString& TEXT, int16_t LAGETEXT,
                         int16_t LAGEPFEIL, vb::ErrorScope& scope)
{
    const int N = static_cast<int>(XP.size());
    const int last = N - 1;
    if (PSIT != 0) {
        for (int i : selectedPoints(PSIT, N))
            if (!scope.step([&] {
                    if (insideDiagram(XP[i], YP[i]))
                        pointSymbol(device(), PSTYP, XP[i], YP[i]);
                }))
                return;
    }
    if (PNR != 0) {
        // The number is the index counted from 0, set 1 unit right of the point and 1 unit above
        // it to keep clear of the symbol.
        for (int i : selectedPoints(PNR, N))
            if (!scope.step([&] { this->TEXT(XP[i] + 1, YP[i] - 1, QString::number(i), 0, 0, 0, 0); }))
                return;
    }
    if (!TEXT.isEmpty()) {
        const bool ok = scope.step([&] {
            auto label = [&](float x, float y, int16_t al, int16_t arx, int16_t ary) {
                this->TEXT(x, y, TEXT, 0, al, arx, ary);
            };
            // Puts the label at the middle of the segment from a to a + 1, turned to its slope. A
            // single point has no segment and gets no label, which also covers the index -1 that
            // case 0 passes then.
            auto onSegment = [&](int a) {
                if (N <= 1)
                    return;
                label((element(XP, a) + element(XP, a + 1)) / 2, (element(YP, a) + element(YP, a + 1)) / 2,
                      segmentAngle(XP, YP, a, a + 1), 1, 2);
            };
            // Codes 0 to 4 and 11 to 14 refer to the end of the series, 5 to 9 to its start, 10 to
            // its middle. A shift of +2 goes with arx 0 and one of -2 with arx 2, so the text
            // extends away from the point on either side.
            switch (LAGETEXT) {
            case 0: onSegment(last - 1); break;
            case 1: label(element(XP, last), element(YP, last), 0, 1, 2); break;
            case 2: label(element(XP, last), element(YP, last), 0, 1, 0); break;
            case 3: label(element(XP, last) + 2, element(YP, last), 0, 0, 1); break;
            case 4: label(element(XP, last) - 2, element(YP, last), 0, 2, 1); break;
            case 5: onSegment(0); break;
            case 6: label(element(XP, 0), element(YP, 0), 0, 1, 2); break;
            case 7: label(element(XP, 0), element(YP, 0), 0, 1, 0); break;
            case 8: label(element(XP, 0) + 2, element(YP, 0), 0, 0, 1); break;
            case 9: label(element(XP, 0) - 2, element(YP, 0), 0, 2, 1); break;
            // The middle segment: 6 points give Int(2.5) = 2, the third of five; 5 points also
            // give 2, the later of the two middle ones. From two points on, the result stays below
            // last, so a + 1 exists.
            case 10: onSegment(static_cast<int>(vb::Int((N - 1) / 2.0))); break;
            case 11: label(element(XP, last) - 2, element(YP, last), 0, 2, 0); break;
            case 12: label(element(XP, last) - 2, element(YP, last), 0, 2, 2); break;
            case 13: label(element(XP, last) + 2, element(YP, last), 0, 0, 0); break;
            case 14: label(element(XP, last) + 2, element(YP, last), 0, 0, 2); break;
            default: break;
            }
        });
        if (!ok)
            return;
    }
    // arrowPairs wants the last index, which is why last and not N goes in. Each pair is tail and
    // tip, so the head sits at point b.
    for (auto [a, b] : arrowPairs(last, LAGEPFEIL))
        if (!scope.step([&] { PFEIL(XP[a], YP[a], XP[b], YP[b]); }))
            return;
}

} // namespace draw2d
