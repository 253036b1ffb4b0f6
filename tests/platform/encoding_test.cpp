#include "platform/encoding.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

#include <string>

using platform::Encoding;

namespace {

// The reference is Qt's own converter for the same character set, built from
// Unicode's mapping data and independent of ours: it reads byte DB as the euro
// sign, C6 as U+2206 INCREMENT and F0 as U+F8FF, the maker's logo in the
// private use area. (glibc's iconv differs at C6 and F0, where it keeps an
// older reading: U+0394 and U+E01E.)
std::string reference(const std::string& bytes)
{
    QStringDecoder decoder("macintosh");
    EXPECT_TRUE(decoder.isValid()) << "Qt has no Mac Roman converter here";
    const QString text = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    return text.toStdString();
}

std::string decode(const std::string& bytes, Encoding encoding = Encoding::MacRoman)
{
    std::string out(platform::decodeRoom(bytes.size()), '\0');
    out.resize(platform::decodeTo(out.data(), bytes, encoding));
    return out;
}

TEST(MacRoman, EveryHighByteDecodesAsTheReferenceDoes)
{
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const std::string in(1, static_cast<char>(byte));
        const std::string expected = reference(in);
        EXPECT_EQ(decode(in), expected) << std::hex << "byte 0x" << byte;
    }
}

TEST(MacRoman, BytesBelow0x80AreAscii)
{
    std::string all;
    for (int byte = 0; byte < 0x80; ++byte) {
        all += static_cast<char>(byte);
    }
    EXPECT_EQ(decode(all), all);
}

TEST(MacRoman, NamesFromTheExport)
{
    EXPECT_EQ(decode("M\x9F" "ller"), "M\xC3\xBCller");
    // The same name written as UTF-8 is read byte by byte as Mac Roman.
    EXPECT_EQ(decode("M\xC3\xBC" "ller"), "M\xE2\x88\x9A\xC2\xBA" "ller"); // M√ºller
    EXPECT_EQ(decode("\xDB"), "\xE2\x82\xAC");     // the euro sign
    EXPECT_EQ(decode("\xC6"), "\xE2\x88\x86");     // U+2206 INCREMENT
    EXPECT_EQ(decode("\xF0"), "\xEF\xA3\xBF");     // U+F8FF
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
    for (int round = 0; round < 3; ++round) {
        for (int byte = 0x80; byte <= 0xFF; ++byte)
            in += static_cast<char>(byte);
        in += "ascii between";
    }
    EXPECT_EQ(decode(in), reference(in));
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
