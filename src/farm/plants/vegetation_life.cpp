// The plant's time: thirst and watering, life and death, the timed upgrade and the degrade.
#include <boost/smart_ptr/make_shared.hpp>

#include <cmath>

#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/field/whether_koefs.h"
#include "farm/pests/skills.h"
#include "farm/plants/vegetation.h"
#include "farm/plants/vegetation_function.h"
#include "farm/plants/vegetation_progress_bar.h"
#include "farm/plants/vegetation_upgrade_progress.h"
#include "farm/plants/vegetation_want_control.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "farm/rules/game_events.h"
#include "farm/rules/user.h"
#include "kestrel/math/engine_random.h"
#include "kestrel/sound/sound_functions.h"
#include "platform/random.h"
#include "quill/profile/profiler.h"

namespace sun_vale {

namespace {

// What scales a plant's times, from its game and farm; the neutral values without them.
struct VegetationFactors {
    float hungry_skill = 1.0f;
    float life_skill = 1.0f;
    float hungry_weather = 1.0f;
    const Farm::Bonuses* farm_bonuses = nullptr;
    const GameBonuses* game_bonuses = nullptr;

    // The farm's bonuses are taken even when there is no game; the early return then leaves both
    // skills and the weather at 1 and the game bonuses null. The two pointers are borrowed, so an
    // object of this type is made on the spot for one calculation and not kept.
    explicit VegetationFactors(const Vegetation& plant) {
        const Farm* farm = plant.farm();
        const Game* game = plant.game();
        if (farm) farm_bonuses = farm->bonuses().get();
        if (!game) return;
        if (const boost::shared_ptr<User> player = game->user()) {
            hungry_skill = player->skills().skill_k("hungry");
            life_skill = player->skills().skill_k("vegetation_life");
        }
        if (farm) hungry_weather = game->weather_settings().hungry_k(farm->whether());
        game_bonuses = game->bonuses().get();
    }
    // A bonus is a fraction added on top of a value, so its neutral value is 0, where that of a
    // skill, which multiplies, is 1.
    float hungry_multipler() const { return farm_bonuses ? farm_bonuses->hungry_multipler : 0.0f; }
    float life_veg_per_add() const { return farm_bonuses ? farm_bonuses->life_veg_per_add : 0.0f; }
    float veg_upgrade_speed_per_add() const { return farm_bonuses ? farm_bonuses->veg_upgrade_speed_per_add : 0.0f; }
};

// Rounds half up for values from zero: 2.5 gives 3 and 2.4 gives 2. Below zero the cut goes toward
// zero, so -2.7 gives -2.
std::int32_t vegetation_trunc_half(float value) { return static_cast<std::int32_t>(std::trunc(value + 0.5f)); }

}  // namespace

// Draws the next span between two waterings. With hunger from 25 to 70, k of 1 and m of 0.5, the
// bounds become 25 + 13 = 38 and 70 + 35 = 105; r of 0.5 then gives 71.5.
void Vegetation::restart_thirst() {
    wants_water_ = false;
    const VegetationFactors factors(*this);
    const float k = factors.hungry_skill * factors.hungry_weather;
    std::int32_t lo = vegetation_trunc_half(static_cast<float>(hunger_min_) * k);
    std::int32_t hi = vegetation_trunc_half(static_cast<float>(hunger_max_) * k);
    const float m = factors.hungry_multipler();
    lo += vegetation_trunc_half(static_cast<float>(lo) * m);
    hi += vegetation_trunc_half(static_cast<float>(hi) * m);
    const float r = static_cast<float>(platform::rand()) / 32767.0f;
    float t = static_cast<float>(lo) + r * static_cast<float>(hi - lo);
    // The effect stretches the drawn span by a fraction: 0.5 turns 50 into 75.
    t += t * effects_->without_water;
    // The first value counts down, the second is what update() measures the half against, and the
    // third survives pour(), which clears the other two.
    thirst_left_ = thirst_total_ = thirst_total_saved_ = t;
    stop_die_sound();
}

// The middle of the span without a draw, so asking for it doesn't move the random sequence. The
// bounds are not rounded here: 25 to 70 with m of 0.5 gives 71.25, where the rounded bounds of
// restart_thirst() have their middle at 71.5.
float Vegetation::mean_thirst_time() const {
    const VegetationFactors factors(*this);
    const float k = factors.hungry_skill * factors.hungry_weather;
    const float m = factors.hungry_multipler();
    const float lo = static_cast<float>(hunger_min_) * k;
    const float hi = static_cast<float>(hunger_max_) * k;
    const float t = ((lo + lo * m) + (hi + hi * m)) * 0.5f;
    return t + t * effects_->without_water;
}

// Starts a fresh span and takes back a death, waiting or done. Unlike restart() it leaves life_ as
// it was, and unlike set_dead() it doesn't call the functions' on_change_dead().
void Vegetation::reset_water() {
    thirst_left_ = thirst_total_ = 0.0f;
    dead_ = dead_pending_ = wants_water_ = false;
    restart_thirst();
}

void Vegetation::restart() {
    if (!save_products_) products_.remove_all_products();
    // The functions restart first, while life and thirst still hold the values of the day before.
    for (const FunctionPtr& function : function_list_) function->restart();
    // A plant that dried out in the day's last frame was never taken off: the new day finds it
    // alive rather than losing it in its first frame.
    dead_ = dead_pending_ = false;
    const VegetationFactors factors(*this);
    // Counted from base_life_ and not from max_life_, so the bonuses of earlier days don't pile
    // up. The bonuses compound: a base of 10 with skill 1, an add of 0.5 and a game bonus of 0.2
    // gives 15 and then 18.
    float life = factors.life_skill * base_life_;
    life += factors.life_veg_per_add() * life;
    if (factors.game_bonuses) life += factors.game_bonuses->percent_add_vegetation_life * life;
    life_ = max_life_ = life;
    restart_thirst();
    // The upgrade drawer is made again by update() when the type asks for one; update() passes
    // over an empty want_control_.
    upgrade_progress_.reset();
    want_control_.reset();
    upgrade_fade_ = 0.0f;
    height_ = base_height_;
    colour_ = Brio::Color(255, 255, 255, 255);
    previous_look_.reset();
    drawer_.clear();
}

void Vegetation::update_functions(float dt) {
    for (const FunctionPtr& function : function_list_) function->update(dt);
}

// One step of the plant, in a fixed order: fade, functions, upgrade clock, a death left waiting by
// the step before, thirst, then products and drawers. A pause stops all of it, and a dead plant
// leaves before the thirst.
void Vegetation::update(float dt) {
    Game* game = this->game();
    Farm* farm = this->farm();
    if (game && game->is_paused()) return;
    // start_upgrade_look() sets the fade to 1, so the former look stays for about a second, and
    // the tutorial waits until the new plant stands alone.
    if (upgrade_fade_ > 0.0f) {
        upgrade_fade_ -= dt;
        if (upgrade_fade_ < 0.0f) {
            upgrade_fade_ = 0.0f;
            previous_look_.reset();
            if (game && game->has_mark("tutorial_enabled") && !game->have_tutorial_key("upgrade_vegetation"))
                game->start_tutorial("upgrade_vegetation", ridge_ ? ridge_->center_position() : Ridge::Point(0, 0));
        }
    }
    {
        quill::ProfileScope scope("VegetationFunctions::update");
        update_functions(dt);
    }
    // The playing check keeps a new sound from starting in each frame of the last kDyingSeconds.
    if (thirst_total_ > 0.0f && wants_water_ && !quill::kestrel::is_sound_playing(die_sound_) &&
        thirst_left_ < kDyingSeconds)
        die_sound_ = quill::kestrel::play_sound_by_name("data/sounds/die_vegetation", true, false);
    // The sentinel -1 (no upgrade time) never runs down: subtracting from it would upgrade the
    // plant at once.
    if (upgrade_time_left_ != -1.0f) {
        const VegetationFactors factors(*this);
        const float speed_bonus =
            factors.game_bonuses ? factors.game_bonuses->percent_time_upgrade_vegetation_decress : 0.0f;
        // Bonuses make the clock run faster instead of shortening the time: with 0.25 from the
        // farm and 0.25 from the game, 60 seconds pass in 40.
        upgrade_time_left_ -= dt * (1.0f + factors.veg_upgrade_speed_per_add() + speed_bonus);
    }
    // Once the plant is no longer hovered, the alpha falls by a half each second, so from 1 it is
    // gone after two.
    if (!hovered_ && upgrade_progress_alpha_ != 0.0f) {
        upgrade_progress_alpha_ -= dt * 0.5f;
        if (upgrade_progress_alpha_ < 0.0f) upgrade_progress_alpha_ = 0.0f;
    }
    // Gathers an overrun clock, and the -2 that pour_perks() sets, into exactly 0, the value
    // tested next. The next step goes below 0 and comes back here, so the upgrade is asked for
    // again in each step until it is carried out.
    if (upgrade_time_left_ <= 0.0f && upgrade_time_left_ != -1.0f) upgrade_time_left_ = 0.0f;
    if (upgrade_time_left_ == 0.0f) {
        // With a choice of targets the plant only reports that it is ready, and the name comes
        // from choose_upgrade(). With a single target the name is known and the upgrade is pending
        // at once.
        if (upgrade_has_choice_) {
            upgrade_ready_ = true;
        } else {
            pending_upgrade_name_ = upgrade_to_vegetation_;
            upgrade_pending_ = true;
            // start_upgrade_look() grows these again. Taking them anew in each step keeps the list
            // in line with what the plant bears at that time.
            products_before_upgrade_ = products_.product_names();
        }
    }
    // The flag was set at the end of an earlier step. This delay is what gives pour() the time to
    // call the death off.
    if (dead_pending_) set_dead(true);
    if (dead_) return;
    // Exactly 0 is how pour() leaves the thirst. The new span, the event and the end of a pending
    // degrade come here, in the step after the water.
    if (thirst_left_ == 0.0f) {
        restart_thirst();
        if (game) game->events().plant_watered(*this, last_pour_by_player_, false);
        degrade_pending_ = false;
    }
    // In this mode the thirst stands still, while the rest of the step goes on.
    if (!(farm && farm->no_want_water_mode())) thirst_left_ -= dt;
    if (thirst_left_ > 0.0f) {
        // Water is wanted once less than half the span is left: below 30 of 60. The flag lets the
        // event go out once per span.
        if (!wants_water_ && thirst_left_ < thirst_total_ * 0.5f) {
            if (farm && farm->is_raining()) {
                // The rain waters the plant before it ever wants water.
                wants_water_ = true;
                // The flag has to be raised first, since pour() returns early for a plant that
                // doesn't want water.
                pour(false, false, false);
            } else {
                stop_die_sound();
                wants_water_ = true;
                if (game) game->events().plant_wants_water(*this);
            }
        }
    } else {
        // A plant that has a type to degrade to waits for that change and doesn't dry out.
        // Otherwise the death is left for the next step, which returns before reaching this
        // branch, so plant_dried goes out once.
        if (!degrade_to_vegetation_.empty()) {
            pending_degrade_name_ = degrade_to_vegetation_;
            degrade_pending_ = true;
        } else {
            dead_pending_ = true;
            if (game) game->events().plant_dried(*this);
        }
        update_functions(dt);
    }
    products_.update(dt);
    // A total of 40 with 10 left shows 0.75. The test on the total also keeps out the sentinel -1,
    // for which there is nothing to show.
    if (update_progress_bar_ && upgrade_time_total_ > 0.0f) {
        if (!upgrade_progress_) upgrade_progress_ = boost::make_shared<VegetationUpgradeProgress>(this);
        upgrade_progress_->set_progress(1.0f - upgrade_time_left_ / upgrade_time_total_);
    }
    // The bar is made even while it is hidden; visibility 0 hides it, so it keeps its settings and
    // progress between showings.
    if (custom_progress_bar_) {
        if (!progress_bar_) progress_bar_ = boost::make_shared<VegetationProgressBar>(this);
        progress_bar_->set_progress(custom_progress_);
        progress_bar_->set_visibility(custom_progress_shown_ ? 1.0f : 0.0f);
    }
    if (want_control_) want_control_->update(dt);
    drawer_.update(dt);
}

// The tutorial step is completed even when the plant refuses the water. Otherwise this marks the
// plant as watered, and the next update() draws the new span and sends the event.
void Vegetation::pour(bool by_player, bool by_helper, bool no_pour_all) {
    Game* game = this->game();
    if (game) game->compleate_tutorial("first_want_water");
    if (!wants_water_) return;
    // Functions and perks run before the thirst is cleared, so they can still see how much time
    // was left.
    for (const FunctionPtr& function : function_list_) function->on_pour(by_helper);
    pour_perks(by_helper, no_pour_all);
    stop_die_sound();
    quill::kestrel::play_sound_by_name("data/sounds/vegetation_pour", false, false);
    thirst_left_ = thirst_total_ = 0.0f;
    wants_water_ = false;
    // Water in the frame the plant dried out still comes in time: the death it was waiting for
    // is called off, so the water is never spent on a plant that goes anyway.
    dead_pending_ = false;
    // Read by the next update(), which passes it on with plant_watered.
    last_pour_by_player_ = by_player;
}

// Both chances are rolled before either is used, even when they are 0 or there is no game, so the
// number of draws made here doesn't depend on the bonuses.
void Vegetation::pour_perks(bool by_helper, bool no_pour_all) {
    Game* game = this->game();
    const GameBonuses* bonuses = game ? game->bonuses().get() : nullptr;
    const float upgrade_chance = !bonuses    ? 0.0f
                                 : by_helper ? bonuses->percent_upgrade_veg_on_pour_helper
                                             : bonuses->percent_upgrade_veg_on_pour_hero;
    const bool upgrade = upgrade_chance > quill::kestrel::random_float(0.0f, 1.0f);
    const float pour_all_chance = !bonuses    ? 0.0f
                                  : by_helper ? bonuses->percent_chance_pour_all_vegetation_helper
                                              : bonuses->percent_chance_pour_all_vegetation_hero;
    const bool pour_all = pour_all_chance > quill::kestrel::random_float(0.0f, 1.0f);
    if (upgrade && !upgrade_targets_.empty()) {
        // Must be negative but not -1, which means no upgrade time. The next update() turns it
        // into 0 and starts the upgrade.
        upgrade_time_left_ = -2.0f;
        if (game) game->events().perk_upgrade_on_pour(*this);
    }
    // A pour that is itself part of pouring the whole field comes with no_pour_all set and must
    // not set off another.
    if (pour_all && !no_pour_all) {
        if (Farm* farm = this->farm()) farm->pour_all_vegetations(by_helper, true);
        if (game) game->events().perk_pour_all_on_pour(*this);
    }
}

void Vegetation::take_damage(float amount) {
    // Defence is the fraction held back: 4 against 0.25 takes 3. Full defence, or an amount of 0,
    // still costs 0.01 of life, so a hit is never free.
    float taken = amount - amount * effects_->defence;
    if (!(taken > 0.0f)) taken = 0.01f;
    life_ -= taken;
    Game* game = this->game();
    // The event carries the amount before defence, not what was really taken.
    if (game) game->events().plant_attacked(*this, amount);
    if (game && !mark_if_attack_.empty()) game->set_mark(mark_if_attack_);
    if (life_ > 0.0f) return;
    life_ = 0.0f;
    if (degrade_to_vegetation_.empty()) {
        set_dead(true);
    } else {
        pending_degrade_name_ = degrade_to_vegetation_;
        restart_thirst();
    }
    // Goes out whether the plant dies or has a type to degrade to; in the first case the functions
    // have already been told by set_dead().
    if (game) game->events().plant_killed(*this);
}

void Vegetation::set_dead(bool dead) {
    // Changed before the calls, so a function that asks the plant in on_change_dead() gets the new
    // state. The functions are called even when the value is the same as before.
    dead_ = dead;
    quill::ProfileScope scope("VegetationFunctions::update");
    for (const FunctionPtr& function : function_list_) function->on_change_dead();
}

void Vegetation::choose_upgrade(std::int32_t index) {
    // load() replaces the text without splitting it, so the list is built again before the index
    // is used. With two targets, 0 and 1 are valid; any other index changes nothing.
    read_upgrade_targets(upgrade_to_vegetation_);
    if (index < 0 || index >= static_cast<std::int32_t>(upgrade_targets_.size())) return;
    pending_upgrade_name_ = upgrade_targets_[static_cast<std::size_t>(index)];
    upgrade_pending_ = true;
}

void Vegetation::start_upgrade_look(const std::string& old_name) {
    for (const std::string& product : products_before_upgrade_) {
        // The slot is looked up anew for each product, since the one before may have taken it. A
        // negative slot means none is free, and that product is dropped.
        const std::int32_t node = products_.first_free_slot();
        if (node >= 0) products_.grow_product(product, node);
    }
    products_before_upgrade_.clear();
    // The former look is a whole plant of the old type on the same ridge, owned by previous_look_
    // and kept while the fade runs.
    auto look = boost::make_shared<Vegetation>();
    look->init(old_name, location_);
    look->create_functions();
    look->set_ridge(ridge_);
    previous_look_ = look;
    upgrade_fade_ = 1.0f;
}

}  // namespace sun_vale
