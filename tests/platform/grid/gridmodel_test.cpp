// The headless grid: rows, selection, Clip, scrolling geometry.
#include "platform/grid/gridmodel.h"
#include "platform/vb/rterror.h"
#include "support/errorof.h"

#include <QFontMetricsF>
#include <functional>
#include <gtest/gtest.h>

using grid::GridModel;

namespace {

// A grid of 1 fixed row and 1 fixed column, cells "r,c" in the data part.
void fill(GridModel& g, int rows, int cols)
{
    // The size is set before the texts, so the loop writes only to cells that exist.
    g.setRows(rows);
    g.setCols(cols);
    // Each text names the cell it was first written to, so a test can tell where a row came from:
    // "2,1" found in row 3 means one row was inserted above it.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            g.setTextMatrix(r, c, QString("%1,%2").arg(r).arg(c));
}

// The result starts with the header cell of row 0, so expected lists have one entry for each row
// of the grid and also catch a wrong row count.
QStringList column(const GridModel& g, int c)
{
    QStringList out;
    for (int r = 0; r < g.rows(); ++r)
        out << g.textMatrix(r, c);
    return out;
}

using testsupport::errorOf;

} // namespace

TEST(GridModel, AddItemInsertsBelowTheFixedRowAndSplitsTabs)
{
    GridModel g;
    fill(g, 3, 3);
    // The tabs spread the text over columns 0, 1 and 2 of the new row 1, so "b" lands in column 1
    // and the old row 1 moves down to row 2.
    g.addItem("a\tb\tc", 1);
    EXPECT_EQ(g.rows(), 4);
    EXPECT_EQ(column(g, 1), (QStringList{"0,1", "b", "1,1", "2,1"}));
    EXPECT_EQ(g.textMatrix(1, 2), "c");
    // Without an index the row goes to the end, here row 4 after rows 0 to 3. A text without tabs
    // fills column 0 and leaves the others empty.
    g.addItem("tail");
    EXPECT_EQ(g.textMatrix(4, 0), "tail");
    EXPECT_EQ(g.textMatrix(4, 1), "");
}

TEST(GridModel, RemoveItemKeepsTheFixedRowAndRefusesTheLastDataRow)
{
    GridModel g;
    fill(g, 3, 2);
    // Row 2 is the last of rows 0 to 2. Removing row 1 leaves rows 0 and 1, so the current row has
    // to be pulled back to 1.
    g.setRow(2);
    g.removeItem(1);
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(column(g, 1), (QStringList{"0,1", "2,1"}));
    EXPECT_EQ(g.row(), 1) << "the current row stays inside the grid";
    // Row 1 is now the only row below the header; the refusal must leave the row count as it was.
    EXPECT_EQ(errorOf([&] { g.removeItem(1); }), grid::err::CannotRemoveLastRow);
    EXPECT_EQ(g.rows(), 2);
    // Only one data row is left here too, yet an index past the end is reported as a bad index and
    // not as the last row.
    EXPECT_EQ(errorOf([&] { g.removeItem(5); }), grid::err::BadIndex);
}

TEST(GridModel, ClipCopiedAndPastedBackRestoresTheBlock)
{
    GridModel g;
    fill(g, 5, 4);
    // Row and column set the starting corner, RowSel and ColSel the opposite one: rows 1 to 3 by
    // columns 1 to 2.
    g.setRow(1);
    g.setCol(1);
    g.setRowSel(3);
    g.setColSel(2);
    const QString block = g.clip();
    // Tabs separate columns and a carriage return separates rows, with none after the last row.
    EXPECT_EQ(block, "1,1\t1,2\r2,1\t2,2\r3,1\t3,2");
    // Overwriting the block first makes sure that the texts read back below come from the paste.
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 2; ++c)
            g.setTextMatrix(r, c, "x");
    g.setClip(block);
    EXPECT_EQ(g.clip(), block);
    EXPECT_EQ(g.textMatrix(4, 1), "4,1") << "cells outside the block are untouched";
}

TEST(GridModel, PastePlacesTheBlockFromTheSelection)
{
    struct Case {
        const char* name;
        int rowSel, colSel;  // selection from (1,1)
        QString text;
        QStringList col1, col2;
    };
    // In the first case only rows 1 to 3 can take text, so the fourth line, "g" and "h", is
    // dropped and the grid does not grow. In the second the selection is rows 1 to 2 of column 1,
    // so "b", "d" and the whole third line are dropped.
    const Case cases[] = {
        // one selected cell takes the whole block, as far as the grid reaches
        {"single cell", 1, 1, "a\tb\r\nc\td\r\ne\tf\r\ng\th\r\n",
         {"0,1", "a", "c", "e"}, {"0,2", "b", "d", "f"}},
        // a larger selection takes only what falls inside it
        {"clipped", 2, 1, "a\tb\nc\td\ne\tf", {"0,1", "a", "c", "3,1"}, {"0,2", "1,2", "2,2", "3,2"}},
        // a smaller text leaves the rest of the selection alone
        {"smaller", 3, 2, "a", {"0,1", "a", "2,1", "3,1"}, {"0,2", "1,2", "2,2", "3,2"}},
    };
    for (const Case& k : cases) {
        GridModel g;
        fill(g, 4, 3);
        g.setRow(1);
        g.setCol(1);
        g.setRowSel(k.rowSel);
        g.setColSel(k.colSel);
        g.setClip(k.text);
        EXPECT_EQ(column(g, 1), k.col1) << k.name;
        EXPECT_EQ(column(g, 2), k.col2) << k.name;
    }
}

TEST(GridModel, SelectionNeverEntersFixedCells)
{
    GridModel g;
    fill(g, 4, 4);
    EXPECT_EQ(errorOf([&] { g.setRow(0); }), grid::err::InvalidRow);
    EXPECT_EQ(errorOf([&] { g.setCol(0); }), grid::err::InvalidCol);
    EXPECT_EQ(errorOf([&] { g.setRowSel(0); }), grid::err::InvalidRow);
    EXPECT_EQ(errorOf([&] { g.setColSel(0); }), grid::err::InvalidCol);
    g.setRow(1);
    g.setCol(1);
    // Columns 0 and 1 become fixed, so both ends of the selection must move from column 1 to 2.
    g.setFixedCols(2); // the current cell moves out of the new fixed column
    EXPECT_EQ(g.col(), 2);
    EXPECT_EQ(g.colSel(), 2);
    EXPECT_FALSE(g.isSelected(1, 1));
    g.setFixedRows(3);
    EXPECT_EQ(g.row(), 3);
    // A single cell in the clip shows that the selection's far row moved to 3 along with the
    // current row.
    EXPECT_EQ(g.clip(), "3,2");
}

TEST(GridModel, CellGeometryFollowsLeftCol)
{
    GridModel g;
    g.setCols(6);
    g.setRows(4);
    // Every column has its own width, so a sum that includes the wrong column gives a wrong
    // position.
    for (int c = 0; c < 6; ++c)
        g.setColWidth(c, 1000 + 100 * c); // 1000, 1100, ... 1500
    g.setRowHeight(0, 480);
    for (int r = 1; r < 4; ++r)
        g.setRowHeight(r, 240);
    const int b = g.borderTwips();
    // The border is added on both sides, which leaves 3000 by 2000 twips for cells.
    g.setExtent(3000 + 2 * b, 2000 + 2 * b);

    g.setLeftCol(2);
    ASSERT_EQ(g.leftCol(), 2);
    g.setRow(2);
    g.setCol(3);
    EXPECT_EQ(g.cellLeft(), b + 1000 + 1200); // fixed column, then column 2
    EXPECT_EQ(g.cellTop(), b + 480 + 240);
    EXPECT_EQ(g.cellWidth(), 1300);
    EXPECT_EQ(g.cellHeight(), 240);
    EXPECT_TRUE(g.colIsVisible(0));
    EXPECT_FALSE(g.colIsVisible(1)) << "scrolled out to the left";
    EXPECT_TRUE(g.colIsVisible(2));
    EXPECT_TRUE(g.colIsVisible(3)) << "partly on view";
    // Column 3 starts at 1000 + 1200 = 2200 and ends at 3500, beyond the 3000 available, so column
    // 4 has no room at all.
    EXPECT_FALSE(g.colIsVisible(4));
    EXPECT_LT(g.colLeft(1), g.colLeft(0) + g.colWidth(0));
    // 50 twips past the fixed column is column 2, because column 1 is scrolled out.
    EXPECT_EQ(g.colAt(b + 1000 + 50), 2);
    EXPECT_EQ(g.rowAt(b + 480 + 240 + 10), 2);
}

TEST(GridModel, ShowCurrentCellScrollsByWholeColumnsAndRows)
{
    GridModel g;
    g.setCols(8);
    g.setRows(30);
    for (int c = 0; c < 8; ++c)
        g.setColWidth(c, 1000);
    for (int r = 0; r < 30; ++r)
        g.setRowHeight(r, 200);
    const int b = g.borderTwips();
    g.setExtent(3500 + 2 * b, 1000 + 2 * b); // fixed column + 2.5 columns, 5 rows
    g.setRow(20);
    g.setCol(6);
    g.showCurrentCell();
    // The fixed column leaves 2500 twips, room for two whole columns; starting at column 4 would
    // cut off column 6.
    EXPECT_EQ(g.leftCol(), 5) << "columns 5 and 6 fit beside the fixed one";
    // The height holds five rows of 200, one of them the header, so four remain for data.
    EXPECT_EQ(g.topRow(), 17) << "rows 17..20 fit below the fixed one";
    EXPECT_TRUE(g.colIsVisible(6));
    EXPECT_TRUE(g.rowIsVisible(20));
    g.setRow(1);
    g.setCol(1);
    g.showCurrentCell();
    EXPECT_EQ(g.leftCol(), 1);
    EXPECT_EQ(g.topRow(), 1);
}

TEST(GridModel, ShrinkingKeepsCurrentCellAndScrollInside)
{
    GridModel g;
    fill(g, 10, 5);
    g.setRow(9);
    g.setCol(4);
    g.setRowSel(9);
    g.setRows(3);
    g.setCols(3);
    EXPECT_EQ(g.row(), 2);
    EXPECT_EQ(g.col(), 2);
    EXPECT_EQ(g.text(), "2,2");
    EXPECT_EQ(errorOf([&] { g.textMatrix(3, 0); }), grid::err::BadIndex);
    g.setFixedRows(1);
    // The row count may not fall below the fixed rows, but it may equal them, as the call with 1
    // below shows.
    EXPECT_EQ(errorOf([&] { g.setRows(0); }), grid::err::InvalidValue) << "the header row stays";
    EXPECT_EQ(g.rows(), 3);
    g.setRows(1); // header only
    EXPECT_EQ(g.fixedRows(), 1);
}

// A right-aligned value wider than its column would lose its first digits: a column is as wide
// as its widest value needs, and never narrower than set. Header rows do not count.
TEST(GridModel, AColumnIsAsWideAsItsWidestValueNeeds)
{
    const QString wide = QStringLiteral("-123456.78");
    // The typographic minus can have a different advance from the hyphen, so its case measures its
    // own text.
    const QString typographic = QString(wide).replace(QLatin1Char('-'), QChar(0x2212));
    struct Case {
        const char* name;
        std::function<void(GridModel&)> change;
        bool wider;      // column 1 wider than set afterwards
        QString widest = {}; // its widest value then, when not wide
    } cases[] = {
        {"short values", [](GridModel& g) { g.setTextMatrix(1, 1, QStringLiteral("1.00")); }, false},
        {"a wide value", [&](GridModel& g) { g.setTextMatrix(2, 1, wide); }, true},
        {"a wide value with a typographic minus", [&](GridModel& g) { g.setTextMatrix(2, 1, typographic); }, true,
         typographic},
        {"a wide header", [&](GridModel& g) { g.setTextMatrix(0, 1, wide); }, false},
        {"a wide value replaced", [&](GridModel& g) {
             g.setTextMatrix(2, 1, wide);
             g.setTextMatrix(2, 1, QStringLiteral("1.00"));
         }, false},
        {"one of two wide values replaced", [&](GridModel& g) {
             // With two wide values, replacing one must not narrow the column, since row 1 still
             // needs the room.
             g.setTextMatrix(1, 1, wide);
             g.setTextMatrix(2, 1, wide);
             g.setTextMatrix(2, 1, QString());
         }, true},
        {"a wide row added", [&](GridModel& g) { g.addItem(QStringLiteral("9\t") + wide); }, true},
        {"a wide row removed", [&](GridModel& g) {
             g.setTextMatrix(2, 1, wide);
             g.removeItem(2);
         }, false},
        {"rows cut off below a wide value", [&](GridModel& g) {
             g.setTextMatrix(3, 1, wide);
             g.setRows(3);
         }, false},
        {"a wide value pasted", [&](GridModel& g) {
             g.setRow(2);
             g.setCol(1);
             g.setClip(wide);
         }, true},
        {"the row of a wide value made a header", [&](GridModel& g) {
             // Row 1 turns into a header without any text changing, so the change of fixed rows
             // alone must bring the width back to 850.
             g.setTextMatrix(1, 1, wide);
             g.setFixedRows(2);
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridModel g;
        g.setRows(4);
        g.setCols(3);
        for (int col = 0; col < 3; ++col)
            g.setColWidth(col, 850);
        int relayouts = 0;
        // Connected after the setup, so only signals caused by the case's own change are counted.
        QObject::connect(&g, &GridModel::layoutChanged, [&] { ++relayouts; });
        c.change(g);
        EXPECT_EQ(g.colWidth(0), 850);
        EXPECT_EQ(g.colWidth(2), 850);
        if (c.wider) {
            // Room for the value between the cell's text margins, in whole pixels.
            const double px = grid::twipsToPixels(g.colLeft(1) + g.colWidth(1)) - grid::twipsToPixels(g.colLeft(1));
            const QString widest = c.widest.isEmpty() ? wide : c.widest;
            EXPECT_GE(px - grid::CellTextLeft - grid::CellTextRight, QFontMetricsF(g.font()).horizontalAdvance(widest));
            EXPECT_GT(relayouts, 0);
        } else {
            EXPECT_EQ(g.colWidth(1), 850);
        }
    }
}

// The room a value needs follows the grid's font.
TEST(GridModel, ALargerFontWidensAColumnOfWideValues)
{
    GridModel g;
    g.setRows(2);
    g.setCols(2);
    g.setColWidth(1, 200);
    g.setTextMatrix(1, 1, QStringLiteral("1000.00"));
    // The width under the default font is the baseline; it exceeds the set 200, so the text
    // decides it and not the setting.
    const int small = g.colWidth(1);
    EXPECT_GT(small, 200);
    QFont f = g.font();
    f.setPointSizeF(f.pointSizeF() * 2);
    // No cell is written after this, so the new font alone must make the grid measure its values
    // again.
    g.setFont(f);
    EXPECT_GT(g.colWidth(1), small);
}
