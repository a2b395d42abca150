// Where a pest goes and what it bites: the cursor it follows, the ridge a luring plant imposes or
// a plant of its own choice, the walk along a grid path, the bites, and wandering when idle.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "farm/field/way_map.h"
#include "quill/math/point2.h"

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace sun_vale {

class Bug;
class Farm;
class Ridge;
class Vegetation;

// One per pest, held by value: it reaches the farm, the grid and the pest's settings through the
// pest. While it stands or walks it blocks the grid round its place, so other paths avoid it.
class BugMover {
public:
    using PointF = quill::math::Point2<float>;
    using PointI = quill::math::Point2<int>;
    using Cell = WayMap::NodeIndex;

    // At (0, 0), not on the grid.
    explicit BugMover(Bug& bug);
    // At the point, which is also where it was spawned. Not yet marked on the grid: the mover is
    // made before the pest's own values (its mark's radius among them), so the mark comes with the
    // pest's first landing or step.
    BugMover(Bug& bug, const PointF& start);
    // Takes its mark off the grid of the pest's farm.
    ~BugMover();
    BugMover(const BugMover&) = delete;
    BugMover& operator=(const BugMover&) = delete;

    void update(float seconds);

    const PointF& position() const { return position_; }
    void set_position(const PointF& position) { position_ = position; }
    // The cursor point while the farm's follow mode is on.
    void set_follow_point(const PointI& point) { follow_point_ = point; }
    const PointI& follow_point() const { return follow_point_; }
    // 0 to 7 (see directions.h); 8 for none.
    std::int32_t direction() const { return direction_; }
    void set_direction(std::int32_t direction) { direction_ = direction; }
    bool is_attacking() const { return attacking_; }
    bool has_path() const { return !path_.empty(); }
    const std::deque<Cell>& path() const { return path_; }
    const PointI& target_point() const { return target_point_; }
    Ridge* target_ridge() const { return target_ridge_; }
    // Nothing left to do: no path, no ridge, no bite.
    bool walk_ended() const { return path_.empty() && !target_ridge_ && !attacking_; }

    // Raised at every bite; the pest consumes it to play its bite animation.
    bool attack_event() const { return attack_event_; }
    void set_attack_event() { attack_event_ = true; }
    void clear_attack_event() { attack_event_ = false; }
    bool can_wander() const { return can_wander_; }
    void set_can_wander(bool on) { can_wander_ = on; }
    bool cant_attack() const { return cant_attack_; }
    void set_cant_attack(bool on) { cant_attack_ = on; }
    bool stopped() const { return stopped_; }
    void set_stop_when_idle(bool on) { stop_when_idle_ = on; }
    void set_no_attack_on_arrival(bool on) { no_attack_on_arrival_ = on; }
    bool satisfied() const { return satisfied_; }
    std::int32_t obstacle_id() const { return obstacle_id_; }

    // Forgets the ridge, the path and the bite; the imposed priority drops to 0.
    void clear_target();
    // Stops the bite sound when one plays.
    void stop_sound();

    // Renews the pest's mark: round its place, or on the first cell of its path.
    void add_obstacle();
    void remove_obstacle();

    // Version 5: position, obstacle id, arrival flag, spawn point, eight flag bytes, priority.
    void save(quill::io::OStream& out) const;
    // The path and the target start empty.
    void load(quill::io::IStream& in);

private:
    WayMap* grid() const;
    PointF cell_origin(const Cell& cell) const;
    Cell cell_of(const PointF& point) const;
    // Steps from the base point's cell in one direction until past the half box; the first free
    // cell with a path from `start` wins. `max_steps` < 0 has no limit but the box.
    bool walk_out(const PointI& base, std::int32_t width, std::int32_t height, int direction_index, int max_steps,
                  const Cell& start);
    bool walk_out_in_order(const PointI& base, std::int32_t width, std::int32_t height, const Cell& start);
    void choose_target();
    void go_to_imposed_ridge();
    void go_to_cursor();
    // A failed walk drops the ridge and the luring target; the mark is renewed either way.
    void finish_walk_out(bool found);
    void wander();
    void walk(float seconds);
    void attack_tick(float seconds);
    // The pest wants products, some plant of the farm offers one, and this plant none.
    bool target_unwanted() const;
    bool offers_wanted(const Vegetation& plant) const;
    void drop_imposed_target();

    Bug& bug_;
    PointF position_{0.0f, 0.0f};
    PointI target_point_{0, 0};
    std::deque<Cell> path_;
    std::int32_t obstacle_id_ = -1;
    bool attacking_ = false;
    std::int32_t priority_ = 0;
    bool no_attack_on_arrival_ = false;
    bool stopped_ = false;
    bool cant_attack_ = false;
    std::int32_t direction_ = 2;
    Ridge* target_ridge_ = nullptr;
    std::int32_t attack_sound_ = -1;
    bool attack_sound_started_ = false;
    PointI follow_point_{0, 0};
    PointI last_followed_{-1, -1};
    bool can_wander_ = true;
    bool seeks_targets_ = true;
    bool stop_when_idle_ = false;
    bool satisfied_ = false;
    bool satisfied_copy_ = false;
    bool reserved_flag_ = false;
    PointF spawn_point_{0.0f, 0.0f};
    bool attack_event_ = false;
};

// The index of an attack side name ("down" 0, "up" 1, "right" 2, "left" 3, "down_left" 4,
// "down_right" 5, "up_left" 6, "up_right" 7); 8 for any other name.
int attack_direction_index(const std::string& name);

}  // namespace sun_vale
