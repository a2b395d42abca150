// An object input stream over a file read through the archive layer.
#include "kestrel/io/pak_ifstream.h"

namespace quill::kestrel {

PakIFStream::PakIFStream(const std::string& file_name, std::uint32_t mask)
    : quill::io::Stream(nullptr, nullptr), quill::io::IStream(nullptr) {
    attach_buffer(&buffer_, nullptr);
    name = file_name;
    if (!buffer_.open(file_name)) return;
    exceptions(mask);
    read_header();
}

PakIFStream::~PakIFStream() { buffer_.close(); }

void PakIFStream::close() {
    if (!buffer_.is_open()) return;
    buffer_.close();
    finish();
}

}  // namespace quill::kestrel
