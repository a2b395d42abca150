// Heap-free text and readability-checked copies for signal handlers.
#include "platform/crash/signal_text.h"

#include <errno.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstring>

namespace platform::crash {

// Builds terminated text in a caller's buffer and copies memory that may be unreadable, all
// without the heap. The number formatters pass their digits through character to text, whose
// bounds check thus governs every append. Separately, safe_read_text fetches blocks through
// safe_read, which leaves the copying to the kernel so that a bad address becomes an error return.
SignalText::SignalText(char* buffer, std::size_t capacity) : buffer_(buffer), capacity_(capacity) {
    if (capacity_ > 0) buffer_[0] = 0;
}

void SignalText::clear() {
    size_ = 0;
    if (capacity_ > 0) buffer_[0] = 0;
}

SignalText& SignalText::text(const char* s, std::size_t length) {
    if (capacity_ == 0) return *this;
    // One byte is kept for the terminator: with capacity 4, "hello" is cut to "hel" and the size
    // is 3.
    for (std::size_t i = 0; i < length && size_ + 1 < capacity_; ++i) buffer_[size_++] = s[i];
    buffer_[size_] = 0;
    return *this;
}

SignalText& SignalText::text(const char* s) { return s ? text(s, std::strlen(s)) : *this; }

SignalText& SignalText::character(char c) { return text(&c, 1); }

SignalText& SignalText::decimal(std::uint64_t value) {
    char digits[24];
    int n = 0;
    // Digits come out lowest first and are appended in reverse; testing at the end lets 0 print
    // one digit.
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (n > 0) character(digits[--n]);
    return *this;
}

SignalText& SignalText::signed_decimal(std::int64_t value) {
    if (value < 0) {
        character('-');
        // Adding 1 before negating keeps the lowest int64 from overflowing: -5 becomes 4, then 5
        // as unsigned.
        return decimal(static_cast<std::uint64_t>(-(value + 1)) + 1);
    }
    return decimal(static_cast<std::uint64_t>(value));
}

SignalText& SignalText::hex(std::uint64_t value, int width) {
    char digits[16];
    int n = 0;
    do {
        digits[n++] = "0123456789ABCDEF"[value & 15];
        value >>= 4;
    } while (value != 0);
    // 0xAB at width 4 gets two zeros, giving 00AB; a value wider than the width is not cut.
    for (int i = n; i < width; ++i) character('0');
    while (n > 0) character(digits[--n]);
    return *this;
}

bool write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        // Zero progress counts as failure too, so the loop cannot spin.
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

namespace {

// The kernel copies from our own address space and answers EFAULT for what is not mapped
// readable, so a bad address never faults in the handler.
bool copy_through_kernel(void* target, const void* source, std::size_t size) {
    iovec local{target, size};
    iovec remote{const_cast<void*>(source), size};
    const ssize_t n = ::syscall(SYS_process_vm_readv, ::getpid(), &local, 1UL, &remote, 1UL, 0UL);
    if (n >= 0) return static_cast<std::size_t>(n) == size;
    if (errno != ENOSYS && errno != EPERM) return false;
    // Where that call is refused, a pipe tells the same: write() fails on unreadable bytes.
    int fds[2];
    if (::pipe(fds) != 0) return false;
    bool ok = true;
    const char* from = static_cast<const char*>(source);
    char* to = static_cast<char*>(target);
    while (ok && size > 0) {
        // Each part is read back before the next is written, so the pipe never holds more than
        // 4096 bytes.
        const std::size_t part = size < 4096 ? size : 4096;
        ok = ::write(fds[1], from, part) == static_cast<ssize_t>(part) &&
             ::read(fds[0], to, part) == static_cast<ssize_t>(part);
        from += part, to += part, size -= part;
    }
    ::close(fds[0]);
    ::close(fds[1]);
    return ok;
}

}  // namespace

bool safe_read(void* target, const void* source, std::size_t size) {
    if (size == 0) return true;
    if (!source) return false;
    return copy_through_kernel(target, source, size);
}

long safe_read_text(char* target, std::size_t capacity, const char* source) {
    if (capacity == 0) return -1;
    target[0] = 0;
    std::size_t n = 0;
    while (n + 1 < capacity) {
        // Byte by byte across page ends; in blocks while the block stays within one page.
        const auto address = reinterpret_cast<std::uintptr_t>(source + n);
        // An address ending in 0xFF0 gives a 16-byte block, so an unreadable next page cannot
        // spoil bytes before it.
        std::size_t block = 4096 - (address & 4095);
        if (block > capacity - 1 - n) block = capacity - 1 - n;
        if (!safe_read(target + n, source + n, block)) {
            target[n] = 0;
            return n == 0 ? -1 : static_cast<long>(n);
        }
        for (std::size_t i = 0; i < block; ++i, ++n) {
            // The terminator is already copied and is not counted in the length.
            if (target[n] == 0) return static_cast<long>(n);
        }
    }
    target[n] = 0;
    return static_cast<long>(n);
}

}  // namespace platform::crash
