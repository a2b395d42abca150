// The farm's saved record (version 3) and the rebuilding of what the location's data defines.
#include "farm/field/farm.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/effects/controller.h"
#include "farm/field/obstacle.h"
#include "farm/field/ridge.h"
#include "farm/pests/boss_bug.h"
#include "farm/pests/bug.h"
#include "farm/plants/flying_product.h"
#include "farm/plants/inventory_item.h"
#include "farm/plants/vegetation.h"
#include "farm/shop/bouquet.h"
#include "farm/shop/decoration.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

namespace sun_vale {

namespace {

// Writes the whole state of a farm to a stream, reads it back in the same order, and then ties the
// loaded objects to this farm again. The record is a flat run of values without tags, so saving
// and loading must stay in step; the version number at its front tells the loader which fields an
// older record holds. Once the last field is in, decorations, ridges and plants get their links,
// the obstacles are made, the bonuses are recomputed, and pests come last. Loading gives up at
// several points if the stream has failed, and the links are then not made.
constexpr std::int32_t kFarmRecordVersion = 3;
const char* const kBouquetLayoutNode = "root/bouquets_screen/bouquet_points";

// The count goes first, then pairs of cell and item in ascending cell order, as the map keeps
// them. read_farm_items expects exactly this layout.
void write_farm_items(quill::io::OStream& out, const std::map<std::int32_t, Farm::ItemPtr>& items) {
    out.write_int(static_cast<std::int32_t>(items.size()));
    for (const auto& [cell, item] : items) {
        out.write_int(cell);
        quill::io::write_item(out, item);
    }
}

// Replaces the map's contents instead of adding to them, so items from before the load do not
// remain. The loop tests the stream on each round and ends at the first failed read, whatever the
// count says.
void read_farm_items(quill::io::IStream& in, std::map<std::int32_t, Farm::ItemPtr>& items) {
    items.clear();
    std::int32_t count = 0;
    in.read_count(count, false);
    for (std::int32_t i = 0; i < count && in; ++i) {
        std::int32_t cell = 0;
        Farm::ItemPtr item;
        in.read_int(cell);
        quill::io::read_item(in, item);
        // A pair is kept only when both its cell and its item were read, so a record cut short
        // leaves no half-read entry. If a cell occurs twice, the later item wins.
        if (in) items[cell] = item;
    }
}

// The ridges are dereferenced without a test, so the lists must hold no null pointers.
void write_farm_ridges(quill::io::OStream& out, const Farm::RidgeList& ridges) {
    out.write_int(static_cast<std::int32_t>(ridges.size()));
    for (const Farm::RidgePtr& ridge : ridges) save_ridge(out, *ridge);
}

}  // namespace

// A field that is added, dropped or moved here needs the same change in load and a higher
// kFarmRecordVersion, with a version test in load for older records. Otherwise every value after
// it is read from the wrong place.
void Farm::save(quill::io::OStream& out) const {
    out.write_int(kFarmRecordVersion);
    out.write_std_string(location_);
    out.write_int(total_time_);
    out.write_int(min_time_);
    out.write_int(max_time_);
    out.write_int(inc_time_);
    out.write_int(time_left_);
    out.write_int(reserved_counter_1_);
    out.write_int(reserved_counter_2_);
    grid_map_.save(out);
    out.write_int(static_cast<std::int32_t>(bouquets_.size()));
    for (const auto& bouquet : bouquets_) bouquet->save(out);
    out.write_int(bouquet_counter_);
    bug_arriver_.save(out);
    quill::io::write_item(out, bugs_);
    inventory_manager_.save(out);
    save_controllers(out, effect_controllers_);
    quill::io::write_item(out, flying_products_);
    product_storage_.save(out);
    water_storage_.save(out);
    well_.save(out);
    out.write_int(bug_attack_factor_);
    write_farm_items(out, dropped_items_);
    write_farm_items(out, prizes_);
    out.write_bool(weather_chosen_);
    out.write_int(weather_);
    quill::io::write_item(out, buy_vegetation_set_);
    out.write_bool(reserved_flag_1_);
    out.write_bool(buy_water_enabled_);
    out.write_bool(manual_work_enabled_);
    out.write_string_set(known_bouquet_products_);
    quill::io::write_item(out, obstacles_);
    // Load fills its four ridge lists in this same order. Nothing in the record names a list, so
    // swapping two of these lines would swap their ridges without an error.
    write_farm_ridges(out, ridges_);
    write_farm_ridges(out, not_installed_ridges_);
    write_farm_ridges(out, removed_ridges_);
    write_farm_ridges(out, perk_ridges_);
    out.write_int(days_played_);
    out.write_int(combo_time_left_);
    out.write_int(combo_time_);
    out.write_int(combo_count_);
    out.write_bool(need_to_go_town_);
    out.write_int(rain_start_delay_);
    out.write_int(rain_duration_);
    out.write_bool(rain_today_);
    out.write_bool(rain_started_);
    out.write_int(sold_bouquets_);
    out.write_int(killed_vegetations_);
    out.write_bool(timed_bouquet_decided_);
    out.write_bool(enciting_mode_);
    out.write_int(enciting_radius_);
    out.write_bool(day_loop_);
    quill::io::write_item(out, decorations_);
    out.write_int(best_quality_);
    // The boss may be absent, so a flag says whether its record follows.
    out.write_bool(boss_bug_ != nullptr);
    if (boss_bug_) quill::io::write_item(out, boss_bug_);
    out.write_int(bouquet_targets_base_);
    out.write_bool(no_producing_mode_);
    out.write_bool(no_want_water_mode_);
    out.write_bool(no_price_bouquets_mode_);
    out.write_bool(grab_product_mark_mode_);
    out.write_string_set(seen_shop_items_);
    // This field is read back only from records of version 1 and up, the next one only from
    // version 2 and up.
    out.write_int(quality_increser_);
    out.write_bool(new_day_flag_);
}

void Farm::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_string(location_);
    load_stun_settings();
    in.read_seconds(total_time_, "farm day's length");
    in.read_seconds(min_time_, "farm day's shortest length");
    in.read_seconds(max_time_, "farm day's longest length");
    in.read_seconds(inc_time_, "farm day's growth");
    in.read_seconds(time_left_, "farm day's time left");
    in.read_int(reserved_counter_1_);
    in.read_int(reserved_counter_2_);
    grid_map_.load(in);

    bouquets_.clear();
    std::int32_t count = 0;
    in.read_count(count, false);
    // Bouquets are numbered from 1: a count of 3 constructs buqet_1, buqet_2 and buqet_3. The
    // number comes from the place in the record, so the saved order matters.
    for (std::int32_t i = 1; i <= count && in; ++i) {
        auto bouquet = boost::make_shared<Bouquet>("buqet_" + std::to_string(i), kBouquetLayoutNode, this);
        bouquet->load(in);
        bouquets_.push_back(bouquet);
    }

    in.read_int(bouquet_counter_);
    bug_arriver_.load(in);
    quill::io::read_item(in, bugs_);
    inventory_manager_.load(in);
    load_controllers(in, effect_controllers_);
    quill::io::read_item(in, flying_products_);
    product_storage_.load(in);
    water_storage_.load(in);
    well_.load(in);
    in.read_amount(bug_attack_factor_, "pest attack factor");
    read_farm_items(in, dropped_items_);
    read_farm_items(in, prizes_);
    in.read_bool(weather_chosen_);
    in.read_int(weather_);
    quill::io::read_item(in, buy_vegetation_set_);
    in.read_bool(reserved_flag_1_);
    in.read_bool(buy_water_enabled_);
    in.read_bool(manual_work_enabled_);
    // Records before version 3 hold two more integers at this point. Both must be consumed even
    // though nobody uses them, or the string set below would start in the wrong place.
    if (version < 3) {
        // The location's automatic bouquet level moved to the player's profile: its record
        // (version, total) is read and dropped.
        std::int32_t auto_bouquet_version = 0;
        std::int32_t auto_bouquet_total = 0;
        in.read_int(auto_bouquet_version);
        in.read_int(auto_bouquet_total);
    }
    in.read_string_set(known_bouquet_products_);
    quill::io::read_item(in, obstacles_);

    // The order matches the four lists in save. Each list is emptied first, because both branches
    // below append.
    RidgeList* const lists[] = {&ridges_, &not_installed_ridges_, &removed_ridges_, &perk_ridges_};
    for (RidgeList* list : lists) {
        list->clear();
        in.read_count(count, false);
        for (std::int32_t i = 0; i < count && in; ++i) {
            auto ridge = boost::make_shared<Ridge>(this);
            load_ridge(in, *ridge);
            // Installed ridges go through attach_ridge, which also connects the moved callback.
            // Ridges in the other lists get that callback when they are installed.
            if (list == &ridges_) attach_ridge(ridge);
            else list->push_back(ridge);
        }
    }

    in.read_int(days_played_);
    in.read_seconds(combo_time_left_, "combo time left");
    in.read_seconds(combo_time_, "combo time");
    in.read_int(combo_count_);
    in.read_bool(need_to_go_town_);
    in.read_seconds(rain_start_delay_, "rain's delay");
    in.read_seconds(rain_duration_, "rain's length");
    in.read_bool(rain_today_);
    in.read_bool(rain_started_);
    in.read_int(sold_bouquets_);
    in.read_int(killed_vegetations_);
    in.read_bool(timed_bouquet_decided_);
    in.read_bool(enciting_mode_);
    in.read_coordinate(enciting_radius_, "enticing radius");
    in.read_bool(day_loop_);
    // On a failed read the lists above already hold what was loaded, but none of the linking
    // further down has run.
    if (!in) return;

    // Has to come before the size test below, which compares the saved list with the number of
    // decorations the location has now.
    load_decorations();
    std::vector<boost::shared_ptr<Decoration>> saved_decorations;
    quill::io::read_item(in, saved_decorations);
    if (!in) return;
    // With 4 saved and 4 declared, the saved ones are taken over. With 4 saved and 5 declared, all
    // 4 are dropped and 5 are rebuilt. Only the number is compared, not which decorations they
    // are.
    if (static_cast<std::int32_t>(saved_decorations.size()) == decorations_count_) {
        decorations_ = saved_decorations;
    } else {
        // The location declares other decorations now: their saved states no longer fit.
        rebuild_decorations(decorations_count_);
    }

    in.read_int(best_quality_);
    bool has_boss = false;
    in.read_bool(has_boss);
    // Cleared in either case, so that a boss from before the load does not survive a record that
    // has none.
    boss_bug_.reset();
    if (has_boss) {
        quill::io::read_item(in, boss_bug_);
        if (boss_bug_) boss_bug_->set_farm(this);
    }
    in.read_int(bouquet_targets_base_);
    in.read_bool(no_producing_mode_);
    in.read_bool(no_want_water_mode_);
    in.read_bool(no_price_bouquets_mode_);
    in.read_bool(grab_product_mark_mode_);
    in.read_string_set(seen_shop_items_);
    // An older record lacks this field, and the member then keeps the value it had before the
    // load.
    if (version >= 1) in.read_int(quality_increser_);
    if (version >= 2) in.read_bool(new_day_flag_);
    if (!in) return;

    for (const auto& decoration : decorations_) {
        if (decoration) decoration->set_game(game_);
    }
    // The plant gets a plain pointer to its ridge, which the list keeps alive. The link is
    // restored here, after every ridge has been read.
    for (const RidgePtr& ridge : ridges_) {
        ridge->bind_to_farm(this);
        if (const auto& plant = ridge->vegetation()) plant->set_ridge(ridge.get());
    }
    for (RidgeList* list : {&not_installed_ridges_, &removed_ridges_, &perk_ridges_}) {
        for (const RidgePtr& ridge : *list) ridge->bind_to_farm(this);
    }
    // Both kinds of obstacles must be in place before the grid settles them below.
    load_obstacles();
    load_dynamic_obstacles();
    // The storages' levels and the location's obstacles are made anew by now.
    grid_map_.settle_loaded_obstacles();
    load_bouquet_set();
    load_bouquet_random_set();
    recompute_bonuses();
    // Pests set up their animations and arrival once the whole farm is back.
    for (const auto& bug : bugs_) {
        if (bug) bug->attach_to_farm(this);
    }
}

}  // namespace sun_vale
