// An object input stream over a file read through the archive layer.
#pragma once

#include "kestrel/io/pak_stream_buf.h"
#include "quill/io/file_stream.h"
#include "quill/io/stream.h"

#include <string>

namespace quill::kestrel {

class PakIFStream : public quill::io::IStream {
public:
    // Opens the file and reads the stream header. A file that cannot be opened leaves the
    // stream without a file (is_open false) and throws nothing.
    explicit PakIFStream(const std::string& file_name, std::uint32_t mask = quill::io::kDefaultExceptionMask);
    ~PakIFStream() override;

    bool is_open() const { return buffer_.is_open(); }
    void close();

private:
    PakIFStreamBuf buffer_;
};

}  // namespace quill::kestrel
