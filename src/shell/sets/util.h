#pragma once
// Small helpers shared by the input-set dialogs.
#include "platform/boxtexts.h"
#include <QFont>
#include <QString>

class QWidget;

namespace sets {

// Twips to pixels of w's screen.
int twipsToPixels(const QWidget* w, double twips);

// Arial (Liberation Sans stands in for it).
QFont arialFont(double points, bool bold = false);

// "Laufzeit-Error: " + number + CR LF + description, the boxes of these dialogs.
inline const QString kErrorPrefix = vb::kLaufzeitError + QStringLiteral(": ");

} // namespace sets
