// The adventure's options: sound and music volumes on sliders, and check boxes for full screen,
// 3D acceleration (hidden), wide screen and the image cursors, with OK and Cancel. The sliders and
// the cursor box take effect at once; OK stores all six options and switches the display when it
// must; Cancel and Escape undo what took effect at once. The game is not paused meanwhile.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>

#include "game_base/gui/fader_push_screen_effect.h"
#include "game_base/gui/string_push_button_prop.h"
#include "kestrel/gui/screens/basic_screen.h"
#include "kestrel/gui/text/text_spot_prop.h"

namespace Brio {
class Image;
}

namespace quill::kestrel {
class BasicSpot;
class ImageCheckButton;
class PropertyControlHolder;
class PropertySpotHolder;
class Slidebar;
}  // namespace quill::kestrel

namespace quill::kestrel_game::gui {
class GameScreenSystem;
}

namespace quill::wander_trail {

class OptionsScreen : public kestrel::BasicScreen {
public:
    struct SliderRecord {
        std::shared_ptr<kestrel::Slidebar> slider;
        // Carries the slider's rectangle for the property editor.
        std::shared_ptr<kestrel::BasicSpot> spot;
        std::shared_ptr<kestrel::PropertySpotHolder> holder;
    };
    struct CheckBoxRecord {
        std::shared_ptr<kestrel::ImageCheckButton> box;
        std::shared_ptr<kestrel::PropertyControlHolder> holder;
    };

    explicit OptionsScreen(kestrel_game::gui::GameScreenSystem& system);
    ~OptionsScreen() override;

    // The base step, then OK enabled exactly when some control differs from its stored option.
    void calculate(float seconds) override;
    void on_escape() override { on_cancel(); }
    void on_enter() override { on_ok(); }
    // The background, then the title and the labels (a hidden label draws nothing).
    void draw(Brio::Graphics& g) override;
    kestrel::ScreenEffect* create_show_effect() override { return &show_effect_; }

    // Stores everything, switches the display when it no longer matches, and closes; with nothing
    // changed it is Cancel.
    void on_ok();
    // Restores the volumes and the cursor choice from the stored options and closes.
    void on_cancel();
    // The sliders' and the cursor box's immediate effects.
    void on_sfx_volume(int percent);
    void on_music_volume(int percent);
    void on_custom_cursor_checked(bool checked);

    // Whether some control differs from its stored option.
    bool changed() const;

    kestrel::Slidebar& sfx_slider() const { return *sfx_.slider; }
    kestrel::Slidebar& music_slider() const { return *music_.slider; }
    kestrel::ImageCheckButton& full_screen_box() const { return *full_screen_.box; }
    kestrel::ImageCheckButton& acceleration_3d_box() const { return *acceleration_3d_.box; }
    kestrel::ImageCheckButton& wide_screen_box() const { return *wide_screen_.box; }
    kestrel::ImageCheckButton& custom_cursor_box() const { return *custom_cursor_.box; }
    kestrel_game::gui::StringPushButtonProp& ok_button() { return ok_; }
    kestrel_game::gui::StringPushButtonProp& cancel_button() { return cancel_; }
    const kestrel::TextSpotProp& acceleration_3d_label() const { return acceleration_3d_text_; }

private:
    void make_check_box(CheckBoxRecord& record, const char* node, bool cursor_box);
    void make_slider(SliderRecord& record, const char* node);

    kestrel_game::gui::GameScreenSystem* game_system_;
    boost::shared_ptr<Brio::Image> background_;
    kestrel::TextSpotProp title_;
    SliderRecord sfx_;
    SliderRecord music_;
    kestrel::TextSpotProp sfx_text_;
    kestrel::TextSpotProp music_text_;
    CheckBoxRecord full_screen_;
    CheckBoxRecord acceleration_3d_;
    CheckBoxRecord wide_screen_;
    CheckBoxRecord custom_cursor_;
    kestrel::TextSpotProp full_screen_text_;
    kestrel::TextSpotProp acceleration_3d_text_;
    kestrel::TextSpotProp wide_screen_text_;
    kestrel::TextSpotProp custom_cursor_text_;
    kestrel_game::gui::StringPushButtonProp ok_;
    kestrel_game::gui::StringPushButtonProp cancel_;
    kestrel_game::gui::FaderPushScreenEffect show_effect_;
    boost::shared_ptr<Brio::Image> box_images_[4];
    boost::shared_ptr<Brio::Image> thumb_;
};

}  // namespace quill::wander_trail
