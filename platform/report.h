#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The German text with which a failure is shown to the user.
std::string describeFailure(std::exception_ptr failure);

// The report for unhandled exceptions: a modal message box that says what
// failed (`what`, one sentence) and why. Never throws; where no box can be
// shown it writes to stderr.
void reportUnhandled(std::exception_ptr failure,
                     std::string_view what = "Ein unerwarteter Fehler ist aufgetreten.");

// Runs `step` and hands any exception to the report, so that none crosses
// the event loop. True when the step ended without one.
bool guarded(const std::function<void()>& step,
             std::string_view what = "Ein unerwarteter Fehler ist aufgetreten.");

} // namespace platform
