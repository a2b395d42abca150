// The control fader.
#include "farm/base/visuals/fader_control_visibility_change_effect.h"

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/effects/image_effects.h"
#include "kestrel/gui/controls/control.h"

namespace sun_vale {

// The speed is the inverse of the duration, so 2 seconds give 0.5 per second. A speed of 0 marks a
// fade without duration, which update() tests for.
FaderControlVisibilityChangeEffect::FaderControlVisibilityChangeEffect(quill::kestrel::Control* control, float duration)
    : control_(control), speed_(duration > 0 ? 1 / duration : 0) {}

FaderControlVisibilityChangeEffect::~FaderControlVisibilityChangeEffect() = default;

void FaderControlVisibilityChangeEffect::on_direction(bool showing) {
    snapshot_.reset();
    if (control_) {
        // A fade that still runs would draw its own old picture in place of the control.
        const bool was_showing = this->showing;
        const bool was_hiding = hiding;
        // The parameter hides the member of the same name, hence this->showing. Both flags are
        // cleared only while the picture is taken and then put back as they were.
        this->showing = hiding = false;
        snapshot_ = quill::kestrel_game::render_control_to_image(*control_);
        this->showing = was_showing;
        hiding = was_hiding;
    }
    alpha_ = showing ? 0.0f : 1.0f;
}

// With a duration of 0.5 the speed is 2, so a step of 0.1 s moves the opacity by 0.2; it is held
// within 0 to 1.
void FaderControlVisibilityChangeEffect::update(float seconds) {
    // Without a duration the fade has no speed to move by: it ends at once.
    const float step = speed_ > 0 ? seconds * speed_ : 1.0f;
    if (showing) {
        alpha_ += step;
        if (alpha_ > 1) alpha_ = 1;
    } else if (hiding) {
        alpha_ -= step;
        if (alpha_ < 0) alpha_ = 0;
    }
    // Once the picture is dropped, before_draw() returns early and draws nothing.
    if (is_finished()) snapshot_.reset();
}

bool FaderControlVisibilityChangeEffect::is_finished() const {
    return (showing && alpha_ >= 1) || (hiding && alpha_ <= 0);
}

// The opacity becomes the alpha of a white tint, rounded: 0.5 gives 128. Colour and tinting are
// restored because later drawing uses the same context.
void FaderControlVisibilityChangeEffect::before_draw(Brio::Graphics& g) {
    if (!snapshot_) return;
    const Brio::Color color = g.GetColor();
    const bool tinted = g.GetColorizeImages();
    g.SetColorizeImages(true);
    g.SetColor(Brio::Color(255, 255, 255, static_cast<int>(alpha_ * 255 + 0.5f)));
    g.DrawImage(snapshot_.get(), 0, 0);
    g.SetColorizeImages(tinted);
    g.SetColor(color);
}

}  // namespace sun_vale
