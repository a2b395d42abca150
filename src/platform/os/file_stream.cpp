// C library streams over File through the C library's cookie streams.
#include "platform/os/file_stream.h"

#include "platform/os/error.h"

#include <cerrno>
#include <cstring>
#include <memory>

namespace platform::os {

namespace {

// Cookie streams move their bytes one buffer at a time, a system call each: the C library's
// default buffer (8 KB) made a 4 MB file 512 reads. The stream gets a larger one, which the
// cookie owns (the library never frees a buffer it was given, and is done with it once the
// cookie is closed).
constexpr std::size_t kStreamBuffer = 64 * 1024;

struct StreamCookie {
    File file;
    bool append = false;
    std::unique_ptr<char[]> buffer;
};

ssize_t cookie_read(void* cookie, char* buffer, size_t size) {
    const std::int64_t got = static_cast<StreamCookie*>(cookie)->file.read(buffer, size);
    if (got < 0) errno = last_error();
    return static_cast<ssize_t>(got);
}

ssize_t cookie_write(void* cookie, const char* buffer, size_t size) {
    auto* stream = static_cast<StreamCookie*>(cookie);
    if (stream->append && stream->file.seek(0, SeekFrom::end) < 0) {
        errno = last_error();
        return -1;
    }
    const std::int64_t put = stream->file.write(buffer, size);
    if (size > 0 && put == 0) {
        errno = last_error();
        return -1;
    }
    return static_cast<ssize_t>(put);
}

int cookie_seek(void* cookie, off64_t* offset, int whence) {
    SeekFrom from = SeekFrom::start;
    if (whence == SEEK_CUR) from = SeekFrom::current;
    else if (whence == SEEK_END) from = SeekFrom::end;
    else if (whence != SEEK_SET) return errno = EINVAL, -1;
    const std::int64_t at = static_cast<StreamCookie*>(cookie)->file.seek(*offset, from);
    if (at < 0) return errno = last_error(), -1;
    *offset = at;
    return 0;
}

int cookie_close(void* cookie) {
    std::unique_ptr<StreamCookie> stream(static_cast<StreamCookie*>(cookie));
    if (!stream->file.close()) return errno = last_error(), -1;
    return 0;
}

}  // namespace

bool parse_stream_mode(const char* mode, FileAccess& access, FileCreation& creation, bool& append) {
    if (!mode || !*mode) return false;
    bool plus = false;
    for (const char* c = mode + 1; *c; ++c) {
        if (*c == '+' && !plus) plus = true;
        else if (*c != 'b' && *c != 't') return false;
    }
    append = false;
    switch (mode[0]) {
    case 'r':
        access = plus ? FileAccess::read_write : FileAccess::read;
        creation = FileCreation::open_existing;
        return true;
    case 'w':
        access = plus ? FileAccess::read_write : FileAccess::write;
        creation = FileCreation::create_always;
        return true;
    case 'a':
        access = plus ? FileAccess::read_write : FileAccess::write;
        creation = FileCreation::open_or_create;
        append = true;
        return true;
    default: return false;
    }
}

std::FILE* to_stream(File&& file, const char* mode) {
    FileAccess access;
    FileCreation creation;
    bool append;
    if (!file.is_open() || !parse_stream_mode(mode, access, creation, append)) {
        if (file.is_open()) file.close();
        set_last_error(EINVAL);
        return nullptr;
    }
    auto cookie = std::make_unique<StreamCookie>();
    cookie->file = std::move(file);
    cookie->append = append;
    // The File already did what the mode asks (creating, cutting); the stream only needs to
    // know which way the bytes go.
    const char* direction = access == FileAccess::read ? "r" : access == FileAccess::write ? "w" : "r+";
    const cookie_io_functions_t functions = {cookie_read, cookie_write, cookie_seek, cookie_close};
    std::FILE* stream = ::fopencookie(cookie.get(), direction, functions);
    if (!stream) {
        capture_errno();
        return nullptr;  // the cookie's File closes as it goes
    }
    cookie->buffer.reset(new char[kStreamBuffer]);
    std::setvbuf(stream, cookie->buffer.get(), _IOFBF, kStreamBuffer);
    cookie.release();
    return stream;
}

}  // namespace platform::os
