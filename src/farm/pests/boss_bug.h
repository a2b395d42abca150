// The boss pest: walks along one row from the left edge of the field to the right, eats every
// plant it reaches in a fixed number of bites, and ends killed by clicks or walked off the field,
// each end setting its mark in the game.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "farm/base/object_serial.h"
#include "farm/base/visuals/visual_object.h"
#include "quill/io/object.h"
#include "quill/math/point2.h"
#include "quill/type_name.h"

namespace Brio {
class Graphics;
class Image;
}  // namespace Brio

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace sun_vale {

class Animation3dSpot;
class Farm;
class Ridge;

class BossBug : public quill::io::Object, public VisualObject {
public:
    using PointF = quill::math::Point2<float>;
    using PointI = quill::math::Point2<int>;

    enum State : std::int32_t { walking = 0, eating = 1, dead = 2, flinching = 3 };

    // One direction of an animation: its spot and the draw-order addition while it shows.
    struct SpotEntry {
        std::shared_ptr<Animation3dSpot> spot;
        std::int32_t change_draw_priority = 0;
    };
    using Spots = std::array<SpotEntry, 8>;
    // A state's animation names, the one in use, and the spots of each name.
    struct AnimationSet {
        std::vector<std::string> names;
        std::size_t index = 0;
        std::map<std::string, Spots> spots;
    };

    // For the factory and loading: no name, no farm; `load` reads the settings.
    BossBug();
    // Reads the settings of "root/boss_bugs/<name>" and takes its full life.
    BossBug(const std::string& name, const PointF& position, Farm* farm);
    ~BossBug() override;
    BossBug(const BossBug&) = delete;
    BossBug& operator=(const BossBug&) = delete;

    void read_settings();

    const std::string& name() const { return name_; }
    const PointF& position() const { return position_; }
    // Which boss this is, never that of another one made where it stood.
    ObjectSerial::Value serial() const { return serial_.value(); }
    Farm* farm() const { return farm_; }
    void set_farm(Farm* farm) { farm_ = farm; }
    std::int32_t kind() const { return 6; }
    State state() const { return state_; }
    bool alive() const { return alive_; }
    float life() const { return life_; }
    void set_life(float life) { life_ = life; }
    float total_life() const { return total_life_; }
    Ridge* target_ridge() const { return target_ridge_; }

    // The farm's per-frame step: walk, bite, flinch.
    void update(float seconds) override;
    void update_on_field(float /*seconds*/) override { cache_draw_key(); }
    // A click's hit; nothing once the life is 0.
    void take_hit(float damage, float factor);
    // On the mask's opaque pixels, or strictly inside the click circle without a mask.
    bool hit_test(const PointI& point) const;

    // The target marker: a new place on the body, offset by the click radius.
    void choose_target();
    bool has_target() const { return has_target_; }
    void clear_target() { has_target_ = false; }
    const PointI& target_offset() const { return target_offset_; }
    std::int32_t click_radius() const { return click_radius_; }

    // Dead and its death animation over; the first time, the kill or run-away mark is set.
    bool is_finished();
    bool killed() const { return killed_; }
    std::int32_t kill_exp() const { return killed_ ? exp_ : 0; }

    // Built once, on first need: "move", "stand", "eat" and "dead".
    void load_animations();
    bool has_animation(const std::string& state) const { return animations_.count(state) != 0; }
    // The eight spots of the state's animation in use; empty spots for an unknown state.
    const Spots& animations(const std::string& state);
    const Spots& current_animations();

    std::int32_t draw_priority() override;
    void draw(Brio::Graphics& g) override;

    // Version 1: name, life, position, marker, flags, killed.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

private:
    void add_animation(const std::string& state, const std::string& key);
    void build_spots(const std::string& key, Spots& out);
    // The right-facing spot of the state shown now; may be null.
    Animation3dSpot* shown_spot();
    const char* shown_state() const;
    PointI rounded_position() const;
    // Opaque mask pixels, collected once per mask.
    const std::vector<PointI>& opaque_pixels();

    bool alive_ = true;
    std::string name_;
    float speed_ = 50.0f;
    float total_life_ = 100.0f;
    std::int32_t exp_ = 100;
    float attack_offset_x_ = 0.0f;
    std::string kill_mark_;
    std::string run_away_mark_;
    std::string hit_mark_;
    std::int32_t click_radius_ = 100;
    float zoom_ = 1.0f;
    float off_screen_x_ = 1024.0f;
    PointI mask_offset_{0, 0};
    std::int32_t times_to_kill_ = 3;
    float hit_speed_decrease_ = 0.5f;
    float prize_k_ = 1.0f;
    std::int32_t prize_count_ = 1;
    float hit_time_ = 0.05f;
    float life_ = 0.0f;
    float flinch_timer_ = 0.0f;
    PointI target_offset_{0, 0};
    bool has_target_ = false;
    bool animations_loaded_ = false;
    bool marks_applied_ = false;
    PointF position_{0.0f, 0.0f};
    bool killed_ = false;
    State state_ = walking;
    boost::shared_ptr<Brio::Image> target_image_;
    boost::shared_ptr<Brio::Image> mask_;
    bool opaque_collected_ = false;
    std::vector<PointI> opaque_pixels_;
    std::shared_ptr<quill::kestrel::KestrelPropertyHolder> settings_;
    Farm* farm_ = nullptr;
    Ridge* target_ridge_ = nullptr;
    std::map<std::string, AnimationSet> animations_;
    ObjectSerial serial_;
};

// The loader's "move" animations already hold the boss's folder.
bool boss_bug_animations_loaded(const std::string& name);

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::BossBug, "class quill::sun_vale::BossBug")
