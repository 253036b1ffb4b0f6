// The two buttons' handlers, with the dialogs answered by a script.

#include "shell_fixture.h"

#include "shell/fenster1.h"

#include "platform/class_description.h"
#include "platform/ui/push_button.h"

#include "file_fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

enum class Choice { Cancel, MissingFile, Folder, Export };
enum class Save { NotAsked, Cancel, ToFile };

struct PressCase {
    const char* name;
    Choice choice;
    Save save;
    // What the user meets, in order; "{path}" stands for the chosen file, and
    // an entry ending in "…" only begins the text shown.
    std::vector<std::string> log;
    std::int64_t lastLine; // zeilen's last index afterwards
    bool writes;           // the client file exists afterwards
};


void PrintTo(const PressCase& row, std::ostream* os)
{
    *os << row.name;
}

class FileButton : public ShellTest, public ::testing::WithParamInterface<PressCase> {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // "M\x9Fller" is Müller in Mac Roman; the second record's bank code
        // leaves it out.
        ASSERT_TRUE(fixtures::writeFile(dir.filePath(QStringLiteral("export.csv")),
                                        "BLZ;Kontonummer;Nachname;Strasse;Ort;Kommentar\r\n"
                                        "12345678;111;M\x9Fller;Weg 1;Ort;K\r\n"
                                        "00000000;2;X;Y;Z;W\r\n"));
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    }

    QString chosenPath(Choice choice) const
    {
        switch (choice) {
        case Choice::MissingFile:
            return dir.filePath(QStringLiteral("fehlt.csv"));
        case Choice::Folder:
            return dir.filePath(QStringLiteral("folder"));
        default:
            return dir.filePath(QStringLiteral("export.csv"));
        }
    }

    QTemporaryDir dir;
};

TEST_P(FileButton, AsksForTheExportAndConvertsOnlyWhatWasRead)
{
    const PressCase& c = GetParam();
    class Fenster1& window = openMainWindow();
    const QString chosen = chosenPath(c.choice);
    const QString output = dir.filePath(QStringLiteral("KLIENTEN.TAB"));

    // What an earlier press left behind.
    window.f.emplace(dir.filePath(QStringLiteral("frueher.csv")));
    platform::writeProperty(window, "zeilen", QStringList{"alt"});
    services.openAnswers.push_back(c.choice == Choice::Cancel ? std::nullopt : std::optional(chosen));
    if (c.save != Save::NotAsked)
        services.saveAnswers.push_back(c.save == Save::ToFile ? std::optional(output) : std::nullopt);

    window.btn_datei().click();

    EXPECT_TRUE(services.saveAnswers.empty());
    ASSERT_EQ(services.log.size(), c.log.size()) << ::testing::PrintToString(services.log);
    const std::string path = platform::FolderItem(chosen).nativePath();
    const std::string more = "…";
    for (std::size_t k = 0; k < c.log.size(); ++k) {
        std::string expected = c.log[k];
        if (const auto at = expected.find("{path}"); at != std::string::npos)
            expected.replace(at, 6, path);
        if (expected.ends_with(more)) {
            expected.resize(expected.size() - more.size());
            EXPECT_EQ(services.log[k].substr(0, expected.size()), expected);
        } else {
            EXPECT_EQ(services.log[k], expected);
        }
    }
    if (c.choice == Choice::Cancel)
        EXPECT_FALSE(window.f.has_value());
    else
        EXPECT_EQ(window.f, platform::FolderItem(chosen));
    EXPECT_EQ(window.zeilen.lastIndex(), c.lastLine);
    EXPECT_EQ(QFile::exists(output), c.writes);
    EXPECT_TRUE(window.isOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Presses, FileButton,
    ::testing::Values(
        PressCase{"CancelledDialog", Choice::Cancel, Save::NotAsked, {"open special/any"}, 0, false},
        // The missing-file message ends the press: there is nothing to convert.
        PressCase{"MissingFile", Choice::MissingFile, Save::NotAsked,
                  {"open special/any", "message Datei {path} ist nicht vorhanden"}, 0, false},
        PressCase{"UnreadableFile", Choice::Folder, Save::NotAsked,
                  {"open special/any", "message „Finorama-Datei auswählen“ ist fehlgeschlagen.\n\n…"},
                  -1, false},
        PressCase{"SaveCancelled", Choice::Export, Save::Cancel,
                  {"open special/any", "save text/plain KLIENTEN.TAB"}, 2, false},
        PressCase{"Converted", Choice::Export, Save::ToFile,
                  {"open special/any", "save text/plain KLIENTEN.TAB", "message Fertig", "quit 0"}, 2,
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

class Buttons : public ShellTest {
protected:
    // An export of these bytes in a folder of the test's own.
    QString exportOf(std::string_view bytes)
    {
        const QString path = dir.filePath(QStringLiteral("export.csv"));
        EXPECT_TRUE(fixtures::writeFile(path, bytes));
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(Buttons, TheConvertedFileHoldsTheRecordsOfTheExport)
{
    class Fenster1& window = openMainWindow();
    services.openAnswers.push_back(exportOf("BLZ;Kontonummer;Nachname\n12345678;111;M\x9Fller\n00000000;2;X\n"));
    const QString output = dir.filePath(QStringLiteral("KLIENTEN.TAB"));
    services.saveAnswers.push_back(output);

    window.btn_datei().click();

    EXPECT_EQ(fixtures::readFile(output), "CLIENT\tM\xC3\xBCller\t111\t12345678\t\t\t\t \n");
}

// A folder holding "export.csv", a regular file that claims 2^63 - 1 bytes
// and holds none. Only some file systems take a file that large (tmpfs does,
// ext4 does not); it is made in the first folder that does.
std::unique_ptr<QTemporaryDir> folderWithHugeSparseExport()
{
    for (const QString& base : {QDir::tempPath(), QStringLiteral("/dev/shm")}) {
        auto folder = std::make_unique<QTemporaryDir>(base + QStringLiteral("/huge-XXXXXX"));
        QFile file(folder->filePath(QStringLiteral("export.csv")));
        if (folder->isValid() && file.open(QIODevice::WriteOnly)
            && file.resize(std::numeric_limits<qint64>::max()))
            return folder;
    }
    return nullptr;
}

// Its lines could never be held: the press ends at once with the report of
// a lack of memory, asks for no destination and writes nothing.
TEST_F(Buttons, AnExportTooLargeToHoldEndsWithTheMemoryMessage)
{
    const std::unique_ptr<QTemporaryDir> folder = folderWithHugeSparseExport();
    if (!folder) {
#ifdef __linux__
        FAIL() << "neither the temporary folder nor /dev/shm takes a sparse file of 2^63 - 1 bytes";
#else
        GTEST_SKIP() << "no folder here takes a sparse file of 2^63 - 1 bytes";
#endif
    }
    class Fenster1& window = openMainWindow();
    services.openAnswers.push_back(folder->filePath(QStringLiteral("export.csv")));

    window.btn_datei().click();

    EXPECT_EQ(services.log,
              (std::vector<std::string>{"open special/any",
                                        "message „Finorama-Datei auswählen“ ist fehlgeschlagen.\n\n"
                                        "Der Arbeitsspeicher reicht nicht aus."}));
    EXPECT_EQ(fixtures::entryNames(folder->path()), QStringList{QStringLiteral("export.csv")});
    EXPECT_TRUE(window.isOpen());
}

TEST_F(Buttons, EveryPressOpensTheDialogAnewAndACancelEmptiesTheChoice)
{
    class Fenster1& window = openMainWindow();
    services.openAnswers = {exportOf("BLZ\n12345678\n"), std::nullopt};
    services.saveAnswers = {std::nullopt};

    window.btn_datei().click();
    ASSERT_TRUE(window.f.has_value());
    EXPECT_EQ(window.zeilen.lastIndex(), 1);
    window.btn_datei().click();

    EXPECT_EQ(services.openRequests.size(), 2u);
    EXPECT_FALSE(window.f.has_value());
    EXPECT_EQ(window.zeilen.lastIndex(), 1);
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(Buttons, EndeQuitsWithStatusZeroAndAsksNothing)
{
    class Fenster1& window = openMainWindow();
    window.f.emplace(QStringLiteral("/tmp/export.csv"));

    window.btn_quit().click();

    EXPECT_EQ(services.quits, std::vector<int>{0});
    EXPECT_TRUE(services.messages.empty());
    EXPECT_TRUE(services.openRequests.empty());
    EXPECT_TRUE(window.isOpen());
}

} // namespace
