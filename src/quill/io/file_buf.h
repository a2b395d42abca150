// The stream buffer over a file: page-size buffering, an error mode, an 8-character putback area.
#pragma once

#include <cstring>
#include <memory>
#include <streambuf>
#include <string>

#include "quill/file.h"
#include "quill/io/stream_buf_ex.h"

namespace quill::io {

// Reads or writes (never both without a seek in between) through an AbstractFile it does not
// own. After a file failure it stays in error mode until the next seek or close. The streams
// of the system use the default locale, whose conversion is the identity, and so does this
// buffer: characters are file bytes.
class BasicFileBuf : public StreamBufEx {
public:
    explicit BasicFileBuf(AbstractFile* file = nullptr);
    ~BasicFileBuf() override;
    BasicFileBuf(const BasicFileBuf&) = delete;
    BasicFileBuf& operator=(const BasicFileBuf&) = delete;

    bool is_open() const { return file_ && file_->mode != 0; }
    // Flushes pending output and closes the file; null when that failed or nothing was open.
    BasicFileBuf* close();

    const SystemErrorInfo* error_info() const override { return file_ ? file_->error_info() : nullptr; }
    std::string name() const override { return name_; }

    // Copies n characters from the get area when it holds them all: the object streams' way to
    // read small values without a virtual call. False (nothing moved) otherwise.
    bool take(void* dst, std::size_t n) {
        if (static_cast<std::size_t>(egptr() - gptr()) < n) return false;
        std::memcpy(dst, gptr(), n);
        gbump(static_cast<int>(n));
        return true;
    }
    // The next n characters when the get area holds them all (they stay unread until
    // advance()), else null.
    const char* peek(std::size_t n) const { return static_cast<std::size_t>(egptr() - gptr()) >= n ? gptr() : nullptr; }
    // Passes over n characters that peek() showed.
    void advance(std::size_t n) { gbump(static_cast<int>(n)); }
    // The file position of the next character to read when reading a binary file without
    // characters put back (the cheap case), else -1.
    std::int64_t plain_read_position() const {
        if (!input_ || putback_ || error_ || !file_ || !(file_->mode & kModeBinary)) return -1;
        return get_end_ - (egptr() - gptr());
    }
    // The same for output: copies n characters into the put area when they fit.
    bool put(const void* src, std::size_t n) {
        if (static_cast<std::size_t>(epptr() - pptr()) < n) return false;
        std::memcpy(pptr(), src, n);
        pbump(static_cast<int>(n));
        return true;
    }

    bool in_input_mode() const { return input_; }
    bool in_output_mode() const { return output_; }
    bool in_error_mode() const { return error_; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int_type pbackfail(int_type c) override;
    std::streamsize showmanyc() override;
    int_type underflow() override;
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override;
    std::streambuf* setbuf(char* s, std::streamsize n) override;
    int sync() override;
    void imbue(const std::locale& locale) override;

    AbstractFile* file_;
    std::string name_;

private:
    void allocate_buffers();
    bool switch_to_input();
    bool switch_to_output();
    bool flush_output();
    void leave_putback();
    void leave_modes();
    void set_error();
    bool prepare_seek();
    // File position of the next character to read or write.
    std::int64_t logical_position();
    pos_type seek_file(std::int64_t position);
    // Moves only the put pointer when the target lies within the pending output.
    bool move_in_output(std::int64_t target);

    char* buffer_ = nullptr;
    std::size_t buffer_size_ = 0;
    bool own_buffer_ = false;
    bool input_ = false, output_ = false, error_ = false, putback_ = false;
    // Output: the file position of the put area's start and the furthest character written,
    // so a seek back into unwritten output (a patched length) only moves the put pointer.
    std::int64_t put_base_ = 0;
    char* put_high_ = nullptr;
    // Input: the file position just after the get area's last character.
    std::int64_t get_end_ = 0;
    char* saved_eback_ = nullptr;
    char* saved_gptr_ = nullptr;
    char* saved_egptr_ = nullptr;
    char putback_area_[8] = {};
};

// The buffer with a file of its own.
class FileBuf : public BasicFileBuf {
public:
    FileBuf() : BasicFileBuf(&own_file_) {}
    // Adopts the file another File has open, with its mode (the file stays its opener's).
    FileBuf(const File& open_file, int mode) : BasicFileBuf(&own_file_) { own_file_.attach(open_file, mode); }
    ~FileBuf() override { close(); }

    FileBuf* open(const char* name, int mode) { return own_file_.open_file(name, mode) ? this : nullptr; }
    File& file() { return own_file_; }

private:
    File own_file_;
};

}  // namespace quill::io
