// Column writes and reads: rows pair with elements by position in index order; writes
// update, append and delete the surplus of their selection, and nothing outside it.
#include "fixture.h"

#include <QCoreApplication>

using namespace storetest;
using store::clsDATEN;
using store::Selection;

// Writes single values and arrays through clsDATEN, then inspects the tables directly. Values meet
// the rows of the selection one by one: existing rows are updated, missing ones appended, and
// leftover rows deleted. Key, index values and text key both limit the selection and fill appended
// rows. The fixture's yields counter shows how often a write gives way to events, and msgs holds
// the boxes of failed writes.
class ColumnWrite : public SetSevenTest {
protected:
    // Five E3 rows of set 7 inserted out of index order, and one of set 8.
    void fivePointLoads()
    {
        // P is ten times I1. Insertion order differs from index order, so pairing by insertion
        // would change the wrong rows.
        for (int i1 : {3, 0, 4, 1, 2})
            exec(QStringLiteral("INSERT INTO E3 (ID, I1, P) VALUES (7, ?, ?)"),
                 {vb::Variant(int32_t(i1)), vb::Variant(double(i1 * 10))});
        exec(QStringLiteral("INSERT INTO E3 (ID, I1, P) VALUES (8, 0, 99)"));
    }
};

TEST_F(ColumnWrite, ThreeValuesOverFiveRowsUpdateThreeInIndexOrderAndDeleteTwo)
{
    fivePointLoads();
    clsDATEN d(session);
    d.setETABELLE(QStringLiteral("E3"));
    // The accessor is given no key here; it already carries set 7 when constructed.
    ASSERT_EQ(d.ESPIDW(), 7);
    // I1 has no value, so it sorts without restricting: rows 0, 1 and 2 take the three values, and
    // rows 3 and 4 are deleted.
    ASSERT_TRUE(d.DVTSF(QStringLiteral("P"), {1.5f, 2.5f, 3.5f}, {QStringLiteral("I1")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT I1, P FROM E3 WHERE ID=7 ORDER BY I1")),
              (std::vector<QStringList>{{"0", "1,5"}, {"1", "2,5"}, {"2", "3,5"}}));
    EXPECT_EQ(rows(QStringLiteral("SELECT P FROM E3 WHERE ID=8")), (std::vector<QStringList>{{"99"}}));
    // One yield for each value written; the two deletions add none.
    EXPECT_EQ(yields, 3);
}

TEST_F(ColumnWrite, FiveValuesOverTwoRowsAppendThreeCarryingKeyIndexAndTextKeys)
{
    // The first two rows match the selection and are updated. The third differs in LFDNR and must
    // survive with its 50.
    exec(QStringLiteral("INSERT INTO G2_2 (ID, IDOBJEKT, LFDNR, PKTNR, KEN, PX) VALUES "
                        "(7, 111, 1, 0, 'W', 1), (7, 111, 1, 0, 'W', 2), (7, 111, 2, 0, 'W', 50)"));
    clsDATEN d(session);
    d.setETABELLE(QStringLiteral("G2_2"));
    d.setESPK1(QStringLiteral("KEN"));
    d.setESPK1W(QStringLiteral("W"));
    // PKTNR is named without a value, so appended rows have nothing to store there and get Null,
    // while ID, IDOBJEKT, LFDNR and KEN are filled from the selection.
    ASSERT_TRUE(d.DVTSF(QStringLiteral("PX"), {10, 20, 30, 40, 50},
                        {QStringLiteral("IDOBJEKT"), 111, QStringLiteral("LFDNR"), 1, QStringLiteral("PKTNR")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, IDOBJEKT, LFDNR, PKTNR, KEN, PX FROM G2_2 WHERE LFDNR=1 ORDER BY rowid")),
              (std::vector<QStringList>{{"7", "111", "1", "0", "W", "10"},
                                        {"7", "111", "1", "0", "W", "20"},
                                        {"7", "111", "1", "Null", "W", "30"},
                                        {"7", "111", "1", "Null", "W", "40"},
                                        {"7", "111", "1", "Null", "W", "50"}}));
    EXPECT_EQ(rows(QStringLiteral("SELECT PX FROM G2_2 WHERE LFDNR=2")), (std::vector<QStringList>{{"50"}}));
    EXPECT_EQ(yields, 5);
}

TEST_F(ColumnWrite, SingleValueLeavesOneRowAndKeepsOtherIndexValues)
{
    exec(QStringLiteral("INSERT INTO E2_1 (ID, K, EI) VALUES (7, 0, 1), (7, 0, 2), (7, 0, 3), (7, 1, 4)"));
    clsDATEN d(session);
    d.setETABELLE(QStringLiteral("E2_1"));
    // A single value acts like an array of one: the first of the three rows with K 0 takes 5 and
    // the other two are deleted. The row with K 1 lies outside the selection.
    ASSERT_TRUE(d.DVTS(QStringLiteral("EI"), 5.0f, {QStringLiteral("K"), 0}));
    EXPECT_EQ(rows(QStringLiteral("SELECT K, EI FROM E2_1 ORDER BY rowid")),
              (std::vector<QStringList>{{"0", "5"}, {"1", "4"}}));
    EXPECT_EQ(yields, 1);
}

TEST_F(ColumnWrite, SingleValueOnEmptySelectionAppendsKeyAndIndexValues)
{
    clsDATEN d(session);
    d.setETABELLE(QStringLiteral("A2_1"));
    // Both index names carry values, so the appended row is complete and a later call with the
    // same selection finds it again.
    ASSERT_TRUE(d.DVTI(QStringLiteral("M"), int16_t(3), {QStringLiteral("K"), 1, QStringLiteral("I1"), 4}));
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, K, I1, M FROM A2_1")), (std::vector<QStringList>{{"7", "1", "4", "3"}}));
}

TEST_F(ColumnWrite, EmptyTextIsStoredAsNullAndReadsAsTheCallersInitialValue)
{
    clsDATEN d(session);
    // No table is set, and the value lands in E1, the table a new accessor starts with here.
    ASSERT_TRUE(d.DVTT(QStringLiteral("KOM"), QString()));
    EXPECT_EQ(rows(QStringLiteral("SELECT KOM FROM E1 WHERE ID=7")), (std::vector<QStringList>{{"Null"}}));
    QString kom = QStringLiteral("old");
    ASSERT_TRUE(d.DTVT(QStringLiteral("KOM"), kom));
    EXPECT_EQ(kom, QString());
    std::vector<QString> arr{QStringLiteral("keep")};
    // The same Null that empties a single variable leaves an array element alone, so a caller
    // reusing an array keeps old text in it.
    ASSERT_TRUE(d.DTVTF(QStringLiteral("KOM"), arr));
    EXPECT_EQ(arr[0], QStringLiteral("keep"));
}

TEST_F(ColumnWrite, ArrayWritesUpdateAppendAndDelete)
{
    struct Case {
        int rowsBefore;
        std::vector<float> values;
    };
    // In turn: two updates and two deletions, two updates and two appends, one append into an
    // empty table, and an empty array that deletes all three rows.
    for (const Case& c : {Case{4, {1, 2}}, Case{2, {1, 2, 3, 4}}, Case{0, {1}}, Case{3, {}}}) {
        exec(QStringLiteral("DELETE FROM A2_3"));
        for (int i = 0; i < c.rowsBefore; ++i)
            exec(QStringLiteral("INSERT INTO A2_3 (ID, K, I1, X) VALUES (7, 0, ?, -1)"), {vb::Variant(int32_t(i))});
        clsDATEN d(session);
        d.setETABELLE(QStringLiteral("A2_3"));
        // Rows told apart by position alone (I1 named without a value would sort the
        // appended rows, which carry no I1, first).
        ASSERT_TRUE(d.DVTSF(QStringLiteral("X"), c.values, {QStringLiteral("K"), 0}));
        // The -99 would show any element the read did not fill. With no values the read finds no
        // rows and still succeeds.
        std::vector<float> back(c.values.size(), -99.0f);
        ASSERT_TRUE(d.DTVSF(QStringLiteral("X"), back, {QStringLiteral("K"), 0}));
        EXPECT_EQ(back, c.values) << c.rowsBefore << " rows before";
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM A2_3"))[0][0], QString::number(c.values.size()));
    }
    EXPECT_TRUE(msgs.boxes().empty());
}

TEST_F(ColumnWrite, TextTypedInTheUsersLocaleLandsAsNumber)
{
    clsDATEN d(session);
    d.setETABELLE(QStringLiteral("E2"));
    // The decimal comma is read by the user's locale before storing. SQLite's typeof then tells a
    // real number from text that merely looks like one, which a comparison of displayed values
    // could not.
    ASSERT_TRUE(d.DVTT(QStringLiteral("L"), QStringLiteral("12,5")));
    ASSERT_TRUE(d.DVTT(QStringLiteral("BVERF"), QStringLiteral("1")));
    auto rs = cnn->openRecordset(QStringLiteral("SELECT typeof(L), L, typeof(BVERF) FROM E2"));
    EXPECT_EQ(vb::CStr(rs->value(0)), QStringLiteral("real"));
    EXPECT_EQ(vb::CDbl(rs->value(1)), 12.5);
    EXPECT_EQ(vb::CStr(rs->value(2)), QStringLiteral("integer"));
}

TEST_F(ColumnWrite, FailedWriteShowsTheBoxAndKeepsRowsSavedBefore)
{
    exec(QStringLiteral("INSERT INTO E3 (ID, I1, X) VALUES (7, 0, 1), (7, 1, 2), (7, 2, 3)"));
    clsDATEN d(session);
    d.setETABELLE(QStringLiteral("E3"));
    msgs.answer(vb::vbOK);
    // "4" is saved before "abc" fails on the numeric column. The write stops there without undoing
    // the first row, and since deletion of surplus rows comes after the values, nothing is
    // removed.
    EXPECT_FALSE(d.DVTTF(QStringLiteral("X"), {QStringLiteral("4"), QStringLiteral("abc"), QStringLiteral("6")},
                         {QStringLiteral("I1")}));
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.boxes()[0].text, QStringLiteral("Werte können nicht in Spalte X der Tabelle E3 gespeichert werden!"));
    EXPECT_EQ(msgs.boxes()[0].title, QStringLiteral("Datenfehler"));
    EXPECT_EQ(msgs.boxes()[0].style, vb::vbOKOnly | vb::vbExclamation);
    // Row 0 was saved, row 1 kept its value, row 2 was neither updated nor deleted.
    EXPECT_EQ(rows(QStringLiteral("SELECT X FROM E3 ORDER BY I1")), (std::vector<QStringList>{{"4"}, {"2"}, {"3"}}));

    msgs.clear();
    msgs.answer(vb::vbOK);
    // No row has I1 5, so this would be an append; the failed conversion must not leave a
    // half-filled row behind. Unlike the array box, this one names the value.
    EXPECT_FALSE(d.DVTT(QStringLiteral("X"), QStringLiteral("x1"), {QStringLiteral("I1"), 5}));
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.boxes()[0].text,
              QStringLiteral("Wert x1 kann nicht in die Spalte X der Tabelle E3 gespeichert werden!"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM E3 WHERE I1=5"))[0][0], QStringLiteral("0"));
}

TEST_F(ColumnWrite, WithoutHookEachRowLetsPendingEventsRun)
{
    store::setYieldHook(nullptr, nullptr); // the real event loop
    clsDATEN d(session);
    d.setETABELLE(QStringLiteral("E3"));
    int ran = 0;
    // Queued, so it cannot run at once but only when the write lets the event loop work. It runs
    // at one of the two yields and is then used up, hence 1 and not 2.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { ++ran; }, Qt::QueuedConnection);
    ASSERT_TRUE(d.DVTSF(QStringLiteral("P"), {1.0f, 2.0f}, {QStringLiteral("I1")}));
    EXPECT_EQ(ran, 1);
}
