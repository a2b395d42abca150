// The hidden-object game's session: the adventure's, without its reaction to a change of user.
#pragma once

#include "adventure/core/wander_trail_game_session.h"

namespace quill::kestrel_game::mosaic_hunt_3 {

class MosaicHunt3GameSession : public wander_trail::WanderTrailGameSession {
public:
    MosaicHunt3GameSession() = default;
    ~MosaicHunt3GameSession() override;

    // Nothing: the hidden-object game keeps no per-user state of the adventure's.
    void on_user_changed() override {}
};

}  // namespace quill::kestrel_game::mosaic_hunt_3
