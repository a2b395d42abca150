// The adventure's in-game menu: a modal screen with a background, a title, a "paused" text and the
// buttons continue, options and save and exit. It only records the button pressed and closes; the
// game screen acts on the choice when it is on top again. While it is the active screen the game
// is paused: "pause" when it gains the focus, "resume" when it loses it, so the count stays even.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>

#include "game_base/gui/fader_push_screen_effect.h"
#include "game_base/gui/string_push_button_prop.h"
#include "kestrel/gui/screens/basic_screen.h"
#include "kestrel/gui/text/text_spot_prop.h"

namespace Brio {
class Image;
}

namespace quill::kestrel_game::gui {
class GameScreenSystem;
}

namespace quill::wander_trail {

// "data/sounds/in_game_menu_button_%state%": the menu's and the options' buttons.
const std::string& menu_button_sound_pattern();

class GameMenuScreen : public kestrel::BasicScreen {
public:
    enum Choice : std::int32_t { kNone = 0, kContinue = 1, kOptions = 2, kSaveAndExit = 3 };

    explicit GameMenuScreen(kestrel_game::gui::GameScreenSystem& system);
    ~GameMenuScreen() override;

    // The base's, then "pause" / "resume" through the session's dispatcher.
    void on_focus_gained() override;
    void on_focus_lost() override;
    // Close without a choice.
    void on_escape() override;
    void on_enter() override;
    // The background at the origin, then the title and the pause text.
    void draw(Brio::Graphics& g) override;
    kestrel::ScreenEffect* create_show_effect() override { return &show_effect_; }

    // The buttons' click handlers: each records its choice and queues the pop.
    void choose(Choice choice);

    std::int32_t choice() const { return choice_; }
    const boost::shared_ptr<Brio::Image>& background() const { return background_; }
    kestrel_game::gui::StringPushButtonProp& continue_button() { return continue_button_; }
    kestrel_game::gui::StringPushButtonProp& options_button() { return options_button_; }
    kestrel_game::gui::StringPushButtonProp& save_and_exit_button() { return save_and_exit_button_; }

private:
    void dispatch(bool pause);

    kestrel_game::gui::GameScreenSystem* game_system_;
    std::int32_t choice_ = kNone;
    boost::shared_ptr<Brio::Image> background_;
    kestrel::TextSpotProp title_;
    kestrel::TextSpotProp pause_text_;
    kestrel_game::gui::StringPushButtonProp continue_button_;
    kestrel_game::gui::StringPushButtonProp options_button_;
    kestrel_game::gui::StringPushButtonProp save_and_exit_button_;
    kestrel_game::gui::FaderPushScreenEffect show_effect_;
};

}  // namespace quill::wander_trail
