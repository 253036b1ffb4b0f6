#pragma once

#include "encoding.h"

#include <QIODevice>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class FolderItem;

// Reads a text file line by line. CR, LF and CR LF each end a line; a
// terminator at the very end of the input adds no empty line, and empty input
// reads as one empty line. Lines may be of any length.
class TextInputStream {
public:
    // Raises IOException when the file cannot be opened, or is a folder or
    // anything else but a plain file (a pipe would block the program).
    static std::unique_ptr<TextInputStream> open(const FolderItem& file);

    static constexpr std::size_t kDefaultChunkSize = std::size_t{1} << 20;

    // For input that is not a file; `name` stands for it in messages. The
    // input is read `chunkSize` bytes at a time.
    TextInputStream(std::unique_ptr<QIODevice> device, std::string name,
                    std::size_t chunkSize = kDefaultChunkSize);
    ~TextInputStream();
    TextInputStream(const TextInputStream&) = delete;
    TextInputStream& operator=(const TextInputStream&) = delete;

    // Applies to every line read afterwards; UTF-8 until set.
    void setEncoding(Encoding encoding);

    // The next line, decoded, without its terminator; valid until the next
    // call of readLine or eof. Raises IOException when reading fails.
    std::string_view readLine();
    // True when nothing is left to read. Raises IOException when reading fails.
    bool eof();

    // 0, or the device's error code after a failed read.
    int lastErrorCode() const { return lastError_; }
    // Size of the input in bytes where it is known, else 0.
    std::int64_t size() const;

private:
    bool fill();
    void decodeChunk();
    std::size_t chunkOffset(std::size_t textOffset) const;

    std::unique_ptr<QIODevice> device_;
    std::string name_;
    Encoding encoding_ = Encoding::Utf8;
    std::size_t chunkSize_;
    std::unique_ptr<char[]> chunk_; // as read
    std::size_t chunkLen_ = 0;
    std::size_t decodedFrom_ = 0; // where in the chunk text_ begins
    std::unique_ptr<char[]> decoded_;
    const char* text_ = nullptr; // the chunk from decodedFrom_ on, decoded
    std::size_t textLen_ = 0;
    std::size_t pos_ = 0; // in text_
    bool exhausted_ = false;
    int lastError_ = 0;
    std::string pending_; // the start of a line that runs past the chunk
};

} // namespace platform
