#include "export_reader.h"

#include "platform/text.h"

namespace conversion {

void readExportLines(platform::TextInputStream& stream, platform::TextList& lines)
{
    namespace text = platform::text;
    constexpr char kQuote = '"';
    do {
        // Trimming comes first: blanks before a closing quote stay.
        const std::string_view line = text::rtrim(stream.readLine());
        lines.appendWritten(line.size(),
                            [line](char* out) { return text::copyWithout(out, line, kQuote); });
    } while (!stream.eof());
}

} // namespace conversion
