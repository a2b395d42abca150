// The player's options: music and sound volume on two sliders (each move is heard at once with
// a test sound or test music), and check boxes for full screen, the game's cursor and game
// warnings. OK, Enter and Escape store and apply all five values and close: there is no cancel.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "farm/base/sv_resource_manager.h"
#include "farm/hud/screen_back_ground_control.h"
#include "farm/hud/static_text_spot_prop_farm.h"
#include "farm/hud/sv_string_button.h"
#include "farm/screens/fader_push_screen_effect.h"
#include "farm/screens/sv_basic_screen.h"
#include "kestrel/gui/buttons/image_buttons.h"
#include "kestrel/gui/controls/basic_static.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/controls/slidebar.h"
#include "kestrel/properties/kestrel_property_holder.h"

namespace sun_vale {

class GuiHost;

class OptionsScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "options_screen";
    static constexpr float kCloseSeconds = 0.2f;

    explicit OptionsScreen(GuiHost& session);
    ~OptionsScreen() override;

    // Store, apply and close, like OK.
    void on_escape() override;
    void on_enter() override;
    // The whole screen fades out instead of its root alone.
    quill::kestrel::ScreenEffect* create_hide_effect() override;

    // The five shown values into the user configuration, then applied to the application.
    void store_and_apply();
    void on_options_ok();
    // The full-screen and custom-cursor boxes: stored and applied at once.
    void on_option_toggled();
    // Percent: the volume changes at once and is heard.
    void on_music_slider(int percent);
    void on_sound_slider(int percent);

    quill::kestrel::Slidebar& music_slider() const { return *music_slider_; }
    quill::kestrel::Slidebar& sound_slider() const { return *sound_slider_; }
    quill::kestrel::ImageCheckButton& full_screen_box() { return full_screen_; }
    quill::kestrel::ImageCheckButton& custom_cursor_box() { return custom_cursor_; }
    quill::kestrel::ImageCheckButton& game_warnings_box() { return game_warnings_; }
    SVStringButton& ok_button() { return ok_; }
    SVStringButton& credits_button() { return credits_; }
    int test_sound() const { return test_sound_; }
    int test_music() const { return test_music_; }
    // The skin's slider sound ("root/sounds/slider"); the test music is this + ".ogg".
    static std::string slider_sound_path();

private:
    void close_stored();
    void skin_check_box(quill::kestrel::ImageCheckButton& box);
    ImageHandle cached_image(const std::string& name);

    GuiHost* session_;
    std::unique_ptr<quill::kestrel::Slidebar> music_slider_;
    std::unique_ptr<quill::kestrel::Slidebar> sound_slider_;
    quill::kestrel::StaticImage sound_bar_;
    quill::kestrel::StaticImage music_bar_;
    quill::kestrel::ImageCheckButton full_screen_;
    quill::kestrel::ImageCheckButton custom_cursor_;
    quill::kestrel::ImageCheckButton game_warnings_;
    SVStringButton ok_;
    SVStringButton credits_;
    int test_sound_ = -1;
    int test_music_ = -1;
    bool test_music_tried_ = false;
    StaticTextSpotPropFarm music_label_;
    StaticTextSpotPropFarm sound_label_;
    StaticTextSpotPropFarm full_screen_label_;
    StaticTextSpotPropFarm custom_cursor_label_;
    StaticTextSpotPropFarm game_warnings_label_;
    FaderPushScreenEffect close_fade_;
    quill::kestrel::KestrelPropertyHolder screen_properties_;
    quill::kestrel::PropertyControlHolder full_screen_layout_;
    quill::kestrel::PropertyControlHolder custom_cursor_layout_;
    quill::kestrel::PropertyControlHolder game_warnings_layout_;
    ScreenBackGroundControl frame_;
    quill::kestrel::StaticImage title_back_;
    std::shared_ptr<StaticTextSpotPropFarm> title_;
    std::map<std::string, ImageHandle> images_;
    ImageHandle thumb_;
    ImageHandle bar_image_;
    ImageHandle title_image_;
    bool closing_ = false;
};

}  // namespace sun_vale
