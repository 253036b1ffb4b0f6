/*
 * Turns an exception into German text and shows it through the installed message service, falling
 * back to stderr; guarded wraps a step so that its exception ends in this report.
 */
#include "report.h"

#include "exceptions.h"
#include "services.h"

#include <cstdio>

namespace platform {

std::string describeFailure(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const RuntimeException& e) {
        return e.what();
    } catch (const std::bad_alloc&) {
        return "Der Arbeitsspeicher reicht nicht aus.";
    } catch (const std::exception& e) {
        return std::string("Unerwarteter Fehler: ") + e.what();
    } catch (...) {
        return "Unbekannter Fehler.";
    }
}

void reportUnhandled(std::exception_ptr failure, std::string_view what)
{
    const std::string text = std::string(what) + "\n\n" + describeFailure(failure);
    try {
        failureBox(text);
    } catch (...) {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}

bool guarded(const std::function<void()>& step, std::string_view what)
{
    try {
        step();
        return true;
    } catch (...) {
        reportUnhandled(std::current_exception(), what);
        return false;
    }
}

} // namespace platform
