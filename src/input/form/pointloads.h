#pragma once
// The point loads of the input form's grid against the strip they stand on. A load beyond an
// end of the beam, or off the plate, would count in the total load and be carried by no
// section, so a set is not saved with one; the stored set is held to the same rule
// (store::onStrip) before it is computed.
#include <QString>
#include <optional>

namespace grid {
class GridModel;
}

namespace input::form {

// A point load off its strip: its grid row and the grid column of the coordinate found
// outside, and, as the grid shows them, its running number and its coordinates (a blank
// one as the 0 the save writes; y empty for a beam).
struct LoadOffStrip {
    int row = 0;
    int col = 0;
    QString number, x, y;
};

// The first point load of the grid, from its first data row down, whose x (column 1) lies
// outside 0 .. L or, on a plate, whose y (column 2) lies outside 0 .. B; both ends belong to
// the strip. A text that is no number is left to the save's write, which refuses it. None
// when every load lies on the strip, or the grid holds no points (disabled).
std::optional<LoadOffStrip> firstLoadOffStrip(const grid::GridModel& g, bool plate, float L, float B);

// The refusal in words, English for language 1 and German otherwise, naming the load's
// number and position and the strip's length (a plate's width too) as given.
QString loadOffStripText(const LoadOffStrip& load, bool plate, const QString& L, const QString& B, int sprache);

} // namespace input::form
