// The hidden-object mini-game's screen.
#include "farm/screens/hidden_mini_game_screen.h"

#include "farm/app/farm_screen_system.h"

namespace sun_vale {

HiddenMiniGameScreen::HiddenMiniGameScreen(FarmScreenSystem& system) : BaseGameScreen(system), system_(&system) {
    set_name(kName);
}

HiddenMiniGameScreen::~HiddenMiniGameScreen() = default;

}  // namespace sun_vale
