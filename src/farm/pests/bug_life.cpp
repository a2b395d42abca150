// A pest's animations, arrival, per-frame step, drawing and hit test.
#include <boost/smart_ptr/make_shared.hpp>

#include <cmath>

#include "farm/base/creature_animation_set.h"
#include "farm/base/sv_resource_manager.h"
#include "farm/base/visuals/animation3d_spot.h"
#include "farm/base/visuals/aura.h"
#include "farm/base/visuals/effects_object.h"
#include "farm/base/visuals/interface_utils.h"
#include "farm/field/farm.h"
#include "farm/field/free_cell.h"
#include "farm/field/ridge.h"
#include "farm/pests/bug.h"
#include "farm/pests/bug_behaviour.h"
#include "farm/pests/bug_shadow.h"
#include "farm/plants/vegetation.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "framework/host/image_host.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/config/config_value.h"
#include "kestrel/gui/particles/particle_system.h"
#include "kestrel/math/engine_random.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/sound/sound_functions.h"
#include "platform/random.h"

namespace sun_vale {

namespace {

// Builds a pest's animations, brings it onto the field, steps and draws it, and tests clicks
// against its picture. A table maps each state to variants, each holding one spot for every one of
// eight facings; state_shown picks the state from the pest's flags, and stepping, drawing and hit
// testing all read the spot it leads to. A changed flag therefore changes all three together.
// Taking another form goes through build_animations again, so the tables must be ready before
// arrival and behaviours use them.
const quill::kestrel::ConfigValueReadOnly<bool> debug_draw_bugs_value("debug/@debug_draw_bugs", false);
const quill::kestrel::ConfigValueReadOnly<bool> debug_draw_prior_value("debug/@debug_draw_prior", false);

constexpr char kBugLifeManager[] = "bugs";
// The facings 0 to 7 index a Directions array; 8 lies just past its end, so a facing has to be
// checked before it is used as an index.
constexpr int kNoDirection = 8;
constexpr int kStartEffectDraws = 100;
constexpr int kRandomArrivalTries = 11;
constexpr std::int32_t kStartEffectPriority = 8000;
// Colour operation that adds the vertex colour to the texture.
constexpr std::int32_t kAddTintColourOp = 7;

// Adds a half and cuts off the fraction: 2.4 gives 2 and 2.5 gives 3. The cut goes toward zero, so
// this is nearest-rounding for values from 0 up.
std::int32_t life_round(float v) { return static_cast<std::int32_t>(v + 0.5f); }

// Mirrored left to right: left, left_up, left_down.
bool faces_left(int direction) { return direction == 0 || direction == 4 || direction == 6; }

// One shared empty set lets entries_of return a reference even when nothing is found. Its spots
// are null, which is why callers test each spot.
const Bug::Directions& empty_bug_directions() {
    static const Bug::Directions none{};
    return none;
}

}  // namespace

Bug::PointI Bug::rounded_position() const {
    const PointF p = position();
    return PointI(life_round(p.x), life_round(p.y));
}

// Fills all eight facings for one animation key. Without a resource manager, or with a shorter
// set, the spots are still made but carry no animation, so indexing stays valid.
void Bug::build_spots(const std::string& key, bool reflected, Directions& out) {
    quill::kestrel::KestrelPropertyHolder node("root/bugs/" + name_, kBugLifeManager);
    std::string folder = node.get_string("folder", name_);
    if (reflected) folder += "/reflect";
    const CreatureAnimationSet::Animations* set = nullptr;
    if (SVResourceManager::has_instance())
        set = &SVResourceManager::instance().animation_set(key).directions(name_, folder, reflected, "bugs");
    quill::kestrel::KestrelPropertyHolder anim("root/bugs/" + name_ + "/anims/" + key, kBugLifeManager);
    // A slowed pest plays its animation longer: base speed 40 and speed 20 give a ratio of 2, so a
    // 1 second animation takes 2. At speed 0 the ratio is 0, which avoids the division.
    const float ratio = speed_ != 0 ? static_cast<float>(base_speed_) / static_cast<float>(speed_) : 0.0f;
    const PointI at = rounded_position();
    for (int d = 0; d < 8; ++d) {
        auto spot = std::make_shared<Animation3dSpot>();
        if (set && std::size_t(d) < set->size()) spot->set_animation((*set)[std::size_t(d)]);
        spot->set_position(quill::kestrel::BasicSpot::Point(at.x, at.y));
        // The settings may override the animation's own length; a spot without an animation falls
        // back to 1 second.
        const float own = spot->has_animation() ? spot->render().play_time() : 1.0f;
        const float play_time = anim.get_float("play_time", own);
        const bool loop = anim.get_bool("loop", true);
        anim.get_bool("additive", false);
        out[std::size_t(d)].change_draw_priority = anim.get_int("change_draw_priority", 0);
        spot->set_play_duration(play_time * ratio);
        spot->set_looped(loop);
        spot->restart();
        out[std::size_t(d)].spot = std::move(spot);
    }
}

// Adds a key as one more variant of a state, or rebuilds it in place if the state already has it.
// A rebuilt key gets new spots that start from the beginning.
void Bug::add_to_table(AnimationTable& table, const std::string& state, const std::string& key, bool reflected) {
    const auto found = table.find(state);
    if (found == table.end()) {
        StateEntry& entry = table[state];
        build_spots(key, reflected, entry.variants[key]);
        entry.names[0] = key;
        entry.current = 0;
        return;
    }
    StateEntry& entry = found->second;
    // Must be read before build_spots, because variants[key] in that call creates the entry.
    const bool known = entry.variants.count(key) != 0;
    build_spots(key, reflected, entry.variants[key]);
    // The new variant is already counted here: after "hit" and then "hit_1" the size is 2, so
    // "hit_1" gets index 1. choose_variant relies on the indices running from 0 without gaps.
    if (!known) entry.names[static_cast<std::int32_t>(entry.variants.size()) - 1] = key;
    entry.current = quill::kestrel::random_int(0, static_cast<int>(entry.variants.size()) - 1);
}

void Bug::add_animation(const std::string& state, const std::string& key) {
    add_to_table(animations_, state, key, false);
    if (have_reflect_) add_to_table(reflect_animations_, state, key, true);
}

void Bug::remove_animation(const std::string& state) { animations_.erase(state); }

// The old walk is removed first, or it would stay as a second variant and could be picked at
// random. The key is kept because update rebuilds the walk whenever the speed changes.
void Bug::set_walk_animation(const std::string& key) {
    walk_key_ = key;
    remove_animation("move");
    add_animation("move", key);
}

// Only moves the index; the caller restarts the spots if the animation has to begin anew. An
// unknown state is left alone.
void Bug::choose_variant(const std::string& state) {
    const auto found = animations_.find(state);
    if (found == animations_.end() || found->second.variants.empty()) return;
    found->second.current = quill::kestrel::random_int(0, static_cast<int>(found->second.variants.size()) - 1);
}

// Goes from the state to its current index, from there to a key and then to the spots. A gap at
// any step gives the empty set.
const Bug::Directions& Bug::entries_of(const AnimationTable& table, std::string_view state) const {
    const auto found = table.find(state);
    if (found == table.end()) return empty_bug_directions();
    const StateEntry& entry = found->second;
    const auto name = entry.names.find(entry.current);
    if (name == entry.names.end()) return empty_bug_directions();
    const auto variant = entry.variants.find(name->second);
    return variant != entry.variants.end() ? variant->second : empty_bug_directions();
}

const Bug::Directions& Bug::animations(const std::string& state) const { return entries_of(animations_, state); }

// The order of the tests is the priority: a caught pest shows "move" whatever else is set, and
// "hit" hides "dead" until hit_ is cleared. The table is passed in because "reincorn" and "dead"
// count only if that table has them, and a reflection skips the standing test.
std::string_view Bug::state_shown(const AnimationTable& table, bool reflection) const {
    if (caught_) return "move";
    if (can_upgrade_ && time_to_upgrade_ == 0.0f) return "upgrade";
    if (born_) return "born";
    if (standing_ && !reflection) return "stand";
    if (hit_ && !unstoppable_) return "hit";
    if (life_ == 0.0f && table.find(std::string_view("reincorn")) != table.end()) return "reincorn";
    if (life_ == 0.0f && table.find(std::string_view("dead")) != table.end()) return "dead";
    if (mover_.has_path()) return "move";
    if (mover_.is_attacking() && eating_) return "eat";
    return "stand";
}

const Bug::Directions& Bug::current_animations() const {
    return entries_of(animations_, state_shown(animations_, false));
}

// Null when the mover has no facing or the state has no spot. A result that is not null proves
// that the facing lies in 0 to 7.
Animation3dSpot* Bug::shown_spot() const {
    const int d = mover_.direction();
    if (d < 0 || d >= 8) return nullptr;
    return current_animations()[std::size_t(d)].spot.get();
}

// Looks at the chosen variant in the present facing only. Without a facing it answers false, so
// is_dead then takes a death animation as finished.
bool Bug::state_playing(const std::string& state) const {
    const int d = mover_.direction();
    if (d < 0 || d >= 8) return false;
    const Animation3dSpot* spot = animations(state)[std::size_t(d)].spot.get();
    return spot && spot->is_playing();
}

void Bug::on_death_anims(bool on) {
    have_death_anims_ = on;
    if (on) add_animation("dead", "dead");
}

// The flag makes update hold the pest back until the "born" animation has ended.
void Bug::on_born_anims(bool on) {
    born_ = on;
    if (on) add_animation("born", "born");
}

void Bug::attach_move_animations(quill::kestrel::a3d::AnimationRender* render, const std::string& object_name) {
    for (const DirectionEntry& entry : animations("move"))
        if (entry.spot && render) entry.spot->render().attach(render, object_name);
}

void Bug::detach_move_animations() {
    for (const DirectionEntry& entry : animations("move"))
        if (entry.spot) entry.spot->render().detach();
}

// The "stand" set alone stands for all the others here.
bool Bug::animations_cached(const std::string& name) {
    return SVResourceManager::has_instance() &&
           SVResourceManager::instance().animation_set("stand").has_animations(name);
}

void Bug::init() {
    set_type(name_);
    // Cleared before the build so that no variant of an earlier kind stays for choose_variant to
    // pick.
    animations_.clear();
    build_animations();
}

void Bug::attach_to_farm(Farm* farm) {
    // Must come first: build_animations needs the farm to find a landing cell and skips the random
    // arrival without one.
    farm_ = farm;
    bind_life_cycle_keys();
    build_animations();
    read_item_sets();
    if (aura_) {
        aura_spot_ = aura_->make_animation();
        aura_speed_k_ = aura_->speed_k();
    }
    add_animation("move", walk_key_);
    add_animation("eat", "eat");
    load_stun_render();
}

void Bug::load_animations() {
    add_animation("move", walk_key_);
    add_animation("stand", "stand");
    add_animation("eat", "eat");
    settings_holder_ = std::make_shared<quill::kestrel::KestrelPropertyHolder>("root/bugs/" + name_, kBugLifeManager);
    const std::int32_t hits = settings_holder_->get_int("hits_anims_count", 0);
    bind_life_cycle_keys();
    // A count of 2 loads "hit", "hit_1" and "hit_2", and a count of 0 still loads the plain one.
    // The second bound stops the loop after index 100, however large the setting.
    for (std::int32_t i = 0; i <= hits && i <= 100; ++i)
        add_animation("hit", i == 0 ? "hit" : "hit_" + std::to_string(i));
    const std::int32_t bites = settings_holder_->get_int("attack_anims_count", 0);
    for (std::int32_t i = 0; i <= bites && i <= 100; ++i)
        add_animation("eat", i == 0 ? "eat" : "eat_" + std::to_string(i));
    if (have_death_anims_) {
        const std::int32_t deaths = settings_holder_->get_int("dead_anims_count", 0);
        for (std::int32_t i = 0; i <= deaths && i <= 100; ++i)
            add_animation("dead", i == 0 ? "dead" : "dead_" + std::to_string(i));
        on_death_anims(true);
    }
    if (!reincorn_.empty()) add_animation("reincorn", "reincorn");
    if (can_upgrade_) add_animation("upgrade", "upgrade");
}

// The order matters: arrive_randomly measures the "stand" animation, so the tables are loaded
// before it, and the behaviours start last, when the pest has its animations and its place.
void Bug::build_animations() {
    load_animations();
    if (SVResourceManager::has_instance())
        target_image_ = SVResourceManager::instance().get_image("common", "data/bugs/target");
    if (start_effect_) land_start_effect();
    if (random_arrive_ && farm_) arrive_randomly();
    for (const auto& behaviour : behaviours_)
        if (behaviour) behaviour->start();
}

void Bug::land_start_effect() {
    start_effect_object_ = boost::make_shared<EffectsObject>("bugs/" + name_);
    const PointF from = position();
    WayMap* grid = farm_ ? &farm_->grid_map() : nullptr;
    PointF landing = from;
    if (grid) {
        // The draws are bounded: with no free cell within reach the pest lands on its own cell.
        WayMap::NodeIndex cell = grid->cell_of(WayMap::Point(life_round(from.x), life_round(from.y)));
        bool landed = false;
        for (int n = 0; n < kStartEffectDraws && !landed; ++n) {
            const float angle = static_cast<float>(quill::kestrel::random_int(0, 360));
            // The distance lies between half the radius and the whole of it: a radius of 100 gives
            // 50 to 100, so each draw aims away from the starting point.
            const float distance = static_cast<float>(quill::kestrel::random_int(effect_radius_ / 2, effect_radius_));
            const PointF p = utils::point_on_circle(from, distance, angle);
            WayMap::NodeIndex near = grid->cell_of(WayMap::Point(life_round(p.x), life_round(p.y)));
            find_free_node_near(*grid, near, 0, effect_radius_, near);
            // The search result is not used; the cell it left in near is checked directly instead.
            if (grid->is_free(near.column, near.row)) {
                cell = near;
                landed = true;
            }
        }
        const WayMap::Point origin = grid->cell_origin(cell.column, cell.row);
        landing = PointF(static_cast<float>(origin.x), static_cast<float>(origin.y));
    }
    start_effect_object_->set_points(EffectsObject::Vector(from.x, from.y),
                                     EffectsObject::Vector(landing.x, landing.y));
    // The pest itself moves to the landing point at once. Until the effect has finished, update
    // and draw handle the effect in its place.
    mover_.set_position(landing);
}

void Bug::arrive_randomly() {
    // Taken off before the move and put back after the loop, so that the obstacle follows the
    // final place. Every way out of the loop must reach add_obstacle.
    mover_.remove_obstacle();
    WayMap& grid = farm_->grid_map();
    // Stays all zero without a "stand" animation; the four corners below then fall together on the
    // cell's origin.
    quill::kestrel::a3d::FrameBox box{};
    const Animation3dSpot* stand = animations("stand")[1].spot.get();
    if (stand && stand->has_animation()) box = stand->animation()->dimensions(0.0f);
    Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    const int width = host ? host->GetAppWidth() : 640;
    const int height = host ? host->GetAppHeight() : 480;
    // If all 11 tries fail, the pest keeps the position it had.
    for (int n = 0; n < kRandomArrivalTries; ++n) {
        const int x = quill::kestrel::random_int(0, width);
        const int y = quill::kestrel::random_int(0, height);
        WayMap::NodeIndex cell = grid.cell_of(WayMap::Point(x, y));
        if (!find_free_node_near(grid, cell, 0, grid.width(), cell)) continue;
        const WayMap::Point p = grid.cell_origin(cell.column, cell.row);
        bool on_plant = false;
        for (const auto& ridge : farm_->ridges()) {
            if (!ridge || !ridge->vegetation()) continue;
            const float corners[4][2] = {
                {box.left, box.top}, {box.right, box.top}, {box.left, box.bottom}, {box.right, box.bottom}};
            // One corner of the standing picture on a ridge with a plant is enough to reject the
            // cell.
            for (const auto& c : corners) {
                if (ridge->hit_test(Ridge::Point(p.x + static_cast<int>(c[0]), p.y + static_cast<int>(c[1]))))
                    on_plant = true;
            }
        }
        if (on_plant) continue;
        mover_.set_position(PointF(static_cast<float>(p.x), static_cast<float>(p.y)));
        break;
    }
    mover_.add_obstacle();
}

void Bug::change_form(const std::string& kind) {
    // Held here across set_type and apply_aura and put back afterwards, so the new form goes on
    // with the same aura picture.
    const std::shared_ptr<Animation3dSpot> aura_picture = aura_spot_;
    const std::int32_t former_exp = exp_;
    set_type(kind);
    // Experience adds up over the forms: a pest worth 10 that turns into one worth 15 pays 25 when
    // killed.
    exp_ += former_exp;
    apply_aura(aura_);
    aura_spot_ = aura_picture;
    // Reaching zero life switched this off, so a reborn pest has to be made a target again.
    targetable_ = true;
    build_animations();
}

// One frame, with the early returns in order of precedence: caught, changing form, start effect,
// birth, killed. Each return but the one for a paused game refreshes the cached draw key first,
// and a new one should do the same.
void Bug::update(float seconds) {
    if (farm_ && farm_->game() && farm_->game()->is_paused()) return;
    // A normal speed of 40 with a slow factor of 0.25 gives 40 - 10 = 30.
    const std::int32_t slowed = normal_speed_ - life_round(static_cast<float>(normal_speed_) * *slow_factor_);
    if (slowed != speed_) {
        speed_ = slowed;
        // Play times are worked out from the speed when spots are built, so the walk and the bite
        // are rebuilt, but only in a frame where the speed differs.
        add_animation("move", walk_key_);
        add_animation("eat", "eat");
    }
    if (life_ == 0.0f) standing_ = false;
    if (produce_bugs_) {
        produce_timer_ -= seconds;
        if (produce_timer_ < 0.0f) {
            queue_births();
            // Has to follow queue_births, which sets this timer to 0.
            produce_timer_ = time_to_produce_bug_;
        }
    }
    // The queued kinds come out one per interval, not all in one frame.
    if (!pending_bugs_.empty()) {
        pending_timer_ -= seconds;
        if (pending_timer_ < 0.0f) {
            place_next_birth();
            pending_timer_ = produce_every_;
        }
    }
    const PointI at = rounded_position();
    // A caught pest only plays its animation: the birth timers above still run, but behaviours,
    // upgrade, movement and death handling are skipped.
    if (caught_) {
        if (Animation3dSpot* spot = shown_spot()) {
            spot->update(seconds);
            spot->set_position(quill::kestrel::BasicSpot::Point(at.x, at.y));
        }
        cache_draw_key();
        return;
    }
    if (can_upgrade_ && time_to_upgrade_ > 0.0f) {
        time_to_upgrade_ -= seconds;
        // Clamped to exactly 0 because state_shown and the form change below compare with 0. A
        // small negative rest would keep the upgrade from ever showing.
        if (time_to_upgrade_ < 0.0f) time_to_upgrade_ = 0.0f;
    }
    for (const auto& behaviour : behaviours_)
        if (behaviour) behaviour->update(seconds);
    // The countdown first brings up the "upgrade" animation, and the form changes once that has
    // stopped. The frame ends there, since the rest would go on with values taken from the former
    // kind.
    if (can_upgrade_ && time_to_upgrade_ == 0.0f && !upgrade_to_.empty() && !state_playing("upgrade")) {
        quill::kestrel::play_sound_by_name("data/sounds/bug_changing", false, false);
        change_form(upgrade_to_);
        cache_draw_key();
        return;
    }
    // While the effect runs the pest does not walk, bite or take up hits, though births and
    // behaviours above go on.
    if (start_effect_object_ && !start_effect_object_->is_finished()) {
        start_effect_object_->update(seconds);
        cache_draw_key();
        return;
    }
    if (born_) {
        if (state_playing("born")) {
            mover_.set_can_wander(false);
            if (Animation3dSpot* spot = shown_spot()) {
                spot->update(seconds);
                spot->set_position(quill::kestrel::BasicSpot::Point(at.x, at.y));
            }
            hit_ = false;
            targetable_ = false;
        }
        // Asked again because the update just above may have ended the animation; the pest is then
        // released in this same frame.
        if (!state_playing("born")) {
            born_ = false;
            targetable_ = true;
            mover_.set_can_wander(!cant_walk_);
            killed_ = false;
            if (Animation3dSpot* spot = shown_spot()) spot->set_position(quill::kestrel::BasicSpot::Point(at.x, at.y));
        } else {
            cache_draw_key();
            return;
        }
    }
    if (killed_) {
        cache_draw_key();
        return;
    }
    // A hit taken between frames shows from here on. It stays pending through the early returns
    // above.
    if (hit_pending_) {
        hit_ = true;
        hit_pending_ = false;
    }
    // A pest that is hit, standing or out of life stays where it is; an unstoppable one walks on
    // through hits.
    if ((!hit_ || unstoppable_) && !standing_ && life_ > 0.0f) mover_.update(seconds);
    // Read again because the mover may just have moved the pest; the earlier value would leave the
    // pictures one step behind.
    const PointI now = rounded_position();
    if (aura_spot_) {
        const auto& shift = aura_ ? aura_->offset() : quill::math::Vector2<float>();
        aura_spot_->set_position(
            quill::kestrel::BasicSpot::Point(now.x + life_round(shift.x), now.y + life_round(shift.y)));
        aura_spot_->update(seconds);
    }
    if (mover_.direction() == kNoDirection) mover_.set_can_wander(false);
    if (mover_.attack_event()) {
        eating_ = true;
        choose_variant("eat");
        for (const auto& entry : animations("eat"))
            if (entry.spot) entry.spot->restart();
        // Cleared so that one bite restarts the animation once and not in every frame.
        mover_.clear_attack_event();
    }
    Animation3dSpot* spot = shown_spot();
    if (spot) {
        spot->update(seconds);
        spot->set_position(quill::kestrel::BasicSpot::Point(now.x, now.y));
        if (have_reflect_) {
            // Valid as an index because shown_spot returned a spot.
            const int d = mover_.direction();
            const Directions& reflection = entries_of(reflect_animations_, state_shown(reflect_animations_, true));
            // The reflection copies the time and is not stepped itself, so the two pictures cannot
            // drift apart.
            if (Animation3dSpot* mirror = reflection[std::size_t(d)].spot.get()) mirror->set_time(spot->time());
        }
    }
    if (eating_ && (!spot || !spot->is_playing())) eating_ = false;
    // The hit state lasts as long as the shown animation. With no spot it ends at once, so the
    // pest cannot hang in it.
    if (hit_ && (!spot || !spot->is_playing())) hit_ = false;
    if (life_ <= 0.0f && has_animation("reincorn") && !state_playing("reincorn")) {
        quill::kestrel::play_sound_by_name("data/sounds/bug_changing", false, false);
        // Emptied so that the variants of the old form do not mix with those change_form loads.
        animations_.clear();
        change_form(reincorn_);
        cache_draw_key();
        return;
    }
    if (life_ <= 0.0f) {
        life_ = 0.0f;
        hit_ = false;
        // state_shown tests the upgrade before "dead", so a dying pest has to give it up.
        can_upgrade_ = false;
        // Called for its effect: it runs on_killed once the death animation is over.
        is_dead();
    }
    // The stun clock runs only while no hit is showing, so a hit puts it off. Being set here,
    // standing_ holds the mover back from the next frame on.
    if (stun_time_ > 0.0f && !hit_ && life_ > 0.0f) {
        standing_ = true;
        stun_time_ -= seconds;
        if (stun_render_) stun_render_->update(seconds);
    } else {
        standing_ = false;
    }
    const bool dead = is_dead();
    // "stand" comes before "dead" in state_shown, so a pest without life must not be left
    // standing.
    if (dead || dead != death_handled_ || life_ <= 0.0f) standing_ = false;
    if (particles_) particles_->update(seconds);
    cache_draw_key();
}

// Sorts by the height on the field: at y 300 with a change of 20 the result is 320, while a
// running start effect at y 300 gives 8300. Without a facing it is the plain y.
std::int32_t Bug::draw_priority() {
    if (start_effect_object_ && !start_effect_object_->is_finished())
        return static_cast<std::int32_t>(start_effect_object_->position().y) + kStartEffectPriority;
    const int d = mover_.direction();
    if (d < 0 || d >= 8) return static_cast<std::int32_t>(position().y);
    const DirectionEntry& entry = current_animations()[std::size_t(d)];
    if (!entry.spot) return 0;
    return static_cast<std::int32_t>(position().y) + entry.change_draw_priority;
}

void Bug::draw(Brio::Graphics& g) {
    Animation3dSpot* spot = shown_spot();
    if (!spot) return;
    if (start_effect_object_ && !start_effect_object_->is_finished()) {
        start_effect_object_->draw(g);
        return;
    }
    if (killed_) return;
    if (shadow_) shadow_->draw(g);
    if (aura_spot_) aura_spot_->draw(g);
    const PointI at = rounded_position();
    spot->set_position(quill::kestrel::BasicSpot::Point(at.x + offset_.x, at.y + offset_.y));
    // The early return for a missing spot makes this a valid index for the reflection too.
    const int d = mover_.direction();
    Animation3dSpot* mirror = nullptr;
    if (have_reflect_) {
        mirror = entries_of(reflect_animations_, state_shown(reflect_animations_, true))[std::size_t(d)].spot.get();
        if (mirror)
            mirror->set_position(quill::kestrel::BasicSpot::Point(at.x + offset_.x + reflect_offset_.x,
                                                                  at.y + offset_.y + reflect_offset_.y));
    }
    // Without an aura the factors are 1, which adds neither size nor colour.
    const float life_k = aura_ ? aura_->health_k() : 1.0f;
    const float attack_k = aura_ ? aura_->attack_k() : 1.0f;
    const float speed_k = aura_ ? aura_->speed_k() : 1.0f;
    // A health factor of 3 adds 0.4 to the zoom; 1 or less adds nothing.
    float grow = life_k > 1.0f ? (life_k - 1.0f) / 5.0f : 0.0f;
    if (grow > 1.0f) grow = 0.5f;
    // An attack factor of 2 gives 0.5, which becomes 128 of 255; from 3 up the red is full. Blue
    // follows the speed factor in the same way.
    const float red = std::fmin(attack_k > 1.0f ? (attack_k - 1.0f) * 0.5f : 0.0f, 1.0f);
    const float blue = std::fmin(speed_k > 1.0f ? (speed_k - 1.0f) * 0.5f : 0.0f, 1.0f);
    const float green = aura_ && aura_->garant_prizes() != 0 ? 0.25f : 0.0f;
    quill::kestrel::a3d::AnimationRender& render = spot->render();
    render.scale = zoom_ + grow;
    render.set_color(life_round(red * 255.0f), life_round(green * 255.0f), life_round(blue * 255.0f), 255);
    render.set_mirrored(faces_left(d));
    // The aura's tint is added to the pest's art, so a pest without an aura (tint black) keeps
    // its own colours; the reflection is drawn as the context had it.
    const std::int32_t former_op = g.GetColorOp();
    g.SetColorOp(kAddTintColourOp);
    spot->draw(g);
    g.SetColorOp(former_op);
    if (mirror) {
        mirror->render().set_mirrored(faces_left(d));
        mirror->draw(g);
    }
    if (targetable_ && marker_shown_ && target_image_) {
        const Game* game = farm_ ? farm_->game() : nullptr;
        const std::int32_t level = game && game->bonuses() ? game->bonuses()->perk_combo_attack_level : 0;
        const std::int32_t side = marker_side(level);
        // The offsets count from the upper left corner of the click square: at x 200 with click
        // radius 30 and offset 10 the marker starts at 180.
        g.DrawImage(target_image_.get(), at.x - click_radius_ + marker_offset_.x,
                    at.y - click_radius_ + marker_offset_.y, side, side);
    }
    if (debug_draw_bugs_value.value()) {
        for (const auto& behaviour : behaviours_)
            if (behaviour) behaviour->debug_draw(g);
        const Brio::Color former = g.GetColor();
        g.SetColor(Brio::Color(255, 255, 255, 255));
        utils::draw_circle(g, at.x, draw_key(), 3);
        g.SetColor(former);
    }
    if (standing_ && stun_render_) {
        stun_render_->set_position(static_cast<float>(at.x + stun_position_.x),
                                   static_cast<float>(at.y + stun_position_.y));
        stun_render_->render(g);
    }
    if (particles_) particles_->render(g);
    if (debug_draw_prior_value.value()) {
        const Brio::Color former = g.GetColor();
        g.SetColor(Brio::Color(255, 255, 255, 255));
        g.FillRect(at.x, draw_key(), 5, 5);
        g.SetColor(former);
    }
}

// Tests the picture and not a box, so a click on a transparent pixel misses. Without a spot or an
// animation nothing is hit.
bool Bug::hit_test(const PointF& point) const {
    const Animation3dSpot* spot = shown_spot();
    if (!spot || !spot->has_animation()) return false;
    // A render of its own keeps the time set here from disturbing the one being drawn.
    quill::kestrel::a3d::AnimationRender render;
    render.set_animation(spot->animation());
    render.set_mirrored(faces_left(mover_.direction()));
    const float duration = spot->play_duration();
    // The spot's time is scaled to the animation's own length: 0.5 of a 2 second play duration is
    // a quarter, so a 1 second animation is read at 0.25. A duration of 0 reads the start.
    render.set_time(duration > 0.0f ? render.play_time() * (spot->time() / duration) : 0.0f);
    const PointF at = position();
    const quill::math::Point2<std::int32_t> inside(static_cast<std::int32_t>(point.x - at.x),
                                                   static_cast<std::int32_t>(point.y - at.y));
    // The top eight bits are the alpha, and any value above 0 counts as a hit, even a faint edge.
    return (render.pixel_at(inside) >> 24) != 0;
}

}  // namespace sun_vale
