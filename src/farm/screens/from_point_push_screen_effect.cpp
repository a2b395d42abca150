// The farm's grow-from-a-point effect.
#include "farm/screens/from_point_push_screen_effect.h"

#include "farm/screens/fader_push_screen_effect.h"
#include "farm/screens/sv_basic_screen.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/gui/screens/screen_pictures.h"

namespace sun_vale {

// Shows or hides a screen by scaling one picture of it while its corner moves along the straight
// line between from_ and to_. start() resets progress_ and takes the picture, step() advances it
// with the fade's helper, and placement() turns it into the corner, size and alpha that draw()
// uses. Since these derive from progress_ alone, hiding runs the same path backwards.
FromPointPushScreenEffect::FromPointPushScreenEffect(SVBasicScreen* screen, Brio::ImageHost* app, const Point& from,
                                                     const Point& to, float duration)
    : PushScreenEffect(screen), app_(app), from_(from), to_(to), speed_(duration > 0.0f ? 1.0f / duration : 1e9f) {}

FromPointPushScreenEffect::~FromPointPushScreenEffect() = default;

void FromPointPushScreenEffect::start() {
    progress_ = reverse_ ? 1.0f : 0.0f;
    snapshot_.reset();
    if (screen()) snapshot_.reset(quill::kestrel::create_screen_image(*screen()));
}

void FromPointPushScreenEffect::finish() { snapshot_.reset(); }

bool FromPointPushScreenEffect::step(float seconds) {
    progress_ = advance_push_progress(progress_, seconds, speed_, reverse_);
    return running_now();
}

FromPointPushScreenEffect::Placement FromPointPushScreenEffect::placement() const {
    Placement at;
    const float x = static_cast<float>(from_.x) + progress_ * static_cast<float>(to_.x - from_.x);
    const float y = static_cast<float>(from_.y) + progress_ * static_cast<float>(to_.y - from_.y);
    // Adding a half before the cast rounds non-negative coordinates to the nearest pixel: from 100
    // to 201 at progress 0.5 gives 150.5, which becomes 151.
    at.x = static_cast<int>(x + 0.5f);
    at.y = static_cast<int>(y + 0.5f);
    // Without a picture the size stays 0 by 0, while corner and alpha are still filled in.
    if (snapshot_) {
        at.width = static_cast<int>(static_cast<float>(snapshot_->GetWidth()) * progress_ + 0.5f);
        at.height = static_cast<int>(static_cast<float>(snapshot_->GetHeight()) * progress_ + 0.5f);
    }
    at.alpha = push_effect_alpha(progress_);
    return at;
}

void FromPointPushScreenEffect::draw(Brio::Graphics& g) {
    draw_push_backdrop(g, screen(), app_, progress_);
    if (!snapshot_) return;
    const Placement at = placement();
    // Near progress 0 the size rounds to nothing: a picture 400 wide at 0.001 gives 0.4 + 0.5, cut
    // to 0. Only the backdrop is drawn then.
    if (at.width <= 0 || at.height <= 0) return;
    const Brio::Color saved = g.GetColor();
    g.SetColorizeImages(true);
    g.SetColor(Brio::Color(255, 255, 255, at.alpha));
    g.DrawImage(snapshot_.get(), at.x, at.y, at.width, at.height);
    g.SetColor(saved);
    g.SetColorizeImages(false);
}

}  // namespace sun_vale
