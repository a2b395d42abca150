// The game's item statistics panel. The least the running game and the farm feed: the money
// display's blinking, restarted on request, the display mode and the day's length and time left;
// the panel's figures join it with the head-up display.
#pragma once

#include "farm/rules/game_views.h"
#include "kestrel/gui/controls/control.h"

namespace sun_vale {

class ItemStatControl : public quill::kestrel::Control, public ItemStatSink {
public:
    static constexpr float kBlinkSeconds = 1.0f;
    // The mode of the farm's game screen.
    static constexpr int kFieldMode = 2;

    void restart_money_blink() override { blink_left_ = kBlinkSeconds; }
    bool money_blinking() const { return blink_left_ > 0.0f; }
    void set_display_mode(int mode) { display_mode_ = mode; }
    int display_mode() const { return display_mode_; }
    // Seconds of the farm's day and of what is left of it.
    void set_day_length(float seconds) { day_length_ = seconds; }
    float day_length() const { return day_length_; }
    void set_time_left(float seconds) { time_left_ = seconds; }
    float time_left() const { return time_left_; }
    void on_update(float seconds) override {
        if (blink_left_ > 0.0f) blink_left_ -= seconds;
    }
    // The menu request its menu button raises; the town mirrors it.
    bool menu_flag() const { return menu_flag_; }
    void raise_menu_flag() { menu_flag_ = true; }
    void clear_menu_flag() { menu_flag_ = false; }

private:
    float blink_left_ = 0.0f;
    int display_mode_ = 0;
    float day_length_ = 0.0f;
    float time_left_ = 0.0f;
    bool menu_flag_ = false;
};

}  // namespace sun_vale
