// The adventure's game session. Its own services (saving with backups, the adventure's profiles,
// scores and music) come with the adventure engine; the link of the session chain stands now.
#pragma once

#include "game_base/logic/base_game_session.h"

namespace quill::wander_trail {

class WanderTrailGameSession : public kestrel_game::logic::BaseGameSession {
public:
    WanderTrailGameSession() = default;
    ~WanderTrailGameSession() override;

    // The adventure's own per-frame step (its queued saves and loads); the games above call it
    // first in theirs.
    void on_update(float seconds) override;
};

}  // namespace quill::wander_trail
