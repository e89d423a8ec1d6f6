#pragma once
// The vertical scroll bar a table body scrolls with, as the table drawer sees it: value
// range, steps, visibility and its place in the units of its container (the picture box,
// whose scale is millimetres). PlainScrollBar keeps the state only (tests, a printer
// without a screen); PictureScrollBar moves a real QScrollBar that lies in a picture box.
#include "platform/surface/surface.h"

#include <QPointer>
#include <QRect>
#include <QScrollBar>

#include <optional>

namespace draw2d {

class TableScrollBar {
public:
    virtual ~TableScrollBar() = default;
    virtual int Value() const = 0;
    virtual int Min() const = 0;
    virtual int Max() const = 0;
    virtual void setMin(int v) = 0;
    virtual void setMax(int v) = 0;
    virtual void setLargeChange(int v) = 0;
    virtual void setSmallChange(int v) = 0;
    virtual bool Visible() const = 0;
    virtual void setVisible(bool v) = 0;
    // Place and size in the container's units.
    virtual float Top() const = 0;
    virtual float Left() const = 0;
    virtual float Width() const = 0;
    virtual float Height() const = 0;
    virtual void setGeometry(float left, float top, float width, float height) = 0;
};

class PlainScrollBar : public TableScrollBar {
public:
    int Value() const override { return value; }
    int Min() const override { return min; }
    int Max() const override { return max; }
    void setMin(int v) override { min = v; }
    void setMax(int v) override { max = v; }
    void setLargeChange(int v) override { largeChange = v; }
    void setSmallChange(int v) override { smallChange = v; }
    bool Visible() const override { return visible; }
    void setVisible(bool v) override { visible = v; }
    float Top() const override { return top; }
    float Left() const override { return left; }
    float Width() const override { return width; }
    float Height() const override { return height; }
    void setGeometry(float l, float t, float w, float h) override
    {
        left = l;
        top = t;
        width = w;
        height = h;
    }

    int value = 0, min = 0, max = 32767, largeChange = 1, smallChange = 1;
    bool visible = true;
    float left = 0, top = 0, width = 0, height = 0;
};

// A QScrollBar that is a child of a picture box; its geometry is given in the scale of the
// picture box's surface and turned into the widget's pixels.
class PictureScrollBar : public TableScrollBar {
public:
    PictureScrollBar(QScrollBar* bar, surface::OutputSurface& container)
        : bar_(bar), container_(container) {}

    int Value() const override { return bar_ ? bar_->value() : 0; }
    int Min() const override { return bar_ ? bar_->minimum() : 0; }
    int Max() const override { return bar_ ? bar_->maximum() : 0; }
    void setMin(int v) override { if (bar_) bar_->setMinimum(v); }
    void setMax(int v) override { if (bar_) bar_->setMaximum(v); }
    void setLargeChange(int v) override { if (bar_) bar_->setPageStep(v); }
    void setSmallChange(int v) override { if (bar_) bar_->setSingleStep(v); }
    bool Visible() const override { return bar_ && !bar_->isHidden(); }
    void setVisible(bool v) override { if (bar_) bar_->setVisible(v); }
    float Top() const override;
    float Left() const override;
    float Width() const override;
    float Height() const override;
    void setGeometry(float left, float top, float width, float height) override;

private:
    // The place last given, kept while the bar still lies where it was put on the same
    // scale: it reads back as given, not through whole pixels, so that a printout walks the
    // rows against the very height the screen used.
    struct Placed {
        float left = 0, top = 0, width = 0, height = 0;
        QRect pixels;
        double perUnitX = 0, perUnitY = 0;
        float scaleLeft = 0, scaleTop = 0;
    };
    const Placed* stillPlaced() const;

    QPointer<QScrollBar> bar_;
    surface::OutputSurface& container_;
    std::optional<Placed> placed_;
};

} // namespace draw2d
