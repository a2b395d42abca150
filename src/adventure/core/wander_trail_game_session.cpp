// The adventure's game session.
#include "adventure/core/wander_trail_game_session.h"

namespace quill::wander_trail {

WanderTrailGameSession::~WanderTrailGameSession() = default;

// Nothing is queued yet: the adventure's saves and loads arrive with its game.
void WanderTrailGameSession::on_update(float /*seconds*/) {}

}  // namespace quill::wander_trail
