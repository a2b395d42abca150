// The hidden-object mini-game's screen.
#include "farm/minigames/hidden_object/hidden_mini_game_screen.h"

#include "farm/minigames/hidden_object/hidden_mini_game_controls.h"
#include "farm/screens/farm_screen_system.h"
#include "farm/screens/front_end/game_menu_screen.h"

namespace sun_vale {

// Joins the hidden-object screen to the farm's screen system, through which it finds the session,
// pushes the in-game menu and looks for it again. The system is held by plain pointer and must
// outlive the screen.
HiddenMiniGameScreen::HiddenMiniGameScreen(FarmScreenSystem& system) : MosaicHunt3GameScreen(system), system_(&system) {
    set_name(kName);
}

HiddenMiniGameScreen::~HiddenMiniGameScreen() = default;

boost::shared_ptr<quill::kestrel_game::gui::BaseGameScreen> make_hidden_mini_game_screen(FarmScreenSystem& system) {
    return boost::shared_ptr<quill::kestrel_game::gui::BaseGameScreen>(new HiddenMiniGameScreen(system));
}

std::shared_ptr<quill::kestrel::Control> HiddenMiniGameScreen::create_interface_control(
    quill::kestrel_game::logic::BaseGame* game) {
    auto panel = std::make_shared<HiddenMiniGameInterfaceControl>();
    panel->set_game(game);
    return panel;
}

// The screen system marks a menu opened over a mini-game.
void HiddenMiniGameScreen::show_game_menu() {
    GuiHost* session = system_->farm_session();
    // The menu is built on a session, so without one the request does nothing.
    if (!session) return;
    system_->push_owned_modal_screen(std::make_unique<GameMenuScreen>(*session, system_));
}

// Searches the whole stack and not just its top, so the menu still counts as open when another
// screen lies over it.
bool HiddenMiniGameScreen::own_game_menu_open() const {
    for (const auto* entry : system_->stack())
        if (dynamic_cast<const GameMenuScreen*>(entry)) return true;
    return false;
}

}  // namespace sun_vale
