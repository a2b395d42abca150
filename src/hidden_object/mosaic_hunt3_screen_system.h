// The hidden-object game's screen system: the adventure's, making the hidden-object session and
// game screen.
#pragma once

#include "adventure/interface/wander_trail_screen_system.h"

namespace quill::kestrel_game::mosaic_hunt_3 {

class MosaicHunt3ScreenSystem : public wander_trail::WanderTrailScreenSystem {
public:
    explicit MosaicHunt3ScreenSystem(gui::App* app);
    ~MosaicHunt3ScreenSystem() override;

    boost::shared_ptr<logic::BaseGameSession> create_game_session() override;
    boost::shared_ptr<gui::BaseGameScreen> create_game_screen() override;
};

}  // namespace quill::kestrel_game::mosaic_hunt_3
