#pragma once
// The painted grid control over a GridModel. It scrolls by whole rows and columns with the
// fixed rows and columns frozen, and reports the user's mouse, key, scroll and focus
// actions as the grid control's events. A click only moves the current cell: editing is
// the host's business (it lays its own overlays over the cell).
#include "platform/ui/colors.h"
#include "platform/grid/gridmodel.h"

#include <QColor>
#include <QWidget>

class QScrollBar;

namespace grid {

using ui::toQColor;

class GridWidget : public QWidget {
    Q_OBJECT
public:
    explicit GridWidget(QWidget* parent = nullptr);

    // The model, laid out for the widget's present size (a hidden widget gets no resize
    // events, and hosts set their grids up before they show them).
    GridModel& model()
    {
        if (size() != laidOut_)
            relayout();
        return model_;
    }
    const GridModel& model() const { return model_; }

    // Position and size in the parent, in twips.
    double leftTwips() const;
    double topTwips() const;
    void moveTwips(double left, double top, double width, double height);

    // Gives the keyboard focus to the grid (SetFocus).
    void setFocusToGrid();

signals:
    // The grid control's events. Coordinates are twips from the grid's outer corner;
    // buttons 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt.
    void clicked();
    void doubleClicked();
    void keyDown(int& keyCode, int shift);
    void keyPressed(int& keyAscii);
    void mouseDown(int button, int shift, float x, float y);
    void mouseUp(int button, int shift, float x, float y);
    void mouseMoved(int button, int shift, float x, float y);
    void scrolled();
    void gotFocus();
    void lostFocus();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool event(QEvent* e) override;

private:
    bool handleEvent(QEvent* e);
    void relayout();
    void syncScrollBars();
    QPointF toTwips(const QPointF& p) const;
    void extendSelectionTo(const QPointF& pos);

    GridModel model_;
    QScrollBar* hbar_;
    QScrollBar* vbar_;
    QSize laidOut_;
    bool selecting_ = false;
    bool syncing_ = false;
};

} // namespace grid
