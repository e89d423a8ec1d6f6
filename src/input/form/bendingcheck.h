#pragma once
// The form's side of the rule that a strip of bending stiffness 0 carries no moment
// (store/bending.h): the point moments of its grid, and the refusal in words. The stored
// input is held to the same rule before it is computed.
#include "store/bending.h"

#include <QString>
#include <vector>

namespace grid {
class GridModel;
}

namespace input::form {

// The grid column of a point load's moment of strip K: a beam's MX, a plate's MX or MY.
int momentColumn(int K, bool plate);

// The point moments of the grid as the save writes them, element i from data row
// fixedRows + i: blank, or a text that is no number (the save's write refuses it), is 0.
// None when the grid holds no points (disabled).
std::vector<store::BendingInput::Point> gridMoments(const grid::GridModel& g, bool plate);

// The bending stiffness field of strip K as its label names it, a plate's by the direction of
// its cut: "Biegesteifigkeit EI (Schnitt in y-Richtung)", English for language 1.
QString stiffnessField(int K, bool plate, int sprache);

// The refusal of a load on a strip of stiffness 0, English for language 1 and German
// otherwise: the stiffness field, then the load with its value as typed; a point load by its
// running number as the grid shows it, an edge load by its edge.
QString unbentLoadText(const store::UnbentLoad& load, bool plate, const QString& number, const QString& value,
                       int sprache);

} // namespace input::form
