// The game's item statistics panel. The least the running game feeds: the money display's
// blinking, restarted on request; the panel's figures join it with the head-up display.
#pragma once

#include "farm/rules/game_views.h"
#include "kestrel/gui/controls/control.h"

namespace sun_vale {

class ItemStatControl : public quill::kestrel::Control, public ItemStatSink {
public:
    static constexpr float kBlinkSeconds = 1.0f;

    void restart_money_blink() override { blink_left_ = kBlinkSeconds; }
    bool money_blinking() const { return blink_left_ > 0.0f; }
    void on_update(float seconds) override {
        if (blink_left_ > 0.0f) blink_left_ -= seconds;
    }
    // The menu request its menu button raises; the town mirrors it.
    bool menu_flag() const { return menu_flag_; }
    void raise_menu_flag() { menu_flag_ = true; }
    void clear_menu_flag() { menu_flag_ = false; }

private:
    float blink_left_ = 0.0f;
    bool menu_flag_ = false;
};

}  // namespace sun_vale
