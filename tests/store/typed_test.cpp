// Typed reads: the Null rule, the runtime's conversions in the user's locale, the boxes.
#include "fixture.h"
#include "support/errorof.h"

using namespace storetest;
using store::clsDATEN;
using store::Selection;

// Reads single values, arrays and collections from rows of set 7 and checks both the result and
// what happens to the caller's variable. A missing row or a Null empties a single variable, while
// array elements keep what they held. A failed conversion of a single value is thrown to the
// caller without a box; a selection that cannot be opened shows a box and returns false. Message
// answers are queued before the call that shows the box.
class TypedRead : public SetSevenTest {};

TEST_F(TypedRead, MissingRowAndNullGiveEmptyValuesAndSucceed)
{
    exec(QStringLiteral("INSERT INTO G1 (ID, IDOBJEKT) VALUES (7, 2)")); // every value Null
    clsDATEN d(session);
    d.setETABELLE(QStringLiteral("G1"));
    for (int obj : {1, 2}) { // 1: no row, 2: Null values
        const Selection s{QStringLiteral("IDOBJEKT"), obj};
        // Every variable starts with a value that is not empty, so a read that succeeds without
        // assigning would be noticed.
        float xp = 5;
        int16_t wi = 5;
        int32_t fb = 5;
        bool sf = true;
        QString txt = QStringLiteral("x");
        double yp = 5;
        vb::DateValue date{5};
        vb::Variant v(int16_t(5));
        EXPECT_TRUE(d.DTVS(QStringLiteral("XP"), xp, s));
        EXPECT_TRUE(d.DTVI(QStringLiteral("WI"), wi, s));
        EXPECT_TRUE(d.DTVL(QStringLiteral("FB"), fb, s));
        EXPECT_TRUE(d.DTVB(QStringLiteral("SF"), sf, s));
        EXPECT_TRUE(d.DTVT(QStringLiteral("TXT"), txt, s));
        EXPECT_TRUE(d.DTVD(QStringLiteral("YP"), yp, s));
        EXPECT_TRUE(d.DTVA(QStringLiteral("XP"), date, s));
        EXPECT_TRUE(d.DTVV(QStringLiteral("XP"), v, s));
        EXPECT_EQ(xp, 0.0f);
        EXPECT_EQ(wi, 0);
        EXPECT_EQ(fb, 0);
        EXPECT_FALSE(sf);
        EXPECT_EQ(txt, QString());
        EXPECT_EQ(yp, 0.0);
        EXPECT_EQ(date.days, 0.0);
        // The Variant becomes Empty, not Null, even when the stored value is Null.
        EXPECT_TRUE(v.isEmpty());
    }
    EXPECT_TRUE(msgs.boxes().empty());
}

TEST_F(TypedRead, ValuesComeBackInTheirColumnTypes)
{
    exec(QStringLiteral("INSERT INTO G1 (ID, IDOBJEKT, XP, WI, FB, SF, TXT) VALUES (7, 1, 0.1, 45, 70000, 1, 'Mx')"));
    clsDATEN d(session);
    d.setETABELLE(QStringLiteral("G1"));
    vb::Variant xp, wi, fb, sf, txt;
    // No selection is given, so the set's key alone picks the row.
    ASSERT_TRUE(d.DTVV(QStringLiteral("XP"), xp) && d.DTVV(QStringLiteral("WI"), wi) && d.DTVV(QStringLiteral("FB"), fb)
                && d.DTVV(QStringLiteral("SF"), sf) && d.DTVV(QStringLiteral("TXT"), txt));
    // Comparing with 0.1f matters: 0.1 as a Double is a different number. Likewise 70000 is beyond
    // the 16-bit limit of 32767 and has to come back as a 32-bit integer.
    EXPECT_EQ(xp, vb::Variant(0.1f)); // a Single, read back as float
    EXPECT_EQ(wi, vb::Variant(int16_t(45)));
    EXPECT_EQ(fb, vb::Variant(int32_t(70000)));
    EXPECT_EQ(sf, vb::Variant(true));
    EXPECT_EQ(txt, vb::Variant("Mx"));
}

TEST_F(TypedRead, IntegerReadsRoundHalvesToEvenAndTextFollowsTheLocale)
{
    struct Case {
        const char* stored; // into the text column TXT of G1
        bool german;
        int16_t expected; // -99: no number in that locale
    };
    // In German the comma is the decimal sign, so "2,5" gives 2 and "3,5" gives 4, both halves
    // going to the even neighbour. The point only groups digits: "1.500" is 1500, but "2.5" is no
    // number. English swaps the two signs.
    const Case cases[] = {{"2.5", true, -99}, {"3,5", true, 4}, {"2,5", true, 2}, {"2,5", false, -99},
                          {"2.5", false, 2}, {"-1,5", true, -2}, {"1.500", true, 1500}, {"1,500", false, 1500}};
    clsDATEN d(session);
    d.setETABELLE(QStringLiteral("G1"));
    for (const Case& c : cases) {
        vb::LocaleScope l(c.german ? vb::Locale::german() : vb::Locale::english());
        // One row at a time, since every case is stored under the same key and read without an
        // index.
        exec(QStringLiteral("DELETE FROM G1"));
        exec(QStringLiteral("INSERT INTO G1 (ID, TXT) VALUES (7, ?)"), {vb::Variant(c.stored)});
        int16_t i = -99;
        if (c.expected == -99) {
            // The mismatch arrives as an exception; the return value of DTVI is never reached.
            EXPECT_EQ(testsupport::errorOf([&] { d.DTVI(QStringLiteral("TXT"), i); }), vb::err::TypeMismatch)
                << c.stored << (c.german ? " de" : " en");
            continue;
        }
        ASSERT_TRUE(d.DTVI(QStringLiteral("TXT"), i)) << c.stored;
        EXPECT_EQ(i, c.expected) << c.stored << (c.german ? " de" : " en");
    }
    // Stored Singles.
    for (auto [stored, expected] : {std::pair{2.5, 2}, std::pair{3.5, 4}}) {
        exec(QStringLiteral("DELETE FROM G1"));
        // A stored number is rounded by the same rule but without passing through text, so the
        // locale plays no part.
        exec(QStringLiteral("INSERT INTO G1 (ID, XP) VALUES (7, ?)"), {vb::Variant(stored)});
        int16_t i = -99;
        ASSERT_TRUE(d.DTVI(QStringLiteral("XP"), i));
        EXPECT_EQ(i, expected);
    }
}

TEST_F(TypedRead, FailedConversionRaisesToTheCallerWithoutBox)
{
    // 40000 fits the Single column but not an int16_t, whose maximum is 32767; 'abc' is no number
    // in either locale.
    exec(QStringLiteral("INSERT INTO G1 (ID, XP, TXT) VALUES (7, 40000, 'abc')"));
    clsDATEN d(session);
    d.setETABELLE(QStringLiteral("G1"));
    int16_t i = 11;
    try {
        d.DTVI(QStringLiteral("XP"), i);
        FAIL() << "no overflow";
    } catch (const vb::RtError& e) {
        EXPECT_EQ(e.number(), vb::err::Overflow);
    }
    float f = 1;
    try {
        d.DTVS(QStringLiteral("TXT"), f);
        FAIL() << "no type mismatch";
    } catch (const vb::RtError& e) {
        EXPECT_EQ(e.number(), vb::err::TypeMismatch);
    }
    // Conversion comes before assignment, so a throw leaves both variables at their starting
    // values.
    EXPECT_EQ(i, 11);
    EXPECT_EQ(f, 1.0f);
    EXPECT_TRUE(msgs.boxes().empty());
}

TEST_F(TypedRead, AReadThatFailsShowsTheReadBoxAndKeepsTheVariable)
{
    clsDATEN d(session);
    d.setETABELLE(QStringLiteral("E2"));
    float z = 3;
    msgs.answer(vb::vbOK);
    // Closing the connection after the accessor is set up makes the read itself fail, which is
    // reported by box and false rather than by an exception.
    cnn->close();
    EXPECT_FALSE(d.DTVS(QStringLiteral("L"), z));
    EXPECT_EQ(z, 3.0f);
    ASSERT_EQ(msgs.boxes().size(), 1u);
    // The double blank belongs to the text: the write box names its value at that place, and a
    // read has none to name.
    EXPECT_EQ(msgs.boxes()[0].text,
              QStringLiteral("Wert  kann nicht aus der Spalte L der Tabelle E2 eingelesen werden!"));
    EXPECT_EQ(msgs.boxes()[0].title, QStringLiteral("Datenfehler"));
    EXPECT_EQ(msgs.boxes()[0].style, vb::vbOKOnly | vb::vbExclamation);
}

// Supplies five rows with I1 from 0 to 4 and F values 1, Null, 3, 4, 5, so that position, Null and
// surplus can be told apart.
class ArrayRead : public TypedRead {
protected:
    void fiveRows()
    {
        for (int i = 0; i < 5; ++i)
            exec(QStringLiteral("INSERT INTO A2_1 (ID, K, I1, F) VALUES (7, 0, ?, ?)"),
                 {vb::Variant(int32_t(i)), i == 1 ? vb::Variant::null() : vb::Variant(double(i + 1))});
    }
    // Only the beginning of the box text, which tests compare with startsWith. Error 9 is the
    // runtime's subscript out of range.
    const QString arrayBox = QStringLiteral("Werte der Spalte F der Tabelle A2_1 können nicht aus der Spalte F "
                                            "eingelesen werden!\r\nLaufzeit-Error: 9\r\n");
};

TEST_F(ArrayRead, RowsBeyondTheArrayAskOKOrCancel)
{
    fiveRows();
    clsDATEN d(session);
    d.setETABELLE(QStringLiteral("A2_1"));
    std::vector<float> f(3, -1.0f);
    // Three elements face five rows, so rows 3 and 4 each ask once and need an answer each. OK
    // passes over the row, and the read still returns true.
    msgs.answer(vb::vbOK);
    msgs.answer(vb::vbOK);
    EXPECT_TRUE(d.DTVSF(QStringLiteral("F"), f, {QStringLiteral("K"), 0, QStringLiteral("I1")}));
    EXPECT_EQ(f, (std::vector<float>{1, -1, 3})); // the Null of row 1 leaves element 1
    ASSERT_EQ(msgs.boxes().size(), 2u);
    EXPECT_TRUE(msgs.boxes()[0].text.startsWith(arrayBox)) << msgs.boxes()[0].text.toStdString();
    EXPECT_EQ(msgs.boxes()[0].style, vb::vbOKCancel | vb::vbExclamation);
    EXPECT_EQ(msgs.boxes()[0].title, QStringLiteral("Datenfehler"));

    msgs.clear();
    std::vector<float> g(3, -1.0f);
    // Cancel ends the read at row 3, so one answer is enough. The call returns false, yet the
    // elements already filled stay filled.
    msgs.answer(vb::vbCancel);
    EXPECT_FALSE(d.DTVSF(QStringLiteral("F"), g, {QStringLiteral("K"), 0, QStringLiteral("I1")}));
    EXPECT_EQ(g, (std::vector<float>{1, -1, 3}));
    EXPECT_EQ(msgs.boxes().size(), 1u);
}

TEST_F(ArrayRead, ElementsPastTheLastRowKeepTheirValues)
{
    fiveRows();
    // Leaves the values 1, Null, 3 for five elements. Element 1 keeps its 9 because of the Null,
    // elements 3 and 4 because no row reaches them.
    exec(QStringLiteral("DELETE FROM A2_1 WHERE I1 > 2"));
    clsDATEN d(session);
    d.setETABELLE(QStringLiteral("A2_1"));
    std::vector<int16_t> f(5, 9);
    EXPECT_TRUE(d.DTVIF(QStringLiteral("F"), f, {QStringLiteral("K"), 0, QStringLiteral("I1")}));
    EXPECT_EQ(f, (std::vector<int16_t>{1, 9, 3, 9, 9}));
    EXPECT_TRUE(msgs.boxes().empty());
}

TEST_F(ArrayRead, UnopenedSelectionShowsOneBoxAndFails)
{
    clsDATEN d(session);
    d.setETABELLE(QStringLiteral("A2_1"));
    std::vector<vb::Variant> v(2);
    cnn->close();
    msgs.answer(vb::vbOK);
    // The failure concerns the selection as a whole, so two elements still produce a single box.
    EXPECT_FALSE(d.DTVVF(QStringLiteral("F"), v));
    EXPECT_EQ(msgs.boxes().size(), 1u);
}

TEST_F(ArrayRead, CollectionSkipsNullsAndStaysUnsetWithoutRows)
{
    clsDATEN d(session);
    d.setETABELLE(QStringLiteral("E3"));
    std::shared_ptr<store::Collection> x;
    EXPECT_TRUE(d.DTVCOL(QStringLiteral("X"), x));
    // Finding no rows counts as success, so a caller has to test the pointer before using the
    // collection.
    EXPECT_EQ(x, nullptr);
    exec(QStringLiteral("INSERT INTO E3 (ID, I1, X) VALUES (7, 0, 1), (7, 1, NULL), (7, 2, 3)"));
    EXPECT_TRUE(d.DTVCOL(QStringLiteral("X"), x, {QStringLiteral("I1")}));
    ASSERT_NE(x, nullptr);
    // Three rows give two entries. After a skipped Null, an entry's position no longer equals its
    // I1.
    EXPECT_EQ(*x, (store::Collection{vb::Variant(1.0f), vb::Variant(3.0f)}));
}
