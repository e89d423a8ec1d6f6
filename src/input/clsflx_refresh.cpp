// The grid editor's refresh (numbering, formats, elapsed time) and row filter.
#include "input/clsflx.h"
#include "platform/vb/boxtexts.h"
#include "input/elapsedtime.h"

#include "platform/vb/errorscope.h"
#include "platform/grid/gridwidget.h"
#include "platform/grid/overlays.h"
#include "platform/vb/messages.h"
#include "platform/surface/painter.h"
#include "platform/vb/runtime.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace input {

namespace {

const QString kPrefix = (vb::kLaufzeitError + QStringLiteral(": "));

// A format counts when it is a non-empty pattern.
bool given(const vb::Variant& format) { return !format.isEmpty() && !vb::textOf(format).isEmpty(); }

// Asks for a whole number until one is typed: the whole part of a numeric entry, or
// nothing when the question's box is left with Cancel. accept refuses a number by giving
// false (the same box follows).
std::optional<double> askNumber(const QString& prompt, const QString& defaultText, const QString& fault,
                                const std::function<bool(double)>& accept)
{
    for (;;) {
        const QString answer = vb::InputBox(prompt, QStringLiteral("Zeilenfilter"), defaultText);
        if (vb::IsNumeric(vb::Variant(answer))) {
            const double v = vb::Int(vb::CDbl(vb::Variant(answer)));
            if (accept(v))
                return v;
        }
        if (vb::MsgBox(fault, vb::vbOKCancel | vb::vbExclamation, QStringLiteral("MSFlexGrid / Zeilenfilter"))
            == vb::vbCancel)
            return std::nullopt;
    }
}

} // namespace

void clsFLX::AKTUALISIEREN()
{
    vb::ErrorScope s(kPrefix, QStringLiteral("MSFlexGrid / Aktulisieren"));
    int cols = 0, fixedRows = 0, rows = 0;
    if (!s.run({[&] { NUMMERIEREN(); },
                [&] {
                    cols = grid().cols();
                    fixedRows = grid().fixedRows();
                    rows = grid().rows();
                }}))
        return;
    for (int c = 0; c < cols; ++c)
        for (int r = fixedRows; r < rows; ++r)
            if (!s.step([&] {
                    const vb::Variant& f = lformat_.at(c);
                    if (!given(f))
                        return;
                    const QString t = grid().textMatrix(r, c);
                    if (!t.isEmpty())
                        grid().setTextMatrix(r, c, formatted(c, t, vb::textOf(f)));
                }))
                return;

    // The last date, time and elapsed-time columns.
    int D = -1, T = -1, E = -1;
    if (!s.step([&] {
            for (int c = 0; c < cols; ++c) {
                const double type = elementNumber(lstyp_.at(c));
                if (type == 4)
                    D = c;
                else if (type == 5)
                    T = c;
                else if (type == 6)
                    E = c;
            }
        }))
        return;
    if (E < 0)
        return;
    if (!s.step([&] { grid().setTextMatrix(fixedRows, E, QStringLiteral("0")); }))
        return;
    if (D < 0 && T < 0)
        return; // nothing to measure: the other rows keep their texts

    grid::GridModel& g = grid();
    auto dateOf = [&](int r) { return D < 0 ? QString() : g.textMatrix(r, D); };
    auto timeOf = [&](int r) { return T < 0 ? QString() : g.textMatrix(r, T); };
    // Group mode: the nearest row above row i whose group text differs from row i's, carried
    // down row by row (-1 where there is none), so that long groups cost no search.
    int chainRow = -1, chainRef = -1;
    auto differs = [&](int r) { return g.textMatrix(r - 1, det_) != g.textMatrix(r, det_); };
    auto groupRef = [&](int i) {
        if (chainRow != i - 1) {
            chainRef = -1;
            for (int r = 1; r < i; ++r)
                chainRef = differs(r) ? r - 1 : chainRef;
        }
        chainRef = differs(i) ? i - 1 : chainRef;
        chainRow = i;
        return chainRef <= 0 ? 1 : chainRef;
    };

    int ref = 0;
    float d = 0;
    for (int i = fixedRows + 1; i < rows; ++i) {
        if (det_ < -1)
            break; // no reference row
        if (!s.run({
                [&] { ref = det_ == -1 ? i - 1 : det_ == 0 ? 1 : groupRef(i); },
                [&] {
                    if (D < 0)
                        d = ZEITDIFFERENZ(QString(), timeOf(ref), QString(), timeOf(i)) / 60.0f;
                    else if (T < 0)
                        d = ZEITDIFFERENZ(dateOf(ref), QString(), dateOf(i), QString());
                    else
                        d = ZEITDIFFERENZ(dateOf(ref), timeOf(ref), dateOf(i), timeOf(i)) / 60.0f;
                },
                [&] {
                    if (dateOf(i).isEmpty() && timeOf(i).isEmpty())
                        return;
                    const vb::Variant& f = lformat_.at(E);
                    g.setTextMatrix(i, E, given(f) ? vb::Format(vb::Variant(d), vb::textOf(f))
                                                   : vb::CStr(vb::Variant(d)));
                },
            }))
            return;
    }
}

void clsFLX::ZEILENFILTER()
{
    vb::ErrorScope s(kPrefix, QStringLiteral("MSFlexGrid / Zeilenfilter"));
    int fixedRows = 0, rows = 0;
    if (!s.step([&] {
            fixedRows = grid().fixedRows();
            rows = grid().rows();
        }))
        return;
    const auto first = askNumber(QStringLiteral("Erste Zeile: "), QStringLiteral("1"),
                                 QStringLiteral("Ungültige Angabe für die Nummer der ersten Zeile!"),
                                 [](double) { return true; });
    if (!first)
        return;
    const auto last = askNumber(QStringLiteral("Letzte Zeile: "), QString::number(rows - 1),
                                QStringLiteral("Ungültige Angabe für die Nummer der letzten Zeile!"),
                                [](double) { return true; });
    if (!last)
        return;
    // The step comes from the numbers as typed, whatever the grid holds. The step must be at
    // least 1: a count that gives less is refused like an entry that is no number.
    const double span = *last - *first;
    auto stepOf = [&](double count) { return count == 0 ? 0.0 : vb::Round(span / count); };
    const auto count = askNumber(QStringLiteral("Reduzierte Zeilenanzahl: "), vb::CStr(vb::Variant(span + 1)),
                                 QStringLiteral("Ungültige Angabe für die reduzierte Zeilenanzahl!"),
                                 [&](double n) { return stepOf(n) >= 1; });
    if (!count)
        return;
    const double k = stepOf(*count);
    // Only the data rows inside first .. last are visited: a number beyond the grid has no
    // row to remove.
    const double top = std::min(*last, double(rows - 1));
    const double bottom = std::max(*first, double(fixedRows));
    for (double i = top; i >= bottom; --i)
        if (std::fmod(i, k) != 0 && !s.step([&] { grid().removeItem(int(i)); }))
            return;
    s.run({[&] { AKTUALISIEREN(); }, [&] { NUMMERIEREN(); }});
}

} // namespace input
