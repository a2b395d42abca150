// The adventure's screen system: the game screen system that makes the adventure's session.
#pragma once

#include "game_base/gui/game_screen_system.h"

namespace quill::wander_trail {

class WanderTrailScreenSystem : public kestrel_game::gui::GameScreenSystem {
public:
    explicit WanderTrailScreenSystem(kestrel_game::gui::App* app);
    ~WanderTrailScreenSystem() override;

    // The per-frame hook of the screen systems above runs this first.
    void on_calculate(float seconds) override;
    boost::shared_ptr<kestrel_game::logic::BaseGameSession> create_game_session() override;
    // A WanderTrailGameScreen.
    boost::shared_ptr<kestrel_game::gui::BaseGameScreen> create_game_screen() override;
};

}  // namespace quill::wander_trail
