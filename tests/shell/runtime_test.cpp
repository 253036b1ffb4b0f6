// The road from the process entry to the exit status, on a framework made
// of recorders: which steps run, in which order, and what a failure skips.

#include "scripted_services.h"

#include "platform/exceptions.h"
#include "platform/runtime.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <string>
#include <vector>

namespace {

namespace rt = platform::runtime;

// record writes here, so every recorded step must run while a Recorder is alive.
std::vector<std::string>* trace = nullptr;

void record(const std::string& step)
{
    trace->push_back(step);
}

// Its constructor points trace at steps and its destructor clears trace again.
struct Recorder {
    Recorder() { trace = &steps; }
    ~Recorder() { trace = nullptr; }
    std::vector<std::string> steps;
};

// Builds a framework and a program whose every step records itself; the
// step named `failing` raises instead of completing.
struct Road {
    explicit Road(std::string failing = {}) : failing(std::move(failing))
    {
        // Runs after "initialise runtime" and before the program's entries, as the expected order
        // shows.
        framework.initialisers = {[] { record("framework entry"); }};
        framework.initialiseRuntime = step("initialise runtime");
        framework.setUpExternalClasses = step("external classes");
        framework.initialisePlugins = step("plug-ins");
        // Records its own step and then runs the late start-up it is handed, so "late start-up"
        // follows "framework initialisation" inside this call.
        framework.initialise = [this](rt::Step late) {
            step("framework initialisation")();
            late();
        };
        framework.runEventLoop = [this] {
            step("event loop")();
            // When nothing fails, runProcess returns the loop's status, so the normal run expects
            // 3.
            return 3;
        };
        // Ignores failures, so the tests see only what runProcess itself does with them.
        framework.exceptionRoutine = [](std::exception_ptr) {};
        program.initialisers = {[] { record("program entry"); },
                                [] {
                                    record("registers finaliser");
                                    // This finaliser is registered while the table runs, and the
                                    // tests expect it to be the last step recorded, also after a
                                    // failure.
                                    rt::atFinalise([] { record("finaliser"); });
                                }};
        program.fileTypeStep = step("file types");
        program.applicationObjectStep = step("application object");
        program.menuHandlerStep = step("menu handlers");
        program.lateStartUp = step("late start-up");
    }

    rt::Step step(std::string name)
    {
        return [this, name] {
            record(name);
            // The message carries the step's name, so a report can be matched to the step that
            // failed.
            if (name == failing)
                throw platform::RuntimeException("Fehler in " + name);
        };
    }

    std::string failing;
    rt::Framework framework;
    rt::Program program;
};

TEST(Runtime, ANormalRunTakesEveryStepInOrderAndExitsWithTheLoopsStatus)
{
    ScriptedServices services;
    Recorder recorder;
    Road road;
    road.program.frameworkRelease = 6.04;

    const int status = rt::runProcess(road.framework, road.program);

    EXPECT_EQ(status, 3);
    EXPECT_EQ(recorder.steps,
              (std::vector<std::string>{"initialise runtime", "framework entry", "program entry",
                                        "registers finaliser", "external classes", "plug-ins",
                                        "file types", "application object", "menu handlers",
                                        "framework initialisation", "late start-up", "event loop",
                                        "finaliser"}));
    EXPECT_DOUBLE_EQ(rt::frameworkRelease(), 6.04);
    EXPECT_TRUE(services.messages.empty());
}

struct FailureCase {
    const char* name;
    const char* failing;
    const char* lastStep; // the last step that ran before the finalisers
    const char* report;   // how the report begins
};


void PrintTo(const FailureCase& row, std::ostream* os)
{
    *os << row.name;
}

class RuntimeFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(RuntimeFailure, SkipsTheRestReportsOnceAndStillRunsTheFinalisers)
{
    const FailureCase& c = GetParam();
    ScriptedServices services;
    Recorder recorder;
    Road road(c.failing);

    const int status = rt::runProcess(road.framework, road.program);

    EXPECT_EQ(status, 1);
    // The failing step and the finaliser must both be recorded before the test indexes from the
    // end.
    ASSERT_GE(recorder.steps.size(), 2u);
    // The entry just before "finaliser" is the failing step itself, so nothing after it ran.
    EXPECT_EQ(recorder.steps[recorder.steps.size() - 2], c.lastStep);
    EXPECT_EQ(recorder.steps.back(), "finaliser");
    ASSERT_EQ(services.messages.size(), 1u);
    // rfind from position 0 can only match at the start, so this checks the opening words of the
    // report.
    EXPECT_EQ(services.messages[0].rfind(c.report, 0), 0u) << services.messages[0];
    EXPECT_NE(services.messages[0].find(std::string("Fehler in ") + c.failing), std::string::npos);
}

// Each failing step is also the last one to run. An event-loop failure opens its report
// differently from a start-up failure. Late start-up is absent because its failure goes back to
// the framework.
INSTANTIATE_TEST_SUITE_P(
    Steps, RuntimeFailure,
    ::testing::Values(
        FailureCase{"FileTypes", "file types", "file types", "Das Programm konnte nicht gestartet"},
        FailureCase{"ApplicationObject", "application object", "application object",
                    "Das Programm konnte nicht gestartet"},
        FailureCase{"ExternalClasses", "external classes", "external classes",
                    "Das Programm konnte nicht gestartet"},
        FailureCase{"FrameworkInitialisation", "framework initialisation",
                    "framework initialisation", "Das Programm konnte nicht gestartet"},
        FailureCase{"EventLoop", "event loop", "event loop", "Das Programm musste"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Runtime, AFailureLeftPendingByTheTableIsReportedBeforeAnythingElse)
{
    ScriptedServices services;
    Recorder recorder;
    Road road;
    // Placed before the program's own entries, so it fails after "framework entry" and before
    // "program entry".
    road.program.initialisers.insert(road.program.initialisers.begin(), [] {
        record("failing entry");
        throw platform::NilObjectException();
    });

    const int status = rt::runProcess(road.framework, road.program);

    EXPECT_EQ(status, 1);
    // The entries after the failing one do not run, and neither does any
    // step of the main routine.
    EXPECT_EQ(recorder.steps, (std::vector<std::string>{"initialise runtime", "framework entry",
                                                        "failing entry"}));
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].find("Ein benötigtes Objekt fehlt."), std::string::npos);
}

TEST(Runtime, AFailingLateStartUpGoesBackToTheFrameworkNotToTheMainRoutine)
{
    ScriptedServices services;
    Recorder recorder;
    Road road("late start-up");
    bool frameworkSawIt = false;
    // Catches the late start-up's failure itself. Road's event loop still runs and returns 3, and
    // nothing is reported.
    road.framework.initialise = [&](rt::Step late) {
        try {
            late();
        } catch (const platform::RuntimeException&) {
            frameworkSawIt = true;
        }
    };

    const int status = rt::runProcess(road.framework, road.program);

    EXPECT_TRUE(frameworkSawIt);
    EXPECT_EQ(status, 3);
    EXPECT_TRUE(services.messages.empty());
}

class ThrowingBoxes : public platform::MessageBoxes {
public:
    // Counts each attempt and then fails, as a report that cannot be shown would.
    void show(std::string_view) override
    {
        ++shown;
        throw platform::RuntimeException("kein Bildschirm");
    }
    int shown = 0;
};

TEST(Runtime, AReportThatFailsItselfIsNotReportedAgain)
{
    ThrowingBoxes boxes;
    // Puts boxes in the second slot as the message-box service for this test, and leaves the other
    // two slots null.
    platform::ServicesGuard guard({nullptr, &boxes, nullptr});
    Recorder recorder;
    Road road("file types");

    const int status = rt::runProcess(road.framework, road.program);

    EXPECT_EQ(status, 1);
    // A single attempt: the failing report is not shown again, and the finaliser still runs.
    EXPECT_EQ(boxes.shown, 1);
    EXPECT_EQ(recorder.steps.back(), "finaliser");
}

TEST(Runtime, FinalisersRunInReverseOrderAndEachOnce)
{
    std::vector<int> order;
    // Sets up the runtime with an empty framework before any finaliser is registered, as the shell
    // fixture does too.
    rt::initialise(rt::Framework{});
    rt::atFinalise([&] { order.push_back(1); });
    rt::atFinalise([&] { order.push_back(2); });
    // Registered last, so it runs first, and its failure does not stop the two before it; that
    // gives the order 2, 1.
    rt::atFinalise([&] { throw platform::RuntimeException("x"); });
    rt::runFinalisers();
    // The second call finds nothing left to run, so each finaliser runs only once.
    rt::runFinalisers();
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
}

[[noreturn]] void raise(const char* what)
{
    throw platform::RuntimeException(what);
}

// The exception routine is installed before the main routine's first step
// of its own: a failure that nothing can catch, in the very first step of
// the early start-up, already reaches it before the process aborts.
TEST(Runtime, TheExceptionRoutineCatchesWhatEscapesFromTheFirstStepOn)
{
    // The "threadsafe" style runs the death-test block in a fresh execution of the test binary,
    // not in a fork of this process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Recorder recorder;
            Road road;
            road.framework.exceptionRoutine = [](std::exception_ptr failure) {
                try {
                    // Rethrown only to read the message; the death test matches the printed line
                    // in the dying process's stderr.
                    std::rethrow_exception(failure);
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "exception routine: %s\n", e.what());
                }
            };
            // A failure leaving a function that promised none ends the
            // process at once: no caller sees it.
            road.framework.setUpExternalClasses = []() noexcept { raise("nicht abzufangen"); };
            rt::runProcess(road.framework, road.program);
        },
        "exception routine: nicht abzufangen");
}

} // namespace
