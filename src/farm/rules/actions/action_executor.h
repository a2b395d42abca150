// The game's executor of named actions: each known name reads its parameters from the record
// and calls its handler. A missing required parameter, or an unknown name, does nothing.
#pragma once

#include "game_base/logic/action.h"

namespace sun_vale {

class Game;

// Matching is exact and case-sensitive. Returns whether the name was known.
bool execute_game_action(const quill::kestrel_game::logic::Action& action, Game& game);

}  // namespace sun_vale
