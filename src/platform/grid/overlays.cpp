/*
 * Lets a host edit a grid cell in a text box or combo box laid over the grid. A typed key becomes
 * a character code that goes out by reference through keyPressed, and the key is dropped if the
 * handler sets the code to 0. Otherwise it goes on to the Qt base class, except Enter, which stops
 * here after the signal. Each control's event override runs under guarded, so an exception from a
 * host's handler ends there.
 */
#include "platform/grid/overlays.h"

#include "platform/ui/boundary.h"

#include "platform/grid/gridmodel.h"
#include "platform/grid/gridwidget.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace grid {

namespace {
// The character code a key types, Enter as 13; 0 for keys that type nothing.
int asciiOf(const QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return 13;
    if (e->text().isEmpty())
        return 0;
    // Just the first UTF-16 unit counts, so the euro sign gives 8364, not its ANSI code.
    return e->text().at(0).unicode();
}

void setForeground(QWidget* w, int32_t colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Text, toQColor(colour));
    pal.setColor(QPalette::WindowText, toQColor(colour));
    w->setPalette(pal);
}
} // namespace

void moveTwips(QWidget* w, double left, double top, double width, double height)
{
    // A negative width or height becomes 0 pixels; the position is not clamped.
    w->setGeometry(twipsToPixels(left), twipsToPixels(top), std::max(0, twipsToPixels(width)), std::max(0, twipsToPixels(height)));
}

void moveTwips(QWidget* w, double left, double top, double width)
{
    w->setGeometry(twipsToPixels(left), twipsToPixels(top), std::max(0, twipsToPixels(width)), w->height());
}

// The hosts' key handlers run inside these events: nothing they raise reaches Qt.
namespace {
template <typename F>
bool guarded(F f)
{
    // Stays true when f raises before its result is stored, so Qt takes the failed event as
    // handled.
    bool handled = true;
    ui::guarded("grid overlay", [&] { handled = f(); });
    return handled;
}
} // namespace

// ---------------------------------------------------------------- text box

bool TextOverlay::event(QEvent* e)
{
    return guarded([&] { return QLineEdit::event(e); });
}

TextOverlay::TextOverlay(QWidget* parent) : QLineEdit(parent) {}

void TextOverlay::setTextAlignment(int a)
{
    setAlignment((a == 1 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

void TextOverlay::selectRange(int start, int length)
{
    // Without a length the cursor just moves to start, which also drops an earlier selection.
    if (length > 0)
        setSelection(start, length);
    else
        setCursorPosition(start);
}

void TextOverlay::setForeColor(int32_t colour) { setForeground(this, colour); }

void TextOverlay::keyPressEvent(QKeyEvent* e)
{
    int ascii = asciiOf(e);
    if (ascii != 0) {
        emit keyPressed(ascii);
        // Tested again after the signal, since the handler may have changed the code through the
        // reference.
        if (ascii == 0 || ascii == 13)
            return;
    }
    QLineEdit::keyPressEvent(e);
}

// ---------------------------------------------------------------- combo box

ComboOverlay::ComboOverlay(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Keys sent straight to the inner line edit do not pass through keyPressEvent below, hence the
    // filter. The line edit exists only once setEditable has run.
    lineEdit()->installEventFilter(this);
}

void ComboOverlay::setForeColor(int32_t colour) { setForeground(this, colour); }

bool ComboOverlay::handleKey(QKeyEvent* e)
{
    int ascii = asciiOf(e);
    if (ascii == 0)
        return false;
    emit keyPressed(ascii);
    return ascii == 0 || ascii == 13;
}

bool ComboOverlay::event(QEvent* e)
{
    return guarded([&] { return QComboBox::event(e); });
}

bool ComboOverlay::eventFilter(QObject* o, QEvent* e)
{
    if (o == lineEdit() && e->type() == QEvent::KeyPress)
        return guarded([&] { return handleKey(static_cast<QKeyEvent*>(e)); });
    return QComboBox::eventFilter(o, e);
}

void ComboOverlay::keyPressEvent(QKeyEvent* e)
{
    if (!handleKey(e))
        QComboBox::keyPressEvent(e);
}

} // namespace grid
