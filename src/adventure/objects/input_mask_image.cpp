// One bit a pixel of an input mask.
#include "adventure/objects/input_mask_image.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "framework/graphics/memory_image.h"

namespace quill::wander_trail {

// Boils a picture down to one bit a pixel and answers hit tests from it. build() must run first,
// as it sets the size and the bits that is_set() reads; do_get_pixel() and make_image() turn those
// bits back into black or transparent pixels.
void InputMaskImage::build(Brio::Image& image) {
    mask_.clear();
    mPath = image.mPath;
    mWidth = image.GetWidth();
    mHeight = image.GetHeight();
    if (mWidth <= 0 || mHeight <= 0) return;
    const std::size_t width = static_cast<std::size_t>(mWidth);
    // Sized and cleared before the lock, so a lock without pixels leaves a full-size mask with
    // nothing set.
    mask_.assign(width * static_cast<std::size_t>(mHeight), false);
    const Lock lock(&image, Brio::Rect(0, 0, mWidth, mHeight), LOCK_READONLY);
    if (!lock.mPixels) return;
    for (int32_t y = 0; y < mHeight; ++y) {
        const uint32_t* row = lock.Row(y);
        const std::size_t base = static_cast<std::size_t>(y) * width;
        // The top byte of a pixel is its alpha; even a value of 1 sets the bit.
        for (int32_t x = 0; x < mWidth; ++x) mask_[base + static_cast<std::size_t>(x)] = (row[x] >> 24) != 0;
    }
}

bool InputMaskImage::is_set(int32_t x, int32_t y) const {
    // Compared unsigned, so negative coordinates fall outside.
    if (static_cast<uint32_t>(x) >= static_cast<uint32_t>(mWidth) ||
        static_cast<uint32_t>(y) >= static_cast<uint32_t>(mHeight))
        return false;
    // Rows lie end to end: in a mask 10 wide, (3, 2) is bit 23.
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(mWidth) + static_cast<std::size_t>(x);
    return at < mask_.size() && mask_[at];
}

boost::shared_ptr<Brio::MemoryImage> InputMaskImage::make_image() const {
    if (mWidth <= 0 || mHeight <= 0) return {};
    auto shown = boost::make_shared<Brio::MemoryImage>();
    shown->Create(mWidth, mHeight);
    uint32_t* bits = shown->GetBits();
    const std::size_t count = static_cast<std::size_t>(mWidth) * static_cast<std::size_t>(mHeight);
    for (std::size_t i = 0; i < count; ++i) bits[i] = i < mask_.size() && mask_[i] ? 0xFF000000u : 0u;
    return shown;
}

void InputMaskImage::do_lock(Lock& lock, const Brio::Rect& rect, LockMode mode) {
    lock.mRect = rect;
    lock.mMode = mode;
    // Null pixels tell the caller there is nothing to read.
    lock.mPixels = nullptr;
    lock.mPitch = 0;
}

Brio::Color InputMaskImage::do_get_pixel(int32_t x, int32_t y) {
    return is_set(x, y) ? Brio::Color(0, 0, 0, 255) : Brio::Color(0, 0, 0, 0);
}

}  // namespace quill::wander_trail
