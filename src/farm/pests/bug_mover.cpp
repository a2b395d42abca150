// A pest's walk over the farm's grid and its bites.
#include "farm/pests/bug_mover.h"

#include <cmath>
#include <utility>

#include "farm/base/visuals/directions.h"
#include "farm/field/farm.h"
#include "farm/field/path_search.h"
#include "farm/field/ridge.h"
#include "farm/pests/bug.h"
#include "farm/plants/vegetation.h"
#include "kestrel/sound/sound_functions.h"
#include "platform/random.h"
#include "quill/io/stream.h"

namespace sun_vale {

namespace {

// Moves one pest over the farm's grid and lets it bite. On each tick update weighs the follow
// point, an imposed target and a plant picked at random here; whichever wins is turned into a grid
// path that walk follows cell by cell, and on arrival attack_tick takes over. These steps share
// path_, target_point_, target_ridge_ and priority_. The pest's own mark has to come off the grid
// before cells are tested or paths searched, or the pest would stand in its own way, and it goes
// back on afterwards.
constexpr std::int32_t kBugMoverVersion = 5;
// Doubles as the number of attack sides and as the index that means none, so it must match the
// length of kMoverSteps.
constexpr int kNoAttackDirection = 8;
// Caps the walk towards a plant the pest picked itself; walks round an imposed point or the cursor
// pass -1 and rely on the box.
constexpr int kTargetWalkSteps = 100;
constexpr int kWanderTries = 20;
// Columns below this are not drawn by wander: on a grid 40 columns wide, rand() % 32 + 8 gives 8
// to 39.
constexpr std::int32_t kWanderLeftMargin = 8;

// One grid step for an attack side. Rows grow downwards, so "down" is +1. The table's order is the
// numbering that attack_direction_index returns and kFixedWalkOrder uses, so entries cannot be
// moved freely.
struct MoverStep {
    const char* name;
    int column;
    int row;
};

// Indexed by the attack side.
constexpr MoverStep kMoverSteps[] = {
    {"down", 0, 1},       {"up", 0, -1},        {"right", 1, 0},     {"left", -1, 0},
    {"down_left", -1, 1}, {"down_right", 1, 1}, {"up_left", -1, -1}, {"up_right", 1, -1},
};

// down, up, right, left: the order of walks round an imposed point.
constexpr int kFixedWalkOrder[] = {0, 1, 2, 3};

std::int32_t mover_round(float v) { return static_cast<std::int32_t>(v + 0.5f); }

}  // namespace

// The match is exact, case included. The 8 for an unknown name is skipped by choose_target and
// refused by walk_out.
int attack_direction_index(const std::string& name) {
    for (int i = 0; i < kNoAttackDirection; ++i)
        if (name == kMoverSteps[i].name) return i;
    return kNoAttackDirection;
}

BugMover::BugMover(Bug& bug) : bug_(bug) {}

BugMover::BugMover(Bug& bug, const PointF& start) : bug_(bug), position_(start), spawn_point_(start) {}

// The pest must still be able to answer farm() at this point, because the grid is reached through
// it.
BugMover::~BugMover() {
    stop_sound();
    if (bug_.farm()) remove_obstacle();
}

// Null while the pest has no farm; callers test for it before touching cells.
WayMap* BugMover::grid() const {
    Farm* farm = bug_.farm();
    return farm ? &farm->grid_map() : nullptr;
}

BugMover::PointF BugMover::cell_origin(const Cell& cell) const {
    const WayMap* map = grid();
    if (!map) return PointF(0.0f, 0.0f);
    const WayMap::Point origin = map->cell_origin(cell.column, cell.row);
    return PointF(static_cast<float>(origin.x), static_cast<float>(origin.y));
}

// Rounds to whole pixels first, since the grid works in integers; without a grid the result is a
// default cell.
BugMover::Cell BugMover::cell_of(const PointF& point) const {
    const WayMap* map = grid();
    return map ? map->cell_of(WayMap::Point(mover_round(point.x), mover_round(point.y))) : Cell();
}

void BugMover::remove_obstacle() {
    if (obstacle_id_ < 0) return;
    if (WayMap* map = grid()) map->remove_round_blocker(obstacle_id_);
    // The id is forgotten even when no grid could be told, so a second call does nothing.
    obstacle_id_ = -1;
}

void BugMover::add_obstacle() {
    // The old mark goes before the checks below, so a pest whose radius has become 0, or that has
    // lost its grid, ends up with none.
    remove_obstacle();
    WayMap* map = grid();
    const std::int32_t radius = bug_.obst_radius();
    if (!map || radius == 0) return;
    WayMap::Point centre(mover_round(position_.x), mover_round(position_.y));
    // A walking pest reserves the cell it is heading for, not the spot between cells where it
    // stands now.
    if (!path_.empty()) centre = map->cell_origin(path_.front().column, path_.front().row);
    obstacle_id_ = map->add_round_blocker(centre, radius);
}

void BugMover::stop_sound() {
    // The flag is kept apart from the id because a sound can count as started with an id below
    // zero; attack_tick then does not try to start it again at each bite.
    if (!attack_sound_started_) return;
    if (attack_sound_ >= 0) quill::kestrel::stop_sound(attack_sound_);
    attack_sound_ = -1;
    attack_sound_started_ = false;
}

void BugMover::clear_target() {
    target_ridge_ = nullptr;
    attacking_ = false;
    priority_ = 0;
    path_.clear();
}

// With the priority back at 0, the next imposed target of any priority above 0 can win in update.
void BugMover::drop_imposed_target() {
    bug_.forget_target();
    priority_ = 0;
}

// The step comes before the test, so the base cell itself is not tried. On success path_ and
// target_point_ describe the same end cell, which walk relies on when it sets the final position.
bool BugMover::walk_out(const PointI& base, std::int32_t width, std::int32_t height, int direction_index, int max_steps,
                        const Cell& start) {
    const WayMap* map = grid();
    if (!map || direction_index < 0 || direction_index >= kNoAttackDirection) return false;
    const MoverStep& step = kMoverSteps[direction_index];
    const std::int32_t half_w = width / 2;
    const std::int32_t half_h = height / 2;
    Cell cell = map->cell_of(WayMap::Point(base.x, base.y));
    // The box ends every walk; the grid's size bounds one that would run off it all the same.
    const int grid_limit = map->width() + map->height() + 1;
    GridPath found;
    for (int n = 0; (max_steps < 0 || n < max_steps) && n < grid_limit + (half_w + half_h) + 1; ++n) {
        cell.column += step.column;
        cell.row += step.row;
        // A free cell alone is not enough: one that no path reaches from the start is passed over
        // and the walk goes on outwards.
        if (map->is_free(cell.column, cell.row)) {
            const WayMap::Point origin = map->cell_origin(cell.column, cell.row);
            target_point_ = PointI(origin.x, origin.y);
            if (find_grid_path(found, *map, start, cell)) {
                path_.assign(found.begin(), found.end());
                return true;
            }
        }
        const WayMap::Point o = map->cell_origin(cell.column, cell.row);
        // The box is tested after the cell, so the first cell beyond the edge still gets its
        // chance. With base.y 100 and height 40 a downward walk ends at the first origin below
        // 121. A diagonal walk ends as soon as either axis is past.
        const bool past_down = step.row > 0 && o.y - 1 > base.y + half_h;
        const bool past_up = step.row < 0 && o.y + 1 < base.y - half_h;
        const bool past_right = step.column > 0 && o.x - 1 > base.x + half_w;
        const bool past_left = step.column < 0 && o.x + 1 < base.x - half_w;
        if (past_down || past_up || past_right || past_left) return false;
    }
    return false;
}

// The order is fixed, so a free place below the point is preferred to one above, right or left,
// even if that one is nearer.
bool BugMover::walk_out_in_order(const PointI& base, std::int32_t width, std::int32_t height, const Cell& start) {
    for (int index : kFixedWalkOrder)
        if (walk_out(base, width, height, index, -1, start)) return true;
    return false;
}

bool BugMover::offers_wanted(const Vegetation& plant) const {
    for (const std::string& kind : bug_.wanted_products())
        if (plant.has_product(kind)) return true;
    return false;
}

// Both halves are needed: a pest keeps a plant without the wanted product as long as no other
// plant offers one, otherwise it would change its mind on every tick.
bool BugMover::target_unwanted() const {
    if (bug_.wanted_products().empty() || !target_ridge_ || !target_ridge_->vegetation()) return false;
    Farm* farm = bug_.farm();
    if (!farm) return false;
    bool farm_offers = false;
    for (const auto& ridge : farm->ridges()) {
        if (ridge && ridge->vegetation() && offers_wanted(*ridge->vegetation())) {
            farm_offers = true;
            break;
        }
    }
    return farm_offers && !offers_wanted(*target_ridge_->vegetation());
}

// Picks a random plant and one side to approach it from. On failure target_ridge_ is null again,
// so a later update draws anew.
void BugMover::choose_target() {
    Farm* farm = bug_.farm();
    if (!farm) return;
    std::vector<Ridge*> attackable;
    std::vector<Ridge*> wanted;
    for (const auto& ridge : farm->ridges()) {
        if (!ridge || !ridge->vegetation()) continue;
        const Vegetation& plant = *ridge->vegetation();
        if (plant.can_attack()) attackable.push_back(ridge.get());
        // Tested apart from can_attack(), so a plant offering a wanted product is listed whether
        // or not it can be attacked.
        if (offers_wanted(plant)) wanted.push_back(ridge.get());
    }
    // A single wanted plant is enough to shut out all the merely attackable ones.
    const std::vector<Ridge*>& list = wanted.empty() ? attackable : wanted;
    if (list.empty()) return;
    target_ridge_ = list[std::size_t(platform::rand()) % list.size()];
    const Ridge::Point anchor = target_ridge_->center_position();
    const Ridge::Dimensions size = target_ridge_->dimensions();
    const Cell start = cell_of(position_);
    remove_obstacle();
    std::vector<int> sides;
    for (const std::string& name : bug_.attack_directions()) sides.push_back(attack_direction_index(name));
    // Shuffles in place by swapping each entry with one at an index from 0 to i; a list of one or
    // none is left as it is.
    for (std::size_t i = 1; i < sides.size(); ++i) std::swap(sides[i], sides[std::size_t(platform::rand()) % (i + 1)]);
    for (int side : sides) {
        if (side == kNoAttackDirection) continue;
        if (walk_out(PointI(anchor.x, anchor.y), size.width, size.height, side, kTargetWalkSteps, start)) {
            add_obstacle();
            return;
        }
        // Only the first known side after the shuffle is tried; names that gave 8 do not use up
        // that try.
        break;
    }
    target_ridge_ = nullptr;
    add_obstacle();
}

void BugMover::go_to_imposed_ridge() {
    target_ridge_ = bug_.target_object();
    remove_obstacle();
    // The imposed target may be null by now; the box is then whatever default dimensions give, and
    // the walk still starts from the pest's target point.
    const Ridge::Dimensions size = target_ridge_ ? target_ridge_->dimensions() : Ridge::Dimensions();
    finish_walk_out(walk_out_in_order(bug_.target_point(), size.width, size.height, cell_of(position_)));
}

void BugMover::finish_walk_out(bool found) {
    if (!found) {
        target_ridge_ = nullptr;
        drop_imposed_target();
    }
    add_obstacle();
}

// The box is 0 by 0, so the pest ends beside the cursor's cell, at most a step or so away in each
// direction.
void BugMover::go_to_cursor() {
    remove_obstacle();
    const WayMap* map = grid();
    Cell start = cell_of(position_);
    // Starting from the cell the pest is already heading for keeps it from turning back in the
    // middle of a step.
    if (map && !path_.empty() && map->is_free(path_.front().column, path_.front().row)) start = path_.front();
    finish_walk_out(walk_out_in_order(follow_point_, 0, 0, start));
}

void BugMover::wander() {
    const WayMap* map = grid();
    // Guards the two remainders below: a width of 8 or less, or no rows, would mean a division by
    // zero or a negative range.
    if (!map || map->width() <= kWanderLeftMargin || map->height() <= 0) return;
    remove_obstacle();
    const Cell start = cell_of(position_);
    GridPath found;
    // If no try finds a free and reachable cell, path_ stays empty and the next idle update draws
    // again.
    for (int i = 0; i < kWanderTries; ++i) {
        const Cell cell(platform::rand() % (map->width() - kWanderLeftMargin) + kWanderLeftMargin,
                        platform::rand() % map->height());
        if (!map->is_free(cell.column, cell.row) || !find_grid_path(found, *map, start, cell)) continue;
        const WayMap::Point origin = map->cell_origin(cell.column, cell.row);
        target_point_ = PointI(origin.x, origin.y);
        path_.assign(found.begin(), found.end());
        break;
    }
    add_obstacle();
}

// Needs a path that is not empty, which update checks. One call may pass several cells, as the
// distance left over at each cell is spent on the next leg.
void BugMover::walk(float seconds) {
    remove_obstacle();
    Farm* farm = bug_.farm();
    const WayMap* map = grid();
    float step = seconds * static_cast<float>(bug_.speed()) * (farm ? farm->bug_speed_factor() : 1.0f);
    quill::math::Vector2<float> delta = cell_origin(path_.front()) - position_;
    for (;;) {
        const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y);
        // The length test keeps the division off zero when the pest already stands on the cell.
        if (length >= step && length > 0.0f) {
            position_.x += delta.x * (step / length);
            position_.y += delta.y * (step / length);
            add_obstacle();
            return;
        }
        // With a step of 10 and 4 left to the cell, the pest lands on it and has 6 for the next
        // leg.
        step -= length;
        const Cell reached = path_.front();
        position_ = cell_origin(reached);
        path_.pop_front();
        if (path_.empty()) break;
        const Cell& next = path_.front();
        const PointF from = cell_origin(reached);
        const PointF to = cell_origin(next);
        direction_ = direction_between(PointI(mover_round(from.x), mover_round(from.y)),
                                       PointI(mover_round(to.x), mover_round(to.y)));
        // The grid may have changed since the path was found. The path is cleared before
        // add_obstacle so that the new mark lies round the pest and not on the blocked cell.
        if (!map || !map->is_free(next.column, next.row)) {
            path_.clear();
            target_ridge_ = nullptr;
            drop_imposed_target();
            add_obstacle();
            return;
        }
        delta = to - position_;
    }
    position_ = PointF(static_cast<float>(target_point_.x), static_cast<float>(target_point_.y));
    add_obstacle();
    // On arrival the pest turns from its stopping cell towards the ridge's centre; both points go
    // through the grid first, so the direction is that between two cell origins.
    if (target_ridge_ && !no_attack_on_arrival_ && map) {
        attacking_ = true;
        const Cell from = map->cell_of(WayMap::Point(target_point_.x, target_point_.y));
        const Ridge::Point anchor = target_ridge_->center_position();
        const Cell to = map->cell_of(WayMap::Point(anchor.x, anchor.y));
        const WayMap::Point a = map->cell_origin(from.column, from.row);
        const WayMap::Point b = map->cell_origin(to.column, to.row);
        direction_ = direction_between(PointI(a.x, a.y), PointI(b.x, b.y));
    }
}

// Goes through its cases in order: no plant to attack, a wanted product to take, a cooldown to
// wait out, and last the bite.
void BugMover::attack_tick(float seconds) {
    Vegetation* plant = target_ridge_ ? target_ridge_->vegetation().get() : nullptr;
    if (!plant || !plant->can_attack()) {
        stop_sound();
        attacking_ = false;
        return;
    }
    if (!bug_.wanted_products().empty() && offers_wanted(*plant)) {
        plant->take_products();
        // Once satisfied, the pest skips the whole target part of update and only walks, wanders
        // or stops.
        satisfied_ = satisfied_copy_ = true;
        target_ridge_ = nullptr;
        drop_imposed_target();
        attacking_ = false;
        return;
    }
    // The tick that brings the timer to 0 does not bite: 0.1 left and 0.25 passed gives 0, and the
    // bite comes on the next tick.
    if (bug_.attack_timer() > 0.0f) {
        const float left = bug_.attack_timer() - seconds;
        bug_.set_attack_timer(left < 0.0f ? 0.0f : left);
        return;
    }
    attack_event_ = true;
    // The first tick against a new ridge only tells the pest which ridge it is on; sound and
    // damage start with the next, when both pointers agree.
    if (bug_.target_ridge() == target_ridge_) {
        if (!attack_sound_started_) {
            attack_sound_ = quill::kestrel::play_sound_by_name("data/sounds/bug_attack_" + bug_.name(), false, false);
            attack_sound_started_ = true;
        }
        plant->take_damage(bug_.attack());
        bug_.set_attack_timer(bug_.attack_speed());
    } else {
        bug_.set_target_ridge(target_ridge_);
    }
    if (bug_.can_destroy_product() && target_ridge_->vegetation()) target_ridge_->vegetation()->destroy_products();
    // The pest's own ridge is cleared along with the mover's, so neither keeps aiming at the dead
    // plant.
    if (plant->is_dead()) {
        target_ridge_ = nullptr;
        drop_imposed_target();
        attacking_ = false;
        bug_.set_target_ridge(nullptr);
    }
}

// Order of rank: the follow point sets a path, an imposed target of higher priority can override
// it, and a plant of the pest's own choice comes last.
void BugMover::update(float seconds) {
    if (stopped_ || cant_attack_) return;
    if (!satisfied_) {
        bool following = false;
        Farm* farm = bug_.farm();
        if (farm && farm->enciting_mode()) {
            const float dx = static_cast<float>(follow_point_.x) - position_.x;
            const float dy = static_cast<float>(follow_point_.y) - position_.y;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float click = static_cast<float>(bug_.click_radius());
            // Follows only within a ring: with a click radius of 25 and an enciting radius of 100,
            // distances between 25 and 125 count. An imposed target switches following off.
            if (d < click + farm->enciting_radius() && d > click && !bug_.target_object()) {
                // A new path is searched only when the point has moved; otherwise each tick would
                // repeat the search.
                if (follow_point_ != last_followed_) {
                    last_followed_ = follow_point_;
                    stop_sound();
                    attacking_ = false;
                    go_to_cursor();
                    target_ridge_ = nullptr;
                }
                following = true;
            }
        }
        // The comparison is strict, so the same target does not restart the walk on every tick.
        if (bug_.target_object() && bug_.target_priority() > priority_) {
            attacking_ = false;
            // Set before the walk is searched, because a failed search puts the priority back to
            // 0.
            priority_ = bug_.target_priority();
            go_to_imposed_ridge();
        } else if (!following && (!target_ridge_ || !target_ridge_->vegetation() || target_unwanted())) {
            attacking_ = false;
            if (seeks_targets_) choose_target();
        }
        if (attacking_) {
            attack_tick(seconds);
            return;
        }
        stop_sound();
    }
    if (!path_.empty()) {
        walk(seconds);
        return;
    }
    // In this class only load can clear stopped_ again, so the pest stays put from here on.
    if (!target_ridge_ && stop_when_idle_) stopped_ = true;
    else if (can_wander_) wander();
}

void BugMover::save(quill::io::OStream& out) const {
    out.write_int(kBugMoverVersion);
    out.write_int(position_.x);
    out.write_int(position_.y);
    out.write_int(obstacle_id_);
    out.write_bool(no_attack_on_arrival_);
    out.write_int(spawn_point_.x);
    out.write_int(spawn_point_.y);
    // load reads the flags from a list in this same order; a change to one list has to be made in
    // both.
    for (bool flag : {satisfied_, satisfied_copy_, can_wander_, seeks_targets_, stopped_, stop_when_idle_, cant_attack_,
                      reserved_flag_})
        out.write_bool(flag);
    out.write_int(priority_);
}

void BugMover::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_coordinate(position_.x, "pest's position");
    in.read_coordinate(position_.y, "pest's position");
    in.read_int(obstacle_id_);
    in.read_bool(no_attack_on_arrival_);
    in.read_coordinate(spawn_point_.x, "pest's spawn point");
    in.read_coordinate(spawn_point_.y, "pest's spawn point");
    for (bool* flag : {&satisfied_, &satisfied_copy_, &can_wander_, &seeks_targets_, &stopped_, &stop_when_idle_,
                       &cant_attack_, &reserved_flag_})
        in.read_bool(*flag);
    in.read_int(priority_);
    // Path and target are not in the record, so the pest starts idle and update picks a goal
    // again.
    path_.clear();
    target_ridge_ = nullptr;
    attacking_ = false;
}

}  // namespace sun_vale
