// The base of the farm game's screens: a named engine screen whose root control fades in and out
// over 0.35 s unless the fade is taken away.
#pragma once

#include <string>

#include "farm/base/sv_resource_manager.h"
#include "farm/hud/screen_helpers.h"
#include "framework/graphics/color.h"
#include "kestrel/gui/screens/basic_screen.h"

namespace sun_vale {

class Game;

class SVBasicScreen : public quill::kestrel::BasicScreen {
public:
    static constexpr float kFadeSeconds = 0.35f;

    // The root starts hidden, with its fade; nothing shows until the screen is shown.
    SVBasicScreen(quill::kestrel::ScreenSystem& system, const std::string& skin_path, const std::string& name);
    ~SVBasicScreen() override;

    // True takes the fade away and shows the root at once; false only records the switch (a fade
    // once removed is not put back).
    void set_without_fade(bool without_fade);
    bool without_fade() const { return without_fade_; }

private:
    bool without_fade_ = false;
};

// The tutorial's dialog for the top screen has its control inside this root: while it has, a
// screen that stays usable under a tutorial leaves its own buttons alone.
bool tutorial_dialog_in(Game* game, const quill::kestrel::Control& root);
// Queues the pop of the screen only when it will be the top once the queued changes ran, so a
// second request or a screen pushed over it is never popped in its place; false when not queued.
bool pop_self(quill::kestrel::BasicScreen& screen);
// Adds the game's flying-text layer to the root again, so that it draws over the screen.
void raise_flying_texts(Game* game, quill::kestrel::Control& root);
// The price look while a money blinker warns: opaque red.
inline Brio::Color money_warning_color() { return Brio::Color(255, 0, 0, 255); }
// The screen is the top screen of its system.
bool is_top_screen(const quill::kestrel::BasicScreen& screen);

}  // namespace sun_vale
