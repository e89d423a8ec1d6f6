#pragma once
// The headless side of our grid control: cells, fixed rows and columns, current cell and
// anchored selection, Clip, AddItem/RemoveItem, scrolling position and cell geometry in
// twips. The painted widget (gridwidget.h) shows a model and turns user input into calls
// on it; everything the program reads or writes goes through the model.
#include "platform/ui/twips.h"
#include "platform/vb/rterror.h"

#include <QFont>
#include <QFontMetricsF>
#include <QObject>
#include <QString>
#include <QVector>
#include <array>
#include <cstdint>

namespace grid {

// System colours as the original platform wrote them (&H800000nn): they compare as the
// numbers they are, and are resolved to the desktop palette only when painted.
constexpr int32_t SysButtonFace = int32_t(0x8000000F);      // fixed cells
constexpr int32_t SysWindowBackground = int32_t(0x80000005); // data cells
constexpr int32_t SysWindowText = int32_t(0x80000008);
constexpr int32_t SysButtonText = int32_t(0x80000012);
constexpr int32_t SysHighlight = int32_t(0x8000000D);
constexpr int32_t SysHighlightText = int32_t(0x8000000E);

// Error numbers the grid control raises (with their German texts).
namespace err {
constexpr int InvalidRow = vb::err::InvalidRow;
constexpr int InvalidCol = vb::err::InvalidCol;
constexpr int CannotRemoveLastRow = vb::err::CannotRemoveLastRow;
constexpr int InvalidValue = vb::err::InvalidProperty;
constexpr int BadIndex = vb::err::InvalidPropertyIndex; // a row or column beyond the grid
}

// Cell alignment codes of the grid control.
enum Alignment : int {
    AlignLeftTop = 0, AlignLeftCenter = 1, AlignLeftBottom = 2,
    AlignCenterTop = 3, AlignCenterCenter = 4, AlignCenterBottom = 5,
    AlignRightTop = 6, AlignRightCenter = 7, AlignRightBottom = 8,
    AlignGeneral = 9, // text left, numbers right
};

// The room a cell leaves left and right of its text, in pixels: the widget paints a text
// between these margins, and a column is made wide enough for its widest value with them.
constexpr int CellTextLeft = 3;
constexpr int CellTextRight = 4;

// Mouse pointer codes.
enum MousePointer : int { PointerDefault = 0, PointerCross = 2 };

// The screen's twips, converted where every widget converts them.
using ui::twipsPerPixel;
using ui::twipsToPixels;

class GridModel : public QObject {
    Q_OBJECT
public:
    explicit GridModel(QObject* parent = nullptr);

    // Size. Rows below FixedRows raise error 380; fewer columns than FixedCols take the
    // fixed columns with them. The current cell stays inside the grid.
    int rows() const { return rows_; }
    void setRows(int n);
    int cols() const { return cols_; }
    void setCols(int n);
    int fixedRows() const { return fixedRows_; }
    void setFixedRows(int n);
    int fixedCols() const { return fixedCols_; }
    void setFixedCols(int n);

    // Cells. Any cell, fixed ones included, is addressable; out of range raises error 381.
    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    QString text() const;              // current cell
    void setText(const QString& text); // current cell only

    // Current cell and selection. The current cell and the selection end always lie in the
    // scrolling part of the grid; setting Row/Col collapses the selection to the cell.
    int row() const { return row_; }
    void setRow(int r);
    int col() const { return col_; }
    void setCol(int c);
    int rowSel() const { return rowSel_; }
    void setRowSel(int r);
    int colSel() const { return colSel_; }
    void setColSel(int c);
    // Top, left, bottom, right of the selected block.
    int selTop() const { return std::min(row_, rowSel_); }
    int selBottom() const { return std::max(row_, rowSel_); }
    int selLeft() const { return std::min(col_, colSel_); }
    int selRight() const { return std::max(col_, colSel_); }
    bool isSelected(int r, int c) const;

    // The selected block as text: TAB between cells, CR between rows. Setting it fills the
    // block from its top-left cell; a single selected cell takes the whole pasted block as
    // far as the grid reaches, a larger selection takes only what falls inside it.
    QString clip() const;
    void setClip(const QString& text);

    // Inserts a row at index (at the end when index < 0); item holds TAB-separated cells.
    void addItem(const QString& item, int index = -1);
    // Removes a row; the last scrolling row cannot be removed (error 30015).
    void removeItem(int index);

    // Scrolling: the first scrolling column and row on view.
    int leftCol() const { return leftCol_; }
    void setLeftCol(int c);
    int topRow() const { return topRow_; }
    void setTopRow(int r);

    // Geometry in twips. Heights as set; -1 gives the default. A column is as wide as set
    // (-1: the default), and wider where a value of its scrolling rows needs more: a
    // right-aligned text wider than its cell would lose its first digits, and be read as
    // another number. (The fixed rows' texts are headers, which a host may draw itself.)
    int colWidth(int c) const;
    void setColWidth(int c, int twips);
    int rowHeight(int r) const;
    void setRowHeight(int r, int twips);
    int defaultRowHeight() const; // from the grid font

    // The grid's outer size in twips (the widget keeps it up to date) and the inner area
    // where cells are shown (less frame and scroll bars).
    int width() const { return width_; }
    int height() const { return height_; }
    void setExtent(int widthTwips, int heightTwips);
    int borderTwips() const;
    void setViewport(int clientWidthTwips, int clientHeightTwips);
    int viewportWidth() const { return viewWidth_; }
    int viewportHeight() const { return viewHeight_; }

    // Current cell rectangle, relative to the grid's outer top-left corner.
    int cellLeft() const { return colLeft(col_); }
    int cellTop() const { return rowTop(row_); }
    int cellWidth() const { return colWidth(col_); }
    int cellHeight() const { return rowHeight(row_); }
    // Left edge of any column and top edge of any row as laid out now (scrolled columns
    // before LeftCol lie left of the fixed ones).
    int colLeft(int c) const;
    int rowTop(int r) const;

    bool colIsVisible(int c) const;
    bool rowIsVisible(int r) const;

    // Cell under a point (twips from the outer corner), -1 when none.
    int colAt(double x) const;
    int rowAt(double y) const;

    // Looks.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    int32_t backColor() const { return backColor_; }
    void setBackColor(int32_t c);
    int32_t backColorFixed() const { return backColorFixed_; }
    void setBackColorFixed(int32_t c);
    int32_t foreColor() const { return foreColor_; }
    void setForeColor(int32_t c);
    int colAlignment(int c) const;
    void setColAlignment(int c, int a);
    int fixedAlignment(int c) const;
    void setFixedAlignment(int c, int a);
    const QFont& font() const { return font_; }
    void setFont(const QFont& f);
    int mousePointer() const { return mousePointer_; }
    void setMousePointer(int p);
    const QString& toolTipText() const { return toolTip_; }
    void setToolTipText(const QString& t);

    // Largest useful LeftCol / TopRow: beyond them nothing more would come into view.
    int maxLeftCol() const;
    int maxTopRow() const;

    // Makes the current cell visible by scrolling whole rows and columns.
    void showCurrentCell();

signals:
    void changed();       // cells, looks or layout changed: repaint
    void scrolled();      // LeftCol or TopRow changed
    void layoutChanged(); // rows, columns or their sizes changed
    void enabledChanged(bool on);
    void pointerChanged(int pointer);

private:
    void checkCell(int r, int c) const;
    void clampCurrent();
    // Column c's width as set, the default for -1.
    int widthAsSet(int c) const;
    // The width a text needs in a cell, in twips; 0 for none.
    int textWidth(const QString& text) const;
    // The width the values of column c need: measured once, then kept up to date.
    int valueWidth(int c) const;
    // A value of column c now reads after instead of before: whether the column's width may
    // change with it.
    bool valueChanged(int c, const QString& before, const QString& after);
    // Every column's values are measured anew when next needed (rows gone, font changed).
    void remeasureValues();
    // Text is measured in font f from now on.
    void measureWith(const QFont& f);

    int rows_ = 2, cols_ = 2, fixedRows_ = 1, fixedCols_ = 1;
    QVector<QVector<QString>> cells_;
    QVector<int> colWidths_, rowHeights_, colAlign_, fixedAlign_;
    mutable QVector<int> valueWidths_; // per column, twips; -1: to be measured
    int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1;
    int leftCol_ = 1, topRow_ = 1;
    int width_ = 0, height_ = 0, viewWidth_ = 0, viewHeight_ = 0;
    bool enabled_ = true;
    int32_t backColor_ = SysWindowBackground;
    int32_t backColorFixed_ = SysButtonFace;
    int32_t foreColor_ = SysWindowText;
    QFont font_;
    QFontMetricsF metrics_{font_};
    std::array<double, 128> asciiAdvances_{};
    int mousePointer_ = PointerDefault;
    QString toolTip_;
};

} // namespace grid
