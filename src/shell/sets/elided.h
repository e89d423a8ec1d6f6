#pragma once
// Names too long for their place. Names that belong together differ at their end: kept-aside
// folders in their day, minute and number, projects in their lot. So a name is cut inside
// its longest word (mostly the project), keeping more of that word's end, and only when the
// words around it do not fit either, the whole name is cut so that its end shows.
#include <QFontMetrics>
#include <QGroupBox>
#include <QString>

namespace shell::sets {

// text as it fits into width pixels of fm, with "…" where it was cut.
QString elideKeepingEnd(const QString& text, const QFontMetrics& fm, int width);

// A group box whose title is cut to the box instead of widening it: a long project name in
// a title would otherwise squeeze the boxes beside it or push the window off the screen.
// title() stays the whole title, which shows as a tooltip over the cut one.
class ElidedGroupBox : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

    // The title as drawn at the box's width.
    QString shownTitle() const;
    // Where the title is drawn.
    QRect titleRect() const;

    QSize minimumSizeHint() const override;

protected:
    void initStyleOption(QStyleOptionGroupBox* option) const override;
    bool event(QEvent* e) override;

private:
    int titleRoom() const;
};

} // namespace shell::sets
