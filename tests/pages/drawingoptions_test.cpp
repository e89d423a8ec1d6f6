// The check of an input set's drawing options (E4) before the input graphics page draws
// with them: the first column, in the order the structure view reads them, that the view
// options would not write, and its error naming the column and the value.
#include "pages/drawingoptions.h"
#include "pages/viewchecks.h"

#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace {

using V = vb::Variant;
using Row = std::map<QString, V>;

// As the view options leave a beam: every layer on, the scales of its first drawing.
Row written()
{
    Row r;
    for (const char* c : {"BO0", "BO1", "BO2", "BO3", "BO4"})
        r[QString::fromLatin1(c)] = V(int16_t(1));
    for (const char* c : {"BM", "KMAL", "SPMP", "RM"})
        r[QString::fromLatin1(c)] = V(0.5f);
    return r;
}

std::optional<pages::SettingFault> fault(const Row& row, bool scales = true)
{
    return pages::drawingOptionFault([&](const QString& c) { return row.count(c) ? row.at(c) : V(); }, scales);
}

TEST(DrawingOptions, EveryColumnHeldToWhatTheOptionsWrite)
{
    const V text(QStringLiteral("abc"));
    const V infinite(std::numeric_limits<double>::infinity());
    const V int64Max(9223372036854775807.0); // as a SMALLINT column hands it over
    const struct {
        const char* column;
        V value;
        bool fits;
        int error; // of a misfit
        const char* description;
    } cases[] = {
        {"BO0", V(int16_t(0)), true, 0, ""},
        {"BO1", V(int16_t(2)), true, 0, ""}, // a greyed check box
        {"BO4", V::null(), true, 0, ""},     // never written: unticked
        {"BO2", V(int16_t(-1)), false, 6, "Überlauf (E4.BO2: -1)"},
        {"BO3", V(int16_t(3)), false, 6, "Überlauf (E4.BO3: 3)"},
        {"BO0", text, false, 13, "Typen unverträglich (E4.BO0: abc)"},
        {"BO1", infinite, false, 6, "Überlauf (E4.BO1: inf)"},
        {"BO4", int64Max, false, 6, "Überlauf (E4.BO4: 9.223372e+18)"},
        {"BO4", V(1e38), false, 6, "Überlauf (E4.BO4: 1e+38)"},
        {"KMAL", V(1000.0f), true, 0, ""},   // 10 mm = 0.01 kN
        {"SPMP", V(-1e-37f), true, 0, ""},   // 10 mm = -1e38 kN/m²
        {"BM", V(0.0f), false, 11, "Division durch Null (E4.BM: 0)"},
        {"RM", V::null(), false, 11, "Division durch Null (E4.RM: Null)"},
        {"KMAL", V(1001.0f), false, 6, "Überlauf (E4.KMAL: 1001)"},
        {"SPMP", V(9.99e-38f), false, 6, "Überlauf (E4.SPMP: 9.99e-38)"},
        {"RM", V(std::numeric_limits<float>::infinity()), false, 6, "Überlauf (E4.RM: inf)"},
        {"RM", V(9.223372e18f), false, 6, "Überlauf (E4.RM: 9.223372e+18)"},
        {"BM", V(1e38f), false, 6, "Überlauf (E4.BM: 1e+38)"},
        {"KMAL", text, false, 13, "Typen unverträglich (E4.KMAL: abc)"},
    };
    for (const auto& k : cases) {
        const QString column = QString::fromLatin1(k.column);
        SCOPED_TRACE(column.toStdString() + " = " + pages::settingText(k.value).toStdString());
        Row row = written();
        row[column] = k.value;
        const auto f = fault(row);
        ASSERT_EQ(!f, k.fits);
        if (k.fits)
            continue;
        EXPECT_EQ(f->column, column);
        const vb::RtError e = pages::drawingOptionError(*f);
        EXPECT_EQ(e.number(), k.error);
        EXPECT_EQ(e.description(), QString::fromUtf8(k.description));
        EXPECT_EQ(e.reach(), vb::Reach::Work);
    }
}

TEST(DrawingOptions, TheFirstMisfitInReadingOrderAndNoScalesBeforeAFirstDrawing)
{
    Row row = written();
    row[QStringLiteral("RM")] = V(0.0f);
    row[QStringLiteral("KMAL")] = V::null();
    row[QStringLiteral("BO3")] = V(int16_t(5));
    EXPECT_EQ(fault(row)->column, QStringLiteral("BO3"));
    row[QStringLiteral("BO3")] = V(int16_t(0));
    EXPECT_EQ(fault(row)->column, QStringLiteral("KMAL"));
    // A first drawing stores its own scales: only the switches count.
    EXPECT_FALSE(fault(row, false));
    // A set without an E4 row draws no layer and has no scales.
    EXPECT_FALSE(fault(Row{}, false));
    EXPECT_EQ(fault(Row{})->column, QStringLiteral("BM"));
}

// The result page's plate view reads the first four switches and three scales alone.
TEST(DrawingOptions, TheResultViewHoldsWhatItReads)
{
    const auto resultFault = [](const Row& row, bool scales) {
        return pages::drawingOptionFault([&](const QString& c) { return row.count(c) ? row.at(c) : V(); }, scales,
                                         pages::OptionsReader::ResultView);
    };
    Row row = written();
    row[QStringLiteral("BO4")] = V(int16_t(7));
    row[QStringLiteral("RM")] = V(0.0f);
    EXPECT_FALSE(resultFault(row, true));
    row[QStringLiteral("SPMP")] = V(0.0f);
    EXPECT_EQ(resultFault(row, true)->column, QStringLiteral("SPMP"));
    EXPECT_FALSE(resultFault(row, false));
    row[QStringLiteral("BO3")] = V(int16_t(3));
    EXPECT_EQ(resultFault(row, false)->column, QStringLiteral("BO3"));
}

// The scales the view options store and the pages set themselves, and the limits both are
// held to.
TEST(DrawingOptions, ScaleLimits)
{
    EXPECT_FLOAT_EQ(pages::storedScale(40), 0.25f);
    EXPECT_FLOAT_EQ(pages::storedScale(-2.5f), -4);
    const float finest = pages::storedScale(0.01f), coarsest = pages::storedScale(1e38f);
    EXPECT_TRUE(pages::scaleFits(finest));
    EXPECT_TRUE(pages::scaleFits(-coarsest));
    EXPECT_FALSE(pages::scaleFits(std::nextafter(finest, FLT_MAX)));
    EXPECT_FALSE(pages::scaleFits(std::nextafter(coarsest, 0.0f)));
    EXPECT_FALSE(pages::scaleFits(0));
    const struct {
        float perTenMm;
        int error;
    } refused[] = {{0, 11}, {0.009f, 6}, {-0.009f, 6}, {1e-30f, 6}, {1e-45f, 6}, {3e38f, 6}};
    for (const auto& k : refused) {
        SCOPED_TRACE(k.perTenMm);
        try {
            pages::storedScale(k.perTenMm);
            ADD_FAILURE() << "stored";
        } catch (const vb::RtError& e) {
            EXPECT_EQ(e.number(), k.error);
        }
    }
    // A first drawing's scale from a load of a few newtons, or of one beyond any structure.
    EXPECT_EQ(pages::scaleWithinLimits(20 / 1e-4f), finest);
    EXPECT_EQ(pages::scaleWithinLimits(std::numeric_limits<float>::infinity()), finest);
    EXPECT_EQ(pages::scaleWithinLimits(10 / FLT_MAX), coarsest);
    EXPECT_EQ(pages::scaleWithinLimits(2), 2);
}

} // namespace
