/*
 * Runs the program's start-up description on the Qt framework and returns its result.
 */
#include "startup.h"

#include "platform/ui/qt_framework.h"

int main(int argc, char** argv)
{
    return platform::runtime::runProcess(platform::qtFramework(argc, argv), shell::program());
}
