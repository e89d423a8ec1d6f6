#pragma once
// The boxes a scripted message service showed, one "title: text" line each, for a failure
// message that says what the program answered.
#include "platform/vb/messages.h"

#include <QString>
#include <QStringList>

namespace testsupport {

inline QString boxList(const vb::ScriptedMessages& boxes)
{
    QString s;
    for (const auto& b : boxes.boxes())
        s += b.title + QStringLiteral(": ") + b.text + QLatin1Char('\n');
    return s;
}

// The run-time error boxes shown, each as its title and error number ("Bild15 6"), joined
// by ", ".
inline QString errorBoxes(const vb::ScriptedMessages& boxes)
{
    QStringList out;
    for (const auto& b : boxes.boxes())
        out << b.title + QLatin1Char(' ')
                   + b.text.section(QStringLiteral("\r\n"), 0, 0).section(QLatin1Char(' '), -1);
    return out.join(QStringLiteral(", "));
}

} // namespace testsupport
