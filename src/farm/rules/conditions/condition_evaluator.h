// The game's condition blocks: whether the conditions an action record names hold for the game.
#pragma once

#include <string>

#include "game_base/logic/action.h"

namespace sun_vale {

class Game;

namespace utils {

// The record's block is its parameters "conditions" (names separated by ";"),
// "conditions_prop_base" (the node whose children are the condition nodes) and
// "property_manager_id". Without all three, or with an empty list, it holds. Each name's kind is
// the name less its entry number; the conditions are tested in list order and the first that
// fails ends the test. A kind the game does not know passes.
bool try_condition(const quill::kestrel_game::logic::Action& record, Game& game);
// The record's task kinds relative to the quest at `quest_path` of the current town:
// "can_complete_task" and "cant_complete_task" name a task (node key "name") below that quest,
// the "_root" kinds one below its top-most ancestor. False when the town has no such quest, or a
// named task is missing (for the negated kinds too); other kinds, an empty name and a record
// without a block pass.
bool try_task_condition(const quill::kestrel_game::logic::Action& record, Game& game, const std::string& quest_path);

}  // namespace utils
}  // namespace sun_vale
