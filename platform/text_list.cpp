#include "text_list.h"

#include "exceptions.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <sys/mman.h>
#include <utility>

namespace platform {

void TextList::Free::operator()(char* p) const
{
    std::free(p);
}

TextList::TextList(TextList&& other) noexcept
    : chars_(std::move(other.chars_)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)),
      ends_(std::exchange(other.ends_, {}))
{
}

TextList& TextList::operator=(TextList&& other) noexcept
{
    chars_ = std::move(other.chars_);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    ends_ = std::exchange(other.ends_, {});
    return *this;
}

void TextList::removeAll()
{
    chars_.reset();
    size_ = capacity_ = 0;
    ends_.clear();
    ends_.shrink_to_fit();
}

// Grown with realloc, which moves a large block by remapping its pages
// instead of copying them, and with huge pages asked for, which spares the
// kernel a fault per 4 KiB of a large export.
void TextList::grow(std::size_t needed)
{
    std::size_t capacity = capacity_ ? capacity_ : 4096;
    while (capacity < needed)
        capacity *= 2;
    char* block = static_cast<char*>(std::realloc(chars_.get(), capacity));
    if (!block)
        throw std::bad_alloc();
    (void)chars_.release();
    chars_.reset(block);
    capacity_ = capacity;
    constexpr std::size_t kHuge = std::size_t{2} << 20;
    if (capacity >= 2 * kHuge) {
        const auto begin = (reinterpret_cast<std::uintptr_t>(block) + kHuge - 1) & ~(kHuge - 1);
        const auto end = (reinterpret_cast<std::uintptr_t>(block) + capacity) & ~(kHuge - 1);
        if (end > begin)
            ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    }
}

void TextList::append(std::string_view text)
{
    if (size_ + text.size() > capacity_)
        grow(size_ + text.size());
    if (!text.empty())
        std::memcpy(chars_.get() + size_, text.data(), text.size());
    size_ += text.size();
    ends_.push_back(size_);
}

std::string_view TextList::at(std::int64_t index) const
{
    if (index < 0 || index > lastIndex()) {
        throw OutOfBoundsException("Index " + std::to_string(index)
                                   + " liegt außerhalb der Liste (letzter Index "
                                   + std::to_string(lastIndex()) + ").");
    }
    const auto i = static_cast<std::size_t>(index);
    const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    return {chars_.get() + begin, ends_[i] - begin};
}

void TextList::reserve(std::size_t bytes)
{
    if (bytes > capacity_)
        grow(bytes);
}

} // namespace platform
