#include "platform/encoding.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using platform::Encoding;

namespace {

// Bytes 0x80 to 0xFF as `iconv -f MACINTOSH -t UTF-8` (glibc 2.36) decodes
// them, with two deliberate differences where glibc keeps an older reading
// of the table:
//   C6: U+2206 INCREMENT, where glibc has U+0394 GREEK CAPITAL LETTER DELTA;
//   F0: U+F8FF, the maker's logo in the private use area, where glibc has
//       U+E01E.
// DB is the euro sign, as in glibc; the currency sign it once stood for is
// gone from the table.
constexpr std::array<char32_t, 128> kExpected = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, // 80
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8, // 88
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, // 90
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, // 98
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF, // A0
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, // A8
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211, // B0
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, // B8
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, // C0
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153, // C8
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, // D0
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, // D8
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, // E0
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, // E8
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC, // F0
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7, // F8
};

std::string decode(const std::string& bytes, Encoding encoding = Encoding::MacRoman)
{
    std::string out;
    platform::decodeInto(out, bytes, encoding);
    return out;
}

TEST(MacRoman, EveryHighByteDecodesAsTheTableSays)
{
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const char32_t expected = kExpected[static_cast<std::size_t>(byte - 0x80)];
        EXPECT_EQ(platform::macRomanCodePoint(static_cast<unsigned char>(byte)), expected)
            << std::hex << "byte 0x" << byte;
        EXPECT_EQ(decode(std::string(1, static_cast<char>(byte))), platform::text::chr(expected))
            << std::hex << "byte 0x" << byte;
    }
}

TEST(MacRoman, BytesBelow0x80AreAscii)
{
    std::string all;
    for (int byte = 0; byte < 0x80; ++byte) {
        EXPECT_EQ(platform::macRomanCodePoint(static_cast<unsigned char>(byte)),
                  static_cast<char32_t>(byte));
        all += static_cast<char>(byte);
    }
    EXPECT_EQ(decode(all), all);
}

TEST(MacRoman, NamesFromTheExport)
{
    EXPECT_EQ(decode("M\x9F" "ller"), "M\xC3\xBCller");
    // The same name written as UTF-8 is read byte by byte as Mac Roman.
    EXPECT_EQ(decode("M\xC3\xBC" "ller"), "M\xE2\x88\x9A\xC2\xBA" "ller"); // M√ºller
    EXPECT_EQ(decode("\xDB"), "\xE2\x82\xAC");
    EXPECT_EQ(decode("\xF0"), "\xEF\xA3\xBF");
    EXPECT_EQ(decode("Stra\xA7" "e"), "Stra\xC3\x9F" "e");
}

// ASCII is copied eight bytes at a time; a high byte at any place relative to
// such a word, and at the very end, must still be decoded.
TEST(MacRoman, HighByteAtEveryOffsetOfALongRun)
{
    const std::string ascii = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (std::size_t at = 0; at <= ascii.size(); ++at) {
        const std::string before = ascii.substr(0, at);
        const std::string after = ascii.substr(at);
        const std::string in = before + "\x8A" + after;
        const std::string expected = before + "\xC3\xA4" + after; // ä
        ASSERT_EQ(decode(in), expected) << "offset " << at;
    }
}

TEST(MacRoman, RunsOfHighBytes)
{
    std::string in;
    std::string expected;
    for (int round = 0; round < 3; ++round) {
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            in += static_cast<char>(byte);
            expected += platform::text::chr(kExpected[static_cast<std::size_t>(byte - 0x80)]);
        }
        in += "ascii between";
        expected += "ascii between";
    }
    EXPECT_EQ(decode(in), expected);
}

TEST(Decode, AppendsToWhatIsThere)
{
    std::string out = "Kopf;";
    platform::decodeInto(out, "M\x9F" "ller", Encoding::MacRoman);
    platform::decodeInto(out, ";Ende", Encoding::Utf8);
    EXPECT_EQ(out, "Kopf;M\xC3\xBCller;Ende");
}

TEST(Decode, Utf8PassesEveryByteUnchanged)
{
    std::string all;
    for (int byte = 0; byte <= 0xFF; ++byte)
        all += static_cast<char>(byte);
    EXPECT_EQ(decode(all, Encoding::Utf8), all);
}

TEST(Decode, EmptyInputAddsNothing)
{
    EXPECT_EQ(decode(""), "");
    EXPECT_EQ(decode("", Encoding::Utf8), "");
}

} // namespace
