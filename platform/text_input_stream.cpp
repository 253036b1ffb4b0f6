#include "text_input_stream.h"

#include "byte_match.h"
#include "exceptions.h"
#include "folder_item.h"

#include <QFile>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The first CR or LF in [p, end), or end: one pass for both.
const char* findLineEnd(const char* p, const char* const end)
{
    for (; end - p >= static_cast<std::ptrdiff_t>(bytes::kBlock); p += bytes::kBlock) {
        const std::uint32_t hits = bytes::matchMask(p, '\r') | bytes::matchMask(p, '\n');
        if (hits != 0)
            return p + std::countr_zero(hits);
    }
    return std::find_if(p, end, [](char c) { return c == '\r' || c == '\n'; });
}

[[noreturn]] void failOpen(const FolderItem& file, int code, const QString& reason)
{
    throw IOException(code, "Die Datei " + file.nativePath()
                                + " kann nicht geöffnet werden: " + reason.toStdString());
}

} // namespace

std::unique_ptr<TextInputStream> TextInputStream::open(const FolderItem& file)
{
    // Opened without blocking and checked before the first read: a pipe or
    // device chosen as the export must end with a message, not hang.
    const QByteArray path = QFile::encodeName(file.path());
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        failOpen(file, code, qt_error_string(code));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int code = errno;
        ::close(fd);
        failOpen(file, code, qt_error_string(code));
    }
    // errno says nothing here: fstat succeeded, and what errno holds is left
    // from some earlier call.
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        if (S_ISDIR(info.st_mode))
            failOpen(file, EISDIR, QStringLiteral("Es ist ein Ordner."));
        failOpen(file, EINVAL, QStringLiteral("Es ist keine gewöhnliche Datei."));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);

    auto device = std::make_unique<QFile>();
    if (!device->open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFile::AutoCloseHandle)) {
        ::close(fd);
        failOpen(file, device->error(), device->errorString());
    }
    return std::make_unique<TextInputStream>(std::move(device), file.nativePath());
}

TextInputStream::TextInputStream(std::unique_ptr<QIODevice> device, std::string name,
                                 std::size_t chunkSize)
    : device_(std::move(device)), name_(std::move(name)), chunkSize_(chunkSize ? chunkSize : 1),
      chunk_(new char[chunkSize_])
{
}

TextInputStream::~TextInputStream() = default;

std::int64_t TextInputStream::size() const
{
    return device_->isSequential() ? 0 : device_->size();
}

bool TextInputStream::fill()
{
    pos_ = len_ = 0;
    if (exhausted_)
        return false;
    const qint64 got = device_->read(chunk_.get(), static_cast<qint64>(chunkSize_));
    if (got < 0) {
        const auto* file = qobject_cast<QFileDevice*>(device_.get());
        lastError_ = file && file->error() != QFileDevice::NoError ? file->error()
                                                                    : QFileDevice::ReadError;
        throw IOException(lastError_, "Die Datei " + name_ + " kann nicht gelesen werden: "
                                          + device_->errorString().toStdString());
    }
    if (got == 0) {
        exhausted_ = true;
        return false;
    }
    len_ = static_cast<std::size_t>(got);
    return true;
}

// Decoded into a buffer of the stream's own that only grows, so that a line
// costs no allocation and no zero-filling.
std::string_view TextInputStream::decodeLine(std::string_view bytes)
{
    const std::size_t room = decodeRoom(bytes.size());
    if (room > lineCapacity_) {
        lineCapacity_ = std::max(room, 2 * lineCapacity_);
        line_.reset(new char[lineCapacity_]);
    }
    return {line_.get(), decodeTo(line_.get(), bytes, encoding_)};
}

std::string_view TextInputStream::readLine()
{
    pending_.clear();
    for (;;) {
        if (pos_ == len_ && !fill())
            return decodeLine(pending_);
        const char* const start = chunk_.get() + pos_;
        const auto end = static_cast<std::size_t>(findLineEnd(start, chunk_.get() + len_) - chunk_.get());
        const std::string_view piece(start, end - pos_);
        if (end == len_) {
            pending_ += piece;
            pos_ = len_;
            continue;
        }
        std::string_view line;
        if (pending_.empty()) {
            line = decodeLine(piece);
        } else {
            pending_ += piece;
            line = decodeLine(pending_);
        }
        pos_ = end + 1;
        if (chunk_[end] == '\r' && (pos_ < len_ || fill()) && chunk_[pos_] == '\n')
            ++pos_;
        return line;
    }
}

bool TextInputStream::eof()
{
    return pos_ == len_ && !fill();
}

} // namespace platform
