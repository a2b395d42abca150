// WebP over libwebp, decoded straight into the picture as BGRA.
#include <webp/decode.h>

#include <memory>

#include "framework/imagelib/image_file.h"
#include "framework/imagelib/image_lib.h"

namespace ImageLib {

// Reads the size from the header, allocates the picture to match, then lets libwebp write the
// pixels straight into mBits. Each failure is logged under name and returns null; on success the
// caller takes ownership of the returned Image.
Image* DecodeWebp(const uint8_t* data, size_t size, const std::string& name) {
    int width = 0;
    int height = 0;
    if (!WebPGetInfo(data, size, &width, &height)) {
        LogFailure(name, "not a WebP file");
        return nullptr;
    }
    std::unique_ptr<Image> image(new Image);
    if (!image->Allocate(width, height)) {
        LogFailure(name, "WebP too large");
        return nullptr;
    }
    // Rows are packed, four bytes a pixel.
    const size_t stride = size_t(width) * 4;
    if (!WebPDecodeBGRAInto(data, size, reinterpret_cast<uint8_t*>(image->mBits), stride * size_t(height),
                            int(stride))) {
        LogFailure(name, "damaged WebP data");
        return nullptr;
    }
    return image.release();
}

}  // namespace ImageLib
