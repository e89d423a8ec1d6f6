#pragma once
// What the shell's files share: the error box prefix, line breaks and the help property.
#include "platform/vb/boxtexts.h"

#include <QString>

namespace shell::core::detail {

inline const QString kErrPrefix = vb::kLaufzeitError + QStringLiteral(": ");
inline const QString kCrLf = QStringLiteral("\r\n");
inline const char* const kHelpProperty = "HelpContextID";

} // namespace shell::core::detail
