#include "shell/sets/elided.h"

#include <QHelpEvent>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QToolTip>

#include <algorithm>

namespace shell::sets {

namespace {

const QString kEllipsis(QChar(0x2026));

// A cut inside a surrogate pair would draw a broken character: the cut at goes before the
// pair (ending the start) or after it (beginning the end).
qsizetype before(const QString& s, qsizetype at)
{
    return at > 0 && at < s.size() && s.at(at).isLowSurrogate() ? at - 1 : at;
}
qsizetype after(const QString& s, qsizetype at)
{
    return at > 0 && at < s.size() && s.at(at).isLowSurrogate() ? at + 1 : at;
}

// lead + s + trail with the middle of s replaced by "…" so that it fits into width: the
// start of s takes at most a quarter of the room s has, its end all that is left. Empty
// when not even lead + "…" + trail fits.
QString cut(const QString& lead, const QString& s, const QString& trail, const QFontMetricsF& fm, int width)
{
    const qreal room = width - fm.horizontalAdvance(lead + kEllipsis + trail);
    if (room < 0)
        return {};
    qsizetype head = 0;
    while (head < s.size() && fm.horizontalAdvance(s.left(head + 1)) <= room / 4)
        ++head;
    head = before(s, head);
    const qreal tailRoom = room - fm.horizontalAdvance(s.left(head));
    qsizetype tail = 0;
    while (tail < s.size() - head && fm.horizontalAdvance(s.right(tail + 1)) <= tailRoom)
        ++tail;
    tail = s.size() - after(s, s.size() - tail);
    // Measured in pieces, the joined text may still be a little wider: the start gives it
    // back first.
    auto joined = [&] { return lead + s.left(head) + kEllipsis + s.right(tail) + trail; };
    while (head + tail > 0 && fm.horizontalAdvance(joined()) > width) {
        if (head > 0)
            head = before(s, head - 1);
        else
            tail = s.size() - after(s, s.size() - tail + 1);
    }
    return joined();
}

} // namespace

QString elideKeepingEnd(const QString& text, const QFontMetrics& metrics, int width)
{
    // In fractions of a pixel, as the text is laid out when drawn: a name that fits in
    // whole pixels only would be cut once more by the style.
    const QFontMetricsF fm(metrics);
    if (fm.horizontalAdvance(text) <= width)
        return text;
    // The longest word, cut on its own, leaves the words around it whole.
    qsizetype start = 0, length = 0;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype j = i;
        while (j < text.size() && !text.at(j).isSpace())
            ++j;
        if (j - i > length)
            start = i, length = j - i;
        i = j + 1;
    }
    const QString shown = cut(text.left(start), text.mid(start, length), text.mid(start + length), fm, width);
    return shown.isEmpty() ? cut({}, text, {}, fm, width) : shown;
}

QString ElidedGroupBox::shownTitle() const
{
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    return option.text;
}

QRect ElidedGroupBox::titleRect() const
{
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
}

QSize ElidedGroupBox::minimumSizeHint() const
{
    // What the contents need, and the title's height; never the title's width.
    return QSize(std::max(QWidget::minimumSizeHint().width(), 0), QGroupBox::minimumSizeHint().height());
}

void ElidedGroupBox::initStyleOption(QStyleOptionGroupBox* option) const
{
    QGroupBox::initStyleOption(option);
    option->text = elideKeepingEnd(title(), option->fontMetrics, titleRoom());
    // A title that vanished would take its line from the frame and move the contents.
    if (option->text.isEmpty() && !title().isEmpty())
        option->text = kEllipsis;
}

bool ElidedGroupBox::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        auto* help = static_cast<QHelpEvent*>(e);
        const QRect label = titleRect();
        if (label.contains(help->pos()) && shownTitle() != title()) {
            QToolTip::showText(help->globalPos(), title(), this, label);
            return true;
        }
    }
    return QGroupBox::event(e);
}

int ElidedGroupBox::titleRoom() const
{
    // The style sets the label in from both sides and gives it a blank more than its text.
    QStyleOptionGroupBox option;
    QGroupBox::initStyleOption(&option);
    option.text = QStringLiteral("x");
    const QRect label = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    const int padding = label.width() - option.fontMetrics.horizontalAdvance(option.text);
    return width() - 2 * std::max(label.left(), 0) - padding;
}

} // namespace shell::sets
