// The quest actions dispatcher's split, the quest action message and the built-in action kinds.
#include "game_base/quests/properties_quests_actions_dispatcher.h"

#include "game_base/logic/action_names.h"
#include "game_base/quests/properties_base_quest.h"

namespace quill::kestrel::properties_quests {

using kestrel_game::logic::Action;
using kestrel_game::logic::ActionList;

namespace {

// The parameter's text, or null when the record lacks it.
const std::string* quest_action_parameter(const Action& action, const char* key) {
    // A parameter that is present but empty gives a pointer to empty text, not null, and so counts
    // as given.
    const auto found = action.params().find(key);
    return found != action.params().end() ? &found->second : nullptr;
}

}  // namespace

// The place in the name table plus one is the enumerator's value, since unknown takes 0:
// "disable_sub_quest" is second, so it gives 2. The table and the enumeration must therefore keep
// the same order.
QuestActionKind find_quest_action_kind(std::string_view kind) {
    int index = 1;
    for (const char* name : kBuiltInQuestActionNames) {
        if (kind == name) return static_cast<QuestActionKind>(index);
        ++index;
    }
    return QuestActionKind::unknown;
}

// handle_quest_action relies on this list before it dereferences the name, so a new kind that
// looks up another quest by name must be added here.
bool quest_action_reads_name(QuestActionKind kind) {
    switch (kind) {
    case QuestActionKind::enable_sub_quest:
    case QuestActionKind::disable_sub_quest:
    case QuestActionKind::enable_quest:
    case QuestActionKind::disable_quest:
    case QuestActionKind::set_sub_quest_status:
    case QuestActionKind::set_quest_status: return true;
    default: return false;
    }
}

bool quest_action_reads_status(QuestActionKind kind) {
    return kind == QuestActionKind::set_sub_quest_status || kind == QuestActionKind::set_this_quest_status ||
           kind == QuestActionKind::set_quest_status;
}

// Order is kept within each part but not between them: plain A, quest B, plain C goes out as B
// first, then A and C together.
void PropertiesQuestsActionsDispatcher::dispatch(const ActionList& actions, PropertiesBaseQuest& quest) {
    ActionList quest_actions;
    ActionList plain_actions;
    for (const Action& action : actions)
        (action.params().count("quest_name") ? quest_actions : plain_actions).push_back(action);
    if (!quest_actions.empty()) dispatch_quest_actions(quest_actions, quest);
    if (!plain_actions.empty()) dispatch_actions(plain_actions);
}

PropertiesQuestActionMessage::PropertiesQuestActionMessage(const Action& action, PropertiesBaseQuest& quest)
    : BaseAction(kestrel_game::logic::action_names::properties_quest_custom_action),
      action(action),
      quest(quest.weak_from_this()) {}

void handle_quest_action(const kestrel_game::logic::BaseAction& message) {
    // The id is the only proof of the message's type, so this test has to come before the
    // downcast.
    if (message.id != kestrel_game::logic::action_names::properties_quest_custom_action) return;
    const auto& sent = static_cast<const PropertiesQuestActionMessage&>(message);
    // Held for the action's run: a hook it sets off may drop the quest's last owner.
    const boost::shared_ptr<PropertiesBaseQuest> quest = sent.quest.lock();
    if (!quest) return;
    const Action& action = sent.action;
    const QuestActionKind kind = find_quest_action_kind(action.name());
    // A kind outside the table is left to whatever other handler listens for this id.
    if (kind == QuestActionKind::unknown) return;

    const std::string* name = quest_action_parameter(action, "name");
    const std::string* status = quest_action_parameter(action, "quest_status");
    // After this test, name and status are non-null in each branch below that dereferences them.
    if ((quest_action_reads_name(kind) && !name) || (quest_action_reads_status(kind) && !status)) return;
    // The three "this quest" kinds keep this target; the others replace it.
    PropertiesBaseQuest* target = quest.get();
    switch (kind) {
    case QuestActionKind::enable_sub_quest:
    case QuestActionKind::disable_sub_quest:
    case QuestActionKind::set_sub_quest_status: target = quest->sub_quest(*name); break;
    case QuestActionKind::enable_quest:
    case QuestActionKind::disable_quest:
    case QuestActionKind::set_quest_status:
        // The named quest is looked up among the parent's sub-quests, so for a quest without a
        // parent these kinds do nothing.
        target = quest->parent() ? quest->parent()->sub_quest(*name) : nullptr;
        break;
    default: break;
    }
    if (!target) return;
    // The target may be a sibling or child that the action's own run replaces; keep it alive.
    const boost::shared_ptr<PropertiesBaseQuest> keep = target->weak_from_this().lock();
    switch (kind) {
    case QuestActionKind::enable_sub_quest:
    case QuestActionKind::enable_this_quest:
    case QuestActionKind::enable_quest: target->set_enabled(true); break;
    case QuestActionKind::disable_sub_quest:
    case QuestActionKind::disable_this_quest:
    case QuestActionKind::disable_quest: target->set_enabled(false); break;
    // Only the three status kinds arrive here: unknown has returned above and the other six have
    // their own cases.
    default: target->set_status(quest_status_from_word(*status)); break;
    }
}

}  // namespace quill::kestrel::properties_quests
