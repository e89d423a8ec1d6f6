/*
 * Converts a scroll bar's place between the container's units and the widget's whole pixels.
 * setGeometry moves the widget and records the floats it was given with the resulting pixels and
 * the scale. The getters return those floats while stillPlaced finds bar and scale unchanged, and
 * otherwise convert back from the pixels. Once the widget is gone, the getters give 0 and
 * setGeometry does nothing.
 */
#include "draw2d/scrollbar.h"

#include <cmath>

namespace draw2d {

namespace {
double unitsX(const surface::OutputSurface& s, int pixels) { return pixels / s.pixelsPerUnitX(); }
double unitsY(const surface::OutputSurface& s, int pixels) { return pixels / s.pixelsPerUnitY(); }
} // namespace

const PictureScrollBar::Placed* PictureScrollBar::stillPlaced() const
{
    // The scale numbers are compared exactly on purpose: they are copies of earlier readings, so a
    // difference means that the scale has changed.
    if (!bar_ || !placed_ || bar_->geometry() != placed_->pixels
        || container_.pixelsPerUnitX() != placed_->perUnitX || container_.pixelsPerUnitY() != placed_->perUnitY
        || container_.scaleLeft() != placed_->scaleLeft || container_.scaleTop() != placed_->scaleTop)
        return nullptr;
    return &*placed_;
}

float PictureScrollBar::Top() const
{
    if (const Placed* p = stillPlaced())
        return p->top;
    return bar_ ? static_cast<float>(container_.scaleTop() + unitsY(container_, bar_->y())) : 0;
}

float PictureScrollBar::Left() const
{
    if (const Placed* p = stillPlaced())
        return p->left;
    return bar_ ? static_cast<float>(container_.scaleLeft() + unitsX(container_, bar_->x())) : 0;
}

float PictureScrollBar::Width() const
{
    if (const Placed* p = stillPlaced())
        return p->width;
    return bar_ ? static_cast<float>(unitsX(container_, bar_->width())) : 0;
}

float PictureScrollBar::Height() const
{
    if (const Placed* p = stillPlaced())
        return p->height;
    return bar_ ? static_cast<float>(unitsY(container_, bar_->height())) : 0;
}

void PictureScrollBar::setGeometry(float left, float top, float width, float height)
{
    if (!bar_)
        return;
    const auto px = [](double v) { return static_cast<int>(std::lround(v)); };
    bar_->setGeometry(px(container_.toPixelX(left)), px(container_.toPixelY(top)),
                      px(width * container_.pixelsPerUnitX()),
                      px(height * container_.pixelsPerUnitY()));
    // The geometry is read back from the widget, so stillPlaced compares with the place it really
    // took, even where Qt adjusted the request.
    placed_ = Placed{left,
                     top,
                     width,
                     height,
                     bar_->geometry(),
                     container_.pixelsPerUnitX(),
                     container_.pixelsPerUnitY(),
                     container_.scaleLeft(),
                     container_.scaleTop()};
}

} // namespace draw2d
