// The farm: construction, the handler of its script actions, and its simple operations.
#include "farm/field/farm.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>

#include "farm/effects/controller.h"
#include "farm/field/farm_controls.h"
#include "farm/field/obstacle.h"
#include "farm/field/rain.h"
#include "farm/field/ridge.h"
#include "farm/pests/boss_bug.h"
#include "farm/pests/bug.h"
#include "farm/pests/helper.h"
#include "farm/plants/flying_product.h"
#include "farm/plants/vegetation.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "farm/rules/game_views.h"
#include "farm/shop/bouquet.h"
#include "farm/shop/decoration.h"
#include "game_base/logic/action.h"
#include "game_base/logic/action_dispatcher.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// Where a boss pest enters the field.
const quill::math::Point2<float> kBossBugStart(0.0f, 584.0f);

}  // namespace

// Returns null for an unknown name, so test the result. The pointer leads into this object, which
// recompute_bonuses replaces, so it must not be kept across that call.
float* Farm::Bonuses::field(const std::string& name) {
    if (name == "hungry_multipler") return &hungry_multipler;
    if (name == "life_veg_per_add") return &life_veg_per_add;
    if (name == "veg_produce_per_add") return &veg_produce_per_add;
    if (name == "veg_upgrade_speed_per_add") return &veg_upgrade_speed_per_add;
    if (name == "bug_speed_per_take") return &bug_speed_per_take;
    if (name == "helper_speed_per_add") return &helper_speed_per_add;
    if (name == "helper_sp_attack_per_add") return &helper_sp_attack_per_add;
    return nullptr;
}

// construct_common has to run first, since it makes the bugs_holder_ that the combo time is read
// from at the end.
Farm::Farm(Game& game, const std::string& location)
    : game_(&game),
      inventory_manager_(&game),
      location_(location),
      bug_arriver_(*this),
      water_storage_(*this),
      well_(*this),
      product_storage_(*this) {
    construct_common();
    load_location(location);
    inventory_manager_.create_inventory("product");
    inventory_manager_.create_inventory("bug_item");
    bug_attack_factor_ = 1.0f;
    weather_chosen_ = true;
    weather_ = whether_normal;
    // The storages stand with their first level bought, blocking the field under it from the
    // start, as a loaded farm has them: the levels are read with that level.
    water_storage_.set_level(1);
    product_storage_.set_level(1);
    water_storage_.load_levels();
    product_storage_.load_levels();
    well_.load_levels();
    combo_time_ = bugs_holder_->get_float("combo_time", 3.0f, quill::properties::make_value_updater(&combo_time_));
    // Starts from the value just read; a later change of "combo_time" reaches combo_time_ but not
    // this remainder.
    combo_time_left_ = combo_time_;
}

// Sets up only what both kinds of farm share: the location, the inventories, the first levels and
// the combo time are not filled in here.
Farm::Farm(Game& game)
    : game_(&game),
      inventory_manager_(&game),
      bug_arriver_(*this),
      water_storage_(*this),
      well_(*this),
      product_storage_(*this) {
    construct_common();
}

void Farm::construct_common() {
    bind_weather_holder("");
    bugs_holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>("root/bugs", "bugs");
    rain_ = boost::make_shared<Rain>("root/rain");
    bonuses_ = boost::make_shared<Bonuses>();
    using quill::kestrel_game::logic::ActionMessage;
    using quill::kestrel_game::logic::BaseAction;
    static const quill::kestrel_game::logic::ActionId custom_action("custom_action");
    // The handler captures this farm, so detach_game must disconnect it before the farm goes.
    action_connection_ = game_->action_dispatcher().connect(custom_action, [this](const BaseAction& message) {
        // The id is checked before the cast, which is valid only for a message that really is an
        // ActionMessage.
        if (message.id != custom_action) return;
        if (static_cast<const ActionMessage&>(message).action.name() != "brake_day_loop") return;
        // Unlike finish_day, this runs the time out with day_finished_ false.
        day_finished_ = false;
        time_left_ = 0.0f;
    });
}

// detach_game goes first, while the members it works on still stand. It also clears game_, so the
// arriver's destructor does not remove its listener a second time.
Farm::~Farm() {
    detach_game();
    // The holders' updaters write into the farm.
    bugs_holder_.reset();
    stun_holder_.reset();
    decorations_holder_.reset();
    prizes_holder_.reset();
    weather_holder_.reset();
    obstacles_holder_.reset();
    obstacle_entries_.clear();
    prize_entries_.clear();
}

// A second call returns at once, so the destructor may follow an earlier detach. game_ is cleared
// last because the steps before it still use it. Methods that use game_ untested, such as
// bouquet_targets_count or bug_stun_time, must not be called afterwards.
void Farm::detach_game() {
    if (!game_) return;
    // The bouquets screen the storage keeps works on the farm's orders: it goes while they stand.
    product_storage_.release_bouquets_screen();
    game_->action_dispatcher().disconnect(action_connection_);
    controls_.reset();
    game_->events().remove_listener(&bug_arriver_);
    for (const auto& decoration : decorations_)
        if (decoration) decoration->detach_game();
    game_ = nullptr;
}

// An empty name takes the boss away; any other name replaces a boss already there with a new one
// at the start point.
void Farm::set_boss_bug(const std::string& name) {
    if (name.empty()) {
        boss_bug_.reset();
        return;
    }
    boss_bug_ = boost::make_shared<BossBug>(name, kBossBugStart, this);
}

// An index below 0 or past the last bouquet gives a null pointer, so callers must test the result.
boost::shared_ptr<Bouquet> Farm::bouquet(std::int32_t index) const {
    if (index < 0 || index >= bouquets_count()) return boost::shared_ptr<Bouquet>();
    return bouquets_[static_cast<std::size_t>(index)];
}

std::int32_t Farm::bouquet_targets_count() const {
    return game_->bonuses()->add_count_bouquets + bouquet_targets_base_;
}

// Visits plants marked as removed too, which has_removed_vegetation relies on. There is no early
// stop, so the yes-or-no questions below gather their answer over all plants. Perk ridges are not
// visited.
void Farm::for_each_installed_plant(const std::function<void(Vegetation&)>& visit) const {
    for (const RidgePtr& ridge : ridges_) {
        if (const boost::shared_ptr<Vegetation>& plant = ridge->vegetation()) visit(*plant);
    }
}

// The pest scheduler compares this sum with the bounds of its ranges. Plants of 3 and 4, storages
// of 1 each, a well of 2 and an increase of 5 make 16.
std::int32_t Farm::quality() const {
    std::int32_t total = 0;
    for_each_installed_plant([&total](const Vegetation& plant) { total += plant.quality(); });
    return total + water_storage_.quality() + product_storage_.quality() + well_.quality() + quality_increser_;
}

// Only ever rises: a best of 16 stays 16 when the quality falls to 12.
std::int32_t Farm::update_best_quality() {
    best_quality_ = std::max(best_quality_, quality());
    return best_quality_;
}

void Farm::call_helper() {
    const boost::shared_ptr<Helper>& helper = game_->helper();
    if (helper && helper->can_whistle()) helper->whistle();
}

void Farm::finish_day() {
    day_finished_ = true;
    time_left_ = 0.0f;
}

std::int32_t Farm::installed_perk_ridges_count() const {
    std::int32_t count = 0;
    for (const RidgePtr& ridge : perk_ridges_) count += ridge->is_installed() ? 1 : 0;
    return count;
}

// A ridge whose plant is marked as removed still counts here, while has_empty_ridge takes the same
// ridge for empty.
std::int32_t Farm::planted_ridges_count() const {
    std::int32_t count = 0;
    for (const RidgePtr& ridge : ridges_) count += ridge->vegetation() ? 1 : 0;
    return count;
}

bool Farm::has_empty_ridge() const {
    for (const RidgePtr& ridge : ridges_) {
        if (!ridge->vegetation() || ridge->vegetation()->is_removed()) return true;
    }
    return false;
}

bool Farm::has_removed_vegetation() const {
    bool found = false;
    for_each_installed_plant([&found](const Vegetation& plant) { found = found || plant.is_removed(); });
    return found;
}

bool Farm::has_thirsty_vegetation() const {
    bool found = false;
    for_each_installed_plant([&found](const Vegetation& plant) { found = found || plant.wants_water(); });
    return found;
}

void Farm::add_product_on_field(const FlyingProduct& product) { flying_products_.push_back(product); }

bool Farm::has_products_to_gather() const {
    if (!flying_products_.empty()) return true;
    bool found = false;
    for_each_installed_plant([&found](const Vegetation& plant) { found = found || plant.has_products(); });
    return found;
}

bool Farm::offer_to_vegetations(float amount) {
    bool taken = false;
    for (const RidgePtr& ridge : ridges_) {
        // The offer stands left of the "or" so that each plant gets it; with taken first, the
        // plants after the first taker would be passed over.
        if (const auto& plant = ridge->vegetation()) taken = plant->offer_water(amount) || taken;
    }
    return taken;
}

bool Farm::has_vegetation_product(const std::string& name) const {
    bool found = false;
    for_each_installed_plant([&](const Vegetation& plant) { found = found || plant.has_product(name); });
    return found;
}

void Farm::pour_all_vegetations(bool by_helper, bool no_pour_all) {
    for (const RidgePtr& ridge : ridges_) {
        if (const auto& plant = ridge->vegetation()) plant->pour(false, by_helper, no_pour_all);
    }
}

bool Farm::fully_upgraded() const {
    if (water_storage_.has_next_level() || product_storage_.has_next_level() || well_.has_next_level()) return false;
    if (!not_installed_ridges_.empty()) return false;
    for (const auto& decoration : decorations_) {
        // System decorations are left out, so one below its highest level does not hold the answer
        // back.
        if (!decoration->is_system() && decoration->level() < decoration->max_level()) return false;
    }
    return true;
}

// -1 means an empty or unknown name, which keeps it apart from level 0 of a decoration that
// exists.
std::int32_t Farm::decoration_level(const std::string& name) const {
    if (name.empty()) return -1;
    for (const auto& decoration : decorations_) {
        if (decoration->name() == name) return decoration->level();
    }
    return -1;
}

// The level is clamped: 9 with a highest level of 3 becomes 3. The inner maximum with 0 keeps the
// upper bound from falling below the lower one, which std::clamp does not allow.
void Farm::set_decoration_level(const std::string& name, std::int32_t level) {
    if (name.empty()) return;
    for (const auto& decoration : decorations_) {
        if (decoration->name() != name) continue;
        // Data asks for a level; the decoration has records, art and a shop entry only for 0 to
        // its highest.
        decoration->set_level(std::clamp(level, 0, std::max(decoration->max_level(), 0)));
        break;
    }
    // The bonuses follow from the levels, so they are worked out again after the change.
    recompute_bonuses();
}

// Starts from a fresh object, so repeated calls do not pile bonuses up. Levels add together: a
// decoration at level 2 gives those of levels 1 and 2, one at level 0 gives none.
void Farm::recompute_bonuses() {
    bonuses_ = boost::make_shared<Bonuses>();
    for (const auto& decoration : decorations_) {
        for (std::int32_t level = 1; level <= decoration->level(); ++level) decoration->add_level_bonuses(level, *this);
    }
}

bool Farm::menu_requested() const {
    if (!game_) return false;
    const boost::shared_ptr<ItemStatSink> panel = game_->item_stat_control();
    return panel && panel->menu_requested();
}

void Farm::clear_menu_request() {
    if (!game_) return;
    if (const boost::shared_ptr<ItemStatSink> panel = game_->item_stat_control()) panel->clear_menu_request();
}

bool Farm::has_bouquets() const {
    for (const auto& bouquet : bouquets_) {
        if (bouquet->holds_items()) return true;
    }
    return false;
}

// The obstacle is found by equal value, not by address. Its entry in named_obstacles_ stays, so
// place_obstacle can put it back. False means the name is unknown, unbound or not on the field.
bool Farm::remove_obstacle(const std::string& name) {
    const auto bound = named_obstacles_.find(name);
    if (bound == named_obstacles_.end() || !bound->second) return false;
    for (auto it = obstacles_.begin(); it != obstacles_.end(); ++it) {
        if (!*it || !(**it == *bound->second)) continue;
        // The grid is told before the erase, which makes the iterator invalid.
        grid_map_.remove_obstacle(**it);
        obstacles_.erase(it);
        return true;
    }
    return false;
}

void Farm::place_obstacle(const std::string& name, const quill::math::Point2<int>& position) {
    // Taken off before the position changes, because the grid must be cleared with the obstacle
    // still at its old place. This also keeps a second call from adding it twice.
    remove_obstacle(name);
    const auto bound = named_obstacles_.find(name);
    if (bound == named_obstacles_.end() || !bound->second) return;
    // The point (0, 0) means that the obstacle keeps the position it has.
    if (position.x != 0 || position.y != 0) bound->second->set_position(Obstacle::Point(position.x, position.y));
    obstacles_.push_back(bound->second);
    grid_map_.add_obstacle(bound->second);
}

// An item name may have an empty list, so the search goes on to the first list that holds
// something; with none, or without a "water" inventory, the result is null.
Farm::ItemPtr Farm::first_water_item(InventoryManager& manager) {
    Inventory* water = manager.inventory("water");
    if (!water) return ItemPtr();
    for (const auto& [name, list] : water->items()) {
        if (!list.empty()) return list.front();
    }
    return ItemPtr();
}

// The bonus is a fraction, not a whole percentage: a base time of 2 with 0.5 gives 3.
float Farm::bug_stun_time(bool for_helper) const {
    const Game::GameBonuses& bonuses = *game_->bonuses();
    if (for_helper) return bug_stun_time_helper_ * (1.0f + bonuses.percent_helper_stun_time_add);
    return bug_stun_time_hero_ * (1.0f + bonuses.percent_hero_stun_time_add);
}

void Farm::destroy_field_control() { controls_.reset(); }

}  // namespace sun_vale
