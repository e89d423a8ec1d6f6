#pragma once
// Small helpers shared by the input-set dialogs.
#include "platform/vb/boxtexts.h"
#include "platform/ui/twips.h"

#include <QFont>
#include <QString>

class QWidget;

namespace shell::sets {

// Twips to pixels of w's screen.
using ui::twipsToPixels;

// Arial (Liberation Sans stands in for it).
QFont arialFont(double points, bool bold = false);

// "Laufzeit-Error: " + number + CR LF + description, the boxes of these dialogs.
inline const QString kErrorPrefix = vb::kLaufzeitError + QStringLiteral(": ");

} // namespace shell::sets
