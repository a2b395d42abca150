// The fading image's step.
#include "adventure/objects/alpha_fader_image_renderable.h"

#include <algorithm>

namespace quill::wander_trail {

// Moves the alpha in a straight line from one value to the other while updates count the remaining
// time down.
AlphaFaderImageRenderable::AlphaFaderImageRenderable(const ImagePtr& image, std::int32_t level, float from_alpha,
                                                     float to_alpha, float duration, bool remove_when_done)
    : ImageRenderable(image, level),
      from_alpha_(std::clamp(from_alpha, 0.0f, 1.0f)),
      to_alpha_(std::clamp(to_alpha, 0.0f, 1.0f)),
      duration_(duration),
      remaining_(duration),
      remove_when_done_(remove_when_done) {
    set_alpha(from_alpha_);
}

void AlphaFaderImageRenderable::on_update(float seconds) {
    remaining_ -= seconds;
    if (remaining_ > 0) {
        // From 0 to 1 over 0.5 s with 0.125 s left, 1 - 0.125 / 0.5 gives 0.75. With a duration of
        // 0, the first positive step skips this division.
        set_alpha(from_alpha_ + (to_alpha_ - from_alpha_) * (1 - remaining_ / duration_));
        return;
    }
    set_alpha(to_alpha_);
    // The removed check keeps a further update from calling the handler again.
    if (!remove_when_done_ || is_removed()) return;
    // A copy: the handler may replace itself.
    const std::function<void()> handler = on_finished_;
    if (handler) handler();
    remove();
}

}  // namespace quill::wander_trail
