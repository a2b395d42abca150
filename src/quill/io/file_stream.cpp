// Opening and closing the file object streams.
#include "quill/io/file_stream.h"

#include <exception>
#include <string>

#include "quill/log/log_channel.h"

namespace quill::io {

namespace {

// Opens the buffer's file; on failure fails the stream with the name and the system's error.
bool open_file(Stream& stream, FileBuf& buffer, const char* name, int mode, std::uint32_t mask) {
    stream.clear();
    stream.exceptions(mask);
    if (buffer.open(name, mode)) return true;
    // A null name would be undefined behaviour in the std::string constructor, so it becomes an
    // empty one.
    std::string text = std::string(name ? name : "") + ": ";
    TextualErrorInfo record(text.c_str(), nullptr, buffer.error_info());
    // The record goes in last because fail_with() may throw under the mask; the false below serves
    // callers whose mask lets a failure pass.
    stream.fail_with(&record);
    return false;
}

}  // namespace

// The bases are built before file_buf_ exists, so they start with null and get the buffer here.
IFStream::IFStream() : Stream(nullptr, nullptr), IStream(nullptr) { attach_buffer(&file_buf_, &file_buf_); }

// Once the delegated constructor returns, the object counts as built: if open() throws, the
// destructor still runs and closes the file.
IFStream::IFStream(const char* name, int mode, std::uint32_t mask) : IFStream() { open(name, mode, mask); }

IFStream::~IFStream() { file_buf_.close(); }

void IFStream::open(const char* name, int mode, std::uint32_t mask) {
    if (file_buf_.is_open()) close();
    // Allocated at the first open and kept for later ones, since file_buf_ goes on using this
    // memory.
    if (!given_buffer_) {
        given_buffer_.reset(new char[kReadAheadBytes]);
        file_buf_.pubsetbuf(given_buffer_.get(), static_cast<std::streamsize>(kReadAheadBytes));
    }
    if (open_file(*this, file_buf_, name, mode | kModeBinary | kModeIn, mask) && !(state_ & fail)) read_header();
}

void IFStream::close() {
    file_buf_.close();
    finish();
}

OFStream::OFStream() : Stream(nullptr, nullptr), OStream(nullptr) { attach_buffer(&file_buf_, &file_buf_); }

OFStream::OFStream(const char* name, int mode, std::uint32_t mask) : OFStream() { open(name, mode, mask); }

OFStream::~OFStream() {
    if (!file_buf_.is_open() && !save_.active()) return;
    // Unwinding from an exception: whatever the stream's state, the save did not finish.
    const bool keep = std::uncaught_exceptions() <= uncaught_at_open_;
    if (!close_file(keep)) io_log_error().open() << "Failed to write the end of an object stream.\n";
}

void OFStream::open(const char* name, int mode, std::uint32_t mask) {
    // Finishes the earlier save while target_ still names its file.
    if (file_buf_.is_open()) close();
    mode |= kModeBinary | kModeOut;
    // A baseline, not a flag: opened at 0 and destroyed by a throw, the destructor sees 1 > 0 and
    // drops the save; opened during unwinding at 1 and destroyed normally, 1 <= 1 keeps it.
    uncaught_at_open_ = std::uncaught_exceptions();
    if (mode & (kModeApp | kModeIn)) {
        // Appending to or updating a file keeps its bytes: written in place.
        if (open_file(*this, file_buf_, name, mode, mask) && !(state_ & fail)) write_header();
        return;
    }
    clear();
    exceptions(mask);
    target_ = name ? name : "";
    if (!save_.begin(target_) || !file_buf_.file().attach(save_.file(), mode)) {
        // Captured before abandon(), so the cleanup comes after the error is recorded.
        SystemErrorInfo error(0);
        save_.abandon();
        std::string text = target_ + ": ";
        TextualErrorInfo record(text.c_str(), nullptr, &error);
        io_log_error().open() << "'" << target_ << "' open failed: " << error << '\n';
        fail_with(&record);
        return;
    }
    write_header();
}

bool OFStream::write_file(bool save) {
    if (!file_buf_.is_open()) return true;
    spill();
    bool ok = file_buf_.close() != nullptr;
    // A stream already in bad or fail skips write_out() yet leaves ok true, so close_file() must
    // test the state again before it commits.
    if (ok && save && save_.active() && !(state_ & (bad | fail)) && !save_.write_out()) {
        SystemErrorInfo error(0);
        io_log_error().open() << "'" << target_ << "' could not be written: " << error << '\n';
        ok = false;
    }
    return ok;
}

bool OFStream::close_file(bool keep) {
    bool ok = write_file(keep);
    if (!save_.active()) return ok;
    if (ok && keep && !(state_ & (bad | fail))) {
        if (save_.commit()) return true;
        SystemErrorInfo error(0);
        io_log_error().open() << "'" << target_ << "' could not be replaced: " << error << '\n';
        return false;
    }
    // Reached with ok still true when the stream had failed earlier or keep is false: the target
    // stays as it was and no new failure is reported.
    save_.abandon();
    return ok;
}

void OFStream::close() {
    bool ok = (!file_buf_.is_open() && !save_.active()) || close_file(true);
    // Runs before set_state(), which may throw under the mask.
    finish();
    if (!ok) set_state(fail);
}

}  // namespace quill::io
