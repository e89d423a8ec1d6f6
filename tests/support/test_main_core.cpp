// The test programs of the parts that need no display run inside a QCoreApplication: what
// they test cannot reach a widget. A box that no test scripted goes to the error output.
#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
