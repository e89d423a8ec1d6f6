#pragma once
// The boxes a scripted message service showed, one "title: text" line each, for a failure
// message that says what the program answered.
#include "platform/vb/messages.h"

#include <QString>

namespace testsupport {

inline QString boxList(const vb::ScriptedMessages& boxes)
{
    QString s;
    for (const auto& b : boxes.boxes())
        s += b.title + QStringLiteral(": ") + b.text + QLatin1Char('\n');
    return s;
}

} // namespace testsupport
