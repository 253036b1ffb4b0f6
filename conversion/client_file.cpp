/*
 * Asks the platform for a save destination and writes each record of the list as one line through
 * a text output stream; a cancelled dialog writes nothing.
 */
#include "client_file.h"

#include "platform/services.h"
#include "platform/text_output_stream.h"

namespace conversion {

bool saveClientFile(const platform::TextList& records)
{
    const auto destination = platform::getSaveFolderItem("text/plain", "KLIENTEN.TAB");
    if (!destination)
        return false;
    const auto stream = platform::TextOutputStream::create(*destination);
    for (std::int64_t k = 0; k <= records.lastIndex(); ++k)
        stream->writeLine(records.at(k));
    stream->close();
    return true;
}

} // namespace conversion
