#include "text_input_stream.h"

#include "byte_routines.h"
#include "exceptions.h"
#include "file_kind.h"
#include "folder_item.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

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
    if (const auto kind = notARegularFile(info.st_mode)) {
        ::close(fd);
        failOpen(file, kind->code, kind->reason);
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
    pos_ = textLen_ = 0;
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
    chunkLen_ = static_cast<std::size_t>(got);
    decodedFrom_ = 0;
    decodeChunk();
    return true;
}

// The whole chunk in one call: a line costs no call and no copy of its own,
// and the decoder's long steps carry across the lines. The encodings are of
// one byte per character, so a chunk may end anywhere.
void TextInputStream::decodeChunk()
{
    const std::string_view bytes(chunk_.get() + decodedFrom_, chunkLen_ - decodedFrom_);
    pos_ = 0;
    if (encoding_ == Encoding::Utf8) {
        text_ = bytes.data();
        textLen_ = bytes.size();
        return;
    }
    if (!decoded_)
        decoded_.reset(new char[decodeRoom(chunkSize_)]);
    text_ = decoded_.get();
    textLen_ = decodeTo(decoded_.get(), bytes, encoding_);
}

// Where in the chunk the byte lies that decoded to text_[textOffset].
std::size_t TextInputStream::chunkOffset(std::size_t textOffset) const
{
    std::size_t at = decodedFrom_;
    char one[decodeRoom(1)];
    for (std::size_t decoded = 0; decoded < textOffset; ++at)
        decoded += decodeTo(one, std::string_view(chunk_.get() + at, 1), encoding_);
    return at;
}

void TextInputStream::setEncoding(Encoding encoding)
{
    if (encoding == encoding_)
        return;
    // The rest of the chunk was decoded as the lines before it were.
    const bool unread = pos_ < textLen_;
    if (unread)
        decodedFrom_ = chunkOffset(pos_);
    encoding_ = encoding;
    if (unread)
        decodeChunk();
}

std::string_view TextInputStream::readLine()
{
    pending_.clear();
    for (;;) {
        if (pos_ == textLen_ && !fill())
            return pending_;
        const char* const end = text_ + textLen_;
        const char* const stop = bytes::findLineEnd(text_ + pos_, end);
        const std::string_view piece(text_ + pos_, static_cast<std::size_t>(stop - (text_ + pos_)));
        pos_ = static_cast<std::size_t>(stop - text_);
        if (stop == end) {
            pending_ += piece;
            continue;
        }
        ++pos_;
        // The LF of a CR LF may lie in the next chunk, which takes this
        // chunk's place: then the line must be kept apart first.
        const bool lfMayFollowInNextChunk = *stop == '\r' && pos_ == textLen_;
        std::string_view line = piece;
        if (!pending_.empty() || lfMayFollowInNextChunk) {
            pending_ += piece;
            line = pending_;
        }
        if (*stop == '\r' && (pos_ < textLen_ || fill()) && text_[pos_] == '\n')
            ++pos_;
        return line;
    }
}

bool TextInputStream::eof()
{
    return pos_ == textLen_ && !fill();
}

} // namespace platform
