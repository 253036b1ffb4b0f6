/*
 * Tests the conversion rules in two parts. The first covers how findColumns and countHeaderFields
 * read the header line; the second covers how buildClientRecords turns data lines into client
 * records, with each case a table row of input lines and the records expected. Column numbers are
 * 1-based, with 0 for an absent column, and records come out in the order of the kept lines. The
 * last tests cover which lines are read at all: the last index given, the end of the list and a
 * missing header.
 */
#include "conversion/client_records.h"

#include "platform/exceptions.h"

#include "text_lists.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using conversion::Columns;

namespace conversion {
// Shown when a column row fails.
void PrintTo(const Columns& c, std::ostream* os)
{
    *os << "{spalte_blz " << c.spalte_blz << ", spalte_konto " << c.spalte_konto
        << ", spalte_nachname " << c.spalte_nachname << ", spalte_strasse " << c.spalte_strasse
        << ", spalte_ort " << c.spalte_ort << ", spalte_kommentar " << c.spalte_kommentar << "}";
}
} // namespace conversion

namespace {

// Names each parametrised case after its row, so a failure shows the case name.
template <typename Row>
std::string rowName(const testing::TestParamInfo<Row>& info)
{
    return info.param.name;
}

using fixtures::contents;
using fixtures::listOf;

// The record of the client file: the tag, six values and a blank, TAB
// between each.
std::string record(const std::string& nachname, const std::string& konto, const std::string& blz,
                   const std::string& strasse, const std::string& ort, const std::string& kommentar)
{
    // Fields come in record order: Nachname, Konto, BLZ, Strasse, Ort, Kommentar. For example,
    // record("Meier", "", "1", "", "", "") is CLIENT, TAB, Meier, two TABs, 1, four TABs and a
    // blank.
    return "CLIENT\t" + nachname + "\t" + konto + "\t" + blz + "\t" + strasse + "\t" + ort + "\t"
         + kommentar + "\t ";
}

// The record of a line in which no chosen column has a value: seven TABs and the closing blank.
const std::string kEmptyRecord = "CLIENT\t\t\t\t\t\t\t ";

// --- header in, column numbers out ---------------------------------------------

struct ColumnRow {
    friend void PrintTo(const ColumnRow& row, std::ostream* os) { *os << row.name; }
    std::string name;
    std::string header;
    // The number of semicolons plus one when there is at least one semicolon, otherwise 0: ";"
    // counts 2, while "BLZ" and the empty header count 0.
    std::int64_t fields;
    // In the order BLZ, Konto, Nachname, Strasse, Ort, Kommentar, each the 1-based field number or
    // 0.
    Columns columns;
};

class FindColumns : public testing::TestWithParam<ColumnRow> {};

TEST_P(FindColumns, HeaderGivesTheseColumns)
{
    EXPECT_EQ(conversion::countHeaderFields(GetParam().header), GetParam().fields);
    EXPECT_EQ(conversion::findColumns(GetParam().header), GetParam().columns);
}

// In AnyOrderOthersIgnored, BLZ is field 8, KtoNummer 7, Nachname 6, Strasse 5, Ort 3 and
// Kommentar 2, giving {8, 7, 6, 5, 3, 2}. Names match whole fields in any letter case, but not
// with blanks around them or extra letters. Either account name fills the Konto column, and the
// right-most one wins.
INSTANTIATE_TEST_SUITE_P(
    Rows, FindColumns,
    testing::Values(
        ColumnRow{"AllNamesInOrder", "BLZ;Kontonummer;Nachname;Strasse;Ort;Kommentar", 6,
                  {1, 2, 3, 4, 5, 6}},
        ColumnRow{"AnyOrderOthersIgnored", "Vorname;Kommentar;Ort;Telefon;Strasse;Nachname;KtoNummer;BLZ",
                  8, {8, 7, 6, 5, 3, 2}},
        ColumnRow{"LetterCaseIgnored", "blz;KONTONUMMER;nachName;STRASSE;ort;kommentar", 6,
                  {1, 2, 3, 4, 5, 6}},
        ColumnRow{"KtoNummerAnyCase", "x;ktonummer", 2, {0, 2, 0, 0, 0, 0}},
        ColumnRow{"RightMostDuplicateWins", "Ort;BLZ;Ort;BLZ;x", 5, {4, 0, 0, 0, 3, 0}},
        ColumnRow{"KontonummerThenKtoNummer", "Kontonummer;KtoNummer", 2, {0, 2, 0, 0, 0, 0}},
        ColumnRow{"KtoNummerThenKontonummer", "KtoNummer;Kontonummer", 2, {0, 2, 0, 0, 0, 0}},
        ColumnRow{"NoSemicolonHasNoColumns", "BLZ", 0, {}},
        ColumnRow{"EmptyHeaderHasNoColumns", "", 0, {}},
        ColumnRow{"LoneSemicolon", ";", 2, {}},
        ColumnRow{"TrailingSemicolonCounts", "Nachname;BLZ;", 3, {2, 0, 1, 0, 0, 0}},
        ColumnRow{"BlankAroundNameDoesNotMatch", " BLZ;Ort ;Nachname", 3, {0, 0, 3, 0, 0, 0}},
        ColumnRow{"LongerNameDoesNotMatch", "BLZ2;Orte;Nachnamen", 3, {}},
        ColumnRow{"SharpSIsNotSs", "Stra\xC3\x9F" "e;Ort", 2, {0, 0, 0, 0, 2, 0}}),
    rowName<ColumnRow>);

// --- lines in, records out -------------------------------------------------------

struct RecordRow {
    friend void PrintTo(const RecordRow& row, std::ostream* os) { *os << row.name; }
    std::string name;
    std::vector<std::string> lines; // header first
    std::vector<std::string> records;
};

class RecordCases : public testing::TestWithParam<RecordRow> {};

TEST_P(RecordCases, LinesGiveTheseRecords)
{
    const RecordRow& row = GetParam();
    const platform::TextList lines = listOf(row.lines);
    // The last index is that of the list, so every line is read. For example, under
    // ";;;;;;;;;;Nachname;BLZ", Nachname is field 11 and BLZ field 12, so ";;;;;;;;;;;2" gives an
    // empty Nachname and BLZ 2, and "a;1" gives the empty record.
    EXPECT_EQ(contents(conversion::buildClientRecords(lines, lines.lastIndex())), row.records);
}

// A bank-code field of exactly eight zeros drops its line; seven or nine zeros, a blank beside
// them, an empty field or a missing field keep it. A header without a semicolon gives no columns,
// so each data line yields the empty record. Short lines give empty fields, and extra fields are
// ignored. Each TAB inside a used value becomes one blank, values otherwise pass unchanged, and
// nothing of one line carries over to the next.
INSTANTIATE_TEST_SUITE_P(
    Rows, RecordCases,
    testing::Values(
        RecordRow{"ThreeColumns",
                  {"Nachname;BLZ;Ort", "Meier;37050198;Bonn"},
                  {record("Meier", "", "37050198", "", "Bonn", "")}},
        RecordRow{"AllColumnsAnyOrder",
                  {"Ort;Kommentar;BLZ;Strasse;Kontonummer;Vorname;Nachname",
                   "Bonn;Stammkunde;37050198;Hauptstr. 1;123456;Hans;Meier"},
                  {record("Meier", "123456", "37050198", "Hauptstr. 1", "Bonn", "Stammkunde")}},
        RecordRow{"KtoNummerIsTheAccount",
                  {"KtoNummer;Nachname", "987;Schulz"},
                  {record("Schulz", "987", "", "", "", "")}},
        RecordRow{"LowerCaseHeaderNames",
                  {"nachname;blz;ORT", "Meier;1;Bonn"},
                  {record("Meier", "", "1", "", "Bonn", "")}},
        RecordRow{"HeaderOnlyGivesNoRecords", {"Nachname;BLZ"}, {}},
        RecordRow{"HeaderWithoutSemicolonHasNoColumns",
                  {"BLZ", "00000000", "Meier;1;Bonn"},
                  {kEmptyRecord, kEmptyRecord}},
        RecordRow{"EmptyHeaderHasNoColumns", {"", "Meier;1"}, {kEmptyRecord}},
        RecordRow{"BlankDataLine", {"Nachname;BLZ;Ort", ""}, {kEmptyRecord}},
        RecordRow{"EightZerosDropLine", {"Nachname;BLZ", "Meier;00000000"}, {}},
        RecordRow{"SevenZerosKeepLine",
                  {"Nachname;BLZ", "Meier;0000000"},
                  {record("Meier", "", "0000000", "", "", "")}},
        RecordRow{"NineZerosKeepLine",
                  {"Nachname;BLZ", "Meier;000000000"},
                  {record("Meier", "", "000000000", "", "", "")}},
        RecordRow{"BlankBeforeZerosKeepsLine",
                  {"Nachname;BLZ", "Meier; 00000000"},
                  {record("Meier", "", " 00000000", "", "", "")}},
        RecordRow{"BlankAfterZerosKeepsLine",
                  {"BLZ;Nachname", "00000000 ;Meier"},
                  {record("Meier", "", "00000000 ", "", "", "")}},
        RecordRow{"EmptyBankCodeKeepsLine",
                  {"Nachname;BLZ;Ort", "Meier;;Bonn"},
                  {record("Meier", "", "", "", "Bonn", "")}},
        RecordRow{"ShortLineWithoutBankCodeKeepsLine",
                  {"Nachname;Ort;BLZ", "Meier"},
                  {record("Meier", "", "", "", "", "")}},
        RecordRow{"NoBankCodeColumnKeepsEveryLine",
                  {"Nachname;Ort", "Meier;00000000", "Schulz;Bonn"},
                  {record("Meier", "", "", "", "00000000", ""), record("Schulz", "", "", "", "Bonn", "")}},
        RecordRow{"DroppedLinesLeaveNoGap",
                  {"Nachname;BLZ", "A;1", "B;00000000", "C;2", "D;00000000", "E;3"},
                  {record("A", "", "1", "", "", ""), record("C", "", "2", "", "", ""),
                   record("E", "", "3", "", "", "")}},
        RecordRow{"AllDropped", {"BLZ;Nachname", "00000000;A", "00000000;B"}, {}},
        RecordRow{"ShortLineGivesEmptyFields",
                  {"Nachname;BLZ;Ort;Kommentar", "Meier;1"},
                  {record("Meier", "", "1", "", "", "")}},
        RecordRow{"LongLineExtraFieldsIgnored",
                  {"Nachname;BLZ", "Meier;1;Bonn;x;y"},
                  {record("Meier", "", "1", "", "", "")}},
        RecordRow{"TabInsideValueBecomesBlank",
                  {"Nachname;Ort;Kommentar", "Mei\ter;Bo\t\tnn;\t"},
                  {record("Mei er", "", "", "", "Bo  nn", " ")}},
        RecordRow{"TabInIgnoredColumnIsHarmless",
                  {"Vorname;Nachname", "Ha\tns;Meier"},
                  {record("Meier", "", "", "", "", "")}},
        RecordRow{"TabAfterALineWithout",
                  {"Nachname;Ort", "Meier;Bonn", "Sch\tulz;K\xC3\xB6ln", "Lang;Ulm"},
                  {record("Meier", "", "", "", "Bonn", ""), record("Sch ulz", "", "", "", "K\xC3\xB6ln", ""),
                   record("Lang", "", "", "", "Ulm", "")}},
        RecordRow{"RightMostDuplicateColumn",
                  {"Ort;Nachname;Ort", "Bonn;Meier;K\xC3\xB6ln"},
                  {record("Meier", "", "", "", "K\xC3\xB6ln", "")}},
        RecordRow{"KontonummerThenKtoNummer",
                  {"Kontonummer;KtoNummer", "111;222"},
                  {record("", "222", "", "", "", "")}},
        RecordRow{"KtoNummerThenKontonummer",
                  {"KtoNummer;Kontonummer", "111;222"},
                  {record("", "222", "", "", "", "")}},
        RecordRow{"HeaderNameWithBlankDoesNotMatch",
                  {" Nachname;BLZ ;Ort", "Meier;00000000;Bonn"},
                  {record("", "", "", "", "Bonn", "")}},
        RecordRow{"ValuesPassUnchanged",
                  {"Nachname;Strasse;Kommentar", " M\xC3\xBCller ; Stra\xC3\x9F" "e 1 ;\xE2\x82\xAC 5,-"},
                  {record(" M\xC3\xBCller ", "", "", " Stra\xC3\x9F" "e 1 ", "", "\xE2\x82\xAC 5,-")}},
        RecordRow{"NoFieldCarriesOverToTheNextLine",
                  {"Nachname;BLZ;Ort", "Meier;1;Bonn", "Schulz", "Lang;;"},
                  {record("Meier", "", "1", "", "Bonn", ""), record("Schulz", "", "", "", "", ""),
                   record("Lang", "", "", "", "", "")}},
        RecordRow{"AnEarlierBankCodeDropsNoLaterLine",
                  {"Nachname;Ort;BLZ", "Meier;Bonn;00000000", "Schulz;Ulm", "Lang"},
                  {record("Schulz", "", "", "", "Ulm", ""), record("Lang", "", "", "", "", "")}},
        RecordRow{"ShortLinesUnderAWideHeader",
                  {";;;;;;;;;;Nachname;BLZ", ";;;;;;;;;;Meier;1", "a;1", "", ";;;;;;;;;;;2"},
                  {record("Meier", "", "1", "", "", ""), kEmptyRecord, kEmptyRecord,
                   record("", "", "2", "", "", "")}}),
    rowName<RecordRow>);

// --- which lines are read -----------------------------------------------------------

TEST(BuildClientRecords, StopsAtTheLastLineGiven)
{
    const platform::TextList lines = listOf({"Nachname", "A", "B", "C"});
    EXPECT_EQ(conversion::buildClientRecords(lines, 2).lastIndex(), 1);
    EXPECT_EQ(conversion::buildClientRecords(lines, 0).lastIndex(), -1);
}

// A last index past the end of the list can remain from a reading that
// failed halfway; the lines that are there are used and no more.
TEST(BuildClientRecords, NeverReadsPastTheEndOfTheList)
{
    const platform::TextList lines = listOf({"Nachname;BLZ", "Meier;1"});
    // The list ends at index 1, so last index 9 still gives one record.
    EXPECT_EQ(contents(conversion::buildClientRecords(lines, 9)),
              std::vector<std::string>{record("Meier", "", "1", "", "", "")});
}

TEST(BuildClientRecords, NoHeaderRaisesOutOfBounds)
{
    // The header is needed even when no data line is to be read, so last index 0 raises too.
    EXPECT_THROW(conversion::buildClientRecords(platform::TextList(), 0),
                 platform::OutOfBoundsException);
    EXPECT_THROW(conversion::buildClientRecords(platform::TextList(), 5),
                 platform::OutOfBoundsException);
}

TEST(BuildClientRecords, ManyLinesInOrder)
{
    std::vector<std::string> lines{"BLZ;Nachname;Ort"};
    std::vector<std::string> expected;
    for (int i = 0; i < 20000; ++i) {
        const std::string blz = i % 7 == 0 ? "00000000" : std::to_string(10000000 + i);
        lines.push_back(blz + ";Name" + std::to_string(i) + ";Ort\t" + std::to_string(i % 13));
        if (i % 7 != 0)
            expected.push_back(record("Name" + std::to_string(i), "", blz, "",
                                      "Ort " + std::to_string(i % 13), ""));
    }
    const platform::TextList list = listOf(lines);
    // EXPECT_TRUE on the comparison reports a failure without printing the two long vectors.
    EXPECT_TRUE(contents(conversion::buildClientRecords(list, list.lastIndex())) == expected);
}

} // namespace
