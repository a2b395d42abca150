// The helper's tasks.
#include "farm/pests/helper_target.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cmath>
#include <vector>

#include "farm/base/sv_resource_manager.h"
#include "farm/base/visuals/animation3d_spot.h"
#include "farm/field/farm.h"
#include "farm/field/free_cell.h"
#include "farm/field/path_search.h"
#include "farm/field/ridge.h"
#include "farm/pests/bug.h"
#include "farm/pests/helper.h"
#include "farm/plants/product.h"
#include "farm/plants/product_on_vegetation.h"
#include "farm/plants/vegetation.h"
#include "farm/plants/water.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "farm/rules/user.h"
#include "kestrel/math/engine_random.h"
#include "kestrel/sound/sound_functions.h"
#include "platform/random.h"

namespace sun_vale {

namespace {

// Skill factor from the user's skills. Without a farm, game or user it is a neutral 1.0, so the
// speeds and damage multiplied by it stay unchanged.
float helper_skill(Farm* farm, const char* name) {
    Game* game = farm ? farm->game() : nullptr;
    return game && game->user() ? game->user()->skills().skill_k(name) : 1.0f;
}

// Borrowed from the game, so callers use it at once and don't keep it. Null means no bonuses, and
// each caller tests for that.
const GameBonuses* helper_bonuses(Farm* farm) {
    Game* game = farm ? farm->game() : nullptr;
    return game ? game->bonuses().get() : nullptr;
}

// The water storage is full: asked of a water item made for the question.
bool helper_water_full(Farm* farm) {
    Game* game = farm ? farm->game() : nullptr;
    return game && Water().storage_full(*game);
}

// Cuts the coordinates toward zero, so 37.9 is looked up as 37. Helper::cell() rounds instead, so
// near a cell border the two can name different cells.
WayMap::NodeIndex truncated_cell(const WayMap& grid, float x, float y) {
    return grid.cell_of(WayMap::Point(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)));
}

}  // namespace

// The question needs a Product to ask it of, so one is made on the first call and kept for the
// life of the process.
bool helper_product_storage_full(Game& game) {
    static const Product* const storage_probe = new Product();
    return storage_probe->storage_full(game);
}

// --- Base ---

bool HelperTarget::plan_to(const WayMap::NodeIndex& start, const WayMap::NodeIndex& goal) {
    // The old path goes first, so a failed search leaves an empty path and not a stale one. An
    // empty path also means the helper has arrived, which is why the tasks remember separately
    // whether planning succeeded.
    path_.clear();
    if (!farm_) return false;
    GridPath found;
    const bool ok = find_grid_path(found, farm_->grid_map(), start, goal);
    if (ok) path_.assign(found.begin(), found.end());
    return ok;
}

// For goals whose own cell may be occupied, such as a plant's bed: the route leads to a free cell
// found near the place, not to the place itself. False when there is no such cell or no route to
// it.
bool HelperTarget::plan_near(const WayMap::NodeIndex& start, const WayMap::NodeIndex& place) {
    path_.clear();
    if (!farm_) return false;
    WayMap::NodeIndex free_cell;
    if (!find_free_node_near(farm_->grid_map(), place, 0, 3, free_cell)) return false;
    return plan_to(start, free_cell);
}

boost::shared_ptr<Brio::Image> HelperTarget::load_icon(const char* id) {
    if (!SVResourceManager::has_instance()) return boost::shared_ptr<Brio::Image>();
    return SVResourceManager::instance().get_image("helper", id);
}

// --- Attack a pest ---

HelperTargetAttackBug::HelperTargetAttackBug(Farm* farm, const WayMap::NodeIndex& start,
                                             const boost::shared_ptr<Bug>& bug)
    : HelperTarget(farm), bug_(bug), icon_(load_icon("data/bugs/helper/attack_icon")) {
    plan(start);
}

Helper* HelperTargetAttackBug::helper() const {
    Game* game = farm_ ? farm_->game() : nullptr;
    return game ? game->helper().get() : nullptr;
}

// Assumes failure first: each early return leaves no_path_ set, and is_finished() then ends the
// task. Only a free cell near the pest together with a route to it clears the flag.
void HelperTargetAttackBug::plan(const WayMap::NodeIndex& start) {
    no_path_ = true;
    path_.clear();
    const boost::shared_ptr<Bug> bug = bug_.lock();
    if (!bug || !farm_) return;
    const WayMap& grid = farm_->grid_map();
    const Bug::PointF at = bug->position();
    const WayMap::NodeIndex cell = truncated_cell(grid, at.x, at.y);
    // A tenth of the click radius, rounded to the nearest whole number: 25 gives 2.5 + 0.5 = 3, so
    // the goal is searched with the bounds 3 and 6.
    const std::int32_t r = static_cast<std::int32_t>(static_cast<float>(bug->click_radius()) / 10.0f + 0.5f);
    WayMap::NodeIndex goal;
    if (find_free_node_near(grid, cell, r, r + 3, goal)) no_path_ = !plan_to(start, goal);
    // Remembered even when no route was found, because update() measures from this point how far
    // the pest has moved since the last planning.
    planned_x_ = at.x;
    planned_y_ = at.y;
}

// The skill and the bonus multiply: a skill of 1.2 with a bonus of 0.5 gives 1.8.
float HelperTargetAttackBug::speed_k() {
    const GameBonuses* bonuses = helper_bonuses(farm_);
    const float bonus = bonuses ? bonuses->percent_helper_speed_on_attack_bug : 0.0f;
    return helper_skill(farm_, "helper_attack_speed") * (1.0f + bonus);
}

// The pest is held weakly, so its removal elsewhere also ends the task. update() asks this again
// before it starts a bite.
bool HelperTargetAttackBug::is_finished() {
    const boost::shared_ptr<Bug> bug = bug_.lock();
    if (!bug || no_path_) return true;
    if (bug->is_dead() || bug->walk_ended() || !bug->alive() || !bug->is_targetable()) return true;
    return bug->is_caught();
}

void HelperTargetAttackBug::update(float /*seconds*/) {
    Helper* h = helper();
    if (!h || !farm_) return;
    // The fire breath, when it is due, at the first pest in the cone.
    if (h->fire_countdown() <= 0.0f) {
        // Loops over a copy of the list, and the first pest in the cone ends the loop, so one due
        // breath is started once however many pests stand there.
        const std::list<boost::shared_ptr<Bug>> pests = farm_->bugs();
        for (const auto& pest : pests) {
            if (!pest || !h->in_breath_cone(pest->position())) continue;
            h->breath_hit();
            h->restart_fire_breath();
            break;
        }
    }
    const boost::shared_ptr<Bug> bug = bug_.lock();
    if (!bug) return;
    WayMap& grid = farm_->grid_map();
    const Bug::PointF at = bug->position();
    const float moved_x = at.x - planned_x_;
    const float moved_y = at.y - planned_y_;
    // Planning again waits until the pest is more than 30 from where it was last planned for: a
    // move of 20 and 25 is about 32 and triggers it, while 18 and 24 is exactly 30 and does not.
    if (std::sqrt(moved_x * moved_x + moved_y * moved_y) > 30.0f) {
        // Taken as a copy before plan() clears path_. The new route starts at the front of the
        // remaining path, or at the helper's own cell when no path is left.
        const WayMap::NodeIndex start =
            path_.empty() ? truncated_cell(grid, h->position().x, h->position().y) : path_.front();
        // Both the helper's and the pest's grid marks are lifted while the route is searched, so
        // that their own cells don't count as obstacles, and are put back afterwards.
        h->unmark_grid();
        bug->release_grid_mark();
        plan(start);
        bug->update_grid_mark();
        h->mark_grid();
    }
    const float dx = at.x - h->position().x;
    const float dy = at.y - h->position().y;
    const float d = std::sqrt(dx * dx + dy * dy);
    // Sampled before a bite can start below, so playing tells whether an animation was already
    // running when this update began.
    const Animation3dSpot* spot = h->current_animations()[static_cast<std::size_t>(h->direction())].get();
    const bool playing = spot && spot->is_playing() && spot->has_animation();
    // In range and off cooldown: dropping the path stops the walk. It does not end the task, since
    // no_path_ stays false.
    if (h->attack_range() >= d && !is_finished() && h->attack_ready()) {
        path_.clear();
        if (!bug->walk_ended()) {
            biting_ = true;
            const WayMap::NodeIndex own = truncated_cell(grid, h->position().x, h->position().y);
            const WayMap::NodeIndex theirs = truncated_cell(grid, at.x, at.y);
            // In a shared cell the helper keeps its facing, because helper_direction_between()
            // would answer 4, up-left, for equal cells.
            if (own != theirs) h->set_direction(helper_direction_between(own, theirs));
            // A running animation is not restarted, and bite_done_ is reset only together with a
            // new one, so each animation lands at most one bite.
            if (!playing) {
                h->start_bite_animation();
                bite_done_ = false;
            }
        }
    }
    // Fetched again because the direction, and with it the spot, may have changed above.
    const Animation3dSpot* now = h->current_animations()[static_cast<std::size_t>(h->direction())].get();
    const float time = now ? now->time() : 0.0f;
    const float duration = now ? now->play_duration() : 0.0f;
    // A spot without an animation never advances: its bite lands at once.
    const bool half_played = !now || !now->has_animation() || time > duration * 0.5f;
    // The bite lands on the first update past the middle of the animation: with a duration of 0.8,
    // once the time exceeds 0.4.
    if (half_played && !bite_done_ && biting_) bite(*h);
    if (is_finished() && !playing) biting_ = false;
    // The bite is given up only when no animation was running, so one already under way can still
    // land after the pest has stepped out of range.
    if (h->attack_range() < d && !playing) biting_ = false;
}

void HelperTargetAttackBug::bite(Helper& h) {
    const boost::shared_ptr<Bug> bug = bug_.lock();
    Game* game = farm_ ? farm_->game() : nullptr;
    if (!bug) return;
    const float damage = helper_skill(farm_, "helper_attack") * h.bite_strength();
    const GameBonuses* bonuses = helper_bonuses(farm_);
    const float r1 = quill::kestrel::random_float(0.0f, 1.0f);
    // The bonus is a chance from 0 to 1: 0.2 against a roll of 0.15 is critical, and a bonus of 0
    // never is. The event is raised before the hit, while the pest still has its life, and the hit
    // then takes all of that life.
    if (bonuses && bonuses->percent_critical_helper_add > r1) {
        if (game) game->events().critical_attack(*bug);
        bug->take_hit(bug->life(), 1.0f, true);
    } else {
        bug->take_hit(damage, 1.0f, true);
    }
    quill::kestrel::play_sound_by_name("data/sounds/bug_hit", false, false);
    const float r2 = quill::kestrel::random_float(0.0f, 1.0f);
    // Rolled separately from the critical hit, and only a pest that survived the bite is affected.
    if (bonuses && bonuses->percent_helper_stun_bug > r2 && bug->life() > 0.0f) {
        bug->set_stun(false);
        if (game) game->events().bug_stunned(*bug);
    }
    // The killing hit raised the kill event and paid the helper's experience already.
    if (bug->life() <= 0.0f) biting_ = false;
    bite_done_ = true;
}

// --- Gather a prize or a dropped pest item ---

HelperTargetGatherPrize::HelperTargetGatherPrize(Farm* farm, const WayMap::NodeIndex& start,
                                                 const WayMap::NodeIndex& place,
                                                 const boost::shared_ptr<InventoryItem>& item, std::int32_t key)
    : HelperTarget(farm), item_(item), icon_(load_icon("data/bugs/helper/prize_icon")), key_(key) {
    path_found_ = plan_near(start, place);
}

float HelperTargetGatherPrize::speed_k() { return helper_skill(farm_, "helper_product_speed"); }

// The item's type decides where key_ is looked up: "dropped_item" among the farm's prizes,
// "bug_item" among its dropped items. Any other type ends the task at once. A prize with "water"
// in its name is left lying while the water storage is full.
bool HelperTargetGatherPrize::is_finished() {
    if (!path_found_ || !item_ || !farm_) return true;
    const std::string& type = item_->type_name();
    if (type == "dropped_item") {
        if (item_->name().find("water") != std::string::npos && helper_water_full(farm_)) return true;
        return !farm_->has_prize(key_);
    }
    if (type == "bug_item") return !farm_->has_dropped_item(key_);
    return true;
}

void HelperTargetGatherPrize::update(float /*seconds*/) {
    // The empty path can be read as arrival only because is_finished() also catches a route that
    // was never found.
    if (!path_.empty() || is_finished()) return;
    // is_finished() lets just two types through, so the else branch is always a "bug_item".
    if (item_->type_name() == "dropped_item") farm_->gather_prize_at(key_);
    else farm_->gather_dropped_item_at(key_);
}

// --- Gather every product of a plant ---

HelperTargetGatherProductOnVegetation::HelperTargetGatherProductOnVegetation(const WayMap::NodeIndex& start,
                                                                             const boost::shared_ptr<Vegetation>& plant)
    : HelperTarget(plant && plant->ridge() ? plant->ridge()->farm() : nullptr),
      plant_(plant),
      icon_(load_icon("data/bugs/helper/product_icon")) {
    if (farm_ && plant && plant->ridge())
        path_found_ = plan_near(start, farm_->grid_map().cell_of(plant->ridge()->center_position()));
}

// The bed must still hold this very plant. If it was removed or another grows in its place, the
// result is null and the task finishes.
Vegetation* HelperTargetGatherProductOnVegetation::growing_plant() const {
    const boost::shared_ptr<Vegetation> plant = plant_.lock();
    if (!plant || !plant->ridge() || plant->ridge()->vegetation() != plant) return nullptr;
    // The bed holds it, so it outlives this update.
    return plant.get();
}

float HelperTargetGatherProductOnVegetation::speed_k() { return helper_skill(farm_, "helper_product_speed"); }

bool HelperTargetGatherProductOnVegetation::is_finished() {
    const Vegetation* plant = path_found_ ? growing_plant() : nullptr;
    if (!plant || plant->is_dead() || !plant->product_on_vegetation().has_products()) return true;
    Game* game = farm_ ? farm_->game() : nullptr;
    return !game || helper_product_storage_full(*game);
}

void HelperTargetGatherProductOnVegetation::update(float /*seconds*/) {
    if (!path_.empty() || is_finished()) return;
    // farm_, the game and the plant need no null checks here, since is_finished() has just
    // returned false and it tests all three.
    Game* game = farm_->game();
    ProductOnVegetation& holder = growing_plant()->product_on_vegetation();
    // Copied: gathering takes products out of the slots.
    const std::vector<boost::shared_ptr<Product>> slots = holder.slots();
    // The index must stay the slot number because product_point() takes it, so empty slots are
    // skipped and not removed. Storage is asked anew for each product, as the ones gathered before
    // may have filled it.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const boost::shared_ptr<Product>& product = slots[i];
        if (!product || product->storage_full(*game)) continue;
        const ProductOnVegetation::PointF at = holder.product_point(static_cast<std::int32_t>(i));
        holder.gather(
            product,
            ProductOnVegetation::Point(static_cast<std::int32_t>(at.x + 0.5f), static_cast<std::int32_t>(at.y + 0.5f)),
            true);
    }
    farm_->product_storage().update_progress();
}

// --- Water a plant ---

HelperTargetPourVegetation::HelperTargetPourVegetation(Farm* farm, const WayMap::NodeIndex& start, Ridge* ridge)
    : HelperTarget(farm), ridge_(ridge), icon_(load_icon("data/bugs/helper/pour_icon")) {
    if (farm_ && ridge_) path_found_ = plan_near(start, farm_->grid_map().cell_of(ridge_->center_position()));
}

float HelperTargetPourVegetation::speed_k() { return helper_skill(farm_, "helper_pour_speed"); }

bool HelperTargetPourVegetation::is_finished() {
    if (!path_found_ || !ridge_ || !ridge_->vegetation()) return true;
    return !ridge_->vegetation()->wants_water();
}

// Watering takes several updates: the first one after arrival starts the animation, later ones
// wait for pour_ready(), and then the plant is watered. Walking or a finished task resets
// pouring_, so the sequence begins afresh.
void HelperTargetPourVegetation::update(float /*seconds*/) {
    if (!path_.empty()) {
        pouring_ = false;
        return;
    }
    if (is_finished()) {
        pouring_ = false;
        return;
    }
    Game* game = farm_->game();
    Helper* h = game ? game->helper().get() : nullptr;
    if (!h) return;
    if (!pouring_) {
        pouring_ = true;
        h->start_pour_animation();
        return;
    }
    if (!h->pour_ready()) return;
    ridge_->vegetation()->pour(false, true, false);
    // If the plant still wants water, the next update starts another full pour.
    pouring_ = false;
}

// --- Go home ---

HelperTargetGoHome::HelperTargetGoHome(Farm* farm, const WayMap::NodeIndex& start, Helper* helper)
    : HelperTarget(farm), helper_(helper), icon_(load_icon("data/bugs/helper/gohome_icon")) {
    if (!farm_) return;
    const WayMap& grid = farm_->grid_map();
    const std::int32_t w = grid.width();
    const std::int32_t h = grid.height();
    // Tries the second column from the right edge, from the middle row downward, and takes the
    // first cell with a route. On a 40 by 30 grid that is (38, 15), then (38, 16), down to (38,
    // 29). If none can be reached, the path stays empty.
    for (std::int32_t row = h / 2; row < h; ++row) {
        if (plan_to(start, WayMap::NodeIndex(w - 2, row))) break;
    }
    // Creating the task is enough to hide a helper that already starts in the last four columns,
    // which are 36 to 39 at width 40.
    if (start.column >= w - 4 && helper_) helper_->set_hidden(true);
}

// --- Walk to a random cell ---

HelperTargetWalk::HelperTargetWalk(Farm* farm, const WayMap::NodeIndex& start) : HelperTarget(farm) {
    if (!farm_) return;
    const WayMap& grid = farm_->grid_map();
    // The sizes are divisors in the remainders below, so zero must not get through.
    if (grid.width() <= 0 || grid.height() <= 0) return;
    // Up to 20 random cells are drawn. The first free one settles the choice even if no route
    // leads to it, and the path is then empty, as it is when all 20 are occupied.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const std::int32_t column = platform::rand() % grid.width();
        const std::int32_t row = platform::rand() % grid.height();
        if (!grid.is_free(column, row)) continue;
        plan_to(start, WayMap::NodeIndex(column, row));
        return;
    }
}

}  // namespace sun_vale
