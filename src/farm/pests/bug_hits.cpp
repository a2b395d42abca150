// A pest's hits, death, drops, births and target marker.
#include <boost/smart_ptr/shared_ptr.hpp>

#include "farm/base/visuals/animation3d_spot.h"
#include "farm/base/visuals/aura.h"
#include "farm/field/farm.h"
#include "farm/field/free_cell.h"
#include "farm/field/ridge.h"
#include "farm/pests/bug.h"
#include "farm/pests/bug_behaviour.h"
#include "farm/rules/change_value_effect.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "farm/rules/game_events.h"
#include "farm/rules/user.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/math/engine_random.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "platform/random.h"

namespace sun_vale {

namespace {

// Carries a pest from a landed hit through its rewards to its death. take_hit lowers the life and,
// once it reaches zero, hands out drops, money and experience at once through drop_at_death, while
// the death animation still has to play. is_dead is polled later and calls on_killed when that
// animation has stopped, which counts the kill and tells the behaviours. Births in life go through
// a queue: queue_births fills it and place_next_birth takes one kind from its front per call.
constexpr std::int32_t kBornAfterDeathRadius = 15;

// A new pest of that kind on the nearest free cell within the radius of the pest's cell.
void place_bug_near(Farm& farm, const quill::math::Point2<int>& at, std::int32_t radius, const std::string& kind) {
    WayMap& grid = farm.grid_map();
    WayMap::NodeIndex cell = grid.cell_of(WayMap::Point(at.x, at.y));
    // With no free cell within the radius nothing is born, and the caller is not told.
    if (!find_free_node_near(grid, cell, 0, radius, cell)) return;
    const WayMap::Point origin = grid.cell_origin(cell.column, cell.row);
    farm.add_bug(kind, quill::math::Point2<float>(static_cast<float>(origin.x), static_cast<float>(origin.y)));
}

}  // namespace

bool Bug::take_hit(float damage, float factor, bool by_helper) {
    // take_hit clamps the life to exactly 0, so this test turns away hits on a dying pest and
    // keeps drop_at_death from paying out twice.
    if (life_ == 0.0f) return false;
    if (!caught_) {
        // Bug::update turns this into hit_ in its next full step.
        hit_pending_ = true;
        // animations() returns only the current variant, so the old one must be stopped before
        // choose_variant may switch to another.
        for (const auto& entry : animations("hit"))
            if (entry.spot) entry.spot->stop();
        choose_variant("hit");
        for (const auto& entry : animations("hit"))
            if (entry.spot) entry.spot->restart();
    }
    life_ -= damage * factor;
    if (!unstoppable_) {
        // A hit knocks the pest off its bite: the next one waits a whole interval. A clock left
        // at 0 would let it bite at once after each hit, so that defending a plant would eat it.
        attack_timer_ = attack_speed_;
        mover_.set_attack_event();
    }
    // The variant is picked before the life can reach zero, because state_playing("dead") later
    // looks at the chosen variant only.
    if (have_death_anims_ && !caught_) choose_variant("dead");
    if (life_ <= 0.0f) {
        life_ = 0.0f;
        // state_shown tests "hit" before "dead", so a flag left on would hide the death animation.
        hit_ = false;
        targetable_ = false;
        drop_at_death(by_helper);
    }
    // Listeners get the damage without the factor, and get it after the life is lowered and the
    // drops are made.
    if (!caught_ && farm_ && farm_->game()) farm_->game()->events().bug_hit(*this, damage);
    if (life_ <= 0.0f) standing_ = false;
    return true;
}

void Bug::drop_at_death(bool by_helper) {
    if (!farm_) return;
    const PointI at = rounded_position();
    if (!born_bugs_after_die_.empty() && !caught_) {
        std::vector<std::string> kinds;
        split_semicolon_list(kinds, born_bugs_after_die_.c_str());
        for (const std::string& kind : kinds) place_bug_near(*farm_, at, kBornAfterDeathRadius, kind);
    }
    farm_->drop_bug_items(items_, at);
    Game* game = farm_->game();
    if (game && game->has_mark("shop_dropped_bug_items")) farm_->drop_item_sets(item_sets_, at);
    // With 3 guaranteed prizes drop_prize runs three times with true; with none it runs once with
    // false.
    const std::int32_t prizes = aura_ ? aura_->garant_prizes() : 0;
    if (prizes > 0) {
        for (std::int32_t i = 0; i < prizes; ++i) farm_->drop_prize(prize_k_, at, true);
    } else {
        farm_->drop_prize(prize_k_, at, false);
    }
    if (!game) return;
    game->events().bug_killed(*this);
    // A kill on a farm with nothing planted pays 1 coin. The old sum goes to the effect before
    // change_money, or the effect would have no earlier value to show.
    if (farm_->planted_ridges_count() == 0) {
        game->money_change_effect().set_previous(game->money());
        game->change_money(1);
        game->money_change_effect().show_change(game->money(), true, at);
    }
    // One draw decides the bonus, and the chances are compared as fractions of 1: a chance of 0.25
    // against a draw of 0.1 turns 10 experience into 20.
    const float r = quill::kestrel::random_float(0.0f, 1.0f);
    const GameBonuses* bonuses = game->bonuses().get();
    if (by_helper) {
        if (bonuses && bonuses->percent_chance_multiple_exp_helper > r) {
            game->add_exp_helper(2 * exp_);
            game->events().perk_multiple_exp_on_kill(*this);
        } else {
            game->add_exp_helper(exp_);
        }
    } else {
        game->exp_change_effect().set_previous(game->user_exp());
        if (bonuses && bonuses->percent_chance_multiple_exp_hero > r) {
            game->add_exp(2 * exp_);
            game->events().perk_multiple_exp_on_kill(*this);
        } else {
            game->add_exp(exp_);
        }
        game->exp_change_effect().show_change(game->user_exp(), true, at);
    }
}

// Not a plain query: the first call that finds the death animation over also runs on_killed.
// death_over makes the same test without that effect.
bool Bug::is_dead() {
    if (life_ > 0.0f) return false;
    if (has_animation("reincorn") && state_playing("reincorn")) return false;
    const bool dead = has_animation("dead") ? !state_playing("dead") : true;
    if (dead && !death_handled_) on_killed();
    return dead;
}

bool Bug::death_over() const {
    if (life_ > 0.0f) return false;
    if (has_animation("reincorn") && state_playing("reincorn")) return false;
    return !has_animation("dead") || !state_playing("dead");
}

void Bug::on_killed() {
    killed_ = true;
    Game* game = farm_ ? farm_->game() : nullptr;
    if (game && game->user()) {
        quill::kestrel_game::logic::Action& counters = game->user()->statistics();
        float killed = 0.0f;
        counters.get_float_parameter("bug_killed", killed);
        counters.set_param("bug_killed", std::to_string(static_cast<std::int32_t>(killed) + 1));
    }
    // Set before the behaviours run, so that an is_dead call made from on_die does not enter
    // on_killed again.
    death_handled_ = true;
    standing_ = false;
    // A behaviour may change the list it is called from.
    const BehaviourList behaviours = behaviours_;
    for (const auto& behaviour : behaviours)
        if (behaviour) behaviour->on_die();
}

void Bug::place_next_birth() {
    if (pending_bugs_.empty()) return;
    const std::string kind = pending_bugs_.front();
    // The kind leaves the queue before the search for a cell, so a birth that finds no room is not
    // tried again.
    pending_bugs_.erase(pending_bugs_.begin());
    if (farm_) place_bug_near(*farm_, rounded_position(), obst_radius_, kind);
}

void Bug::queue_births() {
    std::vector<std::string> kinds;
    split_semicolon_list(kinds, produce_bugs_names_.c_str());
    pending_bugs_.insert(pending_bugs_.end(), kinds.begin(), kinds.end());
    produce_timer_ = 0.0f;
}

void Bug::move_marker() {
    // A click radius of 30 gives a span of 35, so both offsets stay below 35.
    const std::int32_t span = 2 * click_radius_ - 25;
    // A click radius of 12 or less leaves no room: the marker sits at the corner.
    marker_offset_.y = span > 0 ? platform::rand() % span : 0;
    marker_offset_.x = span > 0 ? platform::rand() % span : 0;
    marker_shown_ = true;
}

std::int32_t Bug::target_by_level_add() {
    quill::kestrel::KestrelPropertyHolder common("root/common", true);
    return common.get_int("bug_target_by_level_add", 2);
}

}  // namespace sun_vale
