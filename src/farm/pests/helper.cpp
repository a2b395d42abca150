// The helper creature: settings, hunger, walking, clicks, animations, drawing and its record.
#include "farm/pests/helper.h"

#include <cmath>
#include <exception>
#include <list>

#include "farm/base/creature_animation_set.h"
#include "farm/base/sv_resource_manager.h"
#include "farm/base/visuals/animation3d_spot.h"
#include "farm/field/farm.h"
#include "farm/field/free_cell.h"
#include "farm/pests/bug.h"
#include "farm/pests/helper_target.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "farm/rules/user.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/sound/sound_functions.h"
#include "platform/random.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// Runs the helper creature on a farm. update is the hub: it advances the breath, lets the target
// list choose a goal, walks the goal's path, moves the animations on and counts hunger down.
// Clicks, feeding and whistling only set stopwatches, hunger or targets, whose effect shows in
// later calls. The helper holds a round mark on the farm's grid, renewed after each move, and is
// without a game or bonuses while it has no farm. Facing is a number from 0 to 7 that indexes the
// animation arrays and the breath angles.
constexpr std::int32_t kHelperRecordVersion = 5;
// load_animations runs through the states from 0 up to this count, so a new state needs a number
// below it and a name in state_name.
constexpr std::int32_t kHelperStateCount = 5;
// Breath angles of the eight directions, in degrees.
constexpr std::int32_t kBreathAngles[8] = {0, 180, 90, 270, 45, 135, 315, 225};

// A draw of 32767 gives exactly 1, so refill_hunger can reach the upper end of its range.
float helper_random_draw() { return static_cast<float>(platform::rand()) / 32767.0f; }

// Cuts the fraction: (7, 7) is 9.89 away and gives 9. in_breath_cone does its triangle arithmetic
// on these whole numbers.
std::int32_t truncated_distance(std::int32_t dx, std::int32_t dy) {
    return static_cast<std::int32_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

void play_helper_sound(const char* name) { quill::kestrel::play_sound_by_name(name, false, false); }

}  // namespace

Helper::Helper(const StopwatchClock& clock)
    : clock_(clock),
      click_stopwatch_(clock),
      whistle_stopwatch_(clock),
      boost_stopwatch_(clock),
      targets_(this, clock) {
    // Has to come first: the breath interval and the particle description used below are both
    // filled by it.
    read_settings();
    fire_countdown_ = interval_fire_breath_;
    emitter_ = std::make_shared<quill::kestrel::hgeParticleSystem>(particle_info_, 0.0f);
    // Keeps the breath silent until breath_hit fires it.
    emitter_->stop(true);
    emitter_->set_additive(true);
}

Helper::~Helper() = default;

// Null without a farm. Callers then fall back to neutral values, such as a bonus of 0.
Game* Helper::game() const { return farm_ ? farm_->game() : nullptr; }

// Each setting is read with a default and handed an updater for the same field.
void Helper::read_settings() {
    using quill::properties::make_property_value_updater;
    using quill::properties::make_value_updater;
    settings_ = std::make_shared<quill::kestrel::KestrelPropertyHolder>("root/common/helper", true);
    quill::kestrel::KestrelPropertyHolder& h = *settings_;
    // Points arrive as text. The field's present value is passed along as the fallback for
    // parsing, and the pointer is captured by value, so it outlives this function's locals.
    const auto point_updater = [](PointI* field) {
        return make_property_value_updater<std::string>([field](const std::string& text) {
            *field = quill::kestrel::KestrelPropertyHolder::parse_point(text, *field);
        });
    };
    speed_ = h.get_int("speed", 100, make_value_updater(&speed_));
    radius_ = h.get_int("radius", 25, make_value_updater(&radius_));
    attack_ = h.get_float("attack", 1.0f, make_value_updater(&attack_));
    attack_period_ = h.get_float("attack_period", 0.5f, make_value_updater(&attack_period_));
    attack_range_ = h.get_float("attack_range", 75.0f, make_value_updater(&attack_range_));
    start_skill_prob_ = h.get_float("start_skill_prob", 0.05f, make_value_updater(&start_skill_prob_));
    per_level_skill_prob_ = h.get_float("per_level_skill_prob", 0.05f, make_value_updater(&per_level_skill_prob_));
    icon_offset_ = h.get_point("icon_offset", PointI(3, -47), point_updater(&icon_offset_));
    click_radius_ = h.get_int("click_radius", 25, make_value_updater(&click_radius_));
    hunger_min_ = h.get_int("hunger_min", 25, make_value_updater(&hunger_min_));
    hunger_max_ = h.get_int("hunger_max", 70, make_value_updater(&hunger_max_));
    radius_breath_ = h.get_int("radius_breath", 100, make_value_updater(&radius_breath_));
    size_breath_ = h.get_int("size_breath", 20, make_value_updater(&size_breath_));
    interval_fire_breath_ = h.get_float("interval_fire_breath", 15.0f, make_value_updater(&interval_fire_breath_));
    breath_offset_ = h.get_point("breath_offset", PointI(0, 0), point_updater(&breath_offset_));
    breath_attack_ = h.get_float("breath_attack", 1.0f, make_value_updater(&breath_attack_));
    // Must be read before the particle description, as set_particle_info looks the image up by
    // this id.
    particle_image_id_ = h.get_string("particile_image", "", make_value_updater(&particle_image_id_));
    // The updater goes through set_particle_info and not straight to a field, so a changed path is
    // parsed and reaches the emitter too.
    set_particle_info(h.get_string(
        "particile_info", "",
        make_property_value_updater<std::string>([this](const std::string& text) { set_particle_info(text); })));
    pour_time_ = h.get_float("pour_time", 1.0f, make_value_updater(&pour_time_));
    start_level_size_ = h.get_int("start_level_size", 0, make_value_updater(&start_level_size_));
    end_level_size_ = h.get_int("end_level_size", 20, make_value_updater(&end_level_size_));
    start_helper_size_ = h.get_float("start_helper_size", 0.6f, make_value_updater(&start_helper_size_));
    end_helper_size_ = h.get_float("end_helper_size", 1.0f, make_value_updater(&end_helper_size_));
}

void Helper::set_particle_info(const std::string& path) {
    if (path.empty()) return;
    if (SVResourceManager::has_instance())
        particle_image_ = SVResourceManager::instance().get_image("common", particle_image_id_);
    try {
        // A temporary system is built only to parse the file. particle_info_ is assigned after
        // that has worked, so an exception leaves the old description whole.
        const quill::kestrel::hgeParticleSystem read(path, particle_image_.get(), 0.0f);
        particle_info_ = read.info();
    } catch (const std::exception&) {
        // A missing or short description leaves the breath as it was.
        return;
    }
    // During construction there is no emitter yet, and the constructor passes the description to
    // it; later changes go to the living one here.
    if (emitter_) emitter_->info() = particle_info_;
}

// The fraction of y is cut: a y of 350.7 gives 10350, so the priority grows as the helper moves
// down.
std::int32_t Helper::draw_priority() { return static_cast<std::int32_t>(position_.y) + 10000; }

// Values outside 0 to 7 are ignored, because direction_ is used as an index without further
// checks.
void Helper::set_direction(std::int32_t direction) {
    if (direction >= 0 && direction < 8) direction_ = direction;
}

float Helper::scale() const {
    if (level_ > end_level_size_) return end_helper_size_;
    if (level_ < start_level_size_) return start_helper_size_;
    // The range is measured over the end level, as the data is tuned for; 0 would divide by zero.
    if (end_level_size_ == 0) return end_helper_size_;
    // With the default settings, level 5 gives 0.6 + 5 / 20 * 0.4 = 0.7.
    return start_helper_size_ + static_cast<float>(level_ - start_level_size_) / static_cast<float>(end_level_size_) *
                                    (end_helper_size_ - start_helper_size_);
}

// Turns the one configured offset to suit the facing; the halves are whole-number divisions. An
// offset of (30, 20) becomes (-30, -10) for direction 0 and (15, 20) for direction 2.
Helper::PointI Helper::emitter_offset() const {
    const std::int32_t ox = breath_offset_.x;
    const std::int32_t oy = breath_offset_.y;
    switch (direction_) {
    case 0: return PointI(-ox, -oy / 2);
    case 1: return PointI(ox, oy / 2);
    case 2: return PointI(ox / 2, oy);
    case 3: return PointI(ox / 2, -oy);
    case 4: return PointI(-ox, oy);
    case 5: return PointI(ox, oy);
    case 6: return PointI(-ox, -oy);
    default: return PointI(ox, -oy);
    }
}

void Helper::update(float seconds) {
    if (!animations_loaded_) load_animations();
    // The level is copied from the game on each update, so scale() works on the last copy.
    if (Game* g = game()) level_ = g->helper_level();
    fire_countdown_ -= seconds;
    if (emitter_) {
        // The particles run at twice the game's pace.
        emitter_->update(seconds * 2.0f);
        const PointI offset = emitter_offset();
        emitter_->move_to(position_.x + static_cast<float>(offset.x), position_.y + static_cast<float>(offset.y), true);
        // The breath hurts pests on each update in which a particle is still alive, not once per
        // shot.
        if (emitter_->alive_count() > 0) fire_breath();
        // The breath state lasts until the emitter has stopped and its last particle is gone;
        // until then current_state keeps showing the fire animation.
        if (fire_breath_active_ && !emitter_->is_running() && emitter_->alive_count() == 0) fire_breath_active_ = false;
    }
    if (fire_countdown_ < 0.0f) fire_countdown_ = 0.0f;
    // Above this the breath and its countdown go on even for a hidden helper; hunger, walking and
    // animation stand still.
    if (hidden_) return;
    if (attack_cooldown_ > 0.0f) attack_cooldown_ -= seconds;
    targets_.update(seconds);
    if (HelperTarget* target = targets_.current()) {
        if (!target->path().empty()) walk(seconds);
    }
    const Spots& spots = current_animations();
    for (const auto& spot : spots)
        if (spot) spot->update(seconds);
    if (const auto& spot = spots[static_cast<std::size_t>(direction_)])
        spot->set_position(
            quill::kestrel::BasicSpot::Point(static_cast<int>(position_.x), static_cast<int>(position_.y)));
    // Exactly zero is the signal for a refill. The comparison is sound because attach, feed and
    // the exhaustion branch below assign 0 outright.
    if (hunger_ == 0.0f) {
        refill_hunger();
        if (Game* g = game()) g->events().helper_without_water(*this);
    }
    // An exhausted helper has its hunger refilled above but does not use it up; in this code
    // attach is what clears the flag.
    if (exhausted_) return;
    hunger_ -= seconds;
    if (hunger_ <= 0.0f) {
        exhausted_ = true;
        // The target goes before the mark does, so no path is left to walk on the next update.
        targets_.drop();
        hunger_ = 0.0f;
        unmark_grid();
    } else if (!wants_water_ && hunger_ < hunger_full_ * 0.5f) {
        wants_water_ = true;
        if (Game* g = game()) g->events().helper_wants_water(*this);
    }
    if (pour_cooldown_ > 0.0f) {
        pour_cooldown_ -= seconds;
        if (pour_cooldown_ < 0.0f) pour_cooldown_ = 0.0f;
    }
}

void Helper::refill_hunger() {
    wants_water_ = false;
    const float r = helper_random_draw();
    // With the defaults a draw of 0.5 gives 25 + 0.5 * 45 = 47.5 seconds, or 475 at difficulty 0.
    hunger_ = static_cast<float>(hunger_min_) + r * static_cast<float>(hunger_max_ - hunger_min_);
    const Game* g = game();
    if (g && g->difficulty() == 0) hunger_ *= 10.0f;
    // Taken after the difficulty factor, so the half that triggers the wish for water fits the
    // real amount.
    hunger_full_ = hunger_;
}

// Hunger of 0 makes the first update draw a fresh amount. The farm has to be set before
// place_randomly, which needs its grid.
void Helper::attach(Farm* farm) {
    farm_ = farm;
    hunger_ = 0.0f;
    hidden_ = false;
    exhausted_ = false;
    place_randomly();
}

void Helper::detach() {
    // Must come before farm_ is cleared, as the grid is reached through it.
    unmark_grid();
    targets_.drop();
    farm_ = nullptr;
}

void Helper::set_hidden(bool hidden) {
    // Set before the grid calls because mark_grid refuses a hidden helper.
    hidden_ = hidden;
    if (hidden) unmark_grid();
    else mark_grid();
}

WayMap::NodeIndex Helper::cell() const {
    if (!farm_) return WayMap::NodeIndex();
    return farm_->grid_map().cell_of(
        WayMap::Point(static_cast<std::int32_t>(position_.x + 0.5f), static_cast<std::int32_t>(position_.y + 0.5f)));
}

void Helper::mark_grid() {
    unmark_grid();
    // A helper gone home holds no cell.
    if (!farm_ || hidden_) return;
    WayMap& grid = farm_->grid_map();
    HelperTarget* target = targets_.current();
    // While walking, the helper holds the cell it is heading for, otherwise the place where it
    // stands.
    if (target && !target->path().empty()) {
        const WayMap::NodeIndex& first = target->path().front();
        grid_mark_ = grid.add_round_blocker(grid.cell_origin(first.column, first.row), radius_);
    } else {
        grid_mark_ = grid.add_round_blocker(
            WayMap::Point(static_cast<std::int32_t>(position_.x + 0.5f), static_cast<std::int32_t>(position_.y + 0.5f)),
            radius_);
    }
}

void Helper::unmark_grid() {
    if (farm_ && grid_mark_ != -1) farm_->grid_map().remove_round_blocker(grid_mark_);
}

void Helper::place_randomly() {
    if (!farm_) return;
    const WayMap& grid = farm_->grid_map();
    if (grid.width() <= 0 || grid.height() <= 0) return;
    // Gives up after twenty taken cells; the helper then keeps its old position and gets no new
    // mark.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const std::int32_t column = platform::rand() % grid.width();
        const std::int32_t row = platform::rand() % grid.height();
        if (!grid.is_free(column, row)) continue;
        const WayMap::Point origin = grid.cell_origin(column, row);
        position_ = PointF(static_cast<float>(origin.x), static_cast<float>(origin.y));
        mark_grid();
        return;
    }
}

// Numbers the facings 0 left, 1 right, 2 up, 3 down, 4 up-left, 5 up-right, 6 down-left, 7
// down-right, with rows growing downwards. Only the signs of the differences count, so the cells
// need not be neighbours. Equal cells give 4.
std::int32_t helper_direction_between(const WayMap::NodeIndex& a, const WayMap::NodeIndex& b) {
    if (a == b) return 4;
    if (a.column == b.column) return b.row > a.row ? 3 : 2;
    if (a.row == b.row) return b.column > a.column ? 1 : 0;
    if (b.row > a.row) return b.column > a.column ? 7 : 6;
    return b.column > a.column ? 5 : 4;
}

void Helper::walk(float seconds) {
    if (hidden_ || !farm_) return;
    HelperTarget* target = targets_.current();
    if (!target) return;
    // The helper's own mark would make the cells it is about to enter look taken.
    unmark_grid();
    WayMap& grid = farm_->grid_map();
    HelperPath& path = target->path();
    if (path.empty()) {
        mark_grid();
        return;
    }
    // A factor of 1 with the boost is 1.5; at speed 100 over 0.1 seconds that is 15 pixels, and a
    // farm bonus of 0.2 makes it 18. The game's bonus multiplies that result again.
    float step = target->speed_k();
    if (is_boosted()) step += 0.5f;
    step *= static_cast<float>(speed_) * seconds;
    if (farm_->bonuses()) step *= 1.0f + farm_->bonuses()->helper_speed_per_add;
    const Game* g = game();
    if (g && g->bonuses()) step *= 1.0f + g->bonuses()->percent_helper_speed_add;

    // Held by reference, so the replacement found below is written into the path itself.
    WayMap::NodeIndex& first = path.front();
    if (!grid.is_free(first.column, first.row)) {
        WayMap::NodeIndex found;
        if (!find_free_node_near(grid, first, 0, 5, found)) {
            path.clear();
            mark_grid();
            return;
        }
        first = found;
    }
    WayMap::Point goal = grid.cell_origin(first.column, first.row);
    float dx = static_cast<float>(goal.x) - position_.x;
    float dy = static_cast<float>(goal.y) - position_.y;
    for (;;) {
        const float length = std::sqrt(dx * dx + dy * dy);
        // Equality stops here too, so the cell stays in the path and is taken off on the next
        // call. The inner test avoids dividing by zero when the helper is already there.
        if (step <= length) {
            if (length > 0.0f) {
                position_.x += dx / length * step;
                position_.y += dy / length * step;
            }
            mark_grid();
            return;
        }
        // What is left of the step carries over: 15 with 6 to go reaches the cell and leaves 9 for
        // the next leg.
        step -= length;
        position_ = PointF(static_cast<float>(goal.x), static_cast<float>(goal.y));
        const WayMap::NodeIndex reached = path.front();
        path.pop_front();
        if (path.empty()) {
            mark_grid();
            return;
        }
        const WayMap::NodeIndex& next = path.front();
        // The facing changes only when a cell is reached, so the leg to a path's first cell keeps
        // the earlier one.
        set_direction(helper_direction_between(reached, next));
        // A later cell that is taken ends the path at once; the search for a nearby free one is
        // made only for the first cell of a call.
        if (!grid.is_free(next.column, next.row)) {
            path.clear();
            mark_grid();
            return;
        }
        goal = grid.cell_origin(next.column, next.row);
        dx = static_cast<float>(goal.x) - position_.x;
        dy = static_cast<float>(goal.y) - position_.y;
    }
}

bool Helper::can_be_clicked() const {
    if (wants_water_ || exhausted_) return false;
    const Game* g = game();
    const float b = g && g->bonuses() ? g->bonuses()->percent_decreas_time_to_robin_candle : 0.0f;
    // A bonus of 0.2 shortens the wait from 15000 to 12000 milliseconds, and the time passed must
    // be more than that.
    const std::int64_t wait = 15000 - static_cast<std::int64_t>(std::lround(15000.0f * b));
    return click_stopwatch_.elapsed_ms() > wait;
}

// Restarts two clocks: one holds back the next click, the other starts the boost that is_boosted
// measures.
void Helper::on_click() {
    click_stopwatch_.restart();
    play_helper_sound("data/sounds/helper_click");
    boost_stopwatch_.restart();
}

bool Helper::is_boosted() const {
    const Game* g = game();
    const float b = g && g->bonuses() ? g->bonuses()->percent_increas_time_robin_candle_effect : 0.0f;
    // A bonus of 0.4 stretches the boost from 5000 to 7000 milliseconds.
    return boost_stopwatch_.elapsed_ms() < 5000 + static_cast<std::int64_t>(std::lround(5000.0f * b));
}

void Helper::feed() {
    play_helper_sound("data/sounds/helper_click");
    // Does not fill anything itself: the next update of a visible helper sees the zero and draws a
    // new amount.
    hunger_ = 0.0f;
}

bool Helper::can_whistle() const { return whistle_stopwatch_.elapsed_ms() > 1000; }

void Helper::whistle() {
    whistle_stopwatch_.restart();
    play_helper_sound("data/sounds/whistle_to_helper");
    // Clears the way for a new choice of target; an exhausted helper hears the sound only.
    if (!exhausted_) targets_.reset();
}

void Helper::fire_attack() {
    // Shares the whistle's stopwatch, so can_whistle stays false for a second after a fire attack
    // as well.
    whistle_stopwatch_.restart();
    play_helper_sound("data/sounds/robin_fire_attack");
    if (!exhausted_) targets_.reset();
}

// --- Attacks ---

float Helper::bite_strength() const {
    const Game* g = game();
    const float bonus = g && g->bonuses() ? g->bonuses()->percent_helper_attack_add : 0.0f;
    // An attack of 1 with a bonus of 0.25 gives 1.25, and 2.5 while boosted.
    const float strength = attack_ + bonus * attack_;
    return is_boosted() ? strength * 2.0f : strength;
}

void Helper::start_bite_animation() {
    // Cooldown and animation get the same length, so one bite plays through in one attack period.
    attack_cooldown_ = attack_period_;
    // All the directions restart together and update moves them on together, so a turn during the
    // bite does not begin it again.
    for (const auto& spot : animations(eat_state)) {
        if (!spot) continue;
        spot->set_play_duration(attack_period_);
        spot->stop();
        spot->restart();
    }
}

void Helper::start_pour_animation() {
    pour_cooldown_ = pour_time_;
    for (const auto& spot : animations(pour_state)) {
        if (!spot) continue;
        spot->set_play_duration(pour_time_);
        spot->stop();
        spot->restart();
    }
}

void Helper::restart_fire_breath() {
    const Game* g = game();
    const float farm_bonus = farm_ && farm_->bonuses() ? farm_->bonuses()->helper_sp_attack_per_add : 0.0f;
    const float interval_bonus = g && g->bonuses() ? g->bonuses()->percent_helper_fire_attack_interval_decress : 0.0f;
    // Both reductions are shares of the base interval and do not compound: 15 with 0.1 and 0.2
    // gives 15 - 1.5 - 3 = 10.5 seconds. update only counts this down to 0.
    fire_countdown_ =
        interval_fire_breath_ - farm_bonus * interval_fire_breath_ - interval_bonus * interval_fire_breath_;
    for (const auto& spot : animations(fire_state)) {
        if (!spot) continue;
        // Stretches the fire animation over the emitter's lifetime.
        if (emitter_) spot->set_play_duration(emitter_->info().lifetime);
        spot->stop();
        spot->restart();
    }
}

// Compares whole-number sides of the triangle formed by helper, pest and the breath's far tip, and
// takes the angle at the helper.
bool Helper::in_breath_cone(const PointF& pest) const {
    const std::int32_t hx = static_cast<std::int32_t>(position_.x + 0.5f);
    const std::int32_t hy = static_cast<std::int32_t>(position_.y + 0.5f);
    const std::int32_t px = static_cast<std::int32_t>(pest.x + 0.5f);
    const std::int32_t py = static_cast<std::int32_t>(pest.y + 0.5f);
    const std::int32_t a = truncated_distance(px - hx, py - hy);
    // The range is exclusive: a pest at exactly radius_breath_ is out.
    if (a >= radius_breath_) return false;
    // A pest under the helper is inside whatever the direction.
    if (a == 0) return true;
    // The table holds the angle opposite to the facing, hence the added 180: direction 0 points to
    // 180 degrees, which is left. 0.0175 turns degrees into radians, roughly.
    const float theta = static_cast<float>(kBreathAngles[direction_] + 180) * 0.0175f;
    const float tip_x = position_.x + static_cast<float>(radius_breath_) * std::cos(theta);
    const float tip_y = position_.y + static_cast<float>(radius_breath_) * std::sin(theta);
    const std::int32_t tx = static_cast<std::int32_t>(tip_x + 0.5f);
    const std::int32_t ty = static_cast<std::int32_t>(tip_y + 0.5f);
    const std::int32_t b = truncated_distance(tx - hx, ty - hy);
    const std::int32_t c = truncated_distance(tx - px, ty - py);
    if (b == 0) return false;
    // Law of cosines. Helper at (100, 100) facing right with radius 100, pest at (150, 120): a is
    // 53, b is 100, c is 53, the cosine is about 0.943 and the angle 19 degrees.
    double cosine = static_cast<double>(a * a + b * b - c * c) / (2.0 * a * b);
    // Truncated distances can leave the triangle rule; the angle is then 0 or 180 degrees.
    if (cosine > 1.0) cosine = 1.0;
    if (cosine < -1.0) cosine = -1.0;
    const std::int32_t angle = static_cast<std::int32_t>(std::acos(cosine) * 57.295 + 0.5);
    // size_breath_ is the full opening, so half of it lies on each side: with 20, the 19 degrees
    // above are outside.
    return angle <= size_breath_ / 2;
}

void Helper::breath_hit() {
    if (emitter_) {
        // Uses the same table and half turn as in_breath_cone, so the particles fly where the
        // pests are hit.
        emitter_->info().direction = static_cast<float>(kBreathAngles[direction_] + 180) * 0.017453292f;
        const PointI offset = emitter_offset();
        emitter_->move_to(position_.x + static_cast<float>(offset.x), position_.y + static_cast<float>(offset.y));
        emitter_->fire();
    }
    play_helper_sound("data/sounds/robin_fire_breath_hit");
    // Switches the fire animation on; update takes the flag back once the particles are gone.
    fire_breath_active_ = true;
}

void Helper::fire_breath() {
    Game* g = game();
    if (!farm_) return;
    const float skill = g && g->user() ? g->user()->skills().skill_k("helper_attack") : 1.0f;
    const float add = g && g->bonuses() ? g->bonuses()->percent_helper_fire_attack_add : 0.0f;
    // A skill factor of 1.5 on an attack of 1 gives 1.5, and a bonus of 0.2 raises it to 1.8.
    float damage = skill * breath_attack_;
    damage = damage + add * damage;
    // Copied: a kill may add pests to the farm's list.
    const std::list<boost::shared_ptr<Bug>> pests = farm_->bugs();
    for (const auto& pest : pests) {
        if (!pest || !in_breath_cone(pest->position())) continue;
        // A killing hit raises the kill event and pays the experience itself; a pest already
        // dead is not hit again.
        pest->take_hit(damage, 1.0f, false);
    }
}

// --- Animations ---

const char* Helper::state_name(std::int32_t state) {
    // These names are also the keys for the animation sets and the property nodes under "anims",
    // so they must agree with the data.
    switch (state) {
    case move_state: return "move";
    case stand_state: return "stand";
    case pour_state: return "pour";
    case eat_state: return "eat";
    case fire_state: return "fire";
    default: return "";
    }
}

void Helper::load_animations() {
    animations_loaded_ = true;
    quill::kestrel::KestrelPropertyHolder node("root/bugs/helper", "bugs");
    const std::string folder = node.get_string("folder", "helper");
    const PointI at(static_cast<std::int32_t>(position_.x), static_cast<std::int32_t>(position_.y));
    for (std::int32_t state = 0; state < kHelperStateCount; ++state) {
        const std::string name = state_name(state);
        const CreatureAnimationSet::Animations* set = nullptr;
        // Without a resource manager the set stays null, and spots without an animation are still
        // made.
        if (SVResourceManager::has_instance())
            set = &SVResourceManager::instance().animation_set(name).directions("helper", folder, false, "bugs");
        quill::kestrel::KestrelPropertyHolder anim("root/bugs/helper/anims/" + name, "bugs");
        const float play_time = anim.get_float("play_time", 1.0f);
        const bool loop = anim.get_bool("loop", true);
        anim.get_bool("additive", false);
        Spots spots;
        // Eight spots are made even if the set holds fewer, so any facing finds one in a loaded
        // state.
        for (std::size_t d = 0; d < 8; ++d) {
            auto spot = std::make_shared<Animation3dSpot>();
            if (set && d < set->size()) spot->set_animation((*set)[d]);
            spot->set_position(quill::kestrel::BasicSpot::Point(at.x, at.y));
            spot->set_play_duration(play_time);
            spot->set_looped(loop);
            spot->restart();
            spots[d] = std::move(spot);
        }
        animations_[state] = std::move(spots);
    }
}

// The breath outranks the target's own animation. A state that has no animations falls back to
// standing or moving.
Helper::AnimationState Helper::current_state() {
    HelperTarget* target = targets_.current();
    const AnimationState fallback = target && target->path().empty() ? stand_state : move_state;
    AnimationState state = fallback;
    if (fire_breath_active_) state = fire_state;
    else if (target && target->animation_kind() == 1) state = pour_state;
    else if (target && target->animation_kind() == 2) state = eat_state;
    return has_animations(state) ? state : fallback;
}

const Helper::Spots& Helper::animations(AnimationState state) {
    // Static, because the caller gets a reference that has to outlive this call.
    static const Spots no_spots{};
    if (!animations_loaded_) load_animations();
    const auto found = animations_.find(state);
    return found != animations_.end() ? found->second : no_spots;
}

const Helper::Spots& Helper::current_animations() {
    if (!animations_loaded_) load_animations();
    return animations(current_state());
}

void Helper::draw(Brio::Graphics& g) {
    if (!animations_loaded_) load_animations();
    if (hidden_) return;
    const float drawn_scale = scale();
    if (emitter_) emitter_->render(g);
    if (const auto& spot = current_animations()[static_cast<std::size_t>(direction_)]) {
        spot->render().scale = drawn_scale;
        // The three directions with a leftward part are drawn mirrored.
        spot->render().set_mirrored(direction_ == 0 || direction_ == 4 || direction_ == 6);
        spot->draw(g);
    }
    if (HelperTarget* target = targets_.current()) {
        if (Brio::Image* icon = target->icon())
            g.DrawImage(icon, static_cast<std::int32_t>(position_.x + 0.5f) + icon_offset_.x,
                        static_cast<std::int32_t>(position_.y + 0.5f) + icon_offset_.y);
    }
}

// --- Record ---

void Helper::save(quill::io::OStream& out) const {
    // The fields have no names in the record: load must read them in this order, and a new one
    // belongs at the end under a higher version.
    out.write_int(kHelperRecordVersion);
    out.write_int(position_.x);
    out.write_int(position_.y);
    out.write_int(grid_mark_);
    out.write_int(direction_);
    out.write_bool(exhausted_);
    out.write_int(hunger_);
    out.write_int(hunger_full_);
    out.write_int(radius_breath_);
    out.write_int(size_breath_);
    out.write_int(interval_fire_breath_);
    out.write_int(fire_countdown_);
    out.write_int(breath_attack_);
    out.write_bool(fire_breath_active_);
}

void Helper::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_coordinate(position_.x, "helper's position");
    in.read_coordinate(position_.y, "helper's position");
    in.read_int(grid_mark_);
    in.read_int(direction_);
    in.read_bool(exhausted_);
    // Each version added fields, and an older record leaves the rest at their settings: version 2
    // brings hunger and breath size but no interval, countdown or breath attack.
    if (version > 0) {
        in.read_seconds(hunger_, "helper's hunger");
        in.read_seconds(hunger_full_, "helper's full hunger");
    }
    if (version > 1) {
        in.read_int(radius_breath_);
        in.read_int(size_breath_);
    }
    if (version > 2) {
        in.read_seconds(interval_fire_breath_, "helper's breath interval");
        in.read_seconds(fire_countdown_, "helper's breath countdown");
    }
    if (version > 3) in.read_amount(breath_attack_, "helper's breath attack");
    if (version > 4) in.read_bool(fire_breath_active_);
    // direction_ indexes arrays of eight, so a number out of range is replaced before anything
    // uses it.
    if (direction_ < 0 || direction_ > 7) direction_ = 1;
    // Builds the spots anew, at the position just read.
    load_animations();
}

}  // namespace sun_vale
