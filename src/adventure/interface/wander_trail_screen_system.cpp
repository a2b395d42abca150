// The adventure's screen system.
#include "adventure/interface/wander_trail_screen_system.h"

#include "adventure/core/wander_trail_game_session.h"
#include "adventure/interface/wander_trail_game_screen.h"

namespace quill::wander_trail {

WanderTrailScreenSystem::WanderTrailScreenSystem(kestrel_game::gui::App* app) : GameScreenSystem(app) {}

WanderTrailScreenSystem::~WanderTrailScreenSystem() = default;

void WanderTrailScreenSystem::on_calculate(float seconds) { GameScreenSystem::on_calculate(seconds); }

boost::shared_ptr<kestrel_game::logic::BaseGameSession> WanderTrailScreenSystem::create_game_session() {
    return boost::shared_ptr<kestrel_game::logic::BaseGameSession>(new WanderTrailGameSession());
}

boost::shared_ptr<kestrel_game::gui::BaseGameScreen> WanderTrailScreenSystem::create_game_screen() {
    return boost::shared_ptr<kestrel_game::gui::BaseGameScreen>(new WanderTrailGameScreen(*this));
}

}  // namespace quill::wander_trail
