// The hidden-object game's link of the application chain: it makes the hidden-object screen system.
#pragma once

#include "adventure/interface/wander_trail_app.h"

namespace quill::kestrel_game::mosaic_hunt_3 {

class MosaicHunt3App : public wander_trail::WanderTrailApp {
public:
    MosaicHunt3App();
    ~MosaicHunt3App() override;

    gui::GameScreenSystem* create_screen_system() override;
};

}  // namespace quill::kestrel_game::mosaic_hunt_3
