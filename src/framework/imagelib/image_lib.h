// Image files to 32-bit pixels and back: the decoders ReadImage chooses from, and the PNG and JPEG writers.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

namespace ImageLib {

// A decoded picture: width x height words 0xAARRGGBB, rows from the top.
class Image {
public:
    // The largest picture any decoder makes (a quarter of a gigabyte of pixels); sizes in damaged
    // headers are bounded by it before anything is allocated.
    static constexpr int64_t kMaxPixels = int64_t(1) << 26;

    Image() = default;
    virtual ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Allocates the pixels (their content undefined); false for an empty or too large size.
    bool Allocate(int32_t width, int32_t height);

    int32_t GetWidth() const { return mWidth; }
    int32_t GetHeight() const { return mHeight; }
    uint32_t* GetBits() const { return mBits; }

    int32_t mWidth = 0;
    int32_t mHeight = 0;
    uint32_t* mBits = nullptr;
};

// Settings of the whole process.
extern std::atomic<bool> LoadAlphaImages;
// The colour of a picture that exists only as an alpha image; its alpha byte is replaced.
extern std::atomic<uint32_t> AlphaOnlyColor;
extern std::atomic<bool> OpaqueJ2kImages;

// Reads "name" (through the archive layer). Without an extension every format is tried in
// order (.tga .jpg .gif .png .webp .wep .j2k .jp2); with one only that format. When asked, a
// greyscale alpha image "_name.ext" or "name_" beside it gives the alpha. None when nothing
// decodes; the caller owns the result.
Image* ReadImage(const std::string& name, bool lookForAlphaImage = true);

// One format each, from a full file name; none when missing or damaged (the reason is logged).
Image* ReadTgaImage(const std::string& name);
Image* ReadJpegImage(const std::string& name);
Image* ReadGifImage(const std::string& name);
Image* ReadPngImage(const std::string& name);
Image* ReadWebpImage(const std::string& name);
// None unless the JPEG 2000 codec is loaded.
Image* ReadJ2kImage(const std::string& name);

// The same decoders over bytes in memory; `name` only labels the logged reason.
Image* DecodeTga(const uint8_t* data, size_t size, const std::string& name);
Image* DecodeJpeg(const uint8_t* data, size_t size, const std::string& name);
Image* DecodeGif(const uint8_t* data, size_t size, const std::string& name);
Image* DecodePng(const uint8_t* data, size_t size, const std::string& name);
Image* DecodeWebp(const uint8_t* data, size_t size, const std::string& name);
Image* DecodeJ2k(const uint8_t* data, size_t size, const std::string& name);

// Saved safely (temporary beside the target, then renamed over it); false when not written.
bool WritePngImage(const std::string& name, const Image* image);
bool WriteJpegImage(const std::string& name, const Image* image, int quality);

// The optional JPEG 2000 codec ("j2k-codec", from the program's folder only). Load answers
// whether it is there; a missing codec makes JPEG 2000 files answer none.
bool LoadJ2kCodec();
void FreeJ2kCodec();
bool IsJ2kCodecLoaded();

}  // namespace ImageLib
