// The site and load symbols on the recording surface: stroke counts, sizes, the load scale
// chosen and stored in G0, and the pens they leave.
#include "draw2d/grafik.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"
#include "store/schema.h"

#include "picture.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace draw2d;
using surface::RecordedCall;

namespace {

constexpr float kTol = 1e-3f;

// A 200 x 100 mm picture whose diagram area has 10 mm margins and 1 world unit per mm,
// x from 0 to 180, y from 0 to 80 upwards: world (x, y) lies at device (10 + x, 90 - y).
struct WorldPicture : draw2dtest::Picture {
    explicit WorldPicture(const store::Session& session = {}) : draw2dtest::Picture(session)
    {
        auto& d = g.diagram();
        d.OX = d.OY = 1;
        d.RL = d.RR = d.RO = d.RU = 10;
        d.XMIN = 0;
        d.XMAX = 180;
        d.YMIN = 0;
        d.YMAX = 80;
        d.MX = d.MY = 1;
    }
    std::vector<RecordedCall> lines() const { return s.calls(RecordedCall::Line); }
};

// Whether a recorded line joins the two points, in either direction.
bool joins(const RecordedCall& c, float x1, float y1, float x2, float y2)
{
    const auto near = [](float a, float b) { return std::abs(a - b) < kTol; };
    return (near(c.x1, x1) && near(c.y1, y1) && near(c.x2, x2) && near(c.y2, y2))
        || (near(c.x1, x2) && near(c.y1, y2) && near(c.x2, x1) && near(c.y2, y1));
}

float length(const RecordedCall& c)
{
    return std::hypot(c.x2 - c.x1, c.y2 - c.y1);
}

// A working copy with the active input set 1 and its G0 row of picture 11.
struct WorkingCopy : draw2dtest::WorkingCopy {
    explicit WorkingCopy(float msp) : draw2dtest::WorkingCopy({{1, true}})
    {
        cnn->execute(QStringLiteral("INSERT INTO G0 (ID, IDOBJEKT, MSP) VALUES (1, 11, ?)"),
                     {vb::Variant(msp)});
    }
    float msp() const
    {
        auto rs = cnn->openRecordset(QStringLiteral("SELECT MSP FROM G0 WHERE ID = 1 AND IDOBJEKT = 11"));
        return vb::CSng(rs->value(0));
    }
};

} // namespace

TEST(SiteSymbols, GroundHatchingStrokes)
{
    const struct { int16_t ans; size_t strokes; } cases[] = {{0, 0}, {-1, 0}, {1, 6}, {3, 18}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ans);
        WorldPicture p;
        p.g.GELAENDESCHRAFFUR(50, 40, 2, c.ans, 0);
        const auto l = p.lines();
        ASSERT_EQ(l.size(), c.strokes);
        if (c.ans == 3) {
            // Along direction 0 the pattern repeats every 2 x (D1 + D2) = 4 x sqrt(2) mm.
            EXPECT_NEAR(l[6].x1 - l[0].x1, 4 * std::sqrt(2.0f), kTol);
            EXPECT_NEAR(l[6].y1, l[0].y1, kTol);
        }
        if (c.ans == 1) {
            // First stroke: from the start at b - 45 degrees (device y down), sqrt(2) mm... 2 mm long.
            EXPECT_NEAR(l[0].x1, 60, kTol);
            EXPECT_NEAR(l[0].y1, 50, kTol);
            EXPECT_NEAR(l[0].x2, 60 + std::sqrt(2.0f), kTol);
            EXPECT_NEAR(l[0].y2, 50 + std::sqrt(2.0f), kTol);
            for (const auto& s : l)
                EXPECT_NEAR(length(s), 2, kTol);
        }
    }
}

TEST(SiteSymbols, LevelTriangleWithWaterLinesAndFans)
{
    const struct { int16_t gw, voll; size_t lines; } cases[] = {
        {0, 0, 5}, {1, 0, 9}, {0, 1, 5 + 34}, {0, 2, 5 + 34}, {0, 3, 5 + 68}, {1, 3, 9 + 68}, {0, 4, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gw << " " << c.voll);
        WorldPicture p;
        p.g.diagram().MY = 2; // 4 world units high: 2 mm
        float dh = 4;
        p.g.KOTENDREIECK(50, 40, dh, 0, c.gw, c.voll);
        EXPECT_FLOAT_EQ(dh, 2);
        const auto l = p.lines();
        ASSERT_EQ(l.size(), c.lines);
        // Tip at (60, 30); level line 2 mm each way; triangle corners 2 mm above the tip.
        // (The clipped line may come out in either direction.)
        const struct { float x1, y1, x2, y2; } first[] = {
            {60, 30, 62, 30}, {60, 30, 58, 30}, {60, 30, 58, 28}, {58, 28, 62, 28}, {62, 28, 60, 30}};
        for (size_t i = 0; i < 5; ++i)
            EXPECT_TRUE(joins(l[i], first[i].x1, first[i].y1, first[i].x2, first[i].y2)) << i;
        // Every fan line runs from the tip to the upper edge.
        for (size_t i = c.gw == 1 ? 9 : 5; i < l.size(); ++i) {
            const RecordedCall& f = l[i];
            const bool tipFirst = std::abs(f.x1 - 60) < kTol && std::abs(f.y1 - 30) < kTol;
            EXPECT_NEAR(tipFirst ? f.y2 : f.y1, 28, kTol) << i;
            EXPECT_NEAR(tipFirst ? f.y1 : f.y2, 30, kTol) << i;
        }
        if (c.gw == 1) {
            // h/4 below the tip 1.5 h long, h/2 below 0.5 h long.
            EXPECT_TRUE(joins(l[5], 60, 30.5f, 58.5f, 30.5f));
            EXPECT_TRUE(joins(l[6], 60, 30.5f, 61.5f, 30.5f));
            EXPECT_TRUE(joins(l[7], 60, 31, 59.5f, 31));
            EXPECT_TRUE(joins(l[8], 60, 31, 60.5f, 31));
        }
    }
}

TEST(LoadSymbols, LoadScaleChosenStoredAndUsed)
{
    WorkingCopy w(0);
    vb::ScriptedMessages boxes;
    WorldPicture p(w.session);
    p.g.setEIDOBJEKT(11);
    // 30 at the start, nothing at the end: scale 30 / 15 = 2, first arrow 15 mm, last 0.
    p.g.LASTFLAECHEN({20, 100}, {20, 20}, {{30, 0, 0, 0}, {0, 0, 0, 0}}, 4);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_FLOAT_EQ(w.msp(), 2);
    const auto l = p.lines();
    ASSERT_GE(l.size(), 2u);
    // Base line first, in light red.
    EXPECT_NEAR(l[0].x1, 30, kTol);
    EXPECT_NEAR(l[0].x2, 110, kTol);
    EXPECT_EQ(l[0].color, vb::QBColor(12));
    // The first arrow's shaft from the base up 15 mm, then its head pointing at the base.
    EXPECT_TRUE(joins(l[1], 30, 70, 30, 55));
    EXPECT_NEAR(l[2].x1, 30, kTol);
    EXPECT_NEAR(l[2].y1, 70, kTol);
    // Five arrows of the first layer: shaft plus three head lines each.
    int shafts = 0;
    for (size_t i = 1; i < 1 + 5 * 4; i += 4)
        shafts += std::abs(l[i].x1 - l[i].x2) < kTol ? 1 : 0;
    EXPECT_EQ(shafts, 5);
    EXPECT_NEAR(length(l[1 + 4 * 4]), 0, kTol); // the last arrow has length 0
    EXPECT_EQ(p.s.foreColor(), vb::QBColor(4)); // the pen is left red

    // The stored scale is used from then on.
    p.s.clear();
    p.g.LASTFLAECHEN({20, 100}, {20, 20}, {{10, 0, 0, 0}, {10, 0, 0, 0}}, 1);
    EXPECT_NEAR(length(p.lines()[1]), 5, kTol);
}

TEST(LoadSymbols, AllLoadsZeroDrawTheBaseLineOnly)
{
    WorkingCopy w(0);
    vb::ScriptedMessages boxes;
    WorldPicture p(w.session);
    p.g.LASTFLAECHEN({20, 100}, {20, 20}, {{0, 0, 0, 0}, {0, 0, 0, 0}}, 4);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(p.lines().size(), 1u);
    EXPECT_FLOAT_EQ(w.msp(), 0);
}

TEST(LoadSymbols, ErrorsShowTheirBox)
{
    const struct { const char* name; int16_t it; clsGRAFIK::Lasten P; int number; } cases[] = {
        {"no intervals", 0, {{30, 0, 0, 0}, {0, 0, 0, 0}}, 11},
        {"one end only", 4, {{30, 0, 0, 0}}, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WorkingCopy w(0);
        vb::ScriptedMessages boxes;
        boxes.answer(vb::vbCancel);
        WorldPicture p(w.session);
        p.g.LASTFLAECHEN({20, 100}, {20, 20}, c.P, c.it);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_TRUE(boxes.boxes()[0].text.startsWith(QStringLiteral("Laufzeit-Fehler: %1").arg(c.number)));
        EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Lastflächen"));
    }
}

TEST(LoadSymbols, SectionForceArrows)
{
    const struct { int16_t typ, sy; size_t lines; } cases[] = {{1, 0, 1}, {1, 1, 8}, {2, 1, 8}, {3, 1, 8}, {4, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typ << " " << c.sy);
        WorldPicture p;
        p.g.SCHNITTKRAFT(20, 40, 60, 40, 6, c.typ, c.sy);
        const auto l = p.lines();
        ASSERT_EQ(l.size(), c.lines);
        EXPECT_EQ(l[0].color, vb::QBColor(2));
        EXPECT_EQ(l[0].drawWidth, static_cast<int>(std::lround(0.2 * p.g.XPIXELFAKTOR())) > 0
                                      ? static_cast<int>(std::lround(0.2 * p.g.XPIXELFAKTOR()))
                                      : 1);
        if (c.lines == 8) {
            // Member from (30, 50) to (70, 50); the double arrow 6 mm long at its middle.
            EXPECT_NEAR(length(l[1]), 6, kTol);
            const float mx = (l[1].x1 + l[1].x2) / 2, my = (l[1].y1 + l[1].y2) / 2;
            EXPECT_NEAR(mx, 50, kTol);
            EXPECT_NEAR(my, c.typ == 1 ? 50 : 50 - 1.25f, kTol);
        }
    }
}
