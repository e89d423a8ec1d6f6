/*
 * Turns a packed colour number into a QColor: system colours are looked up in the application's
 * current palette, others are unpacked from their three low bytes.
 */
#include "platform/ui/colors.h"

#include <QApplication>
#include <QPalette>

namespace ui {

QColor toQColor(int32_t colour)
{
    // Unsigned, so that the top bit can be tested as a plain flag and the shifts bring in no sign
    // bits.
    const uint32_t u = uint32_t(colour);
    if (u & 0x80000000u) {
        const QPalette pal = QApplication::palette();
        switch (u & 0xFFu) {
        case 0x05: return pal.color(QPalette::Base);
        case 0x08: return pal.color(QPalette::Text);
        case 0x0D: return pal.color(QPalette::Highlight);
        case 0x0E: return pal.color(QPalette::HighlightedText);
        case 0x0F: return pal.color(QPalette::Button);
        case 0x10: return pal.color(QPalette::Dark);
        case 0x11: return pal.color(QPalette::Disabled, QPalette::Text);
        case 0x12: return pal.color(QPalette::ButtonText);
        default: return pal.color(QPalette::Window);
        }
    }
    // Red is the lowest byte: 0x0000FF gives (255, 0, 0).
    return QColor(int(u & 0xFF), int((u >> 8) & 0xFF), int((u >> 16) & 0xFF));
}

} // namespace ui
