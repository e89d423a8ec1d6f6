// Which loads need the bending stiffness of their strip.
#include "store/bending.h"

#include <gtest/gtest.h>

#include <string>

using store::BendingInput;
using store::UnbentLoad;

namespace {

// Runs a table of inputs through store::loadWithoutStiffness and compares the load it names with
// the one expected in the same row. The helpers build an input with the given stiffness per strip,
// and with() then adds the loads of one case. An empty result means the input is allowed;
// otherwise strip, kind, point, value and column must all agree.
BendingInput beam(float EI)
{
    BendingInput in;
    in.EI[0] = EI;
    return in;
}

// The x strip has index 0 and the y strip index 1, the numbers the cases expect in K. So plate(0,
// 100) leaves just the x strip without stiffness.
BendingInput plate(float EIx, float EIy)
{
    BendingInput in;
    in.plate = true;
    in.EI[0] = EIx;
    in.EI[1] = EIy;
    return in;
}

// The input is taken by value, so the change works on a copy and the result can be used inside the
// table's initializer. The callable must take its argument by reference, or its change is lost.
template <class F>
BendingInput with(BendingInput in, F&& change)
{
    change(in);
    return in;
}

} // namespace

TEST(Bending, ALoadThatBendsAStripWithoutStiffnessIsNamed)
{
    // For a point moment, point counts from 0 within in.points; for an edge load it is 0. The
    // value keeps its sign, as in -3 for M0.
    struct Expected {
        int K;
        UnbentLoad::Kind kind;
        std::size_t point;
        float value;
        const char* column;
    };
    const struct Case {
        const char* what;
        BendingInput in;
        std::optional<Expected> found; // none: allowed
    } cases[] = {
        // A beam: its one strip, the edge row K 0 and MX.
        {"beam, point moment", with(beam(0), [](auto& in) { in.points = {{0, 0}, {50, 0}}; }),
         Expected{0, UnbentLoad::PointMoment, 1, 50, "MX"}},
        {"beam, Q0", with(beam(0), [](auto& in) { in.edge[0].Q0 = 10; }), Expected{0, UnbentLoad::Q0, 0, 10, "Q0"}},
        {"beam, M0", with(beam(0), [](auto& in) { in.edge[0].M0 = -3; }), Expected{0, UnbentLoad::M0, 0, -3, "M0"}},
        {"beam, QN", with(beam(0), [](auto& in) { in.edge[0].QN = 1e-30f; }),
         Expected{0, UnbentLoad::QN, 0, 1e-30f, "QN"}},
        {"beam, MN", with(beam(0), [](auto& in) { in.edge[0].MN = 7; }), Expected{0, UnbentLoad::MN, 0, 7, "MN"}},
        {"beam, the edge row before the point moments", with(beam(0), [](auto& in) {
             in.points = {{5, 0}};
             in.edge[0].MN = 7;
         }),
         Expected{0, UnbentLoad::MN, 0, 7, "MN"}},
        {"beam, with stiffness", with(beam(0.001f), [](auto& in) {
             in.points = {{5, 0}};
             in.edge[0] = {1, 2, 3, 4};
         }),
         std::nullopt},
        {"beam, loads of 0 and -0", with(beam(0), [](auto& in) {
             // -0.0f compares equal to 0, so a test on the sign bit would wrongly name a load
             // here.
             in.points = {{0, 0}, {-0.0f, 0}};
             in.edge[0] = {0, -0.0f, 0, 0};
         }),
         std::nullopt},
        // What a beam does not read: MY, the edge row K 1.
        {"beam, MY and the second edge row", with(beam(0), [](auto& in) {
             in.points = {{0, 9}};
             in.edge[1] = {1, 2, 3, 4};
         }),
         std::nullopt},
        // A plate, per direction.
        {"plate, x strip, MX", with(plate(0, 100), [](auto& in) { in.points = {{0, 8}, {4, 0}}; }),
         Expected{0, UnbentLoad::PointMoment, 1, 4, "MX"}},
        {"plate, y strip, MY", with(plate(100, 0), [](auto& in) { in.points = {{4, 0}, {0, -8}}; }),
         Expected{1, UnbentLoad::PointMoment, 1, -8, "MY"}},
        {"plate, y strip, its own Q0", with(plate(100, 0), [](auto& in) { in.edge[1].Q0 = 2; }),
         Expected{1, UnbentLoad::Q0, 0, 2, "Q0"}},
        {"plate, x strip, its own MN", with(plate(0, 100), [](auto& in) { in.edge[0].MN = 2; }),
         Expected{0, UnbentLoad::MN, 0, 2, "MN"}},
        {"plate, both without, the x strip first", with(plate(0, 0), [](auto& in) {
             // The y strip has an edge load and the x strip a point moment, and the point moment
             // is named. The strip therefore decides first; edge before point holds within one
             // strip.
             in.edge[1].M0 = 1;
             in.points = {{3, 0}};
         }),
         Expected{0, UnbentLoad::PointMoment, 0, 3, "MX"}},
        // The other direction's loads reach a strip per section.
        {"plate, x strip, the y edge forces and MY", with(plate(0, 100), [](auto& in) {
             in.edge[1] = {5, 6, 7, 8};
             in.points = {{0, 9}};
         }),
         std::nullopt},
        {"plate, y strip, the x edge forces and MX", with(plate(100, 0), [](auto& in) {
             in.edge[0] = {5, 6, 7, 8};
             in.points = {{9, 0}};
         }),
         std::nullopt},
        {"plate, with stiffness", with(plate(1, 1), [](auto& in) {
             in.edge[0] = {5, 6, 7, 8};
             in.edge[1] = {5, 6, 7, 8};
             in.points = {{9, 9}};
         }),
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<UnbentLoad> found = store::loadWithoutStiffness(c.in);
        // This has to be ASSERT: after a mismatch the lines below would read an empty c.found.
        ASSERT_EQ(found.has_value(), c.found.has_value());
        if (!found)
            continue;
        EXPECT_EQ(found->K, c.found->K);
        EXPECT_EQ(found->kind, c.found->kind);
        EXPECT_EQ(found->point, c.found->point);
        EXPECT_EQ(found->value, c.found->value);
        EXPECT_EQ(found->column().toStdString(), c.found->column);
    }
}
