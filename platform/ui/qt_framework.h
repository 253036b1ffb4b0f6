#pragma once

#include "platform/runtime.h"

#include <vector>

namespace platform {

// The framework's entries of the start-up initialiser table: those of the
// core, then the builders of the window and control descriptions.
std::vector<runtime::Initialiser> uiInitialisers();

// The runtime on Qt Widgets: initialising it makes the QApplication (unless
// one exists), speaking German in Qt's own dialogs where Qt's translation is
// installed, and installs the Qt dialogs and message boxes; the late
// start-up runs once the event loop has started. When it fails, the failure
// is reported and the loop ends with status 1; so it does when the late
// start-up leaves no window shown. Closing the last window ends the loop
// with status 0.
runtime::Framework qtFramework(int& argc, char** argv);

} // namespace platform
