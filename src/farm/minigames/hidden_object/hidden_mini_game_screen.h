// The screen of the farm's hidden-object mini-game, made by the farm's screen system when a game
// is handed to the session: the hidden-object game screen with the farm's interface strip, whose
// menu button opens the farm's in-game menu in its mini-game form.
#pragma once

#include "hidden_object/mosaic_hunt3_game_screen.h"

namespace sun_vale {

class FarmScreenSystem;

class HiddenMiniGameScreen : public quill::kestrel_game::mosaic_hunt_3::MosaicHunt3GameScreen {
public:
    static constexpr char kName[] = "hidden_mini_game_screen";

    explicit HiddenMiniGameScreen(FarmScreenSystem& system);
    ~HiddenMiniGameScreen() override;

    std::shared_ptr<quill::kestrel::Control> create_interface_control(
        quill::kestrel_game::logic::BaseGame* game) override;
    void show_game_menu() override;

    FarmScreenSystem& farm_screen_system() const { return *system_; }

protected:
    // The farm's menu over the mini-game, while the screen system holds it.
    bool own_game_menu_open() const override;

private:
    FarmScreenSystem* system_;
};

// The farm screen system's game screen.
boost::shared_ptr<quill::kestrel_game::gui::BaseGameScreen> make_hidden_mini_game_screen(FarmScreenSystem& system);

}  // namespace sun_vale
