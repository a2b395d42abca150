// The game's quest actions: the reader of the ten kinds the towns execute, and the dispatcher
// that sends a quest's records through the game's action dispatcher, at once or after their
// "action_delay".
#pragma once

#include <string>

#include "game_base/logic/action.h"
#include "game_base/quests/properties_quests_actions_dispatcher.h"

namespace sun_vale {

class Game;

// Appends a record for each entry of the ";" list whose kind (the name less its number) is one
// of the ten game quest kinds, with its own parameter, its conditions block, "prop_base",
// "property_manager_id" and "quest_name". Entries of other kinds are left to the other readers.
void read_quest_actions(const std::string& text, const std::string& holder_path, const std::string& manager_id,
                        quill::kestrel_game::logic::ActionList& out, const std::string& quest_path);

class SVQuestActionsDispatcher : public quill::kestrel::properties_quests::PropertiesQuestsActionsDispatcher {
public:
    explicit SVQuestActionsDispatcher(Game& game) : game_(&game) {}

    // Script actions whose conditions hold go out as "custom_action", keeping a "location" they
    // have (else the current one), after their delay when they have one.
    void dispatch_actions(const quill::kestrel_game::logic::ActionList& actions) override;
    // Quest actions the quest accepts go out as "properties_quest_custom_action" with the quest,
    // always with the current location.
    void dispatch_quest_actions(const quill::kestrel_game::logic::ActionList& actions,
                                quill::kestrel::properties_quests::PropertiesBaseQuest& quest) override;

private:
    Game* game_;
};

}  // namespace sun_vale
