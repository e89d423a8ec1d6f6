// Writes one sheet of diagrams through the drawing object, as a PNG (picture box) and a
// PDF (printer), into the artifacts folder for a person to look at: a linear and a
// logarithmic diagram, every drawing style, the point symbols, labels and arrowheads, and
// arcs cut at the four edges of a frame.
#include "draw2d/grafik.h"
#include "platform/surface/painter.h"
#include "platform/vb/locale.h"
#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"

#include "picture.h"
#include "sheetfiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace draw2d;
using namespace surface;

namespace {

constexpr float kPi = 3.1415927f;

struct Sheet {
    draw2dtest::WorkingCopy w{{1, true}};
    int16_t next = 20;

    // A new picture at (x, y) of w x h mm with its own G0 row (margins l, r, o, u).
    std::unique_ptr<clsGRAFIK> picture(OutputSurface& s, float x, float y, float wd, float ht, float l,
                                       float r, float o, float u, float xmin = 0, float xmax = 0,
                                       float ymin = 0, float ymax = 0)
    {
        auto g = std::make_unique<clsGRAFIK>(w.session);
        g->setEOBJEKT(&s);
        g->setEID(1);
        g->setEIDOBJEKT(next);
        g->setEXDL(x);
        g->setEYDO(y);
        g->setELX(wd);
        g->setELY(ht);
        w.cnn->execute(QStringLiteral("INSERT INTO G0 (ID, IDOBJEKT, OX, OY, RL, RR, RO, RU, XMIN, XMAX, YMIN, "
                                      "YMAX) VALUES (1, ?, 1, 1, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {vb::Variant(next), l, r, o, u, xmin, xmax, ymin, ymax});
        ++next;
        return g;
    }

    // The diagram area's outline, light grey, to see what the drawing is cut at.
    static void frame(OutputSurface& s, const clsGRAFIK& g)
    {
        const Diagram& d = g.diagram();
        const float l = d.EXDL + d.RL, r = d.EXDL + d.ELX - d.RR;
        const float o = d.EYDO + d.RO, u = d.EYDO + d.ELY - d.RU;
        s.line(l, o, r, u, vb::QBColor(7), BoxKind::Box);
    }
};

void heading(clsGRAFIK& page, float x, float y, const QString& text)
{
    page.SCHRIFTEINSTELLUNGEN(QStringLiteral("Arial"), 9, true);
    page.TEXT(x, y, text);
    page.SCHRIFTEINSTELLUNGEN();
}

void drawSheet(OutputSurface& s)
{
    vb::LocaleScope english(vb::Locale::english());
    s.setScaleMode(smMillimeters);
    Sheet sheet;
    clsGRAFIK page{sheet.w.session};
    page.setEOBJEKT(&s);
    page.SCHRIFTEINSTELLUNGEN(QStringLiteral("Arial"), 14, true);
    page.TEXT(5, 3, QStringLiteral("Drawing toolkit sheet: scales, styles, symbols, arcs"));

    // Linear diagram: nice bounds from the data, grid every second tick, labels every fifth.
    {
        heading(page, 5, 12, QStringLiteral("Linear: SKALEN(-1), EPTYP 1 to 0, EPTYP 0 + symbols"));
        auto g = sheet.picture(s, 5, 17, 95, 65, 16, 4, 4, 14);
        draw2dtest::axisTables(*g, true, {0, 1, 2, 5, 10, 20}, {5, 10, 20}, {5, 10, 10}, {5, 5, 5}, {1, 2, 2});
        draw2dtest::axisTables(*g, false, {-200, -150, -100, -50, 0, 50, 100, 150, 200}, {100, 200, 250, 400}, {4, 8, 5, 8}, {4, 4, 5, 4}, {2, 2, 5, 2});
        g->setEBOXMIN(true);
        g->setEBOXMAX(true);
        g->setEBOYMIN(true);
        g->setEBOYMAX(true);
        g->setETEXTX(QStringLiteral("x [m]"));
        g->setETEXTY(QStringLiteral("Q [kN/m{h,1}2]"));
        sheet.w.cnn->execute(QStringLiteral("INSERT INTO G1 (ID, IDOBJEKT, KEN, LFDNR, XP, YP, TXT, WI, SA, SG, "
                                            "SF, FB, ARX, ARY) VALUES (1, 20, 0, 1, 7, -110, 'G1: stored text', "
                                            "0, 'Arial', 7, 0, 4, 1, 1)"));
        sheet.w.cnn->execute(QStringLiteral("INSERT INTO G3 (ID, IDOBJEKT, KEN, LFDNR, MPX, MPY, R, AL1, AL2, "
                                            "LAGEPFEIL, LA, LB, FB) VALUES (1, 20, 0, 1, 1.5, 80, 0.8, 0, 270, 1, "
                                            "0, 0.3, 5)"));
        const std::vector<float> X{0.5f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f, 7.5f, 8.5f};
        const std::vector<float> Q{-50, -30, -10, 15, 40, 60, 75, 80, 70};
        std::vector<float> M(X.size());
        for (size_t i = 0; i < X.size(); ++i)
            M[i] = -120 + 25 * X[i] - 1.2f * X[i] * X[i];
        std::vector<float> allX = X, allY = Q;
        allX.insert(allX.end(), X.begin(), X.end());
        allY.insert(allY.end(), M.begin(), M.end());
        g->SKALEN(-1, allX, allY);
        g->LINIENEINSTELLUNGEN(0, 0.35f, vb::QBColor(9));
        g->setEPTYP(1);
        g->POLYGON(X, Q, 0, 0, 0, QStringLiteral("EPTYP 1"), 4, 0, false, std::nullopt, ReferencePoint{0, 0});
        g->LINIENEINSTELLUNGEN(0, 0.25f, vb::QBColor(12));
        g->setEPTYP(0);
        g->POLYGON(X, M, 5, 0, 0, QStringLiteral("M"), 0, 1);
        g->LINIENEINSTELLUNGEN();
    }

    // Logarithmic x axis from 1 to 1000, labels on the decades.
    {
        heading(page, 105, 12, QStringLiteral("Logarithmic x: grid and labels on decades"));
        auto g = sheet.picture(s, 105, 17, 95, 65, 12, 6, 4, 14, 1, 1000, 0, 10);
        draw2dtest::axisTables(*g, true, {1, 10, 100, 1000}, {1}, {10}, {1}, {1});
        draw2dtest::axisTables(*g, false, {0, 10}, {10}, {5}, {5}, {5});
        g->setESKTX(1);
        g->setESKZX(QStringLiteral("0."));
        g->setETEXTX(QStringLiteral("f [Hz]"));
        g->setETEXTY(QStringLiteral("w [mm]"));
        g->SKALEN();
        std::vector<float> F, W;
        for (int i = 0; i <= 30; ++i) {
            F.push_back(std::pow(10.0f, i / 10.0f));
            W.push_back(9 / (1 + std::pow(F.back() / 60, 2.0f)) + 0.5f);
        }
        g->LINIENEINSTELLUNGEN(0, 0.35f);
        g->POLYGON(F, W, 7, 3, 0, QStringLiteral("PSTYP 3, FARBEN"), 12, 0, true);
        g->LINIENEINSTELLUNGEN();
    }

    // Arcs cut at the four edges of a frame, with arrowheads and dots at their ends.
    {
        heading(page, 205, 12, QStringLiteral("KREIS cut at the four edges; polyline mode"));
        auto g = sheet.picture(s, 205, 17, 88, 65, 14, 14, 10, 10, 0, 60, 0, 45);
        draw2dtest::axisTables(*g, true, {0, 60}, {60}, {6}, {0}, {0});
        draw2dtest::axisTables(*g, false, {0, 45}, {45}, {3}, {0}, {0});
        g->setEAXEX(0);
        g->setEAXEY(0);
        g->SKALEN();
        Sheet::frame(s, *g);
        g->LINIENEINSTELLUNGEN(0, 0.3f, vb::QBColor(1));
        g->KREIS(0, 22.5f, 8, 0, 2 * kPi, 3);           // left edge: the right half
        g->LINIENEINSTELLUNGEN(0, 0.3f, vb::QBColor(2));
        g->KREIS(60, 22.5f, 8, 0, kPi, 5);              // right edge: upper left quarter
        g->LINIENEINSTELLUNGEN(0, 0.3f, vb::QBColor(4));
        g->KREIS(30, 45, 10, kPi, 2 * kPi, 5);          // upper edge: nothing of the lower half outside
        g->LINIENEINSTELLUNGEN(0, 0.3f, vb::QBColor(5));
        g->KREIS(30, 0, 10, 0, kPi, 3);                 // lower edge: the upper half
        g->LINIENEINSTELLUNGEN(0, 0.3f, vb::QBColor(6));
        g->KREIS(0, 45, 12);                            // a corner
        g->KREIS(60, 0, 12, 0, 0, 0);                   // the opposite corner
        g->LINIENEINSTELLUNGEN(0, 0.3f, vb::QBColor(0));
        g->KREIS(20, 22.5f, 5, 0, kPi, 1, true);        // chords of 10 degrees
        g->KREIS(40, 22.5f, 5, 0, 1.5f * kPi, 4);       // inside, three quarters
        g->LINIENEINSTELLUNGEN();
    }

    // Every drawing style on the same five points; the step styles close to the point (0, 1).
    {
        heading(page, 5, 88, QStringLiteral("EPTYP 0..8 on one series (steps close to the reference point (0, 1))"));
        const std::vector<float> X{1, 2.5f, 4, 5.5f, 7};
        const std::vector<float> Y{2, 6, 3, 7, 5};
        for (int16_t style = 0; style <= 8; ++style) {
            auto g = sheet.picture(s, 5 + style * 32.2f, 91, 31, 46, 2, 2, 7, 2, 0, 8, 0, 8);
            draw2dtest::axisTables(*g, true, {0, 8}, {8}, {8}, {0}, {0});
            draw2dtest::axisTables(*g, false, {0, 8}, {8}, {8}, {0}, {0});
            g->SKALEN();
            Sheet::frame(s, *g);
            g->TEXT(15.5f, 2, QStringLiteral("EPTYP %1").arg(style), 2, 0, 1, 0);
            g->setEPTYP(style);
            g->LINIENEINSTELLUNGEN(0, style == 3 ? 1.0f : 0.3f, vb::QBColor(1));
            g->POLYGON(X, Y, 0, 0, 0, QString(), 0, 0, false, std::nullopt, ReferencePoint{0, 1});
            g->LINIENEINSTELLUNGEN();
        }
    }

    // Symbols 0..6 in their series colours; labels; arrowheads 1..6.
    {
        heading(page, 5, 143, QStringLiteral("PSTYP 0..6 with FARBEN, numbers PNR -2, labels LAGETEXT, arrows LAGEPFEIL 1..6"));
        auto g = sheet.picture(s, 5, 146, 290, 60, 2, 2, 2, 2, 0, 290, 0, 60);
        draw2dtest::axisTables(*g, true, {0, 290}, {290}, {1}, {0}, {0});
        draw2dtest::axisTables(*g, false, {0, 60}, {60}, {1}, {0}, {0});
        g->setEAXEX(0);
        g->setEAXEY(0);
        g->SKALEN();
        Sheet::frame(s, *g);
        for (int16_t t = 0; t <= 6; ++t) {
            const float x0 = 8 + t * 18.5f;
            g->POLYGON({x0, x0 + 5, x0 + 10}, {46, 54, 48}, -2, t, -2, QStringLiteral("PSTYP %1").arg(t), 7, 0, true);
        }
        const struct {
            int16_t lage;
            const char* name;
        } labels[] = {{0, "0 on last"}, {5, "5 on first"}, {10, "10 middle"}, {3, "3 right"}, {9, "9 left"}};
        for (int i = 0; i < 5; ++i) {
            const float x0 = 135 + i * 31.0f;
            g->POLYGON({x0, x0 + 10, x0 + 18, x0 + 24}, {36, 48, 42, 54}, 0, 0, 0, QString::fromLatin1(labels[i].name),
                       labels[i].lage);
        }
        for (int16_t a = 1; a <= 6; ++a) {
            const float x0 = 10 + (a - 1) * 46.0f;
            g->LINIENEINSTELLUNGEN(0, 0.25f, vb::QBColor(a == 6 ? 12 : 0));
            g->POLYGON({x0, x0 + 12, x0 + 24, x0 + 34}, {8, 20, 12, 22}, 0, 0, 0, QStringLiteral("LAGEPFEIL %1").arg(a),
                       7, a);
        }
        g->LINIENEINSTELLUNGEN();
    }
}

} // namespace

TEST(ToolkitSheet, WritesPngAndPdf)
{
    draw2dtest::writeSheet(QStringLiteral("toolkit-sheet"), drawSheet);
}

// Diagrams whose axis could not be divided, after OK in the box: the curve, the other axis
// and the titles are drawn, the undivided axis has its line only.
TEST(ToolkitSheet, UndividedAxesAfterOk)
{
    vb::ScriptedMessages boxes;
    draw2dtest::writeSheet(QStringLiteral("toolkit-undivided-axes"), [&](OutputSurface& s) {
        vb::LocaleScope english(vb::Locale::english());
        s.setScaleMode(smMillimeters);
        Sheet sheet;
        clsGRAFIK page{sheet.w.session};
        page.setEOBJEKT(&s);
        const struct {
            const char* title;
            bool x;
            std::vector<double> IT, GIT;
        } broken[] = {{"x: no intervals", true, {0}, {1}},
                      {"x: no grid entry", true, {10}, {}},
                      {"y: no intervals", false, {0}, {1}}};
        for (int i = 0; i < 3; ++i) {
            const float left = 5 + 97.0f * static_cast<float>(i);
            heading(page, left, 12, QString::fromLatin1(broken[i].title));
            auto g = sheet.picture(s, left, 17, 92, 65, 16, 4, 4, 14);
            draw2dtest::axisTables(*g, broken[i].x, {0, 10}, {10}, broken[i].IT, broken[i].GIT, {2});
            draw2dtest::axisTables(*g, !broken[i].x, {-100, 0}, {200}, {4}, {4}, {2});
            g->setEBOXMIN(true);
            g->setEBOXMAX(true);
            g->setEBOYMIN(true);
            g->setEBOYMAX(true);
            g->setETEXTX(QStringLiteral("x [m]"));
            g->setETEXTY(QStringLiteral("y"));
            const std::vector<float> X{0.5f, 2, 4, 6, 8, 9.5f};
            const std::vector<float> Y{-80, -20, 40, 90, 60, 10};
            for (int answers = 0; answers < 4; ++answers)
                boxes.answer(vb::vbOK);
            g->SKALEN(-1, broken[i].x ? X : Y, broken[i].x ? Y : X);
            g->LINIENEINSTELLUNGEN(0, 0.3f, vb::QBColor(12));
            g->POLYGON(broken[i].x ? X : Y, broken[i].x ? Y : X, 0, 0, 0, QStringLiteral("curve"), 0);
            g->LINIENEINSTELLUNGEN();
        }
    });
    EXPECT_EQ(boxes.unanswered(), 0);
}
