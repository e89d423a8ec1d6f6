/*
 * Runs BERECHNUNG on a database in memory and checks the stored results, the boxes shown and the
 * progress reported. Tests seed the E tables with addInputSet and SQL, queue answers in
 * ScriptedMessages, run clsBERECHNEN on the fixture's session and read the A tables back through
 * the same connection. Tests that walk a list of cases call SetUp and TearDown themselves, so that
 * one case's changes do not reach the next. A refused run has to leave the results as they were:
 * absent after a first run, unchanged after an earlier good one.
 */
#include "compute/clsBERECHNEN.h"
#include "memory_sink.h"
#include "platform/vb/locale.h"
#include "platform/vb/messages.h"
#include "project_fixture.h"
#include "support/qstring_print.h"

#include <gtest/gtest.h>

using namespace compute;
using namespace compute::testing;
using V = vb::Variant;

namespace {

// Holds the connection beside the session built on it, so that a test can change input and read
// results in the very database the run works on. SetUp may be called again within a test and then
// replaces both.
class Berechnen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The connection comes first because makeProject builds the session on it.
        cnn = db::Connection::memory();
        session = makeProject(cnn);
    }
    // Releases the session alone; cnn keeps its database until the next SetUp assigns another or
    // the fixture ends.
    void TearDown() override { session = {}; }

    // Counts the rows of one set across all K, so a plate's two directions are added together.
    int rows(const char* table, int id = 1)
    {
        return count(*cnn, QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE ID = %2").arg(QLatin1String(table)).arg(id));
    }
    // The tests rely on NaN coming back where no result has been stored, which is how they
    // recognise a set that was never computed.
    double get(const QString& sql) { return value(*cnn, sql); }

    // A set of 10 m (a beam of 10 sections, a plate of 10 x 8 m in 10 x 8) changed by sql:
    // computed, or refused with box and nothing stored.
    struct StoredCase {
        const char* name;
        // 0 is the beam and 1 the plate; computeOrRefuse also uses it as a condition to choose the
        // width and the expected number of rows.
        int bverf;
        const char* sql;
        const char* box; // after "Laufzeit-Fehler:"; nullptr: computed
    };
    // Runs one case from a new database to its check. The script is applied after the standard set
    // is in place, so it can update those rows or add loads to them. A failed ASSERT returns
    // before TearDown, which does no harm to the next case because SetUp replaces both members.
    void computeOrRefuse(const StoredCase& c)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        addInputSet(*cnn, 1, c.bverf, 10, c.bverf ? 8 : 1, 10, 8, 1000, 10, 50);
        cnn->executeScript(QString::fromUtf8(c.sql));
        vb::ScriptedMessages boxes;
        // One answer is queued for the box of a refusal. A computed case leaves it unused and must
        // show no box.
        boxes.answer(vb::vbOK);
        const bool computed = clsBERECHNEN(session).BERECHNUNG();
        if (!c.box) {
            EXPECT_TRUE(computed);
            // The streamed text is evaluated only when the expectation fails, so element 0 is read
            // only when there is a box.
            EXPECT_TRUE(boxes.boxes().empty()) << boxes.boxes()[0].text.toStdString();
            // A plate stores both directions in A2_1, 10 sections in x and 8 in y, which makes 18;
            // the beam has its 10 alone.
            EXPECT_EQ(rows("A2_1"), c.bverf ? 18 : 10);
        } else {
            EXPECT_FALSE(computed);
            ASSERT_EQ(boxes.boxes().size(), 1u);
            EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Laufzeit-Fehler:") + QString::fromUtf8(c.box));
            EXPECT_EQ(rows("A2_1"), 0);
            EXPECT_EQ(rows("A2_2"), 0);
            EXPECT_TRUE(std::isnan(get(QStringLiteral("SELECT SP FROM A1 WHERE ID = 1"))));
        }
        TearDown();
    }

    std::shared_ptr<db::Connection> cnn;
    store::Session session;
};

} // namespace

// A uniform load on uniform bedding gives the same settlement everywhere and no bending, so the
// expected values can be worked out by hand: load 5 over bedding 10 gives F = 0.5.
TEST_F(Berechnen, UniformBeamIsStored)
{
    addInputSet(*cnn, 1, 0, 10, 1, 10, 0, 1000, 10, 5);
    vb::ScriptedMessages boxes;
    RecordedProgress progress;
    clsBERECHNEN calc(session, &progress);
    ASSERT_TRUE(calc.BERECHNUNG());
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(progress.values, (std::vector<int>{0, 75, 100}));
    // With 10 sections A2_1 has a row per section, A2_2 one more and A2_3 two more. The rows of
    // A2_3 run from I1 = 0 to 11, and the last lies at X = 10.
    EXPECT_EQ(rows("A2_1"), 10);
    EXPECT_EQ(rows("A2_2"), 11);
    EXPECT_EQ(rows("A2_3"), 12);
    EXPECT_EQ(rows("A3"), 0);
    EXPECT_EQ(count(*cnn, QStringLiteral("SELECT COUNT(*) FROM A2_1 WHERE K <> 0")), 0);
    for (int i = 0; i < 10; ++i) {
        const QString row = QStringLiteral(" FROM A2_1 WHERE ID = 1 AND K = 0 AND I1 = %1").arg(i);
        EXPECT_NEAR(get(QStringLiteral("SELECT F") + row), 0.5, 1e-5);
        EXPECT_NEAR(get(QStringLiteral("SELECT S") + row), -5, 1e-4);
        // KM comes out as S / F times 1000: -5 / 0.5 * 1000 = -10000.
        EXPECT_NEAR(get(QStringLiteral("SELECT KM") + row), -10000, 1e-2);
        EXPECT_NEAR(get(QStringLiteral("SELECT P") + row), 5, 1e-6);
    }
    EXPECT_NEAR(get(QStringLiteral("SELECT X FROM A2_3 WHERE ID = 1 AND I1 = 11")), 10, 1e-6);
    // SP is the total load, 5 * 10 m * 1 m = 50. SPS is what the sections carry and must balance
    // it, with a slightly wider tolerance.
    EXPECT_NEAR(get(QStringLiteral("SELECT SP FROM A1 WHERE ID = 1")), 50, 1e-4);
    EXPECT_NEAR(get(QStringLiteral("SELECT SPS FROM A1 WHERE ID = 1")), 50, 1e-3);
    EXPECT_NE(get(QStringLiteral("SELECT BONEU FROM A1 WHERE ID = 1")), 0); // left to the caller
}

TEST_F(Berechnen, RecomputingReplacesEveryResultRowOfTheSetOnly)
{
    addInputSet(*cnn, 1, 0, 10, 1, 10, 0, 1000, 10, 5);
    addInputSet(*cnn, 2, 0, 10, 1, 10, 0, 1000, 10, 5, false);
    vb::ScriptedMessages boxes;
    ASSERT_TRUE(clsBERECHNEN(session).BERECHNUNG());
    // The other set has results of its own; the first set is recomputed with fewer sections.
    cnn->execute(QStringLiteral("INSERT INTO A2_1 (ID, K, I1, F) VALUES (2, 0, 0, 9)"));
    // A beam run writes nothing to A3, so this row can disappear only if the run also clears the
    // grid of its set.
    cnn->execute(QStringLiteral("INSERT INTO A3 (ID, I1, I2, S) VALUES (1, 0, 0, 9)"));
    cnn->execute(QStringLiteral("UPDATE E2_1 SET IT = 4 WHERE ID = 1"));
    ASSERT_TRUE(clsBERECHNEN(session).BERECHNUNG());
    // Rows I1 = 4 to 9 of the first run must be gone. If the new rows were merely written over the
    // old ones, 10 would remain here instead of 4.
    EXPECT_EQ(rows("A2_1"), 4);
    EXPECT_EQ(rows("A2_2"), 5);
    EXPECT_EQ(rows("A2_3"), 6);
    EXPECT_EQ(rows("A3"), 0);
    // The row planted for set 2 is still there, so the clearing is limited to the ID being
    // computed.
    EXPECT_EQ(rows("A2_1", 2), 1);
}

TEST_F(Berechnen, BeamTakesItsEdgeLoadsFromRowZero)
{
    addInputSet(*cnn, 1, 0, 10, 2, 20, 0, 1000, 10, 0);
    // A row K = 1 left from an earlier plate comes first in the table.
    cnn->execute(QStringLiteral("INSERT INTO E2_3 (ID, K, Q0, M0, QN, MN) VALUES (1, 1, 99, 99, 99, 99)"));
    cnn->execute(QStringLiteral("INSERT INTO E2_3 (ID, K, Q0, M0, QN, MN) VALUES (1, 0, 3, 4, 5, 6)"));
    vb::ScriptedMessages boxes;
    ASSERT_TRUE(clsBERECHNEN(session).BERECHNUNG());
    // With 20 sections the start of the beam is I1 = 0 and its end I1 = 21. The values must be
    // those of row K = 0; a 99 would mean the first row found was taken.
    EXPECT_NEAR(get(QStringLiteral("SELECT Q FROM A2_3 WHERE ID = 1 AND I1 = 0")), 3, 1e-6);
    EXPECT_NEAR(get(QStringLiteral("SELECT M FROM A2_3 WHERE ID = 1 AND I1 = 0")), 4, 1e-6);
    EXPECT_NEAR(get(QStringLiteral("SELECT Q FROM A2_3 WHERE ID = 1 AND I1 = 21")), 5, 1e-6);
    EXPECT_NEAR(get(QStringLiteral("SELECT M FROM A2_3 WHERE ID = 1 AND I1 = 21")), 6, 1e-6);
    // Without a surface load the total comes from the edge forces, taken per metre of width: (QN -
    // Q0) * B = (5 - 3) * 2 = 4.
    EXPECT_NEAR(get(QStringLiteral("SELECT SP FROM A1 WHERE ID = 1")), (5 - 3) * 2, 1e-5);
}

TEST_F(Berechnen, PointLoadsAreReadByRunningNumber)
{
    addInputSet(*cnn, 1, 0, 10, 1, 10, 0, 1000, 10, 0);
    // Running numbers 0 and 2; number 1 is missing and reads as nothing.
    cnn->execute(QStringLiteral("INSERT INTO E3 (ID, I1, X, P, MX) VALUES (1, 2, 10, 30, 0)"));
    // Number 0 is inserted after number 2, so reading in table order would mix up the two loads.
    cnn->execute(QStringLiteral("INSERT INTO E3 (ID, I1, X, P, MX) VALUES (1, 0, 5, 20, 7)"));
    vb::ScriptedMessages boxes;
    clsBERECHNEN calc(session);
    ASSERT_TRUE(calc.BERECHNUNG());
    // The list is as long as the highest running number plus one, here 2 + 1 = 3, with an entry
    // for the gap at 1.
    ASSERT_EQ(calc.input().loads.size(), 3u);
    // 5 is the boundary of sections 4 and 5: half to each.
    for (int i : {4, 5}) {
        // The load of 20 splits into 10 and 10, and its moment of 7 into 3.5 and 3.5.
        EXPECT_NEAR(get(QStringLiteral("SELECT P FROM A2_1 WHERE ID = 1 AND I1 = %1").arg(i)), 10, 1e-6);
        EXPECT_NEAR(get(QStringLiteral("SELECT M FROM A2_1 WHERE ID = 1 AND I1 = %1").arg(i)), 3.5, 1e-6);
    }
    // X = 10 is the end of the beam and has no section beyond it, so section 9 takes the whole 30.
    EXPECT_NEAR(get(QStringLiteral("SELECT P FROM A2_1 WHERE ID = 1 AND I1 = 9")), 30, 1e-6);
    EXPECT_NEAR(get(QStringLiteral("SELECT SPS FROM A1 WHERE ID = 1")), 50, 1e-4);
}

TEST_F(Berechnen, PlateIsStoredInBothDirectionsAndAsGrid)
{
    addInputSet(*cnn, 1, 1, 6, 4, 12, 8, 500, 20, 10);
    vb::ScriptedMessages boxes;
    RecordedProgress progress;
    ASSERT_TRUE(clsBERECHNEN(session, &progress).BERECHNUNG());
    EXPECT_TRUE(boxes.boxes().empty());
    // The plate reports 75 twice, where a beam reports it once.
    EXPECT_EQ(progress.values, (std::vector<int>{0, 75, 75, 100}));
    EXPECT_EQ(count(*cnn, QStringLiteral("SELECT COUNT(*) FROM A2_1 WHERE K = 1")), 8);
    // 12 sections in x and 8 in y make 20 strip rows, and their product 12 * 8 = 96 is the number
    // of grid rows.
    EXPECT_EQ(rows("A2_1"), 20);
    EXPECT_EQ(rows("A3"), 96);
    // The smallest and largest S are both checked, which proves the grid even without reading 96
    // rows. S is positive in A3, while A2_1 holds -5 for a beam under a load of 5.
    EXPECT_NEAR(get(QStringLiteral("SELECT MIN(S) FROM A3")), 10, 1e-4);
    EXPECT_NEAR(get(QStringLiteral("SELECT MAX(S) FROM A3")), 10, 1e-4);
    EXPECT_NEAR(get(QStringLiteral("SELECT MAX(F) FROM A3")), 0.5, 1e-5);
    // A grid point lies in the middle of its field and I2 counts from 0: (7 + 0.5) * 4 m / 8 =
    // 3.75.
    EXPECT_NEAR(get(QStringLiteral("SELECT Y FROM A3 WHERE I1 = 3 AND I2 = 7")), 3.75, 1e-6);
}

// All bedding 0, which the input form takes: one box says why the set cannot be computed,
// and the results of the earlier run stay.
TEST_F(Berechnen, ASetWithoutBeddingIsRefusedWithOneBoxAndLeavesTheEarlierResults)
{
    addInputSet(*cnn, 1, 0, 10, 1, 10, 0, 1000, 10, 5);
    vb::ScriptedMessages boxes;
    ASSERT_TRUE(clsBERECHNEN(session).BERECHNUNG());
    cnn->execute(QStringLiteral("UPDATE E2_2 SET KM = 0 WHERE ID = 1"));
    // Far more answers are queued than needed, so a chain of repeated boxes could run on and would
    // show up in the count below.
    for (int i = 0; i < 100; ++i)
        boxes.answer(vb::vbOK);
    RecordedProgress progress;
    EXPECT_FALSE(clsBERECHNEN(session, &progress).BERECHNUNG());
    ASSERT_EQ(boxes.boxes().size(), 1u);
    // The expected text is taken in the language that the progress object reports.
    EXPECT_EQ(boxes.boxes()[0].text, noBeddingText(progress.sprache()));
    EXPECT_EQ(progress.values, (std::vector<int>{0}));
    EXPECT_EQ(rows("A2_1"), 10);
    // The results are still those computed with bedding 10: 5 / 10 = 0.5.
    EXPECT_NEAR(get(QStringLiteral("SELECT F FROM A2_1 WHERE ID = 1 AND I1 = 3")), 0.5, 1e-5);
    EXPECT_NEAR(get(QStringLiteral("SELECT SP FROM A1 WHERE ID = 1")), 50, 1e-4);
    // A depth of 0 shows that the refusal left no transaction open on the connection.
    EXPECT_EQ(cnn->transactionDepth(), 0);
}

TEST_F(Berechnen, InputThatCannotBeComputedIsReportedOnce)
{
    addInputSet(*cnn, 1, 1, 6, 4, 5, 8, 500, 20, 10); // y strip with more sections
    vb::ScriptedMessages boxes;
    EXPECT_FALSE(clsBERECHNEN(session).BERECHNUNG());
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Auswerten/Neuberechnen"));
    EXPECT_EQ(rows("A2_1"), 0);
    EXPECT_TRUE(std::isnan(get(QStringLiteral("SELECT SP FROM A1 WHERE ID = 1"))));
}

TEST_F(Berechnen, WithoutWorkingCopyFailsVisibly)
{
    // Takes the connection from the session alone; the fixture's cnn still exists, but the run
    // cannot reach it.
    session.cnnX.reset();
    vb::ScriptedMessages boxes;
    for (int i = 0; i < 100; ++i)
        boxes.answer(vb::vbOK); // every box answered OK: the run still has nothing to work on
    RecordedProgress progress;
    EXPECT_FALSE(clsBERECHNEN(session, &progress).BERECHNUNG());
    // The missing connection is shown once; the accessors made on it add no chain of 91 boxes.
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_TRUE(boxes.boxes()[0].text.contains(QStringLiteral("91"))) << boxes.boxes()[0].text.toStdString();
}

TEST_F(Berechnen, CancelWhileReadingLeavesTheBarAtZero)
{
    addInputSet(*cnn, 1, 0, 10, 1, 10, 0, 1000, 10, 5);
    cnn->execute(QStringLiteral("UPDATE E2_1 SET IT = 'x'")); // the read of IT fails
    vb::ScriptedMessages boxes;
    boxes.answer(vb::vbCancel);
    RecordedProgress progress;
    EXPECT_FALSE(clsBERECHNEN(session, &progress).BERECHNUNG());
    // The number of boxes is left open here. What counts is that the failure was shown, that the
    // progress stayed at 0 and that no total was stored.
    EXPECT_FALSE(boxes.boxes().empty());
    EXPECT_EQ(progress.values, (std::vector<int>{0}));
    EXPECT_TRUE(std::isnan(get(QStringLiteral("SELECT SP FROM A1 WHERE ID = 1"))));
}

// Input that cannot be read, or that the input form would not save, fails the run with one
// box, whichever answer it gets: nothing is computed from a value taken as something else, and
// the results of the earlier run stay.
TEST_F(Berechnen, StoredInputThatCannotBeReadOrThatTheFormWouldNotSaveFailsTheRun)
{
    struct Case {
        const char* name;
        const char* sql;
        const char* box; // after "Laufzeit-Fehler:"; nullptr: not looked at
    };
    // The number opening each text follows the kind of fault: 13 for a value that is no number or
    // not whole, 94 for Null, 9 for one out of range, 3022 for a repeated key. A Null length is
    // reported as out of range, and a missing E2 row reads the same. The brackets name the row by
    // K or I1. Both 20.5 and 21.5 are listed because rounding to even would move one down to 20
    // and the other up to 22; neither may be rounded.
    const Case cases[] = {
        {"text I1", "UPDATE E3 SET I1 = 'abc'", "13\r\nE3.I1 = \"abc\" ist keine ganze Zahl"},
        {"Null I1", "UPDATE E3 SET I1 = NULL", "94\r\nE3.I1 = Null ist keine ganze Zahl"},
        {"I1 out of range", "UPDATE E3 SET I1 = 40000", "9\r\nE3.I1 = 40000 liegt außerhalb von 0 bis 32767"},
        {"I1 a whole number beyond any", "UPDATE E3 SET I1 = 1e20", "9\r\nE3.I1 = 1e+20 liegt außerhalb von 0 bis 32767"},
        {"negative I1", "UPDATE E3 SET I1 = -1", "9\r\nE3.I1 = -1 liegt außerhalb von 0 bis 32767"},
        {"a fraction I1", "UPDATE E3 SET I1 = 0.5", "13\r\nE3.I1 = 0.5 ist keine ganze Zahl"},
        {"two point loads of one running number", "INSERT INTO E3 (ID, I1, X, P, MX) VALUES (1, 0, 8, 500, 0)",
         "3022\r\nE3.I1 = 0 kommt mehrfach vor"},
        {"more than 32767 point loads",
         "INSERT INTO E3 (ID, I1, X, P) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
         "WHERE i < 32767) SELECT 1, 0, 5, 0 FROM n",
         "3022\r\nE3.I1 = 0 kommt mehrfach vor"},
        {"two rows of general data", "INSERT INTO E2 (ID, L, B, BVERF) VALUES (1, 20, 1, 0)",
         "3022\r\nE2.ID = 1 kommt mehrfach vor"},
        {"two rows of one end", "INSERT INTO E2_2 (ID, K, KM, P) VALUES (1, 1, 10, 500)",
         "3022\r\nE2_2.K = 1 kommt mehrfach vor"},
        {"text EI", "UPDATE E2_1 SET EI = 'abc'", "13\r\nE2_1.EI = \"abc\" (K = 0) ist keine Zahl"},
        {"text L", "UPDATE E2 SET L = 'abc'", "13\r\nE2.L = \"abc\" ist keine Zahl"},
        {"a length beyond the form's", "UPDATE E2 SET L = 1e20", "9\r\nE2.L = 1e+20 liegt außerhalb von 0.1 bis 1000000"},
        {"an infinite length", "UPDATE E2 SET L = 9e999", "9\r\nE2.L = inf liegt außerhalb von 0.1 bis 1000000"},
        {"no length", "UPDATE E2 SET L = NULL", "9\r\nE2.L = Null liegt außerhalb von 0.1 bis 1000000"},
        {"no general data", "DELETE FROM E2", "9\r\nE2.L = Null liegt außerhalb von 0.1 bis 1000000"},
        {"an unknown method", "UPDATE E2 SET BVERF = 2", "9\r\nE2.BVERF = 2 liegt außerhalb von 0 bis 1"},
        {"sections as a fraction", "UPDATE E2_1 SET IT = 20.5", "13\r\nE2_1.IT = 20.5 (K = 0) ist keine ganze Zahl"},
        {"sections as a fraction above", "UPDATE E2_1 SET IT = 21.5", "13\r\nE2_1.IT = 21.5 (K = 0) ist keine ganze Zahl"},
        {"sections beyond 16 bits", "UPDATE E2_1 SET IT = 2e9",
         "9\r\nE2_1.IT = 2000000000 (K = 0) liegt außerhalb von 2 bis 1000"},
        {"more sections than the input form allows", "UPDATE E2_1 SET IT = 1001",
         "9\r\nE2_1.IT = 1001 (K = 0) liegt außerhalb von 2 bis 1000"},
        {"a direction beyond 16 bits", "UPDATE E2_1 SET K = 32768", "9\r\nE2_1.K = 32768 liegt außerhalb von 0 bis 1"},
        {"an edge load's K a fraction", "UPDATE E2_3 SET K = 0.5", "13\r\nE2_3.K = 0.5 ist keine ganze Zahl"},
        {"a corner K out of range", "UPDATE E2_2 SET K = 4 WHERE K = 1", "9\r\nE2_2.K = 4 liegt außerhalb von 0 bis 3"},
        {"an end without K", "UPDATE E2_2 SET K = NULL WHERE K = 1", "94\r\nE2_2.K = Null ist keine ganze Zahl"},
        {"bedding below 0", "UPDATE E2_2 SET KM = -1 WHERE K = 1",
         "9\r\nE2_2.KM = -1 (K = 1) liegt außerhalb von 0 bis 1000000"},
        {"no stiffness", "UPDATE E2_1 SET EI = NULL", "94\r\nE2_1.EI = Null (K = 0) fehlt"},
        {"no row of the beam's strip", "DELETE FROM E2_1", "94\r\nE2_1.EI = Null (K = 0) fehlt"},
        {"stiffness beyond the form's", "UPDATE E2_1 SET EI = 2e6",
         "9\r\nE2_1.EI = 2000000 (K = 0) liegt außerhalb von 0 bis 1000000"},
        {"a load beyond a Single", "UPDATE E3 SET P = 1e39",
         "9\r\nE3.P = 1e+39 (I1 = 0) liegt außerhalb von -3.4028235e+38 bis 3.4028235e+38"},
        {"an infinite edge moment", "UPDATE E2_3 SET MN = -9e999",
         "9\r\nE2_3.MN = -inf (K = 0) liegt außerhalb von -3.4028235e+38 bis 3.4028235e+38"},
        {"a load as text", "UPDATE E3 SET P = '2,000'", "13\r\nE3.P = \"2,000\" (I1 = 0) ist keine Zahl"},
    };
    for (const Case& c : cases) {
        // OK and Cancel have to end the same way, so each script runs once with either answer, on
        // a new database.
        for (const int answer : {vb::vbOK, vb::vbCancel}) {
            SCOPED_TRACE(std::string(c.name) + (answer == vb::vbOK ? ", OK" : ", Cancel"));
            SetUp();
            addInputSet(*cnn, 1, 0, 10, 1, 10, 0, 1000, 10, 50);
            // This row and the one in E3 give the updates something to hit. Without them a script
            // such as "UPDATE E3 SET P = 1e39" would change nothing and the set would be computed.
            cnn->execute(QStringLiteral("INSERT INTO E2_3 (ID, K, Q0, M0, QN, MN) VALUES (1, 0, 0, 0, 0, 0)"));
            cnn->execute(QStringLiteral("INSERT INTO E3 (ID, I1, X, P, MX) VALUES (1, 0, 5, 400, 0)"));
            vb::ScriptedMessages boxes;
            ASSERT_TRUE(clsBERECHNEN(session).BERECHNUNG());
            // The total before the change: 50 * 10 m * 1 m from the surface load plus the point
            // load of 400 makes 900.
            ASSERT_NEAR(get(QStringLiteral("SELECT SP FROM A1 WHERE ID = 1")), 900, 1e-3);
            // Kept for an exact comparison after the failed run: the stored value must be
            // untouched, not merely close. Section 4 ends at X = 5, where the point load stands.
            const double f4 = get(QStringLiteral("SELECT F FROM A2_1 WHERE ID = 1 AND I1 = 4"));

            // The input is spoiled only after the good run, so there are earlier results that
            // could be lost.
            cnn->executeScript(QString::fromLatin1(c.sql));
            for (int i = 0; i < 10; ++i)
                boxes.answer(answer);
            RecordedProgress progress;
            EXPECT_FALSE(clsBERECHNEN(session, &progress).BERECHNUNG());
            ASSERT_EQ(boxes.boxes().size(), 1u);
            EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Auswerten/Neuberechnen"));
            EXPECT_TRUE(boxes.boxes()[0].text.startsWith(QStringLiteral("Laufzeit-Fehler:")));
            if (c.box) {
                EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Laufzeit-Fehler:") + QString::fromUtf8(c.box));
            }
            EXPECT_EQ(progress.values, (std::vector<int>{0}));
            EXPECT_NEAR(get(QStringLiteral("SELECT SP FROM A1 WHERE ID = 1")), 900, 1e-3);
            EXPECT_EQ(get(QStringLiteral("SELECT F FROM A2_1 WHERE ID = 1 AND I1 = 4")), f4);
            EXPECT_EQ(rows("A2_1"), 10);
            EXPECT_EQ(cnn->transactionDepth(), 0);
            TearDown();
        }
    }
}

// A strip of stiffness 0 carries no moment: a point moment of its direction, an edge moment
// or an edge force of its own edge row would be passed to its far end as alternating soil
// pressures. Such a set is refused with one box naming the stiffness and the load, and
// nothing is stored; loads of 0, what the method does not read, loads per section (a plate's
// other edge forces among them) and any stiffness above 0 are computed.
TEST_F(Berechnen, AStripWithoutStiffnessIsRefusedWhereALoadWouldBendIt)
{
    // The box names the first load that would bend the strip and passes over those that do not
    // concern it. With the y strip at stiffness 0, load 0 with MX = 5 is skipped and load 1 with
    // MY = -8 is named. The beam with vertical loads shows what is not read: MY = 30 and the edge
    // row K = 1 do not stop it, and a Null MX counts as no moment.
    const StoredCase cases[] = {
        {"beam, point moment", 0, "UPDATE E2_1 SET EI = 0; INSERT INTO E3 (ID, I1, X, P, MX) VALUES (1, 0, 2.6, 0, 50)",
         "5\r\nE2_1.EI = 0 (K = 0) trägt kein Moment aus E3.MX = 50 (I1 = 0)"},
        {"beam, edge force at the start", 0,
         "UPDATE E2_1 SET EI = 0; INSERT INTO E2_3 (ID, K, Q0, M0, QN, MN) VALUES (1, 0, 10, 0, 0, NULL)",
         "5\r\nE2_1.EI = 0 (K = 0) trägt kein Moment aus E2_3.Q0 = 10 (K = 0)"},
        {"beam, edge moment at the start", 0,
         "UPDATE E2_1 SET EI = 0; INSERT INTO E2_3 (ID, K, Q0, M0, QN, MN) VALUES (1, 0, 0, -2.5, 0, 0)",
         "5\r\nE2_1.EI = 0 (K = 0) trägt kein Moment aus E2_3.M0 = -2.5 (K = 0)"},
        {"beam, edge force at the end", 0,
         "UPDATE E2_1 SET EI = 0; INSERT INTO E2_3 (ID, K, Q0, M0, QN, MN) VALUES (1, 0, NULL, 0, 4, 0)",
         "5\r\nE2_1.EI = 0 (K = 0) trägt kein Moment aus E2_3.QN = 4 (K = 0)"},
        {"beam, edge moment at the end", 0,
         "UPDATE E2_1 SET EI = 0; INSERT INTO E2_3 (ID, K, Q0, M0, QN, MN) VALUES (1, 0, 0, 0, 0, 8)",
         "5\r\nE2_1.EI = 0 (K = 0) trägt kein Moment aus E2_3.MN = 8 (K = 0)"},
        {"beam, the second point load's moment", 0,
         "UPDATE E2_1 SET EI = 0; INSERT INTO E3 (ID, I1, X, P, MX) VALUES (1, 3, 5, 10, -1), (1, 0, 2, 10, 0)",
         "5\r\nE2_1.EI = 0 (K = 0) trägt kein Moment aus E3.MX = -1 (I1 = 3)"},
        {"beam, vertical loads only", 0,
         "UPDATE E2_1 SET EI = 0; INSERT INTO E3 (ID, I1, X, P, MX, MY) VALUES (1, 0, 2.6, 100, 0, 30), (1, 1, 10, "
         "50, NULL, 0); INSERT INTO E2_3 (ID, K, Q0, M0, QN, MN) VALUES (1, 0, 0, 0, 0, 0), (1, 1, 5, 5, 5, 5)",
         nullptr},
        {"beam with stiffness", 0,
         "UPDATE E2_1 SET EI = 0.001; INSERT INTO E3 (ID, I1, X, P, MX) VALUES (1, 0, 2.6, 0, 50); "
         "INSERT INTO E2_3 (ID, K, Q0, M0, QN, MN) VALUES (1, 0, 1, 2, 3, 4)",
         nullptr},
        {"plate, y strip, point moment", 1,
         "UPDATE E2_1 SET EI = 0 WHERE K = 1; INSERT INTO E3 (ID, I1, X, Y, P, MX, MY) VALUES (1, 0, 2, 2, 10, 5, 0), "
         "(1, 1, 4, 3, 10, 0, -8)",
         "5\r\nE2_1.EI = 0 (K = 1) trägt kein Moment aus E3.MY = -8 (I1 = 1)"},
        {"plate, y strip, its own edge force", 1,
         "UPDATE E2_1 SET EI = 0 WHERE K = 1; INSERT INTO E2_3 (ID, K, Q0, M0, QN, MN) VALUES (1, 0, 3, 3, 3, 3), "
         "(1, 1, 0, 0, 2, 0)",
         "5\r\nE2_1.EI = 0 (K = 1) trägt kein Moment aus E2_3.QN = 2 (K = 1)"},
        {"plate, x strip, its own edge moment", 1,
         "UPDATE E2_1 SET EI = 0 WHERE K = 0; INSERT INTO E2_3 (ID, K, Q0, M0, QN, MN) VALUES (1, 0, 0, 4, 0, 0)",
         "5\r\nE2_1.EI = 0 (K = 0) trägt kein Moment aus E2_3.M0 = 4 (K = 0)"},
        {"plate, y strip, the x direction's loads", 1,
         "UPDATE E2_1 SET EI = 0 WHERE K = 1; INSERT INTO E2_3 (ID, K, Q0, M0, QN, MN) VALUES (1, 0, 3, 1, 5, 2); "
         "INSERT INTO E3 (ID, I1, X, Y, P, MX, MY) VALUES (1, 0, 2, 2, 10, 5, 0)",
         nullptr},
    };
    for (const StoredCase& c : cases)
        computeOrRefuse(c);
}

// The bending stiffness has no default: a blank one is refused where the method reads it (a
// beam's strip, both strips of a plate), naming it, and nothing is stored. A beam's unused
// second row may stay blank, and a stiffness of 0 is a value.
TEST_F(Berechnen, ABlankStiffnessIsRefusedWhereTheMethodReadsIt)
{
    // Null and 0 must stay apart: Null is refused with 94, while 0 is computed, as these sets have
    // no load that would bend a strip. For the plate the K in the box tells which of the two
    // strips is blank.
    const StoredCase cases[] = {
        {"beam", 0, "UPDATE E2_1 SET EI = NULL", "94\r\nE2_1.EI = Null (K = 0) fehlt"},
        {"beam, its unused second row", 0, "INSERT INTO E2_1 (ID, K, EI, IT) VALUES (1, 1, NULL, NULL)", nullptr},
        {"beam of stiffness 0", 0, "UPDATE E2_1 SET EI = 0", nullptr},
        {"plate, x strip", 1, "UPDATE E2_1 SET EI = NULL WHERE K = 0", "94\r\nE2_1.EI = Null (K = 0) fehlt"},
        {"plate, y strip", 1, "UPDATE E2_1 SET EI = NULL WHERE K = 1", "94\r\nE2_1.EI = Null (K = 1) fehlt"},
        {"plate of stiffness 0 in y", 1, "UPDATE E2_1 SET EI = 0 WHERE K = 1", nullptr},
    };
    for (const StoredCase& c : cases)
        computeOrRefuse(c);
}

// A table or column of the input or the results that the database lacks ends the run at
// once with one box naming it, whichever answer it gets: the run raises it to the end of the
// command, and the results of the earlier run stay.
TEST_F(Berechnen, AMissingTableOrColumnEndsTheRunWithOneBoxNamingIt)
{
    const struct {
        const char* sql;
        const char* box;
    } cases[] = {
        {"DROP TABLE E3", "Die Tabelle E3 fehlt in der Datenbank"},
        {"DROP TABLE E2_3", "Die Tabelle E2_3 fehlt in der Datenbank"},
        {"ALTER TABLE E2_1 DROP COLUMN EI", "Die Spalte EI fehlt in der Tabelle E2_1"},
        {"ALTER TABLE E2_2 DROP COLUMN P", "Die Spalte P fehlt in der Tabelle E2_2"},
        {"ALTER TABLE E2_3 DROP COLUMN QN", "Die Spalte QN fehlt in der Tabelle E2_3"},
        {"ALTER TABLE E3 DROP COLUMN X", "Die Spalte X fehlt in der Tabelle E3"},
        {"DROP TABLE A2_2", "Die Tabelle A2_2 fehlt in der Datenbank"},
        {"ALTER TABLE A3 DROP COLUMN MY", "Die Spalte MY fehlt in der Tabelle A3"},
        {"ALTER TABLE A1 DROP COLUMN SPS", "Die Spalte SPS fehlt in der Tabelle A1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        SetUp();
        // A plate is used so that the good run fills both directions and the grid, and the scripts
        // can take away tables and columns of the input as well as of the results.
        addInputSet(*cnn, 1, 1, 6, 4, 6, 4, 500, 20, 10);
        cnn->execute(QStringLiteral("INSERT INTO E2_3 (ID, K, Q0, M0, QN, MN) VALUES (1, 0, 0, 0, 0, 0)"));
        cnn->execute(QStringLiteral("INSERT INTO E3 (ID, I1, X, Y, P, MX, MY) VALUES (1, 0, 3, 2, 400, 0, 0)"));
        vb::ScriptedMessages boxes;
        ASSERT_TRUE(clsBERECHNEN(session).BERECHNUNG());
        const double sp = get(QStringLiteral("SELECT SP FROM A1 WHERE ID = 1"));
        cnn->executeScript(QString::fromLatin1(c.sql));
        // Two answers are queued for one expected box, so that a second box would be answered and
        // counted.
        boxes.answer(vb::vbOK);
        boxes.answer(vb::vbOK);
        // Unlike the refusals above, which return false, this error leaves BERECHNUNG as an
        // exception, after its box has been shown.
        EXPECT_THROW(clsBERECHNEN(session).BERECHNUNG(), vb::RtError);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Auswerten/Neuberechnen"));
        EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Laufzeit-Fehler:3000\r\n") + QString::fromUtf8(c.box));
        EXPECT_EQ(boxes.boxes()[0].style, vb::vbOKOnly | vb::vbExclamation);
        // SP is compared for the scripts that do not touch A1. The test is on the letters "A1",
        // which the names A2_2 and A3 do not contain.
        if (!QLatin1String(c.sql).contains(QLatin1String("A1"))) {
            EXPECT_EQ(get(QStringLiteral("SELECT SP FROM A1 WHERE ID = 1")), sp);
        }
        // The 6 + 4 strip rows of the first run are still there; old rows deleted without being
        // restored would lower the count.
        EXPECT_EQ(rows("A2_1"), 6 + 4);
        EXPECT_EQ(cnn->transactionDepth(), 0);
        TearDown();
    }
}

// A value stored as text is no number in either notation: "2,000" would be 2000 kN in English
// and 2 kN in German.
TEST_F(Berechnen, ALoadStoredAsTextIsRefusedInEveryLocale)
{
    addInputSet(*cnn, 1, 0, 10, 1, 10, 0, 1000, 10, 50);
    cnn->execute(QStringLiteral("INSERT INTO E3 (ID, I1, X, P, MX) VALUES (1, 0, 5, '2,000', 0)"));
    // One database serves both locales, because a refused run stores nothing that the second pass
    // could trip over. LocaleScope holds for one pass of the loop.
    for (const vb::Locale& l : {vb::Locale::german(), vb::Locale::english()}) {
        SCOPED_TRACE(l.name.toStdString());
        vb::LocaleScope locale(l);
        vb::ScriptedMessages boxes;
        EXPECT_FALSE(clsBERECHNEN(session).BERECHNUNG());
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text,
                  QStringLiteral("Laufzeit-Fehler:13\r\nE3.P = \"2,000\" (I1 = 0) ist keine Zahl"));
        EXPECT_EQ(rows("A2_1"), 0);
    }
}

// A point load lies on its strip, both ends included: one beyond an end would count in the
// total load and be carried by no section (10 m with 100 kN at 12 m once stored SP 100 and
// SPS 0). Such a set is refused in one box naming the load, and nothing is stored.
TEST_F(Berechnen, APointLoadMustLieOnItsStrip)
{
    struct Case {
        const char* name;
        int bverf;
        // L is a float while X comes from the SQL text. In the case of length 1.1 the two must
        // still count as the same end, although 1.1f is not exactly 1.1.
        float L, B;
        const char* loads; // E3 rows (I1, X, Y, P)
        const char* box;   // after "Laufzeit-Fehler:"; nullptr: computed
    } cases[] = {
        {"beam, beyond its end", 0, 10, 1, "(0, 12, 0, 100)", "9\r\nE3.X = 12 (I1 = 0) liegt außerhalb von 0 bis 10"},
        {"beam, the second of two beyond its end", 0, 10, 1, "(0, 5, 0, 100), (1, 12, 0, 100)",
         "9\r\nE3.X = 12 (I1 = 1) liegt außerhalb von 0 bis 10"},
        {"beam, before its start", 0, 10, 1, "(0, -0.5, 0, 100)", "9\r\nE3.X = -0.5 (I1 = 0) liegt außerhalb von 0 bis 10"},
        {"beam, on both ends (y is no beam's)", 0, 10, 1, "(0, 0, 99, 100), (1, 10, -5, 100)", nullptr},
        {"beam of a decimal length, at its end", 0, 1.1f, 1, "(0, 1.1, 0, 100)", nullptr},
        {"plate, beyond its length", 1, 8, 6, "(0, 9, 3, 500)", "9\r\nE3.X = 9 (I1 = 0) liegt außerhalb von 0 bis 8"},
        {"plate, beyond its width", 1, 8, 6, "(0, 4, 6.5, 500)", "9\r\nE3.Y = 6.5 (I1 = 0) liegt außerhalb von 0 bis 6"},
        {"plate, before its front", 1, 8, 6, "(0, 4, -1, 500)", "9\r\nE3.Y = -1 (I1 = 0) liegt außerhalb von 0 bis 6"},
        {"plate, on two corners", 1, 8, 6, "(0, 0, 0, 500), (1, 8, 6, 500)", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The surface load is 0, so the stored totals consist of the point loads alone and can be
        // compared with their sum.
        addInputSet(*cnn, 1, c.bverf, c.L, c.B, c.bverf ? 8 : 10, 6, 1000, 10, 0);
        // Every opening bracket in the loads gains the set's ID: "(0, 12, 0, 100)" becomes "(1, 0,
        // 12, 0, 100)". The replacement binds to the loads before the + and leaves the column list
        // alone. The loads must therefore hold no other brackets.
        cnn->execute(QStringLiteral("INSERT INTO E3 (ID, I1, X, Y, P) VALUES ") + QString::fromLatin1(c.loads)
                         .replace(QStringLiteral("("), QStringLiteral("(1, ")));
        vb::ScriptedMessages boxes;
        boxes.answer(vb::vbOK);
        const bool computed = clsBERECHNEN(session).BERECHNUNG();
        const double SP = get(QStringLiteral("SELECT SP FROM A1 WHERE ID = 1"));
        if (!c.box) {
            EXPECT_TRUE(computed);
            EXPECT_TRUE(boxes.boxes().empty());
            const double loads = get(QStringLiteral("SELECT SUM(P) FROM E3 WHERE ID = 1"));
            EXPECT_NEAR(SP, loads, 1e-3);
            // This tolerance grows with the load: for two loads of 100 it is 0.2, while SP has to
            // agree within 0.001.
            EXPECT_NEAR(get(QStringLiteral("SELECT SPS FROM A1 WHERE ID = 1")), loads, 1e-3 * loads);
        } else {
            EXPECT_FALSE(computed);
            ASSERT_EQ(boxes.boxes().size(), 1u);
            EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Laufzeit-Fehler:") + QString::fromUtf8(c.box));
            EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Auswerten/Neuberechnen"));
            EXPECT_TRUE(std::isnan(SP));
            // Counts cannot be negative, so a sum of 0 proves all four result tables empty in one
            // check.
            EXPECT_EQ(rows("A2_1") + rows("A2_2") + rows("A2_3") + rows("A3"), 0);
        }
        TearDown();
    }
}
