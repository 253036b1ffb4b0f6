/*
 * Tests a stream that is created for a FolderItem destination, fed lines with writeLine and
 * finished with close. The destination may appear or change only when close succeeds, and a stream
 * dropped without close must leave the folder exactly as it was, even after bytes have gone out.
 * Lines must end with LF and have no byte order mark, and a link at the destination is written
 * through. A table of prepared failures checks which of create, write or close raises IOException,
 * that the message names the native path and the reason, and that the folder snapshot is
 * unchanged.
 */
#include "platform/exceptions.h"
#include "platform/folder_item.h"
#include "platform/text_output_stream.h"

#include "file_fixtures.h"

#include <QDirIterator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <vector>

using platform::FolderItem;
using platform::TextOutputStream;

namespace {


// Runs the full sequence of create, one writeLine per line, then close; an exception from any step
// reaches the calling test.
void writeAll(const FolderItem& destination, const std::vector<std::string>& lines)
{
    const auto stream = TextOutputStream::create(destination);
    for (const std::string& line : lines)
        stream->writeLine(line);
    stream->close();
}

// Each test gets its own fresh temporary folder, which is removed with the fixture; path() names
// an entry inside it.
class TextOutputStreamTest : public testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(TextOutputStreamTest, EachLineEndsWithLfAsUtf8WithoutBom)
{
    // The expected bytes are the line bytes unchanged, each followed by exactly one "\n", so the
    // empty middle line becomes a bare "\n" and nothing comes before the first line.
    writeAll(FolderItem(path("KLIENTEN.TAB")), {"CLIENT\tM\xC3\xBCller\t \xE2\x82\xAC", "", "x"});
    EXPECT_EQ(fixtures::readFile(path("KLIENTEN.TAB")), "CLIENT\tM\xC3\xBCller\t \xE2\x82\xAC\n\nx\n");
}

TEST_F(TextOutputStreamTest, NoLinesGivesAnEmptyFile)
{
    writeAll(FolderItem(path("KLIENTEN.TAB")), {});
    // With no writeLine at all, close must still make the file, and the file must exist with size
    // 0 rather than be absent.
    ASSERT_TRUE(QFileInfo::exists(path("KLIENTEN.TAB")));
    EXPECT_EQ(QFileInfo(path("KLIENTEN.TAB")).size(), 0);
}

TEST_F(TextOutputStreamTest, ExistingFileIsReplacedWhole)
{
    // The old content is 10001 bytes, far longer than "neu\n", so writing in place without
    // truncating would leave old bytes behind; entryNames also shows that no staging file is left
    // next to it.
    ASSERT_TRUE(fixtures::writeFile(path("KLIENTEN.TAB"), std::string(10000, 'o') + "\n"));
    writeAll(FolderItem(path("KLIENTEN.TAB")), {"neu"});
    EXPECT_EQ(fixtures::readFile(path("KLIENTEN.TAB")), "neu\n");
    EXPECT_EQ(fixtures::entryNames(dir.path()), QStringList{"KLIENTEN.TAB"});
}

// Larger than the stream's buffer, so that lines go out before the close.
TEST_F(TextOutputStreamTest, LargeOutputArrivesComplete)
{
    // Line i is "CLIENT\t", its number and i % 300 'k's, so line lengths vary; the loop stops once
    // the expected text passes 3 MiB.
    std::vector<std::string> lines;
    std::string expected;
    for (int i = 0; expected.size() < (std::size_t{3} << 20); ++i) {
        lines.push_back("CLIENT\t" + std::to_string(i) + std::string(static_cast<std::size_t>(i % 300), 'k'));
        expected += lines.back() + "\n";
    }
    writeAll(FolderItem(path("KLIENTEN.TAB")), lines);
    // Comparing with == inside EXPECT_TRUE keeps a failure from printing megabytes of text.
    EXPECT_TRUE(fixtures::readFile(path("KLIENTEN.TAB")) == expected);
}

TEST_F(TextOutputStreamTest, DestinationChangesOnlyWhenClosed)
{
    ASSERT_TRUE(fixtures::writeFile(path("alt.tab"), "alt\n"));
    // Two streams are open at once, one for a name that does not exist yet and one for an existing
    // file; until close, neither name may show the new line.
    const auto fresh = TextOutputStream::create(FolderItem(path("neu.tab")));
    const auto replacing = TextOutputStream::create(FolderItem(path("alt.tab")));
    fresh->writeLine("neu");
    replacing->writeLine("neu");
    EXPECT_FALSE(QFileInfo::exists(path("neu.tab")));
    EXPECT_EQ(fixtures::readFile(path("alt.tab")), "alt\n");
    fresh->close();
    replacing->close();
    EXPECT_EQ(fixtures::readFile(path("neu.tab")), "neu\n");
    EXPECT_EQ(fixtures::readFile(path("alt.tab")), "neu\n");
    // Only the two destination names remain, so any staging file either stream used is gone after
    // close.
    EXPECT_EQ(fixtures::entryNames(dir.path()), (QStringList{"alt.tab", "neu.tab"}));
}

TEST_F(TextOutputStreamTest, DroppedWithoutCloseLeavesNoTrace)
{
    ASSERT_TRUE(fixtures::writeFile(path("alt.tab"), "alt\n"));
    // The snapshot is taken before any stream exists, so the final comparison catches any
    // leftover, including a file that already received data.
    const auto before = fixtures::snapshot(dir.path());
    {
        const auto fresh = TextOutputStream::create(FolderItem(path("neu.tab")));
        const auto replacing = TextOutputStream::create(FolderItem(path("alt.tab")));
        // A 2 MiB line goes past the stream's buffer, so bytes reach the disk before the stream is
        // destroyed without close.
        fresh->writeLine(std::string(std::size_t{2} << 20, 'x')); // goes out before the drop
        replacing->writeLine("neu");
    }
    EXPECT_EQ(fixtures::snapshot(dir.path()), before);
}

// A link at the destination is saved through: what it points to gets the
// lines, whether it stood there before or not, and the link stays a link.
class SavedThroughALink : public TextOutputStreamTest, public testing::WithParamInterface<bool> {};

TEST_P(SavedThroughALink, TheTargetGetsTheLinesAndTheLinkStays)
{
    // With true, the link target exists with old content; with false, the link points at nothing.
    if (GetParam()) {
        ASSERT_TRUE(fixtures::writeFile(path("ziel.tab"), "alt\n"));
    }
    ASSERT_TRUE(QFile::link(path("ziel.tab"), path("KLIENTEN.TAB")));
    writeAll(FolderItem(path("KLIENTEN.TAB")), {"neu"});
    // The link still names ziel.tab, so the save did not replace the link with a regular file.
    EXPECT_EQ(QFileInfo(path("KLIENTEN.TAB")).symLinkTarget(), path("ziel.tab"));
    EXPECT_EQ(fixtures::readFile(path("ziel.tab")), "neu\n");
    EXPECT_EQ(fixtures::entryNames(dir.path()), (QStringList{"KLIENTEN.TAB", "ziel.tab"}));
}

INSTANTIATE_TEST_SUITE_P(Links, SavedThroughALink, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "ToAFile" : "Dangling";
                         });

TEST_F(TextOutputStreamTest, WriteAfterCloseRaises)
{
    const auto stream = TextOutputStream::create(FolderItem(path("KLIENTEN.TAB")));
    stream->writeLine("eins");
    stream->close();
    // A write after close raises, and the file keeps only the line written before close.
    EXPECT_THROW(stream->writeLine("zwei"), platform::IOException);
    EXPECT_EQ(fixtures::readFile(path("KLIENTEN.TAB")), "eins\n");
}

TEST_F(TextOutputStreamTest, CloseAfterAFailedWriteRaisesToo)
{
    const auto stream = TextOutputStream::create(FolderItem(path("KLIENTEN.TAB")));
    {
        // The limit holds only for this block; each line is 1000 bytes with its LF, so 2000 lines
        // go far past 4096 bytes and some writeLine must raise.
        const fixtures::FileSizeLimit limit(4096);
        const std::string line(999, 'w');
        EXPECT_THROW(
            {
                for (int i = 0; i < 2000; ++i)
                    stream->writeLine(line);
            },
            platform::IOException);
    }
    // After a failed write, close must also raise, and the destination was never created.
    EXPECT_THROW(stream->close(), platform::IOException);
    EXPECT_FALSE(QFileInfo::exists(path("KLIENTEN.TAB")));
}

// --- failures ------------------------------------------------------------------

enum class Stage { Create, Write, Close };

// One failure case: how to prepare the folder, the step that must raise, the reason its message
// must carry, and an optional size limit and amount to write.
struct FailureRow {
    friend void PrintTo(const FailureRow& row, std::ostream* os) { *os << row.name; }
    std::string name;
    // Prepares the folder and gives the destination.
    std::function<QString(const QString& root)> prepare;
    Stage stage;
    int reason;          // errno whose text the message carries, unless
    const char* words;   // the message gives the reason in words of its own
    rlim_t sizeLimit;    // 0: none
    std::size_t bytes;   // written in lines of 1000
};

// Destinations that exist and are no regular file. Each must stay what it
// is: a save renames the new file over whatever stands at its place.
QString namedPipe(const QString& root)
{
    ::mkfifo(QFile::encodeName(root + "/KLIENTEN.TAB").constData(), 0644);
    return root + "/KLIENTEN.TAB";
}

QString linkToAPipe(const QString& root)
{
    // The pipe is made at KLIENTEN.TAB first, and verweis.tab then links to it, so the destination
    // reaches a non-regular file through a link.
    namedPipe(root);
    QFile::link(root + "/KLIENTEN.TAB", root + "/verweis.tab");
    return root + "/verweis.tab";
}

// A null device of the destination's own; only root may make one. Empty
// where this user may not.
QString deviceNode(const QString& root)
{
    const QString path = root + "/KLIENTEN.TAB";
    // mknod returns 0 only on success; otherwise the empty string makes the test skip.
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0
               ? path
               : QString();
}

QString folderInTheWay(const QString& root)
{
    // A folder with the destination's name stands where the file would go.
    QDir(root).mkdir("KLIENTEN.TAB");
    return root + "/KLIENTEN.TAB";
}

class TextOutputStreamFailure : public testing::TestWithParam<FailureRow> {
protected:
    // TearDown runs before the dir member is destroyed, so the folders are made writable again
    // while the temporary folder still exists.
    void TearDown() override { fixtures::makeFoldersWritable(dir.path()); }
    QTemporaryDir dir;
};

TEST_P(TextOutputStreamFailure, RaisesAndLeavesTheFolderAsItWas)
{
    const FailureRow& row = GetParam();
    // prepare builds the case inside the temporary folder and returns the destination; an empty
    // result means this user could not build it.
    const QString path = row.prepare(dir.path());
    if (path.isEmpty())
        GTEST_SKIP() << "this user may not make the destination";
    const FolderItem destination(path);
    // Where permissions are ignored for this user, as checked on the destination's parent folder,
    // a read-only folder would not make create fail, so that row is skipped.
    if (row.name == "ReadOnlyFolder" && fixtures::permissionsAreIgnored(QFileInfo(destination.path()).path()))
        GTEST_SKIP() << "folder modes do not apply to this user";
    const auto before = fixtures::snapshot(dir.path());

    std::optional<Stage> failedAt;
    std::string message;
    int code = 0;
    {
        // The limit lives only in this block, so it is lifted before the results are checked.
        std::optional<fixtures::FileSizeLimit> limit;
        if (row.sizeLimit)
            limit.emplace(row.sizeLimit);
        // stage is advanced just before each step, so the catch records the step that raised; a
        // throw from writeLine leaves it at Write.
        Stage stage = Stage::Create;
        try {
            const auto stream = TextOutputStream::create(destination);
            stage = Stage::Write;
            const std::string line(999, 'w');
            // Each line plus its LF is 1000 bytes, so written counts bytes: row.bytes of 10 writes
            // one line, and 3 << 20 (3145728) writes 3146 lines.
            for (std::size_t written = 0; written < row.bytes; written += 1000)
                stream->writeLine(line);
            stage = Stage::Close;
            stream->close();
        } catch (const platform::IOException& e) {
            failedAt = stage;
            message = e.what();
            code = e.code();
        }
    }
    ASSERT_TRUE(failedAt) << "no exception";
    EXPECT_EQ(*failedAt, row.stage);
    EXPECT_NE(code, 0);
    EXPECT_NE(message.find(destination.nativePath()), std::string::npos) << message;
    // Rows with words look for that exact phrase; the others look for the system's text for
    // row.reason as Qt formats it.
    const std::string reason = row.words ? row.words : qt_error_string(row.reason).toStdString();
    EXPECT_NE(message.find(reason), std::string::npos) << message;
    EXPECT_EQ(fixtures::snapshot(dir.path()), before);
}

// The two size-limit rows differ in where the failure must surface: 3 MiB against a 64 KiB limit
// must fail in writeLine, while 20000 bytes against 4096 must stay buffered until close fails.
INSTANTIATE_TEST_SUITE_P(
    Rows, TextOutputStreamFailure,
    testing::Values(
        FailureRow{"FolderMissing",
                   fixtures::inMissingFolder,
                   Stage::Create, ENOENT, nullptr, 0, 10},
        FailureRow{"FolderIsAFile",
                   fixtures::belowAFile,
                   Stage::Create, ENOTDIR, nullptr, 0, 10},
        FailureRow{"ReadOnlyFolder",
                   fixtures::inReadOnlyFolder,
                   Stage::Create, EACCES, nullptr, 0, 10},
        FailureRow{"NamedPipe", namedPipe, Stage::Create, 0, "Es ist keine gewöhnliche Datei.", 0, 10},
        FailureRow{"LinkToANamedPipe", linkToAPipe, Stage::Create, 0, "Es ist keine gewöhnliche Datei.", 0,
                   10},
        FailureRow{"DeviceNode", deviceNode, Stage::Create, 0, "Es ist keine gewöhnliche Datei.", 0, 10},
        FailureRow{"FolderInTheWay", folderInTheWay, Stage::Create, 0, "Es ist ein Ordner.", 0, 10},
        FailureRow{"DiskFullWhileWriting", fixtures::withOldClientFile, Stage::Write, EFBIG, nullptr,
                   64 * 1024, std::size_t{3} << 20},
        FailureRow{"DiskFullWhenClosing", fixtures::withOldClientFile, Stage::Close, EFBIG, nullptr, 4096,
                   20000}),
    [](const testing::TestParamInfo<FailureRow>& info) { return info.param.name; });

} // namespace
