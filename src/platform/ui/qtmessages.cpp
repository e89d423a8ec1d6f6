/*
 * Shows the runtime's message and input boxes as Qt dialogs. The style number is read in bit
 * groups: the low three bits choose the buttons, 0x70 the icon, bits 8 and 9 the default button;
 * the clicked button is then mapped back to its answer number. Without a QApplication no dialog is
 * made: a message is printed and answered by unattendedAnswer, and an input box counts as
 * cancelled. useQtMessages registers the one shared service as the default.
 */
#include "platform/ui/qtmessages.h"

#include "platform/vb/boxtexts.h"
#include "platform/vb/consolemessages.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

// The boxes speak the runtime's button and style numbers.
using namespace vb;

namespace {

// Pairs the number msgBox returns with the role by which Qt places the button, so the order on
// screen can differ from the order in the list.
struct ButtonSpec {
    int answer;
    QMessageBox::ButtonRole role;
};

// The language is asked for at each call, so a change shows in the next box. An answer not listed
// gives an empty text.
QString buttonText(int answer)
{
    const bool en = messageLanguage() == 1;
    switch (answer) {
    case vbOK: return QStringLiteral("OK");
    case vbCancel: return en ? QStringLiteral("Cancel") : QStringLiteral("Abbrechen");
    case vbAbort: return en ? QStringLiteral("Abort") : QStringLiteral("Abbrechen");
    case vbRetry: return en ? QStringLiteral("Retry") : QStringLiteral("Wiederholen");
    case vbIgnore: return en ? QStringLiteral("Ignore") : QStringLiteral("Ignorieren");
    case vbYes: return en ? QStringLiteral("Yes") : QStringLiteral("Ja");
    case vbNo: return en ? QStringLiteral("No") : QStringLiteral("Nein");
    }
    return QString();
}

// The order of each list matters, because the style's default button number counts along it.
// Values without a case of their own get OK alone, so no list is empty and the caller can fall
// back to its first entry.
std::vector<ButtonSpec> buttonsOf(int style)
{
    switch (style & 7) {
    case vbOKCancel: return {{vbOK, QMessageBox::AcceptRole}, {vbCancel, QMessageBox::RejectRole}};
    case vbAbortRetryIgnore:
        return {{vbAbort, QMessageBox::RejectRole}, {vbRetry, QMessageBox::AcceptRole},
                {vbIgnore, QMessageBox::AcceptRole}};
    case vbYesNoCancel:
        return {{vbYes, QMessageBox::YesRole}, {vbNo, QMessageBox::NoRole}, {vbCancel, QMessageBox::RejectRole}};
    case vbYesNo: return {{vbYes, QMessageBox::YesRole}, {vbNo, QMessageBox::NoRole}};
    case vbRetryCancel: return {{vbRetry, QMessageBox::AcceptRole}, {vbCancel, QMessageBox::RejectRole}};
    default: return {{vbOK, QMessageBox::AcceptRole}};
    }
}

// Falls back from the given title to the application's display name, then to kProgramTitle.
QString titleOr(const QString& title)
{
    if (!title.isEmpty())
        return title;
    const QString app = QApplication::applicationDisplayName();
    return app.isEmpty() ? vb::kProgramTitle : app;
}

// CR LF must be replaced first: the other way round, "a\r\nb" would get two line breaks instead of
// one.
QString displayText(QString s)
{
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// A console tool has no widget application to show a box in: the box goes to the
// error output and gets the answer nobody gave (unattendedAnswer).
bool canShowDialogs() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

// Nobody sees a box on the offscreen platform: a headless run that stops at one says on
// the error output what it shows.
void echoWhenOffscreen(const QString& title, const QString& text)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        printBox(title, text);
}

class QtMessages final : public MessageService {
public:
    int msgBox(const QString& text, int style, const QString& title) override
    {
        return msgBoxWithHelp(text, style, title, QString(), 0);
    }

    int msgBoxWithHelp(const QString& text, int style, const QString& title, const QString& helpFile,
                       int helpContext) override
    {
        // Tested before any widget is built, since Qt ends the program when a widget is created
        // without a QApplication.
        if (!canShowDialogs()) {
            printBox(titleOr(title), text);
            return unattendedAnswer(style);
        }
        echoWhenOffscreen(titleOr(title), text);
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(titleOr(title));
        // The program's texts break lines with CR LF and may hold "<": show them as plain text.
        box.setTextFormat(Qt::PlainText);
        box.setText(displayText(text));
        switch (style & 0x70) {
        case vbCritical: box.setIcon(QMessageBox::Critical); break;
        case vbQuestion: box.setIcon(QMessageBox::Question); break;
        case vbExclamation: box.setIcon(QMessageBox::Warning); break;
        case vbInformation: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
        }
        const auto specs = buttonsOf(style);
        std::vector<std::pair<QPushButton*, int>> buttons;
        for (const ButtonSpec& s : specs)
            buttons.emplace_back(box.addButton(buttonText(s.answer), s.role), s.answer);
        // Counts from zero: 256 makes the second button the default, 512 the third. A number past
        // the end, such as 512 on a Yes/No box, falls back to the first button.
        const size_t def = static_cast<size_t>((style >> 8) & 3);
        box.setDefaultButton(buttons[def < buttons.size() ? def : 0].first);
        // The close box answers Cancel where there is one, OK on a box with OK alone.
        QPushButton* escape = nullptr;
        for (auto& [b, a] : buttons)
            if (a == vbCancel || (specs.size() == 1 && a == vbOK))
                escape = b;
        // Yes/No and Abort/Retry/Ignore have no such button here. Qt then takes the only button
        // with a reject or no role, which is No or Abort.
        if (escape)
            box.setEscapeButton(escape);
        // Added after the answers and kept out of the buttons list, so it shifts no default number
        // and is never returned as an answer.
        QPushButton* help = nullptr;
        if (style & vbMsgBoxHelpButton)
            help = box.addButton(messageLanguage() == 1 ? QStringLiteral("Help") : QStringLiteral("Hilfe"),
                                 QMessageBox::HelpRole);
        QAbstractButton* clicked = nullptr;
        QObject::connect(&box, &QMessageBox::buttonClicked, &box, [&clicked](QAbstractButton* b) { clicked = b; });
        // The same box is run again after Help; any other outcome leaves the loop by a return.
        for (;;) {
            // Cleared for each round, or the Help click of the last round would be read again and
            // the loop could not end.
            clicked = nullptr;
            box.exec();
            // The box may still report Help from an earlier round as its clicked button, which
            // must not pass for a new click.
            if (!clicked && box.clickedButton() != help)
                clicked = box.clickedButton(); // closed by the escape key or the close box
            // Help shows the topic; the question is still open.
            if (help && clicked == help) {
                showHelpTopic(helpFile, helpContext);
                continue;
            }
            for (auto& [b, a] : buttons)
                if (clicked == b)
                    return a;
            // Reached when the box closed without one of the answer buttons; the caller still gets
            // a valid answer for the style.
            return unattendedAnswer(style);
        }
    }

    // No value means cancelled. An empty text confirmed with OK comes back as a value, so callers
    // can tell the two apart.
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override
    {
        if (!canShowDialogs())
            return std::nullopt;
        echoWhenOffscreen(titleOr(title), prompt);
        QInputDialog dlg(QApplication::activeWindow());
        dlg.setWindowTitle(titleOr(title));
        dlg.setLabelText(displayText(prompt));
        dlg.setTextValue(defaultText);
        dlg.setOkButtonText(buttonText(vbOK));
        dlg.setCancelButtonText(buttonText(vbCancel));
        if (dlg.exec() != QDialog::Accepted)
            return std::nullopt;
        return dlg.textValue();
    }
};


} // namespace

// Built on the first call and kept until the program ends, so the pointer registered as default
// stays valid.
MessageService& qtMessages()
{
    static QtMessages q;
    return q;
}

void useQtMessages() { setDefaultMessages(&qtMessages()); }

} // namespace ui
