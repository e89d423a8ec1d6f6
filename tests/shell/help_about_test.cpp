/*
 * Checks the help side of the main window: which help menu items are enabled, what they open,
 * which help number reaches the viewer, and what the maker's record and the about box show in each
 * language. The HelpMenu tests run on a started main window and first put the files they need
 * beside the program. Expectations about numbers and pages rest on the small map that writeHelp
 * lays down. The viewer, the maker's record and the about box are also tested without a main
 * window.
 */
#include "fixture.h"

#include "platform/vb/messages.h"
#include "shell/clsadresse.h"
#include "shell/frmmain.h"
#include "shell/help.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTextBrowser>

using namespace shell;

namespace {

// Leaves an empty file, enough where only its presence counts. A failed ASSERT_TRUE returns from
// this helper alone: the calling test runs on, with the failure recorded.
void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// Maps three numbers to three pages. Each page's heading is its own file name, so a test can tell
// from the browser's text which page was loaded. Number 34 also carries an anchor, which is not
// part of the file name extras.html.
void writeHelp(const QString& folder)
{
    // QFile creates no directories, so the folder must exist before the pages are opened.
    QDir().mkpath(folder + "/help");
    QFile f(folder + "/TARNO.hlp");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
    f.write("# test help\n0 help/index.html\n11 help/neu.html\n34 help/extras.html#komprimieren\n");
    f.close();
    for (const char* page : {"index", "neu", "extras"}) {
        QFile p(folder + "/help/" + page + ".html");
        ASSERT_TRUE(p.open(QIODevice::WriteOnly));
        // Starting with a QByteArray makes each + join text; two plain literals could not be
        // added.
        p.write(QByteArray("<html><body><h1>") + page + "</h1></body></html>");
    }
}

// Starts in German, the default locale of StartedMain, so the box texts expected below are German.
class HelpMenu : public shelltest::StartedMain {};

} // namespace

TEST_F(HelpMenu, ItemsFollowTheFilesBesideTheProgram)
{
    touch(inst.programFolder + "/TARNO.doc");
    w.mnuFRAGEZEICHEN_Click();
    EXPECT_FALSE(w.menuItem("mnuHILFE")->isEnabled());
    EXPECT_TRUE(w.menuItem("mnuREADME")->isEnabled());
    EXPECT_FALSE(w.menuItem("mnuHINWEISE")->isEnabled());
    EXPECT_TRUE(w.menuItem("mnuINFO")->isEnabled());

    writeHelp(inst.programFolder);
    touch(inst.programFolder + "/TARNO_H.doc");
    // The new files count only after another click on the menu, so it is repeated before the items
    // are read again.
    w.mnuFRAGEZEICHEN_Click();
    EXPECT_TRUE(w.menuItem("mnuHILFE")->isEnabled());
    EXPECT_TRUE(w.menuItem("mnuHINWEISE")->isEnabled());
}

TEST_F(HelpMenu, DocumentsOpenWithTheDesktopOrReportWhy)
{
    touch(inst.programFolder + "/TARNO.doc");
    w.mnuREADME_Click();
    EXPECT_EQ(inst.rec.opened, QStringList{inst.programFolder + "/TARNO.doc"});
    EXPECT_TRUE(msgs.boxes().empty());

    // The notes document is missing; then the desktop cannot open the read-me.
    msgs.answer(vb::vbOK);
    // The answer is scripted before the click, because the box appears while the click is still
    // running.
    w.mnuHINWEISE_Click();
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_TRUE(msgs.boxes()[0].text.startsWith("Laufzeit-Error: 53\r\n"));
    EXPECT_EQ(msgs.boxes()[0].title, "?/Hinweise");
    EXPECT_EQ(msgs.boxes()[0].style, vb::vbOKCancel + vb::vbExclamation);
    inst.rec.openFails = true;
    msgs.answer(vb::vbOK);
    w.mnuREADME_Click();
    // The boxes add up over the test: the first is still at index 0, so this one is at index 1.
    ASSERT_EQ(msgs.boxes().size(), 2u);
    EXPECT_EQ(msgs.boxes()[1].title, "?/ReadMe");
}

// The numbers 5, 20 and 21 differ so that each result shows which window or control supplied it.
// An active child without a number yields 0, not the main window's 5.
TEST_F(HelpMenu, HelpTakesTheContextOfTheActiveWindow)
{
    writeHelp(inst.programFolder);
    w.setProperty("HelpContextID", 5);

    // The start screen is the active child; it has no number of its own and no focused control.
    w.mnuHILFE_Click();
    ASSERT_TRUE(w.helpViewer());
    EXPECT_EQ(w.helpViewer()->request().helpContext, 0);
    EXPECT_EQ(w.helpViewer()->request().helpCommand, 3);
    EXPECT_EQ(w.helpViewer()->request().dialogTitle, "?/Hilfe");
    EXPECT_EQ(w.helpViewer()->request().helpFile, inst.programFolder + "/TARNO.hlp");
    EXPECT_TRUE(w.helpViewer()->currentPage().endsWith("help/index.html"));

    // A child window takes its own number, or that of its focused control.
    auto* form = new QWidget;
    form->setProperty("HelpContextID", 20);
    auto* edit = new QLineEdit(form);
    edit->setProperty("HelpContextID", 21);
    // Without a focus policy the field does not take the focus when the window is shown, so the
    // form's 20 must win although the field already has 21.
    edit->setFocusPolicy(Qt::NoFocus);
    QMdiSubWindow* sub = w.mdiArea()->addSubWindow(form);
    sub->show();
    w.mdiArea()->setActiveSubWindow(sub);
    w.mnuHILFE_Click();
    EXPECT_EQ(w.helpViewer()->request().helpContext, 20);
    edit->setFocusPolicy(Qt::StrongFocus);
    // A control gets the keyboard focus only in the active window, so the window is activated
    // first and the events are then processed.
    QApplication::setActiveWindow(&w);
    edit->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(form->focusWidget(), edit);
    w.mnuHILFE_Click();
    EXPECT_EQ(w.helpViewer()->request().helpContext, 21);

    // Without any child window: the main window's number.
    w.mdiArea()->closeAllSubWindows();
    QApplication::processEvents();
    w.mnuHILFE_Click();
    EXPECT_EQ(w.helpViewer()->request().helpContext, 5);
}

TEST_F(HelpMenu, ContextHelpShowsThePageOfTheNumber)
{
    writeHelp(inst.programFolder);
    w.showHelp(34, 1);
    EXPECT_TRUE(w.helpViewer()->currentPage().endsWith("help/extras.html#komprimieren"));
    // Reads the loaded text as well as the address, which alone would not prove that the page's
    // content arrived.
    EXPECT_TRUE(w.helpViewer()->browser()->toPlainText().contains("extras"));
    w.showHelp(11, 1);
    EXPECT_TRUE(w.helpViewer()->browser()->toPlainText().contains("neu"));
    w.showHelp(99, 1); // unknown number: the contents
    EXPECT_TRUE(w.helpViewer()->currentPage().endsWith("help/index.html"));
}

TEST(HelpWindow, MissingHelpFileIsSaidInTheWindow)
{
    HelpViewer v;
    HelpRequest r;
    r.helpFile = "/nonexistent/TARNO.hlp";
    EXPECT_FALSE(v.show(r));
    EXPECT_TRUE(v.browser()->toPlainText().contains("TARNO.hlp"));
}

TEST(MakerRecord, LanguageDependentFields)
{
    // Codes 1 and 3 must fill the three language-dependent fields and 0 must leave them empty;
    // street and e-mail are present for all three codes.
    for (int code : {1, 3, 0}) {
        clsADRESSE a([code] { return code; });
        EXPECT_EQ(a.FIRMA1().isEmpty(), code == 0) << code;
        EXPECT_EQ(a.FIRMA2().isEmpty(), code == 0) << code;
        EXPECT_EQ(a.PLZ().isEmpty(), code == 0) << code;
        EXPECT_FALSE(a.STR().isEmpty());
        EXPECT_FALSE(a.EMAIL().isEmpty());
    }
    EXPECT_NE(clsADRESSE([] { return 1; }).FIRMA1(), clsADRESSE([] { return 3; }).FIRMA1());
}

// The expected lines are built from a second record with the same language code, so this checks
// labels, order and joining, not the maker's data itself.
TEST(AboutBox, GermanAndEnglishLines)
{
    struct Case {
        int sprache;
        const char* caption;
        const char* button;
        const char* line3;
        const char* line4;
        const char* line6;
    };
    const Case cases[] = {
        {3, "Info zu TARNO", "Schließen", "Vorsitzender: ", "Telefon: ", "Programmentwicklung: "},
        {1, "Info of TARNO", "Done", "Head of Found.: ", "Phone: ", "Program developed by: "},
    };
    for (const Case& c : cases) {
        // Adds the language code to each failure message, since both cases run through the same
        // lines.
        SCOPED_TRACE(c.sprache);
        frmINFO box(c.sprache, "Tarno", "", "Version X");
        clsADRESSE a([&] { return c.sprache; });
        EXPECT_EQ(box.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(box.cmdSCHLIESSEN()->text(), QString::fromUtf8(c.button));
        EXPECT_TRUE(box.cmdSCHLIESSEN()->isDefault());
        EXPECT_EQ(box.lblADRESSE(0)->text(), a.FIRMA1());
        EXPECT_EQ(box.lblADRESSE(1)->text(), a.FIRMA2());
        EXPECT_EQ(box.lblADRESSE(2)->text(), a.PLZ() + ", " + a.STR());
        EXPECT_EQ(box.lblADRESSE(3)->text(), QString::fromUtf8(c.line3) + a.VORSITZ());
        EXPECT_EQ(box.lblADRESSE(4)->text(), QString::fromUtf8(c.line4) + a.TEL());
        EXPECT_EQ(box.lblADRESSE(5)->text(), "Fax: " + a.FAX());
        EXPECT_EQ(box.lblADRESSE(6)->text(), "E-Mail: " + a.EMAIL());
        EXPECT_EQ(box.lblADRESSE(7)->text(), "Internet: " + a.URL());
        EXPECT_EQ(box.lblINFO(0)->text(), "Kavelor");
        EXPECT_EQ(box.lblINFO(1)->text(), "Tarno");
        EXPECT_EQ(box.lblINFO(3)->text(), "(TARNO.exe)");
        EXPECT_EQ(box.lblINFO(4)->text(), "Version X");
        EXPECT_TRUE(box.lblINFO(6)->text().startsWith(QString::fromUtf8(c.line6)));
        EXPECT_TRUE(box.lblINFO(6)->text().endsWith(" ...")); // the developer line is long
    }
}

// The steps build on each other: the press without a number must come first, while no viewer
// exists yet. Then the form's 11 is used, and finally the field's own 34 takes precedence over it.
TEST_F(HelpMenu, F1TakesTheNumberOfTheFocusedControlOrItsContainer)
{
    writeHelp(inst.programFolder);
    auto* form = new QWidget;
    auto* edit = new QLineEdit(form);
    QMdiSubWindow* sub = w.mdiArea()->addSubWindow(form);
    sub->show();
    QApplication::setActiveWindow(&w);
    edit->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), edit);

    // Sends the key straight to the field; a key event that a widget ignores travels on to its
    // parent.
    const auto pressF1 = [&] {
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(edit, &f1);
    };
    pressF1(); // no number anywhere: nothing
    EXPECT_EQ(w.helpViewer(), nullptr);

    form->setProperty("HelpContextID", 11); // the control's 0 passes the question on
    pressF1();
    ASSERT_TRUE(w.helpViewer());
    EXPECT_EQ(w.helpViewer()->request().helpContext, 11);
    EXPECT_EQ(w.helpViewer()->request().helpCommand, 1);
    EXPECT_TRUE(w.helpViewer()->currentPage().endsWith("help/neu.html"));

    edit->setProperty("HelpContextID", 34);
    pressF1();
    EXPECT_EQ(w.helpViewer()->request().helpContext, 34);
}
