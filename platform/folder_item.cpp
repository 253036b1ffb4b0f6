/*
 * Holds a file path made absolute against the working directory at construction, so later
 * directory changes leave it fixed.
 */
#include "folder_item.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

FolderItem::FolderItem(const QString& path) : path_(QFileInfo(path).absoluteFilePath()) {}

bool FolderItem::exists() const
{
    return QFileInfo::exists(path_);
}

std::string FolderItem::nativePath() const
{
    return QDir::toNativeSeparators(path_).toStdString();
}

} // namespace platform
