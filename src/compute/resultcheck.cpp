#include "compute/resultcheck.h"

#include "platform/db/cursor.h"
#include "store/wholenumber.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <map>

namespace compute {

void ResultRows::add(int32_t k1, int32_t k2, std::initializer_list<float> row)
{
    keys.push_back({k1, k2});
    values.insert(values.end(), row.begin(), row.end());
    // A short row reads Null in the columns it does not give.
    values.resize(keys.size() * size_t(columns), kUnset);
}

namespace {

// The run's boxes, answered OK without being shown.
// Answers every box OK and keeps the first one's text: why a run refused the input.
class Unseen : public Feedback {
public:
    QString first;
    void setProgress(int) override {}
    int msgBox(const QString& text, int, const QString&) override
    {
        if (first.isEmpty())
            first = text;
        return vb::vbOK;
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return std::nullopt; }
};

class Collect : public ResultSink {
public:
    explicit Collect(ResultSet& r) : r_(r) {}
    void clearResults() override
    {
        r_.headers = 0;
        r_.SP = r_.SPS = kUnset;
        for (ResultRows* t : {&r_.A2_1, &r_.A2_2, &r_.A2_3, &r_.A3}) {
            t->keys.clear(); // the room reserved stays
            t->values.clear();
        }
    }
    void writeA2_1(int16_t K, int16_t i, const RowA2_1& w) override { r_.A2_1.add(K, i, {w.X, w.P, w.M, w.KM, w.F, w.S}); }
    void writeA2_2(int16_t K, int16_t i, const RowA2_2& w) override { r_.A2_2.add(K, i, {w.X, w.Q, w.M}); }
    void writeA2_3(int16_t K, int16_t i, const RowA2_3& w) override { r_.A2_3.add(K, i, {w.X, w.Q, w.M}); }
    void writeA3(int16_t i, int16_t j, const RowA3& w) override
    {
        r_.A3.add(i, j, {w.X, w.Y, w.S, w.KM, w.F, w.QX, w.QY, w.MX, w.MY});
    }
    void writeA1(float SP, float SPS) override
    {
        r_.headers = 1;
        r_.SP = SP;
        r_.SPS = SPS;
    }

private:
    ResultSet& r_;
};

struct Table {
    const char* name;
    std::vector<const char*> columns;
    // The grid's first key is an index with an extent of its own; a strip table's first
    // key is a direction, which the input has or has not.
    bool grid;
};

const Table kA2_1{"A2_1", {"X", "P", "M", "KM", "F", "S"}, false};
const Table kA2_2{"A2_2", {"X", "Q", "M"}, false};
const Table kA2_3{"A2_3", {"X", "Q", "M"}, false};
const Table kA3{"A3", {"X", "Y", "S", "KM", "F", "QX", "QY", "MX", "MY"}, true};

// Faults of one table, one per kind, counting the rows and keeping the first.
class Faults {
public:
    Faults(std::vector<ResultFault>& out, const Table& t) : out_(out), t_(t) {}
    ~Faults()
    {
        for (const auto& [kind, f] : byKind_)
            out_.push_back(f);
    }
    void add(ResultFault::Kind kind, std::array<int32_t, 2> key, int column = -1)
    {
        auto it = byKind_.find(kind);
        if (it != byKind_.end()) {
            ++it->second.rows;
            return;
        }
        ResultFault f{kind, QString::fromLatin1(t_.name), key[0], key[1], {}, 1};
        if (column >= 0)
            f.column = QString::fromLatin1(t_.columns[size_t(column)]);
        byKind_.emplace(kind, f);
    }

private:
    std::vector<ResultFault>& out_;
    const Table& t_;
    std::map<ResultFault::Kind, ResultFault> byKind_;
};

// The tolerance of each column: the same arithmetic reproduces the run's values exactly; a
// hundred-thousandth of the column's largest value is allowed for another build's rounding.
std::vector<float> tolerances(const ResultRows& rows)
{
    std::vector<float> largest(size_t(rows.columns), 0.0f);
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.columns; ++c) {
            const float v = std::fabs(rows.value(r, c));
            if (std::isfinite(v))
                largest[size_t(c)] = std::max(largest[size_t(c)], v);
        }
    for (float& t : largest)
        t *= 1e-5f;
    return largest;
}

bool same(float expected, float stored, float tolerance)
{
    if (std::isnan(expected) || std::isnan(stored))
        return std::isnan(expected) && std::isnan(stored);
    return std::fabs(expected - stored) <= tolerance;
}

void compareTable(const Table& t, const ResultRows& expected, const ResultRows& stored, std::vector<ResultFault>& out)
{
    Faults faults(out, t);
    // The run writes each first key's rows together, second keys 0, 1, ... in turn.
    struct Block {
        size_t first = 0;
        int32_t count = 0;
    };
    std::map<int32_t, Block> blocks;
    for (size_t r = 0; r < expected.size(); ++r) {
        Block& b = blocks[expected.keys[r][0]];
        if (b.count == 0)
            b.first = r;
        ++b.count;
    }
    const int32_t firstKeys = blocks.empty() ? 0 : blocks.rbegin()->first + 1;
    const std::vector<float> tol = tolerances(expected);
    std::vector<int> seen(expected.size(), 0);
    for (size_t s = 0; s < stored.size(); ++s) {
        const std::array<int32_t, 2> key = stored.keys[s];
        const auto b = blocks.find(key[0]);
        if (b == blocks.end() || key[1] < 0 || key[1] >= b->second.count) {
            // Left over beyond the last section (or grid line) of a direction: not read.
            const bool beyond = key[1] >= 0 && (b != blocks.end() || (t.grid && key[0] >= firstKeys));
            if (!beyond)
                faults.add(ResultFault::Stray, key);
            continue;
        }
        const size_t e = b->second.first + size_t(key[1]);
        if (++seen[e] > 1) {
            faults.add(ResultFault::Duplicate, key);
            continue;
        }
        for (int c = 0; c < expected.columns; ++c) {
            const float want = expected.value(e, c), have = stored.value(s, c);
            if (std::isnan(have) && !std::isnan(want)) {
                faults.add(ResultFault::Empty, key, c);
                break;
            }
            if (!same(want, have, tol[size_t(c)])) {
                faults.add(ResultFault::Differs, key, c);
                break;
            }
        }
    }
    for (size_t e = 0; e < expected.size(); ++e)
        if (seen[e] == 0)
            faults.add(ResultFault::Missing, expected.keys[e]);
}

} // namespace

std::optional<ResultSet> resultsOf(const InputSet& in, QString* cause)
{
    ResultSet r;
    if (in.plate() && in.IT[0] > 0 && in.IT[1] > 0) {
        const size_t points = size_t(in.IT[0]) * size_t(in.IT[1]);
        r.A3.keys.reserve(points);
        r.A3.values.reserve(points * size_t(r.A3.columns));
    }
    Unseen feedback;
    Collect sink(r);
    if (!computeRun(in, sink, &feedback)) {
        if (cause)
            *cause = feedback.first;
        return std::nullopt;
    }
    return r;
}

std::vector<ResultFault> compareResults(const ResultSet& expected, const ResultSet& stored)
{
    std::vector<ResultFault> out;
    if (stored.headers == 0) {
        out.push_back({ResultFault::NoHeader, QStringLiteral("A1"), 0, 0, {}, 1});
        return out;
    }
    if (stored.headers > 1)
        out.push_back({ResultFault::Duplicate, QStringLiteral("A1"), 0, 0, {}, stored.headers - 1});
    const float tolSP = 1e-5f * std::max(std::fabs(expected.SP), std::fabs(expected.SPS));
    if (std::isnan(stored.SP) && !std::isnan(expected.SP))
        out.push_back({ResultFault::Empty, QStringLiteral("A1"), 0, 0, QStringLiteral("SP"), 1});
    else if (!same(expected.SP, stored.SP, tolSP))
        out.push_back({ResultFault::Differs, QStringLiteral("A1"), 0, 0, QStringLiteral("SP"), 1});
    else if (std::isnan(stored.SPS) && !std::isnan(expected.SPS))
        out.push_back({ResultFault::Empty, QStringLiteral("A1"), 0, 0, QStringLiteral("SPS"), 1});
    else if (!same(expected.SPS, stored.SPS, tolSP))
        out.push_back({ResultFault::Differs, QStringLiteral("A1"), 0, 0, QStringLiteral("SPS"), 1});
    compareTable(kA2_1, expected.A2_1, stored.A2_1, out);
    compareTable(kA2_2, expected.A2_2, stored.A2_2, out);
    compareTable(kA2_3, expected.A2_3, stored.A2_3, out);
    compareTable(kA3, expected.A3, stored.A3, out);
    return out;
}

std::vector<ResultFault> checkResults(const InputSet& in, const ResultSet& stored)
{
    if (stored.headers == 0)
        return {{ResultFault::NoHeader, QStringLiteral("A1"), 0, 0, {}, 1}};
    // A grid far larger than the rows stored (an input of thousands of sections each way
    // over a small grid) cannot be its results; it is not computed in memory to show that.
    // Up to a million points, the largest grid the input form allows, the run shows where.
    if (in.plate() && in.IT[0] > 0 && in.IT[1] > 0) {
        const size_t points = size_t(in.IT[0]) * size_t(in.IT[1]);
        if (points > stored.A3.size() + 1000000)
            return {{ResultFault::Missing, QStringLiteral("A3"), -1, -1, {}, int64_t(points - stored.A3.size())}};
    }
    QString cause;
    const std::optional<ResultSet> expected = resultsOf(in, &cause);
    if (!expected)
        return {{ResultFault::Uncomputable, QString(), 0, 0, {}, 1, cause}};
    return compareResults(*expected, stored);
}

namespace {

// A stored value as a Single: NaN for a Null, infinite for one beyond a Single, so that it
// differs from every value a run gives; none for a text.
std::optional<float> storedValue(const db::Cursor& r, int column)
{
    const vb::Variant v = r.stored(column);
    switch (v.type()) {
    case vb::VarType::Null:
        return kUnset;
    case vb::VarType::Long:
        return float(v.asLong());
    case vb::VarType::Double: {
        const double d = v.asDouble();
        return std::fabs(d) <= double(FLT_MAX) ? float(d) : INFINITY;
    }
    default:
        return std::nullopt;
    }
}

// A run stores numbers: a result held as text is none, whatever it spells ("&HA", "10d0",
// " 10"), and is refused as the stored input's check refuses one, naming table, column,
// value and (row: " (K = 0, I1 = 3)") its row.
vb::RtError textResult(const char* table, const char* column, const vb::Variant& stored, const QString& row = {})
{
    return vb::RtError(vb::err::TypeMismatch, QLatin1String(table) + QLatin1Char('.') + QLatin1String(column)
                                                  + QStringLiteral(" = ") + store::storedText(stored) + row
                                                  + QStringLiteral(" ist keine Zahl"));
}

// A stored key; -1 (no place in the results) for a Null or a negative one. One that is no
// whole number (a fraction, any text) is refused: rounded or compared as text it would
// pass for another row's key.
int32_t storedKey(const db::Cursor& r, int column, const Table& t, const char* name)
{
    const std::optional<int64_t> k =
        store::keyOrNull(QString::fromLatin1(t.name), QString::fromLatin1(name), r.stored(column));
    return k ? int32_t(std::clamp<int64_t>(*k, -1, INT32_MAX)) : -1;
}

void readTable(db::Connection& c, int32_t id, const Table& t, ResultRows& rows)
{
    const char* k1 = t.grid ? "I1" : "K";
    const char* k2 = t.grid ? "I2" : "I1";
    QString sql = QStringLiteral("SELECT [%1], [%2]").arg(QLatin1String(k1), QLatin1String(k2));
    for (const char* col : t.columns)
        sql += QStringLiteral(", [%1]").arg(QLatin1String(col));
    sql += QStringLiteral(" FROM [%1] WHERE [ID] = ? ORDER BY [%2], [%3], _rowid_")
               .arg(QLatin1String(t.name), QLatin1String(k1), QLatin1String(k2));
    {
        // Room for all rows at once: growing a million-row table step by step copies it over
        // and over.
        db::Cursor n(c, QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [ID] = ?").arg(QLatin1String(t.name)),
                     {vb::Variant(id)});
        if (n.next()) {
            const auto rowsStored = size_t(std::max<int64_t>(n.integer(0), 0));
            rows.keys.reserve(rowsStored);
            rows.values.reserve(rowsStored * size_t(rows.columns));
        }
    }
    db::Cursor r(c, sql, {vb::Variant(id)});
    while (r.next()) {
        rows.keys.push_back({storedKey(r, 0, t, k1), storedKey(r, 1, t, k2)});
        for (int col = 0; col < rows.columns; ++col) {
            const std::optional<float> v = storedValue(r, col + 2);
            if (!v)
                throw textResult(t.name, t.columns[size_t(col)], r.stored(col + 2),
                                 QStringLiteral(" (%1 = %2, %3 = %4)")
                                     .arg(QLatin1String(k1), store::storedText(r.stored(0)), QLatin1String(k2),
                                          store::storedText(r.stored(1))));
            rows.values.push_back(*v);
        }
    }
}

} // namespace

ResultSet readStoredResults(db::Connection& c, int32_t id)
{
    ResultSet s;
    {
        db::Cursor a1(c, QStringLiteral("SELECT [SP], [SPS] FROM [A1] WHERE [ID] = ? ORDER BY _rowid_"),
                      {vb::Variant(id)});
        while (a1.next()) {
            if (s.headers++ == 0) {
                float* totals[] = {&s.SP, &s.SPS};
                for (int col = 0; col < 2; ++col) {
                    const std::optional<float> v = storedValue(a1, col);
                    if (!v)
                        throw textResult("A1", col == 0 ? "SP" : "SPS", a1.stored(col));
                    *totals[col] = *v;
                }
            }
        }
    }
    readTable(c, id, kA2_1, s.A2_1);
    readTable(c, id, kA2_2, s.A2_2);
    readTable(c, id, kA2_3, s.A2_3);
    readTable(c, id, kA3, s.A3);
    return s;
}

} // namespace compute
