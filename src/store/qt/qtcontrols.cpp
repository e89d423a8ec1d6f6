/*
 * Carries out the control interfaces on Qt widgets with the error behaviour of Visual Basic
 * controls. Widgets are reached through alive, in the grid by way of widget(), so a destroyed one
 * raises before anything is touched. Setting a list index or a grid size is checked and raises on
 * a bad value, while reading a list item outside the list gives an empty string. The grid keeps
 * its two colours itself and repaints its cells from them whenever rows are added or a colour
 * changes.
 */
#include "store/qt/qtcontrols.h"

#include "platform/ui/colors.h"
#include "platform/vb/rterror.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QRadioButton>
#include <QTableWidget>

namespace store::qt {

namespace {

// The pointer is meant for immediate use: once events run, the widget may be destroyed and the raw
// pointer would not show it.
template <class W>
W* alive(const QPointer<W>& w)
{
    if (!w)
        vb::raise(vb::err::ObjectVariable);
    return w.data();
}

[[noreturn]] void invalidValue()
{
    vb::raise(vb::err::InvalidProperty, QStringLiteral("Unzulässiger Eigenschaftswert"));
}

[[noreturn]] void invalidIndex()
{
    vb::raise(vb::err::InvalidPropertyIndex, QStringLiteral("Unzulässiger Index für Eigenschaftenfeld"));
}

} // namespace

QString QtTextBox::text() const { return alive(w_)->text(); }
void QtTextBox::setText(const QString& t) { alive(w_)->setText(t); }

// The numbers are those of a Visual Basic check box: 0 off, 1 on, 2 greyed.
int16_t QtCheckBox::value() const
{
    switch (alive(w_)->checkState()) {
    case Qt::Unchecked: return 0;
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    }
    return 0;
}

void QtCheckBox::setValue(int16_t v)
{
    QCheckBox* w = alive(w_);
    switch (v) {
    case 0: w->setCheckState(Qt::Unchecked); break;
    case 1: w->setCheckState(Qt::Checked); break;
    case 2:
        // The greyed state belongs to a three-state box. The box remains one afterwards, so the
        // user's clicks can reach the middle state too.
        w->setTristate(true);
        w->setCheckState(Qt::PartiallyChecked);
        break;
    default: invalidValue();
    }
}

QString QtCheckBox::caption() const { return alive(w_)->text(); }
void QtCheckBox::setCaption(const QString& c) { alive(w_)->setText(c); }

bool QtOptionButton::value() const { return alive(w_)->isChecked(); }
void QtOptionButton::setValue(bool v) { alive(w_)->setChecked(v); }
QString QtOptionButton::caption() const { return alive(w_)->text(); }
void QtOptionButton::setCaption(const QString& c) { alive(w_)->setText(c); }

QString QtLabel::caption() const { return alive(w_)->text(); }
void QtLabel::setCaption(const QString& c) { alive(w_)->setText(c); }

// Qt counts from 0 and gives -1 for no current row, which is also the numbering of the interface,
// so no shift is needed.
int16_t QtListBox::listIndex() const { return int16_t(alive(w_)->currentRow()); }

void QtListBox::setListIndex(int16_t i)
{
    QListWidget* w = alive(w_);
    // -1 is allowed and leaves no row current. With 3 items, -1 to 2 pass and 3 raises.
    if (i < -1 || i >= w->count())
        invalidValue();
    w->setCurrentRow(i);
}

QString QtListBox::list(int16_t i) const
{
    QListWidget* w = alive(w_);
    // Tested here because item() returns null outside the list, and the text is read through that
    // pointer.
    if (i < 0 || i >= w->count())
        return QString();
    return w->item(i)->text();
}

int16_t QtListBox::listCount() const { return int16_t(alive(w_)->count()); }
void QtListBox::addItem(const QString& item) { alive(w_)->addItem(item); }

QString QtComboBox::text() const { return alive(w_)->currentText(); }

void QtComboBox::setText(const QString& t)
{
    QComboBox* w = alive(w_);
    // Qt does nothing when setEditText meets a box that is not editable; the error tells the
    // caller that the text was not taken.
    if (!w->isEditable())
        vb::raise(vb::err::ReadOnlyProperty, QStringLiteral("Die Eigenschaft 'Text' ist schreibgeschützt"));
    w->setEditText(t);
}

int16_t QtComboBox::listIndex() const { return int16_t(alive(w_)->currentIndex()); }

void QtComboBox::setListIndex(int16_t i)
{
    QComboBox* w = alive(w_);
    // As in the list box, -1 takes the selection away and the item count itself is already too
    // large.
    if (i < -1 || i >= w->count())
        invalidValue();
    w->setCurrentIndex(i);
}

QString QtComboBox::list(int16_t i) const
{
    QComboBox* w = alive(w_);
    if (i < 0 || i >= w->count())
        return QString();
    return w->itemText(i);
}

int16_t QtComboBox::listCount() const { return int16_t(alive(w_)->count()); }
int16_t QtComboBox::style() const { return alive(w_)->isEditable() ? DropdownCombo : DropdownList; }
void QtComboBox::addItem(const QString& item) { alive(w_)->addItem(item); }

QtTableGrid::QtTableGrid(QTableWidget* w, int32_t fixedRows, int32_t fixedCols, int16_t index)
    : w_(w), fixedRows_(fixedRows), fixedCols_(fixedCols), index_(index)
{
}

QTableWidget* QtTableGrid::widget() const { return alive(w_); }

// Raises unless the cell lies inside the table. Fixed cells pass as well, so their captions are
// read and written like data.
void QtTableGrid::checkCell(int32_t row, int32_t col) const
{
    QTableWidget* w = widget();
    if (row < 0 || row >= w->rowCount() || col < 0 || col >= w->columnCount())
        invalidIndex();
}

int32_t QtTableGrid::rows() const { return widget()->rowCount(); }

void QtTableGrid::setRows(int32_t n)
{
    // n counts the fixed rows too, so a grid can shrink to its fixed rows alone but no further.
    if (n < fixedRows_)
        invalidValue();
    QTableWidget* w = widget();
    const int32_t old = w->rowCount();
    w->setRowCount(n);
    // setRowCount leaves new cells without an item, and setBackColor passes over such cells. Going
    // from 3 to 5 rows fills rows 3 and 4; when the grid shrinks, the loop does not run.
    for (int32_t r = old; r < n; ++r)
        for (int32_t c = 0; c < w->columnCount(); ++c)
            w->setItem(r, c, new QTableWidgetItem);
    setBackColor(backColor_);
}

int32_t QtTableGrid::cols() const { return widget()->columnCount(); }

void QtTableGrid::setCols(int32_t n)
{
    if (n < fixedCols_)
        invalidValue();
    // New columns get no items here: textMatrix reads their cells as empty, and setTextMatrix
    // makes an item on the first write.
    widget()->setColumnCount(n);
}

QString QtTableGrid::textMatrix(int32_t row, int32_t col) const
{
    checkCell(row, col);
    const QTableWidgetItem* it = widget()->item(row, col);
    return it ? it->text() : QString();
}

void QtTableGrid::setTextMatrix(int32_t row, int32_t col, const QString& t)
{
    checkCell(row, col);
    QTableWidget* w = widget();
    QTableWidgetItem* it = w->item(row, col);
    // A cell has no item until one is set. The table takes ownership of the new item, so it is not
    // deleted here.
    if (!it) {
        it = new QTableWidgetItem;
        w->setItem(row, col, it);
    }
    it->setText(t);
}

void QtTableGrid::addItem(const QString& tabSeparated, int32_t index)
{
    QTableWidget* w = widget();
    // A negative index appends. An index equal to the row count does the same, and only a larger
    // one raises.
    const int32_t row = index < 0 ? w->rowCount() : index;
    if (row > w->rowCount())
        invalidValue();
    w->insertRow(row);
    const QStringList cells = tabSeparated.split(QLatin1Char('\t'));
    // The cells follow the table's columns, not the text: in a grid of 3 columns "a\tb" leaves the
    // third cell empty, and a fourth part would be dropped.
    for (int32_t c = 0; c < w->columnCount(); ++c)
        w->setItem(row, c, new QTableWidgetItem(c < cells.size() ? cells[c] : QString()));
    // Whether a cell is fixed depends on its position, and an inserted row moves those below it,
    // so the whole grid is painted again and not just the new row.
    setBackColor(backColor_);
}

void QtTableGrid::removeItem(int32_t row)
{
    QTableWidget* w = widget();
    // At least one row that is not fixed must remain. With 1 fixed row and 3 rows in all, 3 - 1 =
    // 2 is above 1 and the removal goes on; with 2 rows in all it raises. A fixed row or one
    // outside the grid raises the same error.
    if (row < fixedRows_ || row >= w->rowCount() || w->rowCount() - 1 <= fixedRows_)
        vb::raise(vb::err::CannotRemoveLastRow, QStringLiteral("Die letzte nicht fixierte Zeile kann nicht entfernt werden"));
    w->removeRow(row);
}

// The grid's own Enabled: a grid in a window that is disabled for a while (during a
// computation) still holds its rows.
bool QtTableGrid::enabled() const { return !widget()->testAttribute(Qt::WA_ForceDisabled); }
void QtTableGrid::setEnabled(bool e) { widget()->setEnabled(e); }

// Paints every cell that has an item, the fixed ones in backColorFixed_, so one call brings both
// colours up to date. setRows and addItem call it with the current colour just for this repaint.
void QtTableGrid::setBackColor(int32_t c)
{
    backColor_ = c;
    QTableWidget* w = widget();
    const QColor data = ui::toQColor(c);
    const QColor fixed = ui::toQColor(backColorFixed_);
    for (int32_t r = 0; r < w->rowCount(); ++r)
        for (int32_t col = 0; col < w->columnCount(); ++col)
            if (QTableWidgetItem* it = w->item(r, col))
                it->setBackground(r < fixedRows_ || col < fixedCols_ ? fixed : data);
}

void QtTableGrid::setBackColorFixed(int32_t c)
{
    backColorFixed_ = c;
    // The fixed colour must be stored before this call, which reads it while painting.
    setBackColor(backColor_);
}

} // namespace store::qt
