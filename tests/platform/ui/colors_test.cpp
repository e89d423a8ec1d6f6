/*
 * Checks that plain colour numbers carry red in the lowest byte and blue in the third, and that
 * the listed system numbers resolve to roles of the application's palette.
 */
#include "platform/ui/colors.h"
#include "platform/vb/runtime.h"

#include <QApplication>
#include <QPalette>
#include <gtest/gtest.h>

TEST(Colours, NumbersAreBgrAndSystemColoursFollowThePalette)
{
    EXPECT_EQ(ui::toQColor(vb::RGB(10, 20, 30)), QColor(10, 20, 30));
    EXPECT_EQ(ui::toQColor(0x00FF0000), QColor(0, 0, 255));
    const QPalette pal = QApplication::palette();
    const std::pair<uint32_t, QColor> system[] = {
        {0x80000005u, pal.color(QPalette::Base)},
        {0x8000000Fu, pal.color(QPalette::Button)},
        {0x80000008u, pal.color(QPalette::Text)},
        {0x80000012u, pal.color(QPalette::ButtonText)},
        {0x8000000Du, pal.color(QPalette::Highlight)},
    };
    // With the top bit set, these values become negative as int32_t.
    for (const auto& [ole, colour] : system)
        EXPECT_EQ(ui::toQColor(int32_t(ole)), colour) << std::hex << ole;
}
