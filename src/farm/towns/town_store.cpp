// The town's stores: snapshots of progress flags, farms and money set aside by id.
#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <string>

#include "farm/field/farm.h"
#include "farm/pests/helper.h"
#include "farm/plants/water.h"
#include "farm/plants/weapon.h"
#include "farm/rules/game.h"
#include "farm/towns/town.h"
#include "quill/exception.h"

namespace sun_vale {

namespace {

// Sets parts of the game aside under an id and brings them back later. Snapshots, farms and money
// sit in separate maps, so one id can hold one of each at the same time. Saving again under an id
// overwrites the earlier entry, and a successful restore erases it, so a save serves one restore.
// Location names count from 1 while the flag rows count from 0: index 0 is "location_1" and index
// 4 is "location_5".
std::string stored_state_location(int index) { return "location_" + std::to_string(index + 1); }

}  // namespace

// Records the weapon by name, the helper as a yes or no and the water as a count, so restore_state
// builds new objects instead of returning the old ones.
void Town::store_state(const std::string& id) {
    const boost::shared_ptr<Farm> farm = game_->current_farm();
    TownStoredState state;
    state.valid = true;
    state.pests_key = farm->bug_arriver().pests_key();
    state.buyable_vegetations.assign(farm->buy_vegetation_set().begin(), farm->buy_vegetation_set().end());
    state.has_helper = game_->helper() != nullptr;
    for (int i = 0; i < kStoredStateLocations; ++i) {
        state.farm_enabled[i] = game_->is_farm_enabled(stored_state_location(i));
        state.town_enabled[i] = game_->is_town_enabled(stored_state_location(i));
    }
    state.manual_work = farm->manual_work_enabled();
    state.weapon_name = game_->current_weapon_name();
    state.water_count = game_->water_count();
    stored_states_[id] = state;
}

void Town::restore_state(const std::string& id) {
    const boost::shared_ptr<Farm> farm = game_->current_farm();
    const auto found = stored_states_.find(id);
    // Without a valid snapshot all five farms and towns open, a new helper is set and the pests
    // key is emptied; weapon, water, manual work and buyable plants stay as they are.
    if (found == stored_states_.end() || !found->second.valid) {
        // The career's defaults.
        for (int i = 0; i < kStoredStateLocations; ++i) game_->enable_farm(stored_state_location(i));
        for (int i = 0; i < kStoredStateLocations; ++i) game_->enable_town(stored_state_location(i));
        game_->set_helper(boost::make_shared<Helper>());
        farm->bug_arriver().set_pests_key(std::string());
        return;
    }
    const TownStoredState state = found->second;
    farm->set_manual_work_enabled(state.manual_work);
    farm->bug_arriver().set_pests_key(state.pests_key);
    game_->set_helper(state.has_helper ? boost::make_shared<Helper>() : boost::shared_ptr<Helper>());
    for (int i = 0; i < kStoredStateLocations; ++i) {
        if (state.farm_enabled[i]) game_->enable_farm(stored_state_location(i));
        else game_->disable_farm(stored_state_location(i));
    }
    for (int i = 0; i < kStoredStateLocations; ++i) {
        if (state.town_enabled[i]) game_->enable_town(stored_state_location(i));
        else game_->disable_town(stored_state_location(i));
    }
    auto weapon = boost::make_shared<Weapon>();
    try {
        weapon->read(state.weapon_name);
    } catch (const quill::Exception&) {
        // An unknown weapon keeps its defaults.
    }
    game_->add_weapon(weapon);

    // The water held goes by count, so the removal ends whichever inventory holds it.
    const Water water;
    const std::int32_t held = game_->water_count();
    if (held > 0) {
        game_->remove_from_inventory(water, held);
        game_->refresh_inventories();
    }
    // Measured after the removal above, so water held before the restore takes up no room. With a
    // capacity of 10, none left and 12 stored, 10 are added; a room of zero or less adds none.
    const std::int32_t room = farm->water_capacity() - game_->water_count();
    const std::int32_t count = std::min(state.water_count, room);
    for (std::int32_t i = 0; i < count; ++i) {
        const auto item = game_->item_creator().create_item(water.name());
        if (!item) break;
        game_->add_to_inventory(item);
    }
    // Cleared first, so plants that became buyable after the snapshot do not remain.
    farm->clear_buyable_vegetations();
    for (const std::string& name : state.buyable_vegetations) farm->add_buyable_vegetation(name);
    stored_states_.erase(id);
}

void Town::save_farm(const std::string& id) {
    // The current farm must be kept before put_farm replaces it with a new one under the same town
    // name.
    saved_farms_[id] = game_->farm(name_);
    game_->put_farm(name_, boost::make_shared<Farm>(*game_, name_));
}

void Town::load_farm(const std::string& id) {
    const auto found = saved_farms_.find(id);
    if (found == saved_farms_.end()) return;
    game_->put_farm(name_, found->second);
    saved_farms_.erase(found);
}

void Town::save_money(const std::string& id) { saved_money_[id] = game_->money(); }

// Sets the money to the saved sum, whatever is held now; an unknown id changes nothing.
void Town::load_money(const std::string& id) {
    const auto found = saved_money_.find(id);
    if (found == saved_money_.end()) return;
    game_->set_money(found->second);
    saved_money_.erase(found);
}

// Passes the saved sum to change_money instead of set_money. It uses the same entry as load_money,
// so whichever runs first consumes it.
void Town::load_add_money(const std::string& id) {
    const auto found = saved_money_.find(id);
    if (found == saved_money_.end()) return;
    game_->change_money(found->second);
    saved_money_.erase(found);
}

}  // namespace sun_vale
