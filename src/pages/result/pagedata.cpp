#include "pages/result/pagedata.h"

#include "platform/db/recordset.h"
#include "platform/vb/runtime.h"

#include <algorithm>

namespace pages::result {

Accessors::Accessors(const std::shared_ptr<db::Connection>& c)
    : E1(c), E2(c), E2_1(c), E2_2(c), E3(c), E4(c), A1(c), A2_1(c), A2_3(c), A3(c), G0(c)
{
    E1.setETABELLE(QStringLiteral("E1"));
    E2.setETABELLE(QStringLiteral("E2"));
    E2_1.setETABELLE(QStringLiteral("E2_1"));
    E2_2.setETABELLE(QStringLiteral("E2_2"));
    E3.setETABELLE(QStringLiteral("E3"));
    E4.setETABELLE(QStringLiteral("E4"));
    A1.setETABELLE(QStringLiteral("A1"));
    A2_1.setETABELLE(QStringLiteral("A2_1"));
    A2_3.setETABELLE(QStringLiteral("A2_3"));
    A3.setETABELLE(QStringLiteral("A3"));
    G0.setETABELLE(QStringLiteral("G0"));
}

namespace {

// The largest value of an index column among the set's rows (0 when there are none), and
// the row count.
struct IndexRange {
    int16_t last = 0, count = 0;
};
IndexRange indexRange(store::clsDATEN& a, const QString& column)
{
    int16_t first = 0, last = 0, count = 0;
    a.INDEX(first, last, count, store::Selection(column));
    return {std::max<int16_t>(last, 0), count};
}

// Column values of the set's rows, placed by their index value 0 .. n - 1: element i is
// the first row with that index; a missing row or a Null stays 0, rows outside are left.
// One query per column instead of one per row and column.
template <class T, class Conv>
std::vector<T> byIndex(store::clsDATEN& a, const QString& column, const QString& index, int n, Conv conv)
{
    std::vector<T> out(size_t(std::max(n, 1)), T(0));
    std::vector<bool> seen(out.size(), false);
    std::unique_ptr<db::Recordset> rs = a.DT(column, store::Selection(index));
    const int ix = rs->fieldIndex(index);
    if (!rs->eof())
        rs->MoveFirst();
    for (; !rs->eof(); rs->MoveNext()) {
        const vb::Variant key = rs->value(ix);
        if (key.isNull())
            continue;
        const int i = vb::CInt(key);
        if (i < 0 || i >= int(out.size()) || seen[size_t(i)])
            continue;
        seen[size_t(i)] = true;
        const vb::Variant v = rs->value(0);
        if (!v.isNull())
            out[size_t(i)] = conv(v);
    }
    rs->close();
    return out;
}

std::vector<float> singles(store::clsDATEN& a, const QString& column, const QString& index, int n)
{
    return byIndex<float>(a, column, index, n, [](const vb::Variant& v) { return vb::CSng(v); });
}

// The same on the plate's grid, by I1 and I2.
Grid gridOf(store::clsDATEN& a, const QString& column, int n1, int n2)
{
    Grid out(n1, n2);
    std::vector<bool> seen(size_t(n1) * size_t(n2), false);
    std::unique_ptr<db::Recordset> rs =
        a.DT(column, store::Selection(QStringLiteral("I1"), {}, QStringLiteral("I2")));
    const int i1x = rs->fieldIndex(QStringLiteral("I1"));
    const int i2x = rs->fieldIndex(QStringLiteral("I2"));
    if (!rs->eof())
        rs->MoveFirst();
    for (; !rs->eof(); rs->MoveNext()) {
        const vb::Variant k1 = rs->value(i1x), k2 = rs->value(i2x);
        if (k1.isNull() || k2.isNull())
            continue;
        const int i = vb::CInt(k1), j = vb::CInt(k2);
        if (i < 0 || j < 0 || i >= n1 || j >= n2 || seen[size_t(i) * size_t(n2) + size_t(j)])
            continue;
        seen[size_t(i) * size_t(n2) + size_t(j)] = true;
        const vb::Variant v = rs->value(0);
        if (!v.isNull())
            out(i, j) = vb::CSng(v);
    }
    rs->close();
    return out;
}

} // namespace

void readInputSet(Accessors& a, PageFields& f)
{
    readSetHead(a.E1, a.E2, f);

    const QString K = QStringLiteral("K");
    const int nIT = indexRange(a.E2_1, K).last + 1;
    f.IT = byIndex<int16_t>(a.E2_1, QStringLiteral("IT"), K, nIT, [](const vb::Variant& v) { return vb::CInt(v); });
    const int nKM = indexRange(a.E2_2, K).last + 1;
    f.KM = singles(a.E2_2, QStringLiteral("KM"), K, nKM);
    f.PV = singles(a.E2_2, QStringLiteral("P"), K, nKM);

    const QString I1 = QStringLiteral("I1");
    const IndexRange loads = indexRange(a.E3, I1);
    f.ANZP = loads.count;
    const int n = loads.last + 1;
    if (f.ANZP > 0) {
        f.X = singles(a.E3, QStringLiteral("X"), I1, n);
        f.Y = singles(a.E3, QStringLiteral("Y"), I1, n);
        f.P = singles(a.E3, QStringLiteral("P"), I1, n);
        f.MX = singles(a.E3, QStringLiteral("MX"), I1, n);
        f.MY = singles(a.E3, QStringLiteral("MY"), I1, n);
    } else {
        f.X = f.Y = f.P = f.MX = f.MY = std::vector<float>(size_t(n), 0.0f);
    }

    a.A1.DTVB(QStringLiteral("BONEU"), f.ERSTAUFBAU);
    if (f.ERSTAUFBAU && f.BVERF == 1) {
        a.A1.DVTI(QStringLiteral("BOA2"), 0);
        a.A1.DVTI(QStringLiteral("BOA1"), 0);
        a.A1.DVTI(QStringLiteral("BOA3"), 1);
        a.A1.DVTI(QStringLiteral("BOA4"), 0);
        a.A1.DVTI(QStringLiteral("ITX"), f.IT.size() > 0 ? f.IT[0] : int16_t(0));
        a.A1.DVTI(QStringLiteral("ITY"), f.IT.size() > 1 ? f.IT[1] : int16_t(0));
    }
}

void readBeamResults(Accessors& a, PageFields& f)
{
    // The moments of A2_1 would be replaced by those of the shear and moment line at once,
    // so only the lumped loads, soil pressures and settlements are read from it.
    const QString I1 = QStringLiteral("I1");
    const int n = indexRange(a.A2_1, I1).last + 1;
    f.P = singles(a.A2_1, QStringLiteral("P"), I1, n);
    f.S = singles(a.A2_1, QStringLiteral("S"), I1, n);
    f.F = singles(a.A2_1, QStringLiteral("F"), I1, n);
    const int m = indexRange(a.A2_3, I1).last + 1;
    f.X = singles(a.A2_3, QStringLiteral("X"), I1, m);
    f.Q = singles(a.A2_3, QStringLiteral("Q"), I1, m);
    f.M = singles(a.A2_3, QStringLiteral("M"), I1, m);
}

void readPlateResults(Accessors& a, PageFields& f, const Progress& progress)
{
    f.I1MAX = indexRange(a.A3, QStringLiteral("I1")).last;
    f.I2MAX = indexRange(a.A3, QStringLiteral("I2")).last;
    const int n1 = f.I1MAX + 1, n2 = f.I2MAX + 1;
    f.XR = gridOf(a.A3, QStringLiteral("X"), n1, n2);
    f.YR = gridOf(a.A3, QStringLiteral("Y"), n1, n2);
    f.QX = gridOf(a.A3, QStringLiteral("QX"), n1, n2);
    f.QY = gridOf(a.A3, QStringLiteral("QY"), n1, n2);
    f.MXR = gridOf(a.A3, QStringLiteral("MX"), n1, n2);
    f.MYR = gridOf(a.A3, QStringLiteral("MY"), n1, n2);
    f.SG = gridOf(a.A3, QStringLiteral("S"), n1, n2);
    f.FG = gridOf(a.A3, QStringLiteral("F"), n1, n2);
    // The bar moves by one share of 50 per grid row, as if each row were read in turn.
    float value = 5;
    for (int i = 0; i < n1; ++i) {
        value += 50.0f / float(n1);
        if (progress)
            progress(value);
    }
}

} // namespace pages::result
