// How a quest's action lists run: the dispatcher that splits a list into quest and plain actions,
// the message that carries a quest action to its handlers, and the handler of the built-in kinds.
#pragma once

#include <boost/smart_ptr/weak_ptr.hpp>

#include <string_view>

#include "game_base/logic/action.h"

namespace quill::kestrel::properties_quests {

class PropertiesBaseQuest;

// The nine action kinds every quest understands by itself, in the order of the enumeration
// below (after `unknown`) and of the designer's lists.
constexpr const char* kBuiltInQuestActionNames[] = {
    "enable_sub_quest", "disable_sub_quest",    "enable_this_quest",     "disable_this_quest", "enable_quest",
    "disable_quest",    "set_sub_quest_status", "set_this_quest_status", "set_quest_status"};

enum class QuestActionKind {
    unknown,
    enable_sub_quest,
    disable_sub_quest,
    enable_this_quest,
    disable_this_quest,
    enable_quest,
    disable_quest,
    set_sub_quest_status,
    set_this_quest_status,
    set_quest_status,
};

QuestActionKind find_quest_action_kind(std::string_view kind);
// Which parameters the quest's own reader puts into a record of the kind.
bool quest_action_reads_name(QuestActionKind kind);
bool quest_action_reads_status(QuestActionKind kind);

// The game derives its dispatcher from this; one is shared by every quest of a manager.
class PropertiesQuestsActionsDispatcher {
public:
    virtual ~PropertiesQuestsActionsDispatcher() = default;

    // Records carrying "quest_name" (whatever its value) go to dispatch_quest_actions first, the
    // others to dispatch_actions after; each call only when its part is not empty.
    virtual void dispatch(const kestrel_game::logic::ActionList& actions, PropertiesBaseQuest& quest);
    virtual void dispatch_actions(const kestrel_game::logic::ActionList& actions) = 0;
    virtual void dispatch_quest_actions(const kestrel_game::logic::ActionList& actions, PropertiesBaseQuest& quest) = 0;
};

// "properties_quest_custom_action": one quest action record and the quest whose list held it.
// Every message of that id is of this type (handlers downcast by the id). The quest is held
// weakly: a message sent late (after an action's delay) to a quest that reading a saved game has
// replaced finds no quest and does nothing.
struct PropertiesQuestActionMessage : kestrel_game::logic::BaseAction {
    // The quest is referred to only when a shared pointer owns it.
    PropertiesQuestActionMessage(const kestrel_game::logic::Action& action, PropertiesBaseQuest& quest);

    kestrel_game::logic::Action action;
    boost::weak_ptr<PropertiesBaseQuest> quest;
};

// Runs the nine built-in action kinds of a quest action message on its quest; other ids, other
// kinds, a missing parameter, a missing named quest or a quest that is gone do nothing.
void handle_quest_action(const kestrel_game::logic::BaseAction& message);

}  // namespace quill::kestrel::properties_quests
