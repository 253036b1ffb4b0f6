#include "text_output_stream.h"

#include "exceptions.h"
#include "file_kind.h"
#include "folder_item.h"

#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
constexpr std::size_t kFlushSize = std::size_t{1} << 20;
}

TextOutputStream::TextOutputStream(const FolderItem& file)
    : file_(file.path()), name_(file.nativePath())
{
    // Never fall back to writing the destination in place: a failure halfway
    // would destroy the file that stood there.
    file_.setDirectWriteFallback(false);
}

namespace {

// The call that QSaveFile's commit() makes, whose result it ignores:
// fdatasync where the system has it, fsync elsewhere (macOS). 0 or errno.
int syncToDisk(int fd)
{
    int result = 0;
    do {
#if defined(_POSIX_SYNCHRONIZED_IO) && _POSIX_SYNCHRONIZED_IO > 0 && !defined(ADRESSFAEHRE_PORTABLE)
        result = ::fdatasync(fd);
#else
        result = ::fsync(fd);
#endif
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

// QSaveFile turns down a destination that is not writable in its own words,
// before the system is asked; the user should read the system's reason
// ("Read-only file system", "Permission denied"). 0 where the system sees
// no fault.
int systemReasonNotToWrite(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::access(native.constData(), F_OK) == 0)
        return ::access(native.constData(), W_OK) == 0 ? 0 : errno;
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    return ::access(folder.constData(), W_OK) == 0 ? 0 : errno;
}

} // namespace

std::unique_ptr<TextOutputStream> TextOutputStream::create(const FolderItem& file)
{
    std::unique_ptr<TextOutputStream> stream(new TextOutputStream(file));
    const char* what = " kann nicht angelegt werden: ";
    // The new file is renamed over the destination: a pipe or a device that
    // stood there would be gone, replaced by a regular file. What a link
    // points to counts; a dangling link is a new file.
    struct stat info {};
    if (::stat(QFile::encodeName(file.path()).constData(), &info) == 0)
        if (const auto kind = notARegularFile(info.st_mode))
            stream->fail(kind->code, what, kind->reason);
    QSaveFile& saveFile = stream->file_;
    if (!saveFile.open(QIODevice::WriteOnly)) {
        if (const int code = systemReasonNotToWrite(file.path()))
            stream->fail(code, what, qt_error_string(code));
        stream->fail(saveFile.error() != QFileDevice::NoError ? saveFile.error()
                                                              : QFileDevice::OpenError,
                     what, saveFile.errorString());
    }
    return stream;
}

TextOutputStream::~TextOutputStream()
{
    if (!closed_)
        file_.cancelWriting();
}

void TextOutputStream::fail(int code, const char* what, const QString& reason)
{
    lastError_ = code;
    file_.cancelWriting();
    closed_ = true;
    throw IOException(code, "Die Datei " + name_ + what + reason.toStdString());
}

// Written to the descriptor itself: when the disk fills up halfway through a
// block, QFileDevice reports the short write without the system's reason, and
// the user would read no more than "Unknown error".
void TextOutputStream::flush()
{
    const char* data = buffer_.data();
    const auto size = static_cast<qint64>(buffer_.size());
    std::size_t left = buffer_.size();
    while (left > 0) {
        const ssize_t written = ::write(file_.handle(), data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            const int code = written < 0 ? errno : EIO;
            fail(code, " kann nicht geschrieben werden: ", qt_error_string(code));
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    buffer_.clear();
#if defined(SYNC_FILE_RANGE_WRITE) && !defined(ADRESSFAEHRE_PORTABLE)
    // Linux only: starts putting what is written on disk now, so that the
    // sync in close() finds little left to wait for (it takes a few
    // milliseconds instead of some thirty for a client file of 64 MB). A
    // hint only: close() reports what fails.
    ::sync_file_range(file_.handle(), written_, size, SYNC_FILE_RANGE_WRITE);
#endif
    written_ += size;
}

void TextOutputStream::writeLine(std::string_view line)
{
    if (closed_)
        throw IOException(QFileDevice::WriteError,
                          "Die Datei " + name_ + " ist schon geschlossen.");
    buffer_ += line;
    buffer_ += '\n';
    if (buffer_.size() >= kFlushSize)
        flush();
}

void TextOutputStream::close()
{
    // After a failed write the file was discarded: closing must not pass
    // for success.
    if (closed_ && lastError_ != 0)
        throw IOException(lastError_, "Die Datei " + name_ + " wurde nicht gespeichert.");
    if (closed_)
        return;
    flush();
    // On a network share or a failing disk, the writes may have gone into the
    // cache and succeeded, and only the sync finds that the data never
    // arrived. A file that cannot be synced at all (EINVAL, EROFS) is no
    // failure.
    const int code = syncToDisk(file_.handle());
    if (code != 0 && code != EINVAL && code != EROFS)
        fail(code, " kann nicht gespeichert werden: ", qt_error_string(code));
    if (!file_.commit()) {
        closed_ = true;
        lastError_ = file_.error() != QFileDevice::NoError ? file_.error() : QFileDevice::WriteError;
        throw IOException(lastError_, "Die Datei " + name_ + " kann nicht gespeichert werden: "
                                          + file_.errorString().toStdString());
    }
    closed_ = true;
}

} // namespace platform
