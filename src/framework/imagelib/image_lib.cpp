// ReadImage: picks the decoder by extension or tries them in turn, and merges a separate alpha image.
#include "framework/imagelib/image_lib.h"

#include <cstring>
#include <new>

#include "framework/imagelib/image_file.h"
#include "platform/os/path.h"

namespace ImageLib {

// Turns a file name into a picture whose pixels the caller owns. ReadImage splits off the
// extension, ReadColorImage walks the format table, and each reader goes through ReadWith, which
// loads the bytes and hands them to a decoder. A second, greyscale picture found beside the first
// is folded into its alpha byte, or stands in for it when there is no colour picture. The settings
// are atomics because loads may run on several threads while they are changed.
std::atomic<bool> LoadAlphaImages{true};
std::atomic<uint32_t> AlphaOnlyColor{0x00FFFFFF};
std::atomic<bool> OpaqueJ2kImages{true};

Image::~Image() { delete[] mBits; }

bool Image::Allocate(int32_t width, int32_t height) {
    // The product is taken in 64 bits, so large sizes cannot wrap before the comparison. The limit
    // of 2^26 pixels, for example 8192 x 8192, also keeps the byte count at 2^28 or less, which
    // still fits an int.
    if (width <= 0 || height <= 0 || int64_t(width) * height > kMaxPixels) return false;
    uint32_t* bits = new (std::nothrow) uint32_t[size_t(width) * size_t(height)];
    if (!bits) return false;
    // The old pixels go only once the new block exists, so a failed call leaves the previous
    // picture and its size intact.
    delete[] mBits;
    mBits = bits;
    mWidth = width;
    mHeight = height;
    return true;
}

namespace {

using Decoder = Image* (*)(const uint8_t*, size_t, const std::string&);

// The file bytes die when this returns, so a decoder must copy what it keeps. A file that does not
// open gives null without a log line, which keeps probing for names quiet.
Image* ReadWith(const std::string& name, Decoder decode) {
    FileBytes bytes;
    if (!bytes.Open(name)) return nullptr;
    return decode(bytes.Data(), bytes.Size(), name);
}

struct Format {
    const char* extension;
    Image* (*read)(const std::string&);
};

// The order in which a name without extension is tried.
constexpr Format kFormats[] = {
    {".tga", ReadTgaImage},   {".jpg", ReadJpegImage}, {".gif", ReadGifImage}, {".png", ReadPngImage},
    {".webp", ReadWebpImage}, {".wep", ReadWebpImage}, {".j2k", ReadJ2kImage}, {".jp2", ReadJ2kImage},
};

Image* ReadColorImage(const std::string& base, const std::string& extension) {
    for (const Format& format : kFormats) {
        // The name is rebuilt from the table's spelling: "a.TGA" opens "a.tga". An extension
        // outside the table, such as ".bmp", matches no row and gives null. With an empty
        // extension a file that fails to decode does not end the search; the next format is tried.
        if (!extension.empty() && !platform::os::equal_ignoring_case(extension, format.extension)) continue;
        if (Image* image = format.read(base + format.extension)) return image;
    }
    return nullptr;
}

}  // namespace

Image* ReadTgaImage(const std::string& name) { return ReadWith(name, DecodeTga); }
Image* ReadJpegImage(const std::string& name) { return ReadWith(name, DecodeJpeg); }
Image* ReadGifImage(const std::string& name) { return ReadWith(name, DecodeGif); }
Image* ReadPngImage(const std::string& name) { return ReadWith(name, DecodePng); }
Image* ReadWebpImage(const std::string& name) { return ReadWith(name, DecodeWebp); }
Image* ReadJ2kImage(const std::string& name) {
    // Checked first so that no file is read in vain. DecodeJ2k tests again under the lock, since
    // the codec can be freed in between.
    if (!IsJ2kCodecLoaded()) return nullptr;
    return ReadWith(name, DecodeJ2k);
}

Image* ReadImage(const std::string& name, bool lookForAlphaImage) {
    if (!LoadAlphaImages) lookForAlphaImage = false;

    const size_t slash = name.find_last_of("/\\");
    const size_t dot = name.find_last_of('.');
    std::string base = name;
    std::string extension;
    // A dot counts only after the last slash: in "ui.v2/icon" the dot is at 2 and the slash at 5,
    // so the extension stays empty and the formats are tried in turn.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        extension = name.substr(dot);
        base = name.substr(0, dot);
    }

    Image* color = ReadColorImage(base, extension);
    if (!lookForAlphaImage) return color;

    // "dir/_file.ext" first, then "dir/file_" in any format.
    const size_t fileStart = slash == std::string::npos ? 0 : slash + 1;
    // Passing false ends the recursion after one level; otherwise each alpha image would look for
    // its own. "img/a.png" leads to "img/_a.png", then to "img/a_" with each extension.
    Image* alpha = ReadImage(name.substr(0, fileStart) + "_" + name.substr(fileStart), false);
    if (!alpha) alpha = ReadImage(base + "_", false);

    if (color && alpha) {
        // An alpha image of another size is dropped, and the colour picture keeps the alpha it was
        // decoded with.
        if (color->mWidth == alpha->mWidth && color->mHeight == alpha->mHeight) {
            const size_t count = size_t(color->mWidth) * size_t(color->mHeight);
            uint32_t* out = color->mBits;
            const uint32_t* in = alpha->mBits;
            // The lowest byte of the grey pixel becomes the alpha: colour 0xFF102030 with grey
            // 0xFF808080 gives 0x80102030.
            for (size_t i = 0; i < count; ++i) out[i] = (out[i] & 0x00FFFFFF) | (in[i] << 24);
        }
        delete alpha;
        return color;
    }
    if (alpha) {
        const size_t count = size_t(alpha->mWidth) * size_t(alpha->mHeight);
        const uint32_t fill = AlphaOnlyColor;
        uint32_t* bits = alpha->mBits;
        // The grey moves to the top byte and the fill supplies the colour: with the default fill,
        // 0xFF404040 becomes 0x40FFFFFF.
        for (size_t i = 0; i < count; ++i) bits[i] = fill | (bits[i] << 24);
        return alpha;
    }
    return color;
}

// Uncompressed 32-bit TGA, stored bottom-up.
Image* DecodeTga(const uint8_t* data, size_t size, const std::string& name) {
    if (size < 18) {
        LogFailure(name, "TGA header cut short");
        return nullptr;
    }
    const size_t idLength = data[0];
    const int32_t width = data[12] | (data[13] << 8);
    const int32_t height = data[14] | (data[15] << 8);
    const int bitsPerPixel = data[16];
    if (bitsPerPixel != 32) {
        LogFailure(name, "TGA with " + std::to_string(bitsPerPixel) + " bits per pixel (only 32 are read)");
        return nullptr;
    }
    // The image ID, when there is one, precedes the pixels.
    const size_t start = 18 + idLength;
    // Two 16-bit sides times 4 can pass 32 bits (65535 x 65535 x 4 is about 17 billion), hence the
    // 64-bit product.
    const uint64_t needed = uint64_t(width) * uint64_t(height) * 4;
    // The test of start against size comes before the subtraction, which would wrap if the ID ran
    // past the end.
    if (width == 0 || height == 0 || start > size || needed > size - start) {
        LogFailure(name, "TGA of " + std::to_string(width) + "x" + std::to_string(height) + " does not fit its file");
        return nullptr;
    }
    Image* image = new Image;
    if (!image->Allocate(width, height)) {
        LogFailure(name, "TGA too large");
        delete image;
        return nullptr;
    }
    const size_t rowBytes = size_t(width) * 4;
    const uint8_t* in = data + start;
    for (int32_t i = 0; i < height; ++i, in += rowBytes) {
        // The first row in the file is the bottom one, so i = 0 lands in row height - 1.
        std::memcpy(image->mBits + size_t(height - 1 - i) * size_t(width), in, rowBytes);
    }
    return image;
}

}  // namespace ImageLib
