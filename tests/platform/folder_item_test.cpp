/*
 * Checks platform::FolderItem against real files in a temporary directory: exists() follows the
 * file system at each call and not at construction, a relative path is resolved against the
 * current directory when the item is made, and nativePath() gives the full path with native
 * separators as UTF-8 bytes. Each test gets a fresh QTemporaryDir, which is removed with the
 * fixture.
 */
#include "platform/folder_item.h"

#include "file_fixtures.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FolderItemTest : public testing::Test {
protected:
    QTemporaryDir dir;
};

TEST_F(FolderItemTest, ExistsForFilesAndFoldersOnly)
{
    ASSERT_TRUE(fixtures::writeFile(dir.filePath("export.csv"), "x"));
    EXPECT_TRUE(platform::FolderItem(dir.filePath("export.csv")).exists());
    EXPECT_TRUE(platform::FolderItem(dir.path()).exists());
    EXPECT_FALSE(platform::FolderItem(dir.filePath("fehlt.csv")).exists());
    EXPECT_FALSE(platform::FolderItem(dir.filePath("fehlt/export.csv")).exists());
}

TEST_F(FolderItemTest, FileRemovedAfterwardsNoLongerExists)
{
    const platform::FolderItem item(dir.filePath("export.csv"));
    ASSERT_TRUE(fixtures::writeFile(item.path(), "x"));
    ASSERT_TRUE(item.exists());
    ASSERT_TRUE(QFile::remove(item.path()));
    EXPECT_FALSE(item.exists());
}

// The item is built while the temporary directory is current and checked only after the old
// directory is restored, so the expected absolute path shows the resolution happened in the
// constructor.
TEST_F(FolderItemTest, RelativePathBecomesAbsolute)
{
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const platform::FolderItem item(QStringLiteral("unter/export.csv"));
    QDir::setCurrent(before);
    EXPECT_EQ(item.path(), dir.filePath("unter/export.csv"));
}

TEST_F(FolderItemTest, NativePathIsTheFullPathAsUtf8)
{
    const QString path = dir.filePath(QStringLiteral("Adressen M\u00fcller 2024.csv"));
    const platform::FolderItem item(path);
    EXPECT_EQ(item.nativePath(), QDir::toNativeSeparators(path).toStdString());
    EXPECT_NE(item.nativePath().find("Adressen M\xC3\xBCller 2024.csv"), std::string::npos);
}

} // namespace
