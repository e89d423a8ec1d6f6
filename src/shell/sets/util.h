#pragma once
// Small helpers shared by the input-set dialogs.
#include "platform/boxtexts.h"
#include "platform/ui/twips.h"

#include <QFont>
#include <QString>

class QWidget;

namespace sets {

// Twips to pixels of w's screen.
using vb::twipsToPixels;

// Arial (Liberation Sans stands in for it).
QFont arialFont(double points, bool bold = false);

// "Laufzeit-Error: " + number + CR LF + description, the boxes of these dialogs.
inline const QString kErrorPrefix = vb::kLaufzeitError + QStringLiteral(": ");

} // namespace sets
