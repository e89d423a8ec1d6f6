/*
 * Decides which service shows a message or input box and what answer comes back when nobody is
 * there to give one. An installed service wins over the default one, and with neither set a
 * console service takes the box, so messages() yields a service in every case. ScriptedMessages
 * occupies the installed slot for its lifetime, records each box and answers from queues. The
 * pointers are borrowed: nothing here frees a service, so it must stay alive while it is set.
 */
#include "platform/vb/messages.h"

#include "platform/vb/consolemessages.h"

#include <algorithm>

namespace vb {

namespace {

int g_language = 3;
MessageService* g_installed = nullptr;
MessageService* g_default = nullptr;

HelpHandler& helpHandler()
{
    static HelpHandler h;
    return h;
}

MessageService& consoleMessages()
{
    static ConsoleMessages c(ConsoleMessages::Role::Fallback);
    return c;
}

} // namespace

int unattendedAnswer(int style)
{
    switch (style & 7) {
    case vbOKCancel:
    case vbYesNoCancel:
    case vbRetryCancel:
        return vbCancel;
    case vbAbortRetryIgnore: {
        const int answers[] = {vbAbort, vbRetry, vbIgnore};
        // The default-button bits pick the answer: style 2 + 256 gives index 1, vbRetry. The clamp
        // keeps a bit value of 3 inside the array.
        return answers[std::min((style >> 8) & 3, 2)];
    }
    case vbYesNo: return (style >> 8) & 3 ? vbNo : vbYes;
    default: return vbOK;
    }
}

MessageService& messages()
{
    if (g_installed)
        return *g_installed;
    return g_default ? *g_default : consoleMessages();
}
void setMessages(MessageService* service) { g_installed = service; }
MessageService* installedMessages() { return g_installed; }
void setDefaultMessages(MessageService* service) { g_default = service; }

void setHelpHandler(HelpHandler handler) { helpHandler() = std::move(handler); }
void showHelpTopic(const QString& helpFile, int helpContext)
{
    if (helpHandler())
        helpHandler()(helpFile, helpContext);
}

void setMessageLanguage(int code) { g_language = code == 1 ? 1 : 3; }
int messageLanguage() { return g_language; }

ScriptedMessages::ScriptedMessages() : previous_(g_installed) { g_installed = this; }

ScriptedMessages::~ScriptedMessages()
{
    // A service installed after this one stays in place; previous_ comes back only while this one
    // is still current.
    if (g_installed == this)
        g_installed = previous_;
}

int ScriptedMessages::msgBox(const QString& text, int style, const QString& title)
{
    return msgBoxWithHelp(text, style, title, QString(), 0);
}

int ScriptedMessages::msgBoxWithHelp(const QString& text, int style, const QString& title,
                                     const QString& helpFile, int helpContext)
{
    boxes_.push_back(RecordedBox{text, title, style, false, QString(), helpFile, helpContext});
    if (!answers_.empty()) {
        const int a = answers_.front();
        answers_.pop_front();
        return a;
    }
    ++unanswered_;
    return unattendedAnswer(style);
}

std::optional<QString> ScriptedMessages::inputBox(const QString& prompt, const QString& title,
                                                  const QString& defaultText)
{
    boxes_.push_back(RecordedBox{prompt, title, 0, true, defaultText, QString(), 0});
    if (!inputs_.empty()) {
        // A queued nullopt is a scripted Cancel and counts as answered; an empty queue also
        // returns nullopt but raises unanswered_.
        std::optional<QString> a;
        a.swap(inputs_.front());
        inputs_.pop_front();
        return a;
    }
    ++unanswered_;
    return std::nullopt;
}

} // namespace vb
