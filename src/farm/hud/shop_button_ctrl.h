// A holder of the shop's buttons that never jumps: given a new place it fades out where it is,
// moves while invisible and fades back in there. While it fades, a picture of it is drawn and
// the held buttons are hidden, so they cannot be clicked.
#pragma once

#include <memory>

#include "farm/hud/controls_holder.h"

namespace Brio {
class MemoryImage;
}

namespace sun_vale {

class ShopButtonCtrl : public ControlsHolder {
public:
    static constexpr float kFadeRate = 8.0f;

    ShopButtonCtrl();
    ~ShopButtonCtrl() override;

    // Nothing when already there (or on the way there); a move while fading in turns back.
    void move_to(const Point& at);
    // One step of the fade, at 8 per second each way.
    void update_fade(float seconds);
    // 1 shown in full, 0 faded out.
    float fade() const { return fade_; }
    bool is_moving() const { return moving_; }
    const Point& target() const { return target_; }

    // The picture at the fade's opacity while fading, else the holder itself.
    void on_draw(Brio::Graphics& g) override;

private:
    void take_snapshot();

    Point target_;
    float fade_ = 1.0f;
    float speed_ = kFadeRate;
    bool moving_ = false;
    bool snapshot_requested_ = false;
    std::unique_ptr<Brio::MemoryImage> snapshot_;
};

}  // namespace sun_vale
