// Export and import of input sets between the working copy and another project's
// database, with project databases made from the schema.
#include "fixture.h"

#include "platform/vb/command.h"
#include "platform/vb/messages.h"
#include "support/busytime.h"
#include "support/childprocess.h"
#include "support/commitwait.h"
#include "support/qstring_print.h"
#include "shell/sets/folderlist.h"
#include "shell/sets/frmexpimp.h"
#include "shell/sets/setsdb.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QTreeWidgetItemIterator>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <functional>

using namespace setstest;
using shell::sets::frmEXPIMP;

namespace {

class ExpImpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        root = tmp.filePath("projekte");
        // The current project's own database, the working copy, and another project.
        own = makeProject(root + "/P1/TARNO.mdb");
        main.cnn = makeProject(tmp.filePath("BENUTZER/hans/TARNO.mdb"));
        main.pfad = root;
        main.projektName = "P1";
        main.xmdb = tmp.filePath("BENUTZER/hans/TARNO.mdb");

        auto& w = *main.cnn;
        addE1(w, 0, "M", vb::Variant::null(), false);
        addE1(w, 1, "Balken", "erster", true);
        addRowsEverywhere(w, 1, 1);
        addE1(w, 2, "O'Neil", "it's", false);
        addE1(w, 3, "Decke", vb::Variant::null(), false);
        addE1(w, 4, "Platte", vb::Variant::null(), false);
        addRowsEverywhere(w, 4, 4);

        otherFolder = root + "/TE0000.00";
        other = makeProject(otherFolder + "/TARNO.mdb");
        addE1(*other, 5, "DECKE", vb::Variant::null(), false);
        addE1(*other, 7, "Zweig", "aus P2", true);
        addRowsEverywhere(*other, 7, 7);
    }

    static void select(QListWidget* l, const QStringList& which)
    {
        l->clearSelection();
        for (int i = 0; i < l->count(); ++i)
            if (which.contains(l->item(i)->text()))
                l->item(i)->setSelected(true);
    }
    // Exports "Balken" into the other project, or imports "Zweig" from it.
    static void copyOneSet(frmEXPIMP& d, bool exporting)
    {
        select(exporting ? d.lstIMP() : d.lstEXP(), {exporting ? "Balken (erster)" : "Zweig (aus P2)"});
        (exporting ? d.cmdEXP() : d.cmdIMP())->click();
    }
    // The set's rows in every copied table arrive unchanged; G4 stays behind.
    void expectCopied(db::Connection& from, int fromId, db::Connection& to, int toId,
                      size_t g4Rows = 0)
    {
        for (const QString& t : kAllProjectTables) {
            if (t == "G4")
                EXPECT_EQ(rowsOf(to, t, toId).size(), g4Rows) << "G4 is neither copied nor cleared";
            else
                EXPECT_EQ(rowsOf(to, t, toId), rowsOf(from, t, fromId)) << t.toStdString();
        }
    }

    // Another save's new project database for the other project, beside it: ID 7 is another
    // set there than in the file the dialog opened. Returns its path.
    QString otherSaved()
    {
        const QString next = otherFolder + "/TARNO.mdb.neu";
        auto n = makeProject(next);
        addE1(*n, 7, "Anders", "neu gespeichert", false);
        addRowsEverywhere(*n, 7, 3);
        n->close();
        return next;
    }
    // The save renames it over the other project's database.
    static int renameOver(const QString& from, const QString& to)
    {
        return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData());
    }
    // Another save replaces the other project's database. Returns it, open at its path.
    std::shared_ptr<db::Connection> replaceOther()
    {
        const QString path = otherFolder + "/TARNO.mdb";
        EXPECT_EQ(renameOver(otherSaved(), path), 0);
        return db::Connection::open(path);
    }

    QTemporaryDir tmp;
    QString root, otherFolder;
    FakeMain main;
    std::shared_ptr<db::Connection> own, other;
    vb::ScriptedMessages msgs;
};

TEST_F(ExpImpTest, LoadListsTheWorkingCopyWithoutSetM)
{
    struct Case {
        int sprache;
        QString imp, exp, close;
    };
    for (const Case& c : {Case{3, "Aktuelles Projekt: P1", "Externes Projekt", "Schließen"},
                          Case{1, "Selected Projekt: P1", "External Project", "Quit"}}) {
        main.sprache_ = c.sprache;
        frmEXPIMP d(main);
        EXPECT_EQ(d.windowTitle(), "Export/Import");
        EXPECT_EQ(d.fraIMP()->title(), c.imp);
        EXPECT_EQ(d.fraEXP()->title(), c.exp);
        EXPECT_EQ(d.cmdSCHLIESSEN()->text(), c.close);
        EXPECT_EQ(d.cmdEXP()->toolTip(), "Export");
        EXPECT_EQ(d.cmdIMP()->toolTip(), "Import");
        EXPECT_EQ(texts(d.lstIMP()), QStringList({"Balken (erster)", "Decke ()", "O'Neil (it's)", "Platte ()"}));
        EXPECT_EQ(d.lstIMP()->item(2)->data(frmEXPIMP::IdRole).toInt(), 2);
        // The folder list starts in the folder that holds the project folders.
        EXPECT_EQ(d.dirEXP()->path(), QDir::cleanPath(root));
        EXPECT_EQ(d.lstEXP()->count(), 0);
        EXPECT_EQ(d.cnnEXP(), nullptr);
    }
    EXPECT_TRUE(msgs.boxes().empty());
}

TEST_F(ExpImpTest, ChoosingAProjectFolderOpensItsDatabase)
{
    for (int sprache : {3, 1}) {
        main.sprache_ = sprache;
        frmEXPIMP d(main);
        d.dirEXP()->setPath(otherFolder);
        ASSERT_NE(d.cnnEXP(), nullptr);
        EXPECT_EQ(texts(d.lstEXP()), QStringList({"DECKE ()", "Zweig (aus P2)"}));
        EXPECT_EQ(d.fraEXP()->title(), sprache == 1 ? "Project TE0000" : "Projekt TE0000");

        // A folder without a project database empties the list and keeps the database.
        d.dirEXP()->setPath(root);
        EXPECT_EQ(d.lstEXP()->count(), 0);
        EXPECT_NE(d.cnnEXP(), nullptr);
        EXPECT_EQ(d.fraEXP()->title(), sprache == 1 ? "Project TE0000" : "Projekt TE0000");
    }
}

TEST_F(ExpImpTest, ExportedSetsArriveCompleteUnderConsecutiveNewIds)
{
    frmEXPIMP d(main);
    d.dirEXP()->setPath(otherFolder);
    select(d.lstIMP(), {"Balken (erster)", "Platte ()"});
    d.cmdEXP()->click();

    EXPECT_TRUE(msgs.boxes().empty());
    expectCopied(*main.cnn, 1, *other, 8);
    expectCopied(*main.cnn, 4, *other, 9);
    // KEN, KOM and AKT go along unchanged.
    EXPECT_EQ(rowsOf(*other, "E1", 8), rowsOf(*main.cnn, "E1", 1));
    EXPECT_EQ(texts(d.lstEXP()),
              QStringList({"Balken (erster)", "DECKE ()", "Platte ()", "Zweig (aus P2)"}));
    // The source list keeps its selection.
    EXPECT_EQ(d.lstIMP()->selectedItems().size(), 2);
    EXPECT_EQ(d.lstEXP()->selectedItems().size(), 0);
}

TEST_F(ExpImpTest, ImportRenumbersAndKeepsTheActiveFlag)
{
    frmEXPIMP d(main);
    d.dirEXP()->setPath(otherFolder);
    select(d.lstEXP(), {"Zweig (aus P2)"});
    d.cmdIMP()->click();
    expectCopied(*other, 7, *main.cnn, 5);
    EXPECT_TRUE(activeFlags(*main.cnn)["Zweig"]);
    EXPECT_TRUE(texts(d.lstIMP()).contains("Zweig (aus P2)"));
}

// A set whose KEN the target holds already (letter case ignored) is not copied: OK goes
// on with the next set, Cancel ends the copy.
TEST_F(ExpImpTest, DuplicateIdentifierAsksAndSkips)
{
    struct Case {
        int answer;
        bool zweigCopied;
    };
    for (const Case& c : {Case{vb::vbOK, true}, Case{vb::vbCancel, false}}) {
        SetUp();
        msgs.clear();
        frmEXPIMP d(main);
        d.dirEXP()->setPath(otherFolder);
        select(d.lstEXP(), {"DECKE ()", "Zweig (aus P2)"});
        msgs.answer(c.answer);
        d.cmdIMP()->click();

        ASSERT_EQ(msgs.boxes().size(), 1u);
        EXPECT_EQ(msgs.boxes()[0].text, "Datensatz DECKE ist bereits vorhanden!");
        EXPECT_EQ(msgs.boxes()[0].title, "TARNO");
        EXPECT_EQ(msgs.boxes()[0].style, vb::vbOKCancel | vb::vbExclamation);
        EXPECT_EQ(count(*main.cnn, "SELECT COUNT(*) FROM [E1] WHERE [KEN]='Zweig'"), c.zweigCopied ? 1 : 0);
        EXPECT_EQ(count(*main.cnn, "SELECT COUNT(*) FROM [E1] WHERE [KEN]='DECKE'"), 1);
    }
}

TEST_F(ExpImpTest, IdentifiersWithApostrophesCopyAndAreFoundAsDuplicates)
{
    frmEXPIMP d(main);
    d.dirEXP()->setPath(otherFolder);
    select(d.lstIMP(), {"O'Neil (it's)"});
    d.cmdEXP()->click();
    EXPECT_TRUE(msgs.boxes().empty());
    EXPECT_EQ(count(*other, "SELECT COUNT(*) FROM [E1] WHERE [KEN]=?1 AND [KOM]=?2 AND [ID]=8",
                    {vb::Variant("O'Neil"), vb::Variant("it's")}),
              1);

    msgs.answer(vb::vbOK);
    d.cmdEXP()->click();
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.boxes()[0].text, "Datensatz O'Neil ist bereits vorhanden!");
    EXPECT_EQ(count(*other, "SELECT COUNT(*) FROM [E1] WHERE [KEN]='O''Neil'"), 1);
}

// A failure midway through a set leaves nothing of it in the target; the box's OK goes
// on with the next set, Cancel ends the copy.
TEST_F(ExpImpTest, FailureMidwayLeavesTheTargetUnchanged)
{
    struct Case {
        int answer;
        bool nextCopied;
    };
    for (const Case& c : {Case{vb::vbOK, true}, Case{vb::vbCancel, false}}) {
        SetUp();
        msgs.clear();
        const auto before = tableCounts(*other);

        frmEXPIMP d(main);
        d.dirEXP()->setPath(otherFolder);
        // The dialog's connection's own trigger: none stored in the file runs.
        d.cnnEXP()->execute("CREATE TEMP TRIGGER boom BEFORE INSERT ON main.A2_1 "
                            "BEGIN SELECT RAISE(ABORT, 'injected failure'); END");
        select(d.lstIMP(), {"Balken (erster)", "O'Neil (it's)"});
        msgs.answer(c.answer);
        d.cmdEXP()->click();

        ASSERT_EQ(msgs.boxes().size(), 1u);
        EXPECT_TRUE(msgs.boxes()[0].text.startsWith("Laufzeit-Error: ")) << msgs.boxes()[0].text.toStdString();
        EXPECT_TRUE(msgs.boxes()[0].text.contains("\r\n"));
        EXPECT_EQ(msgs.boxes()[0].title, "Export/Import");
        EXPECT_EQ(msgs.boxes()[0].style, vb::vbOKCancel);

        auto after = tableCounts(*other);
        if (c.nextCopied) {
            // O'Neil has only its E1 row, and receives the ID Balken did not keep.
            EXPECT_EQ(after["E1"], before.at("E1") + 1);
            EXPECT_EQ(rowsOf(*other, "E1", 8), rowsOf(*main.cnn, "E1", 2));
            after["E1"] -= 1;
        }
        EXPECT_EQ(after, before);
    }
}

TEST_F(ExpImpTest, OrphanRowsUnderTheNewIdAreReplaced)
{
    // Rows left under ID 8 by an earlier deletion of that set's E1 row.
    addRowsEverywhere(*other, 8, 9);
    frmEXPIMP d(main);
    d.dirEXP()->setPath(otherFolder);
    select(d.lstIMP(), {"Platte ()"});
    d.cmdEXP()->click();
    expectCopied(*main.cnn, 4, *other, 8, 2);
}

TEST_F(ExpImpTest, EmptyProjectListsLeerWhichCannotBeCopied)
{
    const QString emptyFolder = root + "/LEER";
    auto empty = makeProject(emptyFolder + "/TARNO.mdb");
    addE1(*empty, 0, "M", vb::Variant::null(), true);
    addRowsEverywhere(*empty, 0, 5);

    frmEXPIMP d(main);
    d.dirEXP()->setPath(emptyFolder);
    ASSERT_EQ(texts(d.lstEXP()), QStringList({"<leer>"}));
    EXPECT_FALSE(d.lstEXP()->item(0)->flags() & Qt::ItemIsSelectable);

    const auto before = tableCounts(*main.cnn);
    d.lstEXP()->item(0)->setSelected(true);
    d.cmdIMP()->click();
    EXPECT_EQ(tableCounts(*main.cnn), before);

    // The first set exported into a project without sets receives ID 1.
    select(d.lstIMP(), {"Balken (erster)"});
    d.cmdEXP()->click();
    expectCopied(*main.cnn, 1, *empty, 1);
    EXPECT_EQ(texts(d.lstEXP()), QStringList({"Balken (erster)"}));
    EXPECT_TRUE(msgs.boxes().empty());

    empty->execute("DELETE FROM [E1]");
    d.dirEXP()->setPath(root);
    d.dirEXP()->setPath(emptyFolder);
    select(d.lstIMP(), {"Platte ()"});
    d.cmdEXP()->click();
    EXPECT_EQ(rowsOf(*empty, "E1", 1), rowsOf(*main.cnn, "E1", 4));
}

TEST_F(ExpImpTest, ArrowsDoNothingUntilADatabaseIsOpen)
{
    frmEXPIMP d(main);
    select(d.lstIMP(), {"Balken (erster)"});
    const auto before = tableCounts(*main.cnn);
    d.cmdEXP()->click();
    d.cmdIMP()->click();
    EXPECT_TRUE(msgs.boxes().empty());
    EXPECT_EQ(tableCounts(*main.cnn), before);
}

// The next Save would overwrite an export into the project's own database, and the
// working copy is the source itself.
TEST_F(ExpImpTest, OwnProjectAndWorkingCopyAreRefused)
{
    frmEXPIMP d(main);
    for (const QString& folder : {root + "/P1", tmp.filePath("BENUTZER/hans"),
                                  root + "/../projekte/P1"}) {
        d.dirEXP()->setPath(root);
        d.dirEXP()->setPath(folder);
        EXPECT_EQ(d.lstEXP()->count(), 0) << folder.toStdString();
        EXPECT_EQ(d.cnnEXP(), nullptr) << folder.toStdString();
    }
}

TEST_F(ExpImpTest, DamagedDatabaseIsReportedAndKeepsThePreviousProject)
{
    const QString bad = root + "/KAPUTT";
    QDir().mkpath(bad);
    QFile f(bad + "/TARNO.mdb");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();

    frmEXPIMP d(main);
    d.dirEXP()->setPath(otherFolder);
    const auto previous = d.cnnEXP();
    msgs.answer(vb::vbOK);
    d.dirEXP()->setPath(bad);
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_TRUE(msgs.boxes()[0].text.startsWith("Laufzeit-Error: "));
    EXPECT_EQ(msgs.boxes()[0].title, "Export/Import");
    EXPECT_EQ(msgs.boxes()[0].style, vb::vbOKOnly | vb::vbExclamation);
    EXPECT_EQ(d.lstEXP()->count(), 0);
    EXPECT_EQ(d.cnnEXP(), previous);
    EXPECT_EQ(d.fraEXP()->title(), "Projekt TE0000");
}

// The menu command: "OK" in the Tag after another project's database was opened, even
// when nothing was copied, sets the data-changed flag.
TEST_F(ExpImpTest, MenuCommandReportsAChangeOnlyAfterAnotherDatabaseWasOpened)
{
    struct Case {
        bool openOther;
        QString tag;
        bool changed;
    };
    for (const Case& c : {Case{true, "OK", true}, Case{false, "A", false}}) {
        main.setTag("A");
        main.geaendert = false;
        main.statusRefreshes = 0;
        main.menuStates.clear();
        whenShown<frmEXPIMP>([&](frmEXPIMP* d) {
            if (c.openOther)
                d->dirEXP()->setPath(otherFolder);
            d->cmdSCHLIESSEN()->click();
        });
        shell::sets::mnuEXPIMP_Click(main);
        EXPECT_EQ(main.tag(), c.tag);
        EXPECT_EQ(main.geaendert, c.changed);
        // Imported sets keep their active flags: the status bar names the active sets.
        EXPECT_EQ(main.statusRefreshes, c.changed ? 1 : 0);
        EXPECT_EQ(main.menuStates, (std::vector<bool>{false, true}));
    }
    // Closed by the window's close control, the dialog reports the same way.
    main.setTag("");
    whenShown<frmEXPIMP>([&](frmEXPIMP* d) {
        d->dirEXP()->setPath(otherFolder);
        d->close();
    });
    shell::sets::mnuEXPIMP_Click(main);
    EXPECT_EQ(main.tag(), "OK");
}

} // namespace

namespace {

// Enter in the folder list moves into the folder; it is not the dialog's default button.
TEST_F(ExpImpTest, EnterInTheFolderListMovesThereAndKeepsTheDialogOpen)
{
    bool stillOpen = false;
    QString path;
    whenShown<frmEXPIMP>([&](frmEXPIMP* d) {
        auto* dir = d->dirEXP();
        QTreeWidgetItem* target = nullptr;
        for (QTreeWidgetItemIterator it(dir); *it; ++it)
            if ((*it)->text(0) == "TE0000.00")
                target = *it;
        ASSERT_NE(target, nullptr);
        dir->setFocus();
        dir->setCurrentItem(target);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(dir, &press);
        QApplication::processEvents();
        stillOpen = d->isVisible();
        path = dir->path();
        d->cmdSCHLIESSEN()->click();
    });
    shell::sets::mnuEXPIMP_Click(main);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(path, QDir::cleanPath(otherFolder));
}

} // namespace

namespace {

// Without a working copy the load reports the failure in the program's box and the
// dialog still opens; the arrows then copy nothing and raise nothing.
TEST_F(ExpImpTest, LoadWithoutWorkingCopyIsReportedAndTheArrowsStayHarmless)
{
    main.cnn.reset();
    msgs.answer(vb::vbOK);
    frmEXPIMP d(main);
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_TRUE(msgs.boxes()[0].text.startsWith("Laufzeit-Error: 91\r\n")) << msgs.boxes()[0].text.toStdString();
    EXPECT_EQ(msgs.boxes()[0].title, "TARNO");
    EXPECT_EQ(msgs.boxes()[0].style, vb::vbOKCancel);
    EXPECT_EQ(d.fraIMP()->title(), "Aktuelles Projekt: P1");

    d.dirEXP()->setPath(otherFolder);
    ASSERT_NE(d.cnnEXP(), nullptr);
    const auto before = tableCounts(*other);
    d.lstEXP()->item(1)->setSelected(true);
    d.cmdIMP()->click();
    d.cmdEXP()->click();
    EXPECT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(tableCounts(*other), before);
}

} // namespace

namespace {

// Another save renamed a new database over the other project's while the dialog had it open;
// the file the dialog opened is no longer that project. An export goes into the project's
// database as it is now, and the list shows that.
TEST_F(ExpImpTest, ExportGoesIntoTheOtherProjectAsItIsNow)
{
    frmEXPIMP d(main);
    d.dirEXP()->setPath(otherFolder);
    auto now = replaceOther();
    select(d.lstIMP(), {"Balken (erster)"});
    d.cmdEXP()->click();

    EXPECT_TRUE(msgs.boxes().empty());
    expectCopied(*main.cnn, 1, *now, 8);
    EXPECT_EQ(texts(d.lstEXP()), QStringList({"Anders (neu gespeichert)", "Balken (erster)"}));
}

// An import does not go on: the selection named sets of the replaced file, and ID 7 is
// another set in the new one. One box says so, nothing is imported, and the list shows the
// new file; chosen again, a set comes from there.
TEST_F(ExpImpTest, ImportFromAReplacedProjectAsksToChooseAgain)
{
    const struct {
        int sprache;
        const char* text;
    } cases[] = {
        {3, "Die Datenbank des externen Projekts wurde seit dem Öffnen durch eine andere Speicherung ersetzt. "
            "Die Liste zeigt sie jetzt, wie sie ist; bitte die Datensätze neu auswählen. Es wurde nichts importiert."},
        {1, "The external project's database was replaced by another save since it was opened. The list now "
            "shows it as it is; please choose the sets again. Nothing was imported."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sprache);
        SetUp();
        msgs.clear();
        main.sprache_ = c.sprache;
        frmEXPIMP d(main);
        d.dirEXP()->setPath(otherFolder);
        select(d.lstEXP(), {"Zweig (aus P2)"});
        auto now = replaceOther();
        const auto before = tableCounts(*main.cnn);
        msgs.answer(vb::vbOK);
        d.cmdIMP()->click();

        ASSERT_EQ(msgs.boxes().size(), 1u);
        EXPECT_EQ(msgs.boxes()[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(msgs.boxes()[0].title, "Export/Import");
        EXPECT_EQ(msgs.boxes()[0].style, vb::vbOKOnly | vb::vbExclamation);
        EXPECT_EQ(tableCounts(*main.cnn), before);
        EXPECT_EQ(texts(d.lstEXP()), QStringList({"Anders (neu gespeichert)"}));

        select(d.lstEXP(), {"Anders (neu gespeichert)"});
        d.cmdIMP()->click();
        EXPECT_EQ(msgs.boxes().size(), 1u);
        expectCopied(*now, 7, *main.cnn, 5);
        EXPECT_EQ(count(*main.cnn, "SELECT COUNT(*) FROM [E1] WHERE [KEN]='Zweig'"), 0);
    }
}

// The save can also come after that look, before the copy's first write into the other project
// or after it: the write is refused in the copy's box with the cause, nothing arrives in the
// new file, and the list shows it.
TEST_F(ExpImpTest, ASaveDuringTheExportRefusesItsWriteWithTheCause)
{
    for (const char* when : {"BEFORE", "AFTER"}) {
        SCOPED_TRACE(when);
        SetUp();
        msgs.clear();
        frmEXPIMP d(main);
        d.dirEXP()->setPath(otherFolder);
        // The copy's first row in the other project brings the save.
        struct Save {
            std::function<std::shared_ptr<db::Connection>()> replace;
            std::shared_ptr<db::Connection> now;
        } save{[this] { return replaceOther(); }, nullptr};
        const auto saving = [](sqlite3_context* ctx, int, sqlite3_value**) {
            auto* s = static_cast<Save*>(sqlite3_user_data(ctx));
            s->now = s->replace();
        };
        ASSERT_EQ(sqlite3_create_function(d.cnnEXP()->handle(), "anotherSave", 0, SQLITE_UTF8, &save, saving, nullptr,
                                          nullptr),
                  SQLITE_OK);
        d.cnnEXP()->execute(
            QStringLiteral("CREATE TEMP TRIGGER save %1 INSERT ON main.E1 BEGIN SELECT anotherSave(); END").arg(when));
        select(d.lstIMP(), {"Balken (erster)"});
        msgs.answer(vb::vbOK);
        d.cmdEXP()->click();

        ASSERT_NE(save.now, nullptr);
        ASSERT_EQ(msgs.boxes().size(), 1u);
        EXPECT_EQ(msgs.boxes()[0].text, "Laufzeit-Error: 3000\r\n" + save.now->replacedText())
            << msgs.boxes()[0].text.toStdString();
        EXPECT_EQ(msgs.boxes()[0].title, "Export/Import");
        EXPECT_EQ(count(*save.now, "SELECT COUNT(*) FROM [E1]"), 1);
        EXPECT_EQ(texts(d.lstEXP()), QStringList({"Anders (neu gespeichert)"}));
    }
}

// Another program removed the other project's database: it cannot be opened anew, and
// either arrow shows the box of a database that cannot be opened and copies nothing.
TEST_F(ExpImpTest, AProjectDatabaseThatCannotBeOpenedAnewIsReported)
{
    for (const bool exporting : {true, false}) {
        SCOPED_TRACE(exporting ? "export" : "import");
        SetUp();
        msgs.clear();
        frmEXPIMP d(main);
        d.dirEXP()->setPath(otherFolder);
        select(d.lstEXP(), {"Zweig (aus P2)"});
        select(d.lstIMP(), {"Balken (erster)"});
        ASSERT_TRUE(QFile::remove(otherFolder + "/TARNO.mdb"));
        const auto before = tableCounts(*main.cnn);
        msgs.answer(vb::vbOK);
        (exporting ? d.cmdEXP() : d.cmdIMP())->click();

        ASSERT_EQ(msgs.boxes().size(), 1u);
        EXPECT_TRUE(msgs.boxes()[0].text.startsWith("Laufzeit-Error: 3000\r\n")) << msgs.boxes()[0].text.toStdString();
        EXPECT_EQ(msgs.boxes()[0].title, "Export/Import");
        EXPECT_EQ(msgs.boxes()[0].style, vb::vbOKOnly | vb::vbExclamation);
        EXPECT_EQ(d.lstEXP()->count(), 0);
        EXPECT_EQ(tableCounts(*main.cnn), before);
        EXPECT_FALSE(QFileInfo::exists(otherFolder + "/TARNO.mdb"));
    }
}

} // namespace

namespace {

// Another program reads the other project while an export commits into it, and renames a new
// project database over it before it ends its read: the export's commit, which waited for that
// reader, went into the file renamed away. One box says the set is not in the project, the
// copy goes no further, and the list shows the project's database as it is now.
TEST_F(ExpImpTest, AnExportCommittedWhileAnotherProgramReplacedTheProjectSaysItIsNotThere)
{
    frmEXPIMP d(main);
    d.dirEXP()->setPath(otherFolder);
    const QString path = otherFolder + "/TARNO.mdb", next = otherSaved();
    const auto reader = testsupport::readerThatReplaces(path, next);
    ASSERT_EQ(reader->next(), "reading");
    select(d.lstIMP(), {"Balken (erster)", "Platte ()"});
    msgs.answer(vb::vbOK);
    d.cmdEXP()->click();

    ASSERT_EQ(reader->wait(), 0) << "the reader saw no commit wait for it";
    auto now = db::Connection::open(path);
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.boxes()[0].text, "Laufzeit-Error: 3000\r\n" + now->writtenAwayText())
        << msgs.boxes()[0].text.toStdString();
    EXPECT_EQ(msgs.boxes()[0].title, "Export/Import");
    EXPECT_EQ(count(*now, "SELECT COUNT(*) FROM [E1]"), 1);
    EXPECT_EQ(texts(d.lstEXP()), QStringList({"Anders (neu gespeichert)"}));
}

// Another program that writes a set into the database at path, takes its write lock and
// writes another under it; it says "holding". Told "waiting" (see BusyTime), it commits and
// answers "released"; or, with a save to do meanwhile, it keeps the lock, saves, answers
// "held" and rolls back at the next line.
std::unique_ptr<testsupport::ChildProcess> holdLock(const QString& path, std::function<bool()> save = {})
{
    return std::make_unique<testsupport::ChildProcess>([=](testsupport::ChildProcess& p) {
        auto w = db::Connection::open(path);
        addE1(*w, 20, "Fremd", "vorher", false);
        w->begin(db::Begin::Immediate);
        addE1(*w, 30, "Gesperrt", "unter der Sperre", false);
        p.tell("holding");
        if (p.next() != "waiting")
            return 1;
        if (!save) {
            w->commit();
            p.tell("released");
            return 0;
        }
        if (!save())
            return 2;
        p.tell("held");
        p.next();
        w->rollback();
        return 0;
    });
}

// Another program holds the write lock of the database an export or import goes into, and lets
// it go while the copy waits: the copy waits for it, as every command does, and copies the
// whole set without a box, under the ID after the set that program wrote under its lock, and
// the list shows them all.
TEST_F(ExpImpTest, ACopyWaitsForTheLockAnotherProgramHolds)
{
    for (const bool exporting : {true, false}) {
        SCOPED_TRACE(exporting ? "export" : "import");
        SetUp();
        msgs.clear();
        frmEXPIMP d(main);
        d.dirEXP()->setPath(otherFolder);
        db::Connection& target = exporting ? *d.cnnEXP() : *main.cnn;
        const auto holder = holdLock(target.path());
        ASSERT_EQ(holder->next(), "holding");
        testsupport::BusyTime busy{*holder};
        busy.install(target);
        copyOneSet(d, exporting);

        ASSERT_TRUE(busy.waited) << "the copy did not wait for the lock";
        EXPECT_EQ(holder->wait(), 0);
        EXPECT_TRUE(msgs.boxes().empty()) << msgs.boxes().front().text.toStdString();
        if (exporting) {
            expectCopied(*main.cnn, 1, *other, 31);
            EXPECT_EQ(texts(d.lstEXP()), QStringList({"Balken (erster)", "DECKE ()", "Fremd (vorher)",
                                                      "Gesperrt (unter der Sperre)", "Zweig (aus P2)"}));
        } else {
            expectCopied(*other, 7, *main.cnn, 31);
            EXPECT_EQ(texts(d.lstIMP()),
                      QStringList({"Balken (erster)", "Decke ()", "Fremd (vorher)", "Gesperrt (unter der Sperre)",
                                   "O'Neil (it's)", "Platte ()", "Zweig (aus P2)"}));
        }
    }
}

// Another program holds the lock past the busy time, and meanwhile a save replaces the other
// project's database: one box says the database is locked, nothing of the set arrives, and
// the lists show the databases as they are now: the other project's new database, and after
// an import the working copy with the set that program wrote before it took the lock.
TEST_F(ExpImpTest, ACopyThatALockRefusesLeavesTheListsAsTheDatabasesAreNow)
{
    for (const bool exporting : {true, false}) {
        SCOPED_TRACE(exporting ? "export" : "import");
        SetUp();
        msgs.clear();
        frmEXPIMP d(main);
        d.dirEXP()->setPath(otherFolder);
        const QString otherPath = otherFolder + "/TARNO.mdb";
        db::Connection& target = exporting ? *d.cnnEXP() : *main.cnn;
        const auto holder = holdLock(target.path(), [&] { return renameOver(otherSaved(), otherPath) == 0; });
        ASSERT_EQ(holder->next(), "holding");
        const auto before = tableCounts(*main.cnn);
        testsupport::BusyTime busy{*holder};
        busy.install(target);
        msgs.answer(vb::vbOK);
        copyOneSet(d, exporting);

        ASSERT_TRUE(busy.waited) << "the copy did not wait for the lock";
        ASSERT_EQ(msgs.boxes().size(), 1u);
        EXPECT_TRUE(msgs.boxes()[0].text.startsWith("Laufzeit-Error: 3000\r\ndatabase is locked"))
            << msgs.boxes()[0].text.toStdString();
        EXPECT_EQ(msgs.boxes()[0].title, "Export/Import");
        EXPECT_EQ(tableCounts(*main.cnn), before);
        EXPECT_EQ(count(*db::Connection::open(otherPath), "SELECT COUNT(*) FROM [E1]"), 1);
        EXPECT_EQ(texts(d.lstEXP()), QStringList({"Anders (neu gespeichert)"}));
        if (!exporting) {
            EXPECT_EQ(texts(d.lstIMP()),
                      QStringList({"Balken (erster)", "Decke ()", "Fremd (vorher)", "O'Neil (it's)", "Platte ()"}));
        }
        holder->tell("done");
        EXPECT_EQ(holder->wait(), 0);
    }
}

} // namespace

namespace {

// Another program deletes a set with all its rows from the database at path, without waiting.
void deleteElsewhere(const QString& path, int id)
{
    vb::CommandScope otherProgram;
    auto c = db::Connection::open(path);
    c->setBusyTimeout(0);
    shell::sets::deleteSet(*c, id);
}

// Another connection holds the write lock of the database a copy goes into past the busy time,
// and meanwhile another program added a set to the copy's source and deleted one: after the
// box, both lists show the databases as they are now.
TEST_F(ExpImpTest, ARefusedCopyListsBothDatabasesAsTheyAreNow)
{
    for (const bool exporting : {true, false}) {
        SCOPED_TRACE(exporting ? "export" : "import");
        SetUp();
        msgs.clear();
        frmEXPIMP d(main);
        d.dirEXP()->setPath(otherFolder);
        db::Connection& target = exporting ? *d.cnnEXP() : *main.cnn;
        const QString sourcePath = exporting ? main.xmdb : otherFolder + "/TARNO.mdb";
        auto holder = db::Connection::open(target.path());
        holder->begin(db::Begin::Immediate);
        target.setBusyTimeout(0);
        addE1(*db::Connection::open(sourcePath), 40, "Neu", "inzwischen", false);
        deleteElsewhere(sourcePath, exporting ? 3 : 5);
        const auto before = tableCounts(target);
        msgs.answer(vb::vbOK);
        copyOneSet(d, exporting);

        ASSERT_EQ(msgs.boxes().size(), 1u);
        EXPECT_TRUE(msgs.boxes()[0].text.startsWith("Laufzeit-Error: 3000\r\ndatabase is locked"))
            << msgs.boxes()[0].text.toStdString();
        EXPECT_EQ(tableCounts(target), before);
        if (exporting) {
            EXPECT_EQ(texts(d.lstIMP()),
                      QStringList({"Balken (erster)", "Neu (inzwischen)", "O'Neil (it's)", "Platte ()"}));
            EXPECT_EQ(texts(d.lstEXP()), QStringList({"DECKE ()", "Zweig (aus P2)"}));
        } else {
            EXPECT_EQ(texts(d.lstEXP()), QStringList({"Neu (inzwischen)", "Zweig (aus P2)"}));
            EXPECT_EQ(texts(d.lstIMP()), QStringList({"Balken (erster)", "Decke ()", "O'Neil (it's)", "Platte ()"}));
        }
        holder->rollback();
    }
}

// Another program deleted the chosen set from its project after the list showed it: before the
// copy, or while the copy waited for the lock of the database it goes into. One box names the
// set, nothing of it arrives, and the lists show the databases as they are now.
TEST_F(ExpImpTest, ASetNoLongerInItsProjectIsNamedAndNothingArrives)
{
    const struct {
        bool exporting;
        int sprache;
        bool whileWaiting;
        const char* text;
    } cases[] = {
        {false, 3, false, "Datensatz Zweig ist nicht mehr in seinem Projekt vorhanden und wurde nicht kopiert."},
        {true, 1, false, "Set Balken is no longer in its project and was not copied."},
        {false, 1, true, "Set Zweig is no longer in its project and was not copied."},
        {true, 3, true, "Datensatz Balken ist nicht mehr in seinem Projekt vorhanden und wurde nicht kopiert."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SetUp();
        msgs.clear();
        main.sprache_ = c.sprache;
        frmEXPIMP d(main);
        d.dirEXP()->setPath(otherFolder);
        db::Connection& target = c.exporting ? *d.cnnEXP() : *main.cnn;
        const QString sourcePath = c.exporting ? main.xmdb : otherFolder + "/TARNO.mdb";
        const int gone = c.exporting ? 1 : 7;
        auto holder = db::Connection::open(target.path());
        testsupport::Meanwhile meanwhile{[&] {
            deleteElsewhere(sourcePath, gone);
            holder->commit();
            return true;
        }};
        if (c.whileWaiting) {
            holder->begin(db::Begin::Immediate);
            meanwhile.install(target);
        } else {
            deleteElsewhere(sourcePath, gone);
        }
        const auto before = tableCounts(target);
        msgs.answer(vb::vbOK);
        copyOneSet(d, c.exporting);

        EXPECT_EQ(meanwhile.waited, c.whileWaiting);
        ASSERT_EQ(msgs.boxes().size(), 1u);
        EXPECT_EQ(msgs.boxes()[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(msgs.boxes()[0].title, "Export/Import");
        EXPECT_EQ(msgs.boxes()[0].style, vb::vbOKOnly | vb::vbExclamation);
        EXPECT_EQ(tableCounts(target), before);
        if (c.exporting)
            EXPECT_EQ(texts(d.lstIMP()), QStringList({"Decke ()", "O'Neil (it's)", "Platte ()"}));
        else
            EXPECT_EQ(texts(d.lstEXP()), QStringList({"DECKE ()"}));
    }
}

} // namespace

namespace {

// Another project's E2 built anew with the columns in another order, or other names.
void rebuildE2(db::Connection& c, const QString& columns)
{
    c.executeScript("DROP TABLE E2; CREATE TABLE E2 (" + columns + "); CREATE INDEX IX_E2 ON E2 (ID);");
}

// The other project's E2 holds the same columns in another order, or one of another name; a set
// has two rows in a table of one row per set. A value goes to the column of its name, whatever
// its position or letter case; a table of other columns, and a damaged set, are refused with
// one box each, and nothing of the set arrives. Export and import alike.
TEST_F(ExpImpTest, ColumnsGoByNameAndOtherColumnsOrDamagedSetsAreRefused)
{
    const QString otherColumns = "ID INTEGER, L REAL, B REAL, BVERX SMALLINT";
    const QString columnsRefused = "Laufzeit-Error: 3000\r\nDie Tabelle E2 hat in den beiden Datenbanken verschiedene "
                                   "Spalten.";
    const struct {
        const char* what;
        bool exporting;
        int sprache;
        QString otherE2; // the other project's E2, empty: as ours
        // Rows of the copied set's project beyond the fixture's: SQL with ?1 for the set's ID.
        QStringList sourceRows;
        QStringList chosen;
        QString box; // empty: copied without one
    } cases[] = {
        {"import from E2 in another order", false, 3, "ID INTEGER, BVERF SMALLINT, B REAL, L REAL", {}, {}, ""},
        {"export into E2 in another order and letter case", true, 1, "id INTEGER, bverf SMALLINT, b REAL, l REAL",
         {}, {}, ""},
        {"import from E2 of other names", false, 3, otherColumns, {}, {}, columnsRefused},
        {"export into E2 of other names", true, 1, otherColumns, {}, {}, columnsRefused},
        {"import of a set with two E1 rows, both chosen", false, 3, "",
         {"INSERT INTO E1 (ID,KEN,KOM,AKT) VALUES (?1,'Zweig2','zwei',1)"}, {"Zweig (aus P2)", "Zweig2 (zwei)"},
         "Datensatz Zweig ist beschädigt (mehr als eine Zeile in E1) und wurde nicht kopiert."},
        {"export of a set with two E2 and two E4 rows", true, 1, "",
         {"INSERT INTO E2 (ID,L,B,BVERF) VALUES (?1,3,2,1)", "INSERT INTO E4 (ID,BO0) VALUES (?1,1)"}, {},
         "Set Balken is damaged (more than one row in E2, E4) and was not copied."},
        {"import of a set with two E4 rows", false, 1, "", {"INSERT INTO E4 (ID,BO0) VALUES (?1,1)"}, {},
         "Set Zweig is damaged (more than one row in E4) and was not copied."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        msgs.clear();
        main.sprache_ = c.sprache;
        db::Connection& source = c.exporting ? *main.cnn : *other;
        db::Connection& target = c.exporting ? *other : *main.cnn;
        const int id = c.exporting ? 1 : 7, newId = c.exporting ? 8 : 5;
        const auto sourceE2 = std::vector<vb::Variant>{vb::Variant(int32_t(id)), vb::Variant(int16_t(0)),
                                                       vb::Variant(1.0f), vb::Variant(10.0f)};
        if (!c.otherE2.isEmpty()) {
            rebuildE2(*other, c.otherE2);
            // A beam of length 10 and width 1 (BVERF 0): L, B and BVERF are told apart by value.
            const QString values = c.exporting ? "UPDATE E2 SET BVERF=?2, B=?3, L=?4 WHERE ID=?1"
                                               : "INSERT INTO E2 VALUES (?1,?2,?3,?4)";
            source.execute(values, sourceE2);
        }
        for (const QString& sql : c.sourceRows)
            source.execute(sql, {vb::Variant(int32_t(id))});
        std::map<QString, std::vector<std::vector<vb::Variant>>> set;
        for (const QString& t : kAllProjectTables)
            set[t] = rowsOf(source, t, id);
        const auto before = tableCounts(target);

        frmEXPIMP d(main);
        d.dirEXP()->setPath(otherFolder);
        if (!c.box.isEmpty())
            msgs.answer(vb::vbOK);
        if (c.chosen.isEmpty())
            copyOneSet(d, c.exporting);
        else {
            select(c.exporting ? d.lstIMP() : d.lstEXP(), c.chosen);
            (c.exporting ? d.cmdEXP() : d.cmdIMP())->click();
        }

        QStringList shown;
        for (const auto& b : msgs.boxes()) {
            shown << b.text;
            EXPECT_EQ(b.title, "Export/Import");
        }
        EXPECT_EQ(shown, c.box.isEmpty() ? QStringList() : QStringList({c.box}));
        if (c.box.isEmpty()) {
            auto now = db::Connection::open(target.path());
            EXPECT_EQ(count(*now, QStringLiteral("SELECT COUNT(*) FROM E2 WHERE ID=%1 AND L=10 AND B=1 AND BVERF=0")
                                      .arg(newId)),
                      1);
            EXPECT_EQ(count(*now, QStringLiteral("SELECT COUNT(*) FROM E2 WHERE ID=%1").arg(newId)), 1);
            for (const QString& t : kAllProjectTables) {
                if (t != "E2" && t != "G4") {
                    EXPECT_EQ(rowsOf(*now, t, newId), set[t]) << t.toStdString();
                }
            }
        } else {
            EXPECT_EQ(tableCounts(*db::Connection::open(target.path())), before);
        }
    }
}

// Runs a deletion of the set from another connection as the source starts to read the set's
// rows of one table (SQLite's trace of the source's statements).
struct DeleteWhileRead {
    QString path, table;
    int id;
    bool tried = false;

    void install(db::Connection& c) { sqlite3_trace_v2(c.handle(), SQLITE_TRACE_STMT, &DeleteWhileRead::onStatement, this); }
    static void remove(db::Connection& c) { sqlite3_trace_v2(c.handle(), 0, nullptr, nullptr); }

    static int onStatement(unsigned, void* self, void*, void* sql)
    {
        auto& d = *static_cast<DeleteWhileRead*>(self);
        const QString text = QString::fromUtf8(static_cast<const char*>(sql));
        if (d.tried || !text.startsWith("SELECT") || !text.contains("[" + d.table + "]"))
            return 0;
        d.tried = true;
        try {
            deleteElsewhere(d.path, d.id);
        } catch (...) {
            // The reader held the database: the deletion comes after the copy, or never.
        }
        return 0;
    }
};

// Another program deletes the chosen set, with all its rows, while the copy reads it from its
// project, between two tables: the set arrives whole, or not at all with the box that names it.
TEST_F(ExpImpTest, ASetDeletedWhileTheCopyReadsItArrivesWholeOrNotAtAll)
{
    const struct {
        bool exporting;
        const char* table;
    } cases[] = {{true, "E2"}, {false, "E2"}, {true, "G0"}, {false, "G0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.exporting ? "export" : "import") + ", deleted before " + c.table);
        SetUp();
        msgs.clear();
        frmEXPIMP d(main);
        d.dirEXP()->setPath(otherFolder);
        db::Connection& source = c.exporting ? *main.cnn : *d.cnnEXP();
        db::Connection& target = c.exporting ? *d.cnnEXP() : *main.cnn;
        const int id = c.exporting ? 1 : 7, newId = c.exporting ? 8 : 5;
        std::map<QString, std::vector<std::vector<vb::Variant>>> set;
        for (const QString& t : kAllProjectTables)
            set[t] = rowsOf(source, t, id);
        const auto before = tableCounts(target);

        DeleteWhileRead deletion{source.path(), c.table, id};
        deletion.install(source);
        msgs.answer(vb::vbOK);
        copyOneSet(d, c.exporting);
        DeleteWhileRead::remove(source);

        ASSERT_TRUE(deletion.tried) << "the copy read no rows of " << c.table;
        if (msgs.boxes().empty()) {
            for (const QString& t : kAllProjectTables) {
                if (t != "G4") {
                    EXPECT_EQ(rowsOf(target, t, newId), set[t]) << t.toStdString();
                }
            }
        } else {
            ASSERT_EQ(msgs.boxes().size(), 1u);
            EXPECT_EQ(msgs.boxes()[0].text, QString("Datensatz ") + (c.exporting ? "Balken" : "Zweig")
                                                 + " ist nicht mehr in seinem Projekt vorhanden und wurde nicht kopiert.");
            EXPECT_EQ(tableCounts(target), before);
        }
    }
}

} // namespace
