// The export file read by Laden and the client file written by
// buchung_erzeugen, as the file button runs them.
#include "conversion/fenster1_konvertierung.h"

#include "file_fixtures.h"
#include "scripted_services.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RoundTrip : public testing::Test {
protected:
    QString exportFile(std::string_view bytes)
    {
        const QString path = dir.filePath("Finorama Export.csv");
        EXPECT_TRUE(fixtures::writeFile(path, bytes));
        return path;
    }
    QString clientFile() const { return dir.filePath("KLIENTEN.TAB"); }

    // What the file button does once a file has been chosen.
    void convert(const QString& chosen)
    {
        window.f = platform::FolderItem(chosen);
        if (window.Laden())
            window.buchung_erzeugen();
    }

    QTemporaryDir dir;
    ScriptedServices services;
    Fenster1Konvertierung window;
};

// A Mac Roman export with CR LF, quoted names and values, a line to drop, a
// TAB in a value, a blank line and a short line.
const std::string kExport =
    "\"Vorname\";\"Nachname\";\"Strasse\";\"Ort\";\"BLZ\";\"KtoNummer\";\"Kommentar\"\r\n"
    "Hans;M\x9F" "ller;Hauptstra\xA7" "e 1;K\x9Aln;37050198;123456;\"Stammkunde; seit 1999\"  \r\n"
    "Eva;Schulz;Ring 2;Bonn;00000000;1;gesperrt\r\n"
    "Otto;\"Lang\";Weg\t3;Ulm;0000000;  ;\"Text  \"\r\n"
    "   \r\n"
    "Ida;Kurz\r\n";

const std::string kClientFile =
    "CLIENT\tM\xC3\xBCller\t123456\t37050198\tHauptstra\xC3\x9F" "e 1\tK\xC3\xB6ln\tStammkunde\t \n"
    "CLIENT\tLang\t  \t0000000\tWeg 3\tUlm\tText  \t \n"
    "CLIENT\t\t\t\t\t\t\t \n"
    "CLIENT\tKurz\t\t\t\t\t\t \n";

TEST_F(RoundTrip, ExportBecomesTheClientFile)
{
    services.saveAnswers = {clientFile()};
    convert(exportFile(kExport));
    EXPECT_EQ(fixtures::readFile(clientFile()), kClientFile);
    EXPECT_EQ(window.anz_zeilen, 5);
    EXPECT_EQ(services.log, (std::vector<std::string>{"save text/plain KLIENTEN.TAB", "message Fertig",
                                                      "quit 0"}));
}

TEST_F(RoundTrip, SameExportWithCrOnlyGivesTheSameFile)
{
    std::string crOnly;
    for (const char c : kExport)
        if (c != '\n')
            crOnly += c;
    services.saveAnswers = {clientFile()};
    convert(exportFile(crOnly));
    EXPECT_EQ(fixtures::readFile(clientFile()), kClientFile);
}

TEST_F(RoundTrip, EmptyExportGivesAnEmptyClientFile)
{
    services.saveAnswers = {clientFile()};
    convert(exportFile(""));
    EXPECT_EQ(window.anz_zeilen, 0);
    ASSERT_TRUE(QFileInfo::exists(clientFile()));
    EXPECT_EQ(QFileInfo(clientFile()).size(), 0);
    EXPECT_EQ(services.log, (std::vector<std::string>{"save text/plain KLIENTEN.TAB", "message Fertig",
                                                      "quit 0"}));
}

// Closing the save dialog keeps the program running; the next press of the
// file button starts over and then writes the file.
TEST_F(RoundTrip, CancelledThenDoneOnTheNextAttempt)
{
    const QString chosen = exportFile(kExport);
    services.saveAnswers = {std::nullopt, clientFile()};
    convert(chosen);
    EXPECT_EQ(fixtures::entryNames(dir.path()), QStringList{"Finorama Export.csv"});
    EXPECT_TRUE(services.messages.empty());
    EXPECT_TRUE(services.quits.empty());

    convert(chosen);
    EXPECT_EQ(fixtures::readFile(clientFile()), kClientFile);
    EXPECT_EQ(services.log, (std::vector<std::string>{"save text/plain KLIENTEN.TAB",
                                                      "save text/plain KLIENTEN.TAB", "message Fertig",
                                                      "quit 0"}));
}

// After the message about a missing file nothing else happens: no dialog, no
// file, no quit; and neither an earlier reading's lines are converted.
TEST_F(RoundTrip, MissingExportStopsAfterTheMessage)
{
    const QString earlier = exportFile(kExport);
    services.saveAnswers = {std::nullopt};
    convert(earlier);
    ASSERT_EQ(services.saveRequests.size(), 1u);

    const QString missing = dir.filePath("weg.csv");
    convert(missing);
    EXPECT_EQ(services.messages,
              std::vector<std::string>{"Datei " + QDir::toNativeSeparators(missing).toStdString()
                                       + " ist nicht vorhanden"});
    EXPECT_EQ(services.saveRequests.size(), 1u);
    EXPECT_TRUE(services.quits.empty());
    EXPECT_EQ(fixtures::entryNames(dir.path()), QStringList{"Finorama Export.csv"});
}

TEST_F(RoundTrip, LargeExportOverSeveralReadChunks)
{
    std::string bytes = "BLZ;Nachname;Ort;Kommentar\r\n";
    std::string expected;
    for (int i = 0; bytes.size() < (std::size_t{5} << 20); ++i) {
        const std::string blz = i % 5 == 0 ? "00000000" : std::to_string(20000000 + i);
        bytes += blz + ";M\x9F" "ller " + std::to_string(i) + ";\"K\x9Aln\";" + std::string(i % 150, 'c')
               + (i % 3 == 0 ? "\r" : i % 3 == 1 ? "\n" : "\r\n");
        if (i % 5 != 0)
            expected += "CLIENT\tM\xC3\xBCller " + std::to_string(i) + "\t\t" + blz + "\t\tK\xC3\xB6ln\t"
                      + std::string(i % 150, 'c') + "\t \n";
    }
    services.saveAnswers = {clientFile()};
    convert(exportFile(bytes));
    EXPECT_TRUE(fixtures::readFile(clientFile()) == expected);
    EXPECT_EQ(services.quits, std::vector<int>{0});
}

} // namespace
