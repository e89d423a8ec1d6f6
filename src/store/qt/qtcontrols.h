/*
 * Each adapter is a thin layer that keeps no copy of its widget's text, state or selection: reads
 * and writes go straight to the widget. Held in the adapter itself are the things the widget is
 * not asked for: a control index for labels and grids, and for the grid also its fixed rows and
 * columns and its two colours.
 */
#pragma once
// The accessor's control interfaces over Qt widgets. Each adapter refers to its widget
// through a QPointer: a widget that is gone raises error 91 instead of crashing.
#include "store/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QTableWidget>

namespace store::qt {

class QtTextBox : public TextBox {
public:
    explicit QtTextBox(QLineEdit* w) : w_(w) {}
    QString text() const override;
    void setText(const QString& t) override;

private:
    // Becomes null by itself when the line edit is destroyed. It does not own the widget, so an
    // adapter may go before or after it.
    QPointer<QLineEdit> w_;
};

class QtCheckBox : public CheckBox {
public:
    explicit QtCheckBox(QCheckBox* w) : w_(w) {}
    int16_t value() const override;
    // Takes 0, 1 or 2 and raises for any other number.
    void setValue(int16_t v) override;
    QString caption() const override;
    void setCaption(const QString& c) override;

private:
    QPointer<QCheckBox> w_;
};

class QtOptionButton : public OptionButton {
public:
    explicit QtOptionButton(QRadioButton* w) : w_(w) {}
    bool value() const override;
    void setValue(bool v) override;
    QString caption() const override;
    void setCaption(const QString& c) override;

private:
    QPointer<QRadioButton> w_;
};

class QtLabel : public Label {
public:
    // The index is only kept and given back by index(); the widget does not know it.
    explicit QtLabel(QLabel* w, int16_t index = 0) : w_(w), index_(index) {}
    QString caption() const override;
    void setCaption(const QString& c) override;
    int16_t index() const override { return index_; }

private:
    QPointer<QLabel> w_;
    int16_t index_;
};

class QtListBox : public ListBox {
public:
    explicit QtListBox(QListWidget* w) : w_(w) {}
    // Counts from 0, with -1 when no row is current.
    int16_t listIndex() const override;
    void setListIndex(int16_t i) override;
    QString list(int16_t i) const override;
    int16_t listCount() const override;
    void addItem(const QString& item) override;

private:
    QPointer<QListWidget> w_;
};

// An editable QComboBox is a drop-down combo (style 0), a non-editable one a drop-down list.
class QtComboBox : public ComboBox {
public:
    explicit QtComboBox(QComboBox* w) : w_(w) {}
    QString text() const override;
    // Raises when the box is a drop-down list, whose text can change only through its list index.
    void setText(const QString& t) override;
    int16_t listIndex() const override;
    void setListIndex(int16_t i) override;
    QString list(int16_t i) const override;
    int16_t listCount() const override;
    // Asked of the widget at each call, so a later change of its editable state shows at once.
    int16_t style() const override;
    void addItem(const QString& item) override;

private:
    QPointer<QComboBox> w_;
};

// A QTableWidget as a grid: its first fixedRows rows and fixedCols columns are the fixed
// cells. BackColor paints the data cells' background.
class QtTableGrid : public Grid {
public:
    // Fixed rows and columns are ordinary cells of the table, not its header views: with the
    // defaults, row 0 is fixed and no column is. Nothing is painted or resized here.
    QtTableGrid(QTableWidget* w, int32_t fixedRows = 1, int32_t fixedCols = 0, int16_t index = 0);
    int32_t rows() const override;
    // n is the whole number of rows, fixed ones included, as in rows().
    void setRows(int32_t n) override;
    int32_t cols() const override;
    void setCols(int32_t n) override;
    int32_t fixedRows() const override { return fixedRows_; }
    int32_t fixedCols() const override { return fixedCols_; }
    QString textMatrix(int32_t row, int32_t col) const override;
    void setTextMatrix(int32_t row, int32_t col, const QString& t) override;
    void addItem(const QString& tabSeparated, int32_t index = -1) override;
    // Raises for a fixed row and for the last one that is not fixed.
    void removeItem(int32_t row) override;
    bool enabled() const override;
    void setEnabled(bool e) override;
    // The colour last set, not one read from the cells, so it answers even when the widget is
    // gone.
    int32_t backColor() const override { return backColor_; }
    void setBackColor(int32_t c) override;
    int32_t backColorFixed() const override { return backColorFixed_; }
    void setBackColorFixed(int32_t c) override;
    int16_t index() const override { return index_; }

private:
    QTableWidget* widget() const;
    // Called by textMatrix and setTextMatrix before they touch a cell.
    void checkCell(int32_t row, int32_t col) const;

    QPointer<QTableWidget> w_;
    int32_t fixedRows_;
    int32_t fixedCols_;
    int16_t index_;
    // The starting colours are on record from the beginning but reach the cells only with the
    // first repaint.
    int32_t backColor_ = kWindowBackground;
    int32_t backColorFixed_ = kButtonFace;
};

} // namespace store::qt
