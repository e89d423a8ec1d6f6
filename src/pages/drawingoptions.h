#pragma once
// The drawing options of an input set (its E4 row: the layer switches and load scales)
// held to what the view options write, before the input graphics page draws with them. A
// value beyond that (a foreign tool, a damaged database) fails the structure view or its
// legend at each drawing with a box that names nothing, so the page names it once instead.
#include "pages/picturesettings.h"
#include "pages/viewchecks.h"

#include <functional>
#include <optional>

namespace store { class clsDATEN; }

namespace pages {

// The page that reads them: the input graphics page's structure view reads every switch
// BO0 .. BO4 and every scale BM, KMAL, SPMP, RM; the result page's plate view BO0 .. BO3
// and BM, KMAL, SPMP (a beam's result page the switches alone).
enum class OptionsReader { StructureView, ResultView };

// The first column the reader reads, in the order the structure view reads them, that the
// options would not write: a switch that no check box holds (Empty and Null read as 0,
// unticked); with scales, a scale of 0, Null or beyond the scale limits. stored gives a
// column's value.
std::optional<SettingFault> drawingOptionFault(const std::function<vb::Variant(const QString&)>& stored,
                                               bool scales,
                                               OptionsReader reader = OptionsReader::StructureView);

// Whether a stored option holds a number within rule (Empty and Null read as 0).
bool storedOptionFits(const ViewFieldRule& rule, const vb::Variant& v);

// The error for a fault of a stored option of table, naming the column and the value: type
// mismatch (13) for a text, division by zero (11) for 0 or Null (a scale's), else overflow
// (6), e.g. "Überlauf (E4.BO1: 2.4)".
vb::RtError optionError(const QString& table, const SettingFault& fault);
// The error of a fault of E4.
vb::RtError drawingOptionError(const SettingFault& fault);

// Reads the set's E4 row and raises the error of its first fault.
void requireDrawingOptions(store::clsDATEN& E4, bool scales,
                           OptionsReader reader = OptionsReader::StructureView);

} // namespace pages
