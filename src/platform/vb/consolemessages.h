#pragma once
// Boxes where no window shows them: every box's title and text go to standard error as
// "[title] text", line breaks as plain newlines. A headless driver's service installs itself
// for its lifetime, counts the boxes and declines every question; a tool's driver writes
// each box as one line that starts with the tool's name ("tarno-print: [title] text"). The
// fallback that messages() uses when no service is installed gives the answer nobody gave.
#include "platform/vb/messages.h"

namespace vb {

// Writes one box to standard error as "[title] text", line breaks as plain newlines.
void printBox(const QString& title, const QString& text);

// Qt's own messages (warnings of a platform plugin, of the file system) go to standard error
// as lines of the tool: "tool: message". tool must live as long as the program.
void nameQtMessages(const char* tool);

class ConsoleMessages : public MessageService {
public:
    enum class Role {
        // Installed; answers Cancel (OK where that is the only button, No for Yes/No, Abort
        // for Abort/Retry/Ignore).
        Driver,
        // Not installed; answers unattendedAnswer(style).
        Fallback,
    };
    // tool: the name that starts each line of a driver's boxes; empty for the plain form.
    explicit ConsoleMessages(Role role = Role::Driver, QString tool = QString());
    ~ConsoleMessages() override;
    ConsoleMessages(const ConsoleMessages&) = delete;
    ConsoleMessages& operator=(const ConsoleMessages&) = delete;

    int msgBox(const QString& text, int style, const QString& title) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;

    int shown() const { return shown_; }
    // The first box shown, as one line "[title] text"; empty while none was.
    const QString& firstBox() const { return first_; }

    // A box as one line: "[title] text", the text's line breaks as blanks.
    static QString boxLine(const QString& title, const QString& text);

private:
    void write(const QString& title, const QString& text);

    Role role_;
    QString tool_;
    int shown_ = 0;
    QString first_;
};

} // namespace vb
