// Export bytes in, client records out: runs the reader, the field layer and
// the record building on arbitrary input and checks the result against a
// plain reference built from the same bytes by the simplest possible means.
// The same bytes go through the fast and the plain version of every byte
// routine, which must agree.
#include "conversion/client_records.h"
#include "conversion/export_reader.h"
#include "platform/byte_routines.h"
#include "platform/encoding.h"

#include <QBuffer>
#include <QStringDecoder>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void fail(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "property violated: %s\n%s\n", what, detail.c_str());
    std::abort();
}

// Mac Roman as Qt's own converter reads it, apart from our table.
std::string decodeMacRoman(const std::string& bytes)
{
    QStringDecoder decoder("macintosh");
    const QString text = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    return text.toStdString();
}

// Lines as the reader promises them: CR, LF and CR LF end a line, a final
// terminator adds no line, empty input is one empty line; trailing blanks,
// TABs, VTs and FFs go first, then every double quote.
std::vector<std::string> referenceLines(std::string_view bytes)
{
    std::vector<std::string> raw(1);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            if (i + 1 < bytes.size())
                raw.emplace_back();
        } else {
            raw.back() += c;
        }
    }
    std::vector<std::string> lines;
    for (std::string& line : raw) {
        while (!line.empty() && std::string_view(" \t\v\f").find(line.back()) != std::string_view::npos)
            line.pop_back();
        line.erase(std::remove(line.begin(), line.end(), '"'), line.end());
        lines.push_back(decodeMacRoman(line));
    }
    return lines;
}

// Header names are ASCII, and no letter of Mac Roman outside ASCII has an
// ASCII letter as its other case: a decoded name matches exactly where its
// bytes match with ASCII letters taken in either case.
bool sameName(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

std::vector<std::string> splitAll(const std::string& line)
{
    std::vector<std::string> fields(1);
    for (const char c : line) {
        if (c == ';')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

std::vector<std::string> referenceRecords(const std::vector<std::string>& lines)
{
    const std::vector<std::string> header = splitAll(lines[0]);
    const bool hasColumns = lines[0].find(';') != std::string::npos;
    const char* names[] = {"Nachname", "Kontonummer", "BLZ", "Strasse", "Ort", "Kommentar"};
    int column[6] = {-1, -1, -1, -1, -1, -1};
    for (std::size_t i = 0; hasColumns && i < header.size(); ++i) {
        for (int n = 0; n < 6; ++n) {
            if (sameName(header[i], names[n]) || (n == 1 && sameName(header[i], "KtoNummer")))
                column[n] = static_cast<int>(i);
        }
    }
    std::vector<std::string> records;
    for (std::size_t j = 1; j < lines.size(); ++j) {
        const std::vector<std::string> fields = splitAll(lines[j]);
        const auto value = [&](int n) {
            const int c = column[n];
            std::string v = c >= 0 && static_cast<std::size_t>(c) < fields.size()
                                    && static_cast<std::size_t>(c) < header.size()
                                ? fields[static_cast<std::size_t>(c)]
                                : std::string();
            for (char& ch : v)
                ch = ch == '\t' ? ' ' : ch;
            return v;
        };
        if (value(2) == "00000000")
            continue;
        std::string record = "CLIENT";
        for (int n = 0; n < 6; ++n)
            record += '\t' + value(n);
        records.push_back(record + "\t ");
    }
    return records;
}

void checkRecordShape(std::string_view record)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = record.find('\t', start)) != std::string_view::npos; start = tab + 1)
        fields.push_back(record.substr(start, tab - start));
    fields.push_back(record.substr(start));
    if (fields.size() != 8 || fields[0] != "CLIENT" || fields[7] != " ")
        fail("a record has eight fields, from CLIENT to one blank", std::string(record));
    if (fields[3] == "00000000")
        fail("no record carries the bank code 00000000", std::string(record));
}

// A copy in a heap block of exactly its size, so that the sanitizer sees a
// read past its end.
std::unique_ptr<char[]> exactCopy(std::string_view s)
{
    std::unique_ptr<char[]> copy(new char[s.size()]);
    std::copy(s.begin(), s.end(), copy.get());
    return copy;
}

void checkByteRoutines(std::string_view input, unsigned char pick)
{
    namespace bytes = platform::bytes;
    const auto copy = exactCopy(input);
    const std::string_view s(copy.get(), input.size());
    const char c = static_cast<char>(pick);

    for (const char* p = s.data();; ++p) {
        const char* const end = s.data() + s.size();
        const char* const fast = bytes::findLineEnd(p, end);
        if (fast != bytes::plain::findLineEnd(p, end))
            fail("findLineEnd: fast and plain agree", std::to_string(p - s.data()));
        if (fast == end)
            break;
        p = fast;
    }

    const std::size_t max = pick % 17;
    std::vector<std::string_view> fast(max);
    std::vector<std::string_view> plain(max);
    const std::size_t count = bytes::split(s, c, fast.data(), max);
    if (count != bytes::plain::split(s, c, plain.data(), max) || fast != plain)
        fail("split: fast and plain agree", std::to_string(max));

    const auto out = std::make_unique<char[]>(s.size());
    const auto plainOut = std::make_unique<char[]>(s.size());
    const std::size_t kept = bytes::copyWithout(out.get(), s, c);
    if (std::string_view(out.get(), kept)
        != std::string_view(plainOut.get(), bytes::plain::copyWithout(plainOut.get(), s, c)))
        fail("copyWithout: fast and plain agree", std::string(1, c));

    bytes::copyReplacing(out.get(), s, c, '\t');
    bytes::plain::copyReplacing(plainOut.get(), s, c, '\t');
    if (!std::equal(out.get(), out.get() + s.size(), plainOut.get()))
        fail("copyReplacing: fast and plain agree", std::string(1, c));

    // A table of this target's own; below 0x80 every byte stands for itself.
    bytes::ExpansionTable table{};
    for (std::size_t b = 0; b < table.size(); ++b) {
        const auto length = static_cast<std::uint32_t>(b < 0x80 ? 1 : 2 + (b + pick) % 2);
        table[b] = {{static_cast<char>(b), static_cast<char>(b ^ pick), '+', 0}, length};
    }
    const auto expanded = std::make_unique<char[]>(bytes::expandRoom(s.size()));
    const auto plainExpanded = std::make_unique<char[]>(bytes::expandRoom(s.size()));
    const std::size_t written = bytes::expand(expanded.get(), s, table);
    if (std::string_view(expanded.get(), written)
        != std::string_view(plainExpanded.get(), bytes::plain::expand(plainExpanded.get(), s, table)))
        fail("expand: fast and plain agree", std::to_string(pick));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte picks the read size, so that lines and CR LF pairs
    // fall across read boundaries.
    const std::size_t chunk = size ? data[0] % 64 + 1 : 1;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    checkByteRoutines(bytes, size ? data[size - 1] : 0);

    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    buffer->open(QIODevice::ReadOnly);
    platform::TextInputStream stream(std::move(buffer), "fuzz", chunk);
    stream.setEncoding(platform::Encoding::MacRoman);

    platform::TextList lines;
    conversion::readExportLines(stream, lines);
    const std::vector<std::string> expectedLines = referenceLines(bytes);
    if (lines.lastIndex() + 1 != static_cast<std::int64_t>(expectedLines.size()))
        fail("one line per line of input", std::to_string(lines.lastIndex() + 1));
    for (std::size_t i = 0; i < expectedLines.size(); ++i) {
        if (lines.at(static_cast<std::int64_t>(i)) != expectedLines[i])
            fail("lines decoded, trimmed and freed of quotes", expectedLines[i]);
    }

    const platform::TextList records = conversion::buildClientRecords(lines, lines.lastIndex());
    const std::vector<std::string> expected = referenceRecords(expectedLines);
    if (records.lastIndex() + 1 != static_cast<std::int64_t>(expected.size()))
        fail("one record per kept line", std::to_string(records.lastIndex() + 1));
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const std::string_view record = records.at(static_cast<std::int64_t>(k));
        checkRecordShape(record);
        if (record != expected[k])
            fail("records in line order, as the reference builds them", expected[k]);
    }
    return 0;
}
