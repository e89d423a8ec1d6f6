#pragma once
// The program's title and the words its run-time error boxes begin with. Each procedure
// follows the words with its own blank or colon, as it spells them ("Laufzeit-Fehler:",
// "Laufzeit-Error: ", ...); the texts stand here once.
#include <QString>

namespace vb {

// The title of the program's own boxes and the base name of its databases.
inline const QString kProgramTitle = QStringLiteral("TARNO");

inline const QString kLaufzeitFehler = QStringLiteral("Laufzeit-Fehler");
inline const QString kLaufzeitError = QStringLiteral("Laufzeit-Error");

} // namespace vb
