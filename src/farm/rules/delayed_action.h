// An action the game holds back for its delay (Game::add_delayed_action).
#pragma once

#include <boost/smart_ptr/weak_ptr.hpp>

#include "game_base/logic/action.h"
#include "kestrel/logic/action_id.h"

namespace quill::kestrel::properties_quests {
class PropertiesBaseQuest;
}

namespace sun_vale {

// An action waiting for its delay, dispatched under its id ("custom_action" or
// "properties_quest_custom_action", then with the quest that sent it) when the delay has run out.
struct DelayedAction {
    quill::kestrel_game::logic::Action action;
    float delay = 0.0f;
    quill::kestrel_game::logic::ActionId action_id{"custom_action"};
    boost::weak_ptr<quill::kestrel::properties_quests::PropertiesBaseQuest> quest;
};

}  // namespace sun_vale
