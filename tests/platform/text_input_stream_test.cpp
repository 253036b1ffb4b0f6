/*
 * Drives TextInputStream, which reads its device in 1 MiB chunks and hands out one decoded line
 * per readLine(). Its input comes from files, in-memory buffers and TrickleDevice instances built
 * with 1, 3 or 4099. The parameterised LineSplitting suites pair rows of bytes and expected lines
 * with each source, so CR, LF and CR LF are checked inside a chunk and where a chunk ends mid-line
 * or mid-terminator. Further tests switch the character set between lines, inject read errors, and
 * make open() fail on missing, folder, pipe and unreadable paths, checking the IOException's code
 * and text.
 */
#include "platform/exceptions.h"
#include "platform/folder_item.h"
#include "platform/text_input_stream.h"

#include "file_fixtures.h"
#include "trickle_device.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <random>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <vector>

using platform::Encoding;
using platform::TextInputStream;

namespace {

// This must match the stream's own chunk size; the chunk rows place terminators relative to it,
// and with another size they would test the middle of a chunk.
constexpr std::size_t kChunk = std::size_t{1} << 20; // the stream reads 1 MiB at a time

enum class Source { File, Buffer, Trickle1, Trickle3, Trickle4099 };

std::string sourceName(Source s)
{
    switch (s) {
    case Source::File: return "File";
    case Source::Buffer: return "Buffer";
    case Source::Trickle1: return "Trickle1";
    case Source::Trickle3: return "Trickle3";
    case Source::Trickle4099: return "Trickle4099";
    }
    return "?";
}

void PrintTo(Source s, std::ostream* os)
{
    *os << sourceName(s);
}

// The same bytes through each kind of input the stream may sit on.
class Sources {
public:
    // Returns nullptr if the file fixture cannot be written, and callers assert on the pointer.
    // File goes through TextInputStream::open and its path checks. The other sources hand a ready
    // device and a name to the constructor; the failure tests find that name in the exception
    // message.
    std::unique_ptr<TextInputStream> open(Source source, const std::string& bytes)
    {
        switch (source) {
        case Source::File: {
            // Every File source of one Sources writes the same path, so each Sources serves one
            // stream.
            const QString path = dir_.filePath(QStringLiteral("input.txt"));
            if (!fixtures::writeFile(path, bytes))
                return nullptr;
            return TextInputStream::open(platform::FolderItem(path));
        }
        case Source::Buffer: {
            auto buffer = std::make_unique<QBuffer>();
            buffer->setData(bytes.data(), static_cast<qsizetype>(bytes.size()));
            // A QBuffer must be opened before it can be read; setData does not open it.
            buffer->open(QIODevice::ReadOnly);
            return std::make_unique<TextInputStream>(std::move(buffer), "Puffer");
        }
        case Source::Trickle1:
            return std::make_unique<TextInputStream>(std::make_unique<TrickleDevice>(bytes, 1), "1");
        case Source::Trickle3:
            return std::make_unique<TextInputStream>(std::make_unique<TrickleDevice>(bytes, 3), "3");
        case Source::Trickle4099:
            return std::make_unique<TextInputStream>(std::make_unique<TrickleDevice>(bytes, 4099),
                                                     "4099");
        }
        return nullptr;
    }

private:
    // The directory and its input file go away with the Sources object, so tests keep it alive
    // while the stream reads.
    QTemporaryDir dir_;
};

// Reads as the export reader does: read first, then test for the end.
std::vector<std::string> readAll(TextInputStream& stream)
{
    // Because readLine comes before the eof test, empty input yields one empty line, and eof()
    // must turn true as soon as the last line is handed out, or an extra empty line would appear.
    std::vector<std::string> lines;
    do {
        lines.emplace_back(stream.readLine());
    } while (!stream.eof());
    return lines;
}

// Long lines make failure output unreadable; show them by length and ends.
std::string describe(const std::vector<std::string>& lines)
{
    std::string out = "[";
    for (const std::string& l : lines) {
        // A line over 40 bytes is shown as its length plus its first and last three bytes; for
        // example, kChunk - 1 bytes of 'a' print as <1048575 bytes aaa...aaa>.
        if (l.size() > 40)
            out += "<" + std::to_string(l.size()) + " bytes " + l.substr(0, 3) + "..."
                 + l.substr(l.size() - 3) + ">";
        else
            out += "\"" + l + "\"";
        out += ", ";
    }
    return out + "]";
}

struct LineRow {
    friend void PrintTo(const LineRow& row, std::ostream* os) { *os << row.name; }
    std::string name;
    std::string bytes;
    std::vector<std::string> lines;
};

class LineSplitting : public testing::TestWithParam<std::tuple<LineRow, Source>> {};

TEST_P(LineSplitting, BytesGiveTheseLines)
{
    const auto& [row, source] = GetParam();
    Sources sources;
    const auto stream = sources.open(source, row.bytes);
    ASSERT_TRUE(stream);
    const std::vector<std::string> lines = readAll(*stream);
    EXPECT_EQ(lines, row.lines) << describe(lines) << " expected " << describe(row.lines);
    // Asking eof() again after the last line must still give true.
    EXPECT_TRUE(stream->eof()) << "the end stays the end";
}

std::string rowAndSource(const testing::TestParamInfo<std::tuple<LineRow, Source>>& info)
{
    // Gives names such as CrSeparates_Trickle3, unique across each suite's combinations.
    return std::get<0>(info.param).name + "_" + sourceName(std::get<1>(info.param));
}

// A CR directly followed by LF ends one line, and any other CR or LF ends one on its own. A
// terminator at the very end adds no line, so LF CR counts as two terminators and CR CR LF as two.
const std::vector<LineRow> kShortRows = {
    {"EmptyInputIsOneEmptyLine", "", {""}},
    {"OneLineWithoutTerminator", "abc", {"abc"}},
    {"LfAtEndAddsNoLine", "abc\n", {"abc"}},
    {"CrAtEndAddsNoLine", "abc\r", {"abc"}},
    {"CrLfAtEndAddsNoLine", "abc\r\n", {"abc"}},
    {"LfSeparates", "a\nb", {"a", "b"}},
    {"CrSeparates", "a\rb", {"a", "b"}},
    {"CrLfIsOneTerminator", "a\r\nb", {"a", "b"}},
    {"LfCrIsTwoTerminators", "a\n\rb", {"a", "", "b"}},
    {"TwoCrsGiveAnEmptyLine", "a\r\rb", {"a", "", "b"}},
    {"TwoLfsGiveAnEmptyLine", "a\n\nb", {"a", "", "b"}},
    {"TwoCrLfsGiveAnEmptyLine", "a\r\n\r\nb", {"a", "", "b"}},
    {"CrCrLf", "a\r\r\nb", {"a", "", "b"}},
    {"LoneLf", "\n", {""}},
    {"LoneCrLf", "\r\n", {""}},
    {"TwoLfs", "\n\n", {"", ""}},
    {"EmptyLineAtEnd", "a\n\n", {"a", ""}},
    {"EmptyFirstLine", "\na", {"", "a"}},
    {"MixedTerminators", "1\r2\n3\r\n4\n\r5", {"1", "2", "3", "4", "", "5"}},
    {"BlanksAndTabsStay", " a \t\n\tb ", {" a \t", "\tb "}},
    {"NulByteIsText", std::string("a\0b\nc", 5), {std::string("a\0b", 3), "c"}},
};

INSTANTIATE_TEST_SUITE_P(Short, LineSplitting,
                         testing::Combine(testing::ValuesIn(kShortRows),
                                          testing::Values(Source::File, Source::Buffer,
                                                          Source::Trickle1, Source::Trickle3)),
                         rowAndSource);

std::string repeat(std::size_t n, char c)
{
    return std::string(n, c);
}

// Rows where the 1 MiB read chunk ends at the terminator, or inside a line.
const std::vector<LineRow> kChunkRows = {
    {"CrLfSplitAcrossChunks", repeat(kChunk - 1, 'a') + "\r\nb", {repeat(kChunk - 1, 'a'), "b"}},
    {"CrEndsChunkTextFollows", repeat(kChunk - 1, 'a') + "\rb", {repeat(kChunk - 1, 'a'), "b"}},
    {"CrEndsChunkAndInput", repeat(kChunk - 1, 'a') + "\r", {repeat(kChunk - 1, 'a')}},
    {"CrLfSplitAcrossChunksEndsInput", repeat(kChunk - 1, 'a') + "\r\n", {repeat(kChunk - 1, 'a')}},
    {"CrEndsChunkCrLfFollows", repeat(kChunk - 1, 'a') + "\r\r\nb",
     {repeat(kChunk - 1, 'a'), "", "b"}},
    {"CrCrAcrossChunks", repeat(kChunk - 2, 'a') + "\r\r\nb", {repeat(kChunk - 2, 'a'), "", "b"}},
    {"LfStartsSecondChunk", repeat(kChunk, 'a') + "\nb", {repeat(kChunk, 'a'), "b"}},
    {"LineEndsExactlyAtChunkEnd", repeat(kChunk - 1, 'a') + "\n" + "b", {repeat(kChunk - 1, 'a'), "b"}},
    {"LineLongerThanAChunk", repeat(kChunk * 5 / 2, 'x') + "\r\ny", {repeat(kChunk * 5 / 2, 'x'), "y"}},
    {"LineOfThreeChunksWithoutTerminator", repeat(3 * kChunk, 'x'), {repeat(3 * kChunk, 'x')}},
    {"ShortLinesAroundALongOne", "a\n" + repeat(2 * kChunk + 7, 'x') + "\rb\r\n",
     {"a", repeat(2 * kChunk + 7, 'x'), "b"}},
};

// With kChunk - 1 bytes of text, the CR is the last byte of the first chunk and its LF is the
// first byte of the next, so the stream cannot settle the CR until more input or the end arrives.
// kChunk * 5 / 2 is 2621440 bytes, a line spanning three chunks.
INSTANTIATE_TEST_SUITE_P(ChunkBoundary, LineSplitting,
                         testing::Combine(testing::ValuesIn(kChunkRows),
                                          testing::Values(Source::File, Source::Buffer,
                                                          Source::Trickle4099)),
                         rowAndSource);

// Many lines of every length and terminator, over several chunks: the
// stream remembers where the next CR and LF are, and that memory must stay
// right across lines and chunks.
class ManyLines : public testing::TestWithParam<Source> {};

// A fixed seed yields the same input on every run, so a failing line index can be reproduced.
TEST_P(ManyLines, EveryLineComesBackInOrder)
{
    std::mt19937 random(4711);
    const char* const terminators[] = {"\r", "\n", "\r\n"};
    std::string bytes;
    std::vector<std::string> expected;
    while (bytes.size() < 3 * kChunk) {
        // About one line in eight is up to 19999 bytes long and the rest are under 60, so short
        // lines crowd many terminators into each chunk while long ones cross chunk ends.
        const std::size_t length = random() % 8 == 0 ? random() % 20000 : random() % 60;
        std::string line(length, 'x');
        for (char& c : line)
            c = static_cast<char>('a' + random() % 26);
        // Runs of one kind of terminator, then another; but a CR, an empty
        // line and an LF would be one CR LF.
        const char* terminator = terminators[(expected.size() / 50 + random() % 2) % 3];
        if (line.empty() && !bytes.empty() && bytes.back() == '\r' && *terminator == '\n')
            terminator = "\r";
        bytes += line;
        bytes += terminator;
        expected.push_back(std::move(line));
    }
    Sources sources;
    const auto stream = sources.open(GetParam(), bytes);
    ASSERT_TRUE(stream);
    const std::vector<std::string> lines = readAll(*stream);
    // The sizes are asserted first so the loop can index both vectors alike.
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        ASSERT_EQ(lines[i], expected[i]) << "line " << i;
}

INSTANTIATE_TEST_SUITE_P(Sources, ManyLines,
                         testing::Values(Source::File, Source::Buffer, Source::Trickle4099),
                         [](const testing::TestParamInfo<Source>& info) {
                             return sourceName(info.param);
                         });

// --- character set -----------------------------------------------------------

TEST(TextInputStreamEncoding, Utf8UntilSetThenMacRoman)
{
    Sources sources;
    const auto stream = sources.open(Source::Buffer, "M\xC3\xBC" "ller\nM\x9F" "ller\n");
    // Without setEncoding the stream reads UTF-8 and passes the bytes through; after the switch,
    // the single Mac Roman byte on the second line decodes to the same text.
    EXPECT_EQ(stream->readLine(), "M\xC3\xBC" "ller");
    stream->setEncoding(Encoding::MacRoman);
    EXPECT_EQ(stream->readLine(), "M\xC3\xBC" "ller");
}

// The stream decodes a chunk ahead of the lines it hands out; a change of
// encoding must still take effect at the next line, also where the lines
// before it decoded to more bytes than they were read as.
TEST(TextInputStreamEncoding, ChangedBetweenLinesOfOneChunk)
{
    Sources sources;
    // The first line's two high bytes decode to five, so the decoded text runs ahead of the raw
    // bytes, yet each next line must still start at the right raw position and use the encoding
    // set just before it.
    const auto stream = sources.open(Source::Buffer, "\x9F\xDB;x\r\nM\xC3\xBC" "ller\n\x9F\xDB\r\n\xDB");
    stream->setEncoding(Encoding::MacRoman);
    EXPECT_EQ(stream->readLine(), "\xC3\xBC\xE2\x82\xAC;x");
    stream->setEncoding(Encoding::Utf8);
    EXPECT_EQ(stream->readLine(), "M\xC3\xBC" "ller");
    stream->setEncoding(Encoding::MacRoman);
    EXPECT_EQ(stream->readLine(), "\xC3\xBC\xE2\x82\xAC");
    stream->setEncoding(Encoding::Utf8);
    // Under UTF-8 the lone high byte is passed through as it stands, as the Utf8 decode test
    // expects for every byte.
    EXPECT_EQ(stream->readLine(), "\xDB");
    EXPECT_TRUE(stream->eof());
}

TEST(TextInputStreamEncoding, MacRomanSetBeforeTheFirstRead)
{
    Sources sources;
    const auto stream = sources.open(Source::File, "M\x9F" "ller;\xDB\r\nM\xC3\xBC" "ller");
    stream->setEncoding(Encoding::MacRoman);
    EXPECT_EQ(readAll(*stream), (std::vector<std::string>{"M\xC3\xBC" "ller;\xE2\x82\xAC",
                                                          "M\xE2\x88\x9A\xC2\xBA" "ller"}));
}

// A line that spans chunks is decoded as a whole, so a multi-byte character
// split by the chunk end comes out intact.
TEST(TextInputStreamEncoding, CharacterSplitAcrossChunks)
{
    Sources sources;
    const auto stream = sources.open(Source::Trickle1, "\xE2\x82\xAC\x9F\n");
    EXPECT_EQ(stream->readLine(), "\xE2\x82\xAC\x9F");
}

// --- failures ----------------------------------------------------------------

TEST(TextInputStreamFailure, ReadErrorRaisesIOExceptionWithCode)
{
    TextInputStream stream(std::make_unique<TrickleDevice>("", 10, true), "/pfad/export.csv");
    try {
        (void)stream.readLine();
        FAIL() << "no exception";
    } catch (const platform::IOException& e) {
        EXPECT_NE(e.code(), 0);
        EXPECT_EQ(stream.lastErrorCode(), e.code());
        EXPECT_NE(std::string(e.what()).find("/pfad/export.csv"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Lesefehler auf dem Ger\xC3\xA4t"), std::string::npos)
            << e.what();
    }
}

TEST(TextInputStreamFailure, LinesBeforeTheErrorAreDelivered)
{
    // The test expects the two lines already delivered before the failure to come out intact, with
    // the error surfacing only at the eof() after the second line.
    TextInputStream stream(std::make_unique<TrickleDevice>("eins\nzwei\n", 100, true), "x");
    EXPECT_EQ(stream.readLine(), "eins");
    EXPECT_EQ(stream.lastErrorCode(), 0);
    EXPECT_EQ(stream.readLine(), "zwei");
    EXPECT_THROW((void)stream.eof(), platform::IOException);
    EXPECT_NE(stream.lastErrorCode(), 0);
}

class TextInputStreamOpen : public testing::Test {
protected:
    // Opens `path` expecting a failure with `expectedCode` (any code but 0
    // where that is 0); its message.
    std::string openFails(const QString& path, int expectedCode = 0)
    {
        const platform::FolderItem item(path);
        try {
            (void)TextInputStream::open(item);
        } catch (const platform::IOException& e) {
            EXPECT_NE(e.code(), 0) << e.what();
            if (expectedCode != 0) {
                EXPECT_EQ(e.code(), expectedCode) << e.what();
            }
            // Every open failure must name the item's native path.
            EXPECT_NE(std::string(e.what()).find(item.nativePath()), std::string::npos) << e.what();
            return e.what();
        }
        ADD_FAILURE() << "no exception";
        return {};
    }

    QTemporaryDir dir;
};

TEST_F(TextInputStreamOpen, MissingFileNamesPathAndReason)
{
    const std::string message = openFails(dir.filePath("fehlt.csv"), ENOENT);
    EXPECT_NE(message.find("kann nicht ge\xC3\xB6" "ffnet werden"), std::string::npos) << message;
    EXPECT_NE(message.find(qt_error_string(ENOENT).toStdString()), std::string::npos) << message;
}

TEST_F(TextInputStreamOpen, FolderIsRefused)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("ordner"));
    const std::string message = openFails(dir.filePath("ordner"), EISDIR);
    EXPECT_NE(message.find("Es ist ein Ordner."), std::string::npos) << message;
}

// A pipe without a writer would block a plain open or read for ever. The
// reason must be the pipe, whatever an earlier call left in errno.
TEST_F(TextInputStreamOpen, PipeIsRefusedAtOnce)
{
    const QString fifo = dir.filePath("pipe.csv");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // errno is preset to ENOENT, so a message built from a stale errno would contain that text,
    // which the last check rules out.
    errno = ENOENT;
    const std::string message = openFails(fifo);
    EXPECT_NE(message.find("Es ist keine gew\xC3\xB6hnliche Datei."), std::string::npos) << message;
    EXPECT_EQ(message.find(qt_error_string(ENOENT).toStdString()), std::string::npos) << message;
}

TEST_F(TextInputStreamOpen, UnreadableFileNamesReason)
{
    const QString path = dir.filePath("gesperrt.csv");
    ASSERT_TRUE(fixtures::writeFile(path, "x"));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
    // A user who can read a file of mode 0, such as root, would make the check meaningless, so the
    // test is skipped.
    if (::access(QFile::encodeName(path).constData(), R_OK) == 0)
        GTEST_SKIP() << "file modes do not apply to this user";
    const std::string message = openFails(path, EACCES);
    EXPECT_NE(message.find(qt_error_string(EACCES).toStdString()), std::string::npos) << message;
}

TEST_F(TextInputStreamOpen, SizeOfAFileIsKnown)
{
    const QString path = dir.filePath("export.csv");
    ASSERT_TRUE(fixtures::writeFile(path, "Kopf\nZeile\n"));
    // Kopf plus LF is 5 bytes and Zeile plus LF is 6, giving 11.
    EXPECT_EQ(TextInputStream::open(platform::FolderItem(path))->size(), 11);
}

} // namespace
