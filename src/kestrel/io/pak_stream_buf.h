// A stream buffer reading one file through the archive layer (bulk reads and seeks only).
#pragma once

#include <streambuf>
#include <string>

struct PakFile;

namespace quill::kestrel {

class PakIFStreamBuf : public std::streambuf {
public:
    PakIFStreamBuf() = default;
    ~PakIFStreamBuf() override { close(); }
    PakIFStreamBuf(const PakIFStreamBuf&) = delete;
    PakIFStreamBuf& operator=(const PakIFStreamBuf&) = delete;

    // Opens through the published archive layer, or the disk without one.
    bool open(const std::string& file_name);
    void close();
    bool is_open() const { return file_ != nullptr; }

protected:
    // All n characters, or none.
    std::streamsize xsgetn(char_type* destination, std::streamsize n) override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode which) override;
    // The object stream seeks to positions too (skipping unknown records): from the start.
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

private:
    PakFile* file_ = nullptr;
};

}  // namespace quill::kestrel
