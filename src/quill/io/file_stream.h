// Object streams over files: opening writes or reads the stream header.
#pragma once

#include "quill/io/file_buf.h"
#include "quill/io/stream.h"

namespace quill::io {

// The exception mask every caller of the system passes: bad | fail | skipped.
constexpr std::uint32_t kDefaultExceptionMask = bad | fail | skipped;

class FStreamMixin {
public:
    FileBuf& file_buf() { return file_buf_; }

protected:
    FileBuf file_buf_;
};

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

class OFStream : public OStream, public FStreamMixin {
public:
    OFStream();
    OFStream(const char* name, int mode = kModeOut | kModeTrunc, std::uint32_t mask = kDefaultExceptionMask);
    ~OFStream() override;

    // Opens with mode + binary + out and writes the header.
    void open(const char* name, int mode = kModeOut | kModeTrunc, std::uint32_t mask = kDefaultExceptionMask);
    // Flushes, closes the file and finishes the stream; a failed flush sets `fail`.
    void close();
    bool is_open() const { return file_buf_.is_open(); }
};

}  // namespace quill::io
