// The input mask of a clickable scene object kept at one bit a pixel: set where the picture it
// was built from is not fully transparent.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <vector>

#include "framework/graphics/image.h"

namespace Brio {
class MemoryImage;
}

namespace quill::wander_trail {

// Exposes no pixel memory: a lock gets none. Pixels read as opaque black where the mask is set,
// transparent black elsewhere and outside.
class InputMaskImage : public Brio::Image {
public:
    InputMaskImage() = default;

    // Takes the image's path and size; a pixel is set when its alpha is not 0.
    void build(Brio::Image& image);
    // The mask drawn opaque black on transparent, for showing it; empty for an empty mask.
    boost::shared_ptr<Brio::MemoryImage> make_image() const;
    bool is_set(int32_t x, int32_t y) const;

    void do_lock(Lock& lock, const Brio::Rect& rect, LockMode mode) override;
    void do_unlock(Lock& /*lock*/) override {}
    Brio::Color do_get_pixel(int32_t x, int32_t y) override;

private:
    std::vector<bool> mask_;
};

}  // namespace quill::wander_trail
