// Pictures for the drawing tests: numbered pixels, an opaque black canvas, and reading one pixel.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/graphics/memory_image.h"

namespace quill::kestrel::drawing_test {

// A picture whose every pixel tells where it lies: opaque, red x, green y.
inline std::unique_ptr<Brio::MemoryImage> numbered(int width, int height) {
    auto image = std::make_unique<Brio::MemoryImage>();
    image->Create(width, height);
    uint32_t* bits = image->GetBits();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bits[y * width + x] = 0xFF000000u | (uint32_t(x) << 16) | (uint32_t(y) << 8);
    return image;
}

// Opaque black: blits onto an opaque target copy opaque pixels exactly.
constexpr uint32_t kBlack = 0xFF000000u;
inline std::unique_ptr<Brio::MemoryImage> blank(int width, int height) {
    auto image = std::make_unique<Brio::MemoryImage>();
    const std::vector<uint32_t> pixels(size_t(width) * size_t(height), kBlack);
    image->SetBits(pixels.data(), width, height, true);
    return image;
}

inline uint32_t green_of(uint32_t p) { return (p >> 8) & 255; }

inline uint32_t pixel(Brio::MemoryImage& image, int x, int y) { return image.GetBits()[y * image.GetWidth() + x]; }

}  // namespace quill::kestrel::drawing_test
