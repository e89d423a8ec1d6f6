/*
 * Copies the active input set from the store into plain arrays and judges whether it and its
 * stored view can be used for drawing. The set's head is read first, because the method it names
 * decides how long the arrays must at least be. Each table is then measured by its largest key and
 * read key by key, so an array index is the key itself. Nothing here writes to the store.
 */
#include "pages/input/pagedata.h"

#include "pages/finitedata.h"
#include "pages/picturesettings.h"
#include "platform/vb/runtime.h"
#include "store/clsdaten.h"

#include <algorithm>
#include <cmath>

namespace pages::input {

namespace {

store::Selection byKey(const QString& column, int i)
{
    return store::Selection(column, vb::Variant(static_cast<int16_t>(i)));
}

// The number of elements of an array read by the key column: up to the largest key,
// and at least `least`.
int16_t spanOf(store::clsDATEN& d, const QString& column, int least, int16_t* rows = nullptr,
               int16_t* largest = nullptr)
{
    // The count is one more than the largest key because key 0 has an element too: keys 0, 1 and 4
    // give 5 elements, with places 2 and 3 kept for the gaps.
    int16_t mini = 0, maxi = 0, an = 0;
    d.INDEX(mini, maxi, an, store::Selection(column));
    if (rows)
        *rows = an;
    if (largest)
        *largest = maxi;
    return static_cast<int16_t>(std::max<int>(least, maxi + 1));
}

void readSingles(store::clsDATEN& d, const QString& key, int n,
                 std::initializer_list<std::pair<const char*, std::vector<float>*>> columns)
{
    // Every column gets its full length before the first read, since the loop below indexes up to
    // n - 1.
    for (auto& [name, out] : columns)
        out->assign(static_cast<size_t>(n), 0.0f);
    for (int i = 0; i < n; ++i)
        for (auto& [name, out] : columns)
            d.DTVS(QString::fromLatin1(name), (*out)[static_cast<size_t>(i)], byKey(key, i));
}

} // namespace

PageData readPageData(const PageTables& t)
{
    PageData p;
    // Must come before p.plate() is asked, as it fills the head that the answer rests on.
    readSetHead(t.E1, t.E2, p);

    const bool plate = p.plate();
    const QString K = QStringLiteral("K");

    const int16_t nDir = spanOf(t.E2_1, K, plate ? 2 : 1);
    p.EI.assign(static_cast<size_t>(nDir), 0.0f);
    p.IT.assign(static_cast<size_t>(nDir), 0);
    for (int i = 0; i < nDir; ++i) {
        t.E2_1.DTVS(QStringLiteral("EI"), p.EI[static_cast<size_t>(i)], byKey(K, i));
        t.E2_1.DTVI(QStringLiteral("IT"), p.IT[static_cast<size_t>(i)], byKey(K, i));
    }

    readSingles(t.E2_2, K, spanOf(t.E2_2, K, plate ? 4 : 2), {{"KM", &p.KM}, {"P", &p.P}});
    readSingles(t.E2_3, K, spanOf(t.E2_3, K, plate ? 2 : 1),
                {{"Q0", &p.Q0}, {"M0", &p.M0}, {"QN", &p.QN}, {"MN", &p.MN}});

    int16_t largest = 0;
    const int16_t n = spanOf(t.E3, QStringLiteral("I1"), 1, &p.AN, &largest);
    // With rows this is the largest I1, not the number of rows: a set numbered 0, 1, 4 has AN 3
    // and MAXI 4.
    p.MAXI = p.AN > 0 ? static_cast<int16_t>(n - 1) : 0;
    // Without rows each array still holds one zero, so a loop from 0 to MAXI runs once and finds
    // nothing to draw.
    if (p.AN > 0)
        readSingles(t.E3, QStringLiteral("I1"), p.MAXI + 1,
                    {{"X", &p.X}, {"Y", &p.Y}, {"P", &p.PE3}, {"MX", &p.MX}, {"MY", &p.MY}});
    else
        for (auto* v : {&p.X, &p.Y, &p.PE3, &p.MX, &p.MY})
            v->assign(1, 0.0f);
    return p;
}

bool viewRowFits(int16_t BVERF, int16_t OZ)
{
    if (BVERF == 1)
        return OZ >= -135 && OZ <= -45;
    return OZ == 0;
}

bool firstDrawing(store::clsDATEN& G0, int32_t ID, int16_t BVERF)
{
    int16_t mini = 0, maxi = 0, an = 0;
    const QString io = QStringLiteral("IDOBJEKT");
    G0.INDEX(mini, maxi, an,
             store::Selection(QStringLiteral("ID"), vb::Variant(ID), io, vb::Variant(int16_t(111)), io));
    if (an == 0)
        return true;
    vb::Variant oz;
    G0.DTVV(QStringLiteral("OZ"), oz, byKey(io, 111));
    // An angle that no Integer holds, or no number at all, fits no method.
    const std::optional<double> angle = storedNumber(oz);
    // The comparison is negated so that a NaN is turned away as well. CInt further down then only
    // meets values within the Integer range.
    if (!angle || !(std::fabs(*angle) <= 32767))
        return true;
    return !viewRowFits(BVERF, vb::CInt(oz));
}

void requireStructureData(const PageData& p)
{
    requireFinite({p.L});
    // Y, B and MY are left to the plate branch, so a bad number there does not stop a beam from
    // being drawn.
    for (const std::vector<float>* v : {&p.KM, &p.P, &p.Q0, &p.M0, &p.QN, &p.MN, &p.X, &p.PE3, &p.MX})
        requireFinite(*v);
    if (p.plate()) {
        requireFinite({p.B});
        requireFinite(p.Y);
        requireFinite(p.MY);
    }
}

} // namespace pages::input
