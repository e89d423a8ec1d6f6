#pragma once
// Colour numbers as the original platform wrote them.
#include <QColor>
#include <cstdint>

namespace ui {

// &H00BBGGRR, or a system colour &H800000nn taken from the application's palette.
QColor toQColor(int32_t colour);

} // namespace ui
