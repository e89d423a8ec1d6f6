/*
 * Derives the four E4 load scales from a set's stored loads and passes them to and from E4.
 * scaledLoads gathers the numbers, firstDrawingScales divides a drawing length by the largest
 * value of each group, and scaleWithinLimits brings the quotient into the range that scaleFits
 * tests. readLoadScales and writeLoadScales hand the four fields through the accessor without
 * testing that range.
 */
#include "store/loadscales.h"

#include "store/clsdaten.h"
#include "store/storedinput.h"

#include <algorithm>
#include <cmath>

namespace store {

namespace {

// What 10 mm of drawing stand for, at most and at least.
constexpr float kCoarsestPerTenMm = 1e38f;
constexpr float kFinestPerTenMm = 0.01f;

// The size of a stored scale; a Single's rounding of the quotient never leaves the limits,
// since it rounds monotonically.
float smallestScale() { return 10.0f / kCoarsestPerTenMm; }
float largestScale() { return 10.0f / kFinestPerTenMm; }

// The scale that draws the largest of values `length` mm long.
float scaleFor(float length, std::span<const float> values)
{
    // Starting at 0 leaves negative values out. Point loads of 50 and 20 drawn 20 mm long give 20
    // / 50 = 0.4; with no positive value the result is 20 / 10 = 2. An infinite value makes the
    // quotient 0, which the clamp lifts to the smallest scale.
    float largest = 0;
    for (float v : values)
        largest = std::max(largest, v);
    return scaleWithinLimits(length / (largest == 0.0f ? 10.0f : largest));
}

} // namespace

bool scaleFits(float scale)
{
    // A scale of 0 does not fit, nor does NaN, for which both comparisons are false.
    const float size = std::fabs(scale);
    return size >= smallestScale() && size <= largestScale();
}

float scaleWithinLimits(float scale)
{
    return std::clamp(scale, smallestScale(), largestScale());
}

LoadScales firstDrawingScales(const ScaledLoads& l)
{
    const float area = l.plate ? 10.0f : 15.0f, point = l.plate ? 10.0f : 20.0f;
    LoadScales s;
    s.BM = scaleFor(area, l.KM);
    s.SPMP = scaleFor(area, l.P);
    s.KMAL = scaleFor(point, l.pointLoads);
    s.RM = scaleFor(point, l.edgeForces);
    return s;
}

ScaledLoads scaledLoads(const StoredInput& s)
{
    // A missing row, a Null or a text counts as 0, so a set that was never checked still yields
    // scales.
    const auto number = [](const StoredTable& t, int64_t k, const char* column) {
        return storedNumber(t.value(t.row(k), QString::fromLatin1(column)));
    };
    ScaledLoads l;
    l.plate = storedNumber(s.E2.value(s.E2.rows.empty() ? nullptr : &s.E2.rows.front(), QStringLiteral("BVERF"))) == 1.0f;
    for (int k = 0; k < (l.plate ? 4 : 2); ++k) {
        l.KM.push_back(number(s.E2_2, k, "KM"));
        l.P.push_back(number(s.E2_2, k, "P"));
    }
    for (const StoredRow& r : s.E3.rows)
        l.pointLoads.push_back(storedNumber(s.E3.value(&r, QStringLiteral("P"))));
    // Edge forces enter by size, because scaleFor would pass over a negative one: -30 counts as
    // 30.
    for (int k = 0; k < (l.plate ? 2 : 1); ++k)
        for (const char* column : {"Q0", "QN"})
            l.edgeForces.push_back(std::fabs(number(s.E2_3, k, column)));
    return l;
}

LoadScales readLoadScales(clsDATEN& E4)
{
    LoadScales s;
    E4.DTVS(QStringLiteral("BM"), s.BM);
    E4.DTVS(QStringLiteral("KMAL"), s.KMAL);
    E4.DTVS(QStringLiteral("SPMP"), s.SPMP);
    E4.DTVS(QStringLiteral("RM"), s.RM);
    return s;
}

bool writeLoadScales(clsDATEN& E4, const LoadScales& s)
{
    // The first scale that fails ends the chain; the ones before it have already gone to DVTS.
    return E4.DVTS(QStringLiteral("BM"), s.BM) && E4.DVTS(QStringLiteral("SPMP"), s.SPMP)
           && E4.DVTS(QStringLiteral("KMAL"), s.KMAL) && E4.DVTS(QStringLiteral("RM"), s.RM);
}

} // namespace store
