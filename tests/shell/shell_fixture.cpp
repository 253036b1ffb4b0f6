/*
 * Builds the start-up table from the UI framework's entries followed by the shell program's, and
 * runs it around each ShellTest.
 */
#include "shell_fixture.h"

#include "shell/fenster1.h"
#include "shell/startup.h"

#include "platform/ui/qt_framework.h"

std::vector<platform::runtime::Initialiser> fullInitialiserTable()
{
    std::vector<platform::runtime::Initialiser> table = platform::uiInitialisers();
    const std::vector<platform::runtime::Initialiser> program = shell::initialisers();
    table.insert(table.end(), program.begin(), program.end());
    return table;
}

void ShellTest::SetUp()
{
    platform::runtime::initialise(platform::runtime::Framework{});
    platform::runtime::runInitialisers(fullInitialiserTable());
    // A table entry that failed leaves a pending exception, and the test stops before its body.
    ASSERT_FALSE(platform::runtime::pendingException());
}

void ShellTest::TearDown()
{
    platform::runtime::runFinalisers();
}

class Fenster1& ShellTest::openMainWindow()
{
    // The early steps in the order the runtime runs them.
    shell::fileTypeStep();
    shell::applicationObjectStep();
    shell::menuHandlerStep();
    return Fenster1();
}
