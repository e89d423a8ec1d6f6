/*
 * Passes the store's grid calls on to the model of a grid widget and keeps no grid data of its
 * own. The calls forwarded here reach the widget through w(), which checks the pointer afresh, so
 * a widget destroyed between two calls is noticed at the next one.
 */
#include "input/gridbinding.h"

#include "platform/grid/gridwidget.h"
#include "platform/vb/rterror.h"

namespace input {

// The widget is watched, not owned: its lifetime stays with whoever created it.
GridBinding::GridBinding(grid::GridWidget* g, int16_t index) : g_(g), index_(index) {}

// QPointer turns null when the widget is destroyed, and vb::object raises the error then. Const,
// yet it returns a mutable widget, so getters and setters can share it.
grid::GridWidget& GridBinding::w() const
{
    return vb::object(g_);
}

int32_t GridBinding::rows() const { return w().model().rows(); }
void GridBinding::setRows(int32_t n) { w().model().setRows(n); }
int32_t GridBinding::cols() const { return w().model().cols(); }
void GridBinding::setCols(int32_t n) { w().model().setCols(n); }
int32_t GridBinding::fixedRows() const { return w().model().fixedRows(); }
int32_t GridBinding::fixedCols() const { return w().model().fixedCols(); }
QString GridBinding::textMatrix(int32_t row, int32_t col) const { return w().model().textMatrix(row, col); }
void GridBinding::setTextMatrix(int32_t row, int32_t col, const QString& t) { w().model().setTextMatrix(row, col, t); }
void GridBinding::addItem(const QString& tabSeparated, int32_t index) { w().model().addItem(tabSeparated, index); }
void GridBinding::removeItem(int32_t row) { w().model().removeItem(row); }
bool GridBinding::enabled() const { return w().model().enabled(); }
void GridBinding::setEnabled(bool e) { w().model().setEnabled(e); }
int32_t GridBinding::backColor() const { return w().model().backColor(); }
void GridBinding::setBackColor(int32_t c) { w().model().setBackColor(c); }
int32_t GridBinding::backColorFixed() const { return w().model().backColorFixed(); }
void GridBinding::setBackColorFixed(int32_t c) { w().model().setBackColorFixed(c); }

} // namespace input
