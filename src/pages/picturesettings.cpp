#include "pages/picturesettings.h"

#include "pages/finitedata.h"
#include "pages/picturerow.h"
#include "pages/viewchecks.h"
#include "platform/db/cursor.h"
#include "platform/vb/command.h"
#include "platform/vb/errorscope.h"
#include "platform/vb/runtime.h"
#include "store/clsdaten.h"
#include "store/wholenumber.h"

#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>

namespace pages {

namespace {

using Stored = std::function<vb::Variant(const QString&)>;

// A scale stored by the drawing was computed from the picture's size on the screen, in
// whole pixels, not from its size as laid out: it may lie this much beyond a table's end.
constexpr double kScaleSlack = 0.02;
// A range is stored as two Singles: their difference may miss a table value by a rounding.
constexpr double kRangeSlack = 1e-6;

class RowCheck {
public:
    explicit RowCheck(const Stored& stored) : stored_(stored) {}

    // The column's value as a Single when it is a number; otherwise the fault.
    std::optional<float> value(const QString& column)
    {
        if (fault_)
            return std::nullopt;
        const vb::Variant v = stored_(column);
        const std::optional<double> d = storedNumber(v);
        if (!d || !(std::fabs(*d) <= FLT_MAX)) {
            fault_ = SettingFault{column, v};
            return std::nullopt;
        }
        values_.push_back({column, v});
        return float(*d);
    }
    void refuse(const QString& column) { fault_ = SettingFault{column, last(column)}; }

    // The column held to rule.
    std::optional<float> ruled(const QString& column, const ViewFieldRule& rule)
    {
        const std::optional<float> v = value(column);
        if (v && checkStored(rule, *v) != ::input::ValueFault::None)
            refuse(column);
        return fault_ ? std::nullopt : v;
    }

    const std::optional<SettingFault>& fault() const { return fault_; }

private:
    vb::Variant last(const QString& column) const
    {
        for (const auto& [c, v] : values_)
            if (c == column)
                return v;
        return vb::Variant();
    }

    const Stored& stored_;
    std::vector<std::pair<QString, vb::Variant>> values_;
    std::optional<SettingFault> fault_;
};

// A number as the page reads it, a Single, in its shortest digits; one beyond a Single as
// stored.
QString shortest(double d)
{
    char buf[32];
    const auto r = std::fabs(d) <= FLT_MAX ? std::to_chars(buf, buf + sizeof buf, float(d))
                                           : std::to_chars(buf, buf + sizeof buf, d);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

bool within(double v, double lo, double hi, double slack)
{
    return v >= lo * (1 - slack) && v <= hi * (1 + slack);
}

void checkBounds(RowCheck& row, const SettingsAxis& a)
{
    if (!a.storedBounds || a.bounds.empty() || a.ranges.empty())
        return;
    const QString name = QString(QLatin1Char(a.name));
    const ViewFieldRule bound{QString(), float(a.bounds.front()), float(a.bounds.back()), false};
    const std::optional<float> min = row.ruled(name + QStringLiteral("MIN"), bound);
    const std::optional<float> max = row.value(name + QStringLiteral("MAX"));
    if (!min || !max)
        return;
    const double range = double(*max) - double(*min);
    if (!within(range, float(a.ranges.front()), float(a.ranges.back()), kRangeSlack))
        row.refuse(name + QStringLiteral("MAX"));
}

const SettingsAxis* axis(const PictureSettings& p, char name)
{
    for (const SettingsAxis& a : p.axes)
        if (a.name == name)
            return &a;
    return nullptr;
}

} // namespace

std::optional<double> storedNumber(const vb::Variant& v)
{
    switch (v.type()) {
    case vb::VarType::Empty:
    case vb::VarType::Null:
        return 0.0;
    // Taken as they are: an infinite value is a fault of its own, not a failed conversion.
    case vb::VarType::Single:
        return double(v.asSingle());
    case vb::VarType::Double:
        return v.asDouble();
    case vb::VarType::String:
        if (!vb::IsNumeric(v))
            return std::nullopt;
        break;
    default:
        break;
    }
    return vb::CDbl(v);
}

std::optional<SettingFault> settingFault(const PictureSettings& p, const Stored& stored)
{
    RowCheck row(stored);
    const auto margins = [&] {
        const struct { const char* column; Margin m; } list[] = {
            {"RL", Margin::RL}, {"RR", Margin::RR}, {"RO", Margin::RO}, {"RU", Margin::RU}};
        std::array<float, 4> m{};
        for (size_t i = 0; i < 4; ++i)
            m[i] = row.ruled(QString::fromLatin1(list[i].column),
                             marginRule(list[i].m, acrossWidth(list[i].m) ? p.width : p.height))
                       .value_or(0);
        return m;
    };
    if (p.plateView) {
        row.ruled(QStringLiteral("OX"), viewFieldRule(ViewField::OX));
        row.ruled(QStringLiteral("OY"), viewFieldRule(ViewField::OY));
        row.ruled(QStringLiteral("OZ"), viewFieldRule(ViewField::OZ));
        margins();
        for (const SettingsAxis& a : p.axes)
            checkBounds(row, a);
        row.ruled(QStringLiteral("MX"), viewFieldRule(ViewField::MX));
        row.ruled(QStringLiteral("MY"), viewFieldRule(ViewField::MY));
        return row.fault();
    }

    const ViewFieldRule direction{QString(), -1, 1, true};
    row.ruled(QStringLiteral("OX"), direction);
    row.ruled(QStringLiteral("OY"), direction);
    const std::array<float, 4> m = margins();
    for (const SettingsAxis& a : p.axes)
        checkBounds(row, a);
    const SettingsAxis* x = axis(p, 'X');
    const SettingsAxis* y = axis(p, 'Y');
    // No fixed ratio of the scales: neither the pages nor the options write another.
    if (const std::optional<float> r = row.value(QStringLiteral("MYMX")); r && *r != 0)
        row.refuse(QStringLiteral("MYMX"));
    if (!x || !y || x->ranges.empty() || y->ranges.empty())
        return row.fault();
    // A scale, 0 until the drawing computes it, spans a range of the table over its room.
    const struct { const char* column; const SettingsAxis* a; float room; } scales[] = {
        {"MX", x, p.width - m[0] - m[1]}, {"MY", y, p.height - m[2] - m[3]}};
    for (const auto& s : scales) {
        const QString column = QString::fromLatin1(s.column);
        if (const std::optional<float> v = row.value(column);
            v && *v != 0 && !within(double(*v) * s.room, s.a->ranges.front(), s.a->ranges.back(), kScaleSlack))
            row.refuse(column);
    }
    return row.fault();
}

QString settingText(const vb::Variant& value)
{
    const std::optional<double> d = storedNumber(value);
    return d ? shortest(*d) : value.asString();
}

vb::RtError settingError(int16_t picture, const SettingFault& fault)
{
    const int error = storedNumber(fault.value) ? vb::err::Overflow : vb::err::TypeMismatch;
    const QString value = settingText(fault.value);
    return vb::RtError(error, vb::RtError::standardDescription(error)
                                   + QStringLiteral(" (G0.%1, IDOBJEKT %2: %3)").arg(fault.column).arg(picture).arg(value))
        .reaching(vb::Reach::Work);
}

namespace {

// A picture whose row the set lacks may have lost it to a foreign tool that stored one of its
// keys as a fraction (2.5 for the set 2, 11.4 for the picture 11): such a row matches no set
// and no picture, and a conversion would round it to one. The first row of G0 whose keys lie
// within 1 of the picture's own and are no whole numbers is why; it is named as the other
// damaged keys are, e.g. "G0.IDOBJEKT = 11.4 ist keine ganze Zahl".
void requireWholeKeysNear(store::clsDATEN& G0, int16_t picture)
{
    if (!G0.connection())
        return;
    const int32_t id = G0.ESPIDW();
    db::Cursor rows(*G0.connection(),
                    QStringLiteral("SELECT [ID], [IDOBJEKT] FROM [G0] WHERE [ID] > ? AND [ID] < ? AND [IDOBJEKT] > ? "
                                   "AND [IDOBJEKT] < ? ORDER BY _rowid_"),
                    {vb::Variant(double(id) - 1), vb::Variant(double(id) + 1), vb::Variant(double(picture) - 1),
                     vb::Variant(double(picture) + 1)});
    while (rows.next())
        for (int c = 0; c < 2; ++c)
            if (const vb::Variant key = rows.stored(c); !store::wholeNumber(key))
                throw store::notWholeNumber(QStringLiteral("G0"), c == 0 ? QStringLiteral("ID") : QStringLiteral("IDOBJEKT"),
                                            key)
                    .reaching(vb::Reach::Work);
}

} // namespace

void requireSettings(store::clsDATEN& G0, const PictureSettings& p)
{
    const store::Selection row = pictureRow(p.picture);
    int16_t first = 0, last = 0, rows = 0;
    G0.INDEX(first, last, rows, store::Selection(QStringLiteral("IDOBJEKT"), vb::Variant(p.picture),
                                                 QStringLiteral("IDOBJEKT")));
    if (rows == 0) {
        requireWholeKeysNear(G0, p.picture);
        return;
    }
    const auto fault = settingFault(p, [&](const QString& column) {
        vb::Variant v;
        G0.DTVV(column, v, row);
        return v;
    });
    if (fault)
        throw settingError(p.picture, *fault);
}

bool RefusedSettings::fit(vb::ErrorScope& sc, const std::function<void()>& require)
{
    return dataDrawable(sc, [&] {
        try {
            require();
        } catch (const vb::RtError& e) {
            if (!first_)
                first_ = e;
            throw;
        }
    });
}

void RefusedSettings::endLoad() const
{
    if (!first_)
        return;
    // Its box was shown by the picture.
    vb::command::noteEndingShown();
    throw first_->reaching(vb::Reach::Command);
}

} // namespace pages
