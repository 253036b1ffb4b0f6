#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class Encoding {
    Utf8,     // bytes pass through unchanged
    MacRoman, // Mac OS Roman, as its maker defines it today: DB is the euro sign
};

// Appends the UTF-8 form of `bytes`, read in `encoding`, to `out`.
void decodeInto(std::string& out, std::string_view bytes, Encoding encoding);

// The code point of one Mac Roman byte.
char32_t macRomanCodePoint(unsigned char byte);

} // namespace platform
