#include "text_list.h"

#include "exceptions.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

// No object may span more bytes than a pointer difference can count; a
// block as large as that is refused before the system is asked.
constexpr auto kLargestBlock = static_cast<std::size_t>(std::numeric_limits<std::ptrdiff_t>::max());

// A block of `capacity` elements of `size` bytes, grown to at least `needed`
// by doubling from 4 KiB; where doubling would pass the largest block, to
// `needed` alone. A request that no block can hold is refused as any lack of
// memory is. realloc moves a large block by remapping its pages where the
// system can, never copying them; the pages are touched only when written.
void* growBlock(void* block, std::size_t& capacity, std::size_t needed, std::size_t size)
{
    const std::size_t largest = kLargestBlock / size;
    if (needed > largest)
        throw std::bad_alloc();
    std::size_t grown = capacity ? capacity : 4096 / size;
    while (grown < needed)
        grown = grown <= largest / 2 ? grown * 2 : needed;
    void* const moved = std::realloc(block, grown * size);
    if (!moved)
        throw std::bad_alloc();
    capacity = grown;
    return moved;
}

#if defined(MADV_POPULATE_WRITE) && !defined(ADRESSFAEHRE_PORTABLE)
constexpr bool kCanPopulate = true;

// Linux (5.14 on) maps the pages of [p, p + bytes) in one call, which costs
// about a third less than a fault per page as they are first written. A
// hint only: where the system declines, the pages come one by one.
void populate(void* p, std::size_t bytes)
{
    static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(p) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(p) + bytes) & ~(page - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
}
#else
constexpr bool kCanPopulate = false;

void populate(void*, std::size_t) {}
#endif

} // namespace

template <typename T>
TextList::Block<T>::Block(Block&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), capacity_(std::exchange(other.capacity_, 0)),
      ready_(std::exchange(other.ready_, 0))
{
}

template <typename T>
TextList::Block<T>& TextList::Block<T>::operator=(Block&& other) noexcept
{
    if (this != &other) {
        reset();
        data_ = std::exchange(other.data_, nullptr);
        capacity_ = std::exchange(other.capacity_, 0);
        ready_ = std::exchange(other.ready_, 0);
    }
    return *this;
}

template <typename T>
TextList::Block<T>::Block::~Block()
{
    reset();
}

template <typename T>
void TextList::Block<T>::growTo(std::size_t needed)
{
    data_ = static_cast<T*>(growBlock(data_, capacity_, needed, sizeof(T)));
    if (!kCanPopulate)
        ready_ = capacity_;
}

// Maps a mebibyte past what is needed now, so that a call comes once per
// mebibyte written. Without a way to map pages ahead all of the capacity is
// ready, and this comes only when the block grows.
template <typename T>
void TextList::Block<T>::prepare(std::size_t needed)
{
    if (needed > capacity_)
        growTo(needed);
    if (!kCanPopulate)
        return;
    constexpr std::size_t kAhead = (std::size_t{1} << 20) / sizeof(T);
    const std::size_t target = std::min(capacity_, needed + kAhead);
    populate(data_ + ready_, (target - ready_) * sizeof(T));
    ready_ = target;
}

template <typename T>
void TextList::Block<T>::reset()
{
    std::free(data_);
    data_ = nullptr;
    capacity_ = ready_ = 0;
}

template class TextList::Block<char>;
template class TextList::Block<std::size_t>;

TextList::TextList(TextList&& other) noexcept
    : chars_(std::move(other.chars_)), size_(std::exchange(other.size_, 0)),
      ends_(std::move(other.ends_)), count_(std::exchange(other.count_, 0))
{
}

TextList& TextList::operator=(TextList&& other) noexcept
{
    if (this != &other) {
        chars_ = std::move(other.chars_);
        ends_ = std::move(other.ends_);
        size_ = std::exchange(other.size_, 0);
        count_ = std::exchange(other.count_, 0);
    }
    return *this;
}

void TextList::removeAll()
{
    chars_.reset();
    ends_.reset();
    size_ = count_ = 0;
}

void TextList::append(std::string_view text)
{
    appendWritten(text.size(), [text](char* out) {
        if (!text.empty())
            std::memcpy(out, text.data(), text.size());
        return text.size();
    });
}

std::string_view TextList::at(std::int64_t index) const
{
    if (index < 0 || index > lastIndex()) {
        throw OutOfBoundsException("Index " + std::to_string(index)
                                   + " liegt außerhalb der Liste (letzter Index "
                                   + std::to_string(lastIndex()) + ").");
    }
    const auto i = static_cast<std::size_t>(index);
    const std::size_t begin = i == 0 ? 0 : ends_.get()[i - 1];
    return {chars_.get() + begin, ends_.get()[i] - begin};
}

void TextList::reserve(std::size_t bytes)
{
    if (bytes > chars_.capacity())
        chars_.growTo(bytes);
}

} // namespace platform
