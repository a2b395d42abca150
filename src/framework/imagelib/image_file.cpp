// The bytes of one image file read through the archive layer, and the log line of a failed decode.
#include "framework/imagelib/image_file.h"

#include "framework/services/pak_interface.h"
#include "quill/log/log_channel.h"

namespace ImageLib {

FileBytes::~FileBytes() {
    if (mFile) PakFileClose(mFile);
}

bool FileBytes::Open(const std::string& name) {
    mFile = PakFileOpen(name, "rb");
    if (!mFile) return false;
    if (PakFileSeek(mFile, 0, SEEK_END) != 0) return false;
    const int64_t size = PakFileTell(mFile);
    if (size < 0 || size > kMaxFileSize || PakFileSeek(mFile, 0, SEEK_SET) != 0) return false;
    // Left uninitialised: every byte is read over.
    mOwned.reset(new uint8_t[size_t(size) + 1]);
    if (size > 0 && PakFileRead(mOwned.get(), 1, int(size), mFile) != int(size)) return false;
    mData = mOwned.get();
    mSize = size_t(size);
    return true;
}

void LogFailure(const std::string& name, const std::string& reason) {
    quill::log_error().open() << "image \"" << name << "\": " << reason << '\n';
}

}  // namespace ImageLib
