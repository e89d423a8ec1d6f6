#pragma once
// What the files of the main window and of its widget-free start-up, shutdown, Save and
// Compact share: the error box prefix, line breaks, the help property and the folder helper.
#include "platform/vb/boxtexts.h"
#include "platform/vb/files.h"

#include <QString>

namespace shell::core::detail {

inline const QString kErrPrefix = vb::kLaufzeitError + QStringLiteral(": ");
inline const QString kCrLf = QStringLiteral("\r\n");
inline const char* const kHelpProperty = "HelpContextID";

inline QString parentFolder(const QString& folder)
{
    return vb::FileSystem::GetParentFolderName(folder);
}

} // namespace shell::core::detail
