#pragma once

#include <exception>
#include <functional>
#include <vector>

// The road from the process entry to the event loop and back to the exit
// status. The framework's part of it (the toolkit, the event loop) comes in
// as callables, so the road itself runs without widgets.
namespace platform::runtime {

using Step = std::function<void()>;
using Initialiser = void (*)();

struct Framework {
    // Builders of the framework's class descriptions and initialisers of its
    // shared variables; they open the start-up initialiser table.
    std::vector<Initialiser> initialisers;
    Step initialiseRuntime = [] {};
    Step setUpExternalClasses = [] {};
    Step initialisePlugins = [] {};
    // Takes the late start-up and calls it once, when it sees fit.
    std::function<void(Step lateStartUp)> initialise = [](Step late) { late(); };
    // Returns when the application has quit, with the status it quit with.
    std::function<int()> runEventLoop = [] { return 0; };
    std::function<void(std::exception_ptr)> exceptionRoutine;
};

struct Program {
    // Close the start-up initialiser table, after the framework's.
    std::vector<Initialiser> initialisers;
    double frameworkRelease = 0;
    Step fileTypeStep = [] {};
    Step applicationObjectStep = [] {};
    Step menuHandlerStep = [] {};
    Step lateStartUp = [] {};
};

// The process entry: initialises the runtime, runs the initialiser table and
// the main routine, then the finalisers, and returns the exit status.
int runProcess(const Framework& framework, const Program& program);

// The pieces of runProcess, for those who drive them one by one.
// Forgets the state of an earlier run, then runs framework.initialiseRuntime.
void initialise(const Framework& framework);
// Runs the entries in order; the first exception stops the table and stays
// pending for the main routine.
void runInitialisers(const std::vector<Initialiser>& entries);
std::exception_ptr pendingException();
void mainRoutine(const Framework& framework, const Program& program);

// Runs `routine` on an exception that would otherwise terminate the process,
// before the process aborts.
void installExceptionRoutine(std::function<void(std::exception_ptr)> routine);

void recordFrameworkRelease(double release);
double frameworkRelease();

// Finalisers run in the reverse order of registration.
void atFinalise(Step finaliser);
void runFinalisers();

// 1 after a failed start-up or an event loop that ended with an exception;
// otherwise the status with which the event loop returned.
int exitStep();
void setExitStatus(int status);

} // namespace platform::runtime
