// Attaching profile objects to sessions.
#include "game_base/logic/base_profile_object.h"

namespace quill::kestrel_game::logic {

void BaseProfileObject::set_session(BaseGameSession* session) {
    if (session_) on_session_detached();
    session_ = session;
    if (session_) on_session_attached();
}

}  // namespace quill::kestrel_game::logic
