#pragma once
// A value of the computation that no Single holds. Unlike the run-time errors of the run's
// box, there is nothing to go on with after it: the input set's values are beyond what the
// computation can resolve, and the run ends with one message that names the value.
#include "platform/vb/runtime.h"

#include <QString>
#include <cfloat>
#include <cmath>

namespace compute {

struct Unresolved {
    QString value; // named as the result tables name it, e.g. "A3.S (I1 = 0, I2 = 3)"
};

// The result value table.column, with its keys when it has them: K and I1 for the strip
// tables, I1 and I2 for the grid; none for A1.
QString resultName(const char* table, const char* column, int k1 = -1, int k2 = -1);

// v as a Single; Unresolved, naming the value by name(), when it is none: not finite, or
// beyond the Single's range.
template <class Name>
float resolved(double v, Name&& name)
{
    if (!std::isfinite(v) || std::fabs(v) > double(FLT_MAX))
        throw Unresolved{name()};
    return float(v);
}

// a / b in Single arithmetic. A division by 0 is the run-time error it always was (the run's
// box, as for a grid point without bedding); a quotient beyond the Single's range is
// Unresolved.
template <class Name>
float resolvedQuotient(float a, float b, Name&& name)
{
    if (b == 0.0f)
        return vb::divideSingle(a, b);
    return resolved(double(a / b), name);
}

} // namespace compute
