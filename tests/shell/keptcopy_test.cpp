// The working copy an interrupted run left, on a real X server with the program's own boxes
// answered by the mouse: another project's copy, or one that is no project database, goes
// into no project, from the start-up's box to the save question at Quit.
#include "installation.h"

#include "platform/vb/messages.h"
#include "shell/frmmain.h"
#include "shell/stbmain.h"
#include "support/qstring_print.h"
#include "support/realinput.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using shelltest::Installation;
using shelltest::inputSets;

namespace {

class KeptCopyOnDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testsupport::realInputAvailable())
            GTEST_SKIP() << "needs an X server with the XTEST extension";
        // The program's own boxes, not a recorder's.
        ASSERT_EQ(vb::installedMessages(), nullptr);
    }

    // A second project P-02 with a set of its own, on which the frame program starts the program.
    static QString secondProject(Installation& inst)
    {
        QDir().mkpath(inst.projects + "/P-02");
        const QString db = inst.projects + "/P-02/TARNO.mdb";
        shelltest::makeDatabase(db, "project")->execute("INSERT INTO E1 (ID,KEN,AKT) VALUES (1,'Zweites',1)");
        inst.setAdmin("PROJEKT", vb::Variant(QStringLiteral("P-02")));
        return db;
    }

    QStringList said;
};

} // namespace

TEST_F(KeptCopyOnDisplay, NoProjectTakesAnotherProjectsOrADamagedCopyFromTheStartToTheSaveAtQuit)
{
    struct Case {
        const char* name;
        bool otherProject;
        std::function<void(const QString& copy)> damage;
        const char* answer;
        const char* says;        // the start of the start-up box's second line
        const char* keptSets;    // where the interrupted run's set went: "P-01" or "aside"
    } cases[] = {
        {"another project's copy, saved into it", true, {}, "Ja",
         "Die bis zum Abbruch vorhandenen Daten gehören zum Projekt P-01", "P-01"},
        {"another project's copy, kept aside", true, {}, "Nein",
         "Die bis zum Abbruch vorhandenen Daten gehören zum Projekt P-01", "aside"},
        {"an empty file in the copy's place", false, [](const QString& f) { QFile(f).resize(0); }, "OK",
         "Die Arbeitskopie ist keine vollständige Projektdatenbank (die Tabelle E1 fehlt)", "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Installation inst;
        inst.leaveWorkingCopyOfAKilledRun();
        const QString mine = c.otherProject ? secondProject(inst) : inst.projectDb();
        const QStringList mySets = c.otherProject ? QStringList{"Zweites*"} : QStringList{"Balken 1*", "Platte 1"};
        if (c.damage)
            c.damage(inst.workingCopy());
        said.clear();

        testsupport::answerBoxes({QString::fromUtf8(c.answer)}, said);
        shell::frmMAIN w(inst.environment());
        ASSERT_TRUE(w.MDIForm_Load());
        ASSERT_EQ(said.size(), 1);
        // The box shows the line break of CR LF as its own.
        EXPECT_TRUE(said[0].startsWith("Programm wurde während der Ausführung unterbrochen!\n"
                                       + QString::fromUtf8(c.says)))
            << said[0].toStdString();
        // The run names its own project and its own sets.
        EXPECT_EQ(w.stbMAIN()->panel(2)->text(), c.otherProject ? "P-02" : "P-01");
        EXPECT_EQ(w.stbMAIN()->panel(6)->text(), c.otherProject ? "Zweites" : "Balken 1");
        EXPECT_FALSE(w.BOGEAENDERT());

        // A change of the run's own, then Quit: the save question, answered Yes.
        w.session().cnnX->execute("UPDATE E1 SET KOM='geändert' WHERE AKT=1");
        w.setBOGEAENDERT(true);
        testsupport::answerBoxes({"Ja"}, said);
        w.mnuBEENDEN_Click();
        ASSERT_EQ(said.size(), 2);
        EXPECT_EQ(said[1], QStringLiteral("Sollen die Änderungen in Projekt %1 gespeichert werden?")
                               .arg(c.otherProject ? "P-02" : "P-01"));
        EXPECT_TRUE(w.ended());
        // The project holds its own sets, changed, and nothing of the interrupted run.
        EXPECT_EQ(inputSets(mine), mySets);
        auto p = db::Connection::open(mine, db::Connection::Mode::ReadOnly);
        EXPECT_EQ(p->openRecordset("SELECT KOM FROM E1 WHERE AKT=1")->value(0).asString(), "geändert");
        p.reset();
        if (QLatin1String(c.keptSets) == QLatin1String("P-01")) {
            EXPECT_EQ(inputSets(inst.projectDb()), QStringList{"Ungespeichert*"});
        } else if (QLatin1String(c.keptSets) == QLatin1String("aside")) {
            const QStringList aside = QDir(QFileInfo(inst.workingCopy()).absolutePath())
                                          .entryList({"TARNO P-01 *"}, QDir::Dirs);
            ASSERT_EQ(aside.size(), 1);
            EXPECT_EQ(inputSets(QFileInfo(inst.workingCopy()).absolutePath() + "/" + aside[0] + "/TARNO.mdb"),
                      QStringList{"Ungespeichert*"});
            EXPECT_EQ(inputSets(inst.projectDb()), (QStringList{"Balken 1*", "Platte 1"}));
        }
    }
}
