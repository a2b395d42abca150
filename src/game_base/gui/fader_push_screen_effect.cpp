// The fader: snapshot, opacity steps and drawing.
#include "game_base/gui/fader_push_screen_effect.h"

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/gui/game_app.h"
#include "game_base/gui/game_screen_system.h"
#include "kestrel/graphics/app_view.h"
#include "kestrel/graphics/image_drawing.h"
#include "kestrel/gui/screens/basic_screen.h"
#include "kestrel/gui/screens/screen_pictures.h"

namespace quill::kestrel_game::gui {

// Fades a still picture of a screen in over a darkening view. start takes the picture and sets the
// opacity to zero, step raises the opacity, and draw paints with whatever value the last step
// left, so start has to come before each run.
FaderPushScreenEffect::FaderPushScreenEffect(kestrel::BasicScreen* screen, GameScreenSystem* system, float duration)
    : kestrel::PushScreenEffect(screen), system_(system), rate_(1.0f / duration) {}

FaderPushScreenEffect::~FaderPushScreenEffect() = default;

void FaderPushScreenEffect::start() {
    alpha_ = 0;
    screen_image_.reset(screen() ? kestrel::create_screen_image(*screen()) : nullptr);
}

bool FaderPushScreenEffect::step(float seconds) {
    // With a duration of 0.5 the rate is 2 per second, so a step of 0.1 seconds adds 0.2.
    alpha_ += rate_ * seconds;
    if (alpha_ > 1.0f) alpha_ = 1.0f;
    return alpha_ < 1.0f;
}

void FaderPushScreenEffect::draw(Brio::Graphics& g) {
    App* app = system_ ? system_->app() : nullptr;
    const int view_width = app ? app->GetViewWidth() : 0;
    const int view_height = app ? app->GetViewHeight() : 0;
    const float shade = screen() ? screen()->shade_alpha() : 0.0f;

    const Brio::Color saved = g.GetColor();
    // Adding 0.5 rounds to the nearest integer: shade 0.5 at opacity 0.5 gives 64.25, cut to 64.
    g.SetColor(Brio::Color(0, 0, 0, static_cast<int>(shade * alpha_ * 255.0f + 0.5f)));
    g.FillRect(0, 0, view_width, view_height);
    g.SetColor(saved);

    // Without a picture the shade is still drawn.
    if (!screen_image_) return;
    const int x = view_width / 2 - screen_image_->GetWidth() / 2;
    const int y = view_height / 2 - screen_image_->GetHeight() / 2;
    kestrel::draw_image_with_alpha(screen_image_.get(), &g, x, y, alpha_, 0);
}

}  // namespace quill::kestrel_game::gui
