// The walker over subject ways.
#include "game_base/gui/subject_way_walker.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cmath>
#include <limits>

#include "quill/io/stream.h"

namespace quill::kestrel_game::gui {

namespace {

// The walker's place is a segment, from_point_ to to_point_, plus progress_ in pixels along it,
// and update() works position_ out from these. set_target() without a jump only picks a way or
// turns the segment round; update() does the moving and draws the next point from way_ each time a
// point is passed. An empty to_point_ means standing on from_point_, and an empty from_point_
// means standing nowhere, where update() does nothing. Direction and deep level are computed when
// asked for, so code that changes the from point must raise their stale flags.
constexpr float kPi = 3.14159265358979f;

float distance_between(const math::Point2<int>& a, const math::Point2<int>& b) {
    return math::length(math::Vector2<float>(static_cast<float>(b.x - a.x), static_cast<float>(b.y - a.y)));
}

// A missing way counts as the largest float, the value way_length() also gives a branching way, so
// in choose_way() a shorter single chain beats both.
float length_of(const boost::shared_ptr<SubjectWay>& way) {
    return way ? way_length(way.get()) : std::numeric_limits<float>::max();
}

}  // namespace

math::Point2<int> round_to_point(const math::Point2<float>& point) {
    return math::Point2<int>(static_cast<int>(std::lround(point.x)), static_cast<int>(std::lround(point.y)));
}

int direction_code(const math::Point2<int>& a, const math::Point2<int>& b) {
    // Two points on one centre make no segment.
    if (a == b) return 3;
    const float dx = static_cast<float>(b.x - a.x);
    const float dy = static_cast<float>(b.y - a.y);
    // The angle runs from 0 at straight down through right (pi/2), up (pi) and left (3pi/2). For a
    // = (0,0), b = (10,0) it is pi/2, which first falls below 5pi/8 at i = 2, so the code is 1,
    // right.
    const float angle = std::atan2(-dx, -dy) + kPi;
    static constexpr int kCodes[] = {3, 7, 1, 6, 2, 4, 0, 5};
    for (int i = 0; i < 8; ++i) {
        if (angle < static_cast<float>(2 * i + 1) * kPi / 8.0f) return kCodes[i];
    }
    // Angles from 15pi/8 up are the other half of the sector around straight down, which the loop
    // covers only from 0 to pi/8.
    return 3;
}

SubjectWayWalker::SubjectWayWalker(boost::shared_ptr<SubjectPointsHolder> holder, const std::set<std::string>* excluded)
    : holder_(std::move(holder)), excluded_(excluded) {}

// A speed of 3000 becomes 2500. load() sets its speed through here too, so a stored value obeys
// the same limit.
void SubjectWayWalker::set_speed(float speed) { speed_ = speed > kMaxSpeed ? kMaxSpeed : speed; }

boost::shared_ptr<SubjectWay> SubjectWayWalker::choose_way(const std::string& name, bool& from_behind) const {
    from_behind = false;
    if (!holder_) return boost::shared_ptr<SubjectWay>();
    boost::shared_ptr<SubjectWay> behind = create_subject_way(*holder_, from_point_, name, excluded_);
    boost::shared_ptr<SubjectWay> ahead = create_subject_way(*holder_, to_point_, name, excluded_);
    // Only the ways' own lengths are compared, not the distance from the walker to either end. On
    // a tie, including two missing ways, the walker keeps its heading and the result may be null.
    if (length_of(ahead) <= length_of(behind)) return ahead;
    from_behind = true;
    return behind;
}

void SubjectWayWalker::set_target(const std::string& name, bool jump) {
    if (jump) {
        const SubjectPointsHolder::PointPtr point = holder_ ? holder_->point(name) : SubjectPointsHolder::PointPtr();
        // Checked before anything changes, so an unknown name leaves the walker and its current
        // walk as they were.
        if (!point) return;
        position_ = point->position();
        from_point_ = name;
        to_point_.clear();
        target_.clear();
        progress_ = 0.0f;
        way_.reset();
        deep_level_stale_ = direction_stale_ = true;
        return;
    }
    way_.reset();
    // Standing on a point, the walker gets only the target here; update() then looks for the way
    // from from_point_.
    if (!from_point_.empty() && !to_point_.empty()) {
        if (name == to_point_) {
            // Already heading there: no way leads from a point to itself, so keep to this segment.
            const SubjectPointsHolder::PointPtr from = holder_ ? holder_->point(from_point_) : nullptr;
            const SubjectPointsHolder::PointPtr to = holder_ ? holder_->point(to_point_) : nullptr;
            if (from && to) {
                way_ = boost::make_shared<SubjectWay>(from_point_ + "_to_" + to_point_);
                way_->set_start(from);
                way_->add_link(from_point_, to);
            }
        } else {
            bool from_behind = false;
            way_ = choose_way(name, from_behind);
            if (from_behind) {
                float length = 0.0f;
                // Turning round must not move the walker: 30 pixels along a segment of 100 become
                // 70 once the ends are swapped.
                progress_ = segment_length(length) ? length - progress_ : 0.0f;
                from_point_.swap(to_point_);
                deep_level_stale_ = direction_stale_ = true;
            }
        }
    }
    target_ = name;
}

float SubjectWayWalker::path_length_to(const std::string& name) const {
    if (!holder_) return -1.0f;
    // The rest of the current segment is a straight line, so no way is looked for.
    if (!from_point_.empty() && !to_point_.empty() && name == to_point_) {
        const SubjectPointsHolder::PointPtr to = holder_->point(to_point_);
        return to ? distance_between(position_, to->position()) : -1.0f;
    }
    bool from_behind = false;
    const boost::shared_ptr<SubjectWay> way = choose_way(name, from_behind);
    if (!way || !way->start()) return -1.0f;
    // At (30,0) with a way of 50 starting at (100,0), the answer is 70 + 50 = 120. A branching way
    // gives a huge value, not -1.
    return distance_between(position_, way->start()->position()) + way_length(way.get());
}

int SubjectWayWalker::direction() {
    if (direction_stale_) {
        direction_ = 3;
        const SubjectPointsHolder::PointPtr from = holder_ ? holder_->point(from_point_) : nullptr;
        const SubjectPointsHolder::PointPtr to = holder_ ? holder_->point(to_point_) : nullptr;
        // Without both ends the flag stays up, so the 3 is not kept and the next call looks again.
        if (from && to) {
            direction_ = direction_code(from->position(), to->position());
            direction_stale_ = false;
        }
    }
    return direction_;
}

int SubjectWayWalker::deep_level() {
    if (deep_level_stale_) {
        deep_level_ = 0;
        if (const SubjectPointsHolder::PointPtr from = holder_ ? holder_->point(from_point_) : nullptr) {
            deep_level_ = from->deep_level();
            deep_level_stale_ = false;
        }
    }
    return deep_level_;
}

// On false the length is left untouched, so callers must test the result before using it.
bool SubjectWayWalker::segment_length(float& length) const {
    const SubjectPointsHolder::PointPtr from = holder_ ? holder_->point(from_point_) : nullptr;
    const SubjectPointsHolder::PointPtr to = holder_ ? holder_->point(to_point_) : nullptr;
    if (!from || !to) return false;
    length = distance_between(from->position(), to->position());
    return true;
}

void SubjectWayWalker::stop() {
    to_point_.clear();
    target_.clear();
    way_.reset();
    progress_ = 0.0f;
    deep_level_stale_ = direction_stale_ = true;
}

void SubjectWayWalker::update(float time_step) {
    if (from_point_.empty()) return;
    // The network was built again without the point it stands on.
    if (!holder_ || !holder_->point(from_point_)) {
        stop();
        return;
    }
    if (!way_ && !target_.empty()) {
        way_ = create_subject_way(*holder_, from_point_, target_, excluded_);
        // Clearing the target makes the walker idle and keeps later updates from repeating a
        // search that found nothing.
        if (!way_) target_.clear();
    }
    if (!way_) return;
    if (to_point_.empty()) {
        progress_ = 0.0f;
        const SubjectWay::PointPtr next = random_next_point(way_.get(), from_point_);
        // A finished way is also let go here: arriving leaves way_ set, and the following update
        // finds no follower for its last point.
        if (!next) {
            way_.reset();
            target_.clear();
            return;
        }
        to_point_ = next->name();
    }
    // The listener is told before the step, so it still sees the old position.
    if (listener_) listener_->on_walker_update(time_step);
    progress_ += time_step * speed_;

    float length = 0.0f;
    // One long step may pass several points: with 130 to go and segments of 50 and 60, the walker
    // ends 20 into the third.
    for (;;) {
        if (!segment_length(length)) {
            // A point of the segment is gone: stay where it is.
            stop();
            return;
        }
        // Reaching the length exactly counts as arriving. A segment of length 0 is passed at once,
        // so it does not become the divisor below.
        if (progress_ < length) break;
        progress_ -= length;
        from_point_ = to_point_;
        const SubjectWay::PointPtr next = random_next_point(way_.get(), from_point_);
        to_point_ = next ? next->name() : std::string();
        deep_level_stale_ = direction_stale_ = true;
        if (to_point_.empty()) break;
    }
    // At the end of the way the walker snaps onto the point and drops whatever was left of the
    // step.
    if (to_point_.empty()) {
        const SubjectPointsHolder::PointPtr from = holder_->point(from_point_);
        if (from) position_ = from->position();
        progress_ = 0.0f;
        target_.clear();
        return;
    }
    const SubjectPointsHolder::PointPtr from = holder_->point(from_point_);
    const SubjectPointsHolder::PointPtr to = holder_->point(to_point_);
    // From (0,0) to (100,50) with progress 25 the share is 0.25, giving (25, 12.5), rounded to
    // (25, 13).
    const float share = progress_ / length;
    const math::Point2<float> at(
        static_cast<float>(from->position().x) + static_cast<float>(to->position().x - from->position().x) * share,
        static_cast<float>(from->position().y) + static_cast<float>(to->position().y - from->position().y) * share);
    position_ = round_to_point(at);
}

// load() reads the fields in this same order, so a change to one must be made in both.
void SubjectWayWalker::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_int(speed_);
    out.write_int(static_cast<std::int32_t>(position_.x));
    out.write_int(static_cast<std::int32_t>(position_.y));
    out.write_std_string(from_point_);
    out.write_std_string(to_point_);
    out.write_std_string(target_);
    out.write_int(progress_);
}

void SubjectWayWalker::load(io::IStream& in) {
    std::int32_t version = 0;
    float speed = 0.0f;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::string from;
    std::string to;
    std::string target;
    float progress = 0.0f;
    // Everything is read into locals first, so a read that fails halfway leaves the walker
    // unchanged.
    if (!in.read_int(version) || !in.read_amount(speed, "way walker's speed") || !in.read_int(x) || !in.read_int(y) ||
        !in.read_string(from) || !in.read_string(to) || !in.read_string(target) ||
        !in.read_amount(progress, "way walker's progress"))
        return;
    set_speed(speed);
    position_ = Point(x, y);
    from_point_ = std::move(from);
    to_point_ = std::move(to);
    target_ = std::move(target);
    progress_ = progress;
    // The way is found again from the points.
    way_.reset();
    deep_level_stale_ = direction_stale_ = true;
}

}  // namespace quill::kestrel_game::gui
