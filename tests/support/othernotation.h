#pragma once
// A number typed in the notation of the other language, and the input form's answer to it.

namespace testsupport {

struct OtherNotation {
    bool english;        // the user's language
    const char* other;   // "1.5" in German, "1,5" in English: no number
    const char* typed;   // the same number as the language writes it
    const char* message; // the form's box for a field that holds no number
};

inline constexpr OtherNotation kOtherNotations[] = {
    {false, "1.5", "12,5", "Eingegeber Wert ist kein gültiges Zahlenformat!"},
    {true, "1,5", "12.5", "Type of value is not numeric!"},
};

} // namespace testsupport
