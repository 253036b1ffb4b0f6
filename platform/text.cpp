#include "text.h"

#include <QString>

#include <algorithm>
#include <bit>
#include <cstring>

namespace platform::text {

namespace {
bool isTrailingSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

bool isAscii(std::string_view s)
{
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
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

void replaceAllInto(std::string& out, std::string_view s, std::string_view from,
                    std::string_view to)
{
    if (from.empty()) {
        out += s;
        return;
    }
    if (from.size() == 1 && to.empty()) {
        // Removing one character, as the export reader does for every
        // quote: one branch-free pass instead of a search per occurrence.
        const std::size_t start = out.size();
        out.resize(start + s.size());
        char* dst = out.data() + start;
        for (const char c : s) {
            *dst = c;
            dst += c != from[0];
        }
        out.resize(static_cast<std::size_t>(dst - out.data()));
        return;
    }
    std::size_t pos = 0;
    for (;;) {
        const std::size_t hit = s.find(from, pos);
        if (hit == std::string_view::npos)
            break;
        out.append(s, pos, hit - pos);
        out += to;
        pos = hit + from.size();
    }
    out.append(s, pos);
}

std::string replaceAll(std::string_view s, std::string_view from, std::string_view to)
{
    std::string out;
    out.reserve(s.size());
    replaceAllInto(out, s, from, to);
    return out;
}

std::int64_t inStr(std::string_view s, std::string_view find)
{
    const std::size_t hit = s.find(find);
    return hit == std::string_view::npos ? 0 : static_cast<std::int64_t>(hit) + 1;
}

std::int64_t countFields(std::string_view s, char delimiter)
{
    return static_cast<std::int64_t>(std::count(s.begin(), s.end(), delimiter)) + 1;
}

std::string_view field(std::string_view s, char delimiter, std::int64_t k)
{
    if (k < 1)
        return {};
    std::size_t start = 0;
    for (std::int64_t i = 1; i < k; ++i) {
        const std::size_t next = s.find(delimiter, start);
        if (next == std::string_view::npos)
            return {};
        start = next + 1;
    }
    const std::size_t end = s.find(delimiter, start);
    return s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

void splitFields(std::string_view s, char delimiter, std::vector<std::string_view>& fields,
                 std::int64_t count)
{
    // Finds the delimiters eight bytes at a time: one pass over the line,
    // without a library call or a mispredicted branch per field.
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    const std::uint64_t pattern = 0x0101010101010101ull * static_cast<unsigned char>(delimiter);
    std::int64_t k = 1;
    std::size_t start = 0;
    const auto found = [&](std::size_t at) {
        fields[static_cast<std::size_t>(k++)] = s.substr(start, at - start);
        start = at + 1;
    };
    std::size_t i = 0;
    for (; i + 8 <= s.size() && k < count; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + i, 8);
        const std::uint64_t x = word ^ pattern; // delimiter bytes become 0
        std::uint64_t hits = ~(((x & kLow7) + kLow7) | x | kLow7);
        while (hits && k < count) {
            found(i + static_cast<std::size_t>(std::countr_zero(hits)) / 8);
            hits &= hits - 1;
        }
    }
    for (; i < s.size() && k < count; ++i) {
        if (s[i] == delimiter)
            found(i);
    }
    if (k <= count) {
        const std::size_t end = s.find(delimiter, start);
        fields[static_cast<std::size_t>(k++)] =
            s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    }
    for (; k <= count; ++k)
        fields[static_cast<std::size_t>(k)] = {};
}

bool equals(std::string_view a, std::string_view b)
{
    if (a == b)
        return true;
    if (isAscii(a) && isAscii(b)) {
        return a.size() == b.size()
            && std::equal(a.begin(), a.end(), b.begin(),
                          [](char x, char y) { return asciiLower(x) == asciiLower(y); });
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
