// Qt's standard dialogs and boxes in German from Qt's own translation, read
// off the real widgets; and where the translation is missing, Qt's English
// texts and nothing broken.

#include "platform/ui/qt_translation.h"

#include "file_fixtures.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Checks that Qt's own dialogs and boxes show German once platform::installGermanQtTexts loads
// Qt's German catalogue, and keep Qt's English when no catalogue is found. Each row of kTexts
// builds a fresh widget through its shown function and reads the text off it. The QtTranslation
// fixture deletes every translator parented to the application after each test, so one test's
// German cannot reach the next. NoGermanQtTexts checks on the same children that a failed install
// leaves none behind.
QString fileDialogLabel(QFileDialog::AcceptMode mode, const char* name)
{
    QFileDialog dialog;
    // A native dialog has no Qt child widgets, so only Qt's widget dialog has labels that
    // findChild can find by object name.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    const auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name));
    // A missing label yields a readable placeholder that fails the comparison, instead of a null
    // dereference.
    return label ? label->text() : QStringLiteral("<no label %1>").arg(QLatin1String(name));
}

QString messageBoxButton(QMessageBox::StandardButton which)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Sichern unter"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // The box holds exactly Yes, No and Cancel, which are the only buttons kTexts asks for, so
    // button() finds each of them.
    return box.button(which)->text();
}

// A text of the standard dialogs as the user sees it, and what it reads in
// Qt's English and in its German translation.
struct QtText {
    const char* name;
    // Called anew in each test, so the text is read after the test has installed its translator or
    // failed to.
    QString (*shown)();
    const char* english;
    const char* german;
};

void PrintTo(const QtText& row, std::ostream* os)
{
    *os << row.name;
}

const QtText kTexts[] = {
    {"OpenDialogLookIn", [] { return fileDialogLabel(QFileDialog::AcceptOpen, "lookInLabel"); },
     "Look in:", "Suchen in:"},
    {"OpenDialogFileName", [] { return fileDialogLabel(QFileDialog::AcceptOpen, "fileNameLabel"); },
     "File &name:", "Datei&name:"},
    {"SaveDialogFileTypes",
     [] { return fileDialogLabel(QFileDialog::AcceptSave, "fileTypeLabel"); }, "Files of type:",
     "Dateien des Typs:"},
    {"BoxYes", [] { return messageBoxButton(QMessageBox::Yes); }, "&Yes", "&Ja"},
    {"BoxNo", [] { return messageBoxButton(QMessageBox::No); }, "&No", "&Nein"},
    {"BoxCancel", [] { return messageBoxButton(QMessageBox::Cancel); }, "Cancel", "Abbrechen"},
    // Asked by the save dialog itself before it replaces a file.
    {"ReplaceQuestion",
     [] {
         // No widget shows this text until the dialog asks, so it is looked up directly under the
         // QFileDialog context; the file name then fills %1 in either language.
         return QCoreApplication::translate("QFileDialog",
                                            "%1 already exists.\nDo you want to replace it?")
             .arg(QStringLiteral("KLIENTEN.TAB"));
     },
     "KLIENTEN.TAB already exists.\nDo you want to replace it?",
     "Die Datei KLIENTEN.TAB existiert bereits.\nSoll sie überschrieben werden?"},
};

// Every test leaves the application without translators, whatever it
// installed.
class QtTranslation : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Deleting a QTranslator removes it from the application, so afterwards no translation is
        // active.
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>())
            delete translator;
    }
};

class GermanQtText : public QtTranslation, public ::testing::WithParamInterface<QtText> {};

TEST_P(GermanQtText, IsGermanWithQtsTranslation)
{
    // Stops with the folder and the package to install when Qt's German catalogue is absent,
    // rather than failing every text separately.
    ASSERT_TRUE(
        platform::installGermanQtTexts(QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        << "no qtbase_de.qm in " << QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString()
        << " (package qt6-translations-l10n, installed by scripts/setup.sh)";
    EXPECT_EQ(GetParam().shown(), QString::fromUtf8(GetParam().german));
}

TEST_P(GermanQtText, StaysEnglishWithoutIt)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // An empty folder holds no German catalogue, so nothing may be installed and each text keeps
    // its English source.
    EXPECT_FALSE(platform::installGermanQtTexts(folder.path()));
    EXPECT_EQ(GetParam().shown(), QString::fromUtf8(GetParam().english));
}

INSTANTIATE_TEST_SUITE_P(Dialogs, GermanQtText, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

// Folders in which no translation can be found: each leaves the application
// as it was.
struct MissingTranslation {
    const char* name;
    bool (*prepare)(const QString& folder); // fills the folder; false on failure
    const char* subfolder;                  // looked in instead of the folder itself
};

void PrintTo(const MissingTranslation& row, std::ostream* os)
{
    *os << row.name;
}

class NoGermanQtTexts : public QtTranslation,
                        public ::testing::WithParamInterface<MissingTranslation> {};

TEST_P(NoGermanQtTexts, InstallNothingAndChangeNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(GetParam().prepare(folder.path()));

    // With an empty subfolder this is the temporary folder itself; "fehlt" names a folder that is
    // never created.
    const QString lookIn = folder.filePath(QString::fromLatin1(GetParam().subfolder));
    EXPECT_FALSE(platform::installGermanQtTexts(lookIn));

    EXPECT_TRUE(QCoreApplication::instance()->findChildren<QTranslator*>().isEmpty());
    // A standard-button text that a German catalogue would translate must still read "&Yes".
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, NoGermanQtTexts,
    ::testing::Values(
        MissingTranslation{"Empty", [](const QString&) { return true; }, ""},
        MissingTranslation{"NotThere", [](const QString&) { return true; }, "fehlt"},
        MissingTranslation{"OtherLanguagesOnly",
                           [](const QString& folder) {
                               // Needs Qt's French catalogue in the system's translations folder;
                               // without it, prepare returns false and the test stops.
                               return QFile::copy(
                                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)
                                       + QStringLiteral("/qtbase_fr.qm"),
                                   folder + QStringLiteral("/qtbase_fr.qm"));
                           },
                           ""},
        MissingTranslation{"FileIsNoTranslation",
                           [](const QString& folder) {
                               // Carries the German catalogue's name but not its format, so the
                               // file name alone must not count as a translation.
                               return fixtures::writeFile(folder + QStringLiteral("/qtbase_de.qm"),
                                                          "kein Katalog\n");
                           },
                           ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
