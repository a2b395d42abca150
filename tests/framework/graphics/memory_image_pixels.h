// Builds small memory images from pixel lists and reads them back, for the drawing tests.
#pragma once

#include "framework/graphics/memory_image.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Brio::test {

// An image of width x height holding pixels (row after row), its alpha flags scanned.
inline std::unique_ptr<MemoryImage> MakeImage(int32_t width, int32_t height, const std::vector<uint32_t>& pixels) {
    auto image = std::make_unique<MemoryImage>(nullptr);
    image->SetBits(pixels.data(), width, height, true);
    return image;
}

// An image of one colour.
inline std::unique_ptr<MemoryImage> MakeFilled(int32_t width, int32_t height, uint32_t pixel) {
    return MakeImage(width, height, std::vector<uint32_t>(size_t(width) * size_t(height), pixel));
}

inline std::vector<uint32_t> Pixels(MemoryImage& image) {
    const uint32_t* bits = image.GetBits();
    return std::vector<uint32_t>(bits, bits + image.PixelCount());
}

inline uint32_t At(MemoryImage& image, int32_t x, int32_t y) { return image.GetBits()[y * image.GetWidth() + x]; }

}  // namespace Brio::test
