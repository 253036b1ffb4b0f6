// The program's file-type set and the registry behind the open dialog's
// filter.

#include "shell_fixture.h"

#include "shell/file_types.h"
#include "shell/startup.h"

#include "platform/exceptions.h"
#include "platform/file_types.h"

namespace {

class FileTypeSet : public ShellTest {};

// Before fileTypeStep runs, SpecialAny yields null, and neither the set's list nor the shared
// registry holds an entry.
TEST_F(FileTypeSet, IsEmptyUntilBuilt)
{
    EXPECT_EQ(FileTypes::SpecialAny(), nullptr);
    EXPECT_TRUE(FileTypes::allFileTypes().empty());
    EXPECT_TRUE(platform::registeredFileTypes().empty());
}

TEST_F(FileTypeSet, HoldsTheOneAnyFileTypeRegisteredUnderItsName)
{
    shell::fileTypeStep();

    const auto any = FileTypes::SpecialAny();
    ASSERT_NE(any, nullptr);
    // SpecialAny returns the same object each time it is called.
    EXPECT_EQ(FileTypes::SpecialAny(), any);
    ASSERT_EQ(FileTypes::allFileTypes().size(), 1u);
    EXPECT_EQ(FileTypes::allFileTypes()[0], any);

    EXPECT_EQ(any->name(), "special/any");
    EXPECT_EQ(any->extensions(), "");
    EXPECT_EQ(any->typeCode(), "????");
    EXPECT_EQ(any->creatorCode(), "????");
    EXPECT_EQ(any->mimeType(), "");
    EXPECT_TRUE(any->imported());
    EXPECT_EQ(any->conformsTo(), "");
    EXPECT_EQ(any->uniformTypeIdentifier(), "");
    EXPECT_TRUE(any->registered());

    // Registration puts exactly one entry in the shared registry. Asking the dialog for a filter
    // under that name gives the all-files pattern.
    EXPECT_EQ(platform::registeredFileTypes(),
              (std::vector<platform::RegisteredFileType>{{"special/any", "????", "????", "", ""}}));
    EXPECT_EQ(platform::dialogNameFilter("special/any"), QStringLiteral("Alle Dateien (*)"));
}

TEST_F(FileTypeSet, NeedsTheListsInitialiser)
{
    // After finalising, the list is gone. Reading it and rebuilding the set both raise
    // NilObjectException instead of recreating it, and nothing gets registered.
    platform::runtime::runFinalisers(); // lets the list go again
    EXPECT_THROW(FileTypes::allFileTypes(), platform::NilObjectException);
    EXPECT_THROW(shell::fileTypeStep(), platform::NilObjectException);
    EXPECT_TRUE(platform::registeredFileTypes().empty());
}

TEST_F(FileTypeSet, ChangingATypeWithdrawsItsRegistrationUntilItIsTurnedIntoTextAgain)
{
    platform::FileType type;
    type.setName("text/csv");
    type.setExtensions("csv;txt");
    EXPECT_EQ(type.toText(), "text/csv");
    // Turning the type into text registers it. The lookup in capitals shows that names match
    // regardless of case.
    ASSERT_NE(platform::findFileType("TEXT/CSV"), nullptr);

    type.setExtensions("tab");
    EXPECT_FALSE(type.registered());
    // The registry keeps the old extensions until the next toText, which replaces the entry. There
    // is still one entry, now with "tab".
    EXPECT_EQ(platform::findFileType("text/csv")->extensions, "csv;txt");
    (void)type.toText();
    EXPECT_EQ(platform::findFileType("text/csv")->extensions, "tab");
    EXPECT_EQ(platform::registeredFileTypes().size(), 1u);
}

struct FilterCase {
    const char* name;
    const char* request;
    const char* filter;
};


void PrintTo(const FilterCase& row, std::ostream* os)
{
    *os << row.name;
}

class DialogFilter : public ShellTest, public ::testing::WithParamInterface<FilterCase> {};

// Registers the all-files type and text/csv. text/csv, with extensions "csv;txt", gives "text/csv
// (*.csv *.txt)". An unknown or empty request, or a list that includes special/any, falls back to
// "Alle Dateien (*)".
TEST_P(DialogFilter, NeverKeepsTheUserFromAFileOfAnUnknownKind)
{
    platform::registerFileType({"special/any", "????", "????", "", ""});
    platform::registerFileType({"text/csv", "", "TEXT", "csv;txt", ""});
    EXPECT_EQ(platform::dialogNameFilter(GetParam().request), QString::fromUtf8(GetParam().filter));
}

INSTANTIATE_TEST_SUITE_P(
    Requests, DialogFilter,
    ::testing::Values(FilterCase{"AnyFile", "special/any", "Alle Dateien (*)"},
                      FilterCase{"WithExtensions", "text/csv", "text/csv (*.csv *.txt)"},
                      FilterCase{"Unknown", "text/plain", "Alle Dateien (*)"},
                      FilterCase{"Empty", "", "Alle Dateien (*)"},
                      FilterCase{"ListWithAnyFile", "text/csv;special/any", "Alle Dateien (*)"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
