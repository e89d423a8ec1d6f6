#pragma once
// The store's grid interface over our grid control, so that the table accessor reads and
// writes the input form's grid. A grid that is gone raises error 91.
#include "store/controls.h"

#include <QPointer>

namespace grid {
class GridWidget;
}

namespace input {

class GridBinding : public store::Grid {
public:
    // index: the grid's position in its control array (shown in the accessor's messages).
    explicit GridBinding(grid::GridWidget* g, int16_t index = 0);

    int32_t rows() const override;
    void setRows(int32_t n) override;
    int32_t cols() const override;
    void setCols(int32_t n) override;
    int32_t fixedRows() const override;
    int32_t fixedCols() const override;
    QString textMatrix(int32_t row, int32_t col) const override;
    void setTextMatrix(int32_t row, int32_t col, const QString& t) override;
    void addItem(const QString& tabSeparated, int32_t index = -1) override;
    void removeItem(int32_t row) override;
    bool enabled() const override;
    void setEnabled(bool e) override;
    int32_t backColor() const override;
    void setBackColor(int32_t c) override;
    int32_t backColorFixed() const override;
    void setBackColorFixed(int32_t c) override;
    int16_t index() const override { return index_; }

private:
    grid::GridWidget& w() const;
    QPointer<grid::GridWidget> g_;
    int16_t index_;
};

} // namespace input
