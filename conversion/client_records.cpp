#include "client_records.h"

#include "platform/byte_routines.h"
#include "platform/text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace conversion {

namespace text = platform::text;

namespace {

constexpr char kDelimiter = ';';
constexpr std::string_view kSkippedBankCode = "00000000";

constexpr std::string_view kTag = "CLIENT";
constexpr char kTab = '\t';

char* put(char* out, std::string_view text)
{
    if (!text.empty())
        std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// A TAB inside a value would split the record for the importing program, so
// it becomes a blank and every record keeps its eight fields.
char* putValue(char* out, std::string_view value)
{
    platform::bytes::copyReplacing(out, value, kTab, ' ');
    return out + value.size();
}

// `felder` resized to 0..anz_felder and filled with the header's fields;
// returns anz_felder.
std::int64_t splitHeader(std::string_view header, std::vector<std::string_view>& felder)
{
    const std::int64_t anz_felder = countHeaderFields(header);
    felder.assign(static_cast<std::size_t>(anz_felder) + 1, std::string_view());
    text::splitFields(header, kDelimiter, felder, anz_felder);
    return anz_felder;
}

Columns columnsOf(const std::vector<std::string_view>& felder, std::int64_t anz_felder)
{
    Columns spalten;
    for (std::int64_t i = 1; i <= anz_felder; ++i) {
        const std::string_view name = felder[static_cast<std::size_t>(i)];
        if (text::equals(name, "BLZ"))
            spalten.spalte_blz = i;
        if (text::equals(name, "Kontonummer") || text::equals(name, "KtoNummer"))
            spalten.spalte_konto = i;
        if (text::equals(name, "Nachname"))
            spalten.spalte_nachname = i;
        if (text::equals(name, "Strasse"))
            spalten.spalte_strasse = i;
        if (text::equals(name, "Ort"))
            spalten.spalte_ort = i;
        if (text::equals(name, "Kommentar"))
            spalten.spalte_kommentar = i;
    }
    return spalten;
}

} // namespace

std::int64_t countHeaderFields(std::string_view header)
{
    return text::inStr(header, ";") > 0 ? text::countFields(header, kDelimiter) : 0;
}

Columns findColumns(std::string_view header)
{
    std::vector<std::string_view> felder;
    const std::int64_t anz_felder = splitHeader(header, felder);
    return columnsOf(felder, anz_felder);
}

platform::TextList buildClientRecords(const platform::TextList& lines, std::int64_t lastLine)
{
    // The header's fields first, then each line's in turn; element 0 stays
    // empty for the whole run: it is what a missing column yields.
    std::vector<std::string_view> felder;
    const std::int64_t anz_felder = splitHeader(lines.at(0), felder);
    const Columns spalten = columnsOf(felder, anz_felder);
    // Only the fields a line has are put into `felder`: clearing the rest for
    // every line would cost each line as much as the header has fields, and
    // a header of many thousand columns over short lines would take time
    // that grows with the square of the export. The elements past the line's
    // last field still hold an earlier line's fields and read as empty.
    std::int64_t filled = 0;
    const auto field = [&felder, &filled](std::int64_t k) {
        return k <= filled ? felder[static_cast<std::size_t>(k)] : std::string_view();
    };

    platform::TextList saetze;
    saetze.reserve(lines.totalBytes());
    const std::int64_t last = std::min(lastLine, lines.lastIndex());
    for (std::int64_t j = 1; j <= last; ++j) {
        const std::string_view line = lines.at(j);
        filled = text::splitFields(line, kDelimiter, felder, anz_felder);
        const std::string_view blz = field(spalten.spalte_blz);
        if (text::equals(blz, kSkippedBankCode))
            continue;
        // CLIENT, TAB, the six values each followed by a TAB, a blank;
        // written straight into the list.
        const std::array<std::string_view, 6> values = {
            field(spalten.spalte_nachname), field(spalten.spalte_konto), blz,
            field(spalten.spalte_strasse),  field(spalten.spalte_ort),   field(spalten.spalte_kommentar)};
        std::size_t size = kTag.size() + values.size() + 2;
        for (const std::string_view value : values)
            size += value.size();
        saetze.appendWritten(size, [&](char* const out) {
            char* o = put(out, kTag);
            for (const std::string_view value : values) {
                *o++ = kTab;
                o = putValue(o, value);
            }
            *o++ = kTab;
            *o++ = ' ';
            return static_cast<std::size_t>(o - out);
        });
    }
    return saetze;
}

} // namespace conversion
