// The water storage.
#include "farm/shop/water_storage_obj.h"

#include "farm/base/visuals/delimiter_int.h"
#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/pests/skills.h"
#include "farm/plants/inventory_item.h"
#include "farm/plants/inventory_manager.h"
#include "farm/plants/vegetation.h"
#include "farm/plants/water.h"
#include "farm/rules/change_value_effect.h"
#include "farm/rules/game.h"
#include "farm/rules/user.h"
#include "farm/shop/storage_views.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/io/stream.h"
#include "quill/profile/profiler.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// Runs a building whose stock is the farm inventory's water items, so count, room and fill are
// worked out from that inventory and not stored here. An inventory listener calls on_update, the
// count text and the level fill again when the items change. on_update weighs the stock against
// what the planted ridges still need today, and adds water by itself in automatic mode. The count
// control may be null, and attach_to_hud and attach_to_shop give the same control different click
// handlers. The free functions at the end work out need, unit price and room; prices use an empty
// skill set when the game has no user.
const Skills& water_skills(const Game& game) {
    static const Skills no_skills;
    return game.user() ? game.user()->skills() : no_skills;
}

}  // namespace

WaterStorageObj::WaterStorageObj(Farm& farm)
    : ChangeCapacityObj(farm, "water_storage"), inventory_(&farm.inventory_manager()) {
    // Without a location there is no path for the count control, so the building stays without
    // control and listener.
    if (farm.location().empty()) return;
    make_count_control(false);
    Game* game = farm.game();
    if (game && game->have_farm(farm.location())) {
        inventory_listener_ =
            inventory_->add_listener([this](const InventoryManager& manager) { on_inventory_changed(manager); });
        // A step of zero seconds brings the shortage state up to date without moving the fill
        // timer.
        on_update(0.0f);
        refresh_count_text();
        update_progress();
    }
}

WaterStorageObj::~WaterStorageObj() {
    // The listener captures this object, so it must go before the object does. An id of -1 means
    // none was added.
    if (inventory_listener_ >= 0) inventory_->remove_listener(inventory_listener_);
    // The holders were given updaters pointing at fields of this object, so they are dropped while
    // those fields still exist.
    levels_settings_.reset();
    common_settings_.reset();
}

// Replaces the control held so far. The constructor passes false and on_loaded true, which also
// lets a click without enough money open the buy screen.
void WaterStorageObj::make_count_control(bool no_money_opens_screen) {
    StorageViews* views = storage_views();
    if (!views) return;
    count_control_ = views->make_count_indicator("root/locations/" + farm().location() +
                                                 "/shop_control/click_obj_buttons/water_storage/water_count");
    if (!count_control_) return;
    count_control_->set_buy_handler([this] { open_buy_water_screen(); });
    if (no_money_opens_screen) count_control_->set_not_enough_money_handler([this] { open_buy_water_screen(); });
}

std::int32_t WaterStorageObj::water_count() const { return inventory_->items_count(Water()); }

std::int32_t WaterStorageObj::capacity() const {
    if (level_map_empty()) return 0;
    std::int32_t total = 0;
    // Levels add up: with 10, 15 and 20 for levels 1 to 3, a building at level 2 holds 25. Level 0
    // skips the loop and gives 0.
    for (std::int32_t n = 1; n <= level(); ++n) total += level_capacity(n);
    return total;
}

std::int32_t WaterStorageObj::water_price() const {
    Game* game = farm().game();
    if (!game) return 0;
    // Priced at this farm's own location, while water_unit_price takes the game's current one.
    std::int32_t unit = skill_buy_price(Water(farm().location()), water_skills(*game));
    if (unit <= 0) unit = 1;
    // A unit price of 5 with a multiplier of 1.5 gives 7.5, and 8 after rounding.
    return static_cast<std::int32_t>(water_price_multipler_ * static_cast<float>(unit) + 0.5f);
}

void WaterStorageObj::update_progress() {
    quill::ProfileScope profile("WaterStorageObj::update_progress()");
    std::int32_t count = water_count();
    if (level_map_empty()) return;
    spread_fill(count, 0.0f);
    if (count_control_) refresh_count_text();
}

void WaterStorageObj::refresh_count_text() {
    if (!count_control_) return;
    count_control_->set_value_text(count_text("root/water_storage/@value", capacity(), water_count()));
    // The building's own farm: asking the game for its current farm here could make this farm
    // anew while it is being built.
    Game* game = farm().game();
    // While no level is read the capacity is 0, so even an empty storage counts as full and the
    // buttons are off.
    const bool full = water_count() >= capacity();
    if (full || (game && game->has_mark("cant_buy_water"))) count_control_->disable_buttons();
    else count_control_->enable_buttons();
}

void WaterStorageObj::refresh_affordability() {
    Game* game = farm().game();
    // Compares with the plain unit price; on_update uses water_price, which includes the
    // location's multiplier.
    if (count_control_ && game) count_control_->set_not_enough_money(game->money() < water_unit_price(*game));
}

void WaterStorageObj::open_buy_water_screen() {
    Game* game = farm().game();
    if (!game) return;
    if (StorageViews* views = storage_views()) buy_water_screen_ = views->push_buy_water_screen(*game, {});
    game->refresh_inventories();
}

void WaterStorageObj::buy_one_water() {
    Game* game = farm().game();
    if (!game) return;
    if (const auto water = game->item_creator().create_item("water")) game->add_to_inventory(water);
    // The effect must get the old amount before the money changes: with 100 in hand and a price of
    // 8 it is given 100 here and 92 below.
    game->money_change_effect().set_previous(game->money());
    game->change_money(-water_price());
    game->money_change_effect().show_change(game->money(), true, Point(0, 0));
    game->events().water_bought(*game, level_position(level()));
    game->refresh_inventories();
}

void WaterStorageObj::report_no_money() {
    if (Game* game = farm().game()) game->events().no_money(last_mouse_point());
}

// On the HUD a click buys one water at once, and a click without enough money only raises an
// event. The control starts hidden; a shortage found by on_update, or hovering, shows it again.
void WaterStorageObj::attach_to_hud(quill::kestrel::Control& parent) {
    if (!count_control_) return;
    count_control_->attach_to(parent);
    count_control_->set_mode(2);
    count_control_->set_buy_handler([this] { buy_one_water(); });
    count_control_->set_not_enough_money_handler([this] { report_no_money(); });
    count_control_->set_shown(false);
}

// In the shop both handlers open the buy screen, and the control is shown unless the game forbids
// buying water. Mode 1 also keeps on_update from turning the button on when there is no shortage.
void WaterStorageObj::attach_to_shop(quill::kestrel::Control& parent) {
    if (!count_control_) return;
    count_control_->attach_to(parent);
    count_control_->set_mode(1);
    count_control_->set_buy_handler([this] { open_buy_water_screen(); });
    count_control_->set_not_enough_money_handler([this] { open_buy_water_screen(); });
    refresh_affordability();
    Game* game = farm().game();
    count_control_->set_shown(!(game && game->has_mark("cant_buy_water")));
}

void WaterStorageObj::on_inventory_changed(const InventoryManager& /*manager*/) {
    on_update(0.0f);
    refresh_count_text();
    update_progress();
}

void WaterStorageObj::on_update(float seconds) {
    Game* game = farm().game();
    const std::int32_t need = water_needed_today(farm());
    // Taken once for the whole update, so water added below is not seen by the later tests in this
    // call.
    const std::int32_t count = water_count();
    if (count_control_) {
        if (count < need) {
            count_control_->show_again();
            count_control_->set_not_enough_money(game && game->money() < water_price());
            count_control_->show_button(true);
            water_short_ = true;
        } else if (count_control_->mode() != 1) {
            count_control_->show_button(true);
        }
        // water_short_ makes the control fade once per shortage: with a need of 5, a count of 4
        // sets the flag, and reaching 5 clears it and fades the control. Later updates with enough
        // water leave it alone.
        if (count >= need && water_short_) {
            water_short_ = false;
            count_control_->fade_out();
        }
    }
    // The timer moves only while there is room, so a full storage keeps the remaining wait until
    // water is used.
    if (auto_fill_mode_ && count < capacity()) {
        auto_fill_timer_ -= seconds;
        if (auto_fill_timer_ < 0.0f) {
            // Reset before the water is added. If adding it calls the inventory listener,
            // on_update runs again inside this call, and a timer still below zero would add
            // another water.
            auto_fill_timer_ = auto_fill_delay_;
            if (game) {
                if (const auto water = game->item_creator().create_item("water")) game->add_to_inventory(water);
            }
            update_progress();
        }
    }
}

void WaterStorageObj::on_hover_begin() {
    if (count_control_) count_control_->show_again();
}

void WaterStorageObj::on_hover_end() {
    if (count_control_) count_control_->fade_out();
}

void WaterStorageObj::load_settings() {
    using quill::properties::make_value_updater;
    // The multiplier comes from the game's current location; the farm's own is used only without a
    // game.
    Game* game = farm().game();
    const std::string town = game ? game->current_location() : farm().location();
    common_settings_ =
        std::make_unique<quill::kestrel::KestrelPropertyHolder>("root/locations/" + town + "/common", true);
    water_price_multipler_ =
        common_settings_->get_float("water_price_multipler", 3.0f, make_value_updater(&water_price_multipler_));
    levels_settings_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(levels_path(), true);
    auto_fill_mode_ = levels_settings_->get_bool("auto_fill_mode", false, make_value_updater(&auto_fill_mode_));
    auto_fill_delay_ = levels_settings_->get_float("auto_fill_delay", 10.0f, make_value_updater(&auto_fill_delay_));
    // Each reading of the settings starts the wait over from the full delay.
    auto_fill_timer_ = auto_fill_delay_;
}

void WaterStorageObj::on_loaded() {
    if (!farm().location().empty()) make_count_control(true);
}

void WaterStorageObj::save(quill::io::OStream& out) const {
    ChangeCapacityObj::save(out);
    out.write_int(std::int32_t{1});
    out.write_int(auto_fill_timer_);
    out.write_bool(water_short_);
}

void WaterStorageObj::load(quill::io::IStream& in) {
    // The first number is read ahead to learn the base record's version, then the stream goes back
    // so that the base class reads its record from the start.
    const std::int64_t start = in.tell();
    std::int32_t base_version = 0;
    in.read_int(base_version);
    in.seek(start);
    if (base_version > 0) {
        ChangeCapacityObj::load(in);
        std::int32_t version = 0;
        in.read_int(version);
        // Fields are read in the order save writes them. A version below 1 has no short flag, so
        // the field keeps its value.
        in.read_seconds(auto_fill_timer_, "water storage's fill timer");
        if (version >= 1) in.read_bool(water_short_);
    } else {
        auto_fill_timer_ = auto_fill_delay_;
        water_short_ = false;
        ChangeCapacityObj::load(in);
    }
}

std::int32_t water_unit_price(Game& game) {
    const std::int32_t unit = skill_buy_price(Water(game.current_location()), water_skills(game));
    return unit > 0 ? unit : 1;
}

std::int32_t waterings_before_day_end(float time_left, float due_in, float interval) {
    const float t = time_left - due_in;
    if (t <= 0.0f) return 0;
    // A plant without an interval asks once.
    if (interval <= 0.0f) return 1;
    // With 100 seconds left, the first watering due in 10 and an interval of 30, t is 90 and the
    // result 3 + 1 = 4. The quotient is rounded, so half an interval or more at the end counts as
    // another watering.
    return static_cast<std::int32_t>(t / interval + 0.5f) + 1;
}

std::int32_t water_needed_today(Farm& farm) {
    std::int32_t sum = 0;
    for (const Farm::RidgePtr& ridge : farm.ridges()) {
        const boost::shared_ptr<Vegetation>& plant = ridge->vegetation();
        // Ridges without a plant ask for nothing.
        if (!plant) continue;
        sum += waterings_before_day_end(farm.time_left(), plant->thirst_left(), plant->mean_thirst_time());
    }
    return sum;
}

bool storage_has_room(Game& game, InventoryManager& manager) {
    // Without a current farm the answer is no room.
    const boost::shared_ptr<Farm> farm = game.current_farm();
    return farm && manager.items_count(Water()) < farm->water_capacity();
}

}  // namespace sun_vale
