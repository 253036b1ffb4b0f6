#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace platform {

// A growable list of texts, indexed from 0, that keeps all of its texts in
// one block. An export of a million lines would otherwise cost a heap block
// and a string header per line, which more than doubles its size in memory.
class TextList {
public:
    TextList() = default;
    TextList(TextList&& other) noexcept;
    TextList& operator=(TextList&& other) noexcept;
    ~TextList() = default;

    // -1 when the list is empty.
    std::int64_t lastIndex() const { return static_cast<std::int64_t>(count_) - 1; }
    bool empty() const { return count_ == 0; }

    void removeAll();
    void append(std::string_view text);

    // Appends a text that `write` puts straight into the list's block,
    // sparing the copy through a buffer of the caller's: write(char* out)
    // writes at most `maxBytes` bytes to `out` and returns how many it wrote.
    template <typename Write>
    void appendWritten(std::size_t maxBytes, Write write);

    // Raises OutOfBoundsException for an index outside 0..lastIndex().
    std::string_view at(std::int64_t index) const;

    // Room for texts of `bytes` bytes in all; a hint only, but one that no
    // block can hold raises std::bad_alloc at once.
    void reserve(std::size_t bytes);
    std::size_t totalBytes() const { return size_; }

private:
    // Storage for plain values in a heap block of its own (see growBlock).
    template <typename T>
    class Block {
    public:
        Block() = default;
        Block(Block&& other) noexcept;
        Block& operator=(Block&& other) noexcept;
        ~Block();

        T* get() const { return data_; }
        std::size_t capacity() const { return capacity_; }
        void growTo(std::size_t needed);
        // Elements that can be written without waiting for the system to
        // map their pages one by one; never more than the capacity.
        std::size_t ready() const { return ready_; }
        // Room for at least `needed` elements, and pages ahead of them mapped.
        void prepare(std::size_t needed);
        void reset();

    private:
        T* data_ = nullptr;
        std::size_t capacity_ = 0; // elements
        std::size_t ready_ = 0;
    };

    void endText();

    Block<char> chars_;
    std::size_t size_ = 0; // bytes in use
    Block<std::size_t> ends_; // where each text ends
    std::size_t count_ = 0;
};

template <typename Write>
void TextList::appendWritten(std::size_t maxBytes, Write write)
{
    if (size_ + maxBytes > chars_.ready())
        chars_.prepare(size_ + maxBytes);
    size_ += write(chars_.get() + size_);
    endText();
}

inline void TextList::endText()
{
    if (count_ == ends_.ready())
        ends_.prepare(count_ + 1);
    ends_.get()[count_++] = size_;
}

} // namespace platform
