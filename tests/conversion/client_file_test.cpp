/*
 * Tests how Fenster1Konvertierung::buchung_erzeugen writes the client file, with ScriptedServices
 * standing in for the save dialog, messages and quitting, and a temporary folder as the
 * destination. The fixture fills the window's line list as a finished reading would, and each test
 * scripts the dialog's answer. The checks then look at the written bytes, the folder's entries and
 * the services' log. The parametrised suites cover input that yields no record and a destination
 * that cannot be written.
 */
#include "conversion/fenster1_konvertierung.h"

#include "platform/exceptions.h"

#include "file_fixtures.h"
#include "scripted_services.h"

#include <QDirIterator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {


class BuchungErzeugen : public testing::Test {
protected:
    // Stands for a completed reading of these lines, header first.
    void read(const std::vector<std::string>& lines)
    {
        window.zeilen.removeAll();
        for (const std::string& line : lines)
            window.zeilen.append(line);
        window.anz_zeilen = window.zeilen.lastIndex();
    }
    QString destination() const { return dir.filePath("KLIENTEN.TAB"); }

    QTemporaryDir dir;
    ScriptedServices services;
    Fenster1Konvertierung window;
};

TEST_F(BuchungErzeugen, AsksForTheDestinationWithTypeAndName)
{
    read({"Nachname;BLZ", "Meier;1"});
    services.saveAnswers = {destination()};
    window.buchung_erzeugen();
    ASSERT_EQ(services.saveRequests.size(), 1u);
    EXPECT_EQ(services.saveRequests[0].typeHint, "text/plain");
    EXPECT_EQ(services.saveRequests[0].suggestedName, "KLIENTEN.TAB");
    EXPECT_TRUE(services.openRequests.empty());
}

TEST_F(BuchungErzeugen, WritesEveryRecordWithLfThenSaysFertigAndQuits)
{
    read({"Nachname;BLZ;Ort", "M\xC3\xBCller;1;K\xC3\xB6ln", "Schulz;00000000;Bonn", "Lang;2;Ulm"});
    services.saveAnswers = {destination()};
    window.buchung_erzeugen();
    // UTF-8 without a byte order mark, LF after every record, the last too.
    EXPECT_EQ(fixtures::readFile(destination()),
              "CLIENT\tM\xC3\xBCller\t\t1\t\tK\xC3\xB6ln\t\t \n"
              "CLIENT\tLang\t\t2\t\tUlm\t\t \n");
    // "Fertig" only once the file is complete, and the quit only after it.
    EXPECT_EQ(services.log, (std::vector<std::string>{"save text/plain KLIENTEN.TAB", "message Fertig",
                                                      "quit 0"}));
    // The destination is the folder's only entry, so no other file, temporary or otherwise, stays
    // beside it.
    EXPECT_EQ(fixtures::entryNames(dir.path()), QStringList{"KLIENTEN.TAB"});
}

TEST_F(BuchungErzeugen, OneRecordGivesOneLine)
{
    read({"Nachname;BLZ", "Meier;1"});
    services.saveAnswers = {destination()};
    window.buchung_erzeugen();
    // Absent columns still get their TAB, so Konto, Strasse, Ort and Kommentar leave empty fields
    // between the tabs.
    EXPECT_EQ(fixtures::readFile(destination()), "CLIENT\tMeier\t\t1\t\t\t\t \n");
}

struct EmptyRow {
    friend void PrintTo(const EmptyRow& row, std::ostream* os) { *os << row.name; }
    std::string name;
    std::vector<std::string> lines;
};

// Runs the same expectations for each EmptyRow; the second row's lines all carry a bank code of
// eight zeros, which drops them.
class NoRecords : public BuchungErzeugen, public testing::WithParamInterface<EmptyRow> {};

TEST_P(NoRecords, StillCreatesAnEmptyFileSaysFertigAndQuits)
{
    read(GetParam().lines);
    services.saveAnswers = {destination()};
    window.buchung_erzeugen();
    ASSERT_TRUE(QFileInfo::exists(destination()));
    EXPECT_EQ(QFileInfo(destination()).size(), 0);
    EXPECT_EQ(services.log, (std::vector<std::string>{"save text/plain KLIENTEN.TAB", "message Fertig",
                                                      "quit 0"}));
}

INSTANTIATE_TEST_SUITE_P(Rows, NoRecords,
                         testing::Values(EmptyRow{"HeaderOnly", {"Nachname;BLZ"}},
                                         EmptyRow{"EveryLineDropped",
                                                  {"BLZ;Nachname", "00000000;A", "00000000;B"}}),
                         [](const testing::TestParamInfo<EmptyRow>& info) { return info.param.name; });

TEST_F(BuchungErzeugen, CancelledDialogWritesNothingAndSaysNothing)
{
    read({"Nachname;BLZ", "Meier;1"});
    // A nullopt is the scripted answer for a cancelled dialog.
    services.saveAnswers = {std::nullopt};
    window.buchung_erzeugen();
    EXPECT_TRUE(fixtures::entryNames(dir.path()).isEmpty());
    EXPECT_TRUE(services.messages.empty());
    EXPECT_TRUE(services.quits.empty());
    // The window keeps its lines for the next attempt.
    EXPECT_EQ(window.zeilen.lastIndex(), 1);
    EXPECT_EQ(window.anz_zeilen, 1);
}

TEST_F(BuchungErzeugen, ExistingDestinationIsReplaced)
{
    // The old file is some 5,000 bytes longer than the new record, so any leftover would show
    // after the new content.
    ASSERT_TRUE(fixtures::writeFile(destination(), "CLIENT\talt\n" + std::string(5000, 'x') + "\n"));
    read({"Nachname;BLZ", "Meier;1"});
    services.saveAnswers = {destination()};
    window.buchung_erzeugen();
    EXPECT_EQ(fixtures::readFile(destination()), "CLIENT\tMeier\t\t1\t\t\t\t \n");
    EXPECT_EQ(fixtures::entryNames(dir.path()), QStringList{"KLIENTEN.TAB"});
}

// Without a header line there is nothing to convert; the failure comes before
// anything is asked.
TEST_F(BuchungErzeugen, NoHeaderFailsBeforeTheDialog)
{
    // read() is not called, so the window's lines are as the fixture created them.
    EXPECT_THROW(window.buchung_erzeugen(), platform::OutOfBoundsException);
    EXPECT_TRUE(services.saveRequests.empty());
    EXPECT_TRUE(services.messages.empty());
    EXPECT_TRUE(services.quits.empty());
}

// --- the client file cannot be written ---------------------------------------------

struct FailureRow {
    friend void PrintTo(const FailureRow& row, std::ostream* os) { *os << row.name; }
    std::string name;
    // Prepares the folder and gives the destination.
    std::function<QString(const QString& root)> prepare;
    int reason;        // errno whose text the message carries
    rlim_t sizeLimit;  // 0: none
    int dataLines;
};

class WriteFailure : public BuchungErzeugen, public testing::WithParamInterface<FailureRow> {
protected:
    // Gives the folders their write permission back so that the temporary directory can be
    // removed.
    void TearDown() override { fixtures::makeFoldersWritable(dir.path()); }
};

TEST_P(WriteFailure, RaisesLeavesTheFolderAsItWasAndDoesNotQuit)
{
    const FailureRow& row = GetParam();
    const QString target = row.prepare(dir.path());
    // Folder modes do not restrict some users, such as the superuser, so the read-only case is
    // skipped where they are ignored.
    if (row.name == "ReadOnlyFolder" && fixtures::permissionsAreIgnored(QFileInfo(target).path()))
        GTEST_SKIP() << "folder modes do not apply to this user";
    std::vector<std::string> lines{"Nachname;BLZ;Kommentar"};
    for (int i = 0; i < row.dataLines; ++i)
        lines.push_back("Name " + std::to_string(i) + ";" + std::to_string(10000000 + i) + ";"
                        + std::string(100, 'k'));
    read(lines);
    services.saveAnswers = {target};
    // Taken before the write, so it can show afterwards that nothing in the folder changed.
    const auto before = fixtures::snapshot(dir.path());

    std::optional<std::string> message;
    {
        // The optional limit is destroyed at the end of this block, before any check looks at the
        // folder.
        std::optional<fixtures::FileSizeLimit> limit;
        if (row.sizeLimit)
            limit.emplace(row.sizeLimit);
        try {
            window.buchung_erzeugen();
        } catch (const platform::IOException& e) {
            message = e.what();
            EXPECT_NE(e.code(), 0);
        }
    }
    ASSERT_TRUE(message) << "no IOException";
    EXPECT_NE(message->find(QDir::toNativeSeparators(target).toStdString()), std::string::npos)
        << *message;
    EXPECT_NE(message->find(qt_error_string(row.reason).toStdString()), std::string::npos) << *message;
    EXPECT_EQ(fixtures::snapshot(dir.path()), before) << "destination changed or a temporary file was left";
    EXPECT_TRUE(services.messages.empty());
    EXPECT_TRUE(services.quits.empty());
}

// Fields in order: name, folder preparation, expected errno, file-size limit, data lines. With
// 30,000 lines the records come to 3,978,890 bytes against a limit of 65,536. With 100 lines they
// come to 12,990 bytes against 1,000, which still exceeds the limit but by a far smaller amount.
INSTANTIATE_TEST_SUITE_P(
    Rows, WriteFailure,
    testing::Values(
        FailureRow{"FolderMissing", fixtures::inMissingFolder,
                   ENOENT, 0, 3},
        FailureRow{"FolderIsAFile",
                   fixtures::belowAFile,
                   ENOTDIR, 0, 3},
        FailureRow{"ReadOnlyFolder",
                   fixtures::inReadOnlyFolder,
                   EACCES, 0, 3},
        // More than the stream holds back, so that the disk fills up while the
        // records are written.
        FailureRow{"DiskFullWhileWriting", fixtures::withOldClientFile, EFBIG, 64 * 1024, 30000},
        FailureRow{"DiskFullAtTheEnd", fixtures::withOldClientFile, EFBIG, 1000, 100}),
    [](const testing::TestParamInfo<FailureRow>& info) { return info.param.name; });

} // namespace
