#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The loops that run over every byte of a large export, each in two
// versions: the fast one, which looks at many bytes or a whole word in one
// step where the processor allows it, and beside it in `plain` the same in
// the simplest terms. The two give the same result for every input; the
// tests and the fuzz target hold them against each other.
//
// What runs where, on x86-64 (Linux and Mac alike; SSE2 is always there):
// - findLineEnd: sixteen bytes a step;
// - split: 64 bytes a step, as four blocks of sixteen;
// - copyWithout: 64 bytes a step where the processor has AVX-512 (F, BW,
//   VBMI2) and the system has enabled its registers for the thread,
//   checked at run time (macOS enables them only at a thread's first use);
//   otherwise the plain version;
// - copyReplacing: 4 to 16 bytes as two words, longer texts sixteen bytes a
//   step, shorter ones the plain version;
// - expand: 64 bytes a step, the last ones sixteen at a time, then one by
//   one.
// On other processors (arm64) copyReplacing takes 4 to 16 bytes as two words
// and everything else is the plain version. A build with
// ADRESSFAEHRE_PORTABLE runs the plain versions alone.
namespace platform::bytes {

// What one byte becomes: `length` (1 to 3) bytes, kept as four, so that the
// fast version can store them in one step.
struct Expansion {
    std::array<char, 4> bytes;
    std::uint32_t length;
};
// Indexed by the byte. Bytes below 0x80 must stand for themselves: the fast
// version copies runs of them as they are.
using ExpansionTable = std::array<Expansion, 256>;

// The room expand needs for `n` bytes of input.
constexpr std::size_t expandRoom(std::size_t n)
{
    return 3 * n + 4;
}

// The first CR or LF in [p, end), or end.
const char* findLineEnd(const char* p, const char* end);

// Puts the pieces of `s` between the delimiters into pieces[0], pieces[1],
// ..., at most `max` of them, and returns how many it put: a text with k
// delimiters has k + 1 pieces, the last one running to its end.
std::size_t split(std::string_view s, char delimiter, std::string_view* pieces, std::size_t max);

// Copies `s` without any `c` to `out`, which has room for s.size() bytes;
// returns the number of bytes written.
std::size_t copyWithout(char* out, std::string_view s, char c);
// Whether copyWithout takes 64 bytes in one step here: on x86-64, where the
// processor has AVX-512 (F, BW, VBMI2) and the system has enabled its
// registers.
bool copyWithoutUsesAvx512();

// Copies `s` to `out`, which has room for s.size() bytes, with every `from`
// replaced by `to`.
void copyReplacing(char* out, std::string_view s, char from, char to);

// Writes `s` to `out`, which has room for expandRoom(s.size()) bytes, with
// every byte b replaced by table[b]; returns the number of bytes written.
std::size_t expand(char* out, std::string_view s, const ExpansionTable& table);

namespace plain {
const char* findLineEnd(const char* p, const char* end);
std::size_t split(std::string_view s, char delimiter, std::string_view* pieces, std::size_t max);
std::size_t copyWithout(char* out, std::string_view s, char c);
void copyReplacing(char* out, std::string_view s, char from, char to);
std::size_t expand(char* out, std::string_view s, const ExpansionTable& table);
} // namespace plain

} // namespace platform::bytes
