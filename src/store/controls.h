#pragma once
// The form controls that the table accessor reads and writes, as small interfaces, so that
// the store needs no widgets: the program binds real widgets through adapters (store/qt),
// tests use fakes. Property errors raise vb::RtError as the controls did (380 for a value a
// property cannot take, 381 for an index beyond a list or grid).
#include <QString>
#include <cstdint>

namespace store {

// Colours as the original's OLE colour values; system colours have the high bit set.
constexpr int32_t kWindowBackground = int32_t(0x80000005u); // &H80000005
constexpr int32_t kButtonFace = int32_t(0x8000000Fu);       // &H8000000F

class TextBox {
public:
    virtual ~TextBox() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString& t) = 0;
};

class CheckBox {
public:
    virtual ~CheckBox() = default;
    virtual int16_t value() const = 0;        // 0 unchecked, 1 checked, 2 grayed
    virtual void setValue(int16_t v) = 0;     // anything else raises 380
    virtual QString caption() const = 0;
    virtual void setCaption(const QString& c) = 0;
};

class OptionButton {
public:
    virtual ~OptionButton() = default;
    virtual bool value() const = 0;
    virtual void setValue(bool v) = 0;
    virtual QString caption() const = 0;
    virtual void setCaption(const QString& c) = 0;
};

class Label {
public:
    virtual ~Label() = default;
    virtual QString caption() const = 0;
    virtual void setCaption(const QString& c) = 0;
    virtual int16_t index() const = 0; // position in its control array
};

class ListBox {
public:
    virtual ~ListBox() = default;
    virtual int16_t listIndex() const = 0;     // -1 when nothing is selected
    virtual void setListIndex(int16_t i) = 0;  // below -1 or beyond the list raises 380
    virtual QString list(int16_t i) const = 0; // "" outside the list
    virtual int16_t listCount() const = 0;
    virtual void addItem(const QString& item) = 0;
};

class ComboBox {
public:
    enum Style : int16_t { DropdownCombo = 0, SimpleCombo = 1, DropdownList = 2 };
    virtual ~ComboBox() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString& t) = 0;  // a drop-down list raises 383 (read-only)
    virtual int16_t listIndex() const = 0;
    virtual void setListIndex(int16_t i) = 0;    // beyond the list raises 380
    virtual QString list(int16_t i) const = 0;
    virtual int16_t listCount() const = 0;
    virtual int16_t style() const = 0;
    virtual void addItem(const QString& item) = 0;
};

// The flexible grid. Rows and columns count from 0; rows FixedRows .. Rows-1 hold data.
// A grid standing for a table without rows is disabled and has BackColor == BackColorFixed;
// one holding rows is enabled with BackColor kWindowBackground.
class Grid {
public:
    virtual ~Grid() = default;
    virtual int32_t rows() const = 0;
    virtual void setRows(int32_t n) = 0;
    virtual int32_t cols() const = 0;
    virtual void setCols(int32_t n) = 0;
    virtual int32_t fixedRows() const = 0;
    virtual int32_t fixedCols() const = 0;
    virtual QString textMatrix(int32_t row, int32_t col) const = 0;          // 381 outside
    virtual void setTextMatrix(int32_t row, int32_t col, const QString& t) = 0; // 381 outside
    virtual void addItem(const QString& tabSeparated, int32_t index = -1) = 0;
    virtual void removeItem(int32_t row) = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool e) = 0;
    virtual int32_t backColor() const = 0;
    virtual void setBackColor(int32_t c) = 0;
    virtual int32_t backColorFixed() const = 0;
    virtual void setBackColorFixed(int32_t c) = 0;
    virtual int16_t index() const = 0; // position in its control array
};

} // namespace store
