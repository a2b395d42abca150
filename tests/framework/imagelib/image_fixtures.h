// Small image files made in memory for the decoder tests: PNG, JPEG, GIF, TGA, WebP and J2K.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

using Bytes = std::string;

// PNG of the given colour type and depth; `samples` holds one value per channel per pixel,
// in the file's channel order and depth (16-bit samples as values up to 65535).
struct PngSpec {
    int width = 0;
    int height = 0;
    int colorType = 0;  // PNG_COLOR_TYPE_*
    int depth = 8;
    bool interlaced = false;
    std::vector<uint32_t> samples;
    std::vector<uint32_t> palette;      // 0xRRGGBB, for palette images
    std::vector<uint8_t> transparency;  // tRNS entries, for palette images
};
Bytes MakePng(const PngSpec& spec);

// JPEG of 1 (grey), 3 (RGB) or 4 (CMYK, stored inverted with an Adobe marker) components.
Bytes MakeJpeg(int width, int height, int components, const std::vector<uint8_t>& samples, int quality = 100);

// GIF with a proper LZW stream. palette empty: no colour table at all.
struct GifSpec {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> palette;  // 0xRRGGBB
    bool localTable = false;
    bool interlaced = false;
    int transparent = -1;
    int codeSize = 0;              // 0: from the palette size
    std::vector<uint8_t> indices;  // rows top to bottom
};
Bytes MakeGif(const GifSpec& spec);

// TGA with the given depth; pixels are 0xAARRGGBB rows top to bottom, stored bottom-up.
Bytes MakeTga(int width, int height, int bitsPerPixel, const std::vector<uint32_t>& pixels);

// Lossless WebP of 0xAARRGGBB pixels.
Bytes MakeWebp(int width, int height, const std::vector<uint32_t>& pixels);

// JPEG 2000 codestream (j2k) of RGB pixels, lossless.
Bytes MakeJ2k(int width, int height, const std::vector<uint32_t>& pixels);

}  // namespace fixtures
