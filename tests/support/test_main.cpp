// Every test program runs inside a QApplication, so widget and painting tests
// need no set-up of their own. scripts/test runs them offscreen, except the display tests
// (TARNO_TEST_DISPLAY set), which run on the X server of DISPLAY when there is one.
#include "platform/ui/qtmessages.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet("TARNO_TEST_DISPLAY") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("TARNO_TEST_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::useQtMessages(); // boxes that no test scripted are real ones, as in the program
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
