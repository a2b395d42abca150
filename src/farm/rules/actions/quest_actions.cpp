// The quest, task and town-state action handlers.
#include "farm/rules/actions/quest_actions.h"

#include "farm/rules/game.h"
#include "farm/towns/town.h"
#include "game_base/quests/properties_quest_manager.h"
#include "kestrel/properties/kestrel_property_holder.h"

namespace sun_vale {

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
