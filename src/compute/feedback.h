#pragma once
// Where the computation reports: its progress (0 .. 100), the questions of its error boxes
// and the language of the messages that have one. The shell shows the boxes and moves the
// start screen's progress bar, the headless driver writes to the console, tests record.
// Unless an implementation answers them itself, the boxes go to the program's message
// service.
#include "platform/vb/messages.h"
#include "platform/vb/system.h"

namespace compute {

class Feedback : public vb::MessageService {
public:
    virtual void setProgress(int value) = 0;
    // The language code of the messages (1 English, 3 German): by default the user's, as the
    // program takes it at its start.
    virtual int sprache() const { return vb::languageCode(vb::userLocaleName()); }
    // Whether the run's boxes take their title and error head in sprache() too. The program's
    // keep their German ones in every language; a tool that words its every line in the
    // user's language says so.
    virtual bool boxesInItsLanguage() const { return false; }

    int msgBox(const QString& text, int style, const QString& title) override
    {
        return vb::messages().msgBox(text, style, title);
    }
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override
    {
        return vb::messages().inputBox(prompt, title, defaultText);
    }
};

// Boxes through the message service; progress nowhere.
class BoxesOnly : public Feedback {
public:
    void setProgress(int) override {}
};

} // namespace compute
