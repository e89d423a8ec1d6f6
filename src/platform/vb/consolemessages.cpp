/*
 * Sends message boxes and Qt's log messages to the error output and answers boxes without a user.
 * Each box passes through write, which counts it and keeps the first one's text. A Driver installs
 * itself as the message service for its lifetime and declines what it is asked; in another role
 * the object installs nothing and answers by unattendedAnswer.
 */
#include "platform/vb/consolemessages.h"

#include <QMessageLogContext>
#include <QRegularExpression>
#include <QStringList>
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

// Only the pointer is kept, so the name must stay valid for as long as Qt can log.
const char* qtMessagesTool = "";

void toolMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    std::fprintf(stderr, "%s: %s\n", qtMessagesTool, qUtf8Printable(message));
    std::fflush(stderr);
}

// Picks the refusing answer that the box really offers: No for Yes/No, Abort for
// Abort/Retry/Ignore. OK alone leaves no choice.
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

void nameQtMessages(const char* tool)
{
    // Set before the handler is installed, so that the first message already carries the name.
    qtMessagesTool = tool;
    qInstallMessageHandler(toolMessage);
}

QString ConsoleMessages::boxLine(const QString& title, const QString& text)
{
    // A run of line breaks counts as one separator: "a\r\n\r\nb" becomes "a b".
    QStringList parts = text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    // Both values go in with one call, so a "%2" inside the title is not taken for a placeholder.
    QString line = QStringLiteral("[%1] %2").arg(title, parts.join(QLatin1Char(' ')));
    // Text from a database stays one line on a terminal, without its control sequences.
    for (QChar& ch : line)
        if (ch.isSpace())
            ch = QLatin1Char(' ');
        else if (!ch.isPrint())
            ch = QLatin1Char('?');
    return line;
}

ConsoleMessages::ConsoleMessages(Role role, QString tool) : role_(role), tool_(std::move(tool))
{
    if (role_ == Role::Driver)
        setMessages(this);
}

// Clears the service before the object is gone, as it would otherwise be left pointing here. A
// service set earlier is not put back.
ConsoleMessages::~ConsoleMessages()
{
    if (role_ == Role::Driver)
        setMessages(nullptr);
}

void ConsoleMessages::write(const QString& title, const QString& text)
{
    // Later boxes only raise the count; first_ keeps the first.
    if (shown_++ == 0)
        first_ = boxLine(title, text);
    if (tool_.isEmpty()) {
        printBox(title, text);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(tool_), qUtf8Printable(boxLine(title, text)));
    std::fflush(stderr);
}

int ConsoleMessages::msgBox(const QString& text, int style, const QString& title)
{
    write(title, text);
    return role_ == Role::Driver ? declined(style) : unattendedAnswer(style);
}

// Prints the prompt and reports a cancelled box; the default text is not used as an answer.
std::optional<QString> ConsoleMessages::inputBox(const QString& prompt, const QString& title, const QString&)
{
    write(title, prompt);
    return std::nullopt;
}

} // namespace vb
