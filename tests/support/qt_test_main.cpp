// Main of the test programs that need a QCoreApplication: the services check
// the calling thread against the application object's, and QSaveFile wants
// one.
#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
