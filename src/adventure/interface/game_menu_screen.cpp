// The adventure's in-game menu.
#include "adventure/interface/game_menu_screen.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "game_base/gui/game_resources_loaders.h"
#include "game_base/gui/game_screen_system.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/properties/property_managers.h"

namespace quill::wander_trail {

namespace {

// Builds the menu from property nodes under one common path and ties its focus to pausing the
// game. The session supplies the resources for the background and fonts, and its dispatcher
// carries the pause and resume messages. A button click goes through choose, which stores the
// choice before asking the screen system to pop the screen; escape and enter pop it without
// storing anything.
constexpr char kGameMenuNode[] = "root/gui/game_menu";
constexpr float kGameMenuFadeSeconds = 0.25f;

// Null when there is no session. The constructor checks for that before it asks for the
// background.
boost::shared_ptr<kestrel_game::GameResources> menu_resources(kestrel_game::gui::GameScreenSystem& system) {
    const auto& session = system.game_session();
    return session ? session->resources() : nullptr;
}

std::shared_ptr<kestrel::TextSpotProp::FontLoader> menu_text_fonts(kestrel_game::gui::GameScreenSystem& system) {
    return std::make_shared<kestrel_game::gui::GameResourcesTextFontLoader>(menu_resources(system));
}

}  // namespace

// The string is built on the first call and kept for the rest of the program, so the returned
// reference stays valid.
const std::string& menu_button_sound_pattern() {
    static const std::string pattern = "data/sounds/in_game_menu_button_%state%";
    return pattern;
}

GameMenuScreen::GameMenuScreen(kestrel_game::gui::GameScreenSystem& system)
    : BasicScreen(system, ""),
      game_system_(&system),
      title_(&control(), kestrel::kLangPropertyManagerId, menu_text_fonts(system), "root/screens/game_menu/@title",
             std::string(kGameMenuNode) + "/title", std::string(kGameMenuNode) + "/title"),
      pause_text_(&control(), kestrel::kLangPropertyManagerId, menu_text_fonts(system), "root/screens/game_menu/@pause",
                  std::string(kGameMenuNode) + "/pause", std::string(kGameMenuNode) + "/pause"),
      continue_button_(&control(), std::string(kGameMenuNode) + "/continue", kestrel::kCommonPropertyManagerId),
      options_button_(&control(), std::string(kGameMenuNode) + "/options", kestrel::kCommonPropertyManagerId),
      save_and_exit_button_(&control(), std::string(kGameMenuNode) + "/save_and_exit",
                            kestrel::kCommonPropertyManagerId),
      show_effect_(this, &system, kGameMenuFadeSeconds) {
    const boost::shared_ptr<kestrel_game::GameResources> resources = menu_resources(system);
    if (resources) background_ = resources->image("game_menu/background");
    // Without a background image the control keeps the dimensions it already has.
    if (background_) control().set_dimensions({background_->GetWidth(), background_->GetHeight()});
    // The table pairs each button with the choice it reports, and the loop gives every entry its
    // font loader, sound and click handler. A new button has to be entered here to get them.
    const std::pair<kestrel_game::gui::StringPushButtonProp*, Choice> buttons[] = {
        {&continue_button_, kContinue}, {&options_button_, kOptions}, {&save_and_exit_button_, kSaveAndExit}};
    for (const auto& [button, choice] : buttons) {
        button->set_font_loader(boost::make_shared<kestrel_game::gui::GameResourcesButtonFontLoader>(resources));
        button->set_sound(menu_button_sound_pattern());
        // A plain copy, because C++17 does not let a lambda capture a structured binding.
        const Choice chosen = choice;
        button->set_click_handler([this, chosen]() { choose(chosen); });
    }
}

GameMenuScreen::~GameMenuScreen() = default;

// Without a session the message is dropped, so gaining or losing the focus then has no effect on
// the game.
void GameMenuScreen::dispatch(bool pause) {
    if (const auto& session = game_system_->game_session())
        session->action_dispatcher().dispatch(kestrel_game::logic::BaseAction(
            pause ? kestrel_game::logic::action_names::pause : kestrel_game::logic::action_names::resume));
}

void GameMenuScreen::on_focus_gained() {
    BasicScreen::on_focus_gained();
    dispatch(true);
}

void GameMenuScreen::on_focus_lost() {
    BasicScreen::on_focus_lost();
    dispatch(false);
}

// The choice keeps its initial kNone, so the owner can tell this way of closing from the continue
// button, which records kContinue.
void GameMenuScreen::on_escape() { screen_system().pop_screen(); }

void GameMenuScreen::on_enter() { screen_system().pop_screen(); }

// The choice is stored before the pop is requested, so it is already there for whoever reads it
// once the screen closes.
void GameMenuScreen::choose(Choice choice) {
    choice_ = choice;
    screen_system().pop_screen();
}

void GameMenuScreen::draw(Brio::Graphics& g) {
    if (background_) {
        // Colourising is switched off so that the background keeps its own colours, then put back
        // as it was found, so later drawing is not affected.
        const bool colourised = g.GetColorizeImages();
        g.SetColorizeImages(false);
        g.DrawImage(background_.get(), 0, 0);
        g.SetColorizeImages(colourised);
    }
    // The texts come after the background, which would otherwise cover them.
    title_.text_spot()->draw(g);
    pause_text_.text_spot()->draw(g);
}

}  // namespace quill::wander_trail
