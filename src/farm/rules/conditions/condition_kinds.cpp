// The tests of the game's condition kinds.
#include "farm/rules/conditions/condition_kinds.h"

#include <vector>

#include "farm/base/game_config_values.h"
#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/plants/inventory.h"
#include "farm/plants/inventory_item.h"
#include "farm/plants/inventory_manager.h"
#include "farm/plants/item_creator.h"
#include "farm/plants/vegetation.h"
#include "farm/rules/game.h"
#include "farm/rules/game_host.h"
#include "farm/rules/user.h"
#include "farm/towns/global_shop_items_manager.h"
#include "farm/towns/town.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/quests/properties_base_quest.h"
#include "game_base/quests/properties_base_task.h"
#include "game_base/quests/properties_quest_manager.h"
#include "game_base/quests/quest_status.h"
#include "kestrel/script/script_host.h"
#include "kestrel/script/script_output.h"

namespace sun_vale {

namespace {

namespace pq = quill::kestrel::properties_quests;

bool location_has_farm_and_town(const Game& game, const std::string& location) {
    return game.have_farm(location) && game.have_town(location);
}

// The farm of a location that has its farm and town, else null.
boost::shared_ptr<Farm> condition_farm_at(Game& game, const std::string& location) {
    if (!location_has_farm_and_town(game, location)) return boost::shared_ptr<Farm>();
    return game.farm(location);
}

bool screen_test(Game& game, const std::string& location, const std::string& screen_name) {
    if (!game.have_town(location)) return false;
    const GameHost* session = game.host();
    const std::string place = session ? session->player_place() : std::string();
    return !place.empty() && place == screen_name && session->place_settled();
}

std::int32_t ridges_planted_with(Farm& farm, const std::string& name) {
    std::int32_t count = 0;
    for (const auto& ridge : farm.ridges())
        if (ridge->vegetation() && ridge->vegetation_name() == name) ++count;
    return count;
}

// True when no listed plant stands on `count` ridges or more; false without the current
// location's farm and town.
bool no_listed_plant_reaches(const std::string& names, std::int32_t count, Game& game) {
    const boost::shared_ptr<Farm> farm = condition_farm_at(game, game.current_location());
    if (!farm) return false;
    std::vector<std::string> list;
    split_semicolon_list(list, names.c_str());
    for (const std::string& name : list)
        if (ridges_planted_with(*farm, name) >= count) return false;
    return true;
}

bool plant_count_test(const std::string& name, std::int32_t count, Game& game) {
    const boost::shared_ptr<Farm> farm = condition_farm_at(game, game.current_location());
    if (!farm) return false;
    return name.empty() || ridges_planted_with(*farm, name) >= count;
}

bool item_test(const std::string& name, std::int32_t count, const std::string& location, Game& game) {
    if (location.empty() || !location_has_farm_and_town(game, location)) return false;
    if (name.empty()) return true;
    return conditions::items_held(name, location, game) >= count;
}

// Whether a plant on one of the location farm's ridges answers the test.
template <class Test>
bool any_plant_at(Game& game, const std::string& location, Test test) {
    const boost::shared_ptr<Farm> farm = condition_farm_at(game, location);
    if (!farm) return false;
    for (const auto& ridge : farm->ridges())
        if (ridge->vegetation() && test(*ridge->vegetation())) return true;
    return false;
}

bool ridge_test(const std::string& location, std::int32_t index, Game& game) {
    const boost::shared_ptr<Farm> farm = condition_farm_at(game, location);
    if (!farm) return false;
    std::int32_t position = 0;
    for (const auto& ridge : farm->ridges()) {
        if (position++ == index) return static_cast<bool>(ridge->vegetation());
    }
    return true;
}

bool task_test(const std::string& path, const std::string& location, Game& game) {
    if (!location_has_farm_and_town(game, location)) return false;
    if (path.empty() || location.empty()) return true;
    quill::kestrel::properties_tasks::PropertiesBaseTask* task = game.town(location)->tasks().task_by_path(path);
    return task && task->can_complete();
}

bool water_full_test(const std::string& location, Game& game) {
    if (!game.have_town(location)) return false;
    return game.water_count() >= game.current_farm()->water_capacity();
}

}  // namespace

namespace conditions {

bool have_marks(const std::string& marks, Game& game) {
    std::vector<std::string> list;
    split_semicolon_list(list, marks.c_str());
    for (const std::string& mark : list)
        if (!game.has_mark(mark)) return false;
    return true;
}

bool have_not_marks(const std::string& marks, Game& game) {
    std::vector<std::string> list;
    split_semicolon_list(list, marks.c_str());
    if (list.empty()) return false;
    for (const std::string& mark : list)
        if (!game.has_mark(mark)) return true;
    return false;
}

bool in_screen(const std::string& location, const std::string& screen_name, Game& game) {
    return screen_test(game, location, screen_name);
}
bool not_in_screen(const std::string& location, const std::string& screen_name, Game& game) {
    return !screen_test(game, location, screen_name);
}
bool in_level_up_screen(const std::string& location, Game& game) {
    return screen_test(game, location, "level_up_screen");
}
bool in_perks_screen(const std::string& location, Game& game) { return screen_test(game, location, "perks_screen"); }
bool in_buy_veg_screen(const std::string& location, Game& game) {
    return screen_test(game, location, "vegetaion_buy_screen");
}
bool in_farm(const std::string& location, Game& game) { return screen_test(game, location, "shop_screen_farm"); }
bool in_town(const std::string& location, Game& game) { return screen_test(game, location, "town_screen"); }

bool have_vegetations_count_from_list(const std::string& names, std::int32_t count, Game& game) {
    const boost::shared_ptr<Farm> farm = condition_farm_at(game, game.current_location());
    if (!farm) return false;
    std::vector<std::string> list;
    split_semicolon_list(list, names.c_str());
    std::int32_t total = 0;
    for (const std::string& name : list) {
        total += ridges_planted_with(*farm, name);
        if (total >= count) return true;
    }
    return false;
}

bool have_not_vegetations_all_from_list(const std::string& names, std::int32_t count, Game& game) {
    return no_listed_plant_reaches(names, count, game);
}
bool have_vegetations_all_from_list(const std::string& names, std::int32_t count, Game& game) {
    return !no_listed_plant_reaches(names, count, game);
}
bool have_vegetations(const std::string& name, std::int32_t count, Game& game) {
    return plant_count_test(name, count, game);
}
bool have_not_vegetations(const std::string& name, std::int32_t count, Game& game) {
    return !plant_count_test(name, count, game);
}

bool have_decoration_level(const std::string& name, std::int32_t level, Game& game) {
    const boost::shared_ptr<Farm> farm = condition_farm_at(game, game.current_location());
    if (!farm) return false;
    return name.empty() || farm->decoration_level(name) >= level;
}

std::int32_t items_held(const std::string& name, const std::string& location, Game& game) {
    if (location.empty()) return -1;
    if (name == "money") return game.location_money(location);
    if (!location_has_farm_and_town(game, location) || !game.item_creator().item_registered(name)) return -1;
    const boost::shared_ptr<InventoryItem> item = game.item_creator().create_item(name);
    if (!item) return -1;
    InventoryManager* manager = game.inventory_manager_at(*item, location);
    if (!manager) return -1;
    return item->is_capacity_item() ? item->level() : manager->items_count(*item);
}

bool have_items(const std::string& name, std::int32_t count, const std::string& location, Game& game) {
    return item_test(name, count, location, game);
}
bool have_not_items(const std::string& name, std::int32_t count, const std::string& location, Game& game) {
    return !item_test(name, count, location, game);
}

bool day_delay(const std::string& id, std::int32_t delay, Game& game) {
    if (id.empty()) return true;
    // The town may be the one being built, whose quests test their conditions before the game
    // holds it: making it again would never end, so until it is there the start waits.
    const boost::shared_ptr<Town> town = game.find_town(game.current_location());
    if (!town) return false;
    const auto found = town->day_delay_starts().emplace(id, game.day()).first;
    return game.day() - found->second >= delay;
}

bool bouqets_selled_counts(const std::string& id, const std::string& location, std::int32_t count, Game& game) {
    if (location.empty() || !location_has_farm_and_town(game, location)) return false;
    if (id.empty()) return true;
    const std::int32_t sold = game.farm(location)->sold_bouquets();
    const auto found = game.town(location)->sold_bouquets_baselines().emplace(id, sold).first;
    return sold - found->second >= count;
}

bool killed_vegs_counts(const std::string& id, std::int32_t count, Game& game) {
    if (id.empty()) return true;
    const boost::shared_ptr<Town> town = game.find_town(game.current_location());
    if (!town) return false;  // as for the day delays
    const std::int32_t killed = game.current_farm()->killed_vegetations();
    const auto found = town->killed_vegetations_baselines().emplace(id, killed).first;
    return killed - found->second >= count;
}

bool have_empty_ridge(Game& game) { return game.current_farm()->has_empty_ridge(); }
bool have_not_empty_ridge(Game& game) { return !game.current_farm()->has_empty_ridge(); }

bool quest_status(const std::string& status, const std::string& location, const std::string& path, Game& game) {
    if (path.empty() || status.empty() || location.empty()) return true;
    if (!game.have_town(location)) return false;
    pq::PropertiesQuestManager* quests = game.town(location)->quest_manager_ptr();
    const pq::PropertiesBaseQuest* quest = quests ? quests->quest_by_path(path) : nullptr;
    if (!quest) return true;
    return quest->status() == pq::utils::str_to_quest_status(status);
}

bool have_bug(const std::string& location, Game& game) {
    const boost::shared_ptr<Farm> farm = condition_farm_at(game, location);
    return farm && !farm->bugs().empty();
}
bool have_prize_item(const std::string& location, Game& game) {
    const boost::shared_ptr<Farm> farm = condition_farm_at(game, location);
    return farm && !farm->prizes().empty();
}
bool have_dropped_bug_item(const std::string& location, Game& game) {
    const boost::shared_ptr<Farm> farm = condition_farm_at(game, location);
    return farm && farm->has_dropped_bug_item();
}
bool have_product_on_vegetation(const std::string& location, Game& game) {
    return any_plant_at(game, location,
                        [](const Vegetation& plant) { return plant.product_on_vegetation().has_products(); });
}
bool water_is_full(const std::string& location, Game& game) { return water_full_test(location, game); }
bool water_is_not_full(const std::string& location, Game& game) { return !water_full_test(location, game); }
bool have_vetation_want_water(const std::string& location, Game& game) {
    return any_plant_at(game, location, [](const Vegetation& plant) { return plant.wants_water(); });
}
bool have_dieing_vegetation(const std::string& location, Game& game) {
    return any_plant_at(game, location, [](const Vegetation& plant) { return plant.is_dying(); });
}
bool have_robin(const std::string& /*location*/, Game& game) { return static_cast<bool>(game.helper()); }

bool need_sell_flowers(Game& game) {
    // Products are farm items: the current farm's manager holds them, pest items beside them.
    InventoryManager& manager = game.current_farm()->inventory_manager();
    Inventory* products = manager.inventory("product");
    Inventory* bug_items = manager.inventory("bug_item");
    const std::int32_t held = (products ? products->items_count() : 0) + (bug_items ? bug_items->items_count() : 0);
    return held > 1;
}

bool ridge_has_vegetation(const std::string& location, std::int32_t index, Game& game) {
    return ridge_test(location, index, game);
}
bool ridge_has_not_vegetation(const std::string& location, std::int32_t index, Game& game) {
    return !ridge_test(location, index, game);
}

bool can_complete_task_path(const std::string& path, const std::string& location, Game& game) {
    return task_test(path, location, game);
}
bool cant_complete_task_path(const std::string& path, const std::string& location, Game& game) {
    return !task_test(path, location, game);
}

bool is_survey(bool enable, Game& /*game*/) { return survey_mode_enabled() == enable; }
bool can_level_up(Game& game) { return game.can_level_up(); }
bool can_level_up_robin(Game& game) { return game.can_level_up_helper(); }

bool script_function(const std::string& name, Game& /*game*/) {
    // Without a script state there is nothing to call.
    if (name.empty() || !quill::sun_vale::script_lua_state()) return true;
    bool result = true;
    std::string error;
    if (quill::sun_vale::script_call_global_bool(name, result, error)) return result;
    // Documents rely on a failing function letting the condition pass; the fault is only told.
    quill::sun_vale::log_script_error("Lua error:" + error + "\n");
    return true;
}

bool have_global_shop_item(const std::string& name, Game& game) {
    const boost::shared_ptr<User> player = game.user();
    return player && player->global_shop_items().has_bought(name);
}

bool script_fucntion_text(const std::string& text, Game& /*game*/) { return quill::sun_vale::script_run_text(text); }

}  // namespace conditions

std::int32_t count_planted_from_list(const std::string& names, Game& game) {
    const boost::shared_ptr<Farm> farm = game.current_farm();
    std::vector<std::string> list;
    split_semicolon_list(list, names.c_str());
    std::int32_t total = 0;
    for (const std::string& name : list) total += ridges_planted_with(*farm, name);
    return total;
}

}  // namespace sun_vale
