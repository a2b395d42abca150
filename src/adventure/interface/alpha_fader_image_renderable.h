// An image whose opacity runs from one value to another over a time, and which may then remove
// itself and tell its owner.
#pragma once

#include <functional>

#include "game_base/render/image_renderable.h"

namespace quill::wander_trail {

// Both opacities are clamped into 0 to 1 when it is made. With remove_when_done the handler runs
// once, just before the renderable removes itself; without, it stays at the end opacity.
class AlphaFaderImageRenderable : public kestrel_game::ImageRenderable {
public:
    AlphaFaderImageRenderable(const ImagePtr& image, std::int32_t level, float from_alpha, float to_alpha,
                              float duration, bool remove_when_done);

    void set_on_finished(std::function<void()> handler) { on_finished_ = std::move(handler); }
    float from_alpha() const { return from_alpha_; }
    float to_alpha() const { return to_alpha_; }
    float remaining() const { return remaining_; }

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
