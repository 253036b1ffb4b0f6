#pragma once

#include <QSaveFile>

#include <memory>
#include <string>
#include <string_view>

namespace platform {

class FolderItem;

// Creates or replaces a text file, atomically: the lines go to a temporary
// file beside the destination, which takes the destination's place only when
// close() succeeds. A stream let go without close() leaves no trace, and a
// file that stood there before stays as it was. Lines are written as UTF-8,
// each followed by LF.
class TextOutputStream {
public:
    // Raises IOException when the file cannot be created, and when what
    // stands at its place (or where a link there points) is no regular file.
    static std::unique_ptr<TextOutputStream> create(const FolderItem& file);
    ~TextOutputStream();
    TextOutputStream(const TextOutputStream&) = delete;
    TextOutputStream& operator=(const TextOutputStream&) = delete;

    // Raises IOException when writing fails.
    void writeLine(std::string_view line);
    // Raises IOException when the file cannot be completed, its sync to the
    // disk included; the destination then stays as it was.
    void close();

    int lastErrorCode() const { return lastError_; }

private:
    explicit TextOutputStream(const FolderItem& file);
    void flush();
    [[noreturn]] void fail(int code, const char* what, const QString& reason);

    QSaveFile file_;
    std::string name_;
    std::string buffer_;
    qint64 written_ = 0;
    int lastError_ = 0;
    bool closed_ = false;
};

} // namespace platform
