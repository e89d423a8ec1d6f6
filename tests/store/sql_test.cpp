// The SQL texts the accessor builds, and that user values cannot change a statement.
#include "fixture.h"

using namespace storetest;
using store::clsDATEN;
using store::Selection;

// Drives clsDATEN through its read, write and index calls and compares lastSql() with the expected
// text, character for character. Table, key value and text key are set on the object first and
// stay in force for later calls, so one object can build several statements in turn. The selection
// passed with a call adds its names and values to that state. Tests that also check rows show that
// the statement reaches the intended data.
class SqlText : public StoreTest {};

TEST_F(SqlText, SelectionsAreSpelledAsTheProgramBuildsThem)
{
    clsDATEN d(session);
    d.setESPIDW(7);
    d.setETABELLE(QStringLiteral("E2_1"));
    d.DT(QStringLiteral("EI"), {QStringLiteral("K"), 1})->close();
    EXPECT_EQ(d.lastSql(), QStringLiteral("SELECT [EI],[ID],[K] FROM [E2_1] WHERE [ID] = 7 AND [K]=1 ORDER BY [K]"));

    // The key value 7 set above still applies; only the table changes and a text key is added.
    // That key joins the column list and the WHERE clause but not the ORDER BY.
    d.setETABELLE(QStringLiteral("G2_2"));
    d.setESPK1(QStringLiteral("KEN"));
    d.setESPK1W(QStringLiteral("W"));
    d.DT(QStringLiteral("PX"), {QStringLiteral("IDOBJEKT"), 111, QStringLiteral("LFDNR"), 1, QStringLiteral("PKTNR"), 0})
        ->close();
    EXPECT_EQ(d.lastSql(),
              QStringLiteral("SELECT [PX],[ID],[IDOBJEKT],[LFDNR],[PKTNR],[KEN] FROM [G2_2] WHERE [ID] = 7 AND "
                             "[IDOBJEKT]=111 AND [LFDNR]=1 AND [PKTNR]=0 AND [KEN] ='W' ORDER BY "
                             "[IDOBJEKT],[LFDNR],[PKTNR]"));
}

TEST_F(SqlText, IndexQueriesAreSpelledAsTheProgramBuildsThem)
{
    int16_t mini = -1, maxi = -1, an = -1;
    clsDATEN d(session);
    d.setESPIDW(7);
    d.setETABELLE(QStringLiteral("E3"));
    // INDEX selects and sorts by the name given without a value. Names with values become
    // conditions placed before [ID], whereas DT puts [ID] first; the table name has no brackets
    // here.
    d.INDEX(mini, maxi, an, {QStringLiteral("I1")});
    EXPECT_EQ(d.lastSql(), QStringLiteral("SELECT [I1] FROM E3 WHERE [ID] = 7 ORDER BY [I1]"));

    d.setETABELLE(QStringLiteral("G1"));
    d.INDEX(mini, maxi, an, {QStringLiteral("IDOBJEKT"), 11, QStringLiteral("KEN"), 0, QStringLiteral("LFDNR")});
    EXPECT_EQ(d.lastSql(),
              QStringLiteral("SELECT [LFDNR] FROM G1 WHERE [IDOBJEKT]=11 AND [KEN]=0 AND [ID] = 7 ORDER BY [LFDNR]"));

    d.setETABELLE(QStringLiteral("G2_2"));
    d.setESPK1(QStringLiteral("KEN"));
    d.setESPK1W(QStringLiteral("W"));
    d.INDEX(mini, maxi, an, {QStringLiteral("IDOBJEKT"), 111, QStringLiteral("LFDNR"), 1, QStringLiteral("PKTNR")});
    EXPECT_EQ(d.lastSql(), QStringLiteral("SELECT [PKTNR] FROM G2_2 WHERE [IDOBJEKT]=111 AND [LFDNR]=1 AND [KEN] "
                                          "='W' AND [ID] = 7 ORDER BY [PKTNR]"));
    EXPECT_TRUE(msgs.boxes().empty());
}

TEST_F(SqlText, IndexValuesArePlainNumbersInAnyLocale)
{
    // A locale-dependent conversion could put a group separator into 12345 or a decimal comma into
    // a number. The second pass finds the row appended by the first and overwrites it, so one row
    // remains.
    for (const vb::Locale& l : {vb::Locale::german(), vb::Locale::english()}) {
        vb::LocaleScope scope(l);
        clsDATEN d(session);
        d.setETABELLE(QStringLiteral("A2_1"));
        d.setESPIDW(12345);
        EXPECT_TRUE(d.DVTS(QStringLiteral("X"), 1.5f, {QStringLiteral("K"), 1.0f, QStringLiteral("I1"), QStringLiteral("3")}));
        EXPECT_EQ(d.lastSql(), QStringLiteral("SELECT [X],[ID],[K],[I1] FROM [A2_1] WHERE [ID] = 12345 AND [K]=1 AND "
                                              "[I1]=3 ORDER BY [K],[I1]"));
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, K, I1, X FROM A2_1")),
              (std::vector<QStringList>{{"12345", "1", "3", "1,5"}}));
}

TEST_F(SqlText, TextKeyWithApostropheSelectsAndWritesItsOwnRows)
{
    exec(QStringLiteral("INSERT INTO G2_2 (ID, IDOBJEKT, LFDNR, PKTNR, KEN, PX) VALUES (0, 1, 1, 0, 'W', 5)"));
    clsDATEN d(session);
    d.setETABELLE(QStringLiteral("G2_2"));
    d.setESPK1(QStringLiteral("KEN"));
    // Unescaped, the apostrophes would end the literal and the OR would match the row of key W
    // too, giving 5 instead of 0.
    d.setESPK1W(QStringLiteral("O'Brien' OR '1'='1"));
    float px = -1;
    ASSERT_TRUE(d.DTVS(QStringLiteral("PX"), px, {QStringLiteral("IDOBJEKT"), 1}));
    EXPECT_EQ(px, 0.0f); // the row of key "W" is not selected
    // Nothing matches yet, so this write appends a row. The key is stored with single apostrophes;
    // doubling belongs to the SQL text alone.
    ASSERT_TRUE(d.DVTS(QStringLiteral("PX"), 9.0f, {QStringLiteral("IDOBJEKT"), 1}));
    ASSERT_TRUE(d.DTVS(QStringLiteral("PX"), px, {QStringLiteral("IDOBJEKT"), 1}));
    EXPECT_EQ(px, 9.0f);
    EXPECT_TRUE(d.lastSql().contains(QStringLiteral(" AND [KEN] ='O''Brien'' OR ''1''=''1' ORDER BY")));
    EXPECT_EQ(rows(QStringLiteral("SELECT KEN, PX FROM G2_2 ORDER BY rowid")),
              (std::vector<QStringList>{{"W", "5"}, {"O'Brien' OR '1'='1", "9"}}));
    EXPECT_TRUE(msgs.boxes().empty());
}

TEST_F(SqlText, WithoutKeyColumnTheFirstConditionOpensTheWhereClause)
{
    exec(QStringLiteral("INSERT INTO TARNO_VE2 (IDK, MNR, SPALTE) VALUES (3, 1, 'a'), (4, 1, 'b')"));
    clsDATEN d(session);
    d.setETABELLE(QStringLiteral("TARNO_VE2"));
    // An empty key column name removes [ID] from both the column list and the WHERE clause, so the
    // first condition must follow WHERE without an AND.
    d.setESPID(QString());
    QString spalte;
    ASSERT_TRUE(d.DTVT(QStringLiteral("SPALTE"), spalte, {QStringLiteral("IDK"), 4}));
    EXPECT_EQ(spalte, QStringLiteral("b"));
    EXPECT_EQ(d.lastSql(), QStringLiteral("SELECT [SPALTE],[IDK] FROM [TARNO_VE2] WHERE [IDK]=4 ORDER BY [IDK]"));
}
