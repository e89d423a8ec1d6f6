/*
 * Paints a GridModel and turns mouse, keyboard, wheel and scroll bar input into calls on it. Input
 * changes the model; the model's signals then bring the widget to repaint, lay out again or move
 * its scroll bars, so calls from the program and from the user take the same path back. relayout
 * hands the widget's size to the model and works out which scroll bars are needed, and painting
 * and hit testing build on that geometry. Pixels are converted to twips on the way in and back on
 * the way out. Host signals are emitted from within the event handlers, under a guard that stops
 * exceptions.
 */
#include "platform/grid/gridwidget.h"

#include "platform/ui/boundary.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

namespace grid {

namespace {

// The bits add up: Shift with Ctrl gives 3, and all three modifiers give 7.
int vbShift(Qt::KeyboardModifiers m)
{
    int s = 0;
    if (m & Qt::ShiftModifier)
        s |= 1;
    if (m & Qt::ControlModifier)
        s |= 2;
    if (m & Qt::AltModifier)
        s |= 4;
    return s;
}

// Takes a set of buttons, so a move with left and middle held gives 5, while a press or release
// passes the one button that changed.
int vbButton(Qt::MouseButtons b)
{
    int r = 0;
    if (b & Qt::LeftButton)
        r |= 1;
    if (b & Qt::RightButton)
        r |= 2;
    if (b & Qt::MiddleButton)
        r |= 4;
    return r;
}

// The original platform's key codes for the keys a host may look at.
int vbKeyCode(int key)
{
    // Qt numbers the letters and digits by their ASCII codes, which are also the codes wanted
    // here, so they pass through unchanged.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default:
        // The function keys are consecutive in both numberings: F5 gives 112 + 4 = 116. Any other
        // key gives 0, for which keyPressEvent emits no keyDown.
        if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
            return 112 + (key - Qt::Key_F1);
        return 0;
    }
}

Qt::Alignment qtAlignment(int code, const QString& text)
{
    if (code == AlignGeneral) {
        bool num = false;
        QLocale().toDouble(text.trimmed(), &num);
        if (!num)
            text.trimmed().toDouble(&num);
        return Qt::AlignVCenter | (num ? Qt::AlignRight : Qt::AlignLeft);
    }
    // Codes 0 to 8 run in threes: the group gives the horizontal side, the remainder the vertical
    // one. Code 5 lies in the group 3 to 5, so it is centred, and 5 % 3 = 2 puts it at the bottom.
    Qt::Alignment h = code <= 2 ? Qt::AlignLeft : code <= 5 ? Qt::AlignHCenter : Qt::AlignRight;
    const int v = code % 3;
    return h | (v == 0 ? Qt::AlignTop : v == 1 ? Qt::AlignVCenter : Qt::AlignBottom);
}

} // namespace

GridWidget::GridWidget(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt would send moves only while a button is held, and mouseMoved would be
    // silent on plain hovering.
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent has to cover the whole widget itself; its
    // first fill does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    hbar_ = new QScrollBar(Qt::Horizontal, this);
    vbar_ = new QScrollBar(Qt::Vertical, this);
    hbar_->hide();
    vbar_->hide();
    // Clicking a scroll bar must not take the keyboard focus away from the grid.
    hbar_->setFocusPolicy(Qt::NoFocus);
    vbar_->setFocusPolicy(Qt::NoFocus);

    connect(&model_, &GridModel::changed, this, qOverload<>(&QWidget::update));
    connect(&model_, &GridModel::layoutChanged, this, &GridWidget::relayout);
    // The bars are brought into line before the host hears of the scroll, so its handler finds
    // them matching the model.
    connect(&model_, &GridModel::scrolled, this, [this] {
        syncScrollBars();
        ui::guarded("grid Scroll", [&] { emit scrolled(); });
    });
    connect(&model_, &GridModel::enabledChanged, this, [this](bool on) { setEnabled(on); });
    connect(&model_, &GridModel::pointerChanged, this, [this](int p) {
        if (p == PointerCross)
            setCursor(Qt::CrossCursor);
        else
            unsetCursor();
    });
    // The bar's signal arises in the bar's own events, which do not pass through
    // GridWidget::event, so this slot needs its own guard. The value counts from the first
    // scrolling column: with 2 fixed columns, value 3 means LeftCol 5.
    connect(hbar_, &QScrollBar::valueChanged, this, ui::guard("grid hbar", [this](int v) {
        if (!syncing_)
            model_.setLeftCol(model_.fixedCols() + v);
    }));
    connect(vbar_, &QScrollBar::valueChanged, this, ui::guard("grid vbar", [this](int v) {
        if (!syncing_)
            model_.setTopRow(model_.fixedRows() + v);
    }));
    resize(300, 200);
    // Qt holds back the resize event of a widget not yet shown, so the model gets its extent and
    // viewport here instead of waiting for the first show.
    relayout();
}

// The point is relative to the widget's top-left corner, the same origin the model's rowAt and
// colAt use.
QPointF GridWidget::toTwips(const QPointF& p) const
{
    const double t = twipsPerPixel();
    return {p.x() * t, p.y() * t};
}

double GridWidget::leftTwips() const { return x() * twipsPerPixel(); }
double GridWidget::topTwips() const { return y() * twipsPerPixel(); }

// Each value is rounded to pixels on its own, so leftTwips and topTwips may return slightly
// different numbers from those set here.
void GridWidget::moveTwips(double left, double top, double width, double height)
{
    setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

void GridWidget::setFocusToGrid() { setFocus(Qt::OtherFocusReason); }

void GridWidget::relayout()
{
    laidOut_ = size();
    const double t = twipsPerPixel();
    model_.setExtent(int(std::lround(width() * t)), int(std::lround(height() * t)));
    const int b = twipsToPixels(model_.borderTwips());
    int totalW = 0, totalH = 0;
    for (int c = 0; c < model_.cols(); ++c)
        totalW += model_.colWidth(c);
    for (int r = 0; r < model_.rows(); ++r)
        totalH += model_.rowHeight(r);
    const int sbw = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    int cw = width() - 2 * b, ch = height() - 2 * b;
    bool needH = false, needV = false;
    // Each bar takes room from the other direction, so one pass is not enough. With a 16 pixel
    // bar, an inner area of 300 by 200 and cells of 290 by 250, the first pass finds only the
    // vertical bar needed; the second sees 290 > 284 and adds the horizontal one.
    for (int pass = 0; pass < 2; ++pass) {
        needH = twipsToPixels(totalW) > cw - (needV ? sbw : 0);
        needV = twipsToPixels(totalH) > ch - (needH ? sbw : 0);
    }
    cw -= needV ? sbw : 0;
    ch -= needH ? sbw : 0;
    hbar_->setVisible(needH);
    vbar_->setVisible(needV);
    if (needH)
        hbar_->setGeometry(b, height() - b - sbw, cw, sbw);
    if (needV)
        vbar_->setGeometry(width() - b - sbw, b, sbw, ch);
    // The viewport must be set before the bars are synchronised, since the largest useful LeftCol
    // and TopRow depend on how much fits into it.
    model_.setViewport(int(std::lround(cw * t)), int(std::lround(ch * t)));
    syncScrollBars();
    update();
}

void GridWidget::syncScrollBars()
{
    // setRange and setValue can emit valueChanged. While this flag is set the slots ignore it;
    // otherwise a range being adjusted could write a clamped value back into the model as if the
    // user had scrolled.
    syncing_ = true;
    hbar_->setRange(0, std::max(0, model_.maxLeftCol() - model_.fixedCols()));
    hbar_->setValue(model_.leftCol() - model_.fixedCols());
    hbar_->setPageStep(1);
    vbar_->setRange(0, std::max(0, model_.maxTopRow() - model_.fixedRows()));
    vbar_->setValue(model_.topRow() - model_.fixedRows());
    // A page is one row less than fits, so a row of context stays on view: a viewport of 3000
    // twips with rows of 240 gives 12 - 1 = 11. The inner max avoids dividing by zero, the outer
    // one keeps the step at 1 or more.
    vbar_->setPageStep(std::max(1, model_.viewportHeight() / std::max(1, model_.defaultRowHeight()) - 1));
    syncing_ = false;
}

void GridWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const GridModel& m = model_;
    const int b = twipsToPixels(m.borderTwips());
    const QRect view(b, b, twipsToPixels(m.viewportWidth()), twipsToPixels(m.viewportHeight()));
    // The widget can also be disabled through its parent while the model is still enabled, so both
    // are asked.
    const bool on = m.enabled() && isEnabled();

    p.fillRect(rect(), toQColor(SysButtonFace));
    // Sunken frame.
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(0, 0, width() - 1, 0);
    p.drawLine(0, 0, 0, height() - 1);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    p.drawLine(0, height() - 1, width() - 1, height() - 1);
    p.setPen(palette().color(QPalette::Shadow));
    p.drawLine(1, 1, width() - 2, 1);
    p.drawLine(1, 1, 1, height() - 2);

    // Clipping starts only after the frame is drawn: cells cut off at the edge then cannot paint
    // over it, and the corner between two scroll bars keeps the button colour of the first fill.
    p.setClipRect(view);
    p.fillRect(view, toQColor(m.backColor()));
    p.setFont(m.font());

    const QColor fixedBack = toQColor(m.backColorFixed());
    const QColor back = toQColor(m.backColor());
    const QColor fore = on ? toQColor(m.foreColor()) : palette().color(QPalette::Disabled, QPalette::Text);
    const QColor fixedFore = on ? toQColor(SysButtonText) : palette().color(QPalette::Disabled, QPalette::ButtonText);
    const QColor gridLine(0xC0, 0xC0, 0xC0);
    const QColor fixedLine(0x80, 0x80, 0x80);
    const QColor hiBack = toQColor(SysHighlight);
    const QColor hiFore = toQColor(SysHighlightText);

    for (int r = 0; r < m.rows(); ++r) {
        if (!m.rowIsVisible(r))
            continue;
        const int top = twipsToPixels(m.rowTop(r));
        const int bottom = twipsToPixels(m.rowTop(r) + m.rowHeight(r));
        for (int c = 0; c < m.cols(); ++c) {
            if (!m.colIsVisible(c))
                continue;
            const int left = twipsToPixels(m.colLeft(c));
            // Both edges are converted and the width is their difference. Converting the width
            // separately would let rounding open gaps or overlaps between neighbouring cells.
            const int right = twipsToPixels(m.colLeft(c) + m.colWidth(c));
            const QRect cell(left, top, right - left, bottom - top);
            const bool fixed = r < m.fixedRows() || c < m.fixedCols();
            const bool current = r == m.row() && c == m.col();
            // The current cell keeps its normal colours inside a selected block and is marked by
            // the dotted frame below instead. A disabled grid shows neither mark.
            const bool selected = on && !current && m.isSelected(r, c);
            QColor bg = fixed ? fixedBack : selected ? hiBack : back;
            p.fillRect(cell, bg);
            p.setPen(fixed ? fixedLine : gridLine);
            // QRect::right() and bottom() are the last pixels inside the cell, so each cell draws
            // its own right and bottom line and leaves its neighbours alone.
            p.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
            p.drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
            if (fixed) {
                p.setPen(palette().color(QPalette::Light));
                p.drawLine(cell.left(), cell.top(), cell.right() - 1, cell.top());
                p.drawLine(cell.left(), cell.top(), cell.left(), cell.bottom() - 1);
            }
            const QString text = m.textMatrix(r, c);
            if (!text.isEmpty()) {
                p.setPen(fixed ? fixedFore : selected ? hiFore : fore);
                const int align = fixed ? m.fixedAlignment(c) : m.colAlignment(c);
                p.drawText(cell.adjusted(CellTextLeft, 1, -CellTextRight, -2), int(qtAlignment(align, text)), text);
            }
            if (current && !fixed && on) {
                QPen pen(hasFocus() ? palette().color(QPalette::Text) : fixedLine);
                pen.setStyle(Qt::DotLine);
                p.setPen(pen);
                p.drawRect(cell.adjusted(1, 1, -2, -2));
            }
        }
    }
}

void GridWidget::resizeEvent(QResizeEvent*) { relayout(); }

void GridWidget::moveEvent(QMoveEvent*) {}

void GridWidget::extendSelectionTo(const QPointF& pos)
{
    const QPointF t = toTwips(pos);
    int r = model_.rowAt(t.y());
    int c = model_.colAt(t.x());
    if (r < 0)
        r = t.y() < model_.rowTop(model_.fixedRows()) ? model_.topRow() : model_.rows() - 1;
    if (c < 0)
        c = t.x() < model_.colLeft(model_.fixedCols()) ? model_.leftCol() : model_.cols() - 1;
    // Over the fixed cells the hit test gives a fixed index, which is raised to the first
    // scrolling one, because a selection may not end in a fixed cell. If the grid has no scrolling
    // rows or columns, the result equals the count and the test below skips the setters.
    r = std::max(r, model_.fixedRows());
    c = std::max(c, model_.fixedCols());
    if (r < model_.rows() && c < model_.cols() && (r != model_.rowSel() || c != model_.colSel())) {
        model_.setRowSel(r);
        model_.setColSel(c);
    }
}

void GridWidget::mousePressEvent(QMouseEvent* e)
{
    setFocus(Qt::MouseFocusReason);
    const QPointF t = toTwips(e->position());
    const int r = model_.rowAt(t.y());
    const int c = model_.colAt(t.x());
    // An error raised by the model ends the selection attempt but not the handler: the host still
    // gets its mouseDown. The drag flag is set last, so a failed attempt starts no drag.
    try {
        if (e->button() == Qt::LeftButton && r >= model_.fixedRows() && c >= model_.fixedCols()) {
            if (e->modifiers() & Qt::ShiftModifier) {
                model_.setRowSel(r);
                model_.setColSel(c);
            } else {
                // Setting Row and Col collapses the selection to this cell, which becomes the
                // anchor for the drag that may follow.
                model_.setRow(r);
                model_.setCol(c);
            }
            selecting_ = true;
        }
    } catch (const std::exception&) {
    }
    emit mouseDown(vbButton(e->button()), vbShift(e->modifiers()), float(t.x()), float(t.y()));
}

void GridWidget::mouseMoveEvent(QMouseEvent* e)
{
    const QPointF t = toTwips(e->position());
    if (selecting_ && (e->buttons() & Qt::LeftButton))
        extendSelectionTo(e->position());
    emit mouseMoved(vbButton(e->buttons()), vbShift(e->modifiers()), float(t.x()), float(t.y()));
}

// The last position is taken into the selection before the host is told, so handlers of mouseUp
// and clicked read the final block. clicked follows any release of the left button, over fixed
// cells too.
void GridWidget::mouseReleaseEvent(QMouseEvent* e)
{
    const QPointF t = toTwips(e->position());
    if (selecting_)
        extendSelectionTo(e->position());
    selecting_ = false;
    emit mouseUp(vbButton(e->button()), vbShift(e->modifiers()), float(t.x()), float(t.y()));
    if (e->button() == Qt::LeftButton)
        emit clicked();
}

// The base class would treat this as another press. Without it the second press emits no mouseDown
// and moves no cell, though its release still emits mouseUp and clicked.
void GridWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        emit doubleClicked();
}

void GridWidget::keyPressEvent(QKeyEvent* e)
{
    int code = vbKeyCode(e->key());
    const int shift = vbShift(e->modifiers());
    if (code != 0) {
        // The handler can set code to 0, which suppresses both the cell movement and keyPressed.
        emit keyDown(code, shift);
        if (code == 0)
            return; // the host took the key
    }

    GridModel& m = model_;
    // With Shift the movement starts from the selection's far end and the current cell stays as
    // anchor. The position is read after keyDown, so changes made by its handler count.
    const bool extend = e->modifiers() & Qt::ShiftModifier;
    int r = extend ? m.rowSel() : m.row();
    int c = extend ? m.colSel() : m.col();
    const int page = std::max(1, m.viewportHeight() / std::max(1, m.defaultRowHeight()) - 1);
    bool move = true;
    switch (e->key()) {
    case Qt::Key_Left: --c; break;
    case Qt::Key_Right: ++c; break;
    case Qt::Key_Up: --r; break;
    case Qt::Key_Down: ++r; break;
    case Qt::Key_PageUp: r -= page; break;
    case Qt::Key_PageDown: r += page; break;
    case Qt::Key_Home: c = m.fixedCols(); if (e->modifiers() & Qt::ControlModifier) r = m.fixedRows(); break;
    case Qt::Key_End: c = m.cols() - 1; if (e->modifiers() & Qt::ControlModifier) r = m.rows() - 1; break;
    default: move = false;
    }
    if (move) {
        // std::clamp needs its lower bound not above the upper, which fails when there are no
        // scrolling cells. Otherwise steps past the edge stop there: with 20 rows, row 15 and a
        // page of 9, 24 becomes 19.
        if (m.rows() > m.fixedRows() && m.cols() > m.fixedCols()) {
            r = std::clamp(r, m.fixedRows(), m.rows() - 1);
            c = std::clamp(c, m.fixedCols(), m.cols() - 1);
            if (extend) {
                m.setRowSel(r);
                m.setColSel(c);
            } else {
                m.setRow(r);
                m.setCol(c);
                // Scrolling waits until both Row and Col are set, so it aims at the final cell and
                // not at one halfway.
                m.showCurrentCell();
            }
        }
        // Movement keys end here even when the grid has no cell to move to, so they never reach
        // keyPressed.
        return;
    }

    int ascii = 0;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        ascii = 13;
    else if (!e->text().isEmpty())
        ascii = e->text().at(0).unicode();
    if (ascii != 0)
        emit keyPressed(ascii);
}

void GridWidget::wheelEvent(QWheelEvent* e)
{
    // A usual wheel notch is 120 units. One notch away from the user gives 1 step and lowers
    // TopRow by 3.
    const int steps = e->angleDelta().y() / 120;
    if (steps != 0)
        model_.setTopRow(model_.topRow() - 3 * steps);
}

void GridWidget::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    // The dotted frame around the current cell is drawn in another colour with focus, so both
    // focus changes need a repaint.
    update();
    emit gotFocus();
}

void GridWidget::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    update();
    emit lostFocus();
}

bool GridWidget::event(QEvent* e)
{
    // The hosts' handlers run inside these events: nothing they raise reaches Qt.
    bool handled = true;
    ui::guarded("grid event", [&] { handled = handleEvent(e); });
    return handled;
}

bool GridWidget::handleEvent(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* he = static_cast<QHelpEvent*>(e);
        // The text is read from the model each time, so no copy in the widget can go stale. An
        // empty text hides a tip that is still showing.
        if (model_.toolTipText().isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(he->globalPos(), model_.toolTipText(), this);
        return true;
    }
    // The base class dispatches to the mouse, key, wheel, focus and paint handlers above, which is
    // how they come under the guard in event().
    return QWidget::event(e);
}

} // namespace grid
