#pragma once
// The controls a host lays over the grid: a text box and a combo box that edit a cell.
// Sizes and positions are twips in the parent, as the grid's.
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace grid {

// Visible in the original sense: the control's own flag, whatever its parent shows.
inline bool isShown(const QWidget* w) { return w && !w->isHidden(); }

// Places a widget by twips in its parent.
void moveTwips(QWidget* w, double left, double top, double width, double height);
void moveTwips(QWidget* w, double left, double top, double width); // keeps the height

class TextOverlay : public QLineEdit {
    Q_OBJECT
public:
    explicit TextOverlay(QWidget* parent = nullptr);
    // 0 left, 1 right.
    void setTextAlignment(int a);
    void selectRange(int start, int length);
    void setForeColor(int32_t colour);
signals:
    // Every character typed, Enter as 13; setting the code to 0 swallows the key.
    void keyPressed(int& keyAscii);
protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

class ComboOverlay : public QComboBox {
    Q_OBJECT
public:
    explicit ComboOverlay(QWidget* parent = nullptr);
    void setForeColor(int32_t colour);
signals:
    void keyPressed(int& keyAscii);
protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
private:
    bool handleKey(QKeyEvent* e); // true when swallowed
};

} // namespace grid
