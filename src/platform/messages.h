#pragma once
// Message and input boxes. The program shows Qt dialogs; tests install a scripted
// recorder that records every box and answers from a queue.
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

namespace vb {

// Styles and answers with the original runtime's values.
enum : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
};
enum : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

class MessageService {
public:
    virtual ~MessageService() = default;
    // Returns one of vbOK .. vbNo.
    virtual int msgBox(const QString& text, int style, const QString& title) = 0;
    // nullopt when cancelled.
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                            const QString& defaultText) = 0;
};

// The service the program uses now (the Qt one unless a test installed another).
MessageService& messages();
void setMessages(MessageService* service); // nullptr restores the Qt service
MessageService* installedMessages();       // nullptr while the Qt service is in use

// Language of the Qt boxes' buttons: 1 English, 3 German (the default).
void setMessageLanguage(int code);
int messageLanguage();

inline int MsgBox(const QString& text, int style = vbOKOnly, const QString& title = QString())
{
    return messages().msgBox(text, style, title);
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
};

// Records every box; answers from a queue. With the queue empty it answers Cancel
// where the box has a Cancel button, else the first button, and counts the miss.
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
