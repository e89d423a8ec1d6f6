/*
 * Finds the first load that bends a strip of stiffness 0 and names the column it stands in. The
 * strips are searched in order, one for a beam and two for a plate. A plate with EI {2, 0}, no
 * edge loads and a second point with MY 5 gives K 1, point 1 and column "MY".
 */
#include "store/bending.h"

#include <utility>

namespace store {

QString UnbentLoad::column() const
{
    switch (kind) {
    case PointMoment:
        return K == 0 ? QStringLiteral("MX") : QStringLiteral("MY");
    case Q0:
        return QStringLiteral("Q0");
    case M0:
        return QStringLiteral("M0");
    case QN:
        return QStringLiteral("QN");
    case MN:
        return QStringLiteral("MN");
    }
    return QString();
}

std::optional<UnbentLoad> loadWithoutStiffness(const BendingInput& in)
{
    for (int K = 0; K < (in.plate ? 2 : 1); ++K) {
        if (in.EI[K] != 0.0f)
            continue;
        const BendingInput::Edge& e = in.edge[K];
        const std::pair<UnbentLoad::Kind, float> edge[] = {
            {UnbentLoad::Q0, e.Q0}, {UnbentLoad::M0, e.M0}, {UnbentLoad::QN, e.QN}, {UnbentLoad::MN, e.MN}};
        for (const auto& [kind, value] : edge)
            if (value != 0.0f)
                return UnbentLoad{K, kind, 0, value};
        for (std::size_t i = 0; i < in.points.size(); ++i) {
            // MX belongs to strip 0 and MY to strip 1; a beam's MY is not looked at.
            const float moment = K == 0 ? in.points[i].MX : in.points[i].MY;
            if (moment != 0.0f)
                return UnbentLoad{K, UnbentLoad::PointMoment, i, moment};
        }
    }
    return std::nullopt;
}

} // namespace store
