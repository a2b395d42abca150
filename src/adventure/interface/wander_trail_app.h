// The adventure's link of the application chain: it makes the adventure's screen system.
#pragma once

#include "game_base/gui/game_app.h"

namespace quill::wander_trail {

class WanderTrailApp : public kestrel_game::gui::App {
public:
    WanderTrailApp();
    ~WanderTrailApp() override;

    kestrel_game::gui::GameScreenSystem* create_screen_system() override;
};

}  // namespace quill::wander_trail
