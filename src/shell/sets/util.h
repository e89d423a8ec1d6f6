#pragma once
// Small helpers shared by the input-set dialogs.
#include "platform/vb/boxtexts.h"
#include "platform/ui/fonts.h"
#include "platform/ui/twips.h"

#include <QString>

namespace shell::sets {

// Twips to pixels of w's screen; the dialogs' Arial.
using ui::twipsToPixels;
using ui::arialFont;

// "Laufzeit-Error: " + number + CR LF + description, the boxes of these dialogs.
inline const QString kErrorPrefix = vb::kLaufzeitError + QStringLiteral(": ");

} // namespace shell::sets
