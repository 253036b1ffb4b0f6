/*
 * Tests the byte-string helpers in platform::text: trimming, replacing, searching, field
 * splitting, case-blind comparing and building UTF-8 from a code point. Most helpers get a table
 * of named rows that is run through one parameterised test, with rowName giving each instance its
 * row's name. splitFields is checked against field as the reference, first on every placement of
 * delimiters in lines of up to 12 bytes, then on random lines of up to 199 bytes with high bytes.
 * Positions and field numbers are one-based and counted in bytes.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <ostream>
#include <string>
#include <vector>

namespace text = platform::text;

namespace {

// Gives the row's name as the instance suffix, so each row's name must be a valid gtest name made
// of letters, digits and underscores.
template <typename Row>
std::string rowName(const testing::TestParamInfo<Row>& info)
{
    return info.param.name;
}

// --- rtrim -----------------------------------------------------------------

struct TrimRow {
    // Lets gtest print the row's name instead of the raw bytes of its members when a test fails.
    friend void PrintTo(const TrimRow& row, std::ostream* os) { *os << row.name; }
    std::string name;
    std::string in;
    std::string out;
};

class Rtrim : public testing::TestWithParam<TrimRow> {};

TEST_P(Rtrim, RemovesWhiteSpaceAtTheEndOnly)
{
    // Only trailing space, tab, vertical tab and form feed go; the rows show that leading and
    // inner white space stay.
    EXPECT_EQ(text::rtrim(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Rtrim,
    testing::Values(TrimRow{"Empty", "", ""},
                    TrimRow{"BlanksOnly", "   ", ""},
                    TrimRow{"TrailingBlanks", "abc  ", "abc"},
                    TrimRow{"TrailingTab", "abc\t", "abc"},
                    TrimRow{"TrailingVerticalTabAndFormFeed", "abc\v\f", "abc"},
                    TrimRow{"MixedTrailingWhiteSpace", "a;b \t\v\f \t", "a;b"},
                    TrimRow{"LeadingBlanksStay", "  abc", "  abc"},
                    TrimRow{"InnerBlanksStay", "a  \t b", "a  \t b"},
                    TrimRow{"BlankBeforeQuoteStays", "\"Ort  \"", "\"Ort  \""},
                    // U+00A0 ends in the byte A0, which must not be taken for
                    // white space nor cut from its lead byte.
                    TrimRow{"NoBreakSpaceStays", "a\xC2\xA0", "a\xC2\xA0"},
                    TrimRow{"NoBreakSpaceBeforeBlankStays", "a\xC2\xA0 ", "a\xC2\xA0"},
                    TrimRow{"NothingToTrim", "M\xC3\xBCller", "M\xC3\xBCller"}),
    rowName<TrimRow>);

// --- replaceAll ------------------------------------------------------------

struct ReplaceRow {
    friend void PrintTo(const ReplaceRow& row, std::ostream* os) { *os << row.name; }
    std::string name;
    std::string in;
    std::string from;
    std::string to;
    std::string out;
};

class ReplaceAll : public testing::TestWithParam<ReplaceRow> {};

TEST_P(ReplaceAll, ReplacesEveryOccurrence)
{
    const ReplaceRow& row = GetParam();
    // Matches are found from left to right and replaced text is not searched again: "aaa" with
    // "aa" to "b" gives "ba", and "ab" with "a" to "aa" gives "aab" rather than growing without
    // end.
    EXPECT_EQ(text::replaceAll(row.in, row.from, row.to), row.out);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ReplaceAll,
    testing::Values(
        ReplaceRow{"QuotesRemoved", "\"a\";\"b\"", "\"", "", "a;b"},
        ReplaceRow{"DoubledQuoteVanishes", "a\"\"b", "\"", "", "ab"},
        ReplaceRow{"OnlyQuotes", "\"\"\"", "\"", "", ""},
        ReplaceRow{"NoOccurrence", "abc", "\"", "", "abc"},
        ReplaceRow{"EmptyText", "", "\"", "", ""},
        // Long enough that a character-removing pass runs over many bytes.
        ReplaceRow{"ManyQuotesInLongText", "\"M\xC3\xBCller\";\"Hauptstra\xC3\x9F" "e 1\";\"\"",
                   "\"", "", "M\xC3\xBCller;Hauptstra\xC3\x9F" "e 1;"},
        ReplaceRow{"SingleCharacterByLonger", "a;b;c", ";", "<>", "a<>b<>c"},
        ReplaceRow{"SubstringByEmpty", "abXYcdXY", "XY", "", "abcd"},
        ReplaceRow{"LeftToRightWithoutOverlap", "aaa", "aa", "b", "ba"},
        ReplaceRow{"EmptyPatternChangesNothing", "abc", "", "x", "abc"},
        ReplaceRow{"ReplacementHoldsThePattern", "ab", "a", "aa", "aab"}),
    rowName<ReplaceRow>);

// --- inStr -----------------------------------------------------------------

TEST(InStr, GivesOneBasedPositionOrZero)
{
    // The result is the one-based position of the first match, and 0 means there is none, as with
    // "BLZ" or the empty text.
    EXPECT_EQ(text::inStr(";BLZ", ";"), 1);
    EXPECT_EQ(text::inStr("Name;BLZ;Ort", ";"), 5);
    EXPECT_EQ(text::inStr("BLZ", ";"), 0);
    EXPECT_EQ(text::inStr("", ";"), 0);
    // The two bytes after 'M' each count as one position, so ';' is at byte 8.
    EXPECT_EQ(text::inStr("M\xC3\xBCller;x", ";"), 8); // counted in bytes
}

// --- countFields and field -------------------------------------------------

struct FieldRow {
    friend void PrintTo(const FieldRow& row, std::ostream* os) { *os << row.name; }
    std::string name;
    std::string line;
    std::vector<std::string> fields; // field 1 onwards
};

class Fields : public testing::TestWithParam<FieldRow> {};

TEST_P(Fields, EverySemicolonSeparates)
{
    const FieldRow& row = GetParam();
    // The field count is one more than the number of delimiters: "a;;;b" has three and gives four
    // fields, and an empty line gives one empty field.
    EXPECT_EQ(text::countFields(row.line, ';'), static_cast<std::int64_t>(row.fields.size()));
    for (std::size_t k = 0; k < row.fields.size(); ++k)
        EXPECT_EQ(text::field(row.line, ';', static_cast<std::int64_t>(k) + 1), row.fields[k])
            << "field " << k + 1;
}

TEST_P(Fields, PastTheLastFieldIsEmpty)
{
    const FieldRow& row = GetParam();
    const auto count = static_cast<std::int64_t>(row.fields.size());
    // A field number outside 1 to count, including 0 and negative numbers, gives an empty text
    // rather than an error.
    EXPECT_EQ(text::field(row.line, ';', count + 1), "");
    EXPECT_EQ(text::field(row.line, ';', count + 100), "");
    EXPECT_EQ(text::field(row.line, ';', 0), "");
    EXPECT_EQ(text::field(row.line, ';', -1), "");
}

// Only the line's own fields are written: the elements before and after
// them keep what they held.
TEST_P(Fields, SplitPutsTheLinesFieldsAndLeavesTheRest)
{
    const FieldRow& row = GetParam();
    const std::size_t fields = row.fields.size();
    // All fields + 3 slots start as "stale"; asking for fields + 2 offers more room than the line
    // fills, and the result must be the number of fields actually written.
    std::vector<std::string_view> got(fields + 3, "stale");
    got[0] = "element 0";
    EXPECT_EQ(text::splitFields(row.line, ';', got, static_cast<std::int64_t>(fields) + 2),
              static_cast<std::int64_t>(fields));
    EXPECT_EQ(got[0], "element 0");
    for (std::size_t k = 1; k <= fields; ++k)
        EXPECT_EQ(got[k], row.fields[k - 1]) << "field " << k;
    EXPECT_EQ(got[fields + 1], "stale");
    EXPECT_EQ(got[fields + 2], "stale");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Fields,
    testing::Values(FieldRow{"EmptyLineIsOneEmptyField", "", {""}},
                    FieldRow{"NoSemicolon", "BLZ", {"BLZ"}},
                    FieldRow{"LoneSemicolon", ";", {"", ""}},
                    FieldRow{"ThreeFields", "Name;BLZ;Ort", {"Name", "BLZ", "Ort"}},
                    FieldRow{"TrailingSemicolon", "a;b;", {"a", "b", ""}},
                    FieldRow{"LeadingSemicolon", ";a", {"", "a"}},
                    FieldRow{"EmptyFieldsInside", "a;;;b", {"a", "", "", "b"}},
                    FieldRow{"BlanksKept", " a ; b ", {" a ", " b "}},
                    FieldRow{"NonAscii", "M\xC3\xBCller;K\xC3\xB6ln", {"M\xC3\xBCller", "K\xC3\xB6ln"}},
                    FieldRow{"SemicolonsAcrossWords",
                             "0123456;89abcdef;;ghijklmnopq;r",
                             {"0123456", "89abcdef", "", "ghijklmnopq", "r"}}),
    rowName<FieldRow>);

// Asking for 2 of the 4 fields fills only slots 1 and 2 and returns 2.
TEST(SplitFields, FewerWantedThanPresentStopsAtFieldCount)
{
    std::vector<std::string_view> got(3);
    EXPECT_EQ(text::splitFields("a;b;c;d", ';', got, 2), 2);
    EXPECT_EQ(got[1], "a");
    EXPECT_EQ(got[2], "b");
}

TEST(SplitFields, ZeroWantedTouchesNothing)
{
    // With a count of 0 the result is 0 and slot 0 keeps its value.
    std::vector<std::string_view> got{"element 0"};
    EXPECT_EQ(text::splitFields("a;b", ';', got, 0), 0);
    EXPECT_EQ(got[0], "element 0");
}

// splitFields searches eight bytes at a time, so every placement of the
// delimiters relative to an eight-byte word must give field()'s answer.
TEST(SplitFields, AgreesWithFieldForEveryDelimiterLayout)
{
    // Bit i of mask puts ';' at position i and a letter unique to that position elsewhere, so
    // lengths 0 to 12 give all 8191 layouts, within and beyond one eight-byte word.
    for (int length = 0; length <= 12; ++length) {
        for (unsigned mask = 0; mask < (1u << length); ++mask) {
            std::string line;
            for (int i = 0; i < length; ++i)
                line += (mask >> i) & 1u ? ';' : static_cast<char>('a' + i);
            const std::int64_t fields = text::countFields(line, ';');
            // Counts of 1 and of one below, equal to and one above the field count are tried;
            // counts below 1 are skipped, as fields - 1 is 0 when the line has one field.
            for (const std::int64_t count : {std::int64_t{1}, fields - 1, fields, fields + 1}) {
                if (count < 1)
                    continue;
                std::vector<std::string_view> got(static_cast<std::size_t>(count) + 1);
                ASSERT_EQ(text::splitFields(line, ';', got, count), std::min(count, fields))
                    << "line \"" << line << "\", count " << count;
                // For k beyond the line's fields, the slot keeps its default empty view and field
                // gives "", so these compare equal.
                for (std::int64_t k = 1; k <= count; ++k)
                    ASSERT_EQ(got[static_cast<std::size_t>(k)], text::field(line, ';', k))
                        << "line \"" << line << "\", count " << count << ", field " << k;
            }
        }
    }
}

TEST(SplitFields, AgreesWithFieldOnLongLinesWithHighBytes)
{
    // The fixed seed makes every run produce the same lines.
    std::mt19937 random(20240611);
    // ';' appears more than once, so delimiters are frequent, and the alphabet's bytes with the
    // high bit set test that those bytes are never taken for the delimiter.
    const std::string alphabet = std::string("ab ;;") + "\xC3\xBC" + "\xE2\x82\xAC" + "\x80\xFF\x3B\xBB";
    for (int round = 0; round < 2000; ++round) {
        std::string line;
        const int length = static_cast<int>(random() % 200);
        for (int i = 0; i < length; ++i)
            line += alphabet[random() % alphabet.size()];
        const std::int64_t fields = text::countFields(line, ';');
        // The count runs from 1 to fields + 3, so some requests ask for fewer fields than the line
        // has and some for more.
        const std::int64_t count = 1 + static_cast<std::int64_t>(random() % (fields + 3));
        std::vector<std::string_view> got(static_cast<std::size_t>(count) + 1);
        ASSERT_EQ(text::splitFields(line, ';', got, count), std::min(count, fields)) << "round " << round;
        for (std::int64_t k = 1; k <= count; ++k)
            ASSERT_EQ(got[static_cast<std::size_t>(k)], text::field(line, ';', k))
                << "round " << round << ", field " << k;
    }
}

// --- equals ----------------------------------------------------------------

struct EqualsRow {
    friend void PrintTo(const EqualsRow& row, std::ostream* os) { *os << row.name; }
    std::string name;
    std::string a;
    std::string b;
    bool equal;
};

class Equals : public testing::TestWithParam<EqualsRow> {};

TEST_P(Equals, IgnoresLetterCaseOnly)
{
    const EqualsRow& row = GetParam();
    // Both argument orders are checked, so the comparison must not depend on which text comes
    // first.
    EXPECT_EQ(text::equals(row.a, row.b), row.equal);
    EXPECT_EQ(text::equals(row.b, row.a), row.equal);
}

// The rows of zeros have lengths 7, 8 and 9, so texts of equal content but lengths just around
// eight bytes must differ, and the multi-byte rows need case to be ignored beyond ASCII too.
INSTANTIATE_TEST_SUITE_P(
    Rows, Equals,
    testing::Values(EqualsRow{"Same", "BLZ", "BLZ", true},
                    EqualsRow{"LowerCase", "blz", "BLZ", true},
                    EqualsRow{"MixedCase", "kToNuMmEr", "KtoNummer", true},
                    EqualsRow{"BothEmpty", "", "", true},
                    EqualsRow{"EmptyAndText", "", "BLZ", false},
                    EqualsRow{"LongerText", "BLZ2", "BLZ", false},
                    EqualsRow{"LeadingBlank", " BLZ", "BLZ", false},
                    EqualsRow{"TrailingBlank", "BLZ ", "BLZ", false},
                    EqualsRow{"EightZeros", "00000000", "00000000", true},
                    EqualsRow{"SevenZeros", "0000000", "00000000", false},
                    EqualsRow{"NineZeros", "000000000", "00000000", false},
                    // Letters and their neighbours in ASCII differ by 32 too.
                    EqualsRow{"AtSignIsNoLetter", "@", "`", false},
                    EqualsRow{"BracketIsNoLetter", "[", "{", false},
                    EqualsRow{"UmlautCase", "M\xC3\x9CLLER", "m\xC3\xBCller", true},
                    EqualsRow{"UmlautAndPlainLetter", "M\xC3\xBCller", "Muller", false}),
    rowName<EqualsRow>);

// --- chr -------------------------------------------------------------------

TEST(Chr, GivesTheUtf8OfTheCodePoint)
{
    // The code point comes back as UTF-8: one byte below 0x80, two up to 0x7FF, three up to 0xFFFF
    // and four beyond, and the rows cover each length.
    EXPECT_EQ(text::chr(9), "\t");
    EXPECT_EQ(text::chr(34), "\"");
    EXPECT_EQ(text::chr(0xFC), "\xC3\xBC");
    EXPECT_EQ(text::chr(0x20AC), "\xE2\x82\xAC");
    EXPECT_EQ(text::chr(0xF8FF), "\xEF\xA3\xBF");
    EXPECT_EQ(text::chr(0x1F600), "\xF0\x9F\x98\x80");
}

} // namespace
