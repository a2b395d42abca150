// The path search over the way map and the distance wave.
#include "farm/field/path_search.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sun_vale {

// Finds a way over free cells with an open heap and a closed list, and spreads a breadth-first
// wave one cell at a time. find_grid_path sets start and goal, calls step until the state leaves
// searching, then copies the solution out and returns its nodes. Nodes come from a fixed pool and
// move between free_, open_, closed_ and the solution chain, while by_cell_ mirrors the two lists
// so that a lookup by cell needs no scan. Parent links grow during the search; child links are
// written when the goal is popped. The wave shares only the way map with the search.
struct PathSearch::Node {
    Node* parent = nullptr;
    // Set only along the found way; free_unused_nodes keeps a listed node exactly when this is not
    // null.
    Node* child = nullptr;
    float g = 0.0f;
    float h = 0.0f;
    float f = 0.0f;
    std::int32_t column = 0;
    std::int32_t row = 0;
    Where where = Where::nowhere;
    // True while the node waits in free_, which turns a second release of it into a no-op.
    bool pooled = true;
};

namespace {

// The heap moves of the open list. The hole left at `hole` walks down to the bottom, always
// into the child with the smaller f (the right one on a tie, a lone left child at the end),
// then `value` goes into it and rises while its f is strictly smaller than its parent's, never
// above `top`. Ties among equal f are decided by exactly these moves.
template <class NodePtr>
void path_heap_adjust(std::vector<NodePtr>& heap, std::size_t hole, std::size_t length, NodePtr value,
                      std::size_t top) {
    std::size_t child = 2 * hole + 2;
    while (child < length) {
        if (heap[child]->f > heap[child - 1]->f) --child;
        heap[hole] = heap[child];
        hole = child;
        child = 2 * hole + 2;
    }
    // With hole 0 and length 2, child is 2 and equals the length: slot 1 is a left child without a
    // sibling. It moves up untested, and the rise below brings it back down if `value` has the
    // smaller f.
    if (child == length) {
        heap[hole] = heap[child - 1];
        hole = child - 1;
    }
    while (hole > top) {
        const std::size_t parent = (hole - 1) / 2;
        if (!(value->f < heap[parent]->f)) break;
        heap[hole] = heap[parent];
        hole = parent;
    }
    heap[hole] = value;
}

}  // namespace

// free_ points into nodes_, so nodes_ must never be resized after this. A negative pool size
// counts as 0.
PathSearch::PathSearch(const WayMap& way_map, int pool_size)
    : way_map_(way_map),
      nodes_(std::size_t(std::max(pool_size, 0))),
      by_cell_(std::size_t(way_map.width()) * std::size_t(way_map.height()), nullptr) {
    free_.reserve(nodes_.size());
    // Filled backwards, so that pop_back hands out nodes_[0] first.
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) free_.push_back(&*it);
    successors_.reserve(8);
}

PathSearch::~PathSearch() = default;

int PathSearch::nodes_in_use() const { return int(nodes_.size() - free_.size()); }

// Hands out the node released last and resets it, so no link or cost of an earlier use survives.
// Null means the pool is empty, and callers have to cope with it.
PathSearch::Node* PathSearch::allocate(std::int32_t column, std::int32_t row) {
    if (free_.empty()) return nullptr;
    Node* node = free_.back();
    free_.pop_back();
    *node = Node();
    node->pooled = false;
    node->column = column;
    node->row = row;
    return node;
}

// Does not take the node out of open_ or closed_; the caller removes the entry or clears the list.
void PathSearch::release(Node* node) {
    if (!node || node->pooled) return;
    set_listed(node, Where::nowhere);
    node->pooled = true;
    free_.push_back(node);
}

PathSearch::Node** PathSearch::cell_slot(const Node& node) {
    if (node.column < 0 || node.row < 0 || node.column >= way_map_.width() || node.row >= way_map_.height())
        return nullptr;
    // Column by column: with height 20, column 3 and row 5 give slot 3 * 20 + 5 = 65.
    return &by_cell_[std::size_t(node.column) * way_map_.height() + node.row];
}

PathSearch::Node* PathSearch::listed(const Node& like, Where where) {
    Node** slot = cell_slot(like);
    return slot && *slot && (*slot)->where == where ? *slot : nullptr;
}

// A slot is emptied only if it still holds this very node. Releasing a rejected duplicate
// therefore leaves the listed node of the same cell findable.
void PathSearch::set_listed(Node* node, Where where) {
    node->where = where;
    Node** slot = cell_slot(*node);
    if (!slot) return;
    if (where != Where::nowhere) *slot = node;
    else if (*slot == node) *slot = nullptr;
}

void PathSearch::push_open(Node* node) {
    set_listed(node, Where::open);
    open_.push_back(node);
    std::size_t hole = open_.size() - 1;
    while (hole > 0) {
        const std::size_t parent = (hole - 1) / 2;
        // Strictly smaller, so a newcomer stays below a parent of equal f.
        if (!(node->f < open_[parent]->f)) break;
        open_[hole] = open_[parent];
        hole = parent;
    }
    open_[hole] = node;
}

PathSearch::Node* PathSearch::pop_open() {
    Node* root = open_.front();
    Node* last = open_.back();
    open_.pop_back();
    // The former last leaf is placed from the root down. If it was the only node, it was the root
    // too and nothing is left to arrange.
    if (!open_.empty()) path_heap_adjust(open_, 0, open_.size(), last, 0);
    set_listed(root, Where::nowhere);
    return root;
}

// Erasing from the middle shifts every later entry to another heap place, so the order is rebuilt
// from the last parent up to the root. With 5 nodes left that means parents 1 and 0.
void PathSearch::remove_open(Node* node) {
    open_.erase(std::find(open_.begin(), open_.end(), node));
    set_listed(node, Where::nowhere);
    const std::size_t length = open_.size();
    if (length < 2) return;
    for (std::size_t parent = (length - 2) / 2 + 1; parent-- > 0;)
        path_heap_adjust(open_, parent, length, open_[parent], parent);
}

void PathSearch::remove_closed(Node* node) {
    closed_.erase(std::find(closed_.begin(), closed_.end(), node));
    set_listed(node, Where::nowhere);
}

// Rows and columns are widened to 64 bits before subtracting, so far-apart indices cannot
// overflow. From column 2, row 3 to column 5, row 1 the result is 2 + 3 = 5.
float PathSearch::goal_distance(const Node& node) const {
    const float rows = float(std::int64_t(node.row) - goal_->row);
    const float columns = float(std::int64_t(node.column) - goal_->column);
    return std::fabs(rows) + std::fabs(columns);
}

void PathSearch::set_start_and_goal(const WayMap::NodeIndex& start, const WayMap::NodeIndex& goal) {
    start_ = allocate(start.column, start.row);
    // The goal node is only a target and is never put on a list; the search arrives at the cell
    // with a different node.
    goal_ = allocate(goal.column, goal.row);
    if (!start_ || !goal_) {
        // In a new search nothing is listed yet, so this returns just the goal, and the start
        // needs its own release. Either may be null here.
        free_all_nodes();
        release(start_);
        state_ = failed;
        return;
    }
    state_ = searching;
    start_->g = 0.0f;
    start_->h = goal_distance(*start_);
    start_->f = start_->g + start_->h;
    push_open(start_);
}

void PathSearch::offer(std::int64_t column, std::int64_t row, const Node* parent) {
    // Cells beyond the 32-bit range are outside every grid.
    if (column < 0 || row < 0 || column > std::numeric_limits<std::int32_t>::max() ||
        row > std::numeric_limits<std::int32_t>::max())
        return;
    const std::int32_t c = std::int32_t(column), r = std::int32_t(row);
    if (!way_map_.is_free(c, r)) return;
    if (parent && parent->column == c && parent->row == r) return;
    if (Node* node = allocate(c, r)) successors_.push_back(node);
}

PathSearch::State PathSearch::step() {
    if (state_ != searching) return state_;
    // Nothing is left to expand. The start was closed by an earlier step, so it returns to the
    // pool with the closed list.
    if (open_.empty()) {
        free_all_nodes();
        state_ = failed;
        return state_;
    }
    Node* n = pop_open();
    if (n->column == goal_->column && n->row == goal_->row) {
        // The goal node takes the place of the popped node of its cell, and the walk below turns
        // the parent links into child links from the start onward.
        goal_->parent = n->parent;
        // When start and goal share a cell, n is the start itself. It must stay out of the pool,
        // because solution still reads it, and no child link is written.
        if (n != start_) {
            release(n);
            for (Node* node = goal_; node->parent; node = node->parent) node->parent->child = node;
        }
        // Has to follow the walk, since the child links decide which nodes stay.
        free_unused_nodes();
        state_ = succeeded;
        return state_;
    }

    successors_.clear();
    // 64 bits, so that adding or subtracting 1 cannot overflow before offer checks the range.
    const std::int64_t x = n->column, y = n->row;
    const Node* parent = n->parent;
    // Straight neighbours go before diagonals. The order settles ties in the heap, and when the
    // pool runs dry the later offers are the ones lost.
    offer(x - 1, y, parent);
    offer(x, y - 1, parent);
    offer(x + 1, y, parent);
    offer(x, y + 1, parent);
    offer(x + 1, y + 1, parent);
    offer(x - 1, y - 1, parent);
    offer(x + 1, y - 1, parent);
    offer(x - 1, y + 1, parent);

    for (Node* s : successors_) {
        const float cost = way_map_.is_free(s->column, s->row) ? 0.0f : 10.0f;
        const float g = n->g + cost;
        Node* on_open = listed(*s, Where::open);
        // An equal g is enough to reject the newcomer, so the first way found to a listed cell
        // stands.
        if (on_open && on_open->g <= g) {
            release(s);
            continue;
        }
        Node* on_closed = listed(*s, Where::closed);
        if (on_closed && on_closed->g <= g) {
            release(s);
            continue;
        }
        s->parent = n;
        s->g = g;
        s->h = goal_distance(*s);
        s->f = s->g + s->h;
        if (on_closed) {
            remove_closed(on_closed);
            release(on_closed);
        }
        if (on_open) {
            remove_open(on_open);
            release(on_open);
        }
        push_open(s);
    }
    // During the loop n was on neither list, which is harmless because no successor can be its own
    // cell.
    set_listed(n, Where::closed);
    closed_.push_back(n);
    return state_;
}

// Appends without clearing. If start and goal are the same cell, the start has no child and the
// path gets one entry.
void PathSearch::solution(GridPath& path) const {
    if (state_ != succeeded) return;
    path.push_back(WayMap::NodeIndex(start_->column, start_->row));
    for (const Node* node = start_->child; node; node = node->child) {
        path.push_back(WayMap::NodeIndex(node->column, node->row));
        if (node == goal_) break;
    }
}

void PathSearch::free_all_nodes() {
    for (Node* node : open_) release(node);
    for (Node* node : closed_) release(node);
    open_.clear();
    closed_.clear();
    release(goal_);
}

// List entries off the way go back to the pool; those on it only lose their cell slot and live on
// through the child links.
void PathSearch::free_unused_nodes() {
    for (std::vector<Node*>* list : {&open_, &closed_}) {
        for (Node* node : *list) {
            if (!node->child) release(node);
            else set_listed(node, Where::nowhere);
        }
        list->clear();
    }
}

void PathSearch::free_solution_nodes() {
    if (!start_) return;
    // Without a child there is no chain to lead to the goal node, so both ends are released by
    // hand.
    if (!start_->child) {
        release(start_);
        release(goal_);
        return;
    }
    for (Node* node = start_; node;) {
        // Read before the release, after which the node belongs to the pool.
        Node* next = node->child;
        release(node);
        if (node == goal_) break;
        node = next;
    }
}

bool find_grid_path(GridPath& path, const WayMap& way_map, const WayMap::NodeIndex& start,
                    const WayMap::NodeIndex& goal) {
    // Cleared before the first test, so every failure leaves an empty path. `start` and `goal` are
    // read later and must not refer to elements of `path`.
    path.clear();
    if (!way_map.is_free(goal.column, goal.row)) return false;
    PathSearch search(way_map, kPathSearchPoolSize);
    search.set_start_and_goal(start, goal);
    PathSearch::State state = search.state();
    while (state == PathSearch::searching) state = search.step();
    if (state != PathSearch::succeeded) return false;
    search.solution(path);
    search.free_solution_nodes();
    return !path.empty();
}

DistanceGrid::DistanceGrid(const WayMap& way_map)
    : width(way_map.width()),
      height(way_map.height()),
      cells(std::size_t(way_map.width()) * std::size_t(way_map.height()), 0) {}

void spread_wave_to(const WayMap& way_map, DistanceGrid& distances, std::int32_t column, std::int32_t row,
                    std::int32_t d, std::vector<WayMap::NodeIndex>& frontier) {
    // The bounds test comes first because `at` does no checking of its own.
    if (!distances.contains(column, row) || !way_map.is_free(column, row)) return;
    std::int32_t& distance = distances.at(column, row);
    if (distance != 0) return;
    distance = d;
    frontier.push_back(WayMap::NodeIndex(column, row));
}

void spread_wave(const WayMap& way_map, DistanceGrid& distances, const WayMap::NodeIndex& cell,
                 std::vector<WayMap::NodeIndex>& frontier) {
    // Cleared before `cell` is read, so `cell` must not refer to an element of `frontier`.
    frontier.clear();
    if (!distances.contains(cell.column, cell.row)) return;
    // A cell at distance 4 gives its new neighbours 5. A first cell left at 0 gives them 1 but
    // still counts as unreached, so a neighbour's own step gives it 2 if it is free.
    const std::int32_t d = distances.at(cell.column, cell.row) + 1;
    const std::int32_t x = cell.column, y = cell.row;
    spread_wave_to(way_map, distances, x - 1, y, d, frontier);
    spread_wave_to(way_map, distances, x - 1, y - 1, d, frontier);
    spread_wave_to(way_map, distances, x, y - 1, d, frontier);
    spread_wave_to(way_map, distances, x + 1, y - 1, d, frontier);
    spread_wave_to(way_map, distances, x + 1, y, d, frontier);
    spread_wave_to(way_map, distances, x + 1, y + 1, d, frontier);
    spread_wave_to(way_map, distances, x, y + 1, d, frontier);
    spread_wave_to(way_map, distances, x - 1, y + 1, d, frontier);
}

}  // namespace sun_vale
