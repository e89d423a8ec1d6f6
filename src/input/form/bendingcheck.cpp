/*
 * Reads the point moments out of the load grid and words the refusal of a load that bends a strip
 * of stiffness 0. momentColumn ties the strip index K to a grid column, for the numbers as well as
 * for the quoted text. gridMoments turns the data rows into numbers for the stiffness rule; when
 * that rule reports a load, unbentLoadText joins the field name from stiffnessField with a
 * description of the load.
 */
#include "input/form/bendingcheck.h"

#include "input/valuecheck.h"
#include "platform/grid/gridmodel.h"
#include "platform/vb/runtime.h"

#include <cfloat>

namespace input::form {

// K picks a column only for a plate: K = 1 gives column 5, My. A beam has one strip and gets
// column 3 whatever K is.
int momentColumn(int K, bool plate)
{
    // Beam: I1, x, P, Mx; plate: I1, x, y, P, Mx, My.
    return plate ? 4 + K : 3;
}

std::vector<store::BendingInput::Point> gridMoments(const grid::GridModel& g, bool plate)
{
    std::vector<store::BendingInput::Point> points;
    if (!g.enabled())
        return points;
    auto number = [&](int row, int col) {
        QString t = g.textMatrix(row, col);
        // A text that is refused here or empty becomes 0 before CSng sees it, so one unreadable
        // cell does not stop the reading of the others.
        if (input::checkValue(t, -FLT_MAX, FLT_MAX, false, false, true) != input::ValueFault::None || t.isEmpty())
            return 0.0f;
        return vb::CSng(vb::Variant(t));
    };
    for (int r = g.fixedRows(); r < g.rows(); ++r)
        points.push_back({number(r, momentColumn(0, plate)), plate ? number(r, momentColumn(1, plate)) : 0.0f});
    return points;
}

QString stiffnessField(int K, bool plate, int sprache)
{
    const bool en = sprache == 1;
    QString field = en ? QStringLiteral("Flexural strength EI") : QStringLiteral("Biegesteifigkeit EI");
    if (plate) {
        // The x strip is cut across y, the y strip across x.
        const QString dir = K == 0 ? QStringLiteral("y") : QStringLiteral("x");
        field += en ? QStringLiteral(" (section in %1 direction)").arg(dir)
                    : QStringLiteral(" (Schnitt in %1-Richtung)").arg(dir);
    }
    return field;
}

QString unbentLoadText(const store::UnbentLoad& load, bool plate, const QString& number, const QString& value,
                       int sprache)
{
    const bool en = sprache == 1;
    QString what;
    if (load.kind == store::UnbentLoad::PointMoment) {
        const QString moment = (load.K == 0 ? QStringLiteral("Mx = ") : QStringLiteral("My = ")) + value;
        // The two-argument arg fills both places in one pass, so a percent sign in the typed value
        // is not taken for a placeholder.
        what = en ? QStringLiteral("point load no. %1 with %2").arg(number, moment)
                  : QStringLiteral("Einzellast Nr. %1 mit %2").arg(number, moment);
    } else {
        const bool start = load.kind == store::UnbentLoad::Q0 || load.kind == store::UnbentLoad::M0;
        const bool force = load.kind == store::UnbentLoad::Q0 || load.kind == store::UnbentLoad::QN;
        static const char* const edgeEn[2][2] = {{"the left edge (x = 0)", "the right edge (x = L)"},
                                                 {"the front edge (y = 0)", "the back edge (y = B)"}};
        static const char* const edgeDe[2][2] = {{"linken Rand (x = 0)", "rechten Rand (x = L)"},
                                                 {"vorderen Rand (y = 0)", "hinteren Rand (y = B)"}};
        const int side = start ? 0 : 1;
        // K picks the direction and side the end: QN with K = 1 reads [1][1], the back edge (y =
        // B).
        const QString edge = QString::fromUtf8((en ? edgeEn : edgeDe)[load.K][side]);
        if (en)
            what = QStringLiteral("%1 = %2 at %3")
                       .arg(force ? QStringLiteral("edge load Q") : QStringLiteral("edge moment M"), value, edge);
        else
            what = QStringLiteral("%1 = %2 am %3")
                       .arg(force ? QStringLiteral("Randlast Q") : QStringLiteral("Randmoment M"), value, edge);
    }
    const QString field = stiffnessField(load.K, plate, sprache);
    return en ? QStringLiteral("%1 = 0 cannot carry a moment: %2!").arg(field, what)
              : QStringLiteral("%1 = 0 kann kein Moment tragen: %2!").arg(field, what);
}

} // namespace input::form
