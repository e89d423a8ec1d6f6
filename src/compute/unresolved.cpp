/*
 * Builds the label that an Unresolved carries from a table, a column and up to two keys.
 */
#include "compute/unresolved.h"

#include <cstring>

namespace compute {

QString resultName(const char* table, const char* column, int k1, int k2)
{
    QString name = QString::fromLatin1(table) + QLatin1Char('.') + QString::fromLatin1(column);
    // A negative first key means a value without keys; k2 is then ignored.
    if (k1 < 0)
        return name;
    const bool grid = std::strcmp(table, "A3") == 0;
    return name + QStringLiteral(" (%1 = %2, %3 = %4)")
                      .arg(grid ? QStringLiteral("I1") : QStringLiteral("K"))
                      .arg(k1)
                      .arg(grid ? QStringLiteral("I2") : QStringLiteral("I1"))
                      .arg(k2);
}

} // namespace compute
