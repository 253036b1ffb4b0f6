#include "export_reader.h"

#include "platform/text.h"

namespace conversion {

void readExportLines(platform::TextInputStream& stream, platform::TextList& lines)
{
    namespace text = platform::text;
    const std::string quote = text::chr(34);
    std::string cleaned;
    do {
        // Trimming comes first: blanks before a closing quote stay.
        const std::string_view line = text::rtrim(stream.readLine());
        cleaned.clear();
        text::replaceAllInto(cleaned, line, quote, "");
        lines.append(cleaned);
    } while (!stream.eof());
}

} // namespace conversion
