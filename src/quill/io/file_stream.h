// Object streams over files: opening writes or reads the stream header.
#pragma once

#include "platform/os/safe_save.h"
#include "quill/io/file_buf.h"
#include "quill/io/stream.h"

namespace quill::io {

// The exception mask every caller of the system passes: bad | fail | skipped.
constexpr std::uint32_t kDefaultExceptionMask = bad | fail | skipped;

class FStreamMixin {
public:
    FileBuf& file_buf() { return file_buf_; }

protected:
    // A buffer handed to file_buf_ (declared first, so it outlives the file buffer).
    std::unique_ptr<char[]> given_buffer_;
    FileBuf file_buf_;
};

// Bytes an input stream reads from its file at once: a saved game is read whole, front to back,
// and a page at a time cost a system call per 4 KiB.
constexpr std::size_t kReadAheadBytes = std::size_t{64} << 10;

class IFStream : public IStream, public FStreamMixin {
public:
    IFStream();
    IFStream(const char* name, int mode = kModeIn, std::uint32_t mask = kDefaultExceptionMask);
    ~IFStream() override;

    // Opens with mode + binary + in and reads the header.
    void open(const char* name, int mode = kModeIn, std::uint32_t mask = kDefaultExceptionMask);
    // Closes the file and finishes the stream.
    void close();
    bool is_open() const { return file_buf_.is_open(); }
};

// A new file (any mode without append or in) is written as a temporary beside the target and
// takes the target's place only when the stream closes whole: a save that fails, throws or is
// killed midway leaves the last good file as it was.
class OFStream : public OStream, public FStreamMixin {
public:
    OFStream();
    OFStream(const char* name, int mode = kModeOut | kModeTrunc, std::uint32_t mask = kDefaultExceptionMask);
    // Closes as close() does, except that a stream destroyed by an exception keeps the old file.
    ~OFStream() override;

    // Opens with mode + binary + out and writes the header.
    void open(const char* name, int mode = kModeOut | kModeTrunc, std::uint32_t mask = kDefaultExceptionMask);
    // Flushes and closes the file and finishes the stream. A stream without `bad` or `fail`
    // replaces the target; a failed one leaves it untouched. A failed flush or replacement
    // sets `fail`.
    void close();
    bool is_open() const { return file_buf_.is_open(); }

private:
    // Flushes and closes the buffer and, when `save`, writes out the save; false on failure.
    bool write_file(bool save);
    // Writes out, then replaces the target when `keep`; false on failure.
    bool close_file(bool keep);

    platform::os::SafeSave save_;
    std::string target_;
    int uncaught_at_open_ = 0;
};

}  // namespace quill::io
