// The shop's fading button holder.
#include "farm/hud/shop_button_ctrl.h"

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"

namespace sun_vale {

// Moves a group of shop buttons by fading it out, setting it at the new place and fading it in
// again. move_to sets the target and the direction, and update_fade carries the fade on; the sign
// of speed_ tells whether it falls or rises. While the fade runs, a snapshot stands in for the
// hidden contents.
ShopButtonCtrl::ShopButtonCtrl() = default;

ShopButtonCtrl::~ShopButtonCtrl() = default;

void ShopButtonCtrl::move_to(const Point& at) {
    if (moving_ ? at == target_ : at == position()) return;
    // A call during the fade in turns it back from where it stands.
    if (speed_ > 0.0f) speed_ = -speed_;
    target_ = at;
    moving_ = true;
    if (!snapshot_) snapshot_requested_ = true;
}

void ShopButtonCtrl::take_snapshot() {
    snapshot_requested_ = false;
    set_contents_visible(true);
    // The old picture goes first, because on_draw paints it instead of the contents while it
    // exists.
    snapshot_.reset();
    auto picture = std::make_unique<Brio::MemoryImage>();
    const Dimensions size = dimensions();
    if (size.width > 0 && size.height > 0) {
        picture->Create(size.width, size.height);
        Brio::Graphics g(picture.get());
        draw_at(g, 0, 0);
    }
    snapshot_ = std::move(picture);
    set_contents_visible(false);
}

void ShopButtonCtrl::update_fade(float seconds) {
    if (!moving_) return;
    if (snapshot_requested_) take_snapshot();
    fade_ += speed_ * seconds;
    if (fade_ <= 0.0f) {
        fade_ = 0.0f;
        speed_ = -speed_;
        set_position(target_);
        // The picture is taken again at the new place.
        snapshot_requested_ = true;
    } else if (fade_ >= 1.0f) {
        fade_ = 1.0f;
        snapshot_.reset();
        set_contents_visible(true);
        moving_ = false;
    }
}

void ShopButtonCtrl::on_draw(Brio::Graphics& g) {
    if (!snapshot_) {
        ControlsHolder::on_draw(g);
        return;
    }
    if (snapshot_->GetWidth() <= 0 || snapshot_->GetHeight() <= 0) return;
    const Brio::Color color = g.GetColor();
    const bool colorize = g.GetColorizeImages();
    // A fade_ of 0.5 gives an alpha of 127.
    g.SetColor(Brio::Color(255, 255, 255, static_cast<int>(fade_ * 255.0f)));
    g.SetColorizeImages(true);
    g.DrawImage(snapshot_.get(), 0, 0);
    g.SetColorizeImages(colorize);
    g.SetColor(color);
}

}  // namespace sun_vale
