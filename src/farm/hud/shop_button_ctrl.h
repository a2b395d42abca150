// A panel of the shop that moves by fading: it fades out, jumps to its new place and fades back
// in.
#pragma once

#include "farm/hud/controls_holder.h"

namespace sun_vale {

class ShopButtonCtrl : public ControlsHolder {
public:
    ShopButtonCtrl();
    ~ShopButtonCtrl() override;

    // Nothing when already there (or on the way there).
    void move_to(const Point& at);
    // One step of the fade, at 8 per second.
    void update_fade(float seconds);
    // 1 shown in full, 0 faded out.
    float fade() const { return fade_; }
    bool is_moving() const { return moving_; }

    // The background at the fade's opacity, then the spots.
    void on_draw(Brio::Graphics& g) override;

private:
    Point target_;
    bool moving_ = false;
    bool fading_out_ = false;
    float fade_ = 1.0f;
};

}  // namespace sun_vale
