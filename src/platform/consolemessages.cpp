/*
 * Answers message and input boxes without a user, writing them to standard error. Constructing the
 * object registers it as the message service and destroying it clears the registration, so it must
 * live as long as boxes are expected.
 */
#include "platform/consolemessages.h"

#include <cstdio>

namespace vb {

ConsoleMessages::ConsoleMessages()
{
    setMessages(this);
}

ConsoleMessages::~ConsoleMessages()
{
    setMessages(nullptr);
}

int ConsoleMessages::msgBox(const QString& text, int style, const QString& title)
{
    ++shown_;
    std::fprintf(stderr, "[%s] %s\n", qUtf8Printable(title),
                 qUtf8Printable(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"))));
    // The low three bits of style hold the button set; masking drops icon flags, which would
    // otherwise miss every case.
    switch (style & 0x7) {
    case vbOKOnly: return vbOK;
    case vbYesNo: return vbNo;
    case vbAbortRetryIgnore: return vbAbort;
    default: return vbCancel;
    }
}

std::optional<QString> ConsoleMessages::inputBox(const QString& prompt, const QString& title, const QString&)
{
    ++shown_;
    std::fprintf(stderr, "[%s] %s\n", qUtf8Printable(title), qUtf8Printable(prompt));
    return std::nullopt;
}

} // namespace vb
