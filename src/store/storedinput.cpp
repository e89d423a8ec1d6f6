/*
 * Reads the E tables of one input set as they are stored and checks them before they are used in a
 * computation. readStoredInput fills the tables without judging a value; checkStoredInput then
 * goes through them in a fixed order and returns the first fault found, or none. Keys are checked
 * before the rows they lead to, and single values before the rules that combine them, so each
 * later step can rely on the earlier ones. storedNumber gives the plain number behind a value and
 * takes whatever is no number as 0.
 */
#include "store/storedinput.h"

#include "platform/db/cursor.h"
#include "store/bending.h"
#include "store/wholenumber.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <set>

namespace store {

namespace {

// Sets up an empty table description. An empty key means that the table has no key column, as with
// E2.
StoredTable table(const char* name, const char* key, std::initializer_list<const char*> columns)
{
    StoredTable t;
    t.name = QString::fromLatin1(name);
    t.key = QString::fromLatin1(key);
    for (const char* c : columns)
        t.columns << QString::fromLatin1(c);
    return t;
}

// Appends every row of the set in stored order. Values are kept as they stand, texts included, so
// that a fault can later be reported with what is really there.
void readTable(db::Connection& c, int32_t id, StoredTable& t)
{
    QStringList select;
    if (!t.key.isEmpty())
        select << QLatin1Char('[') + t.key + QLatin1Char(']');
    for (const QString& column : t.columns)
        select << QLatin1Char('[') + column + QLatin1Char(']');
    db::Cursor rows(c,
                    QStringLiteral("SELECT %1 FROM [%2] WHERE [ID] = ? ORDER BY _rowid_")
                        .arg(select.join(QStringLiteral(", ")), t.name),
                    {vb::Variant(id)});
    // With a key column, the key is field 0 and the values start at 1. They keep the order of
    // t.columns, by which StoredTable::value finds them.
    const int first = t.key.isEmpty() ? 0 : 1;
    while (rows.next()) {
        StoredRow r;
        r.key = first ? rows.stored(0) : vb::Variant::null();
        for (int i = 0; i < int(t.columns.size()); ++i)
            r.values.push_back(rows.stored(first + i));
        t.rows.push_back(std::move(r));
    }
}

// A stored value as the form would read it: Null as 0, a number as the Single it rounds to,
// infinite beyond a Single; none for a text.
std::optional<float> asSingle(const vb::Variant& v)
{
    switch (v.type()) {
    case vb::VarType::Null:
    case vb::VarType::Empty:
        return 0.0f;
    case vb::VarType::Integer:
        // An integer may lose digits as well: a Long of 16777217 reads as 16777216, the nearest
        // Single.
        return float(v.asInteger());
    case vb::VarType::Long:
        return float(v.asLong());
    case vb::VarType::Single:
        return v.asSingle();
    case vb::VarType::Double: {
        const double d = v.asDouble();
        // Tested before the conversion, because C++ does not define the result for a double
        // outside a float's range. 1e39 becomes infinite and not some chance number.
        return std::fabs(d) > double(FLT_MAX) ? INFINITY : float(d);
    }
    default:
        return std::nullopt;
    }
}

using Fault = std::optional<InputField>;

// The value of column `column` in the row of t with key k (none: E2's one row) against limits.
Fault checkValue(const StoredTable& t, const StoredRow* r, std::optional<int64_t> k, const QString& column,
                 const Limits& limits)
{
    // Table, column and stored value are filled in at once, so each fault below needs to add only
    // its kind.
    InputField f;
    f.table = t.name;
    f.column = column;
    f.value = t.value(r, column);
    if (k) {
        f.key = t.key;
        f.index = *k;
    }
    // This has to come before asSingle, which turns Null into 0 and would hide the gap. Where the
    // value is not required, Null is checked as that 0.
    if (limits.required && (f.value.isNull() || f.value.isEmpty())) {
        f.fault = InputField::Missing;
        return f;
    }
    const std::optional<float> v = asSingle(f.value);
    if (!v) {
        f.fault = InputField::NoNumber;
        return f;
    }
    switch (checkNumber(*v, limits)) {
    case NumberFault::None:
        return std::nullopt;
    case NumberFault::OutOfRange:
        f.fault = InputField::OutOfRange;
        f.limits = limits;
        return f;
    case NumberFault::NoInteger:
        f.fault = InputField::NoInteger;
        return f;
    }
    return std::nullopt;
}

Fault checkValue(const StoredTable& t, const StoredRow* r, std::optional<int64_t> k, const char* column)
{
    const QString c = QString::fromLatin1(column);
    return checkValue(t, r, k, c, inputLimits(t.name, c));
}

// Every key of t a whole number in lo .. hi, and no key twice.
Fault checkKeys(const StoredTable& t, int64_t lo, int64_t hi)
{
    // insert() tells whether the key is new, so the second row with the same key is the one
    // reported.
    std::set<int64_t> seen;
    for (const StoredRow& r : t.rows) {
        InputField f;
        f.table = t.name;
        f.column = t.key;
        f.value = r.key;
        // A key that is no whole number could not be found by StoredTable::row, and its row would
        // go unnoticed.
        const std::optional<int64_t> k = wholeNumber(r.key);
        if (!k) {
            f.fault = InputField::NoInteger;
            return f;
        }
        if (*k < lo || *k > hi) {
            f.fault = InputField::OutOfRange;
            f.limits = {float(lo), float(hi), true};
            return f;
        }
        if (!seen.insert(*k).second) {
            f.fault = InputField::Duplicate;
            return f;
        }
    }
    return std::nullopt;
}

// The values of the rows 0 .. last of t, each in the given columns.
Fault checkRows(const StoredTable& t, int last, std::initializer_list<const char*> columns)
{
    // A missing row does not end the check: its values read as Null, and those that are required
    // are then reported as missing.
    for (int k = 0; k <= last; ++k)
        for (const char* c : columns)
            if (Fault f = checkValue(t, t.row(k), k, c))
                return f;
    return std::nullopt;
}

} // namespace

// Gives the first row with this key, or null. Once checkKeys has passed there is no second one. A
// key that is no whole number matches nothing.
const StoredRow* StoredTable::row(int64_t k) const
{
    for (const StoredRow& r : rows)
        if (wholeNumber(r.key) == k)
            return &r;
    return nullptr;
}

// Null stands for a missing row and for a column the table was not set up with, so callers can
// pass the result of row() on without testing it.
vb::Variant StoredTable::value(const StoredRow* r, const QString& column) const
{
    const qsizetype i = columns.indexOf(column);
    if (!r || i < 0)
        return vb::Variant::null();
    return r->values[size_t(i)];
}

StoredInput readStoredInput(db::Connection& c, int32_t id)
{
    StoredInput s;
    s.id = id;
    s.E2 = table("E2", "", {"BVERF", "L", "B"});
    s.E2_1 = table("E2_1", "K", {"EI", "IT"});
    s.E2_2 = table("E2_2", "K", {"KM", "P"});
    s.E2_3 = table("E2_3", "K", {"Q0", "M0", "QN", "MN"});
    s.E3 = table("E3", "I1", {"X", "Y", "P", "MX", "MY"});
    for (StoredTable* t : {&s.E2, &s.E2_1, &s.E2_2, &s.E2_3, &s.E3})
        readTable(c, id, *t);
    return s;
}

std::optional<InputField> checkStoredInput(const StoredInput& s)
{
    // One row of general data: a second one would be read by nobody.
    if (s.E2.rows.size() > 1) {
        InputField f;
        f.fault = InputField::Duplicate;
        f.table = s.E2.name;
        f.column = QStringLiteral("ID");
        f.value = vb::Variant(s.id);
        return f;
    }
    // Without a row the pointer stays null and each value below reads as Null.
    const StoredRow* general = s.E2.rows.empty() ? nullptr : &s.E2.rows.front();
    for (const char* c : {"BVERF", "L", "B"})
        if (Fault f = checkValue(s.E2, general, std::nullopt, c))
            return f;
    // Exactly 1 means a plate, everything else a beam. A plate uses strips 0 and 1, a beam only
    // strip 0.
    const bool plate = storedNumber(s.E2.value(general, QStringLiteral("BVERF"))) == 1.0f;
    const int lastStrip = plate ? 1 : 0;

    // Both keys are allowed for a beam too, although the values of row 1 are then not checked.
    if (Fault f = checkKeys(s.E2_1, 0, 1))
        return f;
    if (Fault f = checkRows(s.E2_1, 0, {"EI", "IT"}))
        return f;
    if (plate) {
        // The y strip: no more sections than the x strip.
        const QString IT = QStringLiteral("IT");
        // Row 0 has passed its check by now, so the limit for the y strip comes from a valid
        // number of sections.
        const float inX = storedNumber(s.E2_1.value(s.E2_1.row(0), IT));
        if (Fault f = checkValue(s.E2_1, s.E2_1.row(1), 1, "EI"))
            return f;
        if (Fault f = checkValue(s.E2_1, s.E2_1.row(1), 1, IT, sectionsInY(inX)))
            return f;
    }
    if (Fault f = checkKeys(s.E2_2, 0, 3))
        return f;
    // A plate has its four corners in rows 0 to 3, a beam its two ends in rows 0 and 1.
    if (Fault f = checkRows(s.E2_2, plate ? 3 : 1, {"KM", "P"}))
        return f;
    if (Fault f = checkKeys(s.E2_3, 0, 1))
        return f;
    if (Fault f = checkRows(s.E2_3, lastStrip, {"Q0", "M0", "QN", "MN"}))
        return f;

    if (Fault f = checkKeys(s.E3, 0, INT16_MAX))
        return f;
    // The point loads in the order of their running numbers.
    std::vector<std::pair<int64_t, const StoredRow*>> loads;
    // Every key is a whole number after checkKeys, so the optional can be read without a test.
    for (const StoredRow& r : s.E3.rows)
        loads.emplace_back(*wholeNumber(r.key), &r);
    // Keys are distinct by now, so the order never depends on the pointers. It decides which of
    // several faulty loads is reported first.
    std::sort(loads.begin(), loads.end());
    // A load lies on the strip: x within the length L, a plate's y within its width B.
    const QString X = QStringLiteral("X"), Y = QStringLiteral("Y");
    // These limits depend on the set's own L and B, unlike those of P, MX and MY, which
    // inputLimits gives.
    const Limits alongX = onStrip(storedNumber(s.E2.value(general, QStringLiteral("L"))));
    const Limits alongY = onStrip(storedNumber(s.E2.value(general, QStringLiteral("B"))));
    const std::initializer_list<const char*> beam{"P", "MX"};
    const std::initializer_list<const char*> both{"P", "MX", "MY"};
    for (const auto& [k, r] : loads) {
        if (Fault f = checkValue(s.E3, r, k, X, alongX))
            return f;
        if (plate)
            if (Fault f = checkValue(s.E3, r, k, Y, alongY))
                return f;
        // A beam's Y and MY are not checked, as they belong to the plate alone.
        for (const char* c : plate ? both : beam)
            if (Fault f = checkValue(s.E3, r, k, c))
                return f;
    }

    // A strip of stiffness 0 under a load that bends it.
    BendingInput bending;
    bending.plate = plate;
    auto number = [](const StoredTable& t, const StoredRow* r, const char* column) {
        return storedNumber(t.value(r, QString::fromLatin1(column)));
    };
    // For a beam just index 0 is filled from the tables.
    for (int k = 0; k <= lastStrip; ++k) {
        bending.EI[k] = number(s.E2_1, s.E2_1.row(k), "EI");
        const StoredRow* e = s.E2_3.row(k);
        bending.edge[k] = {number(s.E2_3, e, "Q0"), number(s.E2_3, e, "M0"), number(s.E2_3, e, "QN"),
                           number(s.E2_3, e, "MN")};
    }
    // Goes in the order of loads, so a position in bending.points is also one in loads; the report
    // below depends on that.
    for (const auto& [k, r] : loads)
        bending.points.push_back({number(s.E3, r, "MX"), number(s.E3, r, "MY")});
    if (const std::optional<UnbentLoad> load = loadWithoutStiffness(bending)) {
        InputField f;
        f.fault = InputField::NoStiffness;
        f.table = s.E2_1.name;
        f.column = QStringLiteral("EI");
        // The faulty value is the stiffness of strip K. The load that would bend it is added in
        // f.load, so the message can name both.
        f.value = s.E2_1.value(s.E2_1.row(load->K), f.column);
        f.key = s.E2_1.key;
        f.index = load->K;
        InputField::Load& by = f.load.emplace();
        by.column = load->column();
        // A point moment is traced back to its E3 row by position and reported with the row's own
        // key: with loads numbered 2 and 5, position 1 gives the key 5. Other loads come from the
        // E2_3 row of the strip.
        if (load->kind == UnbentLoad::PointMoment) {
            const auto& [I1, r] = loads[load->point];
            by.table = s.E3.name;
            by.key = s.E3.key;
            by.index = I1;
            by.value = s.E3.value(r, by.column);
        } else {
            by.table = s.E2_3.name;
            by.key = s.E2_3.key;
            by.index = load->K;
            by.value = s.E2_3.value(s.E2_3.row(load->K), by.column);
        }
        return f;
    }
    return std::nullopt;
}

float storedNumber(const vb::Variant& v)
{
    // Null and texts both give 0, so a caller that must tell them apart needs checkStoredInput
    // first. A number too large for a Single comes back infinite.
    return asSingle(v).value_or(0.0f);
}

} // namespace store
