// A run that saves at Quit after another user's run saved into the same project, on a real X
// server with the program's own boxes answered by the mouse and the keyboard: nothing of either
// run is lost unless the user says so.
#include "core/programrun.h"
#include "installation.h"

#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"
#include "platform/vb/system.h"
#include "shell/evaluate.h"
#include "shell/frmmain.h"
#include "shell/stbmain.h"
#include "support/qstring_print.h"
#include "support/realinput.h"

#include <QDir>
#include <gtest/gtest.h>

using shelltest::Installation;
using shelltest::inputSets;

namespace {

class ChangedProjectOnDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testsupport::realInputAvailable())
            GTEST_SKIP() << "needs an X server with the XTEST extension";
        ASSERT_EQ(vb::installedMessages(), nullptr); // the program's own boxes
        vb::setSleepHook([](int) {});
    }
    void TearDown() override { vb::setSleepHook({}); }

    // The first set of the project is a beam that Calculate First computes.
    static void computableBeam(Installation& inst)
    {
        db::Connection::open(inst.projectDb())
            ->executeScript("INSERT INTO E2 (ID,BVERF,L,B) VALUES (1,0,10,1);"
                            "INSERT INTO E2_1 (ID,K,EI,IT) VALUES (1,0,100,20);"
                            "INSERT INTO E2_2 (ID,K,KM,P) VALUES (1,0,20,50), (1,1,20,50);");
    }

    static int results(const QString& path)
    {
        auto c = db::Connection::open(path, db::Connection::Mode::ReadOnly);
        return vb::CLng(c->openRecordset("SELECT COUNT(*) FROM A2_1 WHERE ID=1")->value(0));
    }

    QStringList said;
};

} // namespace

// The road of two users on one project: this run computes, the other saves a set, this run
// quits with Yes to the save question. The question of the changed project follows; Return
// keeps both, Ja replaces the project on purpose, Abbrechen goes back to work.
TEST_F(ChangedProjectOnDisplay, AQuitWithYesAfterAnotherRunSavedLosesNothingUnlessTheUserSaysSo)
{
    struct Case {
        const char* answer;
        bool ends;
        QStringList stored; // the project's sets afterwards
    } cases[] = {
        {"Return", true, {"Balken 1*", "Platte 1", "Zweiter"}},
        {"Ja", true, {"Balken 1*", "Platte 1"}},
        {"Abbrechen", false, {"Balken 1*", "Platte 1", "Zweiter"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Installation inst;
        computableBeam(inst);
        said.clear();
        auto w = std::make_unique<shell::frmMAIN>(inst.environment());
        ASSERT_TRUE(w->MDIForm_Load());
        w->evaluate().mnuNEUBERECHNEN_Click();
        const int computed = results(inst.workingCopy());
        ASSERT_GT(computed, 0);
        ASSERT_TRUE(w->BOGEAENDERT());
        // A second user's run, started after this one, makes a set and saves.
        ASSERT_NO_FATAL_FAILURE(
            shelltest::anotherUserSaves(inst, "INSERT INTO E1 (ID,KEN,AKT) VALUES (3,'Zweiter',0)"));

        testsupport::answerBoxes({"Ja", QString::fromUtf8(c.answer)}, said);
        w->mnuBEENDEN_Click();
        ASSERT_EQ(said.size(), 2);
        EXPECT_EQ(said[0], "Sollen die Änderungen in Projekt P-01 gespeichert werden?");
        EXPECT_TRUE(said[1].startsWith("Die Datenbank " + inst.projectDb()
                                       + " des Projekts P-01 wurde seit dem Kopieren der Arbeitskopie von einem "
                                         "anderen Lauf oder Programm geändert (zuletzt am "))
            << said[1].toStdString();
        EXPECT_EQ(w->ended(), c.ends);
        EXPECT_EQ(inputSets(inst.projectDb()), c.stored);
        const QString user = QFileInfo(inst.workingCopy()).absolutePath();
        const QStringList aside = QDir(user).entryList({"TARNO P-01 *.kopie"}, QDir::Dirs);
        if (QLatin1String(c.answer) == QLatin1String("Return")) {
            // This run's computed set is kept aside whole, as a project database of its own.
            ASSERT_EQ(aside.size(), 1);
            const QString kept = user + "/" + aside[0] + "/TARNO.mdb";
            EXPECT_EQ(inputSets(kept), (QStringList{"Balken 1*", "Platte 1"}));
            EXPECT_EQ(results(kept), computed);
            EXPECT_EQ(results(inst.projectDb()), 0);
            EXPECT_FALSE(QFileInfo::exists(inst.workingCopy()));
        } else {
            EXPECT_TRUE(aside.isEmpty());
            EXPECT_EQ(results(inst.projectDb()), c.ends ? computed : 0);
        }
        if (!c.ends) {
            // Back at work: the changes wait in the working copy, still unsaved.
            EXPECT_TRUE(w->BOGEAENDERT());
            EXPECT_EQ(results(inst.workingCopy()), computed);
        }
        w.reset();
    }
}
