#pragma once
// Message and input boxes. The program shows Qt dialogs (platform/ui/qtmessages.h); tests
// install a scripted recorder that records every box and answers from a queue. Without
// either, a box goes to the error output and gets the answer nobody gave.
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace vb {

// Styles and answers with the original runtime's values.
enum : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
    vbMsgBoxHelpButton = 16384,
};
enum : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

class MessageService {
public:
    virtual ~MessageService() = default;
    // Returns one of vbOK .. vbNo.
    virtual int msgBox(const QString& text, int style, const QString& title) = 0;
    // A box that may carry a Help button (vbMsgBoxHelpButton) for a topic of a help
    // file. Services that know no help show the box as msgBox does.
    virtual int msgBoxWithHelp(const QString& text, int style, const QString& title,
                               const QString& helpFile, int helpContext)
    {
        (void)helpFile;
        (void)helpContext;
        return msgBox(text, style, title);
    }
    // nullopt when cancelled.
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                            const QString& defaultText) = 0;
};

// The service the program uses now: the one installed, else the default service.
MessageService& messages();
void setMessages(MessageService* service); // nullptr restores the default service
MessageService* installedMessages();       // nullptr while the default service is in use
// The service used when none is installed (the program's Qt dialogs); nullptr: the error
// output.
void setDefaultMessages(MessageService* service);

// The answer of a box that nobody answers: Cancel where it has one, else its default button.
int unattendedAnswer(int style);

// Language of the Qt boxes' buttons: 1 English, 3 German (the default).
void setMessageLanguage(int code);
int messageLanguage();

// The Help button of a Qt box opens its topic through this handler (the program's help
// viewer) and the box stays open. Without a handler the button does nothing.
using HelpHandler = std::function<void(const QString& helpFile, int helpContext)>;
void setHelpHandler(HelpHandler handler);
void showHelpTopic(const QString& helpFile, int helpContext); // through the handler, if any

inline int MsgBox(const QString& text, int style = vbOKOnly, const QString& title = QString())
{
    return messages().msgBox(text, style, title);
}

// MsgBox with the help file and the topic that its Help button opens.
inline int MsgBox(const QString& text, int style, const QString& title, const QString& helpFile,
                  int helpContext)
{
    return messages().msgBoxWithHelp(text, style, title, helpFile, helpContext);
}

// The text typed, or an empty text when cancelled (as the runtime's InputBox).
inline QString InputBox(const QString& prompt, const QString& title = QString(),
                        const QString& defaultText = QString())
{
    return messages().inputBox(prompt, title, defaultText).value_or(QString());
}

struct RecordedBox {
    QString text;
    QString title;
    int style = 0;       // buttons + icon + default button as given
    bool input = false;  // an input box
    QString defaultText; // an input box's proposed text
    QString helpFile;    // the help file and topic of a box with a Help button
    int helpContext = 0;
};

// Records every box; answers from a queue. With the queue empty it answers Cancel
// where the box has a Cancel button, else the default button, and counts the miss.
class ScriptedMessages : public MessageService {
public:
    ScriptedMessages();            // installs itself
    ~ScriptedMessages() override;  // restores the previous service

    void answer(int a) { answers_.push_back(a); }
    void answerInput(std::optional<QString> s) { inputs_.push_back(std::move(s)); }

    const std::vector<RecordedBox>& boxes() const { return boxes_; }
    int unanswered() const { return unanswered_; } // boxes that found the queue empty
    int pending() const { return static_cast<int>(answers_.size() + inputs_.size()); }
    void clear() { boxes_.clear(); }

    int msgBox(const QString& text, int style, const QString& title) override;
    int msgBoxWithHelp(const QString& text, int style, const QString& title, const QString& helpFile,
                       int helpContext) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;

private:
    MessageService* previous_;
    std::deque<int> answers_;
    std::deque<std::optional<QString>> inputs_;
    std::vector<RecordedBox> boxes_;
    int unanswered_ = 0;
};

} // namespace vb
