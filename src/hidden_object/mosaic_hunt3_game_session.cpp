// The hidden-object game's session.
#include "hidden_object/mosaic_hunt3_game_session.h"

namespace quill::kestrel_game::mosaic_hunt_3 {

MosaicHunt3GameSession::~MosaicHunt3GameSession() = default;

}  // namespace quill::kestrel_game::mosaic_hunt_3
