#include "pages/result/pagedata.h"

#include "platform/db/cursor.h"
#include "platform/vb/runtime.h"
#include "store/storedflag.h"
#include "store/wholenumber.h"

#include <algorithm>
#include <climits>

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

// The rows of one table that belong to the active set, as SQL: "FROM [T] WHERE [ID] = ?",
// with the set's key as the first parameter.
struct SetRows {
    QString from;
    std::vector<vb::Variant> params;
};
SetRows setRows(const store::clsDATEN& a)
{
    SetRows r{QStringLiteral(" FROM ") + db::quoteIdentifier(a.ETABELLE()), {}};
    if (!a.ESPID().isEmpty()) {
        r.from += QStringLiteral(" WHERE ") + db::quoteIdentifier(a.ESPID()) + QStringLiteral(" = ?");
        r.params.push_back(vb::Variant(a.ESPIDW()));
    } else {
        r.from += QStringLiteral(" WHERE 1");
    }
    return r;
}

// The index of the current row in column c, placed in 0 .. below - 1: nothing for a Null or
// a value outside, which are not rows of this input (nor may a stored index size a list). The
// index is taken as stored: a fraction or a text is refused, naming table and column, since
// compared or rounded it would stand for another row.
std::optional<int> placed(const db::Cursor& rows, int c, const store::clsDATEN& a, const QString& column, int below)
{
    const std::optional<int64_t> k = store::keyOrNull(a.ETABELLE(), column, rows.stored(c));
    if (!k || *k < 0 || *k >= below)
        return std::nullopt;
    return int(*k);
}

// Any index the lists of the page can hold.
constexpr int kIndexes = INT16_MAX + 1;

// The largest index of a column among the set's rows placed below `below` (0 when there are
// none), and the number of the set's rows, counted in 64 bits.
struct IndexRange {
    int16_t last = 0;
    int64_t count = 0;
};
IndexRange indexRange(store::clsDATEN& a, const QString& column, int below = kIndexes)
{
    SetRows r = setRows(a);
    db::Cursor rows(vb::object(a.connection()), QStringLiteral("SELECT ") + db::quoteIdentifier(column) + r.from,
                    r.params);
    IndexRange out;
    while (rows.next()) {
        ++out.count;
        if (const std::optional<int> i = placed(rows, 0, a, column, below))
            out.last = std::max(out.last, int16_t(*i));
    }
    return out;
}

// Columns of the set's rows, placed by their index value 0 .. n - 1: element i is the
// first row with that index; a missing row or a Null stays 0, rows outside are left.
// One query for all the columns.
template <class T, class Conv>
std::vector<std::vector<T>> byIndex(store::clsDATEN& a, const QStringList& columns, const QString& index, int n,
                                    Conv conv)
{
    std::vector<std::vector<T>> out(size_t(columns.size()), std::vector<T>(size_t(std::max(n, 1)), T(0)));
    std::vector<bool> seen(size_t(std::max(n, 1)), false);
    SetRows r = setRows(a);
    QString sql = QStringLiteral("SELECT ") + db::quoteIdentifier(index);
    for (const QString& c : columns)
        sql += QStringLiteral(", ") + db::quoteIdentifier(c);
    sql += r.from + QStringLiteral(" ORDER BY ") + db::quoteIdentifier(index) + QStringLiteral(", _rowid_");
    db::Cursor rows(vb::object(a.connection()), sql, r.params);
    while (rows.next()) {
        const std::optional<int> placedAt = placed(rows, 0, a, index, int(seen.size()));
        if (!placedAt || seen[size_t(*placedAt)])
            continue;
        const size_t i = size_t(*placedAt);
        seen[i] = true;
        for (int c = 0; c < int(columns.size()); ++c)
            if (const std::optional<double> v = rows.value(c + 1))
                out[size_t(c)][i] = conv(*v);
    }
    return out;
}

// A number read as a recordset reads a Single: one beyond its range reads infinite, and the
// pictures that draw it report the overflow in their own boxes.
float asSingle(double v)
{
    return static_cast<float>(v);
}

std::vector<std::vector<float>> singles(store::clsDATEN& a, const QStringList& columns, const QString& index, int n)
{
    return byIndex<float>(a, columns, index, n, asSingle);
}

// Sections of direction k as entered (0 when the input has no row for it).
int sectionsOf(const PageFields& f, size_t k)
{
    return k < f.IT.size() ? std::max<int>(f.IT[k], 0) : 0;
}

} // namespace

void readInputSet(Accessors& a, PageFields& f)
{
    readSetHead(a.E1, a.E2, f);

    const QString K = QStringLiteral("K");
    const int nIT = indexRange(a.E2_1, K).last + 1;
    f.IT = byIndex<int16_t>(a.E2_1, {QStringLiteral("IT")}, K, nIT, [](double v) { return vb::CInt(vb::Variant(v)); })[0];
    const int nKM = indexRange(a.E2_2, K).last + 1;
    const auto corners = singles(a.E2_2, {QStringLiteral("KM"), QStringLiteral("P")}, K, nKM);
    f.KM = corners[0];
    f.PV = corners[1];

    const QString I1 = QStringLiteral("I1");
    const IndexRange loads = indexRange(a.E3, I1);
    f.ANZP = int32_t(std::min<int64_t>(loads.count, INT32_MAX));
    const int n = loads.last + 1;
    if (f.ANZP > 0) {
        const auto p = singles(a.E3, {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("P"), QStringLiteral("MX"),
                                      QStringLiteral("MY")},
                               I1, n);
        f.X = p[0];
        f.Y = p[1];
        f.P = p[2];
        f.MX = p[3];
        f.MY = p[4];
    } else {
        f.X = f.Y = f.P = f.MX = f.MY = std::vector<float>(size_t(n), 0.0f);
    }

    vb::Variant boneu;
    a.A1.DTVV(QStringLiteral("BONEU"), boneu);
    f.ERSTAUFBAU = store::storedFlag(a.A1.ETABELLE(), QStringLiteral("BONEU"), boneu).value_or(false);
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
    // The lists are as long as the stored results, but no longer than the input's sections
    // (its shear and moment line has two points more). The moments of A2_1 would be replaced
    // by those of the shear and moment line at once, so only the lumped loads, soil
    // pressures and settlements are read from it.
    const QString I1 = QStringLiteral("I1");
    const int sections = sectionsOf(f, 0);
    const int n = indexRange(a.A2_1, I1, sections).last + 1;
    const auto perSection = singles(a.A2_1, {QStringLiteral("P"), QStringLiteral("S"), QStringLiteral("F")}, I1, n);
    f.P = perSection[0];
    f.S = perSection[1];
    f.F = perSection[2];
    const int m = indexRange(a.A2_3, I1, sections + 2).last + 1;
    const auto line = singles(a.A2_3, {QStringLiteral("X"), QStringLiteral("Q"), QStringLiteral("M")}, I1, m);
    f.X = line[0];
    f.Q = line[1];
    f.M = line[2];
}

void readPlateResults(Accessors& a, PageFields& f, const Progress& progress)
{
    // The grid holds the stored points inside the input's sections in x and y: rows with
    // other indices are not results of this input.
    const QString I1 = QStringLiteral("I1"), I2 = QStringLiteral("I2");
    SetRows r = setRows(a.A3);
    // A grid point of the current row in 0 .. n1 - 1 x 0 .. n2 - 1, both indices as stored.
    auto point = [&](const db::Cursor& rows, int n1, int n2) -> std::optional<std::pair<int, int>> {
        const std::optional<int> i = placed(rows, 0, a.A3, I1, n1);
        const std::optional<int> j = placed(rows, 1, a.A3, I2, n2);
        if (!i || !j)
            return std::nullopt;
        return std::make_pair(*i, *j);
    };
    f.I1MAX = f.I2MAX = 0;
    {
        db::Cursor extent(vb::object(a.A3.connection()), QStringLiteral("SELECT [I1], [I2]") + r.from, r.params);
        while (extent.next())
            if (const auto p = point(extent, sectionsOf(f, 0), sectionsOf(f, 1))) {
                f.I1MAX = std::max(f.I1MAX, int16_t(p->first));
                f.I2MAX = std::max(f.I2MAX, int16_t(p->second));
            }
    }
    const int n1 = f.I1MAX + 1, n2 = f.I2MAX + 1;
    for (Grid* g : {&f.XR, &f.YR, &f.QX, &f.QY, &f.MXR, &f.MYR, &f.SG, &f.FG})
        *g = Grid(n1, n2);
    Grid* const columns[] = {&f.XR, &f.YR, &f.QX, &f.QY, &f.MXR, &f.MYR, &f.SG, &f.FG};

    // One walk over the grid's rows in (I1, I2) order; the first row of a point counts.
    db::Cursor rows(vb::object(a.A3.connection()),
                    QStringLiteral("SELECT [I1], [I2], [X], [Y], [QX], [QY], [MX], [MY], [S], [F]") + r.from
                        + QStringLiteral(" ORDER BY [I1], [I2], _rowid_"),
                    r.params);
    int lastI = -1, lastJ = -1;
    // The bar moves by one share of 50 per grid row.
    float value = 5;
    int done = 0; // grid rows passed
    auto passRowsBefore = [&](int i1) {
        for (; done < i1; ++done) {
            value += 50.0f / float(n1);
            if (progress)
                progress(value);
        }
    };
    while (rows.next()) {
        const auto p = point(rows, n1, n2);
        if (!p)
            continue;
        const auto [i, j] = *p;
        if (i == lastI && j == lastJ)
            continue;
        lastI = i;
        lastJ = j;
        passRowsBefore(i);
        for (int c = 0; c < 8; ++c)
            if (const std::optional<double> v = rows.value(c + 2))
                (*columns[c])(i, j) = asSingle(*v);
    }
    passRowsBefore(n1);
}

} // namespace pages::result
