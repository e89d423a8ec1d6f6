#pragma once
// The result page's options of an input set (its A1 row) held to what the diagram options
// write, before the page draws with them. A value beyond that (a foreign tool, a damaged
// database) draws the plate's view without a quantity, or a fraction is rounded to a switch
// it is not, so the page names it once instead, as it does the drawing options (E4).
#include "pages/picturesettings.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace store { class clsDATEN; }

namespace pages::result {

// The first column, in the order the page reads them, that the options would not write
// (Empty and Null read as 0): the curve symbols BOA2 (a check box: 0, 1 or 2 greyed) of a
// beam's and a plate's page; on a plate also the quantity BOA1 (0 to 5), the strip-middle
// lines BOA3 (a check box), the z adjustment BOA4 (0 or 1) and the strip counts ITX, ITY,
// which the lists offer from 0 up to the sections in x and in y (IT). stored gives a
// column's value.
std::optional<SettingFault> resultOptionFault(const std::function<vb::Variant(const QString&)>& stored, bool plate,
                                              const std::vector<int16_t>& IT);

// Reads the set's A1 row and raises the error of its first fault, naming the column and the
// value as the drawing options' error does.
void requireResultOptions(store::clsDATEN& A1, bool plate, const std::vector<int16_t>& IT);

} // namespace pages::result
