/*
 * Checks every routine of platform::bytes, in both its fast and its plain version, against a
 * reference the test builds from standard-library calls. The inputs are shaped around the 16-, 64-
 * and 128-byte steps of the fast code. Each input sits in an ExactBlock, so AddressSanitizer
 * catches any read or write past its end. The suite runs every input family against both versions
 * through testing::Combine. A last test holds the choice of the AVX-512 path against the processor
 * flags Linux reports.
 */
#include "platform/byte_routines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace bytes = platform::bytes;

namespace {

// Both versions of every routine; each must give what the test's own
// reference gives. In a portable build the fast ones are the plain ones.
struct Version {
    friend void PrintTo(const Version& version, std::ostream* os) { *os << version.name; }
    const char* name;
    // Typed after the fast routine, so the plain routine must have exactly the same signature to
    // fit in the same slot.
    decltype(&bytes::findLineEnd) findLineEnd;
    decltype(&bytes::split) split;
    decltype(&bytes::copyWithout) copyWithout;
    decltype(&bytes::copyReplacing) copyReplacing;
    decltype(&bytes::expand) expand;
};

const Version kFast{"Fast", bytes::findLineEnd, bytes::split, bytes::copyWithout,
                    bytes::copyReplacing, bytes::expand};
const Version kPlain{"Plain", bytes::plain::findLineEnd, bytes::plain::split,
                     bytes::plain::copyWithout, bytes::plain::copyReplacing, bytes::plain::expand};

// A heap block of exactly the given size: under AddressSanitizer a read or
// write one byte past it fails the test.
class ExactBlock {
public:
    // new char[0] is a valid, unique pointer, so the empty input still gets a block of its own.
    explicit ExactBlock(std::size_t size) : data_(new char[size]), size_(size) {}
    explicit ExactBlock(std::string_view text) : ExactBlock(text.size())
    {
        std::copy(text.begin(), text.end(), data_.get());
    }
    char* data() { return data_.get(); }
    // The view covers the whole block, so routines see exactly the bytes and no terminator after
    // them.
    std::string_view view() const { return {data_.get(), size_}; }

private:
    std::unique_ptr<char[]> data_;
    std::size_t size_;
};

// The bytes the routines look for, and bytes that a word-at-a-time or
// sign-extending mistake would take for them.
const std::string kSpecial = std::string("\r\n;\"\t\0\x80\xDB\xFF\x8D\x8A\xBB\x7F", 13);

// Lengths around the steps of sixteen and sixty-four bytes and the windows
// of 128 that the fast versions take.
std::vector<std::size_t> interestingLengths()
{
    std::vector<std::size_t> lengths;
    for (std::size_t n = 0; n <= 70; ++n)
        lengths.push_back(n);
    // Around 128, 192 and 256, where a window of 128 bytes ends and a tail of 0, 1, 15 or 16 bytes
    // is left over.
    for (const std::size_t n : {127, 128, 129, 143, 144, 191, 192, 193, 255, 256, 257})
        lengths.push_back(n);
    return lengths;
}

std::string plainText(std::size_t n)
{
    // Only lowercase letters, none of them special: a length of 28 gives the alphabet followed by
    // "ab".
    std::string s(n, 'x');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>('a' + i % 26);
    return s;
}

struct InputRow {
    friend void PrintTo(const InputRow& row, std::ostream* os) { *os << row.name; }
    std::string name;
    std::vector<std::string> (*make)();
};

// Each row holds a generator rather than its strings, so the large families are built only when a
// test runs.
const std::vector<InputRow> kInputs = {
    {"Empty", [] { return std::vector<std::string>{""}; }},
    {"NoSpecialByte",
     [] {
         std::vector<std::string> inputs;
         for (const std::size_t n : interestingLengths())
             inputs.push_back(plainText(n));
         return inputs;
     }},
    {"OneSpecialByteAtEveryPlace",
     [] {
         std::vector<std::string> inputs;
         for (const char c : kSpecial) {
             for (const std::size_t n : interestingLengths()) {
                 // For a length n this adds n inputs per special byte, one with the byte at each
                 // index, including the first and last place of every block.
                 for (std::size_t at = 0; at < n; ++at) {
                     std::string s = plainText(n);
                     s[at] = c;
                     inputs.push_back(std::move(s));
                 }
             }
         }
         return inputs;
     }},
    {"OnlySpecialBytes",
     [] {
         std::vector<std::string> inputs;
         for (const char c : kSpecial) {
             for (const std::size_t n : interestingLengths())
                 inputs.emplace_back(n, c);
         }
         return inputs;
     }},
    {"EveryByteValue",
     [] {
         std::string all;
         for (int b = 0; b < 256; ++b)
             all += static_cast<char>(b);
         std::vector<std::string> inputs{all, std::string(all.rbegin(), all.rend())};
         // Each rotation moves every byte value to another offset, so each value meets the block
         // edges at several places.
         for (std::size_t shift = 1; shift < 70; ++shift)
             inputs.push_back(all.substr(shift) + all.substr(0, shift));
         return inputs;
     }},
    {"RandomMixes",
     [] {
         // A fixed seed gives the same 3000 inputs on every run, so a failure can be reproduced.
         std::mt19937 random(1207);
         std::vector<std::string> inputs;
         for (int round = 0; round < 3000; ++round) {
             // Lengths from 0 to 299, about a third of the bytes taken from kSpecial and the rest
             // from all 256 values.
             std::string s(random() % 300, ' ');
             for (char& c : s)
                 c = random() % 3 == 0 ? kSpecial[random() % kSpecial.size()]
                                       : static_cast<char>(random() % 256);
             inputs.push_back(std::move(s));
         }
         return inputs;
     }},
};

class ByteRoutines : public testing::TestWithParam<std::tuple<InputRow, Version>> {
protected:
    const Version& version() const { return std::get<1>(GetParam()); }
    // Builds the inputs again on each call; each test calls it once.
    std::vector<std::string> inputs() const { return std::get<0>(GetParam()).make(); }
};

std::string shown(std::string_view s)
{
    std::string out;
    for (const char c : s) {
        const auto b = static_cast<unsigned char>(c);
        // The backslash is escaped too, so "\x0D" in the output always means the byte 0x0D and
        // never the literal text.
        if (b >= 0x20 && b < 0x7F && c != '\\') {
            out += c;
        } else {
            static const char kHex[] = "0123456789ABCDEF";
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
    }
    return "\"" + out + "\" (" + std::to_string(s.size()) + " bytes)";
}

TEST_P(ByteRoutines, FindLineEndStopsAtTheFirstCrOrLf)
{
    for (const std::string& input : inputs()) {
        ExactBlock block(input);
        const std::string_view s = block.view();
        // Starting points around the 16- and 64-byte steps; a start equal to the size is allowed
        // and must return the end.
        for (const std::size_t from : {0, 1, 15, 16, 17, 63, 64, 65}) {
            if (from > s.size())
                continue;
            // find_first_of gives npos when no CR or LF follows, and min turns that into the end
            // of the text.
            const std::size_t expected = std::min(s.find_first_of("\r\n", from), s.size());
            const char* got = version().findLineEnd(s.data() + from, s.data() + s.size());
            ASSERT_EQ(got - s.data(), static_cast<std::ptrdiff_t>(expected))
                << shown(input) << " from " << from;
        }
    }
}

// Stops after max pieces and drops the rest: "a;b;c" with max 2 gives "a" and "b", max 0 gives
// none, and "a;b;" gives "a", "b" and an empty last piece.
std::vector<std::string_view> referencePieces(std::string_view s, char delimiter, std::size_t max)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (pieces.size() < max) {
        const std::size_t at = s.find(delimiter, start);
        pieces.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos
                                                                       : at - start));
        if (at == std::string_view::npos)
            break;
        start = at + 1;
    }
    return pieces;
}

TEST_P(ByteRoutines, SplitGivesThePiecesBetweenTheDelimiters)
{
    for (const std::string& input : inputs()) {
        ExactBlock block(input);
        const std::string_view s = block.view();
        // A byte above 0x7F as delimiter catches code that compares it as a signed value.
        for (const char delimiter : {';', '\xDB'}) {
            for (const std::size_t max : {0, 1, 2, 3, 9, 1000}) {
                const std::vector<std::string_view> expected = referencePieces(s, delimiter, max);
                // One slot more than max, pre-filled, so the check below shows whether split
                // writes past the count it returns.
                std::vector<std::string_view> got(max + 1, "untouched");
                const std::size_t count = version().split(s, delimiter, got.data(), max);
                ASSERT_EQ(count, expected.size()) << shown(input) << " max " << max;
                for (std::size_t k = 0; k < count; ++k) {
                    ASSERT_EQ(got[k], expected[k]) << shown(input) << " max " << max << " piece " << k;
                    // The piece must point into the text itself, not to a copy with equal bytes.
                    ASSERT_EQ(got[k].data(), expected[k].data()) << "a piece lies in the text";
                }
                ASSERT_EQ(got[count], "untouched") << shown(input) << " max " << max;
            }
        }
    }
}

TEST_P(ByteRoutines, CopyWithoutLeavesOutEveryOne)
{
    for (const std::string& input : inputs()) {
        ExactBlock block(input);
        for (const char c : {'"', '\xFF'}) {
            std::string expected;
            std::remove_copy(input.begin(), input.end(), std::back_inserter(expected), c);
            // Exactly as large as the input, the most copyWithout can write when nothing is left
            // out.
            ExactBlock out(input.size());
            const std::size_t written = version().copyWithout(out.data(), block.view(), c);
            ASSERT_EQ(std::string_view(out.data(), written), expected) << shown(input);
        }
    }
}

TEST_P(ByteRoutines, CopyReplacingReplacesEveryOne)
{
    struct Pair {
        char from;
        char to;
    };
    for (const std::string& input : inputs()) {
        ExactBlock block(input);
        for (const Pair pair : {Pair{'\t', ' '}, Pair{'\x80', '\xFF'}, Pair{'\0', '\x7F'}}) {
            std::string expected = input;
            std::replace(expected.begin(), expected.end(), pair.from, pair.to);
            ExactBlock out(input.size());
            // copyReplacing returns no length; the output must match the input byte for byte apart
            // from the replaced ones.
            version().copyReplacing(out.data(), block.view(), pair.from, pair.to);
            ASSERT_EQ(out.view(), expected) << shown(input);
        }
    }
}

// A table of the test's own: every byte from 0x80 up becomes two or three
// bytes that tell it apart from its neighbours.
std::string testExpansion(unsigned char b)
{
    if (b < 0x80)
        return std::string(1, static_cast<char>(b));
    // 0x80 becomes '<' then 0x80, and 0x81 becomes '<', 0x81 and '>', so neighbours differ in
    // length as well as in bytes.
    std::string out{'<', static_cast<char>(b)};
    if (b % 2 == 1)
        out += '>';
    return out;
}

bytes::ExpansionTable testTable()
{
    // Value-initialised, so unused bytes of each entry stay zero; only the first length bytes
    // belong to the expansion.
    bytes::ExpansionTable table{};
    for (int b = 0; b < 256; ++b) {
        const std::string e = testExpansion(static_cast<unsigned char>(b));
        std::copy(e.begin(), e.end(), table[static_cast<std::size_t>(b)].bytes.begin());
        table[static_cast<std::size_t>(b)].length = static_cast<std::uint32_t>(e.size());
    }
    return table;
}

TEST_P(ByteRoutines, ExpandPutsEveryByteThroughTheTable)
{
    const bytes::ExpansionTable table = testTable();
    for (const std::string& input : inputs()) {
        ExactBlock block(input);
        std::string expected;
        for (const char c : input)
            expected += testExpansion(static_cast<unsigned char>(c));
        // expandRoom gives the room expand may use for an input of this length, and the exact
        // block catches any write beyond it.
        ExactBlock out(bytes::expandRoom(input.size()));
        const std::size_t written = version().expand(out.data(), block.view(), table);
        ASSERT_EQ(std::string_view(out.data(), written), expected) << shown(input);
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, ByteRoutines,
                         testing::Combine(testing::ValuesIn(kInputs), testing::Values(kFast, kPlain)),
                         [](const testing::TestParamInfo<std::tuple<InputRow, Version>>& info) {
                             // Gives names such as "RandomMixes_Fast".
                             return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name;
                         });

// The processor flags that Linux reports, which it clears for instructions
// whose registers it does not save; nothing where there is no /proc/cpuinfo.
std::optional<std::set<std::string>> linuxCpuFlags()
{
    std::ifstream cpuinfo("/proc/cpuinfo");
    if (!cpuinfo)
        return std::nullopt;
    std::set<std::string> flags;
    for (std::string line; std::getline(cpuinfo, line);) {
        const std::size_t colon = line.find(':');
        // Takes the first line starting with "flags"; a /proc/cpuinfo without such a line gives an
        // empty set.
        if (!line.starts_with("flags") || colon == std::string::npos)
            continue;
        std::istringstream words(line.substr(colon + 1));
        for (std::string flag; words >> flag;)
            flags.insert(flag);
        break;
    }
    return flags;
}

// The 64-byte loop runs where, and only where, this machine can run it.
TEST(ByteRoutinesProcessor, TheAvx512LoopRunsExactlyWhereTheSystemReportsItsInstructions)
{
    const std::optional<std::set<std::string>> flags = linuxCpuFlags();
    if (!flags)
        GTEST_SKIP() << "no /proc/cpuinfo to hold the check against";
#if defined(__x86_64__) && !defined(ADRESSFAEHRE_PORTABLE)
    // Only an x86-64 build with the fast code expects the loop, and only when all four flags are
    // reported.
    const bool expected = std::ranges::all_of(
        std::vector<std::string>{"avx512f", "avx512bw", "avx512_vbmi2", "popcnt"},
        [&](const std::string& flag) { return flags->contains(flag); });
#else
    const bool expected = false; // the portable build has no such loop, nor has any other processor
#endif
    EXPECT_EQ(bytes::copyWithoutUsesAvx512(), expected) << "flags: " << testing::PrintToString(*flags);
}

} // namespace
