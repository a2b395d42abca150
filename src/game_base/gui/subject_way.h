// One route over the movement paths' points: where it starts and, for every point on it, the
// points that may follow; with drawing the next point and measuring a single chain.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <map>
#include <string>
#include <vector>

#include "game_base/gui/subject_point.h"

namespace quill::kestrel_game::gui {

class SubjectWay {
public:
    using PointPtr = boost::shared_ptr<SubjectPoint>;
    // Each point once (two points of one name are two followers), in the order they were
    // linked: the draw of the next point picks the same one in every run.
    using Followers = std::vector<PointPtr>;

    explicit SubjectWay(std::string name) : name_(std::move(name)) {}

    // Forgets every link; the point gets an entry of its own without followers.
    void set_start(const PointPtr& point);
    // Adds the point to the followers of the named point and gives it an entry; nothing at all
    // when the named point has no entry.
    void add_link(const std::string& from_name, const PointPtr& point);
    // The followers of the named point; null when it is not on the way.
    const Followers* links_of(const std::string& name) const;
    const PointPtr& start() const { return start_; }
    const std::string& name() const { return name_; }

private:
    std::string name_;
    PointPtr start_;
    std::map<std::string, Followers> links_;
};

// One follower of the named point, chosen with one draw of the game's generator (also when there
// is only one); empty, without a draw, when there is none.
SubjectWay::PointPtr random_next_point(const SubjectWay* way, const std::string& name);
// The sum of the segments from the start while each point has exactly one follower; the largest
// float as soon as a point has several, or when the chain comes back to a point already passed.
float way_length(const SubjectWay* way);

}  // namespace quill::kestrel_game::gui
