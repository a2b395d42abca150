// The shop's fading panel.
#include "farm/hud/shop_button_ctrl.h"

#include "framework/graphics/graphics.h"

namespace sun_vale {

namespace {

constexpr float kShopButtonFadeRate = 8.0f;

}  // namespace

ShopButtonCtrl::ShopButtonCtrl() = default;

ShopButtonCtrl::~ShopButtonCtrl() = default;

void ShopButtonCtrl::move_to(const Point& at) {
    if (moving_ ? at == target_ : at == position()) return;
    target_ = at;
    moving_ = true;
    fading_out_ = true;
}

void ShopButtonCtrl::update_fade(float seconds) {
    if (!moving_) return;
    const float step = kShopButtonFadeRate * seconds;
    if (fading_out_) {
        fade_ -= step;
        if (fade_ > 0.0f) return;
        fade_ = 0.0f;
        set_position(target_);
        fading_out_ = false;
        return;
    }
    fade_ += step;
    if (fade_ < 1.0f) return;
    fade_ = 1.0f;
    moving_ = false;
}

void ShopButtonCtrl::on_draw(Brio::Graphics& g) {
    if (fade_ >= 1.0f) {
        ControlsHolder::on_draw(g);
        return;
    }
    const Brio::Color color = g.GetColor();
    const bool colorize = g.GetColorizeImages();
    g.SetColor(Brio::Color(255, 255, 255, static_cast<int>(fade_ * 255.0f + 0.5f)));
    g.SetColorizeImages(true);
    ControlsHolder::on_draw(g);
    g.SetColorizeImages(colorize);
    g.SetColor(color);
}

}  // namespace sun_vale
