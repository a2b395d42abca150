// An ordinary pest of the farm field: one kind of the "bugs" document, walking and biting through
// its mover, hit by clicks, the helper and fly-catchers, dying with drops, experience and events.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "farm/base/object_serial.h"
#include "farm/base/visuals/visual_object.h"
#include "farm/pests/bug_mover.h"
#include "quill/io/object.h"
#include "quill/math/point2.h"
#include "quill/type_name.h"

namespace Brio {
class Graphics;
class Image;
}  // namespace Brio

namespace quill::kestrel {
class KestrelPropertyHolder;
class hgeParticleSystem;
}  // namespace quill::kestrel

namespace quill::kestrel::a3d {
class AnimationRender;
}

namespace sun_vale {

class Animation3dSpot;
class Aura;
class BugBehaviour;
class BugShadow;
class EffectsObject;
class Farm;
class Ridge;

// One drop set of a kind: item names (a ";" list) and their chance factor.
struct BugItemSet {
    std::string items;
    float item_k = 1.0f;
    std::shared_ptr<quill::kestrel::KestrelPropertyHolder> holder;
};

class Bug : public quill::io::Object, public VisualObject {
public:
    using PointF = quill::math::Point2<float>;
    using PointI = quill::math::Point2<int>;

    // One direction of a state's variant: its spot and the draw-order addition while it shows.
    struct DirectionEntry {
        std::shared_ptr<Animation3dSpot> spot;
        std::int32_t change_draw_priority = 0;
    };
    using Directions = std::array<DirectionEntry, 8>;
    // The variants of one state by key, their keys by index, and the index shown.
    struct StateEntry {
        std::map<std::string, Directions> variants;
        std::map<std::int32_t, std::string> names;
        std::int32_t current = 0;
    };
    // Looked up by the literal state names on every hit test and draw: no string is built.
    using AnimationTable = std::map<std::string, StateEntry, std::less<>>;
    using BehaviourList = std::vector<boost::shared_ptr<BugBehaviour>>;

    // For the object streams: no farm, no name.
    Bug();
    // A pest that only loads its animations (no name yet; the farm may be null).
    explicit Bug(Farm* farm);
    // A pest of the farm at the position; `Farm::add_bug` then calls init.
    Bug(const std::string& type, const PointF& position, Farm* farm);
    ~Bug() override;
    Bug(const Bug&) = delete;
    Bug& operator=(const Bug&) = delete;

    // --- Identity and settings ---
    const std::string& name() const { return name_; }
    Farm* farm() const { return farm_; }
    BugMover& mover() { return mover_; }
    const BugMover& mover() const { return mover_; }
    PointF position() const { return mover_.position(); }
    // Which pest this is, never that of another one made where it stood.
    ObjectSerial::Value serial() const { return serial_.value(); }
    void set_position(const PointF& position) { mover_.set_position(position); }
    // Cleans the name (all through the first "-" goes; the rest is cut before its first character
    // that is no letter, digit or "_"), reads the kind's settings and takes its full life.
    void set_type(const std::string& name);
    // The name as set_type keeps it.
    static std::string clean_name(const std::string& name);
    // Multiplies life, speed, attack and experience by the wave's factors and shows its picture.
    void apply_aura(const boost::shared_ptr<Aura>& aura);
    const boost::shared_ptr<Aura>& aura() const { return aura_; }
    // The loader holds "stand" for the kind already.
    static bool animations_cached(const std::string& name);

    // --- Values ---
    bool walk_ended() const { return mover_.walk_ended(); }
    float life() const { return life_; }
    float max_life() const { return max_life_; }
    std::int32_t speed() const { return speed_; }
    std::int32_t base_speed() const { return base_speed_; }
    std::int32_t normal_speed() const { return normal_speed_; }
    // Rounded half up. Behaviours set it, so the speed they raise stays the pest's normal speed
    // (the slow-down of each frame starts from it).
    void set_speed(float speed) { speed_ = normal_speed_ = static_cast<std::int32_t>(speed + 0.5f); }
    std::int32_t exp() const { return exp_; }
    std::int32_t obst_radius() const { return obst_radius_; }
    std::int32_t click_radius() const { return click_radius_; }
    float attack() const { return attack_; }
    float attack_speed() const { return attack_speed_; }
    float attack_timer() const { return attack_timer_; }
    void set_attack_timer(float seconds) { attack_timer_ = seconds; }
    bool can_destroy_product() const { return can_destroy_product_; }
    const std::vector<std::string>& attack_directions() const { return attack_directions_; }
    // The product kinds the pest takes instead of biting (the ";" list of its preferred
    // function); none by default.
    const std::vector<std::string>& wanted_products() const { return wanted_products_; }
    void set_preferred_function(const std::string& name);
    const std::vector<std::string>& items() const { return items_; }
    const std::vector<BugItemSet>& item_sets() const { return item_sets_; }
    float prize_k() const { return prize_k_; }
    float zoom() const { return zoom_; }
    bool start_effect() const { return start_effect_; }
    const boost::shared_ptr<EffectsObject>& start_effect_object() const { return start_effect_object_; }
    // The emitter of "particiles", which the field fires at each click on the pest; may be null.
    const std::shared_ptr<quill::kestrel::hgeParticleSystem>& particles() const { return particles_; }
    const std::vector<std::string>& pending_bugs() const { return pending_bugs_; }

    // --- State ---
    bool is_targetable() const { return targetable_; }
    bool alive() const { return !killed_; }
    void revive() { killed_ = false; }
    bool is_caught() const { return caught_; }
    void set_caught(bool caught) { caught_ = caught; }
    bool removed() const { return removed_; }
    void set_removed(bool removed) { removed_ = removed; }
    // Keeps the pest out of the player's clicks and the helper's choice of targets (a plant
    // holding it, say); not saved.
    bool busy_mark() const { return busy_; }
    void set_busy_mark(bool busy) { busy_ = busy; }
    void clear_busy_mark() { busy_ = false; }
    void set_unstoppable(bool on) { unstoppable_ = on; }
    // Drawn under the pest when set; none by default.
    const std::shared_ptr<BugShadow>& shadow() const { return shadow_; }
    void set_shadow(const std::shared_ptr<BugShadow>& shadow) { shadow_ = shadow; }
    // The "!" mark of the wave's spec.
    bool bang_mark() const { return bang_mark_; }
    void set_bang_mark(bool on) { bang_mark_ = on; }
    bool standing() const { return standing_; }
    float stun_time() const { return stun_time_; }
    // The farm's stun time for the player (false) or the helper (true).
    void set_stun(bool by_helper);
    bool death_handled() const { return death_handled_; }
    bool hit_pending() const { return hit_pending_; }
    const std::shared_ptr<float>& slow_factor() const { return slow_factor_; }
    void reset_slow_factor() { *slow_factor_ = 0.0f; }

    // --- Targets ---
    Ridge* target_ridge() const { return target_ridge_; }
    void set_target_ridge(Ridge* ridge) { target_ridge_ = ridge; }
    // Kept when the object is null or the priority beats the held one.
    void set_target(Ridge* object, const PointI& point, std::int32_t priority);
    Ridge* target_object() const { return target_object_; }
    const PointI& target_point() const { return target_point_; }
    std::int32_t target_priority() const { return target_priority_; }
    // The luring target alone (the mover drops it this way).
    void forget_target();
    // The luring target, the eaten ridge and the mover's own target.
    void clear_target();
    void release_grid_mark() { mover_.remove_obstacle(); }
    void update_grid_mark() { mover_.add_obstacle(); }
    void stop_sound() { mover_.stop_sound(); }

    // --- Life cycle ---
    // After Farm::add_bug: set_type with the own name, a fresh table, build_animations.
    void init();
    // After loading, once the farm read all its pests.
    void attach_to_farm(Farm* farm);
    void build_animations();
    // The animation table of the kind alone (what a preload needs): no start effect, arrival or
    // behaviour starts.
    void load_animations();
    void add_animation(const std::string& state, const std::string& key);
    void remove_animation(const std::string& state);
    // Walks with that animation from now on: "move" is registered with it, now and whenever the
    // walk is registered again (a change of speed, an aura, a load).
    void set_walk_animation(const std::string& key);
    void choose_variant(const std::string& state);
    bool has_animation(const std::string& state) const { return animations_.count(state) != 0; }
    // The eight entries of the state's current variant; empty entries for an unknown state.
    const Directions& animations(const std::string& state) const;
    const Directions& current_animations() const;
    // The spot shown now (current animations, the mover's direction); may be null.
    Animation3dSpot* shown_spot() const;
    const AnimationTable& animation_table() const { return animations_; }
    // A fly-catcher holding the pest hangs its walk on one of its own objects, and lets it go.
    void attach_move_animations(quill::kestrel::a3d::AnimationRender* render, const std::string& object_name);
    void detach_move_animations();
    // The farm's per-frame step.
    void update(float seconds) override;
    void update_on_field(float /*seconds*/) override { cache_draw_key(); }
    std::int32_t draw_priority() override;
    void draw(Brio::Graphics& g) override;
    // The pixel under the point, in the unscaled, unshifted animation shown.
    bool hit_test(const PointF& point) const;

    // --- Hits and death ---
    // False exactly when the life was already 0.
    bool take_hit(float damage, float factor, bool by_helper);
    bool is_dead();
    // The life is 0 and neither a rebirth nor the death animation still plays (no side effect).
    bool death_over() const;
    void on_killed();
    void place_next_birth();
    void queue_births();
    void move_marker();
    void hide_marker() { marker_shown_ = false; }
    const PointI& marker_offset() const { return marker_offset_; }
    bool marker_shown() const { return marker_shown_; }
    PointI marker_size() const { return PointI(13, 13); }
    // "root/common/bug_target_by_level_add" of the common document, 2 when missing.
    static std::int32_t target_by_level_add();
    // The side of the marker square for the combo level.
    static std::int32_t marker_side(std::int32_t combo_level) { return 13 + target_by_level_add() * combo_level; }

    // --- Behaviours ---
    const BehaviourList& behaviours() const { return behaviours_; }

    // The record of 49 items (the mover's and the shared aura and behaviours inside).
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

    // The refresh step of a day's end.
    virtual void refresh() {}

private:
    void read_settings();
    void read_item_sets();
    void on_item_set_count(std::int32_t count);
    void on_life(std::int32_t life);
    void on_behaviours(const std::string& text);
    void on_death_anims(bool on);
    void on_born_anims(bool on);
    void bind_life_cycle_keys();
    void load_stun_render();
    void load_particles();
    void build_spots(const std::string& key, bool reflected, Directions& out);
    void add_to_table(AnimationTable& table, const std::string& state, const std::string& key, bool reflected);
    const Directions& entries_of(const AnimationTable& table, std::string_view state) const;
    std::string_view state_shown(const AnimationTable& table, bool reflection) const;
    void land_start_effect();
    void arrive_randomly();
    void change_form(const std::string& kind);
    void drop_at_death(bool by_helper);
    PointI rounded_position() const;
    // A spot of the state in the current direction is playing.
    bool state_playing(const std::string& state) const;

    std::string name_;
    Farm* farm_ = nullptr;
    BugMover mover_;

    std::int32_t speed_ = 0;
    std::int32_t base_speed_ = 0;
    std::int32_t normal_speed_ = 0;
    std::shared_ptr<float> slow_factor_;
    float attack_ = 0.0f;
    float attack_speed_ = 0.0f;
    float settings_attack_speed_ = 0.0f;
    float attack_timer_ = 0.0f;
    float life_ = 0.0f;
    float max_life_ = 0.0f;
    float settings_life_ = 0.0f;
    std::int32_t exp_ = 10;
    std::int32_t obst_radius_ = 1;
    std::int32_t click_radius_ = 1;
    bool can_destroy_product_ = false;
    bool cant_walk_ = false;
    bool cant_attack_ = false;
    std::string attack_directions_text_;
    std::vector<std::string> attack_directions_;
    std::string preferred_function_;
    std::vector<std::string> wanted_products_;
    bool unstoppable_ = false;
    bool bang_mark_ = false;
    std::shared_ptr<BugShadow> shadow_;

    std::vector<std::string> items_;
    std::vector<BugItemSet> item_sets_;
    float prize_k_ = 1.0f;
    std::string reincorn_;
    std::string born_bugs_after_die_;

    bool produce_bugs_ = false;
    std::string produce_bugs_names_;
    float time_to_produce_bug_ = 1.0f;
    float produce_every_ = 1.0f;
    float produce_timer_ = 0.0f;
    float pending_timer_ = 0.0f;
    std::vector<std::string> pending_bugs_;
    bool can_upgrade_ = false;
    float time_to_upgrade_ = 0.0f;
    std::string upgrade_to_;

    bool targetable_ = true;
    bool hit_ = false;
    bool hit_pending_ = false;
    bool born_ = false;
    bool start_effect_ = false;
    bool random_arrive_ = false;
    std::int32_t effect_radius_ = 0;
    bool standing_ = false;
    float stun_time_ = 0.0f;
    bool eating_ = false;
    bool killed_ = false;
    bool death_handled_ = false;
    bool caught_ = false;
    bool removed_ = false;
    bool busy_ = false;
    bool have_death_anims_ = false;
    bool have_reflect_ = false;

    Ridge* target_ridge_ = nullptr;
    Ridge* target_object_ = nullptr;
    PointI target_point_{0, 0};
    std::int32_t target_priority_ = -1;

    boost::shared_ptr<Aura> aura_;
    float aura_speed_k_ = 1.0f;
    std::shared_ptr<Animation3dSpot> aura_spot_;
    PointI marker_offset_{0, 0};
    bool marker_shown_ = false;
    boost::shared_ptr<Brio::Image> target_image_;
    PointI offset_{0, 0};
    PointI reflect_offset_{0, 0};
    float zoom_ = 1.0f;
    PointI stun_position_{0, 0};
    std::shared_ptr<quill::kestrel::a3d::AnimationRender> stun_render_;
    boost::shared_ptr<EffectsObject> start_effect_object_;
    std::shared_ptr<quill::kestrel::hgeParticleSystem> particles_;
    boost::shared_ptr<Brio::Image> particle_image_;
    AnimationTable animations_;
    AnimationTable reflect_animations_;
    std::string walk_key_ = "move";
    BehaviourList behaviours_;
    std::shared_ptr<quill::kestrel::KestrelPropertyHolder> settings_holder_;
    std::shared_ptr<quill::kestrel::KestrelPropertyHolder> items_set_holder_;
    ObjectSerial serial_;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::Bug, "class quill::sun_vale::Bug")
