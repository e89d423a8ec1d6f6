#pragma once
// The values of an input set as the input form takes them: the limits of each value column,
// the test of a number against its limits, and a value found outside them in words. The form
// tests what is typed with these; the computation and both tools test what is stored with
// them (storedinput.h), so that what the form saves is computed and nothing else is.
#include "platform/vb/rterror.h"
#include "platform/vb/variant.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace store {

// Inclusive bounds, whether only a whole number is taken, and whether a value must be given:
// a blank (Null) one is otherwise read as 0.
struct Limits {
    float min = 0;
    float max = 0;
    bool whole = false;
    bool required = false;
};

enum class NumberFault { None, OutOfRange, NoInteger };

// The form's test of a number once it is read as a Single: the limits first, then a whole
// number. A value that is no finite number lies outside any limits.
NumberFault checkNumber(float value, const Limits& limits);

// The limits of a value column of the input tables E2, E2_1, E2_2, E2_3 and E3: lengths
// 0.1 to 10^6, stiffness and bedding 0 to 10^6, the method 0 or 1, the sections in x 2 to
// 1000 (a strip of one section has no equations to solve), loads, moments and positions any
// Single (a position is held to its strip by onStrip). The bending stiffness is required:
// the form has no default for it, and a blank one read as 0 would compute a strip without
// moments. Raises error 5 for a column that is none of these.
Limits inputLimits(const QString& table, const QString& column);
// The sections of a plate's y strip: 2 up to those of its x strip.
Limits sectionsInY(float sectionsInX);
// A point load's position along a strip of that length: on the strip, both ends included.
// A load beyond an end would be counted in the total load but carried by no section.
Limits onStrip(float length);

// A value of an input set that the input form would not take, or a row the set cannot have
// twice: where it is and what is wrong with it.
struct InputField {
    enum Fault {
        NoNumber,   // text, or what no number of the program can be
        OutOfRange, // outside limits
        NoInteger,  // a fraction (or Null) where a whole number belongs
        Duplicate,  // a second row of one key; column is the key column
        Missing,    // Null (or no row) where a value is required
        NoStiffness, // a bending stiffness of 0 under a load that bends its strip (load)
    };
    Fault fault = OutOfRange;
    QString table, column;
    vb::Variant value; // as stored; Null for a value that is not there
    QString key;       // the row's key column ("K", "I1"), empty for E2 and for a key's own fault
    int64_t index = 0; // the row's key
    Limits limits;     // OutOfRange
    // NoStiffness: the load that needs the stiffness, named as a field is.
    struct Load {
        QString table, column;
        vb::Variant value;
        QString key;
        int64_t index = 0;
    };
    std::optional<Load> load;
};

// The field in words, German as the store's data errors: "E2.L = 1e+20 liegt außerhalb von
// 0.1 bis 1000000", "E2_1.IT = 20.5 (K = 0) ist keine ganze Zahl", "E3.P = "2,000" (I1 = 0)
// ist keine Zahl", "E3.I1 = 3 kommt mehrfach vor", "E2_1.EI = Null (K = 0) fehlt",
// "E2_1.EI = 0 (K = 0) trägt kein Moment aus E3.MX = 50 (I1 = 2)".
QString describe(const InputField& f);
// The refusal of the field as a run-time error: 13 (94 for a Null) for a value that is no
// number or no whole number, 9 for one out of range, 3022 for a duplicate key, 94 for a
// required value that is missing, 5 for a stiffness of 0 that a load needs.
vb::RtError refusal(const InputField& f);

} // namespace store
