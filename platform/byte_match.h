#pragma once

#include <cstddef>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Looks at sixteen bytes in one step, for the scans that run over every byte
// of a large export: line ends, delimiters.
namespace platform::bytes {

constexpr std::size_t kBlock = 16;

// Bit i is set where p[i] == c, for i from 0 to 15; reads p[0..15]. SSE2,
// which every x86-64 has, compares them at once; elsewhere the loop is left
// to the compiler.
inline std::uint32_t matchMask(const char* p, char c)
{
#ifdef __SSE2__
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8(c))));
#else
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < kBlock; ++i)
        mask |= std::uint32_t{p[i] == c} << i;
    return mask;
#endif
}

// matchMask for the n < 16 bytes p[0..n-1], reading nothing outside the
// text that starts at `begin`: where that text holds sixteen bytes up to
// p + n, the block that ends there is read and the bytes before p are
// shifted out.
inline std::uint32_t matchMaskTail(const char* begin, const char* p, std::size_t n, char c)
{
    if (static_cast<std::size_t>(p + n - begin) >= kBlock)
        return matchMask(p + n - kBlock, c) >> (kBlock - n);
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < n; ++i)
        mask |= std::uint32_t{p[i] == c} << i;
    return mask;
}

} // namespace platform::bytes
