// Every test program runs inside a QApplication, so widget and painting tests
// need no set-up of their own. scripts/test runs them offscreen.
#include "platform/ui/qtmessages.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::useQtMessages(); // boxes that no test scripted are real ones, as in the program
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
