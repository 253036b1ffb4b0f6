/*
 * Checks that Fenster1Konvertierung::Laden turns the bytes of a chosen export into the lines of
 * zeilen, and how it reacts when the file is missing, unset, a folder or a pipe. ExportFixture
 * writes the bytes into a fresh temporary folder and points window.f at them. Each test then calls
 * Laden and inspects zeilen, anz_zeilen and what ScriptedServices recorded: messages, save
 * requests and quits. The last tests call readExportLines directly on a stream over a
 * TrickleDevice, to see what a read error leaves behind and that lines are appended.
 */
#include "conversion/export_reader.h"
#include "conversion/fenster1_konvertierung.h"

#include "platform/exceptions.h"
#include "platform/text_input_stream.h"

#include "file_fixtures.h"
#include "scripted_services.h"
#include "text_lists.h"
#include "trickle_device.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// The two last reader rows use it so that line ends fall across read boundaries: kChunk - 1
// letters put the CR as the last byte of the first read and its LF as the first byte of the next.
constexpr std::size_t kChunk = std::size_t{1} << 20; // the stream reads 1 MiB at a time

using fixtures::contents;

// Each test gets its own temporary folder, scripted services and window, so nothing carries over
// between tests.
class ExportFixture : public testing::Test {
protected:
    // Writes `bytes` as the export `name` and makes it the chosen file.
    QString choose(const QString& name, std::string_view bytes)
    {
        const QString path = dir.filePath(name);
        // EXPECT rather than ASSERT, so the helper can return the path; a failed write still fails
        // the test.
        EXPECT_TRUE(fixtures::writeFile(path, bytes));
        // Laden reads whatever window.f names at the moment it is called, not the file chosen
        // earlier.
        window.f = platform::FolderItem(path);
        return path;
    }

    QTemporaryDir dir;
    ScriptedServices services;
    Fenster1Konvertierung window;
};

// --- bytes of the export in, lines of zeilen out -------------------------------

struct ReaderRow {
    // Prints only the name, so a failing row does not dump its megabyte-long bytes into the test
    // output.
    friend void PrintTo(const ReaderRow& row, std::ostream* os) { *os << row.name; }
    std::string name;
    std::string bytes;
    std::vector<std::string> lines;
};

class ReaderCases : public ExportFixture, public testing::WithParamInterface<ReaderRow> {};

TEST_P(ReaderCases, FileGivesTheseLines)
{
    const ReaderRow& row = GetParam();
    choose("export.csv", row.bytes);
    ASSERT_TRUE(window.Laden());
    // contents copies the TextList into a std::vector so that it can be compared element by
    // element.
    const std::vector<std::string> lines = contents(window.zeilen);
    ASSERT_EQ(lines.size(), row.lines.size());
    // Compared with == and printed to 80 bytes only, because the long rows hold lines of 1.5 MiB.
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i] == row.lines[i])
            << "line " << i << ": \"" << lines[i].substr(0, 80) << "\" (" << lines[i].size()
            << " bytes), expected \"" << row.lines[i].substr(0, 80) << "\" (" << row.lines[i].size()
            << " bytes)";
    // anz_zeilen is the last index, one below the count: the empty file gives one empty line and
    // anz_zeilen 0.
    EXPECT_EQ(window.anz_zeilen, static_cast<std::int64_t>(row.lines.size()) - 1);
    // A successful reading shows no message.
    EXPECT_TRUE(services.messages.empty());
}

// Trailing blanks are trimmed before the quotes are removed, so blanks inside a closing quote
// survive. "Meier;\"Bonn  \"" ends in a quote, nothing is trimmed, and dropping the quotes leaves
// "Meier;Bonn  ", while in "Meier;\"Bonn\"  " the blanks after the quote go first.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReaderCases,
    testing::Values(
        ReaderRow{"EmptyFileIsOneEmptyLine", "", {""}},
        ReaderRow{"HeaderOnly", "Nachname;BLZ", {"Nachname;BLZ"}},
        ReaderRow{"TerminatorAtEndAddsNoLine", "Nachname\nMeier\n", {"Nachname", "Meier"}},
        ReaderRow{"CrEndsLines", "Nachname\rMeier\rSchulz\r", {"Nachname", "Meier", "Schulz"}},
        ReaderRow{"CrLfEndsLines", "Nachname\r\nMeier\r\n", {"Nachname", "Meier"}},
        ReaderRow{"MixedTerminators", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        ReaderRow{"EmptyLinesInside", "a\n\n\r\n\rb", {"a", "", "", "", "b"}},
        ReaderRow{"TrailingBlanksTrimmed", "Nachname;Ort   \nMeier;Bonn \r\n",
                  {"Nachname;Ort", "Meier;Bonn"}},
        ReaderRow{"TrailingTabVtFfTrimmed", "a;b\t\v\f \t", {"a;b"}},
        ReaderRow{"LeadingAndInnerBlanksStay", "  a ;\t b", {"  a ;\t b"}},
        ReaderRow{"BlankOnlyLineStaysAsEmptyLine", "Kopf\n  \t \nMeier", {"Kopf", "", "Meier"}},
        ReaderRow{"QuotedHeaderNames", "\"Nachname\";\"BLZ\";\"Ort\"", {"Nachname;BLZ;Ort"}},
        ReaderRow{"SemicolonInsideQuotesStays", "\"Meier; Hans\";\"1\"", {"Meier; Hans;1"}},
        ReaderRow{"DoubledQuoteVanishes", "\"Der \"\"Chef\"\"\";x\"\"y", {"Der Chef;xy"}},
        ReaderRow{"QuotesOnlyLine", "Kopf\n\"\"\"\"", {"Kopf", ""}},
        ReaderRow{"BlanksBeforeClosingQuoteStay", "Meier;\"Bonn  \"", {"Meier;Bonn  "}},
        ReaderRow{"BlanksAfterClosingQuoteGo", "Meier;\"Bonn\"  ", {"Meier;Bonn"}},
        ReaderRow{"TabBeforeClosingQuoteStays", "Meier;\"Bonn\t\"\t", {"Meier;Bonn\t"}},
        ReaderRow{"MacRomanUmlaut", "M\x9F" "ller", {"M\xC3\xBC" "ller"}},
        ReaderRow{"Utf8IsReadAsMacRoman", "M\xC3\xBC" "ller", {"M\xE2\x88\x9A\xC2\xBA" "ller"}},
        ReaderRow{"EuroSign", "\xDB" "5", {"\xE2\x82\xAC" "5"}},
        ReaderRow{"LogoCharacter", "\xF0", {"\xEF\xA3\xBF"}},
        ReaderRow{"SharpS", "Stra\xA7" "e", {"Stra\xC3\x9F" "e"}},
        // Mac Roman CA is the no-break space, which is no white space here.
        ReaderRow{"NoBreakSpaceAtEndStays", "Bonn\xCA", {"Bonn\xC2\xA0"}},
        ReaderRow{"CrLfSplitAtChunkEnd", std::string(kChunk - 1, 'a') + "\r\nb",
                  {std::string(kChunk - 1, 'a'), "b"}},
        ReaderRow{"LineLongerThanAChunk", "Kopf\n" + std::string(kChunk * 3 / 2, 'x') + " \"\r\ny",
                  {"Kopf", std::string(kChunk * 3 / 2, 'x') + " ", "y"}}),
    [](const testing::TestParamInfo<ReaderRow>& info) { return info.param.name; });

// --- Laden: state and failures ------------------------------------------------

class Laden : public ExportFixture {
protected:
    // Ten lines each ending in LF; the final terminator adds no line, so the reading gives ten
    // lines and anz_zeilen 9.
    void readTenLines()
    {
        std::string bytes;
        for (int i = 0; i < 10; ++i)
            bytes += "Zeile " + std::to_string(i) + "\n";
        choose("zehn.csv", bytes);
        ASSERT_TRUE(window.Laden());
        ASSERT_EQ(window.anz_zeilen, 9);
    }
};

TEST_F(Laden, SecondReadingReplacesTheWholeList)
{
    // Leaves ten lines in place, so that a shorter second reading shows whether any of them
    // linger.
    readTenLines();
    choose("drei.csv", "Kopf\nA\nB\n");
    ASSERT_TRUE(window.Laden());
    EXPECT_EQ(contents(window.zeilen), (std::vector<std::string>{"Kopf", "A", "B"}));
    EXPECT_EQ(window.anz_zeilen, 2);
}

TEST_F(Laden, MissingFileShowsTheMessageAndChangesNothing)
{
    // A name with a blank and a non-ASCII letter checks that the message carries the native path
    // intact.
    const QString path = dir.filePath(QStringLiteral("Adressen M\u00fcller.csv"));
    window.f = platform::FolderItem(path);
    EXPECT_FALSE(window.Laden());
    EXPECT_EQ(services.messages,
              std::vector<std::string>{"Datei " + QDir::toNativeSeparators(path).toStdString()
                                       + " ist nicht vorhanden"});
    // The existence test comes before anything is touched: no line, no index, no save dialog and
    // no quit.
    EXPECT_TRUE(window.zeilen.empty());
    EXPECT_EQ(window.anz_zeilen, 0);
    EXPECT_TRUE(services.saveRequests.empty());
    EXPECT_TRUE(services.quits.empty());
}

TEST_F(Laden, MissingFileAfterACompleteReadingKeepsItsLines)
{
    // Unlike an opening failure (see LadenNotAFile), a missing file leaves the earlier reading's
    // ten lines and its index as they were.
    readTenLines();
    const std::vector<std::string> before = contents(window.zeilen);
    window.f = platform::FolderItem(dir.filePath("weg.csv"));
    EXPECT_FALSE(window.Laden());
    EXPECT_EQ(services.messages,
              std::vector<std::string>{"Datei " + window.f->nativePath() + " ist nicht vorhanden"});
    EXPECT_EQ(contents(window.zeilen), before);
    EXPECT_EQ(window.anz_zeilen, 9);
}

TEST_F(Laden, FileDeletedAfterChoosingIsMissing)
{
    const QString path = choose("export.csv", "Kopf\n");
    // Existence is tested when Laden runs, so a file removed after it was chosen counts as
    // missing.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_FALSE(window.Laden());
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].find(" ist nicht vorhanden"), std::string::npos);
}

TEST_F(Laden, NoFileChosenRaisesNilObject)
{
    // With no file chosen, Laden throws instead of showing a message.
    window.f.reset();
    EXPECT_THROW(window.Laden(), platform::NilObjectException);
    EXPECT_TRUE(services.messages.empty());
}

// A folder or a pipe exists, so it passes the existence test; opening must
// refuse it with a message naming it, and a pipe must not block the program.
struct NotAFileRow {
    friend void PrintTo(const NotAFileRow& row, std::ostream* os) { *os << row.name; }
    std::string name;
    bool pipe;
    std::string reason;
};

class LadenNotAFile : public ExportFixture, public testing::WithParamInterface<NotAFileRow> {};

TEST_P(LadenNotAFile, RaisesIOExceptionWithAGermanMessage)
{
    // A first, complete reading fills zeilen and sets anz_zeilen to 9, so the effect of the failed
    // opening on both can be seen.
    ASSERT_NO_FATAL_FAILURE(choose("zehn.csv", "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\n"));
    ASSERT_TRUE(window.Laden());
    const QString path = dir.filePath("eingabe");
    // A FIFO readable and writable only by its owner; whether a pipe blocks the program is checked
    // by the test returning at all.
    if (GetParam().pipe)
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        ASSERT_TRUE(QDir(dir.path()).mkdir("eingabe"));
    window.f = platform::FolderItem(path);
    try {
        window.Laden();
        // Reached only if Laden returned instead of throwing.
        FAIL() << "no exception";
    } catch (const platform::IOException& e) {
        // The exception carries a nonzero error code next to its German text.
        EXPECT_NE(e.code(), 0);
        EXPECT_EQ(std::string(e.what()), "Die Datei " + window.f->nativePath()
                                             + " kann nicht ge\xC3\xB6" "ffnet werden: "
                                             + GetParam().reason);
    }
    // The failure is reported by the exception alone; no message is shown.
    EXPECT_TRUE(services.messages.empty());
    // The list was emptied before the opening; the last index stays.
    EXPECT_TRUE(window.zeilen.empty());
    EXPECT_EQ(window.anz_zeilen, 9);
}

INSTANTIATE_TEST_SUITE_P(Rows, LadenNotAFile,
                         testing::Values(NotAFileRow{"Folder", false, "Es ist ein Ordner."},
                                         NotAFileRow{"Pipe", true,
                                                     "Es ist keine gew\xC3\xB6hnliche Datei."}),
                         [](const testing::TestParamInfo<NotAFileRow>& info) {
                             return info.param.name;
                         });

// --- readExportLines on a failing stream -------------------------------------

TEST(ReadExportLines, ReadErrorKeepsTheLinesReadBefore)
{
    // The device delivers the bytes and then fails, as the expected IOException shows. The lines
    // finished before the failure stay in the list, the second already trimmed and freed of its
    // quotes.
    platform::TextInputStream stream(std::make_unique<TrickleDevice>("Kopf\n\"Meier\"  \n", 100, true),
                                     "/daten/export.csv");
    platform::TextList lines;
    EXPECT_THROW(conversion::readExportLines(stream, lines), platform::IOException);
    EXPECT_EQ(contents(lines), (std::vector<std::string>{"Kopf", "Meier"}));
}

TEST(ReadExportLines, AppendsAfterWhatIsThere)
{
    platform::TextInputStream stream(std::make_unique<TrickleDevice>("b\nc", 2), "x");
    platform::TextList lines;
    lines.append("a");
    // readExportLines keeps what the list already holds; the emptying seen in LadenNotAFile is
    // done by Laden.
    conversion::readExportLines(stream, lines);
    EXPECT_EQ(contents(lines), (std::vector<std::string>{"a", "b", "c"}));
}

} // namespace
