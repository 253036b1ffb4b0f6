#pragma once

#include "platform/text_list.h"

namespace conversion {

// Asks where to save the client file (suggested name "KLIENTEN.TAB") and
// writes every record as one line. False when the user cancelled; raises
// the stream's failures, with the destination left as it was.
bool saveClientFile(const platform::TextList& records);

} // namespace conversion
