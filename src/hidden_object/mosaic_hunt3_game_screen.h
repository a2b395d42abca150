// The screen a hidden-object game is played on: the adventure's game screen with the
// hidden-object interface panel, starting the game's music once the first loading is over.
#pragma once

#include "adventure/interface/wander_trail_game_screen.h"

namespace quill::kestrel_game::mosaic_hunt_3 {

class MosaicHunt3GameScreen : public wander_trail::WanderTrailGameScreen {
public:
    explicit MosaicHunt3GameScreen(gui::GameScreenSystem& system);
    ~MosaicHunt3GameScreen() override;

    // The adventure's step, then the playlist "game" in the first frame no loading runs, once.
    void calculate(float seconds) override;
    std::shared_ptr<kestrel::Control> create_interface_control(logic::BaseGame* game) override;

    bool music_pending() const { return music_pending_; }

private:
    bool music_pending_ = true;
};

}  // namespace quill::kestrel_game::mosaic_hunt_3
