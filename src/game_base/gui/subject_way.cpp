// Subject ways: building, drawing the next point and measuring.
#include "game_base/gui/subject_way.h"

#include <algorithm>
#include <limits>
#include <set>

#include "platform/random.h"

namespace quill::kestrel_game::gui {

// Begins the way anew, dropping earlier links. The empty entry made for the start is what lets the
// first add_link attach to it; the point must not be null.
void SubjectWay::set_start(const PointPtr& point) {
    start_ = point;
    links_.clear();
    links_[point->name()];
}

void SubjectWay::add_link(const std::string& from_name, const PointPtr& point) {
    const auto from = links_.find(from_name);
    if (from == links_.end()) return;
    Followers& followers = from->second;
    if (std::find(followers.begin(), followers.end(), point) == followers.end()) followers.push_back(point);
    // Gives the new point an entry so that the next link can begin at it; followers it already has
    // are kept.
    links_[point->name()];
}

// The result points into the way's own storage, so it must not be kept across set_start, which
// clears the links.
const SubjectWay::Followers* SubjectWay::links_of(const std::string& name) const {
    const auto found = links_.find(name);
    return found == links_.end() ? nullptr : &found->second;
}

SubjectWay::PointPtr random_next_point(const SubjectWay* way, const std::string& name) {
    const SubjectWay::Followers* followers = way->links_of(name);
    if (!followers || followers->empty()) return SubjectWay::PointPtr();
    // The cast to unsigned keeps the remainder a valid index: a draw of 7 among 3 followers picks
    // index 1, the second.
    const unsigned step = static_cast<unsigned>(platform::rand()) % static_cast<unsigned>(followers->size());
    return (*followers)[step];
}

// Measures a single chain. A fork or a loop has no one length and yields the largest float, so
// such a way compares as longest; a way without a start measures 0.
float way_length(const SubjectWay* way) {
    float sum = 0.0f;
    // Names passed: a chain that comes back to one would never end.
    std::set<std::string> passed;
    SubjectWay::PointPtr current = way->start();
    while (current) {
        if (!passed.insert(current->name()).second) return std::numeric_limits<float>::max();
        const SubjectWay::Followers* followers = way->links_of(current->name());
        if (!followers || followers->empty()) break;
        if (followers->size() > 1) return std::numeric_limits<float>::max();
        const SubjectWay::PointPtr& next = followers->front();
        const math::Point2<float> from(static_cast<float>(current->position().x),
                                       static_cast<float>(current->position().y));
        const math::Point2<float> to(static_cast<float>(next->position().x), static_cast<float>(next->position().y));
        sum = sum + math::length(math::Vector2<float>(from, to));
        current = next;
    }
    return sum;
}

}  // namespace quill::kestrel_game::gui
