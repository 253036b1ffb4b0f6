#include "client_records.h"

#include "platform/text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace conversion {

namespace text = platform::text;

namespace {

constexpr char kDelimiter = ';';
constexpr std::string_view kSkippedBankCode = "00000000";

// A TAB inside a value would split the record for the importing program, so
// it becomes a blank and every record keeps its eight fields.
void appendValue(std::string& record, std::string_view value, bool mayHoldTab)
{
    const std::size_t start = record.size();
    record += value;
    if (mayHoldTab)
        std::replace(record.begin() + static_cast<std::ptrdiff_t>(start), record.end(), '\t', ' ');
}

} // namespace

std::int64_t countHeaderFields(std::string_view header)
{
    return text::inStr(header, ";") > 0 ? text::countFields(header, kDelimiter) : 0;
}

Columns findColumns(std::string_view header)
{
    const std::int64_t count = countHeaderFields(header);
    std::vector<std::string_view> names(static_cast<std::size_t>(count) + 1);
    text::splitFields(header, kDelimiter, names, count);

    Columns columns;
    for (std::int64_t i = 1; i <= count; ++i) {
        const std::string_view name = names[static_cast<std::size_t>(i)];
        if (text::equals(name, "BLZ"))
            columns.blz = i;
        if (text::equals(name, "Kontonummer") || text::equals(name, "KtoNummer"))
            columns.konto = i;
        if (text::equals(name, "Nachname"))
            columns.nachname = i;
        if (text::equals(name, "Strasse"))
            columns.strasse = i;
        if (text::equals(name, "Ort"))
            columns.ort = i;
        if (text::equals(name, "Kommentar"))
            columns.kommentar = i;
    }
    return columns;
}

platform::TextList buildClientRecords(const platform::TextList& lines, std::int64_t lastLine)
{
    const std::string_view header = lines.at(0);
    const std::int64_t count = countHeaderFields(header);
    const Columns columns = findColumns(header);
    // Element 0 stays empty for the whole run: it is what a missing column
    // yields.
    std::vector<std::string_view> felder(static_cast<std::size_t>(count) + 1);
    const auto field = [&felder](std::int64_t k) { return felder[static_cast<std::size_t>(k)]; };
    const std::string tab = text::chr(9);

    platform::TextList saetze;
    saetze.reserve(lines.totalBytes());
    std::string satz;
    const std::int64_t last = std::min(lastLine, lines.lastIndex());
    for (std::int64_t j = 1; j <= last; ++j) {
        const std::string_view line = lines.at(j);
        const bool mayHoldTab = line.find('\t') != std::string_view::npos;
        text::splitFields(line, kDelimiter, felder, count);
        const std::string_view blz = field(columns.blz);
        if (text::equals(blz, kSkippedBankCode))
            continue;
        satz.assign("CLIENT");
        for (const std::string_view value :
             {field(columns.nachname), field(columns.konto), blz, field(columns.strasse),
              field(columns.ort), field(columns.kommentar)}) {
            satz += tab;
            appendValue(satz, value, mayHoldTab);
        }
        satz += tab;
        satz += ' ';
        saetze.append(satz);
    }
    return saetze;
}

} // namespace conversion
