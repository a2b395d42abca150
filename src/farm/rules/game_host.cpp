// The session as the running game sees it.
#include "farm/rules/game_host.h"

namespace sun_vale {

GameHost::~GameHost() = default;

}  // namespace sun_vale
