#include "byte_routines.h"

#include <bit>
#include <cstring>

#ifndef ADRESSFAEHRE_PORTABLE
#define BYTES_FAST 1
#if defined(__SSE2__)
#include <emmintrin.h>
#define BYTES_SSE2 1
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#include <immintrin.h>
#define BYTES_AVX512 1
#endif
#endif

namespace platform::bytes {

// --- the plain versions ------------------------------------------------------

namespace plain {

const char* findLineEnd(const char* p, const char* const end)
{
    while (p != end && *p != '\r' && *p != '\n')
        ++p;
    return p;
}

std::size_t split(std::string_view s, char delimiter, std::string_view* pieces, std::size_t max)
{
    std::size_t k = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < s.size() && k < max; ++i) {
        if (s[i] == delimiter) {
            pieces[k++] = s.substr(start, i - start);
            start = i + 1;
        }
    }
    if (k < max)
        pieces[k++] = s.substr(start);
    return k;
}

// Stores every byte and moves on past it or not, without a branch that
// the quotes of an export, every few bytes, would make mispredict.
std::size_t copyWithout(char* const out, std::string_view s, char c)
{
    char* o = out;
    for (const char x : s) {
        *o = x;
        o += x != c;
    }
    return static_cast<std::size_t>(o - out);
}

void copyReplacing(char* out, std::string_view s, char from, char to)
{
    for (const char x : s)
        *out++ = x == from ? to : x;
}

std::size_t expand(char* const out, std::string_view s, const ExpansionTable& table)
{
    char* o = out;
    for (const char x : s) {
        const Expansion& e = table[static_cast<unsigned char>(x)];
        for (std::uint32_t i = 0; i < e.length; ++i)
            *o++ = e.bytes[i];
    }
    return static_cast<std::size_t>(o - out);
}

} // namespace plain

// --- the fast versions -------------------------------------------------------

namespace {

#ifdef BYTES_SSE2
constexpr std::size_t kBlock = 16;

__m128i load(const void* p)
{
    return _mm_loadu_si128(static_cast<const __m128i*>(p));
}

// Bit i is set where p[i] == c, for i from 0 to 15.
std::uint32_t matchMask(const char* p, char c)
{
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(load(p), _mm_set1_epi8(c))));
}

// matchMask for the n < 16 bytes p[0..n-1], reading nothing outside the text
// that starts at `begin`: where that text holds sixteen bytes up to p + n,
// the block that ends there is read and the bytes before p are shifted out.
std::uint32_t matchMaskTail(const char* begin, const char* p, std::size_t n, char c)
{
    if (static_cast<std::size_t>(p + n - begin) >= kBlock)
        return matchMask(p + n - kBlock, c) >> (kBlock - n);
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < n; ++i)
        mask |= std::uint32_t{p[i] == c} << i;
    return mask;
}

// Asks for the two cache lines half a kilobyte past `end`. Counted as an
// address, not as a pointer into the text, which it may lie outside of.
void prefetchAfter(const char* end)
{
    const std::uintptr_t ahead = reinterpret_cast<std::uintptr_t>(end) + 512;
    __builtin_prefetch(reinterpret_cast<const void*>(ahead));
    __builtin_prefetch(reinterpret_cast<const void*>(ahead + 64));
}

// Copies a text of more than sixteen bytes sixteen at a time, the last
// block ending where the text ends, and tells whether it holds `c`.
bool copyBlocks(char* out, std::string_view s, char c)
{
    const __m128i needle = _mm_set1_epi8(c);
    __m128i equal = _mm_setzero_si128();
    const auto copy = [&](std::size_t i) {
        const __m128i block = load(s.data() + i);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), block);
        equal = _mm_or_si128(equal, _mm_cmpeq_epi8(block, needle));
    };
    for (std::size_t i = 0; i + kBlock < s.size(); i += kBlock)
        copy(i);
    copy(s.size() - kBlock);
    return _mm_movemask_epi8(equal) != 0;
}

// Without a branch: an export mixes ASCII and other bytes too irregularly
// for a prediction to hold.
char* putExpanded(char* out, unsigned char b, const ExpansionTable& table)
{
    const Expansion& e = table[b];
    std::memcpy(out, e.bytes.data(), e.bytes.size());
    return out + e.length;
}
#endif

#ifdef BYTES_FAST
// Whether `word` holds the byte `c`. The expression is not zero exactly
// where some byte of word ^ c·0101… is zero.
template <typename Word>
bool holds(Word word, char c)
{
    constexpr Word kOnes = static_cast<Word>(0x0101010101010101ull);
    const Word x = word ^ (kOnes * static_cast<unsigned char>(c));
    return ((x - kOnes) & ~x & (kOnes << 7)) != 0;
}

// Copies a text of sizeof(Word) to 2 * sizeof(Word) bytes as two words that
// may overlap, and tells whether it holds `c`.
template <typename Word>
bool copyWords(char* out, std::string_view s, char c)
{
    Word first;
    Word last;
    const std::size_t lastAt = s.size() - sizeof(Word);
    std::memcpy(&first, s.data(), sizeof(Word));
    std::memcpy(&last, s.data() + lastAt, sizeof(Word));
    std::memcpy(out, &first, sizeof(Word));
    std::memcpy(out + lastAt, &last, sizeof(Word));
    return holds(first, c) || holds(last, c);
}
#endif

#ifdef BYTES_AVX512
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

// Asked of the processor itself: the compiler's __builtin_cpu_supports
// needs a symbol of its runtime library that Apple's toolchain lacks. The
// instructions are usable only where the system saves the AVX-512 registers
// on a switch of threads, which it records in XCR0; macOS turns them on only
// at a thread's first use, so there the SSE2 loops run.
bool processorCanCompress()
{
    constexpr unsigned kPopcnt = 1u << 23;  // leaf 1, ECX
    constexpr unsigned kOsxsave = 1u << 27; // leaf 1, ECX: XGETBV may be used
    constexpr unsigned kAvx512f = 1u << 16; // leaf 7, EBX
    constexpr unsigned kAvx512bw = 1u << 30; // leaf 7, EBX
    constexpr unsigned kAvx512vbmi2 = 1u << 6; // leaf 7, ECX
    // XCR0: the SSE and AVX registers, the mask registers and both halves
    // of the 512-bit registers.
    constexpr unsigned kAvx512State = 0b1110'0110;

    if (__get_cpuid_max(0, nullptr) < 7)
        return false;
    unsigned a = 0, b = 0, c = 0, d = 0;
    __cpuid(1, a, b, c, d);
    if ((c & (kPopcnt | kOsxsave)) != (kPopcnt | kOsxsave))
        return false;
    unsigned xcr0 = 0, xcr0High = 0;
    __asm__("xgetbv" : "=a"(xcr0), "=d"(xcr0High) : "c"(0));
    if ((xcr0 & kAvx512State) != kAvx512State)
        return false;
    __cpuid_count(7, 0, a, b, c, d);
    return (b & (kAvx512f | kAvx512bw)) == (kAvx512f | kAvx512bw) && (c & kAvx512vbmi2) != 0;
}

const bool kCanCompress = processorCanCompress();
#endif

} // namespace

const char* findLineEnd(const char* p, const char* const end)
{
#ifdef BYTES_SSE2
    for (; end - p >= static_cast<std::ptrdiff_t>(kBlock); p += kBlock) {
        const std::uint32_t hits = matchMask(p, '\r') | matchMask(p, '\n');
        if (hits != 0)
            return p + std::countr_zero(hits);
    }
#endif
    return plain::findLineEnd(p, end);
}

// One pass over the text that ends at the delimiter closing the last piece
// wanted. The delimiters of 64 bytes are found at once and then taken one
// by one, so that the loop that takes them ends, with a branch the
// processor cannot foresee, twice for a typical line rather than once for
// every sixteen bytes. The texts split one after another mostly lie one
// after another, as in a TextList, long out of the cache: the bytes a few
// texts ahead are asked for now (a hint, which reads nothing), so that they
// are there when their turn comes.
std::size_t split(std::string_view s, char delimiter, std::string_view* pieces, std::size_t max)
{
#ifdef BYTES_SSE2
    const char* const data = s.data();
    const std::size_t n = s.size();
    prefetchAfter(data + n);
    std::size_t k = 0;
    std::size_t start = 0;
    const auto take = [&](std::size_t at, std::uint64_t hits) {
        for (; hits != 0 && k < max; hits &= hits - 1) {
            const std::size_t end = at + static_cast<std::size_t>(std::countr_zero(hits));
            pieces[k++] = std::string_view(data + start, end - start);
            start = end + 1;
        }
    };
    std::size_t i = 0;
    for (; i + 4 * kBlock <= n && k < max; i += 4 * kBlock) {
        const std::uint64_t hits = std::uint64_t{matchMask(data + i, delimiter)}
                                   | std::uint64_t{matchMask(data + i + kBlock, delimiter)} << 16
                                   | std::uint64_t{matchMask(data + i + 2 * kBlock, delimiter)} << 32
                                   | std::uint64_t{matchMask(data + i + 3 * kBlock, delimiter)} << 48;
        take(i, hits);
    }
    if (i < n && k < max) {
        std::uint64_t hits = 0;
        std::size_t j = i;
        for (; j + kBlock <= n; j += kBlock)
            hits |= std::uint64_t{matchMask(data + j, delimiter)} << (j - i);
        if (j < n)
            hits |= std::uint64_t{matchMaskTail(data, data + j, n - j, delimiter)} << (j - i);
        take(i, hits);
    }
    if (k < max)
        pieces[k++] = s.substr(start);
    return k;
#else
    return plain::split(s, delimiter, pieces, max);
#endif
}

bool copyWithoutUsesAvx512()
{
#ifdef BYTES_AVX512
    return kCanCompress;
#else
    return false;
#endif
}

std::size_t copyWithout(char* const out, std::string_view s, char c)
{
#ifdef BYTES_AVX512
    if (kCanCompress)
        return copyWithoutCompress(out, s, c);
#endif
    return plain::copyWithout(out, s, c);
}

// The values of a record are mostly short and hardly ever hold `from`:
// they are copied as two words that may overlap or as blocks of sixteen,
// and only where `from` turns up does the plain loop copy them again.
void copyReplacing(char* out, std::string_view s, char from, char to)
{
#ifdef BYTES_FAST
    const std::size_t n = s.size();
    bool found = true;
    if (n >= 4 && n < 8)
        found = copyWords<std::uint32_t>(out, s, from);
    else if (n >= 8 && n <= 16)
        found = copyWords<std::uint64_t>(out, s, from);
#ifdef BYTES_SSE2
    else if (n > 16)
        found = copyBlocks(out, s, from);
#endif
    if (!found)
        return;
#endif
    plain::copyReplacing(out, s, from, to);
}

// Exports are mostly ASCII, with a byte that is not every few dozen bytes.
// Sixty-four bytes are looked at in one step: the runs of ASCII between the
// others are copied as sixty-four bytes each, whatever their length, and
// each other byte goes through the table. What is stored past the written
// part is overwritten by the next store, so no step depends on how long a
// run is, and the processor mispredicts about once per step rather than
// once per byte that is not ASCII. The last bytes go sixteen at a time,
// then one by one.
std::size_t expand(char* const out, std::string_view s, const ExpansionTable& table)
{
#ifdef BYTES_SSE2
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* const end = p + s.size();
    char* o = out;
    const auto copy64 = [](char* to, const unsigned char* from) {
        for (std::size_t i = 0; i < 4 * kBlock; i += kBlock)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), load(from + i));
    };
    // A run starts at most 63 bytes into the step and is copied as 64.
    while (end - p >= static_cast<std::ptrdiff_t>(8 * kBlock)) {
        std::uint64_t highBytes = 0;
        for (std::size_t i = 0; i < 4 * kBlock; i += kBlock)
            highBytes |= std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(load(p + i)))} << i;
        const unsigned char* run = p;
        for (; highBytes != 0; highBytes &= highBytes - 1) {
            const unsigned char* const at = p + std::countr_zero(highBytes);
            copy64(o, run);
            o = putExpanded(o + (at - run), *at, table);
            run = at + 1;
        }
        copy64(o, run);
        o += p + 4 * kBlock - run;
        p += 4 * kBlock;
    }
    while (end - p >= static_cast<std::ptrdiff_t>(kBlock)) {
        const __m128i block = load(p);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o), block);
        const auto highBytes = static_cast<std::uint32_t>(_mm_movemask_epi8(block));
        if (highBytes == 0) {
            p += kBlock;
            o += kBlock;
            continue;
        }
        const auto ascii = static_cast<std::size_t>(std::countr_zero(highBytes));
        o = putExpanded(o + ascii, p[ascii], table);
        p += ascii + 1;
    }
    for (; p != end; ++p)
        o = putExpanded(o, *p, table);
    return static_cast<std::size_t>(o - out);
#else
    return plain::expand(out, s, table);
#endif
}

} // namespace platform::bytes
