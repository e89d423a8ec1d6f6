// Whether stored results are those of their input as it is stored: computed beam and plate
// sets, then their results or their input changed behind the computation's back.
#include "compute/clsBERECHNEN.h"
#include "compute/resultcheck.h"
#include "platform/vb/messages.h"
#include "project_fixture.h"
#include "support/qstring_print.h"
#include "support/retype.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace compute;
using namespace compute::testing;

namespace {

const char* kindName(ResultFault::Kind k)
{
    switch (k) {
    case ResultFault::NoHeader: return "NoHeader";
    case ResultFault::Uncomputable: return "Uncomputable";
    case ResultFault::Missing: return "Missing";
    case ResultFault::Duplicate: return "Duplicate";
    case ResultFault::Empty: return "Empty";
    case ResultFault::Differs: return "Differs";
    case ResultFault::Stray: return "Stray";
    }
    return "?";
}

class ResultCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        cnn = db::Connection::memory();
        session = makeProject(cnn);
    }
    void TearDown() override { session = {}; }

    // A 10 m beam of 20 sections, or an 8 x 6 m plate of 8 x 6 sections, with a point load,
    // computed.
    void computed(bool plate)
    {
        if (plate)
            addInputSet(*cnn, 1, 1, 8, 6, 8, 6, 1000, 30, 20);
        else
            addInputSet(*cnn, 1, 0, 10, 1, 20, 0, 1000, 10, 5);
        cnn->execute(QStringLiteral("INSERT INTO E3 (ID, I1, X, Y, P, MX, MY) VALUES (1, 0, 2.5, 2, 100, 0, 0)"));
        vb::ScriptedMessages boxes;
        ASSERT_TRUE(clsBERECHNEN(session).BERECHNUNG());
        ASSERT_TRUE(boxes.boxes().empty());
    }

    std::vector<ResultFault> check()
    {
        InputSet in;
        EXPECT_TRUE(readInput(session, in));
        return checkResults(in, readStoredResults(*cnn, 1));
    }

    // Each fault as "kind table", or with its first row, column and count.
    static QStringList brief(const std::vector<ResultFault>& faults)
    {
        QStringList out;
        for (const ResultFault& f : faults)
            out << QStringLiteral("%1 %2").arg(QLatin1String(kindName(f.kind)), f.table).trimmed();
        return out;
    }
    static QStringList detailed(const std::vector<ResultFault>& faults)
    {
        QStringList out;
        for (const ResultFault& f : faults)
            out << QStringLiteral("%1 %2 %3 %4 %5 x%6")
                       .arg(QLatin1String(kindName(f.kind)), f.table)
                       .arg(f.k1)
                       .arg(f.k2)
                       .arg(f.column)
                       .arg(f.rows);
        return out;
    }

    std::shared_ptr<db::Connection> cnn;
    store::Session session;
};

} // namespace

TEST_F(ResultCheck, FreshResultsOfABeamAndAPlateAreThoseOfTheirInput)
{
    for (bool plate : {false, true}) {
        SetUp();
        computed(plate);
        EXPECT_EQ(detailed(check()), QStringList()) << plate;
        // Saving the set again without a change marks the results not current; they are
        // still those of the input.
        cnn->execute(QStringLiteral("UPDATE A1 SET BONEU = 1"));
        cnn->execute(QStringLiteral("UPDATE E1 SET KOM = 'gespeichert'"));
        EXPECT_EQ(detailed(check()), QStringList()) << plate;
    }
}

TEST_F(ResultCheck, IncompleteResultRows)
{
    struct Case {
        const char* what;
        bool plate;
        const char* sql;
        QStringList faults; // detailed
    } cases[] = {
        {"a section row missing", false, "DELETE FROM A2_1 WHERE I1 = 5", {"Missing A2_1 0 5  x1"}},
        {"the last point of the moment line missing", false, "DELETE FROM A2_3 WHERE I1 = 21",
         {"Missing A2_3 0 21  x1"}},
        {"a section row twice", false, "INSERT INTO A2_1 SELECT * FROM A2_1 WHERE I1 = 3",
         {"Duplicate A2_1 0 3  x1"}},
        {"a soil pressure Null", false, "UPDATE A2_1 SET S = NULL WHERE I1 = 7", {"Empty A2_1 0 7 S x1"}},
        {"a row without its keys", false, "UPDATE A2_2 SET I1 = NULL WHERE I1 = 4",
         {"Missing A2_2 0 4  x1", "Stray A2_2 0 -1  x1"}},
        {"a row at a negative section", false, "INSERT INTO A2_1 (ID, K, I1, S) VALUES (1, 0, -1, 5)",
         {"Stray A2_1 0 -1  x1"}},
        {"a row of the y direction on a beam", false, "INSERT INTO A2_1 (ID, K, I1, S) VALUES (1, 1, 0, 5)",
         {"Stray A2_1 1 0  x1"}},
        {"a grid point missing", true, "DELETE FROM A3 WHERE I1 = 7 AND I2 = 5", {"Missing A3 7 5  x1"}},
        {"a grid row missing", true, "DELETE FROM A3 WHERE I1 = 2", {"Missing A3 2 0  x6"}},
        {"a grid point twice", true, "INSERT INTO A3 SELECT * FROM A3 WHERE I1 = 0 AND I2 = 1",
         {"Duplicate A3 0 1  x1"}},
        {"a settlement Null", true, "UPDATE A3 SET F = NULL WHERE I1 = 4 AND I2 = 2", {"Empty A3 4 2 F x1"}},
        {"a y strip row missing", true, "DELETE FROM A2_1 WHERE K = 1 AND I1 = 0", {"Missing A2_1 1 0  x1"}},
        {"no totals row", false, "DELETE FROM A1", {"NoHeader A1 0 0  x1"}},
        {"two totals rows", false, "INSERT INTO A1 (ID, BONEU) VALUES (1, 0)", {"Duplicate A1 0 0  x1"}},
        {"no load sum", true, "UPDATE A1 SET SP = NULL", {"Empty A1 0 0 SP x1"}},
        {"a load sum that is not the input's", false, "UPDATE A1 SET SP = SP + 1", {"Differs A1 0 0 SP x1"}},
        // Left over by a computation with more sections: beyond the input's sections, where
        // nothing reads them.
        {"a row beyond the last section", false, "INSERT INTO A2_1 (ID, K, I1, S) VALUES (1, 0, 32767, 5)", {}},
        {"a grid point beyond the grid", true, "INSERT INTO A3 (ID, I1, I2, S) VALUES (1, 32767, 32767, 5)", {}},
        {"grid points of a beam", false, "INSERT INTO A3 (ID, I1, I2, S) VALUES (1, 0, 0, 5)", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        computed(k.plate);
        cnn->execute(QString::fromLatin1(k.sql));
        EXPECT_EQ(detailed(check()), k.faults);
    }
}

// A run stores numbers: a result held as text is refused where it is read, naming table,
// column, value and row, also one that the program's own reading takes for the very number
// the run gives (10 in hexadecimal, with a D exponent, ...). The column is declared without
// a type, so that SQLite keeps a text as text and a real as real.
TEST_F(ResultCheck, ResultsHeldAsTextAreRefused)
{
    struct Case {
        const char* what;
        bool plate;
        const char* table;
        const char* column;
        const char* sql;
        const char* refusal; // nullptr: the results are those of the input
    } cases[] = {
        {"the beam's end in hexadecimal", false, "A2_2", "X", "UPDATE A2_2 SET X = '&HA' WHERE I1 = 20",
         "A2_2.X = \"&HA\" (K = 0, I1 = 20) ist keine Zahl"},
        {"with a D exponent", false, "A2_2", "X", "UPDATE A2_2 SET X = '10d0' WHERE I1 = 20",
         "A2_2.X = \"10d0\" (K = 0, I1 = 20) ist keine Zahl"},
        {"with an E exponent", false, "A2_2", "X", "UPDATE A2_2 SET X = '1e1' WHERE I1 = 20",
         "A2_2.X = \"1e1\" (K = 0, I1 = 20) ist keine Zahl"},
        {"after a blank", false, "A2_2", "X", "UPDATE A2_2 SET X = ' 10' WHERE I1 = 20",
         "A2_2.X = \" 10\" (K = 0, I1 = 20) ist keine Zahl"},
        {"no number at all", false, "A2_3", "Q", "UPDATE A2_3 SET Q = 'abc' WHERE I1 = 2",
         "A2_3.Q = \"abc\" (K = 0, I1 = 2) ist keine Zahl"},
        {"the load sum in hexadecimal", false, "A1", "SP", "UPDATE A1 SET SP = printf('&H%X', CAST(SP AS INTEGER))",
         "A1.SP = \"&H96\" ist keine Zahl"},
        {"a settlement in German notation", true, "A3", "F", "UPDATE A3 SET F = '4,5' WHERE I1 = 4 AND I2 = 2",
         "A3.F = \"4,5\" (I1 = 4, I2 = 2) ist keine Zahl"},
        {"the beam's end as a real", false, "A2_2", "X", "UPDATE A2_2 SET X = 10.0 WHERE I1 = 20", nullptr},
        {"the load sum as a whole number", false, "A1", "SP", "UPDATE A1 SET SP = CAST(SP AS INTEGER)", nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        computed(k.plate);
        testsupport::retypeColumn(*cnn, QString::fromLatin1(k.table), QString::fromLatin1(k.column),
                                  QStringLiteral("BLOB"));
        cnn->execute(QString::fromLatin1(k.sql));
        if (!k.refusal) {
            EXPECT_EQ(detailed(check()), QStringList());
            continue;
        }
        try {
            readStoredResults(*cnn, 1);
            ADD_FAILURE() << "not refused";
        } catch (const vb::RtError& e) {
            EXPECT_EQ(e.number(), 13);
            EXPECT_EQ(e.description(), QString::fromLatin1(k.refusal));
        }
    }
}

TEST_F(ResultCheck, InputChangedAfterTheComputation)
{
    struct Case {
        const char* what;
        bool plate;
        const char* sql;
        QStringList faults; // brief
    } cases[] = {
        // The load sum grows with the length; every position and value moves.
        {"length", false, "UPDATE E2 SET L = 20", {"Differs A1", "Differs A2_1", "Differs A2_2", "Differs A2_3"}},
        {"more sections", false, "UPDATE E2_1 SET IT = 40",
         {"Missing A2_1", "Differs A2_1", "Missing A2_2", "Differs A2_2", "Missing A2_3", "Differs A2_3"}},
        // The rows beyond the tenth section are left over; those inside have moved.
        {"fewer sections", false, "UPDATE E2_1 SET IT = 10", {"Differs A2_1", "Differs A2_2", "Differs A2_3"}},
        // Nothing of the load sum changes, but the stiffness changes every deflection.
        {"stiffness", false, "UPDATE E2_1 SET EI = 2000", {"Differs A2_1", "Differs A2_2", "Differs A2_3"}},
        {"bedding", false, "UPDATE E2_2 SET KM = 20", {"Differs A2_1", "Differs A2_2", "Differs A2_3"}},
        {"a point load", false, "UPDATE E3 SET P = 150", {"Differs A1", "Differs A2_1", "Differs A2_2", "Differs A2_3"}},
        {"an edge moment", false, "INSERT INTO E2_3 (ID, K, Q0, M0, QN, MN) VALUES (1, 0, 0, 10, 0, 0)",
         {"Differs A2_1", "Differs A2_2", "Differs A2_3"}},
        // With even bedding and loads the x strip is the beam, and the totals stay (the soil
        // reaction, summed over the grid now, balances the same loads); the y strip and grid
        // are missing. The beam's point load, whose y a beam does not read, is put on the
        // plate's width: off it, it would be refused.
        {"a beam that became a plate", false,
         "UPDATE E2 SET BVERF = 1; UPDATE E3 SET Y = 0.5; INSERT INTO E2_1 (ID, K, EI, IT) VALUES (1, 1, 1000, 4); "
         "INSERT INTO E2_2 (ID, K, KM, P) VALUES (1, 2, 10, 5), (1, 3, 10, 5)",
         {"Missing A2_1", "Missing A2_2", "Missing A2_3", "Missing A3"}},
        // The other way round the x strip and the totals are the beam's; the plate's y strip
        // has no place in a beam (its grid lies beyond a beam's, unread).
        {"a plate that became a beam", true, "UPDATE E2 SET BVERF = 0", {"Stray A2_1", "Stray A2_2", "Stray A2_3"}},
        {"the width of a plate", true, "UPDATE E2 SET B = 7",
         {"Differs A1", "Differs A2_1", "Differs A2_2", "Differs A2_3", "Differs A3"}},
        // The x strip stays; the y strip's first four sections and the grid's first four
        // columns have moved.
        {"sections of a plate's y strip", true, "UPDATE E2_1 SET IT = 4 WHERE K = 1",
         {"Differs A2_1", "Differs A2_2", "Differs A2_3", "Differs A3"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        computed(k.plate);
        cnn->executeScript(QString::fromLatin1(k.sql));
        EXPECT_EQ(brief(check()), k.faults) << detailed(check()).join(QStringLiteral("; ")).toStdString();
    }
}

// 8000 x 8000 sections over a grid of 48 rows: not computed to show it. (Stored, such an
// input is refused by its reading; the check itself takes any input.)
TEST_F(ResultCheck, AGridFarLargerThanTheStoredOneIsMissingWithoutComputingIt)
{
    computed(true);
    InputSet in;
    ASSERT_TRUE(readInput(session, in));
    in.IT[0] = in.IT[1] = 8000;
    EXPECT_EQ(detailed(checkResults(in, readStoredResults(*cnn, 1))),
              QStringList{QStringLiteral("Missing A3 -1 -1  x%1").arg(8000 * 8000 - 48)});
}

TEST_F(ResultCheck, ResultsInMemoryAreThoseTheComputationStores)
{
    // The expected results come from the same run as the stored ones: a plate's values agree
    // row by row, and an input that cannot be computed has none.
    computed(true);
    InputSet in;
    ASSERT_TRUE(readInput(session, in));
    const std::optional<ResultSet> expected = resultsOf(in);
    ASSERT_TRUE(expected);
    const ResultSet stored = readStoredResults(*cnn, 1);
    EXPECT_EQ(expected->A3.size(), 48u);
    EXPECT_EQ(stored.A3.size(), 48u);
    EXPECT_EQ(expected->A2_3.size(), size_t(8 + 2 + 6 + 2));
    EXPECT_EQ(stored.A3.values, expected->A3.values);
    EXPECT_EQ(stored.SP, expected->SP);
    in.L = 0;
    EXPECT_FALSE(resultsOf(in));
}
