#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

// A growable list of texts, indexed from 0, that keeps all of its texts in
// one block. An export of a million lines would otherwise cost a heap block
// and a string header per line, which more than doubles its size in memory.
class TextList {
public:
    TextList() = default;
    // A list moved from is empty and can be filled again.
    TextList(TextList&& other) noexcept;
    TextList& operator=(TextList&& other) noexcept;

    // -1 when the list is empty.
    std::int64_t lastIndex() const { return static_cast<std::int64_t>(ends_.size()) - 1; }
    bool empty() const { return ends_.empty(); }

    void removeAll();
    void append(std::string_view text);

    // Raises OutOfBoundsException for an index outside 0..lastIndex().
    std::string_view at(std::int64_t index) const;

    // Room for texts of `bytes` bytes in all; a hint only.
    void reserve(std::size_t bytes);
    std::size_t totalBytes() const { return size_; }

private:
    struct Free {
        void operator()(char* p) const;
    };
    void grow(std::size_t needed);

    std::unique_ptr<char, Free> chars_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::vector<std::size_t> ends_;
};

} // namespace platform
