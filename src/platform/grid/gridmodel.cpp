/*
 * Holds the state of a text grid without drawing it: cells, fixed rows and columns, current cell,
 * selection, scroll position and sizes in twips. A column is as wide as its set width or its
 * widest value below the fixed rows, whichever is more; valueWidths_ caches the latter, with -1
 * for not measured. Changes to the cells therefore go through valueChanged() or remeasureValues().
 * Changes of size then call clampCurrent(), once counts and arrays agree, because it measures
 * columns and rows. Signals tell the view what to do: layoutChanged for sizes, scrolled for the
 * position, changed for the rest.
 */
#include "platform/grid/gridmodel.h"

#include "platform/vb/rterror.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace grid {

namespace {
constexpr int DefaultColWidth = 960; // twips
constexpr int BorderPixels = 2;

[[noreturn]] void invalidRow() { vb::raise(err::InvalidRow, QStringLiteral("Ungültiger Zeilenwert")); }
[[noreturn]] void invalidCol() { vb::raise(err::InvalidCol, QStringLiteral("Ungültiger Spaltenwert")); }
[[noreturn]] void invalidValue() { vb::raise(err::InvalidValue); }
[[noreturn]] void badIndex() { vb::raise(err::BadIndex, QStringLiteral("Index außerhalb des gültigen Bereichs")); }
} // namespace

GridModel::GridModel(QObject* parent) : QObject(parent)
{
    font_ = QFont(QStringLiteral("Arial"), 8);
    measureWith(font_);
    cells_.resize(rows_);
    for (auto& r : cells_)
        r.resize(cols_);
    colWidths_.fill(-1, cols_);
    // 0 is a measured width, right for empty cells. In colWidths_ and rowHeights_, -1 stands for
    // the default size.
    valueWidths_.fill(0, cols_);
    colAlign_.fill(AlignGeneral, cols_);
    fixedAlign_.fill(AlignGeneral, cols_);
    rowHeights_.fill(-1, rows_);
}

// ---------------------------------------------------------------- size

void GridModel::setRows(int n)
{
    if (n < fixedRows_) // the header rows are never given up to a row count
        invalidValue();
    if (n == rows_)
        return;
    // The rows cut off may hold a column's widest value. Added rows are empty and change no width.
    if (n < rows_)
        remeasureValues();
    cells_.resize(n);
    for (auto& r : cells_)
        r.resize(cols_);
    rowHeights_.resize(n);
    for (int r = rows_; r < n; ++r)
        rowHeights_[r] = -1;
    rows_ = n;
    fixedRows_ = std::min(fixedRows_, rows_);
    clampCurrent();
    emit layoutChanged();
    emit changed();
}

void GridModel::setCols(int n)
{
    if (n < 0)
        invalidValue();
    if (n == cols_)
        return;
    // The cells and the four lists for columns change together; a column index must be valid in
    // all of them.
    for (auto& r : cells_)
        r.resize(n);
    colWidths_.resize(n);
    valueWidths_.resize(n);
    colAlign_.resize(n);
    fixedAlign_.resize(n);
    for (int c = cols_; c < n; ++c) {
        colWidths_[c] = -1;
        valueWidths_[c] = 0; // its cells are empty
        colAlign_[c] = AlignGeneral;
        fixedAlign_[c] = AlignGeneral;
    }
    cols_ = n;
    // Fewer columns than fixed ones are allowed and lower the fixed count, whereas setRows()
    // refuses that.
    fixedCols_ = std::min(fixedCols_, cols_);
    clampCurrent();
    emit layoutChanged();
    emit changed();
}

void GridModel::setFixedRows(int n)
{
    if (n < 0 || n > rows_)
        invalidValue();
    // Values are the cells below the fixed rows, so moving that border changes which cells are
    // measured. Fixed columns are measured like the others and need no such step.
    if (n != fixedRows_)
        remeasureValues();
    fixedRows_ = n;
    clampCurrent();
    emit layoutChanged();
    emit changed();
}

void GridModel::setFixedCols(int n)
{
    if (n < 0 || n > cols_)
        invalidValue();
    fixedCols_ = n;
    clampCurrent();
    emit layoutChanged();
    emit changed();
}

// Keeps the current cell, the selection end and the scroll position in the scrolling part.
void GridModel::clampCurrent()
{
    // Without a scrolling row hi is below lo, which std::clamp does not allow; the last row, or 0
    // in an empty grid, is taken instead. With 5 rows, 1 of them fixed, 9 becomes 4; with 1 row,
    // fixed, it becomes 0.
    auto clampTo = [](int v, int lo, int hi) { return hi < lo ? std::max(hi, 0) : std::clamp(v, lo, hi); };
    row_ = clampTo(row_, fixedRows_, rows_ - 1);
    rowSel_ = clampTo(rowSel_, fixedRows_, rows_ - 1);
    col_ = clampTo(col_, fixedCols_, cols_ - 1);
    colSel_ = clampTo(colSel_, fixedCols_, cols_ - 1);
    int lc = clampTo(leftCol_, fixedCols_, maxLeftCol());
    int tr = clampTo(topRow_, fixedRows_, maxTopRow());
    // The callers emit changed themselves; scrolled is sent from here because only this place
    // knows whether the position moved.
    if (lc != leftCol_ || tr != topRow_) {
        leftCol_ = lc;
        topRow_ = tr;
        emit scrolled();
    }
}

// ---------------------------------------------------------------- cells

void GridModel::checkCell(int r, int c) const
{
    if (r < 0 || r >= rows_ || c < 0 || c >= cols_)
        badIndex();
}

QString GridModel::textMatrix(int row, int col) const
{
    checkCell(row, col);
    return cells_[row][col];
}

void GridModel::setTextMatrix(int row, int col, const QString& text)
{
    checkCell(row, col);
    if (cells_[row][col] == text)
        return;
    const QString before = cells_[row][col];
    cells_[row][col] = text;
    // A header text does not widen its column, so valueChanged(), which also updates the cached
    // width, is not called for fixed rows.
    if (row >= fixedRows_ && valueChanged(col, before, text))
        emit layoutChanged();
    emit changed();
}

QString GridModel::text() const { return textMatrix(row_, col_); }

void GridModel::setText(const QString& text) { setTextMatrix(row_, col_, text); }

// ---------------------------------------------------------------- current cell, selection

void GridModel::setRow(int r)
{
    if (r < fixedRows_ || r >= rows_)
        invalidRow();
    // Moving the current cell shrinks the selection to its row; setRowSel() then extends it again.
    // So the row is set first and the selection end after it.
    row_ = rowSel_ = r;
    emit changed();
}

void GridModel::setCol(int c)
{
    if (c < fixedCols_ || c >= cols_)
        invalidCol();
    col_ = colSel_ = c;
    emit changed();
}

void GridModel::setRowSel(int r)
{
    if (r < fixedRows_ || r >= rows_)
        invalidRow();
    rowSel_ = r;
    emit changed();
}

void GridModel::setColSel(int c)
{
    if (c < fixedCols_ || c >= cols_)
        invalidCol();
    colSel_ = c;
    emit changed();
}

bool GridModel::isSelected(int r, int c) const
{
    return r >= selTop() && r <= selBottom() && c >= selLeft() && c <= selRight()
        && r >= fixedRows_ && c >= fixedCols_;
}

QString GridModel::clip() const
{
    // Cells are joined by tabs and rows by CR, with no line end after the last: two rows of two
    // give "a\tb\rc\td".
    QStringList lines;
    for (int r = selTop(); r <= selBottom() && r < rows_; ++r) {
        QStringList cells;
        for (int c = selLeft(); c <= selRight() && c < cols_; ++c)
            cells << cells_[r][c];
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\r'));
}

void GridModel::setClip(const QString& text)
{
    if (rows_ <= fixedRows_ || cols_ <= fixedCols_)
        return;
    // Rows end with CR, LF or CR LF; a spreadsheet's trailing line end adds no row.
    QString t = text;
    // CR LF is replaced first; otherwise it would turn into two line ends and add an empty row.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // One line end is taken off, no more: a second one stands for an empty last row.
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    const QStringList lines = t.split(QLatin1Char('\n'));
    // From a single cell the text spreads as far as the grid goes; a larger selection limits it.
    // Three lines put into rows 4 to 5 lose the third, and no rows are added. An empty text is one
    // empty cell and clears the first one selected.
    const bool single = selTop() == selBottom() && selLeft() == selRight();
    const int lastRow = single ? rows_ - 1 : selBottom();
    const int lastCol = single ? cols_ - 1 : selRight();
    bool widths = false;
    for (int i = 0; i < lines.size(); ++i) {
        const int r = selTop() + i;
        if (r > lastRow)
            break;
        const QStringList cells = lines[i].split(QLatin1Char('\t'));
        for (int j = 0; j < cells.size(); ++j) {
            const int c = selLeft() + j;
            if (c > lastCol)
                break;
            // Called before the cell is overwritten, as it needs the old text, and for every cell
            // written, even once widths is set, because it keeps the cached width right.
            if (valueChanged(c, cells_[r][c], cells[j]))
                widths = true;
            cells_[r][c] = cells[j];
        }
    }
    if (widths)
        emit layoutChanged();
    emit changed();
}

void GridModel::addItem(const QString& item, int index)
{
    if (index < 0)
        index = rows_;
    if (index > rows_)
        badIndex();
    QVector<QString> cells(cols_);
    const QStringList parts = item.split(QLatin1Char('\t'));
    // Surplus parts are dropped, and columns without a part stay empty.
    for (int c = 0; c < cols_ && c < parts.size(); ++c)
        cells[c] = parts[c];
    // A row inserted among the fixed ones pushes the last of them down into the values.
    if (index < fixedRows_)
        remeasureValues();
    else
        for (int c = 0; c < cols_; ++c)
            valueChanged(c, QString(), cells[c]);
    cells_.insert(index, cells);
    rowHeights_.insert(index, -1);
    ++rows_;
    clampCurrent();
    emit layoutChanged();
    emit changed();
}

void GridModel::removeItem(int index)
{
    if (index < 0 || index >= rows_)
        badIndex();
    // One scrolling row remains at the least. With 3 rows, 1 of them fixed, one row can go and the
    // next is refused; fixed rows may still be removed.
    if (index >= fixedRows_ && rows_ - fixedRows_ <= 1)
        vb::raise(err::CannotRemoveLastRow,
                  QStringLiteral("Die letzte nicht fixierte Zeile kann nicht entfernt werden"));
    if (index < fixedRows_)
        remeasureValues();
    else
        for (int c = 0; c < cols_; ++c)
            valueChanged(c, cells_[index][c], QString());
    cells_.remove(index);
    rowHeights_.remove(index);
    --rows_;
    // One header row fewer, so that the row below the header does not become part of it.
    if (index < fixedRows_)
        --fixedRows_;
    clampCurrent();
    emit layoutChanged();
    emit changed();
}

// ---------------------------------------------------------------- scrolling

int GridModel::maxLeftCol() const
{
    // The last column may become the first one on view; beyond that nothing would show.
    if (viewWidth_ <= 0)
        return std::max(fixedCols_, cols_ - 1);
    int fixedW = 0;
    for (int c = 0; c < fixedCols_; ++c)
        fixedW += colWidth(c);
    // With one fixed column of 500, four of 960 and a view of 2500, the sums are 1460 for column
    // 4, 2420 for column 3 and 3380 for column 2, which is too much: the result is 3.
    int w = fixedW;
    int c = cols_ - 1;
    // Smallest LeftCol that still shows every column to its right in full.
    for (; c >= fixedCols_; --c) {
        w += colWidth(c);
        if (w > viewWidth_)
            break;
    }
    // If not even the last column fits, c + 1 would be past the end, and the last column is taken.
    return std::clamp(c + 1, fixedCols_, std::max(fixedCols_, cols_ - 1));
}

int GridModel::maxTopRow() const
{
    if (viewHeight_ <= 0)
        return std::max(fixedRows_, rows_ - 1);
    int h = 0;
    for (int r = 0; r < fixedRows_; ++r)
        h += rowHeight(r);
    // Counted upwards from the last row and stopped when the view is full, so a long grid costs no
    // more than a screenful of rows.
    int r = rows_ - 1;
    for (; r >= fixedRows_; --r) {
        h += rowHeight(r);
        if (h > viewHeight_)
            break;
    }
    return std::clamp(r + 1, fixedRows_, std::max(fixedRows_, rows_ - 1));
}

void GridModel::setLeftCol(int c)
{
    // A position out of range is moved to the nearest one allowed; setCol(), in contrast, raises.
    c = std::clamp(c, fixedCols_, std::max(fixedCols_, maxLeftCol()));
    if (c == leftCol_)
        return;
    leftCol_ = c;
    emit scrolled();
    emit changed();
}

void GridModel::setTopRow(int r)
{
    r = std::clamp(r, fixedRows_, std::max(fixedRows_, maxTopRow()));
    if (r == topRow_)
        return;
    topRow_ = r;
    emit scrolled();
    emit changed();
}

void GridModel::showCurrentCell()
{
    if (col_ >= fixedCols_) {
        // A current cell left of the view becomes the first scrolling column.
        int lc = std::min(leftCol_, col_);
        if (viewWidth_ > 0) {
            int fixedW = 0;
            for (int i = 0; i < fixedCols_; ++i)
                fixedW += colWidth(i);
            int right = fixedW;
            for (int i = lc; i <= col_; ++i)
                right += colWidth(i);
            // Columns are dropped on the left until the cell fits. With 500 fixed, columns of 960,
            // a view of 2500, leftCol_ 1 and col_ 4, right goes 4340, 3380, 2420 and lc ends at 3.
            // Stopping at col_ keeps a column wider than the view on show from its left edge.
            while (lc < col_ && right > viewWidth_)
                right -= colWidth(lc++);
        }
        setLeftCol(lc);
    }
    if (row_ >= fixedRows_) {
        int tr = std::min(topRow_, row_);
        if (viewHeight_ > 0) {
            int fixedH = 0;
            for (int i = 0; i < fixedRows_; ++i)
                fixedH += rowHeight(i);
            int bottom = fixedH;
            for (int i = tr; i <= row_; ++i)
                bottom += rowHeight(i);
            // The same for rows: the least scrolling that brings the whole row into view, or its
            // top if it is higher than the view.
            while (tr < row_ && bottom > viewHeight_)
                bottom -= rowHeight(tr++);
        }
        setTopRow(tr);
    }
}

// ---------------------------------------------------------------- geometry

int GridModel::colWidth(int c) const
{
    if (c < 0 || c >= cols_)
        badIndex();
    // A set width is a minimum once there are values: set to 600 with a value needing 1100, the
    // column is 1100 wide. A width of 0 hides a column whose values are all empty.
    return std::max(widthAsSet(c), valueWidth(c));
}

int GridModel::widthAsSet(int c) const
{
    return colWidths_[c] < 0 ? DefaultColWidth : colWidths_[c];
}

int GridModel::textWidth(const QString& text) const
{
    // An empty text needs no margins either, so it does not hold a column open.
    if (text.isEmpty())
        return 0;
    // Most of what a grid holds is numbers, and the grid may hold a logger's hundred thousand
    // rows: a text of the first 128 characters is the sum of their advances, which kerning
    // only narrows. Any other text is laid out.
    double advance = 0;
    for (const QChar ch : text) {
        if (ch.unicode() >= asciiAdvances_.size()) {
            // The layout measures the whole text, so it replaces the sum gathered so far.
            advance = metrics_.horizontalAdvance(text);
            break;
        }
        advance += asciiAdvances_[ch.unicode()];
    }
    // A pixel to spare for rounding the column's edges to pixels.
    const double px = std::ceil(advance) + CellTextLeft + CellTextRight + 1;
    return int(std::ceil(px * twipsPerPixel()));
}

int GridModel::valueWidth(int c) const
{
    // The cache is filled on reading, even in this const method. After remeasureValues() the first
    // reading of a column walks all its value rows.
    int& w = valueWidths_[c];
    if (w < 0) {
        w = 0;
        for (int r = fixedRows_; r < rows_; ++r)
            w = std::max(w, textWidth(cells_[r][c]));
    }
    return w;
}

bool GridModel::valueChanged(int c, const QString& before, const QString& after)
{
    // Brings the cached width up to date for one replaced text and returns whether the column's
    // shown width may change, which is when the caller emits layoutChanged.
    int& need = valueWidths_[c];
    if (need < 0)
        return !after.isEmpty(); // measured when next read
    const int set = widthAsSet(c);
    const int now = textWidth(after);
    if (now > need) {
        // With a set width of 960 and a need of 800, a text of 900 raises the need but the column
        // stays at 960; a text of 1100 widens it.
        const bool wider = now > std::max(need, set);
        need = now;
        return wider;
    }
    // The widest value may be gone: the others are measured when next needed.
    if (now < need && !before.isEmpty() && textWidth(before) >= need) {
        const bool narrower = need > set;
        need = -1;
        return narrower;
    }
    return false;
}

void GridModel::remeasureValues()
{
    valueWidths_.fill(-1);
}

void GridModel::measureWith(const QFont& f)
{
    // textWidth() uses both the metrics and the table, so they are always renewed together. Widths
    // cached under the old font stay until remeasureValues().
    metrics_ = QFontMetricsF(f);
    for (size_t u = 0; u < asciiAdvances_.size(); ++u)
        asciiAdvances_[u] = metrics_.horizontalAdvance(QChar(char16_t(u)));
}

void GridModel::setColWidth(int c, int twips)
{
    if (c < 0 || c >= cols_)
        badIndex();
    // -1 brings back the default width, and 0 is allowed.
    if (twips < -1)
        invalidValue();
    colWidths_[c] = twips;
    emit layoutChanged();
    emit changed();
}

int GridModel::defaultRowHeight() const
{
    const double tpp = twipsPerPixel();
    // Measured in pixels and then converted: at 15 twips per pixel a font 14 pixels high gives 17
    // pixels, or 255 twips.
    const int px = QFontMetrics(font_).height() + 3;
    return int(std::lround(px * tpp));
}

int GridModel::rowHeight(int r) const
{
    if (r < 0 || r >= rows_)
        badIndex();
    return rowHeights_[r] < 0 ? defaultRowHeight() : rowHeights_[r];
}

void GridModel::setRowHeight(int r, int twips)
{
    if (r < 0 || r >= rows_)
        badIndex();
    if (twips < -1)
        invalidValue();
    rowHeights_[r] = twips;
    emit layoutChanged();
    emit changed();
}

void GridModel::setExtent(int widthTwips, int heightTwips)
{
    width_ = widthTwips;
    height_ = heightTwips;
    // The border lies on both sides: at 15 twips per pixel it is 30 twips, and an extent of 3000
    // leaves 2940 for the cells.
    setViewport(width_ - 2 * borderTwips(), height_ - 2 * borderTwips());
}

int GridModel::borderTwips() const { return int(std::lround(BorderPixels * twipsPerPixel())); }

void GridModel::setViewport(int clientWidthTwips, int clientHeightTwips)
{
    // A view of 0 counts as not yet sized: maxLeftCol() and maxTopRow() then let the last column
    // or row come first.
    viewWidth_ = std::max(0, clientWidthTwips);
    viewHeight_ = std::max(0, clientHeightTwips);
    // A larger view may show more at the end, so the scroll position may have to go back.
    clampCurrent();
    emit changed();
}

int GridModel::colLeft(int c) const
{
    int x = borderTwips();
    for (int i = 0; i < std::min(c, fixedCols_); ++i)
        x += colWidth(i);
    if (c < fixedCols_)
        return x;
    if (c < leftCol_) { // scrolled out to the left
        // Such a column lies to the left of where the scrolling part begins. With a border of 30,
        // 500 fixed, columns of 960 and leftCol_ 3, column 3 is at 530, column 4 at 1490 and
        // column 2 at -430.
        for (int i = c; i < leftCol_; ++i)
            x -= colWidth(i);
        return x;
    }
    for (int i = leftCol_; i < c; ++i)
        x += colWidth(i);
    return x;
}

int GridModel::rowTop(int r) const
{
    int y = borderTwips();
    for (int i = 0; i < std::min(r, fixedRows_); ++i)
        y += rowHeight(i);
    if (r < fixedRows_)
        return y;
    if (r < topRow_) {
        for (int i = r; i < topRow_; ++i)
            y -= rowHeight(i);
        return y;
    }
    // Counted from topRow_, the first row below the fixed ones; rows scrolled out above it add
    // nothing.
    for (int i = topRow_; i < r; ++i)
        y += rowHeight(i);
    return y;
}

bool GridModel::colIsVisible(int c) const
{
    if (c < 0 || c >= cols_)
        badIndex();
    if (c >= fixedCols_ && c < leftCol_)
        return false;
    // A column cut off by the right edge still counts as visible, as its left edge decides.
    return colLeft(c) < borderTwips() + viewWidth_;
}

bool GridModel::rowIsVisible(int r) const
{
    if (r < 0 || r >= rows_)
        badIndex();
    if (r >= fixedRows_ && r < topRow_)
        return false;
    return rowTop(r) < borderTwips() + viewHeight_;
}

int GridModel::colAt(double x) const
{
    for (int c = 0; c < cols_; ++c) {
        // A column scrolled out has a position under the fixed ones or beyond the border, where it
        // must not be hit.
        if (!colIsVisible(c))
            continue;
        const int l = colLeft(c);
        // x is in twips from the outer edge, border included. An edge shared by two columns
        // belongs to the right one; on the left border or past the last column the result is -1.
        if (x >= l && x < l + colWidth(c))
            return c;
    }
    return -1;
}

int GridModel::rowAt(double y) const
{
    for (int r = 0; r < rows_; ++r) {
        if (!rowIsVisible(r))
            continue;
        const int t = rowTop(r);
        // The same rule for rows: the top edge belongs to the row, the bottom edge to the next.
        if (y >= t && y < t + rowHeight(r))
            return r;
    }
    return -1;
}

// ---------------------------------------------------------------- looks

void GridModel::setEnabled(bool on)
{
    if (on == enabled_)
        return;
    enabled_ = on;
    emit enabledChanged(on);
    emit changed();
}

void GridModel::setBackColor(int32_t c)
{
    backColor_ = c;
    emit changed();
}

void GridModel::setBackColorFixed(int32_t c)
{
    backColorFixed_ = c;
    emit changed();
}

void GridModel::setForeColor(int32_t c)
{
    foreColor_ = c;
    emit changed();
}

int GridModel::colAlignment(int c) const
{
    if (c < 0 || c >= cols_)
        badIndex();
    return colAlign_[c];
}

void GridModel::setColAlignment(int c, int a)
{
    if (c < 0 || c >= cols_)
        badIndex();
    // The alignments run from 0 to AlignGeneral, which is the highest value and the one new
    // columns get.
    if (a < 0 || a > AlignGeneral)
        invalidValue();
    colAlign_[c] = a;
    emit changed();
}

int GridModel::fixedAlignment(int c) const
{
    if (c < 0 || c >= cols_)
        badIndex();
    return fixedAlign_[c];
}

void GridModel::setFixedAlignment(int c, int a)
{
    if (c < 0 || c >= cols_)
        badIndex();
    if (a < 0 || a > AlignGeneral)
        invalidValue();
    fixedAlign_[c] = a;
    emit changed();
}

void GridModel::setFont(const QFont& f)
{
    font_ = f;
    // The new metrics come first, then the old widths are thrown away. Default row heights need no
    // step, as they are computed from font_ when read.
    measureWith(font_);
    remeasureValues();
    emit layoutChanged();
    emit changed();
}

void GridModel::setMousePointer(int p)
{
    if (p == mousePointer_)
        return;
    mousePointer_ = p;
    // The pointer is no part of the drawn grid, so changed is not sent.
    emit pointerChanged(p);
}

void GridModel::setToolTipText(const QString& t) { toolTip_ = t; }

} // namespace grid
