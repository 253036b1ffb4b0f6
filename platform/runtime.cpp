/*
 * Keeps all run state in one function-local State, which initialise resets, and drives a fixed
 * order: the initialiser table, the main routine, the finalisers, then exitStep. An initialiser
 * exception is held as pending and rethrown at the start of mainRoutine, so it gets the same
 * report as any start-up failure. Finalisers still run when the main routine fails.
 */
#include "runtime.h"

#include "report.h"

#include <cstdlib>
#include <utility>

namespace platform::runtime {

namespace {

struct State {
    // The first exception from the initialiser table; runInitialisers skips the whole table while
    // one is held.
    std::exception_ptr pending;
    double release = 0;
    int exitStatus = 0;
    // Set by reportStartUpFailure; makes exitStep return 1 whatever the event loop returned.
    bool failed = false;
    std::vector<Step> finalisers;
    std::function<void(std::exception_ptr)> exceptionRoutine;
    std::terminate_handler previousTerminate = nullptr;
};

State& state()
{
    static State s;
    return s;
}

[[noreturn]] void onTerminate()
{
    // Inside a terminate handler, current_exception yields the uncaught exception, or null when
    // terminate was called directly; the routine's own failure is swallowed so that abort still
    // follows.
    if (const std::exception_ptr failure = std::current_exception();
        failure && state().exceptionRoutine) {
        try {
            state().exceptionRoutine(failure);
        } catch (...) {
        }
    }
    std::abort();
}

// The report must not start a second one: a failure inside it is dropped.
void reportStartUpFailure(std::exception_ptr failure, bool loopRunning)
{
    state().failed = true;
    try {
        reportUnhandled(failure, loopRunning ? "Das Programm musste wegen eines Fehlers beendet werden."
                                             : "Das Programm konnte nicht gestartet werden.");
    } catch (...) {
    }
}

} // namespace

void initialise(const Framework& framework)
{
    state() = State{};
    framework.initialiseRuntime();
}

void runInitialisers(const std::vector<Initialiser>& entries)
{
    if (state().pending)
        return;
    try {
        for (const Initialiser entry : entries)
            entry();
    } catch (...) {
        state().pending = std::current_exception();
    }
}

std::exception_ptr pendingException()
{
    return state().pending;
}

void mainRoutine(const Framework& framework, const Program& program)
{
    bool loopRunning = false;
    try {
        // exchange clears the pending exception, so a later call does not report it again.
        if (const std::exception_ptr pending = std::exchange(state().pending, nullptr))
            std::rethrow_exception(pending);
        installExceptionRoutine(framework.exceptionRoutine);
        recordFrameworkRelease(program.frameworkRelease);

        framework.setUpExternalClasses();
        framework.initialisePlugins();
        program.fileTypeStep();
        program.applicationObjectStep();
        program.menuHandlerStep();

        framework.initialise(program.lateStartUp);
        // Set only here, so a failure in the late start-up still counts as a failed start, and
        // only one escaping the event loop gets the "had to end" message.
        loopRunning = true;
        setExitStatus(framework.runEventLoop());
    } catch (...) {
        reportStartUpFailure(std::current_exception(), loopRunning);
    }
}

int runProcess(const Framework& framework, const Program& program)
{
    initialise(framework);
    std::vector<Initialiser> table = framework.initialisers;
    table.insert(table.end(), program.initialisers.begin(), program.initialisers.end());
    runInitialisers(table);
    try {
        // mainRoutine already catches everything; this catch is a further barrier so that the
        // finalisers and the exit step still run.
        mainRoutine(framework, program);
    } catch (...) {
    }
    runFinalisers();
    return exitStep();
}

void installExceptionRoutine(std::function<void(std::exception_ptr)> routine)
{
    State& s = state();
    const bool first = !s.exceptionRoutine;
    s.exceptionRoutine = std::move(routine);
    // Only the first non-empty routine swaps the terminate handler and registers the finaliser
    // that restores the previous one; later routines only replace the callable.
    if (first && s.exceptionRoutine) {
        s.previousTerminate = std::set_terminate(onTerminate);
        atFinalise([] {
            std::set_terminate(state().previousTerminate);
            state().exceptionRoutine = nullptr;
        });
    }
}

void recordFrameworkRelease(double release)
{
    state().release = release;
}

double frameworkRelease()
{
    return state().release;
}

void atFinalise(Step finaliser)
{
    state().finalisers.push_back(std::move(finaliser));
}

void runFinalisers()
{
    // A finaliser may register another; take them one at a time. One that
    // fails must not keep the others from letting their objects go.
    auto& finalisers = state().finalisers;
    while (!finalisers.empty()) {
        // Taking from the back gives the reverse order of registration.
        const Step finaliser = std::move(finalisers.back());
        finalisers.pop_back();
        try {
            finaliser();
        } catch (...) {
        }
    }
}

int exitStep()
{
    return state().failed ? 1 : state().exitStatus;
}

void setExitStatus(int status)
{
    state().exitStatus = status;
}

} // namespace platform::runtime
