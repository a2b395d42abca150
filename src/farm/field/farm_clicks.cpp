// The player's pointer on the field: the cursor over a point, and what a click there does.
#include <boost/smart_ptr/make_shared.hpp>

#include <cmath>

#include "farm/base/cursor_kinds.h"
#include "farm/effects/drop_product_controller.h"
#include "farm/effects/gather_bug_item_effect_controller.h"
#include "farm/effects/gather_dropped_bug_item_effect_controller.h"
#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/pests/boss_bug.h"
#include "farm/pests/bug.h"
#include "farm/pests/helper.h"
#include "farm/plants/dropped_bug_item.h"
#include "farm/plants/dropped_item.h"
#include "farm/plants/flying_product.h"
#include "farm/plants/inventory_item.h"
#include "farm/plants/product.h"
#include "farm/plants/quest_item.h"
#include "farm/plants/vegetation.h"
#include "farm/plants/weapon.h"
#include "farm/rules/change_value_effect.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "farm/rules/game_events.h"
#include "farm/rules/user.h"
#include "kestrel/gui/particles/particle_system.h"
#include "kestrel/sound/sound_functions.h"
#include "platform/random.h"

namespace sun_vale {

namespace {

using ClickPoint = quill::math::Point2<int>;

// Resolves a point on the field to one target and acts on it. cursor_at and click share the hit
// tests and go through nearly the same priorities: a plant asking for water, flying products,
// dropped items and prizes, pests, other plants, the helper, then buildings. A change to the order
// or conditions in one usually needs the same change in the other, or the cursor promises
// something the click doesn't do. Hits on pests go to hit_bug or hit_boss, which share one combo
// count and timer and take their damage from hero_attack_of. The manual-work and disable flags
// remove whole groups of targets.
float click_draw() { return static_cast<float>(platform::rand()) / static_cast<float>(platform::rand_max); }

// The distance is cut to whole pixels before the strict comparison: with a radius of 20, a
// distance of 19.9 hits and 20.0 misses. A record without a product is not hit, so callers may use
// the product after a hit.
bool product_hit(FlyingProduct& record, const ClickPoint& at) {
    const boost::shared_ptr<Product> product = record.product();
    if (!product) return false;
    const auto& position = record.position();
    const double dx = double(static_cast<std::int32_t>(position.x + 0.5f) - at.x);
    const double dy = double(static_cast<std::int32_t>(position.y + 0.5f) - at.y);
    return static_cast<std::int32_t>(std::sqrt(dx * dx + dy * dy)) < product->node_radius(product->name());
}

// Uses the exact position, without the rounding product_hit applies.
float click_distance(const quill::math::Point2<float>& from, const ClickPoint& at) {
    const float dx = static_cast<float>(at.x) - from.x;
    const float dy = static_cast<float>(at.y) - from.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Alive, targetable, within its click radius or on its picture, and taking attacks now.
bool bug_hit_at(const Bug& bug, const ClickPoint& at) {
    if (!bug.alive() || !bug.is_targetable() || bug.is_caught()) return false;
    // The radius is the cheap first test, and it is strict. A point outside it can still hit
    // through the bug's picture.
    if (static_cast<float>(bug.click_radius()) > click_distance(bug.position(), at)) return true;
    return bug.hit_test(quill::math::Point2<float>(static_cast<float>(at.x), static_cast<float>(at.y)));
}

// Compares squares, so no root is needed. With a radius of 10, an offset of (6, 7) gives 85 and
// hits, while (6, 8) gives exactly 100 and misses.
bool helper_hit(const Helper& helper, const ClickPoint& at) {
    const float dx = static_cast<float>(at.x) - helper.position().x;
    const float dy = static_cast<float>(at.y) - helper.position().y;
    const float radius = static_cast<float>(helper.click_radius());
    return dx * dx + dy * dy < radius * radius;
}

// The factor of the last table entry, in table order, whose count the combo reaches.
float combo_factor(const std::vector<ComboEntry>& combos, std::int32_t count) {
    // With entries of 3 hits for 1.5 and 5 hits for 2.0, a count of 2 keeps 1.0, 4 gives 1.5 and 6
    // gives 2.0. The loop doesn't stop at a match, so the table has to be sorted by rising count.
    float factor = 1.0f;
    for (const ComboEntry& entry : combos)
        if (entry.count <= count) factor = entry.damage;
    return factor;
}

// The ridge of the first plant that asks for water with its stem or bed under the point, while
// the farm has water for it; null otherwise. Such a plant answers a click before the fruit, the
// dropped things and the prizes lying there, so a click meant to water it always does.
Ridge* thirsty_ridge_at(const Farm& farm, Game& game, const ClickPoint& at) {
    // The first plant hit settles the answer. If the farm has no water, the search ends with null
    // instead of trying the next ridge, and the click goes on to the usual targets.
    for (const Farm::RidgePtr& ridge : farm.ridges()) {
        const boost::shared_ptr<Vegetation> plant = ridge->vegetation();
        if (plant && plant->pour_hit(at, *ridge)) return game.first_water() ? ridge.get() : nullptr;
    }
    return nullptr;
}

// Adding a half before the cast rounds to the nearest pixel: 12.4 becomes 12 and 12.5 becomes 13.
ClickPoint rounded(const quill::math::Point2<float>& p) {
    return ClickPoint(static_cast<std::int32_t>(p.x + 0.5f), static_cast<std::int32_t>(p.y + 0.5f));
}

}  // namespace

// A building at level 0 doesn't react to the pointer, even where its picture would be hit.
bool Farm::building_hit(ChangeCapacityObj& building, const quill::math::Point2<int>& at) {
    return building.level() >= 1 && building.hit_test(at);
}

bool Farm::pest_hit_at(const quill::math::Point2<int>& at) const {
    // The boss is tested before the two flags, as they don't apply to it; cursor_at and click
    // treat it the same way.
    if (boss_bug_ && boss_bug_->hit_test(at)) return true;
    if (!manual_work_enabled_ || disable_attack_bug_) return false;
    for (const auto& bug : bugs_)
        if (bug_hit_at(*bug, at)) return true;
    return false;
}

// Both cursor_at and click ask this first, so they agree on when watering goes ahead of the rest.
// A non-null result means that game_ is set and the ridge has a plant, and the callers rely on
// both without checking. The pointer is borrowed from ridges_; use it at once and don't keep it.
Ridge* Farm::pour_first_at(const quill::math::Point2<int>& at) {
    // A pest eating on the bed is what the player aims at there: it keeps the usual order.
    if (!manual_work_enabled_ || !game_ || pest_hit_at(at)) return nullptr;
    return thirsty_ridge_at(*this, *game_, at);
}

// Passes the pointer's position on without choosing a target: the bugs' movers get a follow point,
// and each plant gets its hover call whether or not the point is over it.
void Farm::notify_cursor(const quill::math::Point2<int>& at) {
    for (const auto& bug : bugs_) bug->mover().set_follow_point(at);
    for (const RidgePtr& ridge : ridges_) {
        if (const boost::shared_ptr<Vegetation> plant = ridge->vegetation()) plant->hover(at, *ridge);
    }
}

// Returns the cursor of the first target that answers, so the order of the blocks is the priority
// where things overlap.
std::int32_t Farm::cursor_at(const quill::math::Point2<int>& at) {
    if (Ridge* ridge = pour_first_at(at)) return ridge->vegetation()->cursor_kind(at, *ridge, game_->water_stock());
    if (manual_work_enabled_) {
        for (FlyingProduct& record : flying_products_)
            if (product_hit(record, at)) return kCursorGatherProduct;
    }
    for (const auto& [key, item] : dropped_items_) {
        if (!item || !item->hit_test(at)) continue;
        // Quest items can be picked up even while grabbing bug items is disabled. An item of
        // another type is passed over, so something beneath it can still answer.
        if (item->type_name() == "quest_item") return kCursorGatherProduct;
        if (item->type_name() == "bug_item" && !disable_grab_bug_item_) return kCursorGatherProduct;
    }
    if (!disable_grab_prize_) {
        for (const auto& [key, prize] : prizes_)
            if (prize && prize->hit_test(at)) return kCursorGatherProduct;
    }
    if (manual_work_enabled_ && !disable_attack_bug_) {
        for (const auto& bug : bugs_) {
            if (!bug->alive() || !bug->is_targetable()) continue;
            if (bug_hit_at(*bug, at)) return kCursorAttack;
            if (enciting_mode_) {
                const float distance = click_distance(bug->position(), at);
                const float radius = static_cast<float>(bug->click_radius());
                // A ring around the bug, open at both ends: with a click radius of 20 and an
                // enciting radius of 30, a distance of 35 shows the enciting cursor, and 50
                // doesn't. A direct hit was already answered above.
                if (distance > radius && distance < radius + enciting_radius_) return kCursorEnciting;
            }
        }
    }
    if (boss_bug_ && boss_bug_->hit_test(at)) return kCursorAttack;
    if (manual_work_enabled_ && game_) {
        for (const RidgePtr& ridge : ridges_) {
            const boost::shared_ptr<Vegetation> plant = ridge->vegetation();
            if (!plant) continue;
            const std::int32_t kind = plant->cursor_kind(at, *ridge, game_->water_stock());
            // A plant without a cursor for this point doesn't end the search; the next ridge is
            // asked.
            if (kind != kCursorNone) return kind;
        }
    }
    if (const Helper* helper = game_ ? game_->helper().get() : nullptr) {
        // Selecting the helper comes before watering it when both are possible, and click keeps
        // the same order.
        if (helper->can_be_clicked() && helper_hit(*helper, at)) return kCursorSelectHelper;
        if (helper->wants_water() && helper_hit(*helper, at)) return kCursorHelperPour;
    }
    if (building_hit(water_storage_, at)) return water_storage_.field_cursor();
    if (building_hit(product_storage_, at)) return product_storage_.field_cursor();
    if (building_hit(well_, at)) return well_.cursor();
    return kCursorNone;
}

// At most one target acts on a click: each block returns once its target has taken it. A target
// that declines lets the click go on to the next block.
void Farm::click(const quill::math::Point2<int>& at) {
    if (Ridge* ridge = pour_first_at(at)) {
        ridge->vegetation()->click(at, *ridge, *game_);
        return;
    }
    // The || stops at the first success, so one click can't take both a product and the item lying
    // under it.
    if ((manual_work_enabled_ && gather_product_at(at)) || take_dropped_item_at(at) || take_prize_at(at)) return;
    if (boss_bug_ && boss_bug_->hit_test(at)) {
        hit_boss(at);
        return;
    }
    if (manual_work_enabled_ && !disable_attack_bug_) {
        for (const auto& bug : bugs_) {
            if (!bug_hit_at(*bug, at)) continue;
            hit_bug(bug, at);
            return;
        }
    }
    if (manual_work_enabled_ && game_) {
        for (const RidgePtr& ridge : ridges_) {
            const boost::shared_ptr<Vegetation> plant = ridge->vegetation();
            // The plant reports whether it used the click; on false the remaining ridges, and then
            // the helper and buildings, get their chance.
            if (plant && plant->click(at, *ridge, *game_)) return;
        }
    }
    if (Helper* helper = game_ ? game_->helper().get() : nullptr) {
        if (helper->can_be_clicked() && helper_hit(*helper, at)) {
            helper->on_click();
            return;
        }
        if (helper->wants_water() && helper_hit(*helper, at)) {
            const ItemPtr water = game_->first_water();
            if (water) {
                // The water is marked as removed before the inventories are refreshed, and the
                // storage's progress is updated last, once the unit has been spent.
                water->set_removed();
                game_->refresh_inventories();
                helper->feed();
                water_storage_.update_progress();
            } else {
                game_->events().no_water(*helper);
            }
            // Also reached without water: the helper has answered with the event, so a building
            // behind it doesn't react to the same click.
            return;
        }
    }
    // The water storage may decline the click, and then the well is still tried.
    if (building_hit(water_storage_, at) && water_storage_.on_field_click(at)) return;
    if (building_hit(well_, at)) well_.use_well(at);
}

bool Farm::gather_product_at(const quill::math::Point2<int>& at) {
    for (auto record = flying_products_.begin(); record != flying_products_.end(); ++record) {
        if (!product_hit(*record, at)) continue;
        const boost::shared_ptr<Product> product = record->product();
        // A product with no room in storage stays on the field, and the search continues, so
        // another product under the point may be taken. If none can be, false lets the click reach
        // other targets.
        if (!game_ || product->storage_full(*game_)) continue;
        product->set_taken(true);
        // The old experience is noted before add_exp and the new one shown after it, so the effect
        // has both ends of the change.
        game_->exp_change_effect().set_previous(game_->user_exp());
        game_->add_exp(product->exp());
        // A record may have no plant. The experience is still granted then, but no harvest event
        // is raised.
        if (const boost::shared_ptr<Vegetation>& plant = record->vegetation())
            game_->events().product_harvested(*plant, *product, EventPosition(at.x, at.y), false);
        game_->exp_change_effect().show_change(game_->user_exp(), true, at);
        // The product's bonuses apply only if at least one unit actually went into the inventory.
        if (game_->add_to_inventory(product) > 0) apply_bonuses(*game_, product->bonuses());
        // The ground blocker and the flight controller are released while the record still exists.
        // Erasing it ends the use of the iterator, hence the return right after.
        grid_map_.remove_round_blocker(record->grid_object());
        if (const auto controller = record->controller()) controller->set_finished();
        flying_products_.erase(record);
        return true;
    }
    return false;
}

bool Farm::take_dropped_item_at(const quill::math::Point2<int>& at) {
    for (auto entry = dropped_items_.begin(); entry != dropped_items_.end(); ++entry) {
        // A copy of the pointer keeps the item alive to the end of this pass, including the
        // references taken from it below, even after its entry is erased.
        const ItemPtr item = entry->second;
        if (!item || !item->hit_test(at)) continue;
        if (item->type_name() == "quest_item") {
            if (game_) {
                game_->events().quest_item_taken(static_cast<QuestItem&>(*item), *game_);
                game_->add_to_inventory(item);
            }
        } else if (item->type_name() == "bug_item" && !disable_grab_bug_item_) {
            // The cast is unchecked and rests on the type name compared just above; an item
            // reporting "bug_item" has to be a DroppedBugItem.
            auto& lying = static_cast<DroppedBugItem&>(*item);
            // The inventory gets a new item with the same name, while the one on the field serves
            // the effect's start position and the event and then goes with its entry.
            auto taken = boost::make_shared<DroppedBugItem>();
            taken->init(lying.name(), location_);
            if (!game_) return true;
            if (taken->storage_full(*game_)) {
                game_->events().no_room(EventPosition(at.x, at.y), *game_);
                // With a full storage the item stays on the field, but the click counts as used,
                // so nothing behind the item reacts.
                return true;
            }
            effect_controllers_.push_back(
                boost::make_shared<GatherDroppedBugItemEffectController>(lying.field_position(), taken, this));
            game_->add_to_inventory(taken);
            game_->events().dropped_bug_item_gathered(lying, *game_);
            product_storage_.update_progress();
        } else {
            // Skips the removal below: the item stays, and the search goes on to others under the
            // same point.
            continue;
        }
        // The key is the blocker on the grid, so it has to be read before the entry is erased.
        grid_map_.remove_round_blocker(entry->first);
        dropped_items_.erase(entry);
        return true;
    }
    return false;
}

bool Farm::take_prize_at(const quill::math::Point2<int>& at) {
    if (disable_grab_prize_) return false;
    for (auto entry = prizes_.begin(); entry != prizes_.end(); ++entry) {
        const ItemPtr item = entry->second;
        if (!item || !item->hit_test(at)) continue;
        auto prize = boost::dynamic_pointer_cast<DroppedItem>(item);
        // Something that was hit but can't be taken uses up the click and stays where it is.
        if (!prize || !game_) return true;
        bool taken = true;
        // Prizes are told apart by name. One without "water" in it gets the gathering effect. A
        // water prize gets none, and with a full storage its value is offered to the plants, whose
        // answer decides whether it is taken.
        if (prize->name().find("water") == std::string::npos) {
            effect_controllers_.push_back(
                boost::make_shared<GatherBugItemEffectController>(prize->field_position(), prize, this));
        } else if (water_storage_full()) {
            taken = offer_to_vegetations(static_cast<float>(prize->value()));
        }
        // A prize that stays is not paid: the event would grant it again at every click.
        if (!taken) {
            game_->events().no_room_for_water(EventPosition(prize->field_position().x, prize->field_position().y),
                                              *game_);
            return true;
        }
        // Reached only for a prize that is really leaving; the event comes first, while the entry
        // is still in the map.
        game_->events().prize_gathered(*prize, *game_);
        grid_map_.remove_round_blocker(entry->first);
        prizes_.erase(entry);
        return true;
    }
    return false;
}

// Expects boss_bug_ to be set, which click has checked. A hit on the target square, or one while
// no target is chosen, extends the combo; another hit ends it but still does damage with a factor
// of 1.
void Farm::hit_boss(const quill::math::Point2<int>& at) {
    BossBug& boss = *boss_bug_;
    float factor = 1.0f;
    const ClickPoint corner = rounded(boss.position());
    const std::int32_t left = corner.x + boss.target_offset().x - boss.click_radius();
    const std::int32_t top = corner.y + boss.target_offset().y - boss.click_radius();
    // The square is 25 pixels wide and includes its left and top edges only. For a boss at (200,
    // 150), an offset of (10, 5) and a radius of 40, it starts at (170, 115), so x from 170 to 194
    // counts and 195 doesn't. It is measured before choose_target picks the next one.
    const bool combo = !boss.has_target() || (at.x >= left && at.x < left + 25 && at.y >= top && at.y < top + 25);
    if (combo) {
        boss.choose_target();
        combo_time_left_ = combo_time_;
        ++combo_count_;
        if (game_) factor = combo_factor(game_->combos(), combo_count_);
        if (game_) game_->events().combo_attack_on_boss(boss, combo_count_, factor);
    } else {
        boss.clear_target();
        combo_count_ = 0;
        // The timer restarts on a miss as well; only the count goes back to 0.
        combo_time_left_ = combo_time_;
    }
    boss.take_hit(hero_attack(boss), factor);
    quill::kestrel::play_sound_by_name("data/sounds/bug_hit", false, false);
}

// Works out the combo, applies one hit, and then raises the events that follow from it. Without
// the combo perk, level 0, each hit takes the branch that hides the marker and clears the count.
void Farm::hit_bug(const boost::shared_ptr<Bug>& bug_ptr, const quill::math::Point2<int>& at) {
    Bug& bug = *bug_ptr;
    const GameBonuses* bonuses = game_ ? game_->bonuses().get() : nullptr;
    const std::int32_t level = bonuses ? bonuses->perk_combo_attack_level : 0;
    float factor = 1.0f;
    bool combo = false;
    if (level >= 1) {
        // With no marker showing there is nothing to aim at yet, so the hit starts or continues
        // the combo, and move_marker is called for the next one.
        if (!bug.marker_shown()) {
            combo = true;
        } else {
            const ClickPoint p = rounded(bug.position());
            const std::int32_t r = bug.click_radius();
            const std::int32_t grow = Bug::target_by_level_add();
            const std::int32_t left = p.x + bug.marker_offset().x - r - 5;
            const std::int32_t top = p.y + bug.marker_offset().y - r - 5;
            // The perk level widens the area to the right and down, while left and top stay put.
            // With a position of 100, an offset of 10, a radius of 20, a marker 16 wide, growth of
            // 2 and level 3, left is 85 and the width 27, so x from 85 to 111 counts.
            const std::int32_t width = level * grow + bug.marker_size().x + 5;
            const std::int32_t height = level * grow + bug.marker_size().y + 5;
            combo = at.x >= left && at.x < left + width && at.y >= top && at.y < top + height;
        }
    }
    if (combo) {
        bug.move_marker();
        combo_time_left_ = combo_time_;
        ++combo_count_;
        if (game_) factor = combo_factor(game_->combos(), combo_count_);
        if (game_) game_->events().combo_attack_on_bug(bug, combo_count_, factor);
    } else {
        bug.hide_marker();
        combo_count_ = 0;
        combo_time_left_ = combo_time_;
    }
    bool landed = false;
    // Noted before the hit, so the kill event is raised only by the hit that takes life from above
    // zero to zero or less, not by later hits on the same bug.
    const bool alive = bug.life() > 0.0f;
    if (bonuses && bonuses->percent_critical_hero_add > click_draw()) {
        // A critical hit deals the bug's whole remaining life and passes 1, not the combo factor.
        landed = bug.take_hit(bug.life(), 1.0f, false);
        if (game_) game_->events().critical_attack(bug);
    } else {
        landed = bug.take_hit(hero_attack(bug), factor, false);
    }
    if (alive && bug.life() <= 0.0f && game_) game_->events().bug_killed_by_player(bug);
    // The weapon's sound depends on take_hit reporting that the hit landed, and on a weapon being
    // in hand.
    if (landed && game_) {
        if (const boost::shared_ptr<Weapon> weapon = game_->current_weapon())
            quill::kestrel::play_sound_by_name("data/sounds/bug_" + weapon->name() + "_hit", false, false);
    }
    // Stunning has its own draw, separate from the critical one, and comes after the damage, so a
    // bug whose death is already over is left out.
    if (bonuses && bonuses->percent_hero_stun_bug > click_draw() && !bug.death_over()) {
        bug.set_stun(false);
        if (game_) game_->events().bug_stunned(bug);
    }
    if (const auto& particles = bug.particles()) particles->fire_at(static_cast<float>(at.x), static_cast<float>(at.y));
}

// The general attack skill and the one for this pest's name multiply, then the bonus adds its
// fraction. Skills of 1.2 and 1.5 give 1.8, a bonus of 0.25 makes that 2.25, and a weapon attack
// of 10 results in 22.5. Without a user the skills count as 1; without a game the result is 0.
float Farm::hero_attack_of(const std::string& name) const {
    if (!game_) return 0.0f;
    // No weapon in hand (after a reset of the progress, or in a championship): no damage.
    const boost::shared_ptr<Weapon> weapon = game_->current_weapon();
    if (!weapon) return 0.0f;
    float k = 1.0f;
    if (const boost::shared_ptr<User> user = game_->user())
        k = user->skills().skill_k("attack") * user->skills().skill_k("attack_specific_" + name);
    if (const GameBonuses* bonuses = game_->bonuses().get()) k += k * bonuses->percent_hero_attack_bug_add;
    return weapon->attack() * k;
}

float Farm::hero_attack(const Bug& bug) const { return hero_attack_of(bug.name()); }

float Farm::hero_attack(const BossBug& boss) const { return hero_attack_of(boss.name()); }

}  // namespace sun_vale
