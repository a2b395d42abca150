// The control fader.
#include "farm/rules/fader_control_visibility_change_effect.h"

#include <algorithm>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/gui/control.h"

namespace sun_vale {

// Fades a control in or out by painting a still picture of it at a changing opacity. Starting a
// direction takes the picture and sets the opacity, each update moves it by seconds over duration,
// and drawing paints the result. With a duration of 2, an update of 0.5 seconds moves it by 0.25.
// Asking whether the fade has finished also frees the picture.
FaderControlVisibilityChangeEffect::FaderControlVisibilityChangeEffect(quill::kestrel::Control& control, float duration)
    : control_(control), speed_(duration > 0 ? 1.0f / duration : 0.0f), instant_(!(duration > 0)) {}

FaderControlVisibilityChangeEffect::~FaderControlVisibilityChangeEffect() = default;

void FaderControlVisibilityChangeEffect::before_draw(Brio::Graphics& g) {
    if (!snapshot_) return;
    const Brio::Color saved_color = g.GetColor();
    const bool saved_tint = g.GetColorizeImages();
    g.SetColorizeImages(true);
    // Adding 0.5 before the cast rounds to the nearest step: an opacity of 0.5 gives 128.
    g.SetColor(Brio::Color(255, 255, 255, static_cast<int>(alpha_ * 255.0f + 0.5f)));
    g.DrawImage(snapshot_.get(), 0, 0);
    g.SetColorizeImages(saved_tint);
    g.SetColor(saved_color);
}

void FaderControlVisibilityChangeEffect::update(float seconds) {
    if (showing) alpha_ = instant_ ? 1.0f : std::min(1.0f, alpha_ + seconds * speed_);
    else if (hiding) alpha_ = instant_ ? 0.0f : std::max(0.0f, alpha_ - seconds * speed_);
}

bool FaderControlVisibilityChangeEffect::is_finished() const {
    const bool finished = (showing && alpha_ >= 1.0f) || (hiding && alpha_ <= 0.0f);
    // The picture is mutable so that this const query can free it; before_draw then paints nothing
    // until another direction begins.
    if (finished) snapshot_.reset();
    return finished;
}

void FaderControlVisibilityChangeEffect::on_direction(bool showing_now) {
    snapshot_ = std::make_unique<Brio::MemoryImage>();
    const quill::kestrel::Control::Dimensions size = control_.dimensions();
    snapshot_->Create(size.width, size.height);
    Brio::Graphics g(snapshot_.get());
    const quill::kestrel::Control::Point at = control_.position();
    control_.set_position({0, 0});
    control_.draw_at(g, 0, 0);
    control_.set_position(at);
    alpha_ = showing_now ? 0.0f : 1.0f;
}

}  // namespace sun_vale
