// Moves a point along subject ways at a set speed: it stands on a point of a network, is sent to
// another, follows the shortest way segment by segment and stands again at the way's end.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <set>
#include <string>

#include "game_base/gui/subject_points_holder.h"
#include "game_base/gui/subject_way.h"
#include "quill/math/point2.h"

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::kestrel_game::gui {

class SubjectWayWalker {
public:
    using Point = math::Point2<int>;

    // Told of every update of a walker that moves.
    class UpdateListener {
    public:
        virtual ~UpdateListener() = default;
        virtual void on_walker_update(float time_step) = 0;
    };

    static constexpr float kDefaultSpeed = 100.0f;
    static constexpr float kMaxSpeed = 2500.0f;

    // The excluded names (not owned) are left out of every way the walker looks for.
    explicit SubjectWayWalker(boost::shared_ptr<SubjectPointsHolder> holder,
                              const std::set<std::string>* excluded = nullptr);

    // Pixels per second, at most kMaxSpeed.
    void set_speed(float speed);
    float speed() const { return speed_; }
    const Point& position() const { return position_; }
    // The point last passed: where it stands when it does not move.
    const std::string& from_point() const { return from_point_; }
    const std::string& to_point() const { return to_point_; }
    const std::string& target() const { return target_; }
    bool is_idle() const { return target_.empty(); }

    // With `jump` the walker stands on the point at once (nothing when there is none); without,
    // it walks there from where it is, turning round on its segment when the way from the point
    // behind it is shorter.
    void set_target(const std::string& name, bool jump);
    // How far it has to go to the point: to the start of the way it would take, then along it;
    // -1 without a way.
    float path_length_to(const std::string& name) const;
    // Of the current segment (0 left, 1 right, 2 up, 3 down, 4 up-left, 5 down-left, 6 up-right,
    // 7 down-right); 3 without a segment.
    int direction();
    // Of the point last passed; 0 while it stands nowhere.
    int deep_level();
    // Moves by the time step in seconds.
    void update(float time_step);

    void set_points_holder(boost::shared_ptr<SubjectPointsHolder> holder) { holder_ = std::move(holder); }
    const boost::shared_ptr<SubjectPointsHolder>& points_holder() const { return holder_; }
    void set_excluded_points(const std::set<std::string>* excluded) { excluded_ = excluded; }
    void set_update_listener(UpdateListener* listener) { listener_ = listener; }

    // Version 0: speed, position, from, to and target points, progress on the segment. The way is
    // not stored: the next update looks for it again.
    void save(io::OStream& out) const;
    void load(io::IStream& in);

private:
    // The way from the from point (A) or from the to point (B) to the name, whichever is shorter
    // (B when equal); `from_behind` tells which was taken.
    boost::shared_ptr<SubjectWay> choose_way(const std::string& name, bool& from_behind) const;
    // Stops where it stands: no segment, no way, no target.
    void stop();
    // The length of the segment from the from point to the to point; false when either is gone.
    bool segment_length(float& length) const;

    boost::shared_ptr<SubjectPointsHolder> holder_;
    const std::set<std::string>* excluded_;
    UpdateListener* listener_ = nullptr;
    boost::shared_ptr<SubjectWay> way_;
    int direction_ = 3;
    int deep_level_ = 0;
    bool deep_level_stale_ = true;
    bool direction_stale_ = true;
    float speed_ = kDefaultSpeed;
    Point position_;
    std::string from_point_;
    std::string to_point_;
    std::string target_;
    float progress_ = 0.0f;
};

// Each coordinate to the nearest integer, halves away from zero.
math::Point2<int> round_to_point(const math::Point2<float>& point);
// The direction code of the segment from a to b (screen coordinates, y down).
int direction_code(const math::Point2<int>& a, const math::Point2<int>& b);

}  // namespace quill::kestrel_game::gui
