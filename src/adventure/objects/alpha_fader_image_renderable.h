// An image whose opacity runs from one value to another over a time; it may remove itself,
// calling a handler first, when the time is up.
#pragma once

#include <functional>

#include "game_base/render/image_renderable.h"

namespace quill::wander_trail {

class AlphaFaderImageRenderable : public kestrel_game::ImageRenderable {
public:
    // Both alphas are clamped into 0 to 1; the image starts at from_alpha.
    AlphaFaderImageRenderable(const ImagePtr& image, std::int32_t level, float from_alpha, float to_alpha,
                              float duration, bool remove_when_done);

    // Called once, right before the renderable removes itself.
    void set_on_finished(std::function<void()> handler) { on_finished_ = std::move(handler); }

    float from_alpha() const { return from_alpha_; }
    float to_alpha() const { return to_alpha_; }
    float duration() const { return duration_; }
    float remaining() const { return remaining_; }
    bool remove_when_done() const { return remove_when_done_; }

protected:
    void on_update(float seconds) override;

private:
    float from_alpha_;
    float to_alpha_;
    float duration_;
    float remaining_;
    bool remove_when_done_;
    std::function<void()> on_finished_;
};

}  // namespace quill::wander_trail
