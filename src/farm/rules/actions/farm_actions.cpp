// The farm action handlers.
#include "farm/rules/actions/farm_actions.h"

#include <vector>

#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/plants/vegetation.h"
#include "farm/rules/game.h"
#include "game_base/helpers/split_semicolon_list.h"

namespace sun_vale {

namespace {

// Carries out actions on a farm by forwarding typed arguments to the Farm, or to the pest arriver
// and product storage it gives access to. Most handlers take the current farm and dereference it
// directly, so one must exist before they run. Those with a location go through farm_at, or look
// the farm up themselves where an empty location has another meaning. Handlers that take a name
// list split it here and treat each name in order, repeated names included. Plant handlers walk
// the ridges in order and test for a plant first, since a ridge may be empty.
std::vector<std::string> farm_action_names(const std::string& names) {
    std::vector<std::string> list;
    split_semicolon_list(list, names.c_str());
    return list;
}

// The shared lookup for the three flower and bouquet modes, which keeps the meaning of an empty
// location the same for all of them.
boost::shared_ptr<Farm> farm_at(const std::string& location, Game& game) {
    return game.farm(location.empty() ? game.current_location() : location);
}

// The ridge must hold a plant. The plant is marked first, while the ridge still gives access to
// it; after the second call the ridge has let it go.
void take_plant_off(Ridge& ridge) {
    ridge.vegetation()->set_removed();
    ridge.remove_vegetation();
}

}  // namespace

void enable_buy_water_action(bool flag, Game& game) { game.current_farm()->set_buy_water_enabled(flag); }

void set_grab_product_mark_mode_action(bool flag, Game& game) { game.current_farm()->set_grab_product_mark_mode(flag); }

void enable_manual_work_action(bool flag, Game& game) { game.current_farm()->set_manual_work_enabled(flag); }

void set_farm_day_loop_action(bool flag, Game& game) { game.current_farm()->set_day_loop(flag); }

void set_need_to_go_town_action(bool flag, Game& game) { game.current_farm()->set_need_to_go_town(flag); }

// The 100 is passed for false as well, so switching off here also hands the farm that radius.
void set_enciting_mode_action(bool flag, Game& game) { game.current_farm()->set_enciting_mode(flag, 100.0f); }

void set_enciting_mode_radius_action(bool flag, float radius, Game& game) {
    game.current_farm()->set_enciting_mode(flag, radius);
}

void set_no_producing_flowers_mode_action(bool flag, const std::string& location, Game& game) {
    farm_at(location, game)->set_no_producing_mode(flag);
}

void set_no_want_water_flowers_mode_action(bool flag, const std::string& location, Game& game) {
    farm_at(location, game)->set_no_want_water_mode(flag);
}

void set_no_price_bouquets_mode_action(bool flag, const std::string& location, Game& game) {
    farm_at(location, game)->set_no_price_bouquets_mode(flag);
}

// Uses find_farm rather than farm_at, so a location without a farm is skipped and none is made for
// it.
void set_bouquets_count_action(const std::string& location, std::int32_t count, Game& game) {
    if (const boost::shared_ptr<Farm> farm = game.find_farm(location)) farm->set_bouquet_targets_base(count);
}

void set_pests_key_action(const std::string& key, Game& game) { game.current_farm()->bug_arriver().set_pests_key(key); }

void set_waves_name_key_action(const std::string& key, Game& game) {
    game.current_farm()->bug_arriver().set_waves_name_key(key);
}

void set_no_bugs_action(std::int32_t count, Game& game) { game.current_farm()->bug_arriver().set_no_bugs_days(count); }

void set_boss_bug_action(const std::string& name, Game& game) { game.current_farm()->set_boss_bug(name); }

// Both texts are required: an empty location ends the call here instead of meaning the current
// farm.
void set_decoration_level_action(const std::string& name, const std::string& location, std::int32_t level, Game& game) {
    if (name.empty() || location.empty()) return;
    const boost::shared_ptr<Farm> farm = game.farm(location);
    farm->set_decoration_level(name, level);
    // Has to follow set_decoration_level, or the bonuses would be worked out from the old level.
    farm->recompute_bonuses();
}

void set_boxes_action(std::int32_t count, Game& game) { game.current_farm()->product_storage().set_level(count); }

void set_ridges_action(std::int32_t installed, std::int32_t not_installed, Game& game) {
    game.current_farm()->set_ridges(installed, not_installed);
}

void clear_bouquets_action(Game& game) { game.current_farm()->reset_bouquets(); }

void remove_all_vegetations_action(Game& game) {
    for (const Farm::RidgePtr& ridge : game.current_farm()->ridges())
        if (ridge->vegetation()) take_plant_off(*ridge);
}

void remove_vegetation_action(const std::string& names, Game& game) {
    const boost::shared_ptr<Farm> farm = game.current_farm();
    for (const std::string& name : farm_action_names(names)) {
        for (const Farm::RidgePtr& ridge : farm->ridges()) {
            // The null test must come first, because the name is read through the plant.
            if (!ridge->vegetation() || ridge->vegetation()->name() != name) continue;
            take_plant_off(*ridge);
            // Ends the search for this name only. "rose;rose" therefore takes off two roses: the
            // second pass starts again from the first ridge, now empty, and finds the next one.
            break;
        }
    }
}

void add_vegetation_action(const std::string& names, Game& game) {
    for (const std::string& name : farm_action_names(names)) {
        // Unregistered names are passed over before create_item is asked for them, and the rest of
        // the list still runs.
        if (!game.item_creator().item_registered(name)) continue;
        const boost::shared_ptr<InventoryItem> item = game.item_creator().create_item(name);
        if (!item) continue;
        game.add_to_inventory(item);
        // The item is already in the inventory when planting is tried. If no ridge takes it, one
        // is removed again, or the player would keep an extra item.
        if (!game.current_farm()->plant_on_random_ridge(item)) game.remove_from_inventory(*item, 1);
    }
}

// The farm is fetched once, so the whole list goes to the same farm.
void enable_buy_vegetation_action(const std::string& names, Game& game) {
    const boost::shared_ptr<Farm> farm = game.current_farm();
    for (const std::string& name : farm_action_names(names)) farm->add_buyable_vegetation(name);
}

void disable_buy_vegetation_action(const std::string& names, Game& game) {
    const boost::shared_ptr<Farm> farm = game.current_farm();
    for (const std::string& name : farm_action_names(names)) farm->remove_buyable_vegetation(name);
}

// There is no early exit, so all matching plants change. The flag is set on plants standing now;
// one planted later is not touched by this call.
void set_helper_grab_action(bool flag, const std::string& plant_name, Game& game) {
    for (const Farm::RidgePtr& ridge : game.current_farm()->ridges())
        if (ridge->vegetation() && ridge->vegetation()->name() == plant_name)
            ridge->vegetation()->set_cant_grab_helper(flag);
}

void save_first_dieing_vegetation_action(Game& game) {
    for (const Farm::RidgePtr& ridge : game.current_farm()->ridges()) {
        const boost::shared_ptr<Vegetation>& plant = ridge->vegetation();
        // Ridges that are empty or hold a healthy plant are passed over; if no plant is dying, the
        // action changes nothing.
        if (!plant || !plant->is_dying()) continue;
        plant->reset_water();
        // Limits one action to one plant, however many are dying.
        return;
    }
}

}  // namespace sun_vale
