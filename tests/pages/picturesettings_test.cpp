// The check of a picture's stored row before it is drawn: the first column, in the order the
// drawing reads them, that lies beyond what the option dialogs write, and its error.
#include "pages/picturesettings.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using pages::PictureSettings;

// Both ends are included: steps(0, 80, 2) gives 41 values from 0 to 80. The sum is exact for whole
// steps; with a step such as 0.1 rounding could lose the last value. An empty list results when
// from lies above to.
std::vector<double> steps(double from, double to, double step)
{
    std::vector<double> v;
    for (double x = from; x <= to; x += step)
        v.push_back(x);
    return v;
}

// A shear diagram of 80 x 62.5 mm as a first build leaves it, with the page's tables.
const PictureSettings kDiagram{14, 80, 62.5f, false,
                               {{'X', steps(0, 80, 2), steps(2, 80, 2), true},
                                {'Y', {-5000, -200, 0, 5000}, {20, 500, 10000}, true}}};
// A plate's view of 185 x 125 mm, its z range taken from the data.
const PictureSettings kPlateView{11, 185, 125, true,
                                 {{'X', steps(0, 80, 2), steps(2, 80, 2), true},
                                  {'Y', steps(0, 80, 2), steps(2, 80, 2), true},
                                  {'Z', {-1000, 0, 1000}, {0.1, 1000}, false}}};

using Row = std::map<QString, vb::Variant>;

// The row is taken by value because row[column] inserts a default Variant for a column that is not
// there. A const map has no such operator, and the caller's row must not grow.
std::optional<pages::SettingFault> fault(const PictureSettings& p, Row row)
{
    return pages::settingFault(p, [&](const QString& column) { return row[column]; });
}

TEST(PictureSettings, TheFirstColumnBeyondTheOptions)
{
    using V = vb::Variant;
    // The scales follow from the other columns. Across, 80 - 10 - 10 leaves 60 mm for a range of
    // 10, so MX is 10 / 60. Upwards, 62.5 - 10 - 11 leaves 41.5 mm for -200 to 300, so MY is 500 /
    // 41.5. A changed margin or bound here needs its scale changed too.
    const Row diagram{{"OX", V(int16_t(1))}, {"OY", V(int16_t(1))}, {"RL", V(10.0)},   {"RR", V(10.0)},
                      {"RO", V(10.0)},       {"RU", V(11.0)},       {"XMIN", V(0.0)},  {"XMAX", V(10.0)},
                      {"YMIN", V(-200.0)},   {"YMAX", V(300.0)},    {"MYMX", V(0.0)},  {"MX", V(10.0 / 60)},
                      {"MY", V(500.0 / 41.5)}};
    // ZMIN of 1e20 lies far beyond the plate's z table, and the row must still pass: with the z
    // range taken from the data, the stored value does not count.
    const Row plate{{"OX", V(int16_t(30))}, {"OY", V(int16_t(155))}, {"OZ", V(int16_t(-90))}, {"RL", V(10.0)},
                    {"RR", V(10.0)},        {"RO", V(10.0)},         {"RU", V(10.0)},         {"XMIN", V(0.0)},
                    {"XMAX", V(8.0)},       {"YMIN", V(0.0)},        {"YMAX", V(6.0)},        {"ZMIN", V(1e20)},
                    {"MX", V(1.6)},         {"MY", V(1.2)}};
    const struct {
        const char* what;
        const PictureSettings* picture;
        Row row;
        // Laid over the valid row, so each case differs from a fitting picture only in the named
        // columns. In the case with two faults MY is listed first, yet XMIN is expected: the order
        // of the check counts, not the order here.
        Row changes;
        const char* column; // nullptr: fits
    } cases[] = {
        {"as built", &kDiagram, diagram, {}, nullptr},
        {"a scale still to compute, a missing direction", &kDiagram, diagram, {{"MX", V(0.0)}, {"OX", V::null()}}, nullptr},
        {"a direction that is none", &kDiagram, diagram, {{"OY", V(int16_t(2))}}, "OY"},
        {"a margin as text", &kDiagram, diagram, {{"RL", V(QStringLiteral("abc"))}}, "RL"},
        {"a margin leaving less than 10 mm", &kDiagram, diagram, {{"RU", V(26.5)}}, "RU"},
        {"the first fault of two", &kDiagram, diagram, {{"MY", V(1e20)}, {"XMIN", V(81.0)}}, "XMIN"},
        {"a collapsed range", &kDiagram, diagram, {{"YMAX", V(-200.0)}}, "YMAX"},
        {"a fixed ratio of the scales", &kDiagram, diagram, {{"MYMX", V(1.0)}}, "MYMX"},
        {"a scale spanning less than the smallest range", &kDiagram, diagram, {{"MX", V(1e-38)}}, "MX"},
        {"a plate's view as built, z from the data", &kPlateView, plate, {}, nullptr},
        {"a plate's angle beyond the options", &kPlateView, plate, {{"OZ", V(int16_t(-30))}}, "OZ"},
        {"a plate's ratio beyond the options", &kPlateView, plate, {{"MY", V(0.09)}}, "MY"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // A copy, since the changes must not carry over into the next case.
        Row row = k.row;
        for (const auto& [column, value] : k.changes)
            row[column] = value;
        const auto f = fault(*k.picture, row);
        if (!k.column) {
            // The text after << is evaluated only when the check fails, that is when f holds a
            // fault; on success the empty optional is not dereferenced.
            EXPECT_FALSE(f) << f->column.toStdString();
            continue;
        }
        // ASSERT, because the next line dereferences f.
        ASSERT_TRUE(f);
        EXPECT_EQ(f->column, QString::fromLatin1(k.column));
    }
}

// A number beyond the options gives error 6, a text gives error 13, and both name the table
// column, the picture and the value.
TEST(PictureSettings, TheErrorNamesColumnPictureAndValue)
{
    // The float cases check how the value is printed: 0.09f widened to double is about
    // 0.0900000036, but the message must show 0.09.
    const struct {
        vb::Variant value;
        int number;
        const char* description;
    } cases[] = {
        {vb::Variant(1e20), 6, "Überlauf (G0.RL, IDOBJEKT 14: 1e+20)"},
        {vb::Variant(-1e20f), 6, "Überlauf (G0.RL, IDOBJEKT 14: -1e+20)"},
        {vb::Variant(0.09f), 6, "Überlauf (G0.RL, IDOBJEKT 14: 0.09)"},
        {vb::Variant(9e99), 6, "Überlauf (G0.RL, IDOBJEKT 14: 9e+99)"},
        {vb::Variant(QStringLiteral("abc")), 13, "Typen unverträglich (G0.RL, IDOBJEKT 14: abc)"},
    };
    for (const auto& k : cases) {
        const vb::RtError e = pages::settingError(14, {QStringLiteral("RL"), k.value});
        EXPECT_EQ(e.number(), k.number);
        // The expected texts contain umlauts, so they have to be decoded as UTF-8.
        EXPECT_EQ(e.description(), QString::fromUtf8(k.description));
        EXPECT_EQ(e.reach(), vb::Reach::Work);
    }
}

} // namespace
