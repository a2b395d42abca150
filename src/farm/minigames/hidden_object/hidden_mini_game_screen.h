// The screen of the farm's hidden-object mini-game, made by the farm's screen system when a game
// is handed to the session. Its interface and game menu come with the mini-game.
#pragma once

#include "game_base/gui/base_game_screen.h"

namespace sun_vale {

class FarmScreenSystem;

class HiddenMiniGameScreen : public quill::kestrel_game::gui::BaseGameScreen {
public:
    static constexpr char kName[] = "hidden_mini_game_screen";

    explicit HiddenMiniGameScreen(FarmScreenSystem& system);
    ~HiddenMiniGameScreen() override;

    FarmScreenSystem& farm_screen_system() const { return *system_; }

private:
    FarmScreenSystem* system_;
};

}  // namespace sun_vale
