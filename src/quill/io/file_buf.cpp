// The file stream buffer: modes, buffering, putback and seeks.
#include "quill/io/file_buf.h"

#include <algorithm>
#include <cstring>

namespace quill::io {

BasicFileBuf::BasicFileBuf(AbstractFile* file) : file_(file) {}

// Frees only a buffer made here; one handed in through setbuf stays its owner's. Pending output is
// not written at this point, so close() has to come first.
BasicFileBuf::~BasicFileBuf() {
    if (own_buffer_) delete[] buffer_;
}

// Rounds 4096 up to whole pages: pages of 1024 give four of them, a page of 16384 gives one. A
// buffer that is already there, such as one from setbuf, is kept.
void BasicFileBuf::allocate_buffers() {
    if (buffer_) return;
    std::size_t page = AbstractFile::page_size();
    buffer_size_ = page * ((4096 + page - 1) / page);
    buffer_ = new char[buffer_size_];
    own_buffer_ = true;
}

// Reading and writing share one buffer, so this fails while output is active; a seek that goes to
// the file ends either mode. get_end_ is the file position that matches egptr(), and the empty get
// area makes the first read go to the file.
bool BasicFileBuf::switch_to_input() {
    if (!is_open() || !(file_->mode & kModeIn) || output_ || error_) return false;
    allocate_buffers();
    std::int64_t here = file_->seek(0, kSeekCur);
    get_end_ = here < 0 ? 0 : here;
    setg(buffer_, buffer_, buffer_);
    input_ = true;
    return true;
}

// put_base_ is the file position of pbase(), and put_high_ marks the furthest character written,
// which may lie beyond pptr() after a move back.
bool BasicFileBuf::switch_to_output() {
    if (!is_open() || !(file_->mode & kModeOut) || input_ || error_) return false;
    allocate_buffers();
    std::int64_t here = file_->seek(0, kSeekCur);
    put_base_ = here < 0 ? 0 : here;
    // The last slot always holds the character handed to overflow.
    setp(buffer_, buffer_ + buffer_size_ - 1);
    put_high_ = buffer_;
    output_ = true;
    return true;
}

// The flag keeps both modes from starting again until a seek or close() clears it. Output still
// pending is dropped.
void BasicFileBuf::set_error() {
    error_ = true;
    leave_modes();
}

// Writes up to the high mark, not just to pptr(), then moves the file back to where the caller
// stands. With put_base_ 100, ten characters pending and pptr() at the fourth, the file reaches
// 110, is moved by -6, and put_base_ becomes 104.
bool BasicFileBuf::flush_output() {
    char* end = std::max(pptr(), put_high_);
    std::size_t count = static_cast<std::size_t>(end - pbase());
    if (count && file_->write(pbase(), count) != count) {
        set_error();
        return false;
    }
    std::int64_t logical = put_base_ + (pptr() - pbase());
    if (end != pptr() &&
        file_->seek(static_cast<std::int32_t>(logical - (put_base_ + static_cast<std::int64_t>(count))), kSeekCur) <
            0) {
        set_error();
        return false;
    }
    put_base_ = logical;
    setp(buffer_, buffer_ + buffer_size_ - 1);
    put_high_ = buffer_;
    return true;
}

BasicFileBuf::int_type BasicFileBuf::overflow(int_type c) {
    if (!output_ && !switch_to_output()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    // End-of-file as the argument stores nothing and only flushes; the answer is then some other
    // value, since end-of-file would mean failure.
    if (!flush_output()) return traits_type::eof();
    return traits_type::not_eof(c);
}

std::streamsize BasicFileBuf::xsputn(const char* s, std::streamsize n) {
    if (!output_ && !switch_to_output()) return 0;
    // A run at least as long as the buffer goes to the file in one write after what is
    // pending, rather than through the buffer in pieces that split the system's pages.
    if (n < static_cast<std::streamsize>(buffer_size_)) return std::streambuf::xsputn(s, n);
    // What is pending must reach the file first, or the run would land ahead of earlier
    // characters. It also leaves the buffer empty, so put_base_ can simply advance by what was
    // written.
    if (!flush_output()) return 0;
    std::size_t written = file_->write(s, static_cast<std::size_t>(n));
    put_base_ += static_cast<std::int64_t>(written);
    if (written != static_cast<std::size_t>(n)) set_error();
    return static_cast<std::streamsize>(written);
}

// Brings back the get area that pbackfail set aside, at the place where reading had stopped.
void BasicFileBuf::leave_putback() {
    if (!putback_) return;
    setg(saved_eback_, saved_gptr_, saved_egptr_);
    putback_ = false;
}

BasicFileBuf::int_type BasicFileBuf::underflow() {
    // Once the pushed-back characters are used up, reading goes on in the set-aside area; the file
    // is read only if that is used up too.
    if (input_ && putback_) {
        leave_putback();
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    }
    if (!input_ && !switch_to_input()) return traits_type::eof();
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    std::size_t got = file_->read(buffer_, buffer_size_);
    if (got == 0) {
        setg(buffer_, buffer_, buffer_);
        return traits_type::eof();
    }
    if (file_->mode & kModeBinary) {
        // Binary reads move the file by what they answer: no need to ask the system.
        get_end_ += static_cast<std::int64_t>(got);
    } else {
        // In text mode the file may move further than the count of characters answered, so the
        // position is asked for.
        std::int64_t here = file_->seek(0, kSeekCur);
        get_end_ = here < 0 ? get_end_ + static_cast<std::int64_t>(got) : here;
    }
    setg(buffer_, buffer_, buffer_ + got);
    return traits_type::to_int_type(*gptr());
}

// Steps back inside the get area when it can, overwriting the character there only if it differs.
// At the area's start the characters go to putback_area_, filled from its last slot towards its
// first so that the latest is read first; when that is full, the call fails.
BasicFileBuf::int_type BasicFileBuf::pbackfail(int_type c) {
    if (!input_) return traits_type::eof();
    if (gptr() > eback()) {
        gbump(-1);
        if (traits_type::eq_int_type(c, traits_type::eof()) || traits_type::eq(traits_type::to_char_type(c), *gptr()))
            return traits_type::not_eof(traits_type::to_int_type(*gptr()));
        *gptr() = traits_type::to_char_type(c);
        return c;
    }
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::eof();
    if (!putback_) {
        saved_eback_ = eback();
        saved_gptr_ = gptr();
        saved_egptr_ = egptr();
        char* last = putback_area_ + sizeof putback_area_ - 1;
        setg(last, last, last + 1);
        putback_ = true;
    } else {
        if (eback() == putback_area_) return traits_type::eof();
        setg(eback() - 1, eback() - 1, egptr());
    }
    *gptr() = traits_type::to_char_type(c);
    return c;
}

std::streamsize BasicFileBuf::showmanyc() {
    if (!is_open() || output_ || error_) return -1;
    if (putback_) return egptr() - gptr();
    std::int64_t here = file_->seek(0, kSeekCur);
    std::int64_t size = file_->size();
    return here >= 0 && here <= size ? size - here : 0;
}

// Takes what is still unread off the file position. With get_end_ 4096 and 96 characters unread
// the answer is 4000, or 3998 in text mode if two of them are line ends. During putback the
// set-aside area counts as unread as well.
std::int64_t BasicFileBuf::logical_position() {
    if (output_) return put_base_ + (pptr() - pbase());
    if (input_) {
        std::int64_t unread = egptr() - gptr();
        if (putback_) unread += saved_egptr_ - saved_gptr_;
        if (!(file_->mode & kModeBinary)) {
            // In text mode every line end stands for CR LF in the file.
            unread += std::count(gptr(), egptr(), '\n');
            if (putback_) unread += std::count(saved_gptr_, saved_egptr_, '\n');
        }
        return get_end_ - unread;
    }
    return file_->seek(0, kSeekCur);
}

// Discards the areas without writing them, so callers that want to keep their output flush first.
void BasicFileBuf::leave_modes() {
    input_ = output_ = putback_ = false;
    setg(nullptr, nullptr, nullptr);
    setp(nullptr, nullptr);
    put_high_ = nullptr;
}

// The error is cleared before the flush, so a seek can revive a failed buffer, while a flush that
// fails now sets it again.
bool BasicFileBuf::prepare_seek() {
    error_ = false;
    if (output_ && !flush_output()) return false;
    return true;
}

// With put_base_ 100 and 50 characters pending, a target of 120 moves pptr() to offset 20 and
// leaves the high mark at 50, so a later flush still writes all 50. The end itself, 150, is
// allowed; anything beyond needs a real seek.
bool BasicFileBuf::move_in_output(std::int64_t target) {
    if (!output_ || error_) return false;
    char* high = std::max(pptr(), put_high_);
    if (target < put_base_ || target > put_base_ + (high - pbase())) return false;
    // Within pending output only the put pointer moves (a patched length, then back).
    put_high_ = high;
    pbump(static_cast<int>(target - (put_base_ + (pptr() - pbase()))));
    return true;
}

BasicFileBuf::pos_type BasicFileBuf::seek_file(std::int64_t position) {
    // The file takes a 32-bit offset, so a larger position is turned down before the cast could
    // change it.
    if (position < 0 || position > 0x7FFFFFFF) return pos_type(off_type(-1));
    std::int64_t result = file_->seek(static_cast<std::int32_t>(position), kSeekSet);
    // With both modes left, the next read or write picks its own; this is how a stream changes
    // from reading to writing.
    leave_modes();
    return result < 0 ? pos_type(off_type(-1)) : pos_type(result);
}

BasicFileBuf::pos_type BasicFileBuf::seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) {
    const pos_type invalid(off_type(-1));
    if (!is_open()) return invalid;
    // In text mode character counts and file offsets differ, so only moves by zero are accepted.
    if (off != 0 && !(file_->mode & kModeBinary)) return invalid;
    if (dir == std::ios_base::cur) {
        std::int64_t here = logical_position();
        if (here < 0) return invalid;
        // A plain question for the position flushes nothing and keeps the mode.
        if (off == 0 && !error_) return pos_type(here);
        std::int64_t target = here + off;
        // With get_end_ 4096 and a full area of 4096, a target of 100 puts the get pointer 3996
        // before egptr(). During putback the area is not the file's content, so this way is
        // closed.
        if (input_ && !putback_ && !error_ && target >= get_end_ - (egptr() - eback()) && target <= get_end_) {
            // Inside the get area: only the get pointer moves.
            setg(eback(), egptr() - (get_end_ - target), egptr());
            return pos_type(target);
        }
        if (move_in_output(target)) return pos_type(target);
        if (!prepare_seek()) return invalid;
        return seek_file(target);
    }
    if (!prepare_seek()) return invalid;
    if (dir == std::ios_base::beg) return seek_file(off);
    // Asked after the flush, so that output which was still pending counts towards the size.
    std::int64_t size = file_->size();
    return seek_file(size + off);
}

BasicFileBuf::pos_type BasicFileBuf::seekpos(pos_type pos, std::ios_base::openmode which) {
    if (!is_open()) return pos_type(off_type(-1));
    std::int64_t target = static_cast<std::int64_t>(pos);
    // Left out in text mode, where an offset in the buffer need not equal one in the file.
    if ((file_->mode & kModeBinary) && move_in_output(target)) return pos_type(target);
    if (!prepare_seek()) return pos_type(off_type(-1));
    return seek_file(target);
}

// Works only before the first read or write has made a buffer. A null buffer of size 0 means
// unbuffered: the single slot is the one kept for overflow, so each character put goes to the file
// at once.
std::streambuf* BasicFileBuf::setbuf(char* s, std::streamsize n) {
    if (input_ || output_ || error_ || buffer_) return this;
    if (s && n > 0) {
        buffer_ = s;
        buffer_size_ = static_cast<std::size_t>(n);
        own_buffer_ = false;
    } else if (!s && n == 0) {
        buffer_ = new char[1];
        buffer_size_ = 1;
        own_buffer_ = true;
    }
    return this;
}

int BasicFileBuf::sync() {
    if (output_ && !flush_output()) return -1;
    return 0;
}

void BasicFileBuf::imbue(const std::locale&) {
    // Characters are file bytes whatever the locale (see the class comment).
}

BasicFileBuf* BasicFileBuf::close() {
    if (!is_open()) return nullptr;
    bool ok = true;
    // Flushed before leave_modes drops the put area. The file is closed even if this fails, and
    // the failure shows in the null result.
    if (output_ && !flush_output()) ok = false;
    leave_modes();
    error_ = false;
    saved_eback_ = saved_gptr_ = saved_egptr_ = nullptr;
    if (file_->close()) file_->mode = 0;
    else ok = false;
    return ok ? this : nullptr;
}

}  // namespace quill::io
