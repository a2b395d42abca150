// The options screen of the game menu.
#include "adventure/interface/options_screen.h"

namespace quill::wander_trail {

OptionsScreen::OptionsScreen(kestrel::ScreenSystem& system) : BasicScreen(system, "") {}

OptionsScreen::~OptionsScreen() = default;

}  // namespace quill::wander_trail
