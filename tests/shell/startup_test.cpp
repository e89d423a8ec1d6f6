/*
 * Starts the main window on an installation made for the test and checks what the start leaves
 * behind: message boxes, session connections, status panels, menus, the ADMIN row and the working
 * copy on disk. Tests on the two fixture classes get a window that has already started; the
 * StartupArranged tests change the installation first, script the answers to the boxes, and only
 * then build the window and load it. That order matters, since the start reads the installation
 * and asks its questions while it runs. Cases that look at the state after the end let the window
 * go out of scope first.
 */
#include "fixture.h"

#include "platform/vb/messages.h"
#include "platform/vb/rterror.h"
#include "shell/frmmain.h"
#include "shell/core/rules.h"
#include "shell/stbmain.h"
#include "shell/mdiautostart.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QFileInfo>
#include <optional>
#include <stdexcept>
#include <unistd.h>

using namespace shell;
using namespace shell::core;
using shelltest::Installation;

namespace {

// The expected texts are compared whole, so spelling, punctuation and line breaks must match the
// program's texts exactly. This pair is expected when the user has no ADMIN row.
const QString kA_de = QStringLiteral("Programm TARNO kann nur über das Rahmenprogramm ausgeführt werden!");
const QString kA_en = QStringLiteral("Program TARNO can used only via the frame program!");
// The question asked when a working copy of an interrupted run is found.
const QString kD_de = QStringLiteral("Programm wurde während der Ausführung unterbrochen!\r\n"
                                     "Soll die bis zum Abbruch vorhandenen Daten gepeichert werden?");

// The main window after a start on the installation as it is.
class Startup : public shelltest::StartedMain {};

// The same start in English, where SPRACHE is 1 instead of 3.
class StartupInEnglish : public shelltest::StartedMainInEnglish {};

} // namespace

// The reference for the other tests: an untouched installation starts without a box, opens both
// connections and makes a working copy with the project's sets.
TEST_F(Startup, NormalStartWithAdminRow)
{
    EXPECT_TRUE(msgs.boxes().empty());
    EXPECT_EQ(inst.rec.ends, 0);
    EXPECT_FALSE(w.developerMode());
    EXPECT_EQ(w.SPRACHE(), 3);
    EXPECT_EQ(vb::messageLanguage(), 3); // the buttons of the Qt boxes
    EXPECT_EQ(w.DEZIMALPUNKT(), ",");
    EXPECT_EQ(w.PROJEKTSPFAD(), inst.projects);
    EXPECT_EQ(w.PROJEKT(), "P-01");
    EXPECT_EQ(w.BEARBEITER(), "Ing. Test");
    EXPECT_EQ(w.BENUTZER(), "TESTER");
    // The start itself writes this value: a row that it does not reach still reads "KAVELOR", as
    // the cases without an ADMIN row show further down.
    EXPECT_EQ(shelltest::adminProg(inst.archiv(), "TESTER"), "TARNO");
    EXPECT_FALSE(w.BOGEAENDERT());
    EXPECT_FALSE(w.BORAHMEN());
    // An assertion that stops the test, because the checks after it make sense only with open
    // databases.
    ASSERT_TRUE(w.session().cnnX && w.session().cnnX_V);
    EXPECT_EQ(w.XMDBPFAD(), inst.workingCopy());
    // Of the two sets, the one with the star is the one that panel 6 names below.
    EXPECT_EQ(shelltest::inputSets(inst.workingCopy()), (QStringList{"Balken 1*", "Platte 1"}));

    StatusBar* b = w.stbMAIN();
    EXPECT_EQ(b->panel(2)->text(), "P-01");
    EXPECT_EQ(b->panel(2)->toolTip(), "Ing. Test");
    EXPECT_EQ(b->panel(1)->toolTip(), inst.projects);
    // The tooltip is compared with the whole path, the panel text only by its end.
    EXPECT_TRUE(b->panel(1)->text().endsWith("/PROJEKTE/")) << b->panel(1)->text().toStdString();
    EXPECT_EQ(b->panel(4)->text(), "TARNO");
    EXPECT_EQ(b->panel(4)->toolTip(), "Tarno");
    EXPECT_EQ(b->panel(6)->text(), "Balken 1");
    EXPECT_EQ(b->panel(6)->toolTip(), "Streifen");
    // Panels 1 to 7 are shown and 8 to 15 hidden. isVisibleTo asks about the panel relative to the
    // window, so the result does not depend on the window being on the screen.
    for (int i = 1; i <= 15; ++i)
        EXPECT_EQ(b->panel(i)->isVisibleTo(&w), i <= 7) << "panel " << i;

    // The next lines dereference the start window, so the test stops here if there is none.
    ASSERT_TRUE(w.autostart());
    EXPECT_EQ(w.autostart()->lblTITEL()->text(), "Tarno");
    EXPECT_EQ(w.autostart()->lblVERSION()->text(), "Version Dezember 2002");
    EXPECT_FALSE(w.autostart()->pgbBERECHNEN()->isVisible());
    EXPECT_EQ(w.windowTitle(), "Kavelor");
    EXPECT_EQ(msgs.unanswered(), 0);
}

// Each case breaks one thing in a fresh installation. The start must then show exactly one box,
// end the program once with exit code 1, and leave neither a visible window nor a working copy.
TEST(StartupArranged, FatalMessagesEndTheProgram)
{
    // A case is a name, the damage done before the start, the locale, the whole text of the box
    // and the PROG value expected in the ADMIN table.
    struct Case {
        const char* name;
        std::function<void(Installation&)> arrange;
        const char* locale;
        QString text;
        const char* prog; // PROG afterwards
    };
    // PROG tells how far the start came: it stays "KAVELOR" when the user's row is not found, and
    // is already "TARNO" when the project folder or the template turns out to be missing. The
    // empty project gives a text with two blanks in a row, because the name between them is empty.
    const Case cases[] = {
        {"no ADMIN row", [](Installation& i) { i.setAdmin("BENUTZER", vb::Variant("OTHER")); }, "de", kA_de,
         "KAVELOR"},
        {"no ADMIN row, English", [](Installation& i) { i.setAdmin("BENUTZER", vb::Variant("OTHER")); }, "en",
         kA_en, "KAVELOR"},
        {"missing project folder", [](Installation& i) { i.setAdmin("PROJEKT", vb::Variant("P-99")); }, "de",
         QStringLiteral("Projektsverzeichnis P-99 existiert nicht!"), "TARNO"},
        {"empty project", [](Installation& i) { i.setAdmin("PROJEKT", vb::Variant("")); }, "de",
         QStringLiteral("Projektsverzeichnis  existiert nicht!"), "TARNO"},
        {"empty project folder", [](Installation& i) { i.setAdmin("PROJEKTSPFAD", vb::Variant("")); }, "en",
         QStringLiteral("Project directory P-01 dosn't exist!"), "TARNO"},
        {"missing template", [](Installation& i) { QFile::remove(i.programFolder + "/TARNO.mdb"); }, "de",
         QStringLiteral("Die leere Datenbank TARNO.mdb existiert nicht!\r\nKavelors muß neu installiert werden!"),
         "TARNO"},
        {"missing template, English", [](Installation& i) { QFile::remove(i.programFolder + "/TARNO.mdb"); },
         "en", QStringLiteral("The empty database TARNO.mdb dosn't exist!\r\nKavelor has to be installed again!"),
         "TARNO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new installation for every case, so that the damage of one does not reach the next.
        Installation inst;
        c.arrange(inst);
        vb::ScriptedMessages msgs;
        // The answer has to be scripted before the load, which shows the box while it runs.
        msgs.answer(vb::vbOK);
        {
            // The window lives only in this block, so the checks after it see the files and the
            // ADMIN row as they are once the window is gone.
            frmMAIN w(inst.environment(c.locale));
            EXPECT_FALSE(w.MDIForm_Load());
            EXPECT_TRUE(w.ended());
            EXPECT_EQ(w.exitCode(), 1);
            EXPECT_FALSE(w.isVisible());
        }
        // Stops the test if there is no box, because the next lines read the first one.
        ASSERT_EQ(msgs.boxes().size(), 1u);
        EXPECT_EQ(msgs.boxes()[0].text, c.text);
        EXPECT_EQ(msgs.boxes()[0].title, "TARNO");
        EXPECT_EQ(msgs.boxes()[0].style, vb::vbOKOnly + vb::vbExclamation);
        EXPECT_EQ(inst.rec.ends, 1);
        EXPECT_TRUE(inst.rec.started.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(inst.workingCopy()));
        // Nothing is written for a user without a row; after B and C the row keeps "TARNO".
        const bool noRow = QString::fromUtf8(c.name).startsWith("no ADMIN row");
        // The cases without a row rename the user in it to OTHER, so the value is looked up under
        // that name. The start of the case name decides this: a new case of that kind must begin
        // with "no ADMIN row".
        EXPECT_EQ(shelltest::adminProg(inst.archiv(), noRow ? "OTHER" : "TESTER"), QString::fromUtf8(c.prog));
    }
}

// A program folder below "Source" switches to developer mode. The project is then the folder
// TE0000.00 next to the program folder, and the start has to do without the ADMIN row and the
// settings store.
TEST(StartupArranged, DeveloperModeUsesFixedProjectAndNoSharedDatabases)
{
    Installation inst(QStringLiteral("Source/TARNO"));
    const QString parent = inst.root + "/Source";
    QDir().mkpath(parent + "/TE0000.00");
    // The set is inserted as active, which is why panel 6 shows "Dev" after the start.
    shelltest::makeDatabase(parent + "/TE0000.00/TARNO.mdb", "project")
        ->execute("INSERT INTO E1 (ID,KEN,AKT) VALUES (3,'Dev',1)");
    QFile::remove(inst.archiv()); // not needed, not created
    vb::ScriptedMessages msgs;
    auto env = inst.environment();
    // The failure is reported at the call itself, so the test fails on any reading of the store,
    // even if the start would cope with the empty result.
    env.databaseFolder = [] {
        ADD_FAILURE() << "the settings store is read in developer mode";
        return QString();
    };
    frmMAIN w(env);
    ASSERT_TRUE(w.MDIForm_Load());
    EXPECT_TRUE(w.developerMode());
    EXPECT_EQ(w.PROJEKTSPFAD(), parent);
    EXPECT_EQ(w.PROJEKT(), "TE0000.00");
    // Without an ADMIN row the user name takes the place of the engineer, who is "Ing. Test" in a
    // normal start.
    EXPECT_EQ(w.BEARBEITER(), "TESTER");
    EXPECT_FALSE(w.session().cnnX_V);
    // The archive was removed above, so this also shows that the start did not create a new one.
    EXPECT_FALSE(QFileInfo::exists(inst.archiv()));
    EXPECT_EQ(w.stbMAIN()->panel(6)->text(), "Dev");
    EXPECT_TRUE(msgs.boxes().empty());

    // The ADMIN row is not touched at the unload either.
    w.mnuBEENDEN_Click();
    // Quitting ends the program once and without a question.
    EXPECT_EQ(inst.rec.ends, 1);
    EXPECT_TRUE(msgs.boxes().empty());
    EXPECT_FALSE(QFileInfo::exists(parent + "/BENUTZER/TESTER/TARNO.mdb"));
}

TEST_F(Startup, ProgramFolderDecidesDeveloperModeNotTheBuildPath)
{
    // A test tree under a folder named "source" stays in normal mode when the program
    // folder itself names no such word.
    EXPECT_FALSE(isDeveloperFolder(inst.programFolder)) << inst.programFolder.toStdString();
    EXPECT_FALSE(w.developerMode());
    EXPECT_EQ(shelltest::adminProg(inst.archiv(), "TESTER"), "TARNO");
}

// Both answers let the start go on, but with different data. Yes keeps the copy that was left
// behind and marks it as changed; No replaces it with the project's own two sets, unchanged, as in
// a normal start.
TEST(StartupArranged, WorkingCopyOfAnInterruptedRun)
{
    for (const int answer : {vb::vbYes, vb::vbNo}) {
        SCOPED_TRACE(answer == vb::vbYes ? "Yes" : "No");
        Installation inst;
        // The left copy must be in place before the load, which is where the question comes from.
        inst.leaveWorkingCopyOfAKilledRun();
        vb::ScriptedMessages msgs;
        msgs.answer(answer);
        frmMAIN w(inst.environment());
        ASSERT_TRUE(w.MDIForm_Load());
        ASSERT_EQ(msgs.boxes().size(), 1u);
        EXPECT_EQ(msgs.boxes()[0].text, kD_de);
        EXPECT_EQ(msgs.boxes()[0].title, "TARNO");
        EXPECT_EQ(msgs.boxes()[0].style, vb::vbYesNo + vb::vbQuestion);
        if (answer == vb::vbYes) {
            EXPECT_EQ(shelltest::inputSets(inst.workingCopy()), QStringList{"Ungespeichert*"});
            EXPECT_TRUE(w.BOGEAENDERT()); // kept changes are offered for saving at the close
        } else {
            // The same two sets as in NormalStartWithAdminRow: nothing of the left copy remains.
            EXPECT_EQ(shelltest::inputSets(inst.workingCopy()), (QStringList{"Balken 1*", "Platte 1"}));
            EXPECT_FALSE(w.BOGEAENDERT());
        }
    }
}

TEST_F(StartupInEnglish, EnglishCaptions)
{
    EXPECT_EQ(w.SPRACHE(), 1);
    EXPECT_EQ(vb::messageLanguage(), 1);
    EXPECT_EQ(w.DEZIMALPUNKT(), ".");
    // The & that marks the access key is part of the compared text, so moving it to another letter
    // fails the test.
    const std::pair<const char*, const char*> captions[] = {
        {"mnuDATEI", "&File"},          {"mnuSCHLIESSEN", "&Done"},        {"mnuBEENDEN", "&Quit"},
        {"mnuEXPIMP", "&Export-Import"}, {"mnuEXPINF", "Export-&Inf.system"}, {"mnuFRAGEZEICHEN", "&?"},
        {"mnuREADME", "&ReadMe"},       {"mnuHINWEISE", "Hin&weise"},      {"mnuINFO", "&Info"},
        {"mnuHILFE", "Help"},           {"mnuEXTRAS", "Tools"},            {"mnuNEUBERECHNEN", "Calculate &First"},
        {"mnuKOMPRIMIEREN", "Compact Database"}, {"mnuWERKZEUGE", "Grafic Tools"},
    };
    for (const auto& [name, caption] : captions)
        EXPECT_EQ(w.menuItem(name)->text(), QString::fromUtf8(caption)) << name;
    StatusBar* b = w.stbMAIN();
    // Panels from 8 on are hidden after a normal start, yet their captions and tooltips are
    // already set in the chosen language.
    EXPECT_EQ(b->panel(8)->text(), "OK");
    EXPECT_EQ(b->panel(8)->toolTip(), "Save input-data");
    EXPECT_EQ(b->panel(9)->text(), "Cancel");
    EXPECT_EQ(b->panel(13)->text(), "Word");
    EXPECT_EQ(b->panel(14)->text(), "AutoCAD");
    EXPECT_EQ(b->panel(15)->toolTip(), "Back to the front window");
    EXPECT_EQ(w.autostart()->lblVERSION()->text(), "Version December 2002");
    // Only the seven characters of the label are compared, so the number after it may change.
    EXPECT_EQ(w.autostart()->lblKOPF(3)->text().left(7), "Phone: ");
}

// Checks which menu items are usable right after a start, with the project open but nothing
// calculated or opened by the user yet.
TEST_F(Startup, MenuEnablingAndHelpNumbersAtStart)
{
    const char* disabled[] = {"mnuEXPINF", "mnuEINGABEGRAFIK", "mnuMBERECHNEN", "mnuFBERECHNEN",
                              "mnuVVORGABEN", "mnuVEVORGABEN", "mnuWERKZEUGE"};
    for (const char* n : disabled)
        EXPECT_FALSE(w.menuItem(n)->isEnabled()) << n;
    for (const char* n : {"mnuNEU", "mnuSPEICHERN", "mnuNEUBERECHNEN", "mnuKOMPRIMIEREN", "mnuINFO"})
        EXPECT_TRUE(w.menuItem(n)->isEnabled()) << n;
    // The help number belongs to the menu item and is read back through helpContextOf.
    EXPECT_EQ(frmMAIN::helpContextOf(w.menuItem("mnuNEU")), 11);
    EXPECT_EQ(frmMAIN::helpContextOf(w.menuItem("mnuKOMPRIMIEREN")), 34);
    EXPECT_EQ(frmMAIN::helpContextOf(w.menuItem("mnuINFO")), 44);
    EXPECT_EQ(w.menuItem("mnuOEFFNEN")->text(), "&Öffnen");
    EXPECT_EQ(w.menuItem("mnuSCHLIESSEN")->text(), "&Schließen");
}

// Covers the two ends: no active set gives "-" and an empty tooltip; several give the first name
// followed by ",..." and all names in the tooltip.
TEST_F(Startup, DatasetStatusFollowsActiveSets)
{
    // The flags are changed by SQL in the session's database, so DATENSATZSTATUS is called after
    // each change to bring the panel up to date.
    w.session().cnnX->execute("UPDATE E1 SET AKT=0");
    w.DATENSATZSTATUS();
    EXPECT_EQ(w.stbMAIN()->panel(6)->text(), "-");
    EXPECT_EQ(w.stbMAIN()->panel(6)->toolTip(), "");
    w.session().cnnX->execute("UPDATE E1 SET AKT=1");
    w.DATENSATZSTATUS();
    EXPECT_EQ(w.stbMAIN()->panel(6)->text(), "Balken 1,...");
    EXPECT_EQ(w.stbMAIN()->panel(6)->toolTip(), "Balken 1, Platte 1");
}

// Three starts with errors that are reported as run-time boxes: two end without a database, the
// third goes on.
TEST(StartupArranged, ErrorBoxesOfTheStartUp)
{
    {
        // The unopened connection is the cause, shown in its own boxes; the ADMIN row that
        // cannot be read through it adds no 91 box and no misleading message A.
        SCOPED_TRACE("no settings value: the shared databases fail, then the start-up ends");
        Installation inst;
        auto env = inst.environment();
        env.databaseFolder = [] { return QString(); };
        vb::ScriptedMessages msgs;
        // More answers than expected boxes, so a surplus box is still answered and then shows up
        // in the count below.
        for (int i = 0; i < 5; ++i)
            msgs.answer(vb::vbOK);
        frmMAIN w(env);
        // The optional must hold a value and that value must be 1; an empty result would fail as
        // well.
        EXPECT_EQ(w.startUp(), std::optional<int>(1));
        ASSERT_EQ(msgs.boxes().size(), 2u);
        for (const vb::RecordedBox& box : msgs.boxes()) {
            // Only the error number is compared, the description after the line break is left
            // open.
            EXPECT_TRUE(box.text.startsWith("Laufzeit-Error: 3000\r\n")) << box.text.toStdString();
            EXPECT_EQ(box.title, "TARNO");
            EXPECT_EQ(box.style, vb::vbOKCancel + vb::vbExclamation);
        }
        EXPECT_FALSE(w.session().cnnX);
        EXPECT_FALSE(QFileInfo::exists(inst.workingCopy()));
    }
    {
        SCOPED_TRACE("Cancel leaves the start-up at once");
        Installation inst;
        auto env = inst.environment();
        env.databaseFolder = [] { return QString(); };
        vb::ScriptedMessages msgs;
        // With OK the same fault gives two boxes; Cancel at the first must prevent the second.
        msgs.answer(vb::vbCancel);
        frmMAIN w(env);
        EXPECT_EQ(w.startUp(), std::optional<int>(1)); // no main window without a database
        EXPECT_EQ(msgs.boxes().size(), 1u);
        // Unlike the fatal messages, Cancel gives status 1 without marking the program as ended.
        EXPECT_FALSE(w.ended());
        EXPECT_FALSE(w.session().cnnX);
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(QFileInfo::exists(inst.workingCopy()));
    }
    {
        SCOPED_TRACE("a Null engineer: one box, the property stays empty, the start goes on");
        Installation inst;
        // A Null cannot become a string, which is run-time error 94. The start reports it and
        // continues, so the load returns true and the database is open.
        inst.setAdmin("BEARBEITER", vb::Variant::null());
        vb::ScriptedMessages msgs;
        msgs.answer(vb::vbOK);
        frmMAIN w(inst.environment());
        EXPECT_TRUE(w.MDIForm_Load());
        ASSERT_EQ(msgs.boxes().size(), 1u);
        EXPECT_TRUE(msgs.boxes()[0].text.startsWith("Laufzeit-Error: 94\r\n"));
        EXPECT_EQ(w.BEARBEITER(), "");
        EXPECT_TRUE(w.session().cnnX);
    }
}

// The panel of active sets cannot be read when the project lacks the table of sets or a
// column of it (another tool dropped it): one box names it, and the program starts all the
// same.
TEST(StartupArranged, AMissingTableOfSetsIsNamedOnceAndTheProgramStarts)
{
    for (const char* sql : {"DROP TABLE E1", "ALTER TABLE E1 DROP COLUMN KOM"}) {
        SCOPED_TRACE(sql);
        Installation inst;
        // The damage is done to the project database before the start, because the working copy is
        // made from it and takes over the gap.
        db::Connection::open(inst.projectDb())->executeScript(QString::fromLatin1(sql));
        vb::ScriptedMessages msgs;
        msgs.answer(vb::vbOK);
        frmMAIN w(inst.environment());
        EXPECT_TRUE(w.MDIForm_Load());
        ASSERT_EQ(msgs.boxes().size(), 1u);
        // The first word of the SQL selects the text: "DROP TABLE E1" expects the missing table,
        // while the ALTER statement, which has DROP only further on, expects the missing column
        // KOM.
        EXPECT_EQ(msgs.boxes()[0].text, QLatin1String(sql).startsWith(QLatin1String("DROP"))
                                            ? QStringLiteral("Laufzeit-Error: 3000\r\nDie Tabelle E1 fehlt in der Datenbank")
                                            : QStringLiteral("Laufzeit-Error: 3000\r\nDie Spalte KOM fehlt in der Tabelle E1"));
        EXPECT_EQ(msgs.boxes()[0].style, vb::vbOKOnly + vb::vbExclamation);
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.session().cnnX);
    }
}

TEST_F(Startup, StatusPanelsReportClicks)
{
    QList<int> clicked;
    QObject::connect(&w, &frmMAIN::panelClicked, [&](int p) { clicked << p; });
    // Panel 10 is hidden after the start and has to be shown before it can be clicked; panel 6 is
    // visible already.
    w.stbMAIN()->panel(10)->show();
    for (int p : {10, 6})
        shelltest::clickPanel(w, p);
    EXPECT_EQ(clicked, (QList<int>{10, 6}));
    // Widths follow the design in twips at the screen's resolution.
    EXPECT_EQ(w.stbMAIN()->panel(8)->sizeHint().width(), twipsToPixels(&w, 2293));
}

// A click handler that throws shows the run-time box and the window goes on taking clicks.
TEST_F(Startup, AThrowingPanelClickHandlerDoesNotEndTheProgram)
{
    // Boxes are counted from here, so the indexes below stay right even if the start had shown
    // some.
    const size_t before = msgs.boxes().size();
    QList<int> clicked;
    QObject::connect(&w, &frmMAIN::panelClicked, [&](int p) {
        clicked << p;
        // The click is recorded before anything is thrown, so the size is the number of the
        // current click: the first throws a C++ exception, the second raises a run-time error and
        // the third passes.
        if (clicked.size() == 1)
            throw std::out_of_range("panel");
        if (clicked.size() == 2)
            vb::raise(vb::err::Subscript);
    });
    w.stbMAIN()->panel(10)->show();
    for (int i = 0; i < 3; ++i)
        EXPECT_NO_THROW(shelltest::clickPanel(w, 10));
    EXPECT_EQ(clicked, (QList<int>{10, 10, 10}));
    ASSERT_EQ(msgs.boxes().size(), before + 2);
    // The C++ out_of_range must come out as the same error 9 that the raised Subscript error
    // gives.
    EXPECT_EQ(msgs.boxes()[before].text, QStringLiteral("Laufzeit-Fehler: 9\r\nIndex außerhalb des gültigen Bereichs"));
    EXPECT_EQ(msgs.boxes()[before + 1].text,
              QStringLiteral("Laufzeit-Fehler: 9\r\nIndex außerhalb des gültigen Bereichs"));
    EXPECT_EQ(msgs.boxes()[before + 1].style, vb::vbOKOnly | vb::vbExclamation);
    EXPECT_TRUE(w.isEnabled());
}

// Without a working copy there is nothing to work on: one box names the file and the
// reason, and the program ends with status 1 instead of showing an empty main window.
TEST(StartupArranged, AWorkingCopyThatCannotBeMadeEndsTheProgram)
{
    // Permissions do not hold for root: there a folder stands where a file is read and a
    // file where a folder is made.
    const bool root = ::geteuid() == 0;
    // The file is a function rather than a text, because its path depends on the installation made
    // for the case. The reason is a part of the box text that must occur.
    struct Case {
        const char* name;
        std::function<void(Installation&)> arrange;
        std::function<QString(Installation&)> file; // the file the box names
        const char* reason;
    };
    // The cases go from a bad source database to a bad target folder. Those that depend on
    // permissions take root by copy and choose another obstacle for it.
    const Case cases[] = {
        {"missing project database", [](Installation& i) { QFile::remove(i.projectDb()); },
         [](Installation& i) { return i.projectDb(); }, "Fehler 53 "},
        {"corrupt project database",
         [](Installation& i) {
             QFile f(i.projectDb());
             // A failed assertion in here leaves only the lambda, not the test; the case then runs
             // on and fails at its own checks.
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             // The file exists and can be copied, but its content is no database, so the error
             // comes from opening it and not from a missing file.
             f.write(QByteArray(4096, 'x'));
         },
         [](Installation& i) { return i.projectDb(); }, "Fehler 3000 "},
        {"unreadable project database",
         [root](Installation& i) {
             // The two ways fail with different causes, so the case expects just "Fehler " without
             // a number.
             if (root) {
                 QFile::remove(i.projectDb());
                 QDir().mkpath(i.projectDb());
             } else {
                 QFile::setPermissions(i.projectDb(), QFileDevice::Permissions());
             }
         },
         [](Installation& i) { return i.projectDb(); }, "Fehler "},
        {"working-copy folder not writable",
         [root](Installation& i) {
             const QString users = QFileInfo(i.programFolder).absolutePath() + "/BENUTZER";
             QDir().mkpath(users);
             if (root) {
                 // Opening for writing creates the file, which then occupies the name of the
                 // user's folder; it is closed when f goes out of scope.
                 QFile f(users + "/TESTER");
                 ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             } else {
                 // Without the write right the folder can still be entered and read, but no folder
                 // for the user can be made in it.
                 QFile::setPermissions(users, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
             }
         },
         [](Installation& i) { return QFileInfo(i.workingCopy()).absolutePath(); },
         root ? ", wo der Ordner der Arbeitskopie hingehört, ist kein Ordner."
              : " der Arbeitskopie kann nicht angelegt oder geöffnet werden (Permission denied)."},
        // The box names the folder of all users' copies itself, and the system's cause.
        {"folder of the working copies cannot be made",
         [root](Installation& i) {
             const QString above = QFileInfo(i.programFolder).absolutePath();
             if (root) {
                 QFile f(above + "/BENUTZER");
                 ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             } else {
                 // Here the right is taken from the folder above, so BENUTZER itself cannot be
                 // created.
                 QFile::setPermissions(above, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
             }
         },
         [](Installation& i) { return QFileInfo(i.programFolder).absolutePath() + "/BENUTZER"; },
         root ? "der Arbeitskopien kann nicht angelegt werden!\r\nFehler 76 " : "der Arbeitskopien kann nicht angelegt werden!\r\nFehler 70 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Installation inst;
        c.arrange(inst);
        vb::ScriptedMessages msgs;
        for (int i = 0; i < 5; ++i)
            msgs.answer(vb::vbOK);
        {
            // The window is destroyed at the end of this block, before the files are looked at and
            // the permissions are given back.
            frmMAIN w(inst.environment());
            EXPECT_EQ(w.startUp(), std::optional<int>(1));
            EXPECT_TRUE(w.ended());
            EXPECT_EQ(inst.rec.ends, 1);
            EXPECT_FALSE(w.isVisible());
            EXPECT_FALSE(w.session().cnnX);
            EXPECT_FALSE(w.autostart());
        }
        ASSERT_EQ(msgs.boxes().size(), 1u);
        const vb::RecordedBox& b = msgs.boxes()[0];
        // The paths differ from run to run, so the box is searched for the file and the reason
        // instead of being compared whole.
        EXPECT_TRUE(b.text.contains(c.file(inst))) << b.text.toStdString();
        EXPECT_TRUE(b.text.contains(QString::fromUtf8(c.reason))) << b.text.toStdString();
        EXPECT_EQ(b.title, "TARNO");
        EXPECT_EQ(b.style, vb::vbOKOnly + vb::vbExclamation);
        // A fresh copy of a database that cannot be opened is not left behind.
        EXPECT_FALSE(QFileInfo(inst.workingCopy()).isFile());
        // Undo the permissions, so that the folder can be removed.
        QFile::setPermissions(QFileInfo(inst.programFolder).absolutePath(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // In some cases this folder does not exist; setPermissions then just returns false, which
        // is of no concern here.
        QFile::setPermissions(QFileInfo(inst.workingCopy()).absolutePath(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile::setPermissions(QFileInfo(inst.programFolder).absolutePath() + "/BENUTZER",
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

// The first case above once more in English. Here the whole text is compared, with the source and
// the target of the copy both named.
TEST(StartupArranged, EnglishBoxOfAWorkingCopyThatCannotBeMade)
{
    Installation inst;
    QFile::remove(inst.projectDb());
    vb::ScriptedMessages msgs;
    msgs.answer(vb::vbOK);
    frmMAIN w(inst.environment("en"));
    EXPECT_EQ(w.startUp(), std::optional<int>(1));
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.boxes()[0].text, "The project database " + inst.projectDb() + " cannot be copied to "
                                        + inst.workingCopy() + "!\r\nError 53 File not found");
}
