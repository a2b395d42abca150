// The small modal screen that ends a farm day: one button; the button, Escape and Enter each make
// the game leave the farm and pop this screen and the game screen beneath it.
#pragma once

#include <cstdint>

#include "farm/hud/sv_string_button.h"
#include "farm/screens/fader_push_screen_effect.h"
#include "farm/screens/sv_basic_screen.h"

namespace sun_vale {

class GuiHost;

class ContinueDayScreen : public SVBasicScreen {
public:
    // The game also leaves the farm when the program stops while the screen exists.
    explicit ContinueDayScreen(GuiHost* session);
    ~ContinueDayScreen() override;

    void calculate(float seconds) override;
    void on_escape() override { close_requested_ = true; }
    void on_enter() override { close_requested_ = true; }
    quill::kestrel::ScreenEffect* create_show_effect() override { return &effect_; }

    SVStringButton& cancel_button() { return cancel_button_; }
    bool close_requested() const { return close_requested_; }

private:
    GuiHost* session_;
    SVStringButton cancel_button_;
    bool close_requested_ = false;
    FaderPushScreenEffect effect_;
    std::int32_t callback_id_ = -1;
};

}  // namespace sun_vale
