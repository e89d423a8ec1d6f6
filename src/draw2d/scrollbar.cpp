#include "draw2d/scrollbar.h"

#include <cmath>

namespace draw2d {

namespace {
double unitsX(const surface::OutputSurface& s, int pixels) { return pixels / s.pixelsPerUnitX(); }
double unitsY(const surface::OutputSurface& s, int pixels) { return pixels / s.pixelsPerUnitY(); }
} // namespace

float PictureScrollBar::Top() const
{
    return bar_ ? static_cast<float>(container_.scaleTop() + unitsY(container_, bar_->y())) : 0;
}

float PictureScrollBar::Left() const
{
    return bar_ ? static_cast<float>(container_.scaleLeft() + unitsX(container_, bar_->x())) : 0;
}

float PictureScrollBar::Width() const
{
    return bar_ ? static_cast<float>(unitsX(container_, bar_->width())) : 0;
}

float PictureScrollBar::Height() const
{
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
}

} // namespace draw2d
