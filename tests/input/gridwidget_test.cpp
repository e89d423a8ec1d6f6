// The grid editor driven through the painted grid as a user drives it: the host wires the
// grid's and the overlays' events to the editor as the input form does.
#include "flxfixture.h"
#include "support/keys.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

using flxtest::Host;

namespace {

// Drives the grid editor with synthetic mouse and key events and checks the cells, the overlays
// and the clipboard afterwards. The wiring passes grid events to BEARBEITEN, which starts editing,
// copying or dragging, and to EINFUEGEN, which commits or pastes; 0, -1 and -2 stand for a plain
// event, a Ctrl shortcut and a mouse drag, other values for the typed key. The connections refer
// to the editor inside the Host, so the Host has to outlive them. Scrolling commits first and
// relabels afterwards. The last test skips the wiring and only saves pictures.
void wire(Host& h)
{
    auto& e = h.editor;
    QObject::connect(h.flx, &grid::GridWidget::doubleClicked, [&e] { e.BEARBEITEN(0); });
    QObject::connect(h.flx, &grid::GridWidget::keyPressed, [&e](int& k) { e.BEARBEITEN(int16_t(k)); });
    QObject::connect(h.flx, &grid::GridWidget::clicked, [&e] { e.EINFUEGEN(0); });
    QObject::connect(h.flx, &grid::GridWidget::scrolled, [&e] {
        e.EINFUEGEN(0);
        e.BESCHRIFTEN();
    });
    QObject::connect(h.flx, &grid::GridWidget::mouseDown,
                     [&e](int, int, float x, float) { e.BEARBEITEN(-2, x); });
    QObject::connect(h.flx, &grid::GridWidget::mouseUp, [&e](int, int, float, float) { e.EINFUEGEN(-2); });
    QObject::connect(h.flx, &grid::GridWidget::mouseMoved,
                     [&e](int, int, float x, float y) { e.TOOLTIP(x, y); });
    // Shift value 2 is Ctrl alone, and 67 and 86 are the key codes of C and V, so Ctrl+Shift+C
    // does not copy.
    QObject::connect(h.flx, &grid::GridWidget::keyDown, [&e](int& code, int shift) {
        if (shift == 2 && code == 67)
            e.BEARBEITEN(-1);
        else if (shift == 2 && code == 86)
            e.EINFUEGEN(-1);
    });
    QObject::connect(h.txt, &grid::TextOverlay::keyPressed, [&e](int& k) { e.EINFUEGEN(int16_t(k)); });
    QObject::connect(h.cbo, &grid::ComboOverlay::keyPressed, [&e](int& k) { e.EINFUEGEN(int16_t(k)); });
}

// The grid measures in twips while Qt mouse events take pixels, hence the division. The cell has
// to be scrolled into view for the point to hit it.
QPoint cellCentre(Host& h, int r, int c)
{
    const double t = grid::twipsPerPixel();
    const auto& g = h.g();
    return QPoint(int((g.colLeft(c) + g.colWidth(c) / 2.0) / t), int((g.rowTop(r) + g.rowHeight(r) / 2.0) / t));
}

// The held buttons describe the state after the event, as Qt expects: left for a press or a drag,
// none for a release. A move has no button of its own.
void mouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButtons held)
{
    QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    // Delivery is synchronous, so the editor has reacted by the time this returns and the tests
    // can check at once.
    QApplication::sendEvent(w, &e);
}

void click(Host& h, int r, int c)
{
    const QPoint p = cellCentre(h, r, c);
    mouse(h.flx, QEvent::MouseButtonPress, p, Qt::LeftButton);
    mouse(h.flx, QEvent::MouseButtonRelease, p, Qt::NoButton);
}

using testsupport::key;

} // namespace

TEST(GridEditing, TypeCommitAppendAndPasteThroughTheWidget)
{
    vb::LocaleScope de(vb::Locale::german());
    vb::ScriptedMessages boxes;
    Host h(4, 420, 200);
    h.beam();
    wire(h);
    ASSERT_EQ(h.g().rows(), 2);
    ASSERT_EQ(h.g().fixedCols(), 1);

    click(h, 1, 1);
    EXPECT_TRUE(h.txt->isHidden()) << "a click opens no editor";
    key(h.flx, Qt::Key_4, Qt::NoModifier, "4");
    ASSERT_FALSE(h.txt->isHidden());
    // From here the keys go to the text overlay, which the first digit opened; the grid itself
    // would not add them to the open entry.
    key(h.txt, Qt::Key_Comma, Qt::NoModifier, ",");
    key(h.txt, Qt::Key_5, Qt::NoModifier, "5");
    EXPECT_EQ(h.txt->text(), "4,5");
    key(h.txt, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_TRUE(h.txt->isHidden());
    // The commit applies the column's format, turning the typed "4,5" into "4,50".
    EXPECT_EQ(h.g().textMatrix(1, 1), "4,50");

    key(h.flx, Qt::Key_Right);
    key(h.flx, Qt::Key_Right);
    key(h.flx, Qt::Key_Right); // stops at the last column
    EXPECT_EQ(h.g().col(), 3);
    // Return in the last cell of the last row appends a row and moves to its first editable
    // column, 1, since column 0 is fixed.
    key(h.flx, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(h.g().rows(), 3);
    EXPECT_EQ(h.g().row(), 2);
    EXPECT_EQ(h.g().col(), 1);
    EXPECT_EQ(h.column(0), (QStringList{"0", "1"}));

    // The closing line break does not count as a third row; the block fills rows 1 and 2 from the
    // clicked cell, leaving column 1 alone.
    QApplication::clipboard()->setText("1\t2\r\n3\t4\r\n");
    click(h, 1, 2);
    key(h.flx, Qt::Key_V, Qt::ControlModifier, "\x16");
    EXPECT_EQ(h.column(2), (QStringList{"1", "3"}));
    EXPECT_EQ(h.column(3), (QStringList{"2", "4"}));
    EXPECT_EQ(h.column(1), (QStringList{"4,50", ""}));

    // Copy a block by dragging and Ctrl+C.
    const QPoint from = cellCentre(h, 1, 2), to = cellCentre(h, 2, 3);
    mouse(h.flx, QEvent::MouseButtonPress, from, Qt::LeftButton);
    // The left button must be reported as held during the move, otherwise it is a mere hover and
    // no block is selected.
    mouse(h.flx, QEvent::MouseMove, to, Qt::LeftButton);
    mouse(h.flx, QEvent::MouseButtonRelease, to, Qt::NoButton);
    key(h.flx, Qt::Key_C, Qt::ControlModifier, "\x03");
    // Copied rows are joined by a bare carriage return with none at the end, unlike the pasted
    // text with its "\r\n".
    EXPECT_EQ(QApplication::clipboard()->text(), "1\t2\r3\t4");
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(GridEditing, DraggingTheFillHandleFillsTheBlock)
{
    vb::ScriptedMessages boxes;
    Host h(4, 420, 200);
    h.beam();
    wire(h);
    h.g().setRows(4);
    h.g().setTextMatrix(1, 1, "9");
    const double t = grid::twipsPerPixel();
    const auto& g = h.g();
    // Press on the right edge of cell (1,1): the current cell moves there first, then the
    // handle is armed.
    const QPoint handle(int((g.colLeft(1) + 0.95 * g.colWidth(1)) / t), cellCentre(h, 1, 1).y());
    mouse(h.flx, QEvent::MouseButtonPress, handle, Qt::LeftButton);
    EXPECT_EQ(g.mousePointer(), 2);
    EXPECT_EQ(h.flx->cursor().shape(), Qt::CrossCursor);
    const QPoint to = cellCentre(h, 3, 2);
    mouse(h.flx, QEvent::MouseMove, to, Qt::LeftButton);
    mouse(h.flx, QEvent::MouseButtonRelease, to, Qt::NoButton);
    // The block runs from (1,1) to the release cell (3,2), so the 9 fills three rows in two
    // columns and column 3 stays blank.
    EXPECT_EQ(h.column(1), (QStringList{"9", "9", "9"}));
    EXPECT_EQ(h.column(2), (QStringList{"9", "9", "9"}));
    EXPECT_EQ(h.column(3), (QStringList{"", "", ""}));
    EXPECT_EQ(g.mousePointer(), 0);
}

// The pictures are saved for viewing, not compared with a reference; the test fails only if
// grabbing or saving fails or a message box appears.
TEST(GridEditing, ScreenshotsOfTheBeamAndPlateGrids)
{
    vb::LocaleScope de(vb::Locale::german());
    vb::ScriptedMessages boxes;
    struct Layout { const char* file; bool plate; int widthPx; int leftCol; };
    for (const Layout& l : {Layout{"grid_beam.png", false, 300, 1}, Layout{"grid_plate.png", true, 420, 1},
                            Layout{"grid_plate_scrolled.png", true, 260, 3}}) {
        Host h(4, l.widthPx, 180);
        if (l.plate)
            h.plate();
        else
            h.beam();
        const QStringList values = {"0,50", "12,00", "-3,25", "1,75", "2,00", "0,00"};
        h.g().setRows(5);
        h.editor.NUMMERIEREN();
        // The sum of row and column picks the value, so neighbouring cells differ: (1,1) takes
        // entry 2, "-3,25", and (1,5) wraps round to entry 0.
        for (int r = 1; r < 5; ++r)
            for (int c = 1; c < h.g().cols(); ++c)
                h.g().setTextMatrix(r, c, values[(r + c) % values.size()]);
        h.g().setRow(2);
        h.g().setCol(2);
        h.g().setRowSel(3);
        h.g().setColSel(3);
        h.g().setLeftCol(l.leftCol);
        // The Host is not wired here, so the scroll does not relabel the grid by itself and the
        // call has to follow setLeftCol.
        h.editor.BESCHRIFTEN();
        h.form.resize(l.widthPx + 20, 200);
        QApplication::processEvents();
        const QString dir = QStringLiteral(TARNO_ARTIFACTS_DIR);
        // Saving an image does not create missing folders.
        QDir().mkpath(dir);
        const QImage img = h.form.grab().toImage();
        ASSERT_FALSE(img.isNull());
        EXPECT_TRUE(img.save(dir + "/" + l.file)) << l.file;
    }
    EXPECT_TRUE(boxes.boxes().empty());
}
