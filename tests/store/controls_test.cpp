// Control binding with fake controls: scalar members, the combo fill and the grid.
#include "fakes.h"
#include "fixture.h"

using namespace storetest;
using store::clsDATEN;
using store::Selection;

// Moves values between table columns and fake controls through clsDATEN, then checks the table by
// SQL and the control by its fields. The DTF members read a column into a control, and the DFT
// members write a control back to the table. The tests work on the fixture's active set 7, and
// those that expect a message box queue its answer before the failing call.
class Controls : public SetSevenTest {};

TEST_F(Controls, ScalarMembersFollowTheNullRule)
{
    clsDATEN d(session);
    d.setETABELLE(QStringLiteral("G1"));
    const Selection none{QStringLiteral("IDOBJEKT"), 99}; // no such row
    FakeTextBox t;
    // Both texts hold a value, and the fake check box and option button start ticked and on. A
    // read that left its control untouched would therefore fail the checks below.
    t.t = QStringLiteral("old");
    FakeCheckBox c;
    FakeOptionButton o;
    FakeLabel l;
    l.c = QStringLiteral("old");
    EXPECT_TRUE(d.DTFT(QStringLiteral("TXT"), t, none));
    EXPECT_TRUE(d.DTFC(QStringLiteral("SF"), c, none));
    EXPECT_TRUE(d.DTFO(QStringLiteral("SU"), o, none));
    EXPECT_TRUE(d.DTFL(QStringLiteral("SA"), l, none));
    EXPECT_EQ(t.t, QString());
    EXPECT_EQ(c.v, 0);
    EXPECT_FALSE(o.v);
    EXPECT_EQ(l.c, QString());

    // Written back: an empty text box stores Null, a check box its Value, an option its Boolean.
    EXPECT_TRUE(d.DFTT(QStringLiteral("TXT"), t));
    // 2 is the greyed state of a VB check box. It has to come back as 2, so the value may not be
    // reduced to a Boolean on the way.
    c.v = 2;
    EXPECT_TRUE(d.DFTC(QStringLiteral("SG"), c));
    o.v = true;
    EXPECT_TRUE(d.DFTO(QStringLiteral("SK"), o));
    // DFTLI stores the label's index, not its caption, which is empty by now.
    l.idx = 4;
    EXPECT_TRUE(d.DFTLI(QStringLiteral("WI"), l));
    // One row holds all four values, so the later writes went into the same row instead of each
    // adding its own.
    EXPECT_EQ(rows(QStringLiteral("SELECT TXT, SG, SK, WI FROM G1")), (std::vector<QStringList>{{"Null", "2", "True", "4"}}));
}

TEST_F(Controls, ScalarWriteOverThreeRowsOverwritesTheFirstAndDeletesTheRest)
{
    // Together with the fixture's row "A", set 7 now has three rows in E1.
    exec(QStringLiteral("INSERT INTO E1 (ID, KEN) VALUES (7, 'x'), (7, 'y')"));
    clsDATEN d(session);
    FakeTextBox t;
    t.t = QStringLiteral("Neu");
    // No table was chosen with setETABELLE, and the write goes to E1, so that is where a new
    // accessor points.
    EXPECT_TRUE(d.DFTT(QStringLiteral("KEN"), t));
    EXPECT_EQ(rows(QStringLiteral("SELECT KEN FROM E1 WHERE ID=7")), (std::vector<QStringList>{{"Neu"}}));
}

TEST_F(Controls, ListIndexMembers)
{
    clsDATEN d(session);
    d.setETABELLE(QStringLiteral("E2"));
    FakeComboBox cbo;
    EXPECT_TRUE(d.DFTML(QStringLiteral("BVERF"), cbo)); // nothing selected
    EXPECT_EQ(rows(QStringLiteral("SELECT BVERF FROM E2")), (std::vector<QStringList>{{"-1"}}));

    // The field is set directly because setListIndex would refuse 5 on a list without entries. The
    // stored value is -1, so an assignment by the member would show.
    cbo.li = 5; // an empty list is left alone, whatever is stored
    EXPECT_TRUE(d.DTFML(QStringLiteral("BVERF"), cbo));
    EXPECT_EQ(cbo.li, 5);

    exec(QStringLiteral("DELETE FROM E2"));
    cbo.items = QStringList{"Balken", "Platte"};
    // Entry 1 is selected beforehand so that the move to entry 0 can be seen.
    cbo.li = 1;
    EXPECT_TRUE(d.DTFML(QStringLiteral("BVERF"), cbo)); // missing row selects entry 0
    EXPECT_EQ(cbo.li, 0);

    // With two entries the valid indexes are -1 to 1. The stored 3 makes the fake's setter raise,
    // and DTFML lets that error through instead of showing a message box.
    exec(QStringLiteral("INSERT INTO E2 (ID, BVERF) VALUES (7, 3)"));
    EXPECT_THROW(d.DTFML(QStringLiteral("BVERF"), cbo), vb::RtError); // beyond the list: the caller's error

    FakeListBox lst;
    lst.items = QStringList{"a", "b"};
    // DFTIL and DFTI differ in what they store from the same list box: the first takes the index,
    // here -1, the second the text of the selected entry.
    EXPECT_TRUE(d.DFTIL(QStringLiteral("BVERF"), lst));
    EXPECT_EQ(rows(QStringLiteral("SELECT BVERF FROM E2")), (std::vector<QStringList>{{"-1"}}));
    EXPECT_TRUE(d.DFTI(QStringLiteral("BVERF"), lst)); // no selection: empty text, stored as Null
    EXPECT_EQ(rows(QStringLiteral("SELECT BVERF FROM E2")), (std::vector<QStringList>{{"Null"}}));
}

TEST_F(Controls, AddItemMembersAppend)
{
    exec(QStringLiteral("INSERT INTO E3 (ID, I1, X) VALUES (7, 0, 1.5), (7, 1, NULL), (7, 2, 3)"));
    clsDATEN d(session);
    d.setETABELLE(QStringLiteral("E3"));
    FakeComboBox cbo;
    // The Null in the second row adds no entry, and the second call does not clear the list first.
    // Two calls over 1.5, Null and 3 therefore leave four entries, written with the German decimal
    // comma.
    EXPECT_TRUE(d.DTFMM(QStringLiteral("X"), cbo, {QStringLiteral("I1")}));
    EXPECT_TRUE(d.DTFMM(QStringLiteral("X"), cbo, {QStringLiteral("I1")}));
    EXPECT_EQ(cbo.items, (QStringList{"1,5", "3", "1,5", "3"}));

    FakeListBox lst;
    // No row has I1 = 9. Unlike DTFMM, which skips a Null, these two members then append one empty
    // entry and still report success.
    EXPECT_TRUE(d.DTFI(QStringLiteral("X"), lst, {QStringLiteral("I1"), 9}));
    EXPECT_TRUE(d.DTFMS(QStringLiteral("X"), cbo, {QStringLiteral("I1"), 9}));
    EXPECT_EQ(lst.items, QStringList{QString()});
    EXPECT_EQ(cbo.items.last(), QString());

    msgs.answer(vb::vbOK);
    cnn->close(); // the list's rows cannot be read
    EXPECT_FALSE(d.DTFMM(QStringLiteral("X"), cbo));
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.boxes()[0].text, QStringLiteral("Werte der Spalte X der Tabelle E3 eingelesen werden!"));
    EXPECT_EQ(msgs.boxes()[0].style, vb::vbOKCancel | vb::vbExclamation);
}

TEST_F(Controls, ComboTextOnDropDownListSelectsAnEqualEntry)
{
    exec(QStringLiteral("INSERT INTO G1 (ID, IDOBJEKT, SA) VALUES (7, 1, 'Arial')"));
    clsDATEN d(session);
    d.setETABELLE(QStringLiteral("G1"));
    FakeComboBox list;
    list.st = store::ComboBox::DropdownList;
    // "arial" stands before "Arial", so a search that ignored case would stop at entry 0 instead
    // of 2.
    list.items = QStringList{"arial", "Courier", "Arial"};
    list.li = 1;
    EXPECT_TRUE(d.DTFMT(QStringLiteral("SA"), list, {QStringLiteral("IDOBJEKT"), 1}));
    EXPECT_EQ(list.li, 2); // case counts

    list.items = QStringList{"Courier", "Times"};
    list.li = 1;
    EXPECT_TRUE(d.DTFMT(QStringLiteral("SA"), list, {QStringLiteral("IDOBJEKT"), 1}));
    EXPECT_EQ(list.li, 1); // no equal entry: unchanged

    // A fake combo box is editable unless told otherwise, so here the text itself is set. With the
    // DropdownList style the fake's setText raises, which is why that case has to go through the
    // list index.
    FakeComboBox edit;
    EXPECT_TRUE(d.DTFMT(QStringLiteral("SA"), edit, {QStringLiteral("IDOBJEKT"), 1}));
    EXPECT_EQ(edit.t, QStringLiteral("Arial"));
}

TEST_F(Controls, ScalarFailureShowsTheBoxWithTheValue)
{
    clsDATEN d(session);
    d.setETABELLE(QStringLiteral("E2"));
    FakeTextBox t;
    t.t = QStringLiteral("zwölf");
    msgs.answer(vb::vbOK);
    EXPECT_FALSE(d.DFTT(QStringLiteral("L"), t));
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.boxes()[0].text, QStringLiteral("Wert zwölf kann nicht in die Spalte L der Tabelle E2 gespeichert werden!"));
    // The recorder is emptied so that boxes()[0] below is the box of the failed read, not the one
    // of the failed write.
    msgs.clear();
    msgs.answer(vb::vbOK);
    cnn->close(); // the value cannot be read
    EXPECT_FALSE(d.DTFT(QStringLiteral("L"), t));
    // A failed read leaves the text box as it was. The message has two spaces after "Wert" because
    // there is no value to put between them.
    EXPECT_EQ(t.t, QStringLiteral("zwölf"));
    EXPECT_EQ(msgs.boxes()[0].text, QStringLiteral("Wert  kann nicht aus der Spalte L der Tabelle E2 eingelesen werden!"));
}

// Binds one grid column to the X values of set 7 in E3. Records and data rows are matched by
// position in I1 order, with the first record belonging to the row below the fixed one.
class GridBinding : public Controls {
protected:
    // I1 counts up from 0 in the order of the arguments, and a null pointer is stored as Null. So
    // {"1", nullptr} gives I1 0 with "1" and I1 1 with Null.
    void pointLoads(std::initializer_list<const char*> xs)
    {
        int i = 0;
        for (const char* x : xs)
            exec(QStringLiteral("INSERT INTO E3 (ID, I1, X) VALUES (7, ?, ?)"),
                 {vb::Variant(int32_t(i++)), x ? vb::Variant(x) : vb::Variant::null()});
    }
    clsDATEN accessor()
    {
        clsDATEN d(session);
        d.setETABELLE(QStringLiteral("E3"));
        return d;
    }
    // This names I1 without a value, so it leaves no row of the set out. With a value beside the
    // column, as in {"I1", 9}, just the rows with that value are meant.
    const Selection byI1{QStringLiteral("I1")};
};

TEST_F(GridBinding, WriteUpdatesAppendsAndDeletesByPosition)
{
    struct Case {
        int tableRows;
        QStringList cells;
        std::vector<QStringList> expected;
    };
    // In the first case five records meet three cells: records 0 to 2 are updated and 3 and 4
    // deleted. Spaces around a number are dropped, and a blank cell becomes Null. In the second
    // case one record meets three cells, so two are appended, and their I1 stays Null.
    const Case cases[] = {
        {5, {"1", " 2,5 ", "   "}, {{"0", "1"}, {"1", "2,5"}, {"2", "Null"}}},
        {1, {"7", "8", "9"}, {{"0", "7"}, {"Null", "8"}, {"Null", "9"}}},
    };
    for (const Case& c : cases) {
        exec(QStringLiteral("DELETE FROM E3"));
        for (int i = 0; i < c.tableRows; ++i)
            exec(QStringLiteral("INSERT INTO E3 (ID, I1, X) VALUES (7, ?, -1)"), {vb::Variant(int32_t(i))});
        FakeGrid g(1 + int(c.cells.size()), 2);
        for (int r = 0; r < c.cells.size(); ++r)
            g.setTextMatrix(r + 1, 1, c.cells[r]);
        // The counter runs on through the whole test, so it is reset for each case. Three data
        // rows give three yields, whether a row is updated or appended.
        yields = 0;
        clsDATEN d = accessor();
        EXPECT_TRUE(d.DFTF(QStringLiteral("X"), g, QStringLiteral("1"), byI1));
        EXPECT_EQ(rows(QStringLiteral("SELECT I1, X FROM E3 ORDER BY rowid")), c.expected);
        EXPECT_EQ(yields, 3);
    }
    EXPECT_TRUE(msgs.boxes().empty());
}

TEST_F(GridBinding, DisabledGridDeletesEveryRowOfTheSelection)
{
    pointLoads({"1", "2"});
    exec(QStringLiteral("INSERT INTO E3 (ID, I1, X) VALUES (8, 0, 5)"));
    FakeGrid g(2, 2);
    // The cell holds a number, but a disabled grid counts as having no rows, so the 4 is not
    // stored. The row of set 8 shows that the deletion stays within the active set.
    g.setTextMatrix(1, 1, QStringLiteral("4"));
    g.en = false;
    EXPECT_TRUE(accessor().DFTF(QStringLiteral("X"), g, QStringLiteral("1"), byI1));
    EXPECT_EQ(rows(QStringLiteral("SELECT ID FROM E3")), (std::vector<QStringList>{{"8"}}));
}

TEST_F(GridBinding, FailingRowAsksOKToGoOnOrCancelToStop)
{
    pointLoads({"1", "2", "3"});
    FakeGrid g(4, 2);
    // Entry 0 of the list belongs to the fixed row, so index r matches the grid row.
    for (int r = 1; r <= 3; ++r)
        g.setTextMatrix(r, 1, QStringList{"", "10", "x", "30"}[r]);
    msgs.answer(vb::vbOK);
    // OK writes the other rows, yet the column was not fully written: no success.
    EXPECT_FALSE(accessor().DFTF(QStringLiteral("X"), g, QStringLiteral("1"), byI1));
    // The cell "x" is no number, so its record keeps the old 2, while the row after it is still
    // written.
    EXPECT_EQ(rows(QStringLiteral("SELECT X FROM E3 ORDER BY I1")), (std::vector<QStringList>{{"10"}, {"2"}, {"30"}}));
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_TRUE(msgs.boxes()[0].text.startsWith(
        QStringLiteral("Werte der Spalte X der Tabelle E3 können nicht in die Spalte 1\r\nder FlexGrid-Tabelle 0 "
                       "geschrieben werden!\r\nLaufzeit-Error: 13\r\n")))
        << msgs.boxes()[0].text.toStdString();
    EXPECT_EQ(msgs.boxes()[0].title, QStringLiteral("Datenfehler"));
    EXPECT_EQ(msgs.boxes()[0].style, vb::vbOKCancel | vb::vbExclamation);

    msgs.clear();
    g.setTextMatrix(1, 1, QStringLiteral("11"));
    msgs.answer(vb::vbCancel);
    EXPECT_FALSE(accessor().DFTF(QStringLiteral("X"), g, QStringLiteral("1"), byI1));
    // Cancel does not take back what was written before the failing row: 11 stays.
    EXPECT_EQ(rows(QStringLiteral("SELECT X FROM E3 ORDER BY I1")), (std::vector<QStringList>{{"11"}, {"2"}, {"30"}}));
}

TEST_F(GridBinding, ReadOfEmptySelectionDisablesTheGridAndKeepsItsCells)
{
    FakeGrid g(3, 2);
    g.setTextMatrix(1, 1, QStringLiteral("alt"));
    EXPECT_TRUE(accessor().DTFF(QStringLiteral("X"), g, QStringLiteral("1"), byI1));
    EXPECT_FALSE(g.en);
    EXPECT_EQ(g.back, g.backFixed);
    EXPECT_EQ(g.rows(), 3);
    EXPECT_EQ(g.column(1), (QStringList{"alt", ""}));

    // One record is enough to undo the disabled state, so a grid can go from empty to filled
    // without being set up again.
    pointLoads({"1"});
    EXPECT_TRUE(accessor().DTFF(QStringLiteral("X"), g, QStringLiteral("1"), byI1));
    EXPECT_TRUE(g.en);
    EXPECT_EQ(g.back, store::kWindowBackground);
}

TEST_F(GridBinding, ReadGrowsTheGridButNeverShrinksIt)
{
    pointLoads({"1", nullptr, "3", "4,5"});
    FakeGrid small(2, 2);
    EXPECT_TRUE(accessor().DTFF(QStringLiteral("X"), small, QStringLiteral("1"), byI1));
    EXPECT_EQ(small.rows(), 5);
    EXPECT_EQ(small.column(1), (QStringList{"1", "", "3", "4,5"}));
    // This is checked before the second read, which would add to the same counter. The Null row
    // counts as well: four records, four yields.
    EXPECT_EQ(yields, 4);

    FakeGrid big(8, 2);
    // Every data row gets a text so that untouched cells can be told from cells that were written
    // as empty.
    for (int r = 1; r < 8; ++r)
        big.setTextMatrix(r, 1, QStringLiteral("alt"));
    EXPECT_TRUE(accessor().DTFF(QStringLiteral("X"), big, QStringLiteral("1"), byI1));
    EXPECT_EQ(big.rows(), 8);
    EXPECT_EQ(big.column(1), (QStringList{"1", "alt", "3", "4,5", "alt", "alt", "alt"})); // Null row 2 keeps its text
}

TEST_F(GridBinding, ReadStartsBelowTheGivenRow)
{
    pointLoads({"1"});
    // Row number 3 puts the first value into row 4, while 1 and 0 both put it into row 1. For row
    // 4 the grid of two rows also has to grow, or textMatrix below would raise.
    for (auto [znr, row] : {std::pair{3, 4}, std::pair{1, 1}, std::pair{0, 1}}) {
        FakeGrid g(2, 2);
        EXPECT_TRUE(accessor().DTFF(QStringLiteral("X"), g, QStringLiteral("1"), byI1, int16_t(znr)));
        EXPECT_EQ(g.textMatrix(row, 1), QStringLiteral("1")) << "ZNR " << znr;
    }
}

TEST_F(GridBinding, ReadIntoAMissingColumnAsksPerRow)
{
    pointLoads({"1", "2"});
    // The grid has columns 0 and 1, so writing to column 5 raises in the fake's bounds check for
    // each record. OK goes on to the second record, and Cancel ends the read after two boxes.
    FakeGrid g(3, 2);
    msgs.answer(vb::vbOK);
    msgs.answer(vb::vbCancel);
    EXPECT_FALSE(accessor().DTFF(QStringLiteral("X"), g, QStringLiteral("5"), byI1));
    ASSERT_EQ(msgs.boxes().size(), 2u);
    EXPECT_TRUE(msgs.boxes()[0].text.startsWith(
        QStringLiteral("Werte der Spalte X der Tabelle E3 können nicht in die Spalte 5\r\nder FlexGrid-Tabelle 0 "
                       "eingelesen werden!\r\nLaufzeit-Error: 381\r\n")));
}
