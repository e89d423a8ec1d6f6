// Control binding through the Qt widget adapters, offscreen.
#include "fixture.h"
#include "store/qt/qtcontrols.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QWidget>

using namespace storetest;
using store::clsDATEN;

// Writes and reads table columns through adapters around real Qt widgets, to show that clsDATEN
// works with them as it does with the fakes. Most checks look at the widget itself, so they cover
// the adapter in both directions. The adapters are given a pointer to a widget that the test owns.
class QtControls : public SetSevenTest {};

TEST_F(QtControls, TextCheckAndComboWidgetsRoundTrip)
{
    clsDATEN d(session);
    d.setETABELLE(QStringLiteral("E2"));
    QLineEdit edit(QStringLiteral("12,5"));
    store::qt::QtTextBox txt(&edit);
    ASSERT_TRUE(d.DFTT(QStringLiteral("L"), txt));
    // The field is emptied between writing and reading, so the text can only come back from the
    // table.
    edit.clear();
    ASSERT_TRUE(d.DTFT(QStringLiteral("L"), txt));
    EXPECT_EQ(edit.text(), QStringLiteral("12,5"));

    QComboBox combo;
    combo.addItems({QStringLiteral("Balken"), QStringLiteral("Platte")});
    combo.setCurrentIndex(1);
    store::qt::QtComboBox cbo(&combo);
    ASSERT_TRUE(d.DFTML(QStringLiteral("BVERF"), cbo));
    combo.setCurrentIndex(0);
    ASSERT_TRUE(d.DTFML(QStringLiteral("BVERF"), cbo));
    EXPECT_EQ(combo.currentIndex(), 1);

    // The same accessor is switched to another table; the calls after this work on E4.
    d.setETABELLE(QStringLiteral("E4"));
    QCheckBox box;
    store::qt::QtCheckBox chk(&box);
    box.setChecked(true);
    ASSERT_TRUE(d.DFTC(QStringLiteral("BO1"), chk));
    box.setChecked(false);
    ASSERT_TRUE(d.DTFC(QStringLiteral("BO1"), chk));
    EXPECT_TRUE(box.isChecked());
    // BO2 was not written, and the box is still ticked from the read before, so the change to
    // unticked is visible.
    ASSERT_TRUE(d.DTFC(QStringLiteral("BO2"), chk)); // Null: unticked
    EXPECT_FALSE(box.isChecked());
}

TEST_F(QtControls, WidgetGoneRaisesInsteadOfCrashing)
{
    auto* edit = new QLineEdit;
    store::qt::QtTextBox txt(edit);
    // The adapter outlives its widget here. It has to notice that and raise a VB error instead of
    // using the old pointer.
    delete edit;
    EXPECT_THROW(txt.text(), vb::RtError);
}

TEST_F(QtControls, TableWidgetGridEmptyThenGrowing)
{
    QTableWidget table(2, 2); // one fixed row, one data row
    store::qt::QtTableGrid grid(&table);
    clsDATEN d(session);
    d.setETABELLE(QStringLiteral("E3"));
    const store::Selection byI1{QStringLiteral("I1")};

    ASSERT_TRUE(d.DTFF(QStringLiteral("X"), grid, QStringLiteral("1"), byI1));
    EXPECT_FALSE(table.isEnabled());
    EXPECT_EQ(grid.backColor(), grid.backColorFixed());
    ASSERT_TRUE(d.DFTF(QStringLiteral("X"), grid, QStringLiteral("1"), byI1)); // a disabled grid writes no row
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM E3"))[0][0], QStringLiteral("0"));

    for (int i = 0; i < 3; ++i)
        exec(QStringLiteral("INSERT INTO E3 (ID, I1, X) VALUES (7, ?, ?)"),
             {vb::Variant(int32_t(i)), vb::Variant(double(i) + 0.5)});
    ASSERT_TRUE(d.DTFF(QStringLiteral("X"), grid, QStringLiteral("1"), byI1));
    EXPECT_TRUE(table.isEnabled());
    // Three records and the fixed row make four rows, so the table grew by two. The last record, 2
    // + 0.5, is then in row 3.
    EXPECT_EQ(table.rowCount(), 4);
    EXPECT_EQ(grid.textMatrix(3, 1), QStringLiteral("2,5"));

    grid.setTextMatrix(2, 1, QStringLiteral(" 7 "));
    // This adds a fourth data row for which there is no record yet, so the write below updates
    // three records and appends one.
    grid.addItem(QStringLiteral("3\t8"));
    ASSERT_TRUE(d.DFTF(QStringLiteral("X"), grid, QStringLiteral("1"), byI1));
    EXPECT_EQ(rows(QStringLiteral("SELECT X FROM E3 ORDER BY rowid")),
              (std::vector<QStringList>{{"0,5"}, {"7"}, {"2,5"}, {"8"}}));
    EXPECT_TRUE(msgs.boxes().empty());
}

TEST_F(QtControls, GridInADisabledWindowStillWritesItsRows)
{
    QWidget window;
    auto* table = new QTableWidget(3, 2, &window); // one fixed row, two data rows
    store::qt::QtTableGrid grid(table);
    grid.setTextMatrix(1, 1, QStringLiteral("1,5"));
    grid.setTextMatrix(2, 1, QStringLiteral("2,5"));
    // In Qt a child of a disabled window reports isEnabled() as false. The adapter must tell this
    // from a grid that was disabled itself, because a disabled grid makes DFTF delete the records
    // instead of writing them.
    window.setEnabled(false);
    clsDATEN d(session);
    d.setETABELLE(QStringLiteral("E3"));
    ASSERT_TRUE(d.DFTF(QStringLiteral("X"), grid, QStringLiteral("1"), store::Selection{QStringLiteral("I1")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT X FROM E3 ORDER BY rowid")),
              (std::vector<QStringList>{{"1,5"}, {"2,5"}}));
}
