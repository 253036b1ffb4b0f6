#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Texts are UTF-8 byte strings: std::string when owned, std::string_view when
// only looked at. Every operation returns a new value and changes none.
namespace platform::text {

// The text without blanks, TABs, vertical tabs and form feeds at its end.
std::string_view rtrim(std::string_view s);

// `s` with every occurrence of `from` replaced by `to`, left to right.
std::string replaceAll(std::string_view s, std::string_view from, std::string_view to);

// Copies `s` without any `c` to `out`, which has room for s.size() bytes;
// returns the number of bytes written.
std::size_t copyWithout(char* out, std::string_view s, char c);

// 1-based position of the first `find` in `s`, 0 when there is none.
std::int64_t inStr(std::string_view s, std::string_view find);

// Every delimiter separates, so k delimiters give k + 1 fields.
std::int64_t countFields(std::string_view s, char delimiter);

// Field k (from 1); the empty text past the last field and for k < 1.
std::string_view field(std::string_view s, char delimiter, std::int64_t k);

// Puts the first n fields of `s` into fields[1..n], n being the smaller of
// `count` and the number of fields of `s`, in one pass that ends where field
// n does, and returns n. Every other element is left as it was: a short text
// costs its own length, however large `count` is, and the caller reads an
// element past n as the empty text. fields must hold at least count + 1
// elements.
std::int64_t splitFields(std::string_view s, char delimiter, std::vector<std::string_view>& fields,
                         std::int64_t count);

// Equality that ignores letter case, as text comparisons do throughout the
// framework.
bool equals(std::string_view a, std::string_view b);

// The one-character text of a Unicode code point, as UTF-8.
std::string chr(char32_t code);

} // namespace platform::text
