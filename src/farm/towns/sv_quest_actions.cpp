// The game's quest-action reader and quest actions dispatcher.
#include "farm/towns/sv_quest_actions.h"

#include <cstring>

#include "farm/rules/conditions/condition_evaluator.h"
#include "farm/rules/game.h"
#include "farm/towns/actions_property_value_selecters.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/helpers/utils.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/quests/properties_base_quest.h"
#include "game_base/quests/quest_status.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/properties/property_value_selecter.h"

namespace sun_vale {

namespace pq = quill::kestrel::properties_quests;
using quill::kestrel_game::logic::Action;
using quill::kestrel_game::logic::ActionList;
namespace action_names = quill::kestrel_game::logic::action_names;

namespace {

// A row ties an action kind to the one parameter its node supplies. A kind without a row is not
// put into the list by read_quest_actions.
struct GameQuestActionKind {
    const char* kind;
    const char* parameter;
};

// The ten kinds the towns execute, each with the parameter read from its node.
constexpr GameQuestActionKind kGameQuestActionKinds[] = {
    {"reg_quest_on_holder", "holder_name"},
    {"start_dialog", "name"},
    {"do_select", "name"},
    {"start_task", "name"},
    {"start_root_task", "name"},
    {"complete_root_task", "name"},
    {"complete_task", "name"},
    {"start_root_dialog", "name"},
    {"set_this_quest_status", "quest_status"},
    {"set_root_quest_status", "quest_status"},
};

// Null means the kind is not in the table, which the reader uses as its test for unknown kinds.
const char* game_quest_action_parameter(const std::string& kind) {
    for (const GameQuestActionKind& known : kGameQuestActionKinds)
        if (kind == known.kind) return known.parameter;
    return nullptr;
}

// The record's "action_delay", 0 when it has none.
float quest_action_delay(const Action& action) {
    float delay = 0.0f;
    action.get_float_parameter("action_delay", delay);
    return delay;
}

}  // namespace

// Each name in the semicolon list becomes one action, in list order, appended to whatever out
// already holds. The action carries its conditions and node paths as parameters, so it can be
// tested and carried out later without this text.
void read_quest_actions(const std::string& text, const std::string& holder_path, const std::string& manager_id,
                        ActionList& out, const std::string& quest_path) {
    const bool designer = quill::properties::property_selecters() != nullptr;
    std::vector<std::string> entries;
    split_semicolon_list(entries, text.c_str());
    for (const std::string& entry : entries) {
        const std::string entry_node = holder_path + "/" + entry;
        quill::kestrel::KestrelPropertyHolder node(entry_node, manager_id);
        std::string kind = entry;
        // The table is searched by the stripped name, while entry_node keeps the full one, so
        // repeated actions of one kind can have separate nodes.
        quill::kestrel_game::utils::strip_name_number(kind);
        Action record(kind);
        const char* parameter = game_quest_action_parameter(kind);
        if (parameter) {
            if (designer && std::strcmp(parameter, "quest_status") == 0)
                quill::properties::set_selecter(
                    entry_node, parameter,
                    quill::properties::make_strings_selecter(pq::kQuestStatusChoices, false, false, false));
            record.set_param(parameter, node.get_string(parameter, ""));
        }
        quill::kestrel::KestrelPropertyHolder conditions(entry_node + "/conditions", manager_id);
        const std::string conditions_text = conditions.get_string("conditions", "");
        if (designer) quill::properties::set_selecter(conditions.name(), "conditions", game_conditions_selecter());
        record.set_param("conditions", conditions_text);
        // Together with "conditions" and "property_manager_id" this lets a condition's node be
        // found again; QuestsInfo::add_progress_entries reads the same three names, so they must
        // change together.
        record.set_param("conditions_prop_base", conditions.name());
        record.set_param("prop_base", entry_node);
        record.set_param("property_manager_id", manager_id);
        record.set_param("quest_name", quest_path);
        // An unknown kind is dropped only here, after its conditions node has been read and, in
        // the designer, given its selecter.
        if (parameter) out.push_back(std::move(record));
    }
}

void SVQuestActionsDispatcher::dispatch_actions(const ActionList& actions) {
    for (const Action& action : actions) {
        Action copy = action;
        // Conditions are tested before any delay begins, on the state of the game at dispatch. A
        // failed test skips this action only, and the rest of the list goes on.
        if (!utils::try_condition(copy, *game_)) continue;
        // A location the action already carries is kept; dispatch_quest_actions, in contrast,
        // overwrites it with the current one.
        if (!copy.params().count("location")) copy.set_param("location", game_->current_location());
        const float delay = quest_action_delay(copy);
        // Exactly 0 means dispatch now; every other value, a negative one included, goes through
        // the delayed path.
        if (delay != 0.0f) {
            game_->add_delayed_action(copy, delay, action_names::custom_action);
            continue;
        }
        game_->action_dispatcher().dispatch(quill::kestrel_game::logic::ActionMessage(copy));
    }
}

// Here the quest itself decides through try_active, and the message carries the quest along with
// the action. Work is done on a copy because the list is const and the location has to be set.
void SVQuestActionsDispatcher::dispatch_quest_actions(const ActionList& actions, pq::PropertiesBaseQuest& quest) {
    for (const Action& action : actions) {
        Action copy = action;
        if (!quest.try_active(copy, quest)) continue;
        copy.set_param("location", game_->current_location());
        // Built after the location is set, so the message has it, and before the delay test,
        // because the delayed path takes its quest from the message as well.
        const pq::PropertiesQuestActionMessage message(copy, quest);
        const float delay = quest_action_delay(copy);
        if (delay != 0.0f) {
            game_->add_delayed_action(copy, delay, action_names::properties_quest_custom_action, message.quest);
            continue;
        }
        game_->action_dispatcher().dispatch(message);
    }
}

}  // namespace sun_vale
