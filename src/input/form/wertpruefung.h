#pragma once
// The shared value check of an entered text: trims the caller's text in place, accepts an
// empty text, and otherwise tests for a date, a number, the limits (inclusive) and a whole
// number, in that order. A rejected text shows the failed test's message titled TITLE, in
// English for language 1, German for 3, no message for any other code.
#include <QString>

namespace input::form {

bool WERTPRUEFUNG(QString& TXT, float MIN, float MAX, bool integer, bool date, const QString& TITLE,
                  int sprache);

} // namespace input::form
