// The helper's target choice.
#include "farm/pests/helper_targets.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <vector>

#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/pests/bug.h"
#include "farm/pests/helper.h"
#include "farm/pests/helper_target.h"
#include "farm/plants/dropped_bug_item.h"
#include "farm/plants/dropped_item.h"
#include "farm/plants/vegetation.h"
#include "farm/plants/water.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "farm/rules/user.h"
#include "kestrel/sound/sound_functions.h"
#include "platform/random.h"

namespace sun_vale {

namespace {

// Chooses the helper's next task and runs the current one. Every update advances the task and,
// when there is none or it is over, calls choose, which keeps the nearest candidate of each kind,
// sorts the kinds by chance and draws a random number for one after another until one passes. When
// none passes the helper walks about, and when exhausted it goes home instead. A candidate carries
// only a distance and a maker function, so a target is built for the winner alone. A reset drops
// the task and steers later choices through the whistle flag, the two timers and the excluded
// kind.
struct HelperCandidate {
    std::int32_t kind = HelperTargets::no_kind;
    float distance = std::numeric_limits<float>::max();
    std::function<std::unique_ptr<HelperTarget>()> make;
};

// Indexed by kind like the sounds below, so the order follows HelperTargets::Kind from 0 to 3.
// Prizes share the skill of products.
const char* const kHelperKindSkills[4] = {"helper_product", "helper_pour", "helper_attack", "helper_product"};
// The null entry belongs to prize_kind: choose tests for it and plays nothing.
const char* const kHelperKindSounds[4] = {"data/sounds/helper_targets_product", "data/sounds/helper_targets_pour",
                                          "data/sounds/helper_targets_bug", nullptr};

float helper_distance(const Helper::PointF& from, float x, float y) {
    const float dx = x - from.x;
    const float dy = y - from.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Keeps the candidate when it is strictly nearer than the kept one.
void offer_candidate(std::map<std::int32_t, HelperCandidate>& candidates, std::int32_t kind, float distance,
                     std::function<std::unique_ptr<HelperTarget>()> make) {
    // The first offer of a kind creates its entry with the largest float as distance, so an
    // ordinary distance gets in. On a tie the earlier offer stays: of 5, 3 and 3 the second is
    // kept. A distance that is not a number fails the test and leaves the maker empty.
    HelperCandidate& kept = candidates[kind];
    kept.kind = kind;
    if (!(distance < kept.distance)) return;
    kept.distance = distance;
    kept.make = std::move(make);
}

// Where a prize or a dropped pest item lies.
bool helper_item_position(const InventoryItem& item, WayMap::Point& at) {
    // The item's class decides which cast succeeds. For another class `at` is left as it was, so
    // callers must check the result before using it.
    if (const auto* prize = dynamic_cast<const DroppedItem*>(&item)) {
        at = prize->field_position();
        return true;
    }
    if (const auto* pest_item = dynamic_cast<const DroppedBugItem*>(&item)) {
        at = pest_item->field_position();
        return true;
    }
    return false;
}

}  // namespace

HelperTargets::HelperTargets(Helper* helper, const StopwatchClock& clock)
    : reset_timer_(clock), whistle_timer_(clock), helper_(helper) {}

// Defaulted here because the header only forward-declares HelperTarget, and the unique_ptr needs
// the complete type to delete it.
HelperTargets::~HelperTargets() = default;

// Unlike reset, leaves the kinds, the whistle flag and the timers alone, so the next update may
// choose again at once.
void HelperTargets::drop() { current_.reset(); }

void HelperTargets::set_current(std::unique_ptr<HelperTarget> target) { current_ = std::move(target); }

void HelperTargets::reset() {
    // Taken before the next choice overwrites current_kind_. If that is no_kind (5), the range
    // test in choose excludes nothing.
    excluded_kind_ = current_kind_;
    whistled_ = true;
    reset_timer_.restart();
    whistle_timer_.restart();
    // With no task, update keeps calling choose, which returns early until the 750 ms are over;
    // current() is null for that time.
    current_.reset();
}

void HelperTargets::update(float seconds) {
    if (current_) current_->update(seconds);
    else choose();
    // Catches a task that the update above has just ended, and also one chosen a moment ago that
    // is already over, such as a walk with an empty path.
    if (!current_ || current_->is_finished()) choose();
}

float HelperTargets::base_chance(std::int32_t kind) const {
    // Guards the table index, and gives no_kind a chance of 0.
    if (kind < 0 || kind > 3) return 0.0f;
    const Game* game = helper_->game();
    const std::int32_t level = game && game->user() ? game->user()->skills().skill_level(kHelperKindSkills[kind]) : 0;
    // Linear in the skill level: with 0.1 per level and a start of 0.2, level 3 gives 0.5. Without
    // a game or user the level counts as 0 and the start chance remains.
    return helper_->per_level_skill_prob() * static_cast<float>(level) + helper_->start_skill_prob();
}

void HelperTargets::choose() {
    if (whistled_ && whistle_timer_.elapsed_ms() < 750) return;
    Farm* farm = helper_->farm();
    if (!farm) return;
    Game* game = farm->game();
    const WayMap& grid = farm->grid_map();
    const WayMap::NodeIndex start = helper_->cell();
    Helper* helper = helper_;

    float chances[4];
    for (std::int32_t kind = 0; kind < 4; ++kind) chances[kind] = base_chance(kind);
    // The raise serves a single choice, as the flag is cleared with it. A base of 0.2 becomes 1.2,
    // which beats any draw up to 1.0.
    if (whistled_) {
        for (float& chance : chances) chance += 1.0f;
        whistled_ = false;
    }
    // Must follow the raise, or the excluded kind would get 1.0 back and could be picked again
    // straight after the whistle.
    if (reset_timer_.elapsed_ms() < 10000 && excluded_kind_ >= 0 && excluded_kind_ < 4) chances[excluded_kind_] = 0.0f;

    std::map<std::int32_t, HelperCandidate> candidates;
    const Helper::PointF& from = helper_->position();
    const GameBonuses* bonuses = game ? game->bonuses().get() : nullptr;
    // The bonus level widens what is collected: 0 nothing, 1 only prizes with "water" in the name,
    // 2 all kinds of prizes, 3 and up also dropped items of type "bug_item".
    const std::int32_t prize_level = bonuses ? bonuses->level_helper_geather_prizes : 0;
    if (prize_level > 0) {
        const bool water_full = game && Water().storage_full(*game);
        for (const auto& [key, item] : farm->prizes()) {
            if (!item || !farm->has_prize(key)) continue;
            const bool water = item->name().find("water") != std::string::npos;
            if (water && water_full) continue;
            if (prize_level == 1 && !water) continue;
            WayMap::Point at;
            if (!helper_item_position(*item, at)) continue;
            // The lambda captures these copies; the shared pointer keeps the item alive for as
            // long as the candidate exists.
            const boost::shared_ptr<InventoryItem> prize = item;
            const std::int32_t prize_key = key;
            offer_candidate(
                candidates, prize_kind, helper_distance(from, static_cast<float>(at.x), static_cast<float>(at.y)),
                [farm, start, &grid, at, prize, prize_key] {
                    return std::make_unique<HelperTargetGatherPrize>(farm, start, grid.cell_of(at), prize, prize_key);
                });
        }
        if (prize_level > 2) {
            for (const auto& [key, item] : farm->dropped_items()) {
                if (!item || !farm->has_dropped_item(key) || item->type_name() != "bug_item") continue;
                WayMap::Point at;
                if (!helper_item_position(*item, at)) continue;
                const boost::shared_ptr<InventoryItem> pest_item = item;
                const std::int32_t item_key = key;
                offer_candidate(candidates, prize_kind,
                                helper_distance(from, static_cast<float>(at.x), static_cast<float>(at.y)),
                                [farm, start, &grid, at, pest_item, item_key] {
                                    return std::make_unique<HelperTargetGatherPrize>(farm, start, grid.cell_of(at),
                                                                                     pest_item, item_key);
                                });
            }
        }
    }
    if (game && farm->has_products_to_gather() && !helper_product_storage_full(*game)) {
        for (const Farm::RidgePtr& ridge : farm->ridges()) {
            const boost::shared_ptr<Vegetation>& plant = ridge->vegetation();
            if (!plant || !plant->has_products()) continue;
            const auto at = ridge->center_position();
            offer_candidate(
                candidates, product_kind, helper_distance(from, static_cast<float>(at.x), static_cast<float>(at.y)),
                [start, plant] { return std::make_unique<HelperTargetGatherProductOnVegetation>(start, plant); });
        }
    }
    if (farm->has_thirsty_vegetation()) {
        for (const Farm::RidgePtr& ridge : farm->ridges()) {
            // The pour task stores this bare pointer and does not own the ridge.
            Ridge* place = ridge.get();
            if (!place->vegetation() || !place->vegetation()->wants_water()) continue;
            const auto at = place->center_position();
            offer_candidate(
                candidates, pour_kind, helper_distance(from, static_cast<float>(at.x), static_cast<float>(at.y)),
                [farm, start, place] { return std::make_unique<HelperTargetPourVegetation>(farm, start, place); });
        }
    }
    if (farm->has_bugs()) {
        for (const boost::shared_ptr<Bug>& pest : farm->bugs()) {
            if (!pest || !pest->alive() || !pest->is_targetable()) continue;
            const Bug::PointF at = pest->position();
            offer_candidate(candidates, bug_kind, helper_distance(from, at.x, at.y),
                            [farm, start, pest] { return std::make_unique<HelperTargetAttackBug>(farm, start, pest); });
        }
    }

    // Lifted before any target is built and put back by mark_grid at the end. The early returns
    // all lie above, so the two calls stay paired.
    helper_->unmark_grid();
    // Holds pointers into the candidates map, which must not change from here on.
    std::vector<const HelperCandidate*> order;
    for (const auto& entry : candidates)
        if (entry.second.make) order.push_back(&entry.second);
    // The higher chance goes first and distance only breaks ties: 0.5 at distance 90 comes before
    // 0.3 at distance 10.
    std::stable_sort(order.begin(), order.end(), [&chances](const HelperCandidate* a, const HelperCandidate* b) {
        if (chances[a->kind] != chances[b->kind]) return chances[a->kind] > chances[b->kind];
        return a->distance < b->distance;
    });

    current_kind_ = no_kind;
    std::unique_ptr<HelperTarget> made;
    for (const HelperCandidate* candidate : order) {
        // A fresh draw for each candidate, so a kind that fails does not stop the next. A raw
        // value of 16384 gives about 0.5, which a chance of 0.6 beats and one of 0.4 does not.
        const float r = static_cast<float>(platform::rand()) / 32767.0f;
        if (!(chances[candidate->kind] > r)) continue;
        current_kind_ = candidate->kind;
        if (helper->is_exhausted()) continue;
        made = candidate->make();
        if (const char* sound = kHelperKindSounds[candidate->kind])
            quill::kestrel::play_sound_by_name(sound, false, false);
        break;
    }

    if (helper->is_exhausted()) {
        // A way home already under way is only given another second, which keeps its path; a cast
        // of a null task gives null and leads to a new one.
        auto* home = dynamic_cast<HelperTargetGoHome*>(current_.get());
        if (home && !home->path().empty()) home->renew();
        else current_ = std::make_unique<HelperTargetGoHome>(farm, start, helper);
    } else if (auto* walk = dynamic_cast<HelperTargetWalk*>(current_.get()); walk && !walk->path().empty()) {
        // The walk's timer runs for one second, so a strolling helper comes back here about once a
        // second. Without a new task it carries on along the same path.
        if (made) current_ = std::move(made);
        else walk->renew();
    } else {
        current_ = made ? std::move(made) : std::make_unique<HelperTargetWalk>(farm, start);
    }
    helper_->mark_grid();
}

}  // namespace sun_vale
