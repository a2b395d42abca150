// The helper creature ("robin" in the data): walks the farm's grid to the task its target holder
// chose, gathers, waters, bites and breathes fire; grows hungry and is fed with water; grows with
// its level; a click boosts it and a whistle makes it choose again.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "farm/base/object_serial.h"
#include "farm/base/visuals/visual_object.h"
#include "farm/pests/helper_targets.h"
#include "kestrel/gui/particles/particle_system.h"
#include "quill/math/point2.h"
#include "quill/profile/stopwatch.h"

namespace Brio {
class Graphics;
class Image;
}  // namespace Brio

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace sun_vale {

class Animation3dSpot;
class Bug;
class Farm;
class Game;

class Helper : public VisualObject {
public:
    using PointF = quill::math::Point2<float>;
    using PointI = quill::math::Point2<int>;
    using Spots = std::array<std::shared_ptr<Animation3dSpot>, 8>;

    enum AnimationState : std::int32_t {
        move_state = 0,
        stand_state = 1,
        pour_state = 2,
        eat_state = 3,
        fire_state = 4
    };

    // The stopwatches run on the clock given (tests give their own).
    explicit Helper(const StopwatchClock& clock = StopwatchClock::performance_counter());
    ~Helper() override;
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

    std::int32_t draw_priority() override;
    // The farm's per-frame step.
    void update(float seconds) override;
    void update_on_field(float /*seconds*/) override { cache_draw_key(); }
    void draw(Brio::Graphics& g) override;

    // The farm after loading; nothing else changes.
    void set_farm(Farm* farm) { farm_ = farm; }
    // Enters the farm: hungry at the next update, shown, not exhausted, on a random free cell.
    void attach(Farm* farm);
    void detach();
    void drop_target() { targets_.drop(); }
    Farm* farm() const { return farm_; }
    Game* game() const;

    PointF& position() { return position_; }
    const PointF& position() const { return position_; }
    // Which helper this is, never that of another one made where it stood.
    ObjectSerial::Value serial() const { return serial_.value(); }
    std::int32_t direction() const { return direction_; }
    // 8 (no direction) leaves it unchanged.
    void set_direction(std::int32_t direction);
    std::int32_t level() const { return level_; }
    void set_level(std::int32_t level) { level_ = level; }

    // Settings.
    std::int32_t speed() const { return speed_; }
    std::int32_t radius() const { return radius_; }
    std::int32_t click_radius() const { return click_radius_; }
    std::int32_t radius_breath() const { return radius_breath_; }
    std::int32_t size_breath() const { return size_breath_; }
    float attack_range() const { return attack_range_; }
    float attack_period() const { return attack_period_; }
    float start_skill_prob() const { return start_skill_prob_; }
    float per_level_skill_prob() const { return per_level_skill_prob_; }
    float breath_attack() const { return breath_attack_; }
    float interval_fire_breath() const { return interval_fire_breath_; }
    float pour_time() const { return pour_time_; }
    float fire_countdown() const { return fire_countdown_; }
    void set_fire_countdown(float seconds) { fire_countdown_ = seconds; }
    // The drawing scale for the level.
    float scale() const;

    // Clicks, food and calls.
    bool can_be_clicked() const;
    void on_click();
    bool is_boosted() const;
    bool wants_water() const { return wants_water_; }
    void feed();
    bool can_whistle() const;
    // The fire button waits as the whistle does.
    bool is_busy() const { return !can_whistle(); }
    void whistle();
    void fire_attack();
    bool is_exhausted() const { return exhausted_; }
    bool is_hidden() const { return hidden_; }
    void set_hidden(bool hidden);
    float hunger() const { return hunger_; }
    float hunger_full() const { return hunger_full_; }
    void refill_hunger();

    // The grid.
    void mark_grid();
    void unmark_grid();
    std::int32_t grid_mark() const { return grid_mark_; }
    void place_randomly();
    // The grid cell under the position, coordinates rounded.
    WayMap::NodeIndex cell() const;
    // One walking step along the current target's path.
    void walk(float seconds);

    // Work.
    bool attack_ready() const { return attack_cooldown_ <= 0.0f; }
    bool pour_ready() const { return pour_cooldown_ <= 0.0f; }
    float bite_strength() const;
    void start_bite_animation();
    void start_pour_animation();
    void restart_fire_breath();
    // The pest lies inside the breath cone of the current direction.
    bool in_breath_cone(const PointF& pest) const;
    // Aims the emitter and shows the "fire" animation.
    void breath_hit();
    // The breath's damage to every pest in the cone; once per update while particles live.
    void fire_breath();
    bool fire_breath_active() const { return fire_breath_active_; }
    const std::shared_ptr<quill::kestrel::hgeParticleSystem>& emitter() const { return emitter_; }

    // Animations.
    void load_animations();
    bool animations_loaded() const { return animations_loaded_; }
    AnimationState current_state();
    const Spots& current_animations();
    const Spots& animations(AnimationState state);
    bool has_animations(AnimationState state) const { return animations_.count(state) != 0; }
    static const char* state_name(std::int32_t state);

    HelperTargets& targets() { return targets_; }
    const StopwatchClock& clock() const { return clock_; }

    void set_particle_info(const std::string& path);

    // Version 5.
    void save(quill::io::OStream& out) const;
    void load(quill::io::IStream& in);

private:
    void read_settings();
    PointI emitter_offset() const;

    Farm* farm_ = nullptr;
    StopwatchClock clock_;
    PointF position_{0.0f, 0.0f};
    std::int32_t direction_ = 1;
    std::int32_t grid_mark_ = -1;
    float hunger_ = 0.0f;
    float hunger_full_ = 0.0f;
    bool wants_water_ = false;
    bool exhausted_ = false;
    bool hidden_ = false;
    bool fire_breath_active_ = false;
    std::int32_t level_ = 0;
    float attack_cooldown_ = 0.0f;
    float pour_cooldown_ = 0.0f;
    float fire_countdown_ = 0.0f;
    Stopwatch click_stopwatch_;
    Stopwatch whistle_stopwatch_;
    Stopwatch boost_stopwatch_;

    std::int32_t speed_ = 100;
    std::int32_t radius_ = 25;
    float attack_ = 1.0f;
    float attack_period_ = 0.5f;
    float attack_range_ = 75.0f;
    float start_skill_prob_ = 0.05f;
    float per_level_skill_prob_ = 0.05f;
    PointI icon_offset_{3, -47};
    std::int32_t click_radius_ = 25;
    std::int32_t hunger_min_ = 25;
    std::int32_t hunger_max_ = 70;
    std::int32_t radius_breath_ = 100;
    std::int32_t size_breath_ = 20;
    float interval_fire_breath_ = 15.0f;
    PointI breath_offset_{0, 0};
    float breath_attack_ = 1.0f;
    std::string particle_image_id_;
    float pour_time_ = 1.0f;
    std::int32_t start_level_size_ = 0;
    std::int32_t end_level_size_ = 20;
    float start_helper_size_ = 0.6f;
    float end_helper_size_ = 1.0f;

    bool animations_loaded_ = false;
    std::map<std::int32_t, Spots> animations_;
    quill::kestrel::ParticleSystemInfo particle_info_;
    boost::shared_ptr<Brio::Image> particle_image_;
    std::shared_ptr<quill::kestrel::hgeParticleSystem> emitter_;
    std::shared_ptr<quill::kestrel::KestrelPropertyHolder> settings_;
    HelperTargets targets_;
    ObjectSerial serial_;
};

// The direction from one grid cell to another: 0 left, 1 right, 2 up, 3 down, 4 up-left (also
// the same cell), 5 up-right, 6 down-left, 7 down-right.
std::int32_t helper_direction_between(const WayMap::NodeIndex& a, const WayMap::NodeIndex& b);

}  // namespace sun_vale
