/*
 * Looks for the first point load in the form's grid that stands off its strip, and words the
 * refusal for it. The search goes down the data rows and returns at the first hit, together with
 * the texts the message needs, so the wording does not touch the grid. Give both steps the same
 * plate flag: without it y is neither tested, filled in nor printed.
 */
#include "input/form/pointloads.h"

#include "input/valuecheck.h"
#include "platform/grid/gridmodel.h"
#include "platform/vb/runtime.h"
#include "store/inputcheck.h"

namespace input::form {

namespace {

constexpr int kColX = 1;
constexpr int kColY = 2;

// The coordinate as the save writes it: blank is 0.
QString coordinate(const grid::GridModel& g, int row, int col)
{
    const QString t = vb::Trim(g.textMatrix(row, col));
    return t.isEmpty() ? QStringLiteral("0") : t;
}

// Whether the cell's number lies outside limits; a beyond-Single number lies outside any.
bool outside(const grid::GridModel& g, int row, int col, const store::Limits& limits)
{
    // A local copy, so a check that trims its text in place leaves the cell as typed.
    QString t = g.textMatrix(row, col);
    // Any other fault gives false as well, so text that is no number does not count as off the
    // strip.
    return input::checkValue(t, limits.min, limits.max, false, false, true) == input::ValueFault::OutOfRange;
}

} // namespace

std::optional<LoadOffStrip> firstLoadOffStrip(const grid::GridModel& g, bool plate, float L, float B)
{
    if (!g.enabled())
        return std::nullopt;
    const store::Limits alongX = store::onStrip(L);
    const store::Limits alongY = store::onStrip(B);
    for (int r = g.fixedRows(); r < g.rows(); ++r) {
        int col = -1;
        // x goes first: with L 6 and B 3, a load at x 7, y 4 is reported in the x column.
        if (outside(g, r, kColX, alongX))
            col = kColX;
        else if (plate && outside(g, r, kColY, alongY))
            col = kColY;
        if (col < 0)
            continue;
        LoadOffStrip load;
        load.row = r;
        load.col = col;
        load.number = vb::Trim(g.textMatrix(r, 0));
        load.x = coordinate(g, r, kColX);
        if (plate)
            load.y = coordinate(g, r, kColY);
        return load;
    }
    return std::nullopt;
}

QString loadOffStripText(const LoadOffStrip& load, bool plate, const QString& L, const QString& B, int sprache)
{
    const bool en = sprache == 1;
    QString where = QStringLiteral("x = ") + load.x + QStringLiteral(" m");
    if (plate)
        where += QStringLiteral(", y = ") + load.y + QStringLiteral(" m");
    where += QStringLiteral(", L = ") + L + QStringLiteral(" m");
    if (plate)
        where += QStringLiteral(", B = ") + B + QStringLiteral(" m");
    // One arg call with three texts fills the places in a single pass, so a "%2" typed into a cell
    // is not taken for a place.
    if (en)
        return QStringLiteral("Point load no. %1 lies outside the %2 (%3)!")
            .arg(load.number, plate ? QStringLiteral("plate") : QStringLiteral("girder"), where);
    return QStringLiteral("Einzellast Nr. %1 liegt außerhalb %2 (%3)!")
        .arg(load.number, plate ? QStringLiteral("der Platte") : QStringLiteral("des Balkens"), where);
}

} // namespace input::form
