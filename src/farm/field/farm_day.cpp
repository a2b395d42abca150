// The farm's day: the per-frame update and its clock, the end of a day, its preparation and the
// start of the next one, and the controls of the game screen.
#include "farm/field/farm.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/dialogs/sv_tutorial_manager.h"
#include "farm/effects/controller.h"
#include "farm/effects/drop_product_controller.h"
#include "farm/field/farm_controls.h"
#include "farm/field/rain.h"
#include "farm/field/ridge.h"
#include "farm/pests/boss_bug.h"
#include "farm/pests/bug.h"
#include "farm/pests/helper.h"
#include "farm/plants/flying_product.h"
#include "farm/plants/inventory.h"
#include "farm/plants/product.h"
#include "farm/plants/vegetation.h"
#include "farm/plants/water.h"
#include "farm/rules/change_value_effect.h"
#include "farm/rules/game.h"
#include "farm/rules/game_host.h"
#include "farm/rules/user.h"
#include "farm/rules/users.h"
#include "kestrel/sound/sound_functions.h"

namespace sun_vale {

// Advances the farm by one frame and carries it from one day to the next. While the game is not
// paused, the field step runs first and the controls come late, so they show the clock as this
// frame left it. The field step counts the time down and, at zero, either starts a looping day
// over or holds the field still. Between days, prepare_day clears pests and drops and refills the
// clock, while start_new_day reloads the stores, raises the event and saves. New controls are
// filled from the current clock, weather and plants.
void Farm::update(float seconds) {
    if (game_->is_paused()) return;
    field_step(seconds);
    install_perk_ridges();
    combo_time_left_ -= seconds;
    game_->events().on_update(seconds);
    update_controllers(effect_controllers_, seconds);
    if (const boost::shared_ptr<Helper>& helper = game_->helper()) helper->update(seconds);
    update_rain(seconds);
    if (controls_) {
        controls_->show_night(!day_loop_);
        if (!day_loop_) controls_->set_time_left(time_left_);
        controls_->update_field(seconds);
    }
    if (day_start_sound_pending_) {
        quill::kestrel::play_sound_by_name("data/sounds/day_start", false, false);
        day_start_sound_pending_ = false;
    }
}

void Farm::update_plants(float seconds) {
    bool any_dead = false;
    for (const RidgePtr& ridge : ridges_) {
        // The copy keeps the plant alive through its whole step, even after the ridge lets go of
        // it below.
        const boost::shared_ptr<Vegetation> plant = ridge->vegetation();
        if (!plant || plant->is_removed()) continue;
        std::string name;
        bool changed = false;
        if (plant->take_pending_upgrade(name)) {
            quill::kestrel::play_sound_by_name("data/sounds/vegetation_upgrade", false, false);
            // Read before init gives the plant its new name, because the upgrade look starts from
            // the old one.
            const std::string old_name = plant->name();
            plant->init(name, location_);
            plant->create_functions();
            plant->start_upgrade_look(old_name);
            changed = true;
        }
        // Not an alternative to the upgrade: a plant with both pending is upgraded first and ends
        // as the degraded type.
        if (plant->take_pending_degrade(name)) {
            quill::kestrel::play_sound_by_name("data/sounds/vegetation_degrade", false, false);
            plant->init(name, location_);
            plant->create_functions();
            changed = true;
        }
        if (changed) {
            // The plant was set up under another name while it stayed in its inventory, so that
            // inventory renews its keys.
            if (Inventory* plants = inventory_manager_.inventory(plant->type_name())) plants->rekey();
        }
        plant->update(seconds);
        // Checked after the update, so a plant that dies in this frame is counted and taken off
        // its ridge in the same frame.
        if (plant->is_dead()) {
            ++killed_vegetations_;
            ridge->remove_vegetation();
            any_dead = true;
        }
    }
    // Waiting until the ridges are done lets one purge cover all deaths of the frame.
    if (any_dead) {
        game_->inventory_manager().purge_removed();
        inventory_manager_.purge_removed();
    }
}

void Farm::field_step(float seconds) {
    time_left_ -= seconds;
    bool end_block = false;
    // The flag lasts one frame, but the block below sets the clock to zero, so the next frame ends
    // too, or starts the day over when the day loops.
    if (day_finished_) {
        day_finished_ = false;
        end_block = true;
    } else {
        if (time_left_ <= 0.0f && day_loop_) restart_day_loop();
        // Tested again after a possible restart: a looping day with a length above zero goes on
        // with this same frame.
        end_block = time_left_ <= 0.0f;
    }
    if (end_block) {
        bug_attack_factor_ = 1.0f;
        // With 0.01 seconds left and a step of 0.016 the clock would stand at -0.006; the controls
        // get 0 instead.
        time_left_ = 0.0f;
        visual_effects_.clear();
        return;
    }
    water_storage_.update_building(seconds);
    product_storage_.update_building(seconds);
    well_.update_building(seconds);
    update_plants(seconds);
    step_pests(seconds);
    step_boss(seconds);
    drop_taken_products();
}

void Farm::step_pests(float seconds) {
    for (auto bug = bugs_.begin(); bug != bugs_.end();) {
        // A pest's step may add pests (births): the list only grows at its end.
        const boost::shared_ptr<Bug> pest = *bug;
        // A pest that dies in its own update stays listed until the next step, which erases it
        // without another update.
        if (pest->is_dead() || pest->removed()) {
            bug = bugs_.erase(bug);
            continue;
        }
        pest->update(seconds);
        // Moving on only after the update means that a pest born from the last one in the list is
        // still stepped in this frame.
        ++bug;
    }
}

void Farm::step_boss(float seconds) {
    if (!boss_bug_) return;
    if (!boss_bug_->is_finished()) {
        boss_bug_->update(seconds);
        return;
    }
    const boost::shared_ptr<BossBug> boss = boss_bug_;
    // The member is emptied before the events run, so their handlers find no boss on the farm; the
    // local copy keeps it alive for them.
    boss_bug_.reset();
    if (!boss->killed() || !game_) return;
    // The experience before the reward is noted first, since the effect shown at the end presents
    // the change from it.
    game_->exp_change_effect().set_previous(game_->user_exp());
    game_->events().boss_bug_killed(*boss);
    game_->add_exp(boss->kill_exp());
    // The cast cuts the fraction, so adding one half rounds: 10.6 becomes 11 and 10.4 becomes 10.
    const quill::math::Point2<int> at(static_cast<std::int32_t>(boss->position().x + 0.5f),
                                      static_cast<std::int32_t>(boss->position().y + 0.5f));
    game_->exp_change_effect().show_change(game_->user_exp(), true, at);
}

void Farm::drop_taken_products() {
    for (auto record = flying_products_.begin(); record != flying_products_.end();) {
        const boost::shared_ptr<Product> product = record->product();
        if (!product || !product->taken()) {
            ++record;
            continue;
        }
        // The record holds the key of its blocker, so the cells must be freed before the record is
        // erased or they would stay blocked.
        grid_map_.remove_round_blocker(record->grid_object());
        if (const auto controller = record->controller()) controller->set_finished();
        record = flying_products_.erase(record);
    }
}

void Farm::restart_day_loop() {
    time_left_ = total_time_;
    if (!no_want_water_mode_) {
        for (;;) {
            auto water = boost::make_shared<Water>(location_);
            // Each pass makes a new item and asks it about the storage first; the one that finds
            // the storage full is discarded.
            if (water->storage_full(*game_)) break;
            const std::int32_t before = inventory_manager_.items_count(*water);
            game_->add_to_inventory(water);
            // An item the game did not store would never fill the storage.
            if (inventory_manager_.items_count(*water) <= before) break;
        }
    }
    bug_arriver_.reset_current_delay();
    bug_arriver_.on_new_day();
}

void Farm::prepare_day() {
    game_->complete_current_tutorial();
    SVTutorialManager& tutorials = game_->tutorial_manager();
    while (tutorials.have_tutorials()) tutorials.pop_tutorial();
    combo_count_ = 0;
    // The clock takes the length before it grows, so the increase counts from the following day:
    // with 60 seconds, a step of 10 and a limit of 75, the days last 60, 70 and 75.
    time_left_ = total_time_;
    total_time_ = std::min(total_time_ + inc_time_, max_time_);
    bugs_.clear();
    bug_arriver_.reset_current_delay();
    refresh_field_objects();
    // The map's key is the blocker's key, so the blockers have to go before the maps are cleared.
    for (const auto& [cell, item] : dropped_items_) grid_map_.remove_round_blocker(cell);
    for (const auto& [cell, item] : prizes_) grid_map_.remove_round_blocker(cell);
    dropped_items_.clear();
    prizes_.clear();
    for (const RidgePtr& ridge : ridges_) {
        const boost::shared_ptr<Vegetation>& plant = ridge->vegetation();
        if (!plant) continue;
        if (plant->is_removed()) {
            ridge->remove_vegetation();
            continue;
        }
        plant->restart();
    }
    // Comes after the loop above, so plants just taken off their ridges apply nothing.
    effect_pass();
    for (FlyingProduct& product : flying_products_) {
        grid_map_.remove_round_blocker(product.grid_object());
        if (const auto controller = product.controller()) controller->set_finished();
    }
    flying_products_.clear();
    water_storage_.update_progress();
    well_.update_progress();
    product_storage_.update_progress();
    // A weather chosen beforehand is kept for this day; start_new_day clears the mark, so the next
    // preparation draws again.
    if (!weather_chosen_) draw_weather();
    clear_controllers(effect_controllers_);
    timed_bouquet_decided_ = false;
}

void Farm::start_new_day() {
    bug_attack_factor_ = 1.0f;
    inventory_manager_.on_new_day();
    if (const boost::shared_ptr<Helper>& helper = game_->helper()) helper->drop_target();
    water_storage_.update_progress();
    product_storage_.update_progress();
    if (water_storage_.level() >= 1) water_storage_.reload_for_new_day();
    if (well_.level() >= 1) well_.reload_for_new_day();
    weather_chosen_ = false;
    // The sound waits for the next update that is not paused.
    day_start_sound_pending_ = true;
    game_->events().day_started();
    bug_arriver_.on_new_day();
    // Raised after the event, so its handlers still see the old count, and before the save.
    ++days_played_;
    if (GameHost* session = game_->host()) session->save_user();
    new_day_flag_ = true;
}

void Farm::refresh_field_objects() {
    for (const RidgePtr& ridge : ridges_) {
        if (const auto& plant = ridge->vegetation()) plant->refresh();
    }
    for (const auto& bug : bugs_) bug->refresh();
    // A second pass, so each plant's refresh against the farm meets plants and pests that have
    // already refreshed themselves.
    for (const RidgePtr& ridge : ridges_) {
        if (const auto& plant = ridge->vegetation()) plant->refresh(*this);
    }
}

void Farm::effect_pass() {
    for (const RidgePtr& ridge : ridges_) {
        if (const auto& plant = ridge->vegetation()) plant->reset_effects();
    }
    for (const auto& bug : bugs_) bug->reset_slow_factor();
    // Applying waits until everything is reset; in a single loop, a later plant's reset could wipe
    // what an earlier plant had given it.
    for (const RidgePtr& ridge : ridges_) {
        if (const auto& plant = ridge->vegetation()) plant->apply_effects(*this);
    }
}

void Farm::create_controls(quill::kestrel::Control* parent) {
    // The old controls are destroyed before the maker runs, so two sets never stand under the
    // parent together.
    controls_.reset();
    if (const FarmControlsMaker& maker = farm_controls_maker()) controls_ = maker(parent, *this);
    if (controls_) {
        controls_->show_night(!day_loop_);
        if (!day_loop_) {
            controls_->set_day_length(total_time_);
            controls_->set_time_left(time_left_);
            controls_->show_weather(weather_);
        }
    }
    // The weather is set up even when there are no controls.
    set_up_weather();
    if (!controls_) return;
    for (const RidgePtr& ridge : ridges_) {
        const auto& plant = ridge->vegetation();
        // Plants that already want water get their marker here, since the new controls have not
        // been told of them.
        if (plant && plant->wants_water()) controls_->show_want_water(*plant);
    }
}

}  // namespace sun_vale
