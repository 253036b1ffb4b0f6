#include "text_output_stream.h"

#include "exceptions.h"
#include "folder_item.h"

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

std::unique_ptr<TextOutputStream> TextOutputStream::create(const FolderItem& file)
{
    std::unique_ptr<TextOutputStream> stream(new TextOutputStream(file));
    if (!stream->file_.open(QIODevice::WriteOnly))
        stream->fail(" kann nicht angelegt werden: ");
    return stream;
}

TextOutputStream::~TextOutputStream()
{
    if (!closed_)
        file_.cancelWriting();
}

void TextOutputStream::fail(const char* what)
{
    lastError_ = file_.error() != QFileDevice::NoError ? file_.error() : QFileDevice::WriteError;
    const std::string reason = file_.errorString().toStdString();
    file_.cancelWriting();
    closed_ = true;
    throw IOException(lastError_, "Die Datei " + name_ + what + reason);
}

void TextOutputStream::flush()
{
    if (buffer_.empty())
        return;
    const auto size = static_cast<qint64>(buffer_.size());
    if (file_.write(buffer_.data(), size) != size || !file_.flush())
        fail(" kann nicht geschrieben werden: ");
    buffer_.clear();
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
    if (closed_)
        return;
    flush();
    if (!file_.commit()) {
        closed_ = true;
        lastError_ = file_.error() != QFileDevice::NoError ? file_.error() : QFileDevice::WriteError;
        throw IOException(lastError_, "Die Datei " + name_ + " kann nicht gespeichert werden: "
                                          + file_.errorString().toStdString());
    }
    closed_ = true;
}

} // namespace platform
