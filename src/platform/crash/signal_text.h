// Text built without the heap or locks, so that a signal handler may format and write it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::crash {

// A fixed buffer of text. Appends that do not fit are cut; the text stays terminated.
class SignalText {
public:
    SignalText(char* buffer, std::size_t capacity);

    SignalText& text(const char* s);
    SignalText& text(const char* s, std::size_t length);
    SignalText& character(char c);
    // Unsigned decimal, and signed decimal.
    SignalText& decimal(std::uint64_t value);
    SignalText& signed_decimal(std::int64_t value);
    // Upper-case hexadecimal without a prefix, padded with zeros to at least `width` digits.
    SignalText& hex(std::uint64_t value, int width = 1);

    const char* data() const { return buffer_; }
    std::size_t size() const { return size_; }
    void clear();

private:
    char* buffer_;
    std::size_t capacity_;
    std::size_t size_ = 0;
};

// Writes all of the bytes to a descriptor, retrying short writes; false when one failed.
bool write_all(int fd, const char* data, std::size_t size);

// Copies `size` bytes from `source` into `target` without touching unreadable memory: false
// (and nothing trusted in `target`) when any of the bytes cannot be read.
bool safe_read(void* target, const void* source, std::size_t size);

// The text at `source`, copied up to `capacity` - 1 bytes or its terminator, whichever comes
// first; the number of bytes copied, or -1 when the first byte cannot be read. Stops early at
// the first unreadable byte.
long safe_read_text(char* target, std::size_t capacity, const char* source);

}  // namespace platform::crash
