#include "text.h"

#include "byte_match.h"

#include <QString>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define PLATFORM_TEXT_AVX512 1
#endif

namespace platform::text {

namespace {
bool isTrailingSpace(char c)
{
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

std::size_t copyWithoutBytewise(char* const out, std::string_view s, char c)
{
    char* dst = out;
    for (const char x : s) {
        *dst = x;
        dst += x != c;
    }
    return static_cast<std::size_t>(dst - out);
}

#ifdef PLATFORM_TEXT_AVX512
// Where the processor can compress bytes (AVX-512 VBMI2), 64 bytes go in one
// step: the kept bytes are gathered by a single instruction. Masked loads
// and stores touch no byte outside `s` and the written part of `out`.
[[gnu::target("avx512f,avx512bw,avx512vbmi2,popcnt")]] std::size_t
copyWithoutCompress(char* const out, std::string_view s, char c)
{
    const auto prefix = [](std::size_t n) {
        return n >= 64 ? ~__mmask64{0} : (__mmask64{1} << n) - 1;
    };
    const __m512i needle = _mm512_set1_epi8(c);
    char* dst = out;
    for (std::size_t i = 0; i < s.size(); i += 64) {
        const __mmask64 valid = prefix(s.size() - i);
        const __m512i bytes = _mm512_maskz_loadu_epi8(valid, s.data() + i);
        const __mmask64 keep = _mm512_mask_cmpneq_epi8_mask(valid, bytes, needle);
        const auto kept = static_cast<std::size_t>(std::popcount(keep));
        _mm512_mask_storeu_epi8(dst, prefix(kept), _mm512_maskz_compress_epi8(keep, bytes));
        dst += kept;
    }
    return static_cast<std::size_t>(dst - out);
}

const bool kCanCompress = [] {
    __builtin_cpu_init(); // static initialisers may run before the library's own
    return __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("avx512bw");
}();
#endif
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
        const std::size_t start = out.size();
        out.resize(start + s.size());
        out.resize(start + copyWithout(out.data() + start, s, from[0]));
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

// Removing one character, as the export reader does for every quote: no
// search per occurrence, and the plain loop stores every byte and keeps it
// or not without a branch.
std::size_t copyWithout(char* const out, std::string_view s, char c)
{
#ifdef PLATFORM_TEXT_AVX512
    if (kCanCompress)
        return copyWithoutCompress(out, s, c);
#endif
    return copyWithoutBytewise(out, s, c);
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
    // Finds the delimiters sixteen bytes at a time: one pass over the line,
    // without a library call or a mispredicted branch per field, that ends
    // at the delimiter after field `count`.
    const char* const data = s.data();
    std::int64_t k = 1;
    std::size_t start = 0;
    const auto take = [&](std::size_t at, std::uint32_t hits) {
        for (; hits != 0 && k <= count; hits &= hits - 1) {
            const std::size_t end = at + static_cast<std::size_t>(std::countr_zero(hits));
            fields[static_cast<std::size_t>(k++)] = std::string_view(data + start, end - start);
            start = end + 1;
        }
    };
    std::size_t i = 0;
    for (; i + bytes::kBlock <= s.size() && k <= count; i += bytes::kBlock)
        take(i, bytes::matchMask(data + i, delimiter));
    if (i < s.size() && k <= count)
        take(i, bytes::matchMaskTail(data, data + i, s.size() - i, delimiter));
    if (k <= count)
        fields[static_cast<std::size_t>(k++)] = s.substr(start);
    for (; k <= count; ++k)
        fields[static_cast<std::size_t>(k)] = {};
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
        if (i == a.size())
            return true;
    } else if (isAscii(a) && isAscii(b)) {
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
