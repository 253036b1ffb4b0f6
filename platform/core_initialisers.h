#pragma once

#include "runtime.h"

#include <vector>

namespace platform {

// The framework's entries of the start-up initialiser table that need no
// widgets: the builders of its class descriptions and the initialiser of the
// file-type registry.
std::vector<runtime::Initialiser> coreInitialisers();

} // namespace platform
