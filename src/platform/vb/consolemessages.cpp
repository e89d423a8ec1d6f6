#include "platform/vb/consolemessages.h"

#include <cstdio>

namespace vb {

void printBox(const QString& title, const QString& text)
{
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    std::fprintf(stderr, "[%s] %s\n", qUtf8Printable(title), qUtf8Printable(plain));
    std::fflush(stderr);
}

namespace {

int declined(int style)
{
    switch (style & 0x7) {
    case vbOKOnly: return vbOK;
    case vbYesNo: return vbNo;
    case vbAbortRetryIgnore: return vbAbort;
    default: return vbCancel;
    }
}

} // namespace

ConsoleMessages::ConsoleMessages(Role role) : role_(role)
{
    if (role_ == Role::Driver)
        setMessages(this);
}

ConsoleMessages::~ConsoleMessages()
{
    if (role_ == Role::Driver)
        setMessages(nullptr);
}

int ConsoleMessages::msgBox(const QString& text, int style, const QString& title)
{
    ++shown_;
    printBox(title, text);
    return role_ == Role::Driver ? declined(style) : unattendedAnswer(style);
}

std::optional<QString> ConsoleMessages::inputBox(const QString& prompt, const QString& title, const QString&)
{
    ++shown_;
    printBox(title, prompt);
    return std::nullopt;
}

} // namespace vb
