/*
 * Implements the text helpers on UTF-8 bytes and passes byte work (removing a character,
 * splitting) to the bytes routines. Positions count from 1 and in bytes; equals decodes only when
 * the bytes cannot decide.
 */
#include "text.h"

#include "byte_routines.h"

#include <QString>

#include <algorithm>
#include <cstdint>

namespace platform::text {

namespace {
bool isTrailingSpace(char c)
{
    // CR and LF do not count as trailing space, so rtrim keeps a line's end characters.
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

bool isAsciiChar(char c)
{
    return static_cast<unsigned char>(c) < 0x80;
}

bool isAscii(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), isAsciiChar);
}

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
} // namespace

std::string_view rtrim(std::string_view s)
{
    std::size_t end = s.size();
    while (end > 0 && isTrailingSpace(s[end - 1]))
        --end;
    return s.substr(0, end);
}

std::size_t copyWithout(char* const out, std::string_view s, char c)
{
    return bytes::copyWithout(out, s, c);
}

std::string replaceAll(std::string_view s, std::string_view from, std::string_view to)
{
    std::string out;
    // An empty pattern would match at every position, so the text comes back unchanged.
    if (from.empty())
        return out.assign(s);
    // Deleting a single byte goes through copyWithout into a buffer of the input's size, which is
    // then shrunk to the count written.
    if (from.size() == 1 && to.empty()) {
        out.resize(s.size());
        out.resize(copyWithout(out.data(), s, from[0]));
        return out;
    }
    out.reserve(s.size());
    std::size_t pos = 0;
    for (;;) {
        const std::size_t hit = s.find(from, pos);
        if (hit == std::string_view::npos)
            break;
        out.append(s, pos, hit - pos);
        out += to;
        // The search resumes after each match, so matches never overlap: replacing "aa" with "x"
        // in "aaa" gives "xa".
        pos = hit + from.size();
    }
    out.append(s, pos);
    return out;
}

std::int64_t inStr(std::string_view s, std::string_view find)
{
    const std::size_t hit = s.find(find);
    // Example: "hello" and "l" give 3; an empty find matches at 0 and gives 1.
    return hit == std::string_view::npos ? 0 : static_cast<std::int64_t>(hit) + 1;
}

std::int64_t countFields(std::string_view s, char delimiter)
{
    // An empty text has no delimiter and counts as one field; "a,,b" with ',' counts 3.
    return static_cast<std::int64_t>(std::count(s.begin(), s.end(), delimiter)) + 1;
}

std::string_view field(std::string_view s, char delimiter, std::int64_t k)
{
    if (k < 1)
        return {};
    std::size_t start = 0;
    // Each pass skips one delimiter. For "a,b,c" and k = 3, start moves to 2, then to 4, and the
    // field runs to the end: "c". For k = 4 there is no third delimiter, so the result is the
    // empty text.
    for (std::int64_t i = 1; i < k; ++i) {
        const std::size_t next = s.find(delimiter, start);
        if (next == std::string_view::npos)
            return {};
        start = next + 1;
    }
    const std::size_t end = s.find(delimiter, start);
    return s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

std::int64_t splitFields(std::string_view s, char delimiter, std::vector<std::string_view>& fields,
                         std::int64_t count)
{
    if (count < 1)
        return 0;
    // Writing starts at fields.data() + 1, so element 0 is never touched.
    return static_cast<std::int64_t>(
        bytes::split(s, delimiter, fields.data() + 1, static_cast<std::size_t>(count)));
}

bool equals(std::string_view a, std::string_view b)
{
    // Byte by byte first: up to the first difference in which a non-ASCII
    // byte takes part both texts decode alike, so a difference between two
    // ASCII characters settles it without decoding either text.
    if (a.size() == b.size()) {
        std::size_t i = 0;
        for (; i < a.size(); ++i) {
            const char x = a[i];
            const char y = b[i];
            if (x == y)
                continue;
            if (!isAsciiChar(x) || !isAsciiChar(y))
                break;
            if (asciiLower(x) != asciiLower(y))
                return false;
        }
        // Every byte matched or differed only in ASCII letter case, as with "ABC" and "abc".
        if (i == a.size())
            return true;
    } else if (isAscii(a) && isAscii(b)) {
        // ASCII case folding keeps the length, so two pure ASCII texts of different lengths cannot
        // be equal.
        return false;
    }
    const auto qa = QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()));
    const auto qb = QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size()));
    return qa.compare(qb, Qt::CaseInsensitive) == 0;
}

std::string chr(char32_t code)
{
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        // Two bytes carry 11 bits: 0xE9 gives 0xC3 0xA9.
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

} // namespace platform::text
