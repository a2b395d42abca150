// The quest, task and town-state action handlers.
#include "farm/rules/actions/quest_actions.h"

#include <set>
#include "farm/rules/game.h"
#include "farm/towns/town.h"

#include "game_base/quests/properties_quest_manager.h"
#include "game_base/quests/quest_status.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

namespace {

namespace pq = quill::kestrel::properties_quests;

// The quest of the path in the location's town (made when missing), or null.
pq::PropertiesBaseQuest* quest_in_town(const std::string& location, const std::string& quest_path, Game& game) {
    const boost::shared_ptr<Town> town = game.town(location);
    return town->quest_manager() ? town->quest_manager()->quest_by_path(quest_path) : nullptr;
}

// Every task named under the quest's "tasks" node starts in `town`, then the sub-quests' tasks.
void activate_quest_tasks(pq::PropertiesBaseQuest& quest, Town& town) {
    if (const auto& holder = quest.property_holder()) {
        std::set<std::string> names;
        if (auto* document = quill::kestrel::manager(holder->manager_id()))
            document->child_names(holder->name() + "/tasks", names);
        for (const std::string& name : names) town.start_task(quest, name);
    }
    for (const auto& [name, sub_quest] : quest.sub_quests())
        if (sub_quest) activate_quest_tasks(*sub_quest, town);
}

}  // namespace

void quest_enable_by_path_action(const std::string& location, const std::string& quest_path, Game& game) {
    if (location.empty()) return;
    if (pq::PropertiesBaseQuest* quest = quest_in_town(location, quest_path, game)) quest->set_enabled(true);
}

void quest_disable_by_path_action(const std::string& location, const std::string& quest_path, Game& game) {
    if (location.empty()) return;
    if (pq::PropertiesBaseQuest* quest = quest_in_town(location, quest_path, game)) quest->set_enabled(false);
}

void set_quest_status_by_path_action(const std::string& location, const std::string& quest_path,
                                     const std::string& status, Game& game) {
    if (location.empty() || quest_path.empty() || status.empty()) return;
    if (pq::PropertiesBaseQuest* quest = quest_in_town(location, quest_path, game))
        quest->set_status(pq::quest_status_from_word(status));
}

void set_quest_group_id_action(const std::string& location, const std::string& id, Game& game) {
    if (location.empty()) return;
    const boost::shared_ptr<Town> town = game.town(location);
    if (town->quest_manager()) town->quest_manager()->set_current_group_id(id);
}

void complete_task_path_action(const std::string& location, const std::string& task_path, Game& game) {
    if (location.empty() || task_path.empty()) return;
    if (auto* task = game.town(location)->tasks().task_by_path(task_path)) task->complete();
}

void start_task_path_action(const std::string& task_name, const std::string& quest_path, const std::string& location,
                            Game& game) {
    if (task_name.empty()) return;
    if (pq::PropertiesBaseQuest* quest = quest_in_town(location, quest_path, game))
        game.town(location)->start_task(*quest, task_name);
}

void activate_all_task_action(const std::string& location, Game& game) {
    if (!game.have_town(location)) return;
    const boost::shared_ptr<Town> town = game.town(location);
    if (!town->quest_manager()) return;
    const boost::shared_ptr<Town> here = game.current_town();
    for (const auto& [name, quest] : town->quest_manager()->quests())
        if (quest) activate_quest_tasks(*quest, *here);
}

void start_dialog_path_action(const std::string& dialog_name, const std::string& location,
                              const std::string& quest_path, Game& game, const std::string& screen) {
    if (location.empty() || dialog_name.empty() || quest_path.empty()) return;
    const boost::shared_ptr<Town> town = game.town(location);
    if (!town->quest_manager()) return;
    const auto* quest = town->quest_manager()->quest_by_path(quest_path);
    if (!quest || !quest->property_holder()) return;
    town->start_dialog(quest->property_holder()->name() + "/dialogs/" + dialog_name, quest_path, screen);
}

void reset_delay_action(const std::string& id, Game& game) { game.current_town()->day_delay_starts()[id] = game.day(); }

void store_state_action(const std::string& id, Game& game) { game.current_town()->store_state(id); }

void restore_state_action(const std::string& id, Game& game) { game.current_town()->restore_state(id); }

void save_farm_action(const std::string& id, Game& game) { game.current_town()->save_farm(id); }

void load_farm_action(const std::string& id, Game& game) { game.current_town()->load_farm(id); }

void save_money_action(const std::string& id, Game& game) { game.current_town()->save_money(id); }

void load_money_action(const std::string& id, Game& game) { game.current_town()->load_money(id); }

void load_add_money_action(const std::string& id, Game& game) { game.current_town()->load_add_money(id); }

}  // namespace sun_vale
