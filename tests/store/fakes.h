/*
 * Implements the store's control interfaces on plain public fields, so a test can set a state
 * directly and look at what the code under test left there. Setters that check their argument
 * raise a VB error before they change anything, while a write to a field skips the check. The list
 * box and the combo box share entries and selection through FakeList, and the grid keeps its cells
 * as rows of equal width.
 */
#pragma once
// Controls for tests: plain values with the property rules of the originals.
#include "platform/vb/rterror.h"
#include "store/controls.h"

#include <QStringList>
#include <vector>

namespace storetest {

class FakeTextBox : public store::TextBox {
public:
    QString text() const override { return t; }
    void setText(const QString& s) override { t = s; }
    QString t;
};

class FakeCheckBox : public store::CheckBox {
public:
    int16_t value() const override { return v; }
    void setValue(int16_t x) override
    {
        // A VB check box knows 0, 1 and 2. After a refused value v is unchanged.
        if (x < 0 || x > 2)
            vb::raise(vb::err::InvalidProperty);
        v = x;
    }
    QString caption() const override { return c; }
    void setCaption(const QString& s) override { c = s; }
    int16_t v = 1;
    QString c;
};

class FakeOptionButton : public store::OptionButton {
public:
    bool value() const override { return v; }
    void setValue(bool x) override { v = x; }
    QString caption() const override { return c; }
    void setCaption(const QString& s) override { c = s; }
    bool v = true;
    QString c;
};

class FakeLabel : public store::Label {
public:
    QString caption() const override { return c; }
    void setCaption(const QString& s) override { c = s; }
    int16_t index() const override { return idx; }
    QString c;
    int16_t idx = 0;
};

// It has no virtual methods: the list box and the combo box inherit it beside their interface and
// forward their overrides to it.
class FakeList {
public:
    int16_t listIndexValue() const { return li; }
    void setIndex(int16_t i)
    {
        // -1 means no selection and is always allowed; on an empty list it is the only index that
        // passes.
        if (i < -1 || i >= items.size())
            vb::raise(vb::err::InvalidProperty);
        li = i;
    }
    // An index outside the list gives an empty text instead of an error, so reading the entry at
    // li is possible even with nothing selected.
    QString at(int16_t i) const { return i < 0 || i >= items.size() ? QString() : items[i]; }
    QStringList items;
    int16_t li = -1;
};

class FakeListBox : public store::ListBox, public FakeList {
public:
    int16_t listIndex() const override { return li; }
    void setListIndex(int16_t i) override { setIndex(i); }
    QString list(int16_t i) const override { return at(i); }
    int16_t listCount() const override { return int16_t(items.size()); }
    void addItem(const QString& s) override { items << s; }
};

class FakeComboBox : public store::ComboBox, public FakeList {
public:
    // In the DropdownList style the text follows from the selection and t is ignored.
    QString text() const override { return st == DropdownList ? at(li) : t; }
    void setText(const QString& s) override
    {
        if (st == DropdownList)
            vb::raise(vb::err::ReadOnlyProperty);
        t = s;
    }
    int16_t listIndex() const override { return li; }
    void setListIndex(int16_t i) override
    {
        // The check comes first: a refused index leaves t alone, and items[i] below is sure to
        // exist. Clearing the selection with -1 keeps the text.
        setIndex(i);
        if (i >= 0)
            t = items[i];
    }
    QString list(int16_t i) const override { return at(i); }
    int16_t listCount() const override { return int16_t(items.size()); }
    int16_t style() const override { return st; }
    void addItem(const QString& s) override { items << s; }
    QString t;
    int16_t st = DropdownCombo;
};

class FakeGrid : public store::Grid {
public:
    FakeGrid(int32_t rows, int32_t cols, int32_t fixedRows = 1) : c_(cols), fixed_(fixedRows)
    {
        // resizeRows reads c_, so this must run after the initializer list. The virtual call
        // resolves to this class's own version while the constructor runs.
        setRows(rows);
    }
    int32_t rows() const override { return int32_t(cells.size()); }
    void setRows(int32_t n) override
    {
        cells.resize(size_t(n));
        // New rows start without cells. They must be filled to c_ entries, since check() tests
        // against c_ and not against the real length of the row.
        resizeRows();
    }
    int32_t cols() const override { return c_; }
    void setCols(int32_t n) override { c_ = n; resizeRows(); }
    int32_t fixedRows() const override { return fixed_; }
    int32_t fixedCols() const override { return 0; }
    QString textMatrix(int32_t r, int32_t c) const override
    {
        check(r, c);
        return cells[size_t(r)][c];
    }
    void setTextMatrix(int32_t r, int32_t c, const QString& t) override
    {
        check(r, c);
        cells[size_t(r)][c] = t;
    }
    void addItem(const QString& tabbed, int32_t index) override
    {
        // The row is padded or cut to c_ cells to keep the rows equally wide. With two columns
        // "3\t8" becomes the cells "3" and "8". A negative index appends.
        QStringList row = tabbed.split(QLatin1Char('\t'));
        while (row.size() < c_)
            row << QString();
        cells.insert(cells.begin() + (index < 0 ? rows() : index), row.mid(0, c_));
    }
    // r must be an existing row; it is not checked here.
    void removeItem(int32_t r) override { cells.erase(cells.begin() + r); }
    bool enabled() const override { return en; }
    void setEnabled(bool e) override { en = e; }
    int32_t backColor() const override { return back; }
    void setBackColor(int32_t c) override { back = c; }
    int32_t backColorFixed() const override { return backFixed; }
    void setBackColorFixed(int32_t c) override { backFixed = c; }
    int16_t index() const override { return 0; }

    // Column c of the data rows.
    QStringList column(int32_t c) const
    {
        QStringList out;
        // Starting at fixed_ leaves out the headings, so entry 0 of the result is the first data
        // row.
        for (int32_t r = fixed_; r < rows(); ++r)
            out << cells[size_t(r)][c];
        return out;
    }

    std::vector<QStringList> cells;
    bool en = true;
    int32_t back = store::kWindowBackground;
    int32_t backFixed = 0x00C0C0C0;

private:
    void resizeRows()
    {
        for (QStringList& r : cells) {
            while (r.size() < c_)
                r << QString();
            while (r.size() > c_)
                r.removeLast();
        }
    }
    // Runs before each access by textMatrix and setTextMatrix, so a wrong row or column becomes a
    // VB error that the caller can handle instead of an invalid index into cells.
    void check(int32_t r, int32_t c) const
    {
        if (r < 0 || r >= rows() || c < 0 || c >= c_)
            vb::raise(vb::err::InvalidPropertyIndex);
    }
    int32_t c_;
    int32_t fixed_;
};

} // namespace storetest
