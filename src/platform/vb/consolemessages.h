#pragma once
// Boxes where no window shows them: every box's title and text go to standard error as
// "[title] text", line breaks as plain newlines. A headless driver's service installs itself
// for its lifetime, counts the boxes and declines every question; the fallback that
// messages() uses when no service is installed gives the answer nobody gave.
#include "platform/vb/messages.h"

namespace vb {

// Writes one box to standard error as "[title] text", line breaks as plain newlines.
void printBox(const QString& title, const QString& text);

class ConsoleMessages : public MessageService {
public:
    enum class Role {
        // Installed; answers Cancel (OK where that is the only button, No for Yes/No, Abort
        // for Abort/Retry/Ignore).
        Driver,
        // Not installed; answers unattendedAnswer(style).
        Fallback,
    };
    explicit ConsoleMessages(Role role = Role::Driver);
    ~ConsoleMessages() override;
    ConsoleMessages(const ConsoleMessages&) = delete;
    ConsoleMessages& operator=(const ConsoleMessages&) = delete;

    int msgBox(const QString& text, int style, const QString& title) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;

    int shown() const { return shown_; }

private:
    Role role_;
    int shown_ = 0;
};

} // namespace vb
