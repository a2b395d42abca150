// A network of subject points read from one property node: the points "point_1" to "point_<count>"
// are its children, and each child's "linked_points" names the points it is linked to.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game_base/gui/subject_point.h"
#include "game_base/gui/subject_way.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace quill::kestrel_game::gui {

class SubjectPointsHolder {
public:
    using PointPtr = boost::shared_ptr<SubjectPoint>;
    using Points = std::vector<PointPtr>;

    // Reads "count" of the node at `path` in the document `manager_id` and builds the points;
    // a later change of "count" builds them again.
    SubjectPointsHolder(const std::string& path, const std::string& manager_id);
    ~SubjectPointsHolder();
    SubjectPointsHolder(const SubjectPointsHolder&) = delete;
    SubjectPointsHolder& operator=(const SubjectPointsHolder&) = delete;

    // Replaces every point and link by the first `count` points of the node and their links.
    // Points obtained before keep their old objects.
    void rebuild(int count);
    // Raises "count" by one (which rebuilds) and moves the new point there; empty when the
    // holder has no node to write to.
    PointPtr add_point(const SubjectPoint::Point& centre);
    // Links two different points and stores the link in the first one's "linked_points"; nothing
    // when they are linked already or the first has no point to store it.
    void link_points(const std::string& a, const std::string& b);
    // Takes the link out of both points' lists, whichever holds it.
    void unlink_points(const std::string& a, const std::string& b);

    PointPtr point(const std::string& name) const;
    bool are_linked(const std::string& a, const std::string& b) const;
    // In name order ("point_10" before "point_2").
    Points points() const;
    // The existing points linked to the name, in name order.
    Points linked_points(const std::string& name) const;

    std::string path() const;
    std::string manager_id() const;

private:
    // The point's "linked_points" items, trimmed; none without a point.
    std::vector<std::string> stored_links(const std::string& name) const;

    std::map<std::string, PointPtr> points_;
    std::map<std::string, std::set<std::string>> links_;
    std::unique_ptr<kestrel::KestrelPropertyHolder> holder_;
};

// "point_" and the number.
std::string point_name(int n);
// The items joined by "; ".
std::string join_list(const std::vector<std::string>& items);

// The shortest way over the holder's links from one point to another, leaving out the excluded
// points; empty when either end is missing or left out, when they are the same point, or when no
// chain of links joins them.
boost::shared_ptr<SubjectWay> create_subject_way(const SubjectPointsHolder& holder, const std::string& from,
                                                 const std::string& to,
                                                 const std::set<std::string>* excluded = nullptr);

}  // namespace quill::kestrel_game::gui
