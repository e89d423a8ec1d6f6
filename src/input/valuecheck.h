#pragma once
// The tests of an entered value that the grid editor, the input form and the pages' option
// dialogs share, and the messages that word the fault found.
#include <QString>
#include <optional>

namespace input {

enum class ValueFault { None, NoDate, NoNumber, OutOfRange, NoInteger };

// Trims TXT in place, accepts an empty text, and otherwise tests for a date (date set) or
// a number, the limits (inclusive) and a whole number, in that order, giving the first
// failed test. A number beyond a Single raises overflow unless beyondSingleOutOfRange,
// which takes it for a value outside the limits.
ValueFault checkValue(QString& TXT, float MIN, float MAX, bool integer, bool date,
                      bool beyondSingleOutOfRange);

// The message box of a fault as the value check of the form and of the pages' option
// dialogs words it: English for language 1, German for 3; nothing for None or any other
// code. The range text names the limits as the runtime writes a Single.
struct FaultMessage {
    QString text;
    int style = 0;
};
std::optional<FaultMessage> faultMessage(ValueFault fault, float MIN, float MAX, int sprache);
// The same message as the grid editor words it: German in either language, every box with
// the exclamation mark.
std::optional<FaultMessage> gridFaultMessage(ValueFault fault, float MIN, float MAX);

} // namespace input
