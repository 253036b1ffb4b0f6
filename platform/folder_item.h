#pragma once

#include <QString>

#include <string>

namespace platform {

// A reference to a file by its path; the file need not exist.
class FolderItem {
public:
    explicit FolderItem(const QString& path);

    bool exists() const;
    // The absolute path in the platform's own notation, as UTF-8 text.
    std::string nativePath() const;
    const QString& path() const { return path_; }

    friend bool operator==(const FolderItem&, const FolderItem&) = default;

private:
    QString path_;
};

} // namespace platform
