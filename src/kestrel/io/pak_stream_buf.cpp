// A stream buffer reading one file through the archive layer (bulk reads and seeks only).
#include "kestrel/io/pak_stream_buf.h"

#include "framework/services/pak_interface.h"

#include <climits>

namespace quill::kestrel {

// Wraps one archive-layer file handle as a stream buffer without a read-ahead area, so bulk reads
// and seeks act directly on the handle. Opening first closes the previous file, and without a file
// reads return 0 and seeks return -1.
bool PakIFStreamBuf::open(const std::string& file_name) {
    close();
    file_ = PakFileOpen(file_name, "rb");
    return file_ != nullptr;
}

void PakIFStreamBuf::close() {
    if (file_) PakFileClose(file_);
    file_ = nullptr;
}

std::streamsize PakIFStreamBuf::xsgetn(char_type* destination, std::streamsize n) {
    if (!file_ || n <= 0 || n > INT_MAX) return 0;
    const int count = static_cast<int>(n);
    // Asks for one element of n bytes, so a read of 100 yields 1 * 100 or 0 * 100, never a partial
    // count.
    return static_cast<std::streamsize>(PakFileRead(destination, count, 1, file_)) * count;
}

PakIFStreamBuf::pos_type PakIFStreamBuf::seekoff(off_type offset, std::ios_base::seekdir direction,
                                                 std::ios_base::openmode) {
    if (!file_ || offset > INT_MAX || offset < INT_MIN) return pos_type(off_type(-1));
    const int origin = direction == std::ios_base::beg   ? SEEK_SET
                       : direction == std::ios_base::cur ? SEEK_CUR
                                                         : SEEK_END;
    PakFileSeek(file_, static_cast<int32_t>(offset), origin);
    // The position is read back because an offset from the current place or the end does not tell
    // the absolute one.
    return pos_type(off_type(PakFileTell(file_)));
}

PakIFStreamBuf::pos_type PakIFStreamBuf::seekpos(pos_type position, std::ios_base::openmode which) {
    return seekoff(off_type(position), std::ios_base::beg, which);
}

}  // namespace quill::kestrel
