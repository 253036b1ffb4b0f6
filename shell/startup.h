#pragma once

#include "platform/runtime.h"

#include <vector>

// The program's part of the start-up.
namespace shell {

// The program's six entries of the start-up initialiser table, in order.
std::vector<platform::runtime::Initialiser> initialisers();

void fileTypeStep();
// Creates the application object with its version data and the menu bar.
void applicationObjectStep();
// The application has no menu handlers of its own: nothing to register.
void menuHandlerStep();
// Obtains the main window, which creates and opens it.
void lateStartUp();

// The above, with the release of the toolkit the program is built for.
platform::runtime::Program program();

} // namespace shell
