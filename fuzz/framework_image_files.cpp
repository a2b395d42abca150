// Fuzzes the image decoders over bytes: the first byte picks one (TGA, JPEG, GIF, PNG, WebP, and
// JPEG 2000 through the codec module beside the program), the rest is the file. A picture that
// decodes has a size within the decoders' bound, and every pixel of it can be read.
#include "framework/imagelib/image_lib.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool codec_loaded = ImageLib::LoadJ2kCodec();
    (void)codec_loaded;
    if (size == 0) return 0;
    const std::uint8_t* bytes = data + 1;
    const std::size_t count = size - 1;
    const std::string name = "fuzz";
    std::unique_ptr<ImageLib::Image> image;
    switch (data[0] % 6) {
    case 0: image.reset(ImageLib::DecodeTga(bytes, count, name)); break;
    case 1: image.reset(ImageLib::DecodeJpeg(bytes, count, name)); break;
    case 2: image.reset(ImageLib::DecodeGif(bytes, count, name)); break;
    case 3: image.reset(ImageLib::DecodePng(bytes, count, name)); break;
    case 4: image.reset(ImageLib::DecodeWebp(bytes, count, name)); break;
    default: image.reset(ImageLib::DecodeJ2k(bytes, count, name)); break;
    }
    if (!image) return 0;
    const std::int64_t pixels = std::int64_t(image->mWidth) * image->mHeight;
    if (image->mWidth <= 0 || image->mHeight <= 0 || pixels > ImageLib::Image::kMaxPixels || !image->mBits) {
        std::fprintf(stderr, "a decoded picture of %d x %d\n", image->mWidth, image->mHeight);
        std::abort();
    }
    std::uint32_t all = 0;
    for (std::int64_t i = 0; i < pixels; ++i) all |= image->mBits[i];
    return all == 0x12345678u ? 1 : 0;
}
