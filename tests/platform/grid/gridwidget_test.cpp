// The painted grid: input turned into model changes and the grid control's events.
#include "platform/grid/gridwidget.h"
#include "platform/vb/messages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <stdexcept>
#include <gtest/gtest.h>

namespace {

// Feeds synthetic key and mouse events to a grid widget and checks what comes out on both sides:
// the state of its model and the events it emits. QApplication::sendEvent delivers before it
// returns, so a test can check the result on the next line without running an event loop.
// Positions are worked out from the model's own cell geometry. The handlers the tests connect
// count calls, alter arguments passed by reference, or throw.
void key(QWidget* w, int k, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& text = QString())
{
    QKeyEvent e(QEvent::KeyPress, k, m, text);
    QApplication::sendEvent(w, &e);
}

// Gives the middle of a cell in widget pixels; the model measures in twips. With a left edge of
// 2000, a width of 1000 and 15 twips to the pixel, x is int(2500 / 15) = 166. It reads the model
// as it is now, so a point taken before a scroll may lie on another cell afterwards.
QPoint at(grid::GridWidget& w, int r, int c)
{
    const double t = grid::twipsPerPixel();
    auto& m = w.model();
    return QPoint(int((m.colLeft(c) + m.colWidth(c) / 2.0) / t), int((m.rowTop(r) + m.rowHeight(r) / 2.0) / t));
}

// Sends the press alone, with no release after it.
void press(QWidget* w, QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::LeftButton,
                  Qt::LeftButton, m);
    QApplication::sendEvent(w, &e);
}

// A grid of 1 fixed row and column, 6 x 8 cells of 1000 x 240 twips.
void setUp(grid::GridWidget& w)
{
    auto& m = w.model();
    // The counts come first, so that the columns and rows sized below exist.
    m.setRows(8);
    m.setCols(6);
    for (int c = 0; c < 6; ++c)
        m.setColWidth(c, 1000);
    for (int r = 0; r < 8; ++r)
        m.setRowHeight(r, 240);
}

} // namespace

TEST(GridWidget, HiddenGridKnowsItsSizeInTwips)
{
    grid::GridWidget w;
    // Qt holds back the resize event of a widget that is not shown, so the model's size must be
    // right without one.
    w.setGeometry(0, 0, 200, 100);
    EXPECT_EQ(w.model().width(), int(200 * grid::twipsPerPixel()));
    EXPECT_EQ(w.model().height(), int(100 * grid::twipsPerPixel()));
}

TEST(GridWidget, KeysMoveAndExtendInsideTheScrollingCells)
{
    grid::GridWidget w;
    w.resize(300, 150);
    setUp(w);
    auto& m = w.model();
    // From the starting cell 1,1 both keys would lead into the fixed column and row, so neither
    // moves.
    key(&w, Qt::Key_Left);
    key(&w, Qt::Key_Up);
    EXPECT_EQ(m.row(), 1);
    EXPECT_EQ(m.col(), 1);
    key(&w, Qt::Key_Down, Qt::ShiftModifier);
    key(&w, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(m.row(), 1) << "Shift extends, the current cell stays";
    EXPECT_EQ(m.rowSel(), 2);
    EXPECT_EQ(m.colSel(), 2);
    key(&w, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(m.row(), 7);
    EXPECT_EQ(m.col(), 5);
    EXPECT_EQ(m.rowSel(), 7) << "a move collapses the selection";
    EXPECT_TRUE(m.colIsVisible(5)) << "scrolled into view";
    EXPECT_TRUE(m.rowIsVisible(7));
    // At 15 twips to the pixel six columns of 1000 twips need 400 pixels and the widget has 300,
    // so showing column 5 must push column 1 out.
    EXPECT_GT(m.leftCol(), 1);
}

TEST(GridWidget, ClicksOnFixedCellsMoveNothingButAreReported)
{
    grid::GridWidget w;
    w.resize(300, 150);
    setUp(w);
    int downs = 0, clicks = 0;
    QObject::connect(&w, &grid::GridWidget::mouseDown, [&](int button, int, float x, float) {
        ++downs;
        EXPECT_EQ(button, 1);
        EXPECT_GT(x, 0.0f);
    });
    QObject::connect(&w, &grid::GridWidget::clicked, [&] { ++clicks; });
    press(&w, at(w, 0, 2));
    press(&w, at(w, 3, 0));
    EXPECT_EQ(w.model().row(), 1);
    EXPECT_EQ(w.model().col(), 1);
    press(&w, at(w, 3, 2));
    EXPECT_EQ(w.model().row(), 3);
    EXPECT_EQ(w.model().col(), 2);
    press(&w, at(w, 4, 3), Qt::ShiftModifier);
    EXPECT_EQ(w.model().rowSel(), 4);
    EXPECT_EQ(w.model().colSel(), 3);
    // All four presses count, including the two on fixed cells.
    EXPECT_EQ(downs, 4);
    EXPECT_EQ(clicks, 0) << "a click is reported on release";
}

TEST(GridWidget, ScrollBarScrollsWholeColumnsAndReportsIt)
{
    grid::GridWidget w;
    w.resize(250, 150);
    setUp(w);
    int scrolls = 0;
    QObject::connect(&w, &grid::GridWidget::scrolled, [&] { ++scrolls; });
    auto bars = w.findChildren<QScrollBar*>();
    QScrollBar* h = nullptr;
    for (auto* b : bars)
        if (b->orientation() == Qt::Horizontal)
            h = b;
    ASSERT_NE(h, nullptr);
    // The grid itself is never shown, so isVisible() would be false for the bar in any case;
    // isHidden() asks about the bar's own state.
    EXPECT_FALSE(h->isHidden());
    // The bar counts columns scrolled past the fixed one: value 2 makes the left column 1 + 2 = 3.
    h->setValue(2);
    EXPECT_EQ(w.model().leftCol(), 3);
    EXPECT_EQ(scrolls, 1);
    EXPECT_FALSE(w.model().colIsVisible(2));
    EXPECT_TRUE(w.model().colIsVisible(0)) << "the fixed column stays";
}

TEST(GridWidget, KeyPressReportsTypedCharactersAndEnter)
{
    grid::GridWidget w;
    std::vector<int> typed;
    // Handlers get the key by reference and can change it.
    QObject::connect(&w, &grid::GridWidget::keyPressed, [&](int& k) { typed.push_back(k); });
    int taken = 0;
    QObject::connect(&w, &grid::GridWidget::keyDown, [&](int& code, int shift) {
        if (code == 86 && shift == 2) {
            ++taken;
            // A code set to zero stops the key here: the character 22 that Ctrl+V carries never
            // reaches typed.
            code = 0; // the host takes Ctrl+V
        }
    });
    key(&w, Qt::Key_A, Qt::NoModifier, "a");
    key(&w, Qt::Key_Return, Qt::NoModifier, "\r");
    key(&w, Qt::Key_V, Qt::ControlModifier, "\x16");
    EXPECT_EQ(typed, (std::vector<int>{'a', 13}));
    EXPECT_EQ(taken, 1);
}

TEST(GridWidget, DisablingTheModelDisablesTheWidget)
{
    grid::GridWidget w;
    // The change goes in through the model, and the widget has to follow it.
    w.model().setEnabled(false);
    EXPECT_FALSE(w.isEnabled());
    w.model().setEnabled(true);
    EXPECT_TRUE(w.isEnabled());
    w.model().setMousePointer(grid::PointerCross);
    EXPECT_EQ(w.cursor().shape(), Qt::CrossCursor);
}

TEST(GridWidget, AnErrorInAHandlerStaysInsideTheGrid)
{
    // Declared before the grid, so it is destroyed after it.
    vb::ScriptedMessages msgs;
    grid::GridWidget w;
    QObject::connect(&w, &grid::GridWidget::keyPressed, [](int&) { throw std::runtime_error("host"); });
    // Qt does not support exceptions passing through its event delivery, so the grid has to catch
    // them itself.
    EXPECT_NO_THROW(key(&w, Qt::Key_A, Qt::NoModifier, "a"));
    // Not swallowed silently: the user sees the run-time box.
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.boxes()[0].text, QStringLiteral("Laufzeit-Fehler: 5\r\nUnzulässiger Prozeduraufruf oder unzulässiges Argument"));
}

// Errors that are not std::exception, and errors raised from the scroll bars' slots, end
// at the grid's edge too.
TEST(GridWidget, ScrollAndMouseHandlersThatThrowDoNotEndTheProgram)
{
    vb::ScriptedMessages msgs;
    grid::GridWidget w;
    w.model().setCols(2);
    // Enough rows for row 50 to become the top row.
    w.model().setRows(100);
    w.show();
    QObject::connect(&w, &grid::GridWidget::scrolled, [] { throw std::out_of_range("row"); });
    // An int has no message or type to go by, and ends as error 5, while out_of_range becomes
    // error 9.
    QObject::connect(&w, &grid::GridWidget::mouseDown, [](int, int, float, float) { throw 7; });
    EXPECT_NO_THROW(w.model().setTopRow(50));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    EXPECT_NO_THROW(QCoreApplication::sendEvent(&w, &press));
    // One box for each throw, in the order of the calls: the scroll first, then the press.
    ASSERT_EQ(msgs.boxes().size(), 2u);
    EXPECT_EQ(msgs.boxes()[0].text, QStringLiteral("Laufzeit-Fehler: 9\r\nIndex außerhalb des gültigen Bereichs"));
    EXPECT_EQ(msgs.boxes()[1].text, QStringLiteral("Laufzeit-Fehler: 5\r\nUnzulässiger Prozeduraufruf oder unzulässiges Argument"));
}
