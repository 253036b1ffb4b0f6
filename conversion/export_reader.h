#pragma once

#include "platform/text_input_stream.h"
#include "platform/text_list.h"

namespace conversion {

// Appends every line of `stream`, freed of the white space at its end and
// then of every double quote, to `lines`. Reads at least once, so empty input
// gives one empty line.
void readExportLines(platform::TextInputStream& stream, platform::TextList& lines);

} // namespace conversion
