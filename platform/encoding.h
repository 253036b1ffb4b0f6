#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

enum class Encoding {
    Utf8,     // bytes pass through unchanged
    MacRoman, // Mac OS Roman, as its maker defines it today: DB is the euro sign
};

// The room decodeTo needs for `bytes` bytes of input: up to three bytes out
// per byte in, and a few to spare, so that it may store whole words.
constexpr std::size_t decodeRoom(std::size_t bytes)
{
    return 3 * bytes + 8;
}

// Writes the UTF-8 form of `bytes`, read in `encoding`, to `out`, which has
// room for decodeRoom(bytes.size()) bytes; returns the number written. For
// callers that keep their own buffer and want no copy in between.
std::size_t decodeTo(char* out, std::string_view bytes, Encoding encoding);

} // namespace platform
