// The farm's fade of a screen's picture, and what the push effects share.
#include "farm/screens/fader_push_screen_effect.h"

#include "farm/screens/sv_basic_screen.h"
#include "framework/d3d/rt_image.h"
#include "framework/graphics/graphics.h"
#include "framework/host/image_host.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/screens/screen_pictures.h"

namespace sun_vale {

namespace {

// Float steps of 1/n do not sum to exactly 1; what is left below this is rounding.
constexpr float kPushProgressSlack = 1e-4f;

}  // namespace

// Fades a screen in or out by drawing one picture of it over a darkening backdrop, and supplies
// the alpha, backdrop and progress helpers that the grow-from-a-point effect also calls. start()
// has to come first: it puts progress_ at the end reverse_ picks and takes the picture. step()
// then moves progress_, and draw() derives both the backdrop's darkness and the picture's alpha
// from it. After finish() has dropped the picture, draw() paints the backdrop alone.
int push_effect_alpha(float value) { return static_cast<int>(value * 255.0f + 0.5f); }

void draw_push_backdrop(Brio::Graphics& g, const quill::kestrel::BasicScreen* screen, const Brio::ImageHost* app,
                        float progress) {
    const float shade = screen ? screen->shade_alpha() : 0.0f;
    const Brio::Color saved = g.GetColor();
    // With a shade of 0.5 at progress 0.5 the alpha is 0.25 * 255 + 0.5, cut to 64; without a
    // screen it is 0.
    g.SetColor(Brio::Color(0, 0, 0, push_effect_alpha(shade * progress)));
    g.FillRect(0, 0, app ? app->GetAppWidth() : 0, app ? app->GetAppHeight() : 0);
    g.SetColor(saved);
}

float advance_push_progress(float progress, float seconds, float speed, bool reverse) {
    const float increment = seconds * speed;
    if (reverse) {
        progress -= increment;
        // The comparison also catches an overshoot below zero, so a long step still ends at
        // exactly 0.
        return progress < kPushProgressSlack ? 0.0f : progress;
    }
    progress += increment;
    return progress > 1.0f - kPushProgressSlack ? 1.0f : progress;
}

// A duration of zero or less gets a speed so high that a step of one millisecond already covers
// the whole range.
FaderPushScreenEffect::FaderPushScreenEffect(SVBasicScreen* screen, Brio::ImageHost* app, float duration)
    : PushScreenEffect(screen), app_(app), speed_(duration > 0.0f ? 1.0f / duration : 1e9f) {}

FaderPushScreenEffect::~FaderPushScreenEffect() = default;

void FaderPushScreenEffect::start() {
    progress_ = reverse_ ? 1.0f : 0.0f;
    snapshot_.reset();
    if (screen()) snapshot_.reset(quill::kestrel::create_screen_render_image(*screen()));
}

void FaderPushScreenEffect::finish() { snapshot_.reset(); }

bool FaderPushScreenEffect::step(float seconds) {
    progress_ = advance_push_progress(progress_, seconds, speed_, reverse_);
    // running_now() compares with 0 and 1 without tolerance, which works because the helper
    // returns exactly those values at the ends.
    return running_now();
}

void FaderPushScreenEffect::draw(Brio::Graphics& g) {
    draw_push_backdrop(g, screen(), app_, progress_);
    if (!snapshot_ || !screen()) return;
    const Brio::Color saved = g.GetColor();
    const bool colourised = g.GetColorizeImages();
    g.SetColor(Brio::Color(255, 255, 255, push_effect_alpha(progress_)));
    g.SetColorizeImages(true);
    const quill::kestrel::Control::Point at = screen()->control().position();
    g.DrawImage(snapshot_.get(), at.x, at.y);
    g.SetColorizeImages(colourised);
    g.SetColor(saved);
}

}  // namespace sun_vale
