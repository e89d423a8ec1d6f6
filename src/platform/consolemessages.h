#pragma once
// The message service of the headless drivers: every box's title and text go to standard
// error, and the box is answered Cancel (OK where that is its only button, No for Yes/No,
// Abort for Abort/Retry/Ignore). Installs itself; counts the boxes.
#include "platform/messages.h"

namespace vb {

class ConsoleMessages : public MessageService {
public:
    ConsoleMessages();
    ~ConsoleMessages() override;
    ConsoleMessages(const ConsoleMessages&) = delete;
    ConsoleMessages& operator=(const ConsoleMessages&) = delete;

    int msgBox(const QString& text, int style, const QString& title) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;

    int shown() const { return shown_; }

private:
    int shown_ = 0;
};

} // namespace vb
