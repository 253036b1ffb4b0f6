// The start-up on the Qt runtime, with the program's real steps: their
// order, and what a failure in them leaves undone.

#include "scripted_services.h"

#include "shell/app.h"
#include "shell/fenster1.h"
#include "shell/file_types.h"
#include "shell/menue.h"
#include "shell/startup.h"

#include "platform/application.h"
#include "platform/class_description.h"
#include "platform/exceptions.h"
#include "platform/file_types.h"
#include "platform/ui/push_button.h"
#include "platform/ui/qt_framework.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

namespace rt = platform::runtime;

// The Qt runtime without its own QApplication and dialogs: the test's
// application and scripted services stand in for them.
rt::Framework testFramework()
{
    static int argc = 1;
    rt::Framework framework = platform::qtFramework(argc, nullptr);
    framework.initialiseRuntime = [] {};
    return framework;
}

int openWindows()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<platform::Window*>(widget) != nullptr;
    return count;
}

TEST(StartUp, BuildsTheFileTypesThenTheApplicationWithItsMenuBarThenTheWindow)
{
    ScriptedServices services;
    std::vector<std::string> trace;
    rt::Program program = shell::program();
    rt::Framework framework = testFramework();

    program.fileTypeStep = [&, step = program.fileTypeStep] {
        step();
        trace.push_back("file types");
        EXPECT_EQ(platform::application(), nullptr);
    };
    program.applicationObjectStep = [&, step = program.applicationObjectStep] {
        ASSERT_NE(FileTypes::SpecialAny(), nullptr);
        EXPECT_TRUE(FileTypes::SpecialAny()->registered());
        step();
        trace.push_back("application object");
        platform::Application* app = platform::application();
        ASSERT_NE(dynamic_cast<App*>(app), nullptr);
        EXPECT_EQ(app->version(), (platform::VersionData{1, 0, 0, 0, 0, "", "", ""}));
        EXPECT_EQ(app->menuBar(), Menü().get());
        EXPECT_EQ(openWindows(), 0);
    };
    program.lateStartUp = [&, step = program.lateStartUp] {
        trace.push_back("late start-up");
        step();
    };
    framework.runEventLoop = [&] {
        trace.push_back("event loop");
        QCoreApplication::processEvents(); // the late start-up runs here
        EXPECT_EQ(openWindows(), 1);
        platform::Window* window = platform::findOpenWindow("Fenster1.Fenster1");
        EXPECT_NE(window, nullptr);
        if (!window)
            return -1;
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->menuBar(), platform::application()->menuBar());
        EXPECT_EQ(platform::application()->menuBar()->items().size(), 4);
        platform::cast<class Fenster1>(window).btn_quit().click();
        return services.quits.empty() ? -1 : services.quits.back();
    };

    const int status = rt::runProcess(framework, program);

    EXPECT_EQ(status, 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"file types", "application object", "event loop",
                                               "late start-up"}));
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(services.quits, std::vector<int>{0});
    EXPECT_EQ(rt::frameworkRelease(), QT_VERSION_MAJOR + QT_VERSION_MINOR / 100.0);
    // The finalisers have let everything go.
    EXPECT_EQ(platform::application(), nullptr);
    EXPECT_EQ(openWindows(), 0);
    EXPECT_TRUE(platform::registeredFileTypes().empty());
}

TEST(StartUp, AFailureInTheFileTypeStepIsReportedOnceAndNothingElseStarts)
{
    ScriptedServices services;
    rt::Program program = shell::program();
    rt::Framework framework = testFramework();
    // Without the initialiser of the list of file types, the file-type
    // step has nothing to append to.
    program.initialisers.erase(program.initialisers.begin());
    int applicationSteps = 0;
    int lateStartUps = 0;
    int loops = 0;
    program.applicationObjectStep = [&] { ++applicationSteps; };
    program.lateStartUp = [&] { ++lateStartUps; };
    framework.runEventLoop = [&] {
        ++loops;
        QCoreApplication::processEvents();
        return 0;
    };

    const int status = rt::runProcess(framework, program);

    EXPECT_NE(status, 0);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0], "Das Programm konnte nicht gestartet werden.\n\n"
                                    "Die Liste der Dateitypen fehlt.");
    EXPECT_EQ(applicationSteps, 0);
    EXPECT_EQ(lateStartUps, 0);
    EXPECT_EQ(loops, 0);
    EXPECT_EQ(openWindows(), 0);
}

TEST(StartUp, AFailedLateStartUpIsReportedAndEndsTheEventLoopWithStatusOne)
{
    ScriptedServices services;
    rt::Program program = shell::program();
    rt::Framework framework = testFramework();
    program.lateStartUp = [] { throw platform::NilObjectException(); };
    framework.runEventLoop = [] {
        // A loop that the failure did not end would end here instead.
        QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });
        return QApplication::exec();
    };

    const int status = rt::runProcess(framework, program);

    EXPECT_EQ(status, 1);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0], "Das Programm konnte nicht gestartet werden.\n\n"
                                    "Ein benötigtes Objekt fehlt.");
    EXPECT_EQ(openWindows(), 0);
}

TEST(StartUp, ClosingTheWindowEndsTheProgramWithStatusZero)
{
    ScriptedServices services;
    rt::Framework framework = testFramework();
    framework.runEventLoop = [] {
        // Queued after the late start-up, which opens the window.
        QTimer::singleShot(0, [] {
            platform::Window* window = platform::findOpenWindow("Fenster1.Fenster1");
            if (window)
                window->close();
        });
        QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });
        return QApplication::exec();
    };

    EXPECT_EQ(rt::runProcess(framework, shell::program()), 0);
    EXPECT_TRUE(services.messages.empty());
    EXPECT_TRUE(services.quits.empty());
}

TEST(StartUp, ALateStartUpThatShowsNoWindowEndsTheProgramWithStatusOne)
{
    ScriptedServices services;
    rt::Program program = shell::program();
    rt::Framework framework = testFramework();
    program.lateStartUp = [] {};
    framework.runEventLoop = [] {
        QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });
        return QApplication::exec();
    };

    EXPECT_EQ(rt::runProcess(framework, program), 1);
}

// What the program's entries of the start-up initialiser table have done,
// seen from outside.
struct TableState {
    bool fileTypeList;
    bool fenster1;
    bool menue;
    bool app;

    bool operator==(const TableState&) const = default;
};

TableState tableState()
{
    bool fileTypeList = true;
    try {
        (void)FileTypes::allFileTypes();
    } catch (const platform::NilObjectException&) {
        fileTypeList = false;
    }
    return {fileTypeList, platform::findClass("Fenster1.Fenster1") != nullptr,
            platform::findClass("Menü.Menü") != nullptr, platform::findClass("App") != nullptr};
}

std::string describe(const TableState& s)
{
    return std::string(s.fileTypeList ? "list " : "") + (s.fenster1 ? "Fenster1 " : "")
         + (s.menue ? "Menü " : "") + (s.app ? "App" : "");
}

// The state after each of the six entries, in the order they must run: the
// file-type list, the any-file variable, the window's description, the menu
// bar's variable, the menu bar's description, the application's description.
const TableState kAfterEntry[] = {
    {true, false, false, false}, {true, false, false, false}, {true, true, false, false},
    {true, true, false, false},  {true, true, true, false},   {true, true, true, true},
};

// Runs the entries one by one in a process of its own, where no class has
// been described yet; a description once built stays, so only a fresh
// process shows which entry built it.
TEST(InitialiserTable, TheProgramsSixEntriesEachTakeTheirStepInOrder)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            rt::initialise(rt::Framework{});
            const std::vector<rt::Initialiser> entries = shell::initialisers();
            int status = tableState() == TableState{} ? 0 : 2;
            if (entries.size() != std::size(kAfterEntry))
                status = 3;
            for (std::size_t k = 0; status == 0 && k < entries.size(); ++k) {
                entries[k]();
                if (tableState() != kAfterEntry[k]) {
                    std::fprintf(stderr, "after entry %zu: %s, expected %s\n", k + 1,
                                 describe(tableState()).c_str(), describe(kAfterEntry[k]).c_str());
                    status = 1;
                }
            }
            std::exit(status);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
