// The Qt message service, driven through the real dialogs (offscreen).
#include "platform/vb/messages.h"
#include "support/erroroutput.h"
#include "support/modal.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace vb;

namespace {

using testsupport::whenShown;

// Sorted, because the order of buttons in a box depends on the platform's style; the expected
// lists are therefore alphabetical. The cast is unchecked, so the widget must be a message box.
QStringList buttonTexts(QWidget* w)
{
    QStringList texts;
    for (QAbstractButton* b : static_cast<QMessageBox*>(w)->buttons())
        texts << b->text();
    texts.sort();
    return texts;
}

// Matches the visible text exactly, so the text must be in the language set at that moment.
// Without a match nothing is clicked and the box stays open.
void click(QWidget* w, const QString& text)
{
    for (QAbstractButton* b : static_cast<QMessageBox*>(w)->buttons())
        if (b->text() == text)
            b->click();
}

// Takes out the installed message service for the length of a test, so that the calls reach the
// real Qt dialogs. The destructor puts the service and German back even when an assertion leaves
// the test early.
struct QtService {
    // Initialised before the constructor's body runs, so it holds the service that was installed
    // before the null.
    MessageService* saved = installedMessages();
    QtService() { setMessages(nullptr); }
    ~QtService()
    {
        setMessages(saved);
        setMessageLanguage(3);
    }
};

} // namespace

TEST(QtMessages, ButtonsFollowTheLanguageAndAnswerTheirValue)
{
    QtService qt;
    struct Case { int language; int style; QStringList texts; QString press; int answer; };
    const Case cases[] = {
        {3, vbYesNoCancel | vbQuestion, {"Abbrechen", "Ja", "Nein"}, "Nein", vbNo},
        {1, vbYesNoCancel | vbQuestion, {"Cancel", "No", "Yes"}, "Yes", vbYes},
        {3, vbOKCancel | vbExclamation, {"Abbrechen", "OK"}, "Abbrechen", vbCancel},
        {3, vbRetryCancel, {"Abbrechen", "Wiederholen"}, "Wiederholen", vbRetry},
        {1, vbOKOnly, {"OK"}, "OK", vbOK},
    };
    for (const Case& c : cases) {
        setMessageLanguage(c.language);
        QStringList seen;
        QString title, text;
        // Has to be arranged before MsgBox, which does not return until the box is closed.
        whenShown([&](QWidget* w) {
            seen = buttonTexts(w);
            title = w->windowTitle();
            text = static_cast<QMessageBox*>(w)->text();
            click(w, c.press);
        });
        EXPECT_EQ(MsgBox(QStringLiteral("Laufzeit-Fehler: 6\r\n<Überlauf>"), c.style, QStringLiteral("TARNO")),
                  c.answer) << c.press.toStdString();
        EXPECT_EQ(seen, c.texts);
        // The CR LF of the message arrives as a single line feed, and the angle brackets are
        // passed on unchanged.
        EXPECT_EQ(text, QStringLiteral("Laufzeit-Fehler: 6\n<Überlauf>"));
        EXPECT_EQ(title, QStringLiteral("TARNO"));
    }
}

TEST(QtMessages, CloseBoxAnswersCancelOrOk)
{
    QtService qt;
    whenShown([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(MsgBox(QStringLiteral("x"), vbYesNoCancel), vbCancel);
    whenShown([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    // A box with only an OK button has no Cancel to answer, so closing it counts as OK.
    EXPECT_EQ(MsgBox(QStringLiteral("x"), vbOKOnly), vbOK);
}

TEST(QtMessages, InputBoxReturnsTextOrNothing)
{
    QtService qt;
    whenShown([](QWidget* w) {
        auto* d = static_cast<QInputDialog*>(w);
        // The proposed text must already stand in the field when the dialog opens.
        EXPECT_EQ(d->textValue(), QStringLiteral("P1-1"));
        d->setTextValue(QStringLiteral("Bild"));
        d->accept();
    });
    EXPECT_EQ(messages().inputBox(QStringLiteral("Name"), QStringLiteral("T"), QStringLiteral("P1-1")),
              std::optional<QString>(QStringLiteral("Bild")));
    whenShown([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    // Cancelling gives no value at all, which a caller can tell apart from an empty text that was
    // confirmed.
    EXPECT_EQ(messages().inputBox(QStringLiteral("Name"), QStringLiteral("T"), QString()), std::nullopt);
}

TEST(QtMessages, HelpButtonShowsTheTopicAndKeepsTheQuestionOpen)
{
    QtService qt;
    QString file;
    int topic = 0;
    int shown = 0;
    setHelpHandler([&](const QString& f, int c) { file = f; topic = c; });
    QStringList seen;
    // Needs a named std::function, because the callback passes itself on for the second showing.
    // The first showing presses help, the second answers the question, so shown ends at 2.
    std::function<void(QWidget*)> act = [&](QWidget* w) {
        ++shown;
        if (shown == 1) {
            seen = buttonTexts(w);
            click(w, QStringLiteral("Hilfe"));
            whenShown(act); // the box comes back after the help
        } else {
            click(w, QStringLiteral("Nein"));
        }
    };
    whenShown(act);
    EXPECT_EQ(MsgBox(QStringLiteral("Datenbank hat 11 MB erreicht! \r\nSoll die Datei komprimiert werden?"),
                     vbYesNo | vbQuestion | vbMsgBoxHelpButton, QStringLiteral("&Speichern"),
                     QStringLiteral("/p/TARNO.HLP"), 34),
              vbNo);
    // The handler refers to local variables and must not outlive them.
    setHelpHandler({});
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(seen, (QStringList{"Hilfe", "Ja", "Nein"}));
    EXPECT_EQ(file, QStringLiteral("/p/TARNO.HLP"));
    EXPECT_EQ(topic, 34);

    // The recorder keeps the topic with the box.
    ScriptedMessages msgs;
    // The answer is queued before the question is asked. The recorder is declared after qt and so
    // destroyed first, which leaves the last word on the installed service to qt.
    msgs.answer(vbYes);
    EXPECT_EQ(MsgBox(QStringLiteral("x"), vbYesNo | vbMsgBoxHelpButton, QStringLiteral("t"), QStringLiteral("h"), 34),
              vbYes);
    EXPECT_EQ(msgs.boxes().at(0).helpContext, 34);
    EXPECT_EQ(msgs.boxes().at(0).helpFile, QStringLiteral("h"));
}

// On the offscreen platform nobody sees a box: each one also goes to the error output.
TEST(QtMessages, OffscreenBoxesAreEchoedToTheErrorOutput)
{
    // Stops the test on any other platform, where the echo is not expected.
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    QtService qt;
    // Both dialogs run inside the capture, so their echoes end up in one string that is searched
    // for each.
    const QString err = testsupport::errorOutput([] {
        whenShown([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
        MsgBox(QStringLiteral("Die Arbeitskopie /x/TARNO.mdb kann nicht geöffnet werden!\r\nFehler 3000"),
               vbOKOnly | vbExclamation, QStringLiteral("TARNO"));
        whenShown([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
        messages().inputBox(QStringLiteral("Name"), QStringLiteral("Bild"), QString());
    });
    // The echo is the title in brackets, a blank and the text with plain line feeds, closed by one
    // more.
    EXPECT_TRUE(err.contains(QStringLiteral("[TARNO] Die Arbeitskopie /x/TARNO.mdb kann nicht geöffnet werden!\nFehler 3000\n")))
        << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("[Bild] Name\n"))) << err.toStdString();
}
