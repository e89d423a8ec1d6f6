// The printed structure view of a beam, in exact numbers on a recorded sheet: the arrows
// of the distributed load, the section lines and the moment arrowheads.
#include "beamfixture.h"
#include "fakehost.h"
#include "pages/input/mdieseite1.h"
#include "platform/vb/messages.h"
#include "platform/surface/recording.h"
#include "platform/vb/locale.h"

#include <QStringList>

#include <cmath>
#include <gtest/gtest.h>

using namespace pages::input;
using surface::RecordedCall;

namespace {


struct Printed {
    explicit Printed(const char* extra)
    {
        db.sql(pagetest::kDemoBeam);
        db.sql(extra);
        page = std::make_unique<mdiESEITE1>(host);
        page->Form_Load();
        host.printer().recordSheets();
        page->DRUCKEN();
        // The picture lies at its place on the page shifted by (-9, 10) mm, its diagram area
        // 10 mm inside; the 10 m beam's view spans y from -5 to 5 m.
        const Rect r = page->placed(111);
        MX = static_cast<float>(db.value("SELECT MX FROM G0 WHERE IDOBJEKT=111"));
        MY = static_cast<float>(db.value("SELECT MY FROM G0 WHERE IDOBJEKT=111"));
        x0 = r.left - 9 + 10;
        axisY = r.top + 10 + 10 + 5 / MY;
    }
    // Vertical strokes of a colour, as (x, top, bottom).
    std::vector<std::array<float, 3>> verticals(int qb, float minLength)
    {
        std::vector<std::array<float, 3>> out;
        for (const RecordedCall& c : host.printer().recordedSheets().at(0)->calls(RecordedCall::Line))
            if (c.color == vb::QBColor(qb) && std::fabs(c.x1 - c.x2) < 1e-3f
                && std::fabs(c.y1 - c.y2) >= minLength)
                out.push_back({c.x1, std::min(c.y1, c.y2), std::max(c.y1, c.y2)});
        return out;
    }
    std::vector<RecordedCall> lines(int qb)
    {
        std::vector<RecordedCall> out;
        for (const RecordedCall& c : host.printer().recordedSheets().at(0)->calls(RecordedCall::Line))
            if (c.color == vb::QBColor(qb) && c.x1 < x0 + 105) // not the legend's sample
                out.push_back(c);
        return out;
    }
    pagetest::ProjectDb db;
    pagetest::Host host{db.cnn};
    vb::ScriptedMessages boxes;
    std::unique_ptr<mdiESEITE1> page;
    float MX = 0, MY = 0, x0 = 0, axisY = 0;
};

} // namespace

TEST(PrintedBeamView, DistributedLoadArrowsAndSectionLines)
{
    Printed p("");
    EXPECT_TRUE(p.boxes.boxes().empty());
    EXPECT_NEAR(p.MX, 0.1, 0.001); // the screen's pixels make it a little less
    // 50 kN/m² at 0.3 mm per kN/m²: 15 mm above the axis, arrows every metre, the last
    // one at the beam's end too.
    const auto q = p.verticals(9, 5);
    ASSERT_EQ(q.size(), 11u);
    for (size_t i = 0; i < q.size(); ++i) {
        EXPECT_NEAR(q[i][0], p.x0 + i / p.MX, 1e-3);
        EXPECT_NEAR(q[i][1], p.axisY - 15, 1e-3);
        EXPECT_NEAR(q[i][2], p.axisY, 1e-3);
    }
    // 20 sections: 21 lines of +-0.4 m about the axis.
    const float h = 0.4f / p.MY;
    std::vector<std::array<float, 3>> sections;
    for (const auto& v : p.verticals(0, 1))
        if (std::fabs(v[1] - (p.axisY - h)) < 1e-3f && std::fabs(v[2] - (p.axisY + h)) < 1e-3f)
            sections.push_back(v);
    ASSERT_EQ(sections.size(), 21u);
    for (size_t i = 0; i < sections.size(); ++i)
        EXPECT_NEAR(sections[i][0], p.x0 + 0.5f * i / p.MX, 1e-3);
    // Two point loads of 200 kN at 0.1 mm per kN: 20 mm.
    const auto pl = p.verticals(12, 5);
    ASSERT_EQ(pl.size(), 2u);
    EXPECT_NEAR(pl[0][0], p.x0 + 2.5f / p.MX, 1e-3);
    EXPECT_NEAR(pl[0][2] - pl[0][1], 20, 1e-3);
}

TEST(PrintedBeamView, MomentArrowheadSitsAtTheEndOfItsSign)
{
    struct Case {
        const char* name;
        float MX;
        bool headLeft; // at the 180 degree end
    };
    for (const Case& c : {Case{"negative", -10, true}, Case{"positive", 10, false}}) {
        SCOPED_TRACE(c.name);
        // One moment at 5 m, no point load: the red strokes are its arrowhead only.
        Printed p(QStringLiteral("DELETE FROM E3; INSERT INTO E3 (ID,I1,X,P,MX) VALUES (1,0,5,0,%1);")
                      .arg(c.MX)
                      .toUtf8()
                      .constData());
        const auto head = p.lines(12);
        ASSERT_FALSE(head.empty());
        const float centre = p.x0 + 5 / p.MX;
        for (const RecordedCall& s : head)
            EXPECT_EQ((s.x1 + s.x2) / 2 < centre, c.headLeft);
        EXPECT_TRUE(p.boxes.boxes().empty());
    }
}

TEST(PrintedBeamView, LegendStatesTheScalesOfTheStructureView)
{
    vb::LocaleScope de(vb::Locale::german());
    Printed p("");
    QStringList texts;
    for (const RecordedCall& c : p.host.printer().recordedSheets().at(0)->calls(RecordedCall::Print))
        texts << c.text;
    // The demo beam's first drawing: 200 kN drawn 20 mm long, no edge load (10 counts).
    for (const char* t : {"Maßstabsverhältnis", "Punktlasten", "Verteilte Lasten", "Bettungsmoduln",
                          "Randlasten", "100 kN", "5 kN/m"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t << "\n" << texts.join(" | ").toStdString();
    // The recording's letters are wide: a text that would run past the picture's edge (by
    // more than the 1 mm of slack) is left out whole, not cut; one that stays inside is drawn.
    const float edge = p.page->placed(113).width + 1;
    const struct {
        const char* text;
        float x;
    } rows[] = {{"(für 10 mm Länge)", 34}, {"33,33 kN/m²", 40}, {"13,33 MN/m³", 40}, {"100 kN", 40}};
    size_t leftOut = 0;
    for (const auto& r : rows) {
        const QString t = QString::fromUtf8(r.text);
        const float end = r.x + float(surface::RecordingSurface::widthTwipsFor(8, t.size()) / 56.7);
        if (end > edge) {
            ++leftOut;
            EXPECT_TRUE(texts.filter(t.left(4)).isEmpty()) << r.text << " would end at " << end << " mm";
        } else {
            EXPECT_TRUE(texts.contains(t)) << r.text << " ends at " << end << " mm";
        }
    }
    EXPECT_GE(leftOut, 1u);
}
