// The adventure's link of the application chain: it makes the adventure's screen system, saves
// the running adventure when the window is about to close (showing the survey first in survey
// mode), and releases the optional developer tools at its end.
#pragma once

#include "game_base/gui/game_app.h"

namespace quill::wander_trail {

class WanderTrailApp : public kestrel_game::gui::App {
public:
    WanderTrailApp();
    // The survey screen, the actions debugger and the extension library go first, then the
    // screen system with the games, then the scene preparations they left running.
    ~WanderTrailApp() override;

    // Saves a running game of the current player; false once while the survey screen takes the
    // stack over.
    bool can_close() override;
    kestrel_game::gui::GameScreenSystem* create_screen_system() override;
};

}  // namespace quill::wander_trail
