// The running game's economy: money, items, experience and levels, perks and bonuses, the
// difficulty and the combo table.
#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "farm/base/cursor_manager.h"
#include "farm/base/difficulty_table.h"
#include "farm/base/game_config_values.h"
#include "farm/base/game_message.h"
#include "farm/base/game_paths.h"
#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/pests/helper.h"
#include "farm/plants/inventory_item.h"
#include "farm/plants/product.h"
#include "farm/plants/quest_item.h"
#include "farm/plants/vegetation.h"
#include "farm/plants/water.h"
#include "farm/plants/weapon.h"
#include "farm/rules/change_value_effect.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "farm/rules/game_views.h"
#include "farm/rules/perk.h"
#include "farm/rules/user.h"
#include "farm/towns/town.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/xml/document.h"
#include "quill/profile/profiler.h"
#include "quill/properties/property_value_updater.h"
#include "quill/properties/value_text.h"
#include "quill/wide_to_narrow.h"

namespace sun_vale {

namespace {

// Runs the economy of a game in progress: money per location, items, experience, levels, perks and
// combo entries. Level tables are cumulative thresholds that set_difficulty scales into the
// player, and the level checks compare experience with them. Items go to the shared inventory or
// the current farm's, as the item itself tells. Perks, trophies and shop items feed one
// GameBonuses object, which recalculate_bonuses rebuilds from scratch and add_exp reads.
// apply_perks ties these together and marks the game as started. Rewards that open a dialog are
// paid at once but held back from the shown amounts.
constexpr std::int32_t kPerkLevelSteps = 24;
constexpr std::int32_t kDroppedNeededItems = 1000;

// Rounds a single-precision product half up (toward zero after adding 0.5).
std::int32_t rounded_share(std::int32_t amount, float share) {
    return static_cast<std::int32_t>(static_cast<float>(amount) * share + 0.5f);
}

}  // namespace

// --- Level tables ---

std::int32_t level_for_exp(const std::vector<std::int32_t>& table, std::int32_t exp) {
    const std::int32_t n = static_cast<std::int32_t>(table.size());
    for (std::int32_t i = 0; i < n; ++i) {
        // Thresholds are cumulative, so the index of the first one above exp is the level. With
        // {100, 250, 450}, 99 gives 0, 100 gives 1 and 449 gives 2.
        if (exp < table[static_cast<std::size_t>(i)]) return i;
    }
    if (n == 0) return 0;
    const std::int32_t last = table.back();
    const std::int32_t before = n > 1 ? table[static_cast<std::size_t>(n - 2)] : 0;
    // Equal last thresholds would divide by zero: the step counts as 1.
    const std::int32_t step = std::max(last - before, 1);
    // Past the table each further level costs as much as the last step. With {100, 250, 450} the
    // step is 200, so 450 gives 3 and 650 gives 3 + 200 / 200 = 4.
    return n + (exp - last) / step;
}

// The way back from level_for_exp: entry level - 1 is where that level starts, and levels beyond
// the table go on by the last step. With {100, 250, 450}, level 4 gives 450 + 1 * 200 = 650.
std::int32_t exp_for_level(const std::vector<std::int32_t>& table, std::int32_t level) {
    const std::int32_t n = static_cast<std::int32_t>(table.size());
    if (level <= 0) return 0;
    if (level <= n) return table[static_cast<std::size_t>(level - 1)];
    if (n < 2) return 0;
    const std::int32_t last = table.back();
    return last + (level - n) * (last - table[static_cast<std::size_t>(n - 2)]);
}

// Turns the per-level costs in the children's "l" attributes into running totals, the form
// level_for_exp expects. An absent document or node gives an empty table.
std::vector<std::int32_t> read_level_table(const std::string& node_name, float factor) {
    std::vector<std::int32_t> table;
    const auto document = skills_document();
    if (!document || document->roots.empty() || !document->roots.front()) return table;
    const auto node = quill::kestrel::xml::find_node(document->roots.front()->children, node_name);
    if (!node) return table;
    std::int32_t sum = 0;
    for (const auto& child : node->children) {
        const quill::kestrel::xml::Attribute* l = child ? child->attribute("l") : nullptr;
        if (!l) continue;
        const float value =
            quill::properties::text_to_float(quill::wide_to_narrow(quill::kestrel::xml::attribute_text(*l))) * factor;
        // Each scaled cost is cut to a whole number before it is added: 15 and 25 at factor 1.5
        // become 22 and 37, giving thresholds 22 and 59.
        sum += static_cast<std::int32_t>(value);
        table.push_back(sum);
    }
    return table;
}

// --- Money ---

std::int32_t Game::location_money(const std::string& location) const {
    const auto found = money_by_location_.find(location);
    return found != money_by_location_.end() ? found->second : 0;
}

// Overwrites the balance as given, with no floor at 0, and leaves the earned total alone, unlike
// change_money.
void Game::set_money(std::int32_t amount) { money_by_location_[location_.name] = amount; }

void Game::change_money(std::int32_t amount) { change_location_money(amount, location_.name); }

// The balance stops at 0, so a caller has to check beforehand whether a price can be paid: 50 less
// 80 leaves 0 with no sign of failure. Only gains enter the earned total, which is shared by the
// locations.
void Game::change_location_money(std::int32_t amount, const std::string& location) {
    std::int32_t& money = money_by_location_[location];
    money = std::max(money + amount, 0);
    if (amount > 0) total_money_earned_ += amount;
}

// --- Inventories and items ---

InventoryManager& Game::inventory_manager(const InventoryItem& item) {
    quill::ProfileScope scope("Game::inventory_manager");
    return item.farm_inventory() ? current_farm()->inventory_manager() : inventory_manager_;
}

// Null comes back just for a farm item whose location has no farm; other items ignore the
// location.
InventoryManager* Game::inventory_manager_at(const InventoryItem& item, const std::string& location) {
    if (!item.farm_inventory()) return &inventory_manager_;
    const boost::shared_ptr<Farm> found = find_farm(location);
    return found ? &found->inventory_manager() : nullptr;
}

// Stores one item and counts it against what is still needed. A product carrying bonuses is not
// stored: the number of its bonuses is returned and the needed counts stay as they are.
std::int32_t Game::add_to_inventory(const boost::shared_ptr<InventoryItem>& item) {
    if (!item) return 0;
    if (const auto* product = dynamic_cast<const Product*>(item.get())) {
        if (!product->bonuses().empty()) return static_cast<std::int32_t>(product->bonuses().size());
    }
    inventory_manager(*item).add(item);
    const auto awaited = items_needed_left_.find(item->name());
    // The last awaited piece removes the name from both maps, which keeps them in step. With 2
    // needed, the first item leaves 1, the second reaches 0 and erases both entries.
    if (awaited != items_needed_left_.end() && --awaited->second <= 0) {
        items_needed_total_.erase(item->name());
        items_needed_left_.erase(awaited);
    }
    return 0;
}

std::int32_t Game::remove_from_inventory(const InventoryItem& item, std::int32_t count) {
    return inventory_manager(item).remove(item, count);
}

void Game::refresh_inventories() {
    inventory_manager_.purge_removed();
    // With no location set there is no current farm to ask for.
    if (location_.name.empty()) return;
    current_farm()->inventory_manager().purge_removed();
}

// A name the creator doesn't know is registered as a QuestItem, so that it can be created by name
// later. The counts replace earlier ones rather than adding to them.
void Game::need_items(const std::string& name, std::int32_t count) {
    if (!item_creator_.item_registered(name)) {
        QuestItem item;
        item.set_identity(name, location_.name);
        item_creator_.register_item(item);
    }
    items_needed_left_[name] = count;
    items_needed_total_[name] = count;
}

void Game::drop_needed_item(const std::string& name) {
    if (!item_creator_.item_registered(name)) {
        QuestItem item;
        item.set_identity(name, location_.name);
        item_creator_.register_item(item);
    }
    // The probe only tells which item and which inventory are meant; it is not stored.
    if (const boost::shared_ptr<InventoryItem> probe = item_creator_.create_item(name))
        remove_from_inventory(*probe, kDroppedNeededItems);
    // The entries stay at 0 instead of being erased, so the name is still saved and load registers
    // it again.
    items_needed_left_[name] = 0;
    items_needed_total_[name] = 0;
}

std::int32_t Game::items_needed_left_of(const std::string& name) const {
    const auto found = items_needed_left_.find(name);
    return found != items_needed_left_.end() ? found->second : 0;
}

std::int32_t Game::items_needed_total_of(const std::string& name) const {
    const auto found = items_needed_total_.find(name);
    return found != items_needed_total_.end() ? found->second : 0;
}

// -1 means the question can't be answered: an empty name, or a location without both farm and
// town. 0 means none held or a name that can't be created. Capacity items report their level
// instead of a number of pieces.
std::int32_t Game::items_count(const std::string& name) {
    if (name.empty() || !have_farm(location_.name) || !have_town(location_.name)) return -1;
    if (name == "money") return money();
    const boost::shared_ptr<InventoryItem> probe = item_creator_.create_item(name);
    if (!probe) return 0;
    if (probe->is_capacity_item()) return probe->level();
    return inventory_manager(*probe).items_count(*probe);
}

// The throwaway Water leaves the choice between farm and shared inventory to inventory_manager.
InventoryManager& Game::water_stock() {
    const Water probe;
    return inventory_manager(probe);
}

boost::shared_ptr<InventoryItem> Game::first_water() { return Farm::first_water_item(water_stock()); }

std::int32_t Game::water_count() { return water_stock().items_count(Water()); }

// Gives count pieces of each name in a semicolon-separated list. An empty location means the
// current one, and nothing happens unless the place has both a town and a farm.
void Game::add_items(const std::string& names, std::int32_t count, const std::string& location) {
    const std::string place = location.empty() ? location_.name : location;
    if (!have_town(place) || !have_farm(place)) return;
    std::vector<std::string> list;
    split_semicolon_list(list, names.c_str());
    for (const std::string& name : list) {
        if (name == "money") {
            change_location_money(count, place);
            // Given, not earned on the field: no flying text.
            money_change_effect_->set_previous(money());
        } else {
            for (std::int32_t i = 0; i < count; ++i) {
                const boost::shared_ptr<InventoryItem> item = item_creator_.create_item(name);
                if (!item) {
                    show_game_message("Can't create item:" + names, "Warning");
                    continue;
                }
                // Full storage drops the rest of the water. The break leaves only the inner loop,
                // so the refresh and the following names still run.
                if (name == "water" && item->storage_full(*this)) break;
                add_to_inventory(item);
            }
        }
        refresh_inventories();
    }
}

// The player takes a weapon only if it beats the held one; equal attack keeps the old one. The
// attack cursor changes along with the weapon.
void Game::add_weapon(const boost::shared_ptr<Weapon>& weapon) {
    const boost::shared_ptr<User> player = user();
    if (!weapon || !player) return;
    const boost::shared_ptr<Weapon>& held = player->weapon();
    if (held && weapon->attack() <= held->attack()) return;
    player->set_weapon(weapon);
    if (cursors_) cursors_->set_attack_cursor_name(weapon->cursor());
}

boost::shared_ptr<Weapon> Game::current_weapon() const {
    const boost::shared_ptr<User> player = user();
    return player ? player->weapon() : boost::shared_ptr<Weapon>();
}

std::string Game::current_weapon_name() const {
    const boost::shared_ptr<Weapon> weapon = current_weapon();
    return weapon ? weapon->name() : std::string();
}

// The counter moves first because the marks are chosen by the new day's number.
void Game::next_day() {
    ++day_;
    set_mark_by_day_.apply(*this, day_);
    current_farm()->start_new_day();
    inventory_manager_.on_new_day();
}

bool Game::full_storage() {
    const boost::shared_ptr<Farm> here = current_farm();
    Inventory* products = here->inventory_manager().inventory("product");
    const std::int32_t held = products ? products->items_count() : 0;
    return held == here->product_capacity();
}

// Compares the stock with the water the planted ridges are expected to need. A full store gives
// false even if the demand is higher.
bool Game::low_water() {
    const boost::shared_ptr<Farm> here = current_farm();
    if (!here->buy_water_enabled()) return false;
    std::int32_t demand = 0;
    for (const Farm::RidgePtr& ridge : here->ridges()) {
        const boost::shared_ptr<Vegetation>& plant = ridge->vegetation();
        if (!plant) continue;
        const float interval = plant->mean_thirst_time();
        // One watering per thirst interval, rounded for each ridge. With a total time of 300,
        // intervals of 40 and 45 give 8 and 7, so demand is 15. The check on the interval keeps a
        // zero out of the division.
        if (interval > 0.0f) demand += static_cast<std::int32_t>(here->total_time() / interval + 0.5f);
    }
    const std::int32_t held = water_count();
    return held < demand && held < here->water_capacity();
}

bool Game::low_storage() {
    const boost::shared_ptr<Farm> here = current_farm();
    InventoryManager& stores = here->inventory_manager();
    Inventory* products = stores.inventory("product");
    Inventory* bug_items = stores.inventory("bug_item");
    const std::int32_t held = (products ? products->items_count() : 0) + (bug_items ? bug_items->items_count() : 0);
    if (held < 1) return false;
    // Two free places are wanted per planted ridge. With capacity 20, 13 held and 4 planted
    // ridges, 7 free is below 8, so storage is low.
    return here->product_capacity() - held < 2 * here->planted_ridges_count();
}

// --- Experience and levels ---

void Game::add_exp(std::int32_t amount) {
    const boost::shared_ptr<User> player = user();
    if (mode_name_ != kAdventureMode || !player) return;
    // The bonus share comes on top of the base amount: 50 with a share of 0.25 gives 50 + 13 = 63.
    player->add_exp(amount + rounded_share(amount, bonuses_->add_exp_per));
}

void Game::add_exp_helper(std::int32_t amount) {
    const boost::shared_ptr<User> player = user();
    if (mode_name_ != kAdventureMode || !player) return;
    player->add_helper_exp(amount + rounded_share(amount, bonuses_->add_exp_per_helper));
}

namespace {

std::size_t waiting_dialogs(const std::map<std::string, boost::shared_ptr<Town>>& towns) {
    std::size_t count = 0;
    for (const auto& [location, town] : towns)
        if (town)
            for (const auto& [screen, dialogs] : town->pending_dialogs()) count += dialogs.size();
    return count;
}

}  // namespace

// Runs pay at once, then hides what it added if more dialogs wait than before. The gain is found
// by comparing before and after, so pay needn't report it. With no new dialog the gain shows right
// away.
void Game::pay_reward_shown_later(const std::function<void()>& pay) {
    const std::map<std::string, std::int32_t> money_before = money_by_location_;
    const std::int32_t user_before = user_exp();
    const std::int32_t helper_before = helper_exp();
    const std::size_t dialogs_before = waiting_dialogs(towns_);
    pay();
    if (waiting_dialogs(towns_) <= dialogs_before) return;
    for (const auto& [location, amount] : money_by_location_) {
        const auto before = money_before.find(location);
        // A location that pay created counts from 0. Losses are ignored, and gains add to what
        // earlier rewards hold. Going from 100 to 150 holds 50, so shown_money still gives 100.
        const std::int32_t paid = amount - (before == money_before.end() ? 0 : before->second);
        if (paid > 0) held_money_[location] += paid;
    }
    held_user_exp_ += std::max(0, user_exp() - user_before);
    held_helper_exp_ += std::max(0, helper_exp() - helper_before);
}

// Moves no money, as it was paid before; the shown values just catch up with the real ones.
void Game::release_held_reward() {
    held_money_.clear();
    held_user_exp_ = 0;
    held_helper_exp_ = 0;
}

bool Game::reward_held() const { return !held_money_.empty() || held_user_exp_ > 0 || held_helper_exp_ > 0; }

std::int32_t Game::shown_money() const {
    const auto held = held_money_.find(location_.name);
    // The floor at 0 matters when held money is spent: 40 left with 50 held shows 0, not -10.
    return held == held_money_.end() ? money() : std::max(0, money() - held->second);
}

std::int32_t Game::shown_user_exp() const { return std::max(0, user_exp() - held_user_exp_); }

std::int32_t Game::shown_helper_exp() const { return std::max(0, helper_exp() - held_helper_exp_); }

std::int32_t Game::user_exp() const {
    const boost::shared_ptr<User> player = user();
    return player ? player->exp() : 0;
}

std::int32_t Game::helper_exp() const {
    const boost::shared_ptr<User> player = user();
    return player ? player->helper_exp() : 0;
}

std::int32_t Game::user_level() const {
    const boost::shared_ptr<User> player = user();
    return player ? player->level() : 0;
}

std::int32_t Game::helper_level() const {
    const boost::shared_ptr<User> player = user();
    return player ? player->helper_level() : 0;
}

// Gaining experience doesn't raise the level here. The stored level may lag behind the one the
// table gives, and this tells whether it does.
bool Game::can_level_up() const {
    const boost::shared_ptr<User> player = user();
    return player && level_for_exp(player->exp_levels(), player->exp()) > player->level();
}

bool Game::can_level_up_helper() const {
    const boost::shared_ptr<User> player = user();
    return player && level_for_exp(player->helper_exp_levels(), player->helper_exp()) > player->helper_level();
}

void Game::raise_level() {
    if (const boost::shared_ptr<User> player = user()) player->level_up();
}

void Game::raise_helper_level() {
    if (const boost::shared_ptr<User> player = user()) player->helper_level_up();
}

// Takes one level step for the hero or the helper, however many are due, and returns whether one
// was due. A helper's step also needs a helper in the game.
bool Game::level_up(bool helper) {
    const boost::shared_ptr<User> player = user();
    if (!player) return false;
    if (helper ? !(can_level_up_helper() && helper_) : !can_level_up()) return false;
    const Skills& skills = player->skills();
    const std::int32_t level = helper ? player->helper_level() : player->level();
    const bool skill_can_rise = helper ? skills.can_level_up_helper() : skills.can_level_up_hero();
    GameViews* views = game_views();
    // A step to an odd level, such as 2 to 3, goes to the skill screen while a skill can still
    // rise, and the level is not raised here. An even level, or a game without views, is raised
    // directly.
    if (skill_can_rise && (level + 1) % 2 == 1 && views) {
        views->push_skill_up_screen(*this, helper);
    } else {
        if (helper) player->helper_level_up();
        else player->level_up();
    }
    // Read again, because the branch above may have raised the level. Going from 1 to 2 looks up
    // level 3, which at two levels per perk step allows 1 point, so a player with 0 points and a
    // perk to take gets the perks screen.
    const std::int32_t stored = helper ? player->helper_level() : player->level();
    const std::int32_t allowance = perk_count_for_level(stored + 1);
    if (perk_points(helper) >= allowance || !can_take_perk(helper)) return true;
    if (views) views->push_perks_screen(*this, helper);
    return true;
}

bool Game::level_up_all() {
    // Both calls are made before the results are joined; calling them inside the || would skip the
    // helper whenever the hero succeeds.
    const bool player = level_up(false);
    const bool helper = level_up(true);
    return player || helper;
}

std::string Game::mode_difficulty_key() const { return mode_name_ + "_" + difficulty_name(difficulty_); }

// Replaces the player's level tables with ones scaled for the new difficulty, so the same
// experience may now mean another level. Called with the current value it works as a refresh,
// which apply_perks uses.
void Game::set_difficulty(std::int32_t difficulty) {
    // The old mark has to go while difficulty_ still names it, or two difficulty marks could stand
    // together.
    marks_.erase(difficulty_name(difficulty_));
    difficulty_ = difficulty;
    DifficultyTable* table = difficulty_table();
    if (table) table->set_level(static_cast<std::uint32_t>(difficulty));
    const float factor = table ? table->exp_factor() : 1.0f;
    if (const boost::shared_ptr<User> player = user()) {
        player->exp_levels() = read_level_table("exp_levels", factor);
        player->helper_exp_levels() = read_level_table("exp_levels_robin", factor);
    }
    marks_.insert(difficulty_name(difficulty));
}

// --- Perks and bonuses ---

void Game::fill_perks_by_level() {
    perks_by_level_.clear();
    quill::kestrel::KestrelPropertyHolder common("root/common", true);
    // Below 1 the table would divide by zero: one perk step per level.
    const std::int32_t step = std::max(common.get_int("perks_count_by_level", 2), 1);
    // Maps the first level of each step to its number of perks. With a step of 2 the keys run 0,
    // 2, 4 up to 48 and hold 0 to 24, so levels above 48 stay at 24.
    for (std::int32_t i = 0; i <= kPerkLevelSteps; ++i) perks_by_level_[i * step] = i;
}

std::int32_t Game::perk_count_for_level(std::int32_t level) const {
    if (perks_by_level_.empty()) return 0;
    // The entry before the first key above the level is the step the level falls in. With keys 0,
    // 2, 4 and 6, level 5 finds 6 and steps back to 4, which holds 2.
    auto found = perks_by_level_.upper_bound(level);
    if (found == perks_by_level_.begin()) return found->second;
    return std::prev(found)->second;
}

// Sums levels, so one perk at level 3 counts as three points, while perk_kinds counts it once.
std::int32_t Game::perk_points(bool helper) const {
    const boost::shared_ptr<User> player = user();
    std::int32_t points = 0;
    if (!player) return points;
    for (const auto& perk : player->perks()) {
        if (perk->is_helper_perk() == helper) points += perk->level();
    }
    return points;
}

std::int32_t Game::perk_kinds(bool helper) const {
    const boost::shared_ptr<User> player = user();
    std::int32_t kinds = 0;
    if (!player) return kinds;
    for (const auto& perk : player->perks()) {
        if (perk->is_helper_perk() == helper && perk->level() > 0) ++kinds;
    }
    return kinds;
}

bool Game::can_take_perk(bool helper) const {
    const boost::shared_ptr<User> player = user();
    if (!player) return false;
    const std::int32_t kinds = perk_kinds(helper);
    for (const auto& perk : player->perks()) {
        if (perk->is_helper_perk() != helper || !perk->can_level_up()) continue;
        // At the limit of kinds no new perk may be started, but one already taken may still rise.
        if (kinds < max_perks_of_kind() || perk->level() > 0) return true;
    }
    return false;
}

boost::shared_ptr<Perk> Game::perk_by_name(const std::string& name) const {
    const boost::shared_ptr<User> player = user();
    if (name.empty() || !player) return boost::shared_ptr<Perk>();
    for (const auto& perk : player->perks()) {
        if (perk->name() == name) return perk;
    }
    return boost::shared_ptr<Perk>();
}

// Gives the first trophy in list order that can advance, or null. The pointer is borrowed from the
// player's trophies, so the caller must not delete it.
Trophy* Game::ready_trophy() const {
    const boost::shared_ptr<User> player = user();
    if (!player) return nullptr;
    for (const auto& trophy : player->trophies().trophies()) {
        if (trophy->can_advance(const_cast<Game*>(this))) return trophy.get();
    }
    return nullptr;
}

// Starts from a new GameBonuses, so running it again doesn't add the same bonuses twice. Perks are
// passed no game here, so apply_perks hands it to them beforehand.
void Game::recalculate_bonuses() {
    bonuses_ = boost::make_shared<GameBonuses>();
    const boost::shared_ptr<User> player = user();
    if (!player) return;
    for (const auto& perk : player->perks()) perk->apply_all_bonuses();
    for (const auto& trophy : player->trophies().trophies()) {
        // Trophy levels add up: level 2 applies the bonuses of 0, 1 and 2.
        for (std::int32_t level = 0; level <= trophy->level(); ++level) trophy->apply_level_bonuses(level, this);
    }
    player->global_shop_items().set_game(this);
    player->global_shop_items().apply_bonuses(this);
}

// The order matters: level tables first, then the perks' link to the game, then the bonuses that
// rest on the perks. started_ is set when all this is in place.
void Game::apply_perks() {
    const boost::shared_ptr<User> player = user();
    if (player) events_->add_listener(&player->skill_events());
    set_difficulty(difficulty_);
    if (player) {
        for (const auto& perk : player->perks()) {
            perk->set_game(this);
            perk->rebind();
        }
    }
    recalculate_bonuses();
    // Experience the player brings along becomes the effect's starting value, so it isn't taken
    // for a fresh gain.
    exp_change_effect_->set_previous(user_exp());
    started_ = true;
}

float Game::robin_fire_interval() const {
    quill::kestrel::KestrelPropertyHolder node("root/common/time_to_robin_fire", true);
    return node.get_float("time", 30.0f);
}

float Game::gather_magic_interval() const {
    quill::kestrel::KestrelPropertyHolder node("root/common/time_to_geather_magic", true);
    const float t = node.get_float("time", 30.0f);
    // The bonus is a share of the waiting time: 30 with 0.2 gives 30 - 6 = 24.
    return t - t * bonuses_->percent_time_waiting_geather_magic;
}

bool Game::have_robin_fire() const {
    const boost::shared_ptr<User> player = user();
    return player && player->robin_fire();
}

bool Game::have_geather_magic() const {
    const boost::shared_ptr<User> player = user();
    return player && player->geather_magic();
}

// --- Combos ---

void Game::bind_combos() {
    // Assigned before the count is asked for, since set_combo_count reads this holder's name. The
    // updater keeps a raw this, so it mustn't be called after the game is gone.
    combo_set_holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>("root/combo_set", true);
    combo_set_holder_->get_int(
        "combos_count", 0,
        quill::properties::make_property_value_updater<int>([this](int count) { set_combo_count(count); }));
}

// Rebuilds the whole table, so it can run again when the count changes. Entries are numbered from
// 1, and a count of 0 or less leaves the table empty.
void Game::set_combo_count(std::int32_t count) {
    combos_.clear();
    const std::string base = combo_set_holder_ && !combo_set_holder_->name().empty() ? combo_set_holder_->name()
                                                                                     : std::string("root/combo_set");
    for (std::int32_t i = 1; i <= count; ++i) {
        quill::kestrel::KestrelPropertyHolder combo(base + "/combo." + std::to_string(i), true);
        ComboEntry entry;
        entry.count = combo.get_int("comobos_count", 0);
        entry.damage = combo.get_float("damage", 1.0f);
        combos_.push_back(entry);
    }
    // Ascending by count; entries with equal counts keep their numbered order.
    std::stable_sort(combos_.begin(), combos_.end(),
                     [](const ComboEntry& a, const ComboEntry& b) { return a.count < b.count; });
}

}  // namespace sun_vale
