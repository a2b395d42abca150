// Subject point networks: reading, editing and the shortest way between two points.
#include "game_base/gui/subject_points_holder.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <limits>

#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/log/log_channel.h"
#include "quill/profile/profiler.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_value_updater.h"

namespace quill::kestrel_game::gui {

namespace {

// More points than a designer places by hand: a damaged "count" must not build millions of nodes.
constexpr int kMaxPoints = 10000;

// The channel is created on first use and never deleted, so it can still be used while other
// static objects are being destroyed.
LogChannel& ways_log() {
    static LogChannel* channel = new LogChannel("SubjectWays", kLogWarning, 0);
    return *channel;
}

// The names of a "linked_points" text; empty pieces name no point.
std::vector<std::string> split_list(const std::string& text) {
    std::vector<std::string> items;
    sun_vale::split_semicolon_list(items, text.c_str());
    items.erase(std::remove(items.begin(), items.end(), std::string()), items.end());
    return items;
}

// The coordinates become float before the subtraction, so the length keeps its fraction: (0, 0) to
// (10, 10) gives about 14.14.
float distance_between(const SubjectPoint& a, const SubjectPoint& b) {
    const math::Point2<float> from(static_cast<float>(a.position().x), static_cast<float>(a.position().y));
    const math::Point2<float> to(static_cast<float>(b.position().x), static_cast<float>(b.position().y));
    return math::length(math::Vector2<float>(from, to));
}

// Writes the text into the property of the point's node, creating it when missing.
void write_property(SubjectPoint& point, const char* name, const std::string& text) {
    kestrel::RectanglePropertyHolder* holder = point.rectangle();
    if (!holder || !holder->node()) return;
    // Passing the text as the default covers a missing property; the set_value below covers one
    // that already holds another value.
    holder->get_string(name, text);
    if (properties::Property* property = holder->node()->find_property(name)) property->set_value(text);
}

}  // namespace

std::string point_name(int n) { return "point_" + std::to_string(n); }

// The inverse of split_list for non-empty names: "point_2" and "point_5" become "point_2;
// point_5", and no items give an empty text.
std::string join_list(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        if (!text.empty()) text += "; ";
        text += item;
    }
    return text;
}

SubjectPointsHolder::SubjectPointsHolder(const std::string& path, const std::string& manager_id)
    : holder_(std::make_unique<kestrel::KestrelPropertyHolder>(path, manager_id)) {
    // The updater builds the points at once, and again whenever "count" changes.
    holder_->get_int("count", 0, properties::make_property_value_updater<int>([this](int count) { rebuild(count); }));
}

SubjectPointsHolder::~SubjectPointsHolder() {
    // The property node goes first, so no change of "count" reaches a half-destroyed holder.
    holder_.reset();
    links_.clear();
    points_.clear();
}

std::string SubjectPointsHolder::path() const { return holder_->name(); }

std::string SubjectPointsHolder::manager_id() const { return holder_->manager_id(); }

// Runs from the updater of "count", both during construction and on later edits. It starts from
// nothing, so links not stored in a node are lost here. A count of zero or less leaves an empty
// network.
void SubjectPointsHolder::rebuild(int count) {
    points_.clear();
    links_.clear();
    if (count > kMaxPoints) {
        ways_log().open() << "The point network \"" << path() << "\" has " << count << " points; only the first "
                          << kMaxPoints << " are read\n";
        count = kMaxPoints;
    }
    for (int n = 1; n <= count; ++n) {
        const std::string name = point_name(n);
        points_[name] = boost::make_shared<SubjectPoint>(name, manager_id(), path() + "/" + name);
    }
    // Each stored link is entered in both directions, because a node's list may name a neighbour
    // whose own list does not name it back. The sets absorb links stored on both sides. A name
    // without a point is recorded too; linked_points filters it out.
    for (const auto& [name, point] : points_) {
        for (const std::string& other : stored_links(name)) {
            links_[name].insert(other);
            links_[other].insert(name);
        }
    }
}

std::vector<std::string> SubjectPointsHolder::stored_links(const std::string& name) const {
    const PointPtr found = point(name);
    if (!found || !found->rectangle()) return {};
    return split_list(found->rectangle()->get_string("linked_points", ""));
}

SubjectPointsHolder::PointPtr SubjectPointsHolder::add_point(const SubjectPoint::Point& centre) {
    if (!holder_->node()) return PointPtr();
    const int count = holder_->get_int("count", 0);
    properties::Property* property = holder_->node()->find_property("count");
    if (!property) return PointPtr();
    // Setting the value triggers the updater and so rebuild, which replaces every point object.
    // The new point can therefore be looked up only after this line, and pointers fetched earlier
    // no longer belong to the network.
    property->set_value(std::to_string(count + 1));
    const PointPtr added = point(point_name(count + 1));
    // The lookup is empty when rebuild made no such point, for instance when the number lies
    // beyond kMaxPoints.
    if (added) added->set_position(centre);
    return added;
}

// Nothing here watches "linked_points", so links_ is updated by hand next to the stored text. One
// stored direction is enough, as rebuild restores the other.
void SubjectPointsHolder::link_points(const std::string& a, const std::string& b) {
    if (a == b || are_linked(a, b)) return;
    const PointPtr first = point(a);
    if (!first) return;
    links_[a].insert(b);
    links_[b].insert(a);
    std::vector<std::string> items = stored_links(a);
    items.push_back(b);
    write_property(*first, "linked_points", join_list(items));
}

void SubjectPointsHolder::unlink_points(const std::string& a, const std::string& b) {
    if (!are_linked(a, b)) return;
    links_[a].erase(b);
    links_[b].erase(a);
    // The link may be stored in either list.
    for (const auto& [owner, other] : {std::make_pair(a, b), std::make_pair(b, a)}) {
        const PointPtr stored = point(owner);
        if (!stored || !stored->rectangle() || !stored->rectangle()->node()) continue;
        const properties::Property* property = stored->rectangle()->node()->find_property("linked_points");
        if (!property) continue;
        std::vector<std::string> items = split_list(property->value());
        const auto found = std::find(items.begin(), items.end(), other);
        if (found == items.end()) continue;
        items.erase(found);
        write_property(*stored, "linked_points", join_list(items));
    }
}

SubjectPointsHolder::PointPtr SubjectPointsHolder::point(const std::string& name) const {
    const auto found = points_.find(name);
    return found == points_.end() ? PointPtr() : found->second;
}

bool SubjectPointsHolder::are_linked(const std::string& a, const std::string& b) const {
    const auto found = links_.find(a);
    return found != links_.end() && found->second.count(b) > 0;
}

SubjectPointsHolder::Points SubjectPointsHolder::points() const {
    Points all;
    all.reserve(points_.size());
    for (const auto& entry : points_) all.push_back(entry.second);
    return all;
}

SubjectPointsHolder::Points SubjectPointsHolder::linked_points(const std::string& name) const {
    Points linked;
    const auto found = links_.find(name);
    if (found == links_.end()) return linked;
    for (const std::string& other : found->second) {
        // Skips names that a list mentions but for which no point exists, so callers never receive
        // a null pointer.
        if (PointPtr p = point(other)) linked.push_back(p);
    }
    return linked;
}

namespace {

// The working state of one point during a search. The largest float marks a point that no chain
// has reached yet.
struct SearchNode {
    SubjectPointsHolder::PointPtr point;
    bool visited = false;
    float distance = std::numeric_limits<float>::max();
    // The node the shortest chain found so far comes from.
    SearchNode* previous = nullptr;
    std::vector<std::pair<SearchNode*, float>> neighbours;
};

}  // namespace

// Dijkstra's search with a linear scan for the nearest node. Take point_1 (0, 0) linked to point_2
// (30, 40) and point_3 (30, 0), both linked to point_4 (60, 0). Visiting point_1 gives them 50 and
// 30; point_3 comes next and gives point_4 60; point_2 would offer 100 and changes nothing. The
// way runs point_1, point_3, point_4.
boost::shared_ptr<SubjectWay> create_subject_way(const SubjectPointsHolder& holder, const std::string& from,
                                                 const std::string& to, const std::set<std::string>* excluded) {
    ProfileScope profile("create_subject_way");
    const SubjectPointsHolder::Points points = holder.points();
    // Reserved once: neighbours point into it.
    std::vector<SearchNode> nodes;
    SearchNode* start = nullptr;
    SearchNode* end = nullptr;
    {
        ProfileScope fill("fill_points");
        // At most one node is made per point, so the vector never grows past this and the
        // addresses kept in by_name, start, end, previous and neighbours stay valid.
        nodes.reserve(points.size());
        std::map<std::string, SearchNode*> by_name;
        for (const SubjectPointsHolder::PointPtr& point : points) {
            if (excluded && excluded->count(point->name())) continue;
            SearchNode& node = nodes.emplace_back();
            node.point = point;
            by_name[point->name()] = &node;
            // The else matters when both names are equal: the point becomes the start, end stays
            // null and the result is empty.
            if (point->name() == from) {
                node.distance = 0.0f;
                start = &node;
            } else if (point->name() == to) {
                end = &node;
            }
        }
        // Needs a second pass, since a neighbour can come later in name order and by_name must be
        // complete.
        for (SearchNode& node : nodes) {
            for (const SubjectPointsHolder::PointPtr& other : holder.linked_points(node.point->name())) {
                const auto found = by_name.find(other->name());
                // An excluded point has no node, so links leading to it are dropped and no chain
                // can pass through it.
                if (found == by_name.end()) continue;
                node.neighbours.emplace_back(found->second, distance_between(*node.point, *other));
            }
        }
    }
    if (!start || !end) return boost::shared_ptr<SubjectWay>();
    {
        ProfileScope search("calculate_min_legthes");
        for (;;) {
            // The first in name order among equal distances.
            SearchNode* nearest = nullptr;
            for (SearchNode& node : nodes) {
                if (!node.visited && (!nearest || node.distance < nearest->distance)) nearest = &node;
            }
            // The rest cannot be reached.
            if (!nearest || nearest->distance == std::numeric_limits<float>::max()) break;
            nearest->visited = true;
            // Lengths are not negative, so no node visited later could shorten the way to the end.
            if (nearest == end) break;
            for (const auto& [neighbour, length] : nearest->neighbours) {
                if (neighbour->visited) continue;
                const float through = nearest->distance + length;
                // The strict comparison keeps the chain found first when two are equally long.
                if (neighbour->distance > through) {
                    neighbour->distance = through;
                    neighbour->previous = nearest;
                }
            }
        }
    }
    if (end->distance == std::numeric_limits<float>::max()) return boost::shared_ptr<SubjectWay>();

    // Back along the chain the search kept: every step leads to a node visited earlier, so the way
    // back ends at the start even over links of no length.
    std::vector<SearchNode*> path;
    for (SearchNode* node = end; node; node = node->previous) path.push_back(node);
    auto way = boost::make_shared<SubjectWay>(from + "_to_" + to);
    // The start is visited first, at distance 0, and visited nodes are not updated, so its
    // previous stays null and it is the last entry of the path.
    way->set_start(path.back()->point);
    // Walks the reversed path from start to end. add_link ignores a point the way does not know
    // yet, so the links must be added in this order. Stopping at i > 0 also keeps the unsigned
    // index from wrapping.
    for (std::size_t i = path.size() - 1; i > 0; --i) way->add_link(path[i]->point->name(), path[i - 1]->point);
    return way;
}

}  // namespace quill::kestrel_game::gui
