// Ways across the way map: a greedy best-first search over free cells with a fixed node pool,
// and a breadth-first distance wave.
#pragma once

#include <cstdint>
#include <vector>

#include "farm/field/way_map.h"

namespace sun_vale {

using GridPath = std::vector<WayMap::NodeIndex>;

// Nodes of one search. A search whose reachable area is larger can end without a way although
// one exists: cells offered when the pool is empty are dropped.
constexpr int kPathSearchPoolSize = 1000;

// Empties the path; true when it then holds the way from the start cell to the goal cell, both
// included. A goal that is not free gives false at once; the start is never tested.
bool find_grid_path(GridPath& path, const WayMap& way_map, const WayMap::NodeIndex& start,
                    const WayMap::NodeIndex& goal);

// One search over the cells of a way map, moving in eight directions (diagonals between two
// blocked cells included). Only free cells are entered and every step costs 0, so the open cell
// nearest the goal (Manhattan distance) is always expanded next. The order of expansion, ties
// included, follows the heap moves and neighbour order in path_search.cpp.
class PathSearch {
public:
    enum State : std::int32_t { searching = 1, succeeded = 2, failed = 3 };

    // All nodes are made here; none is made later.
    PathSearch(const WayMap& way_map, int pool_size);
    ~PathSearch();
    PathSearch(const PathSearch&) = delete;
    PathSearch& operator=(const PathSearch&) = delete;

    void set_start_and_goal(const WayMap::NodeIndex& start, const WayMap::NodeIndex& goal);
    // Expands one node; the state after it (succeeded and failed are final).
    State step();
    State state() const { return state_; }
    // After success: the cells from the start to the goal.
    void solution(GridPath& path) const;
    // Returns the nodes of the solution to the pool.
    void free_solution_nodes();
    int nodes_in_use() const;

private:
    struct Node;
    enum class Where : std::uint8_t { nowhere, open, closed };

    Node* allocate(std::int32_t column, std::int32_t row);
    void release(Node* node);
    // The slot of the node's cell in by_cell_, or null outside the grid.
    Node** cell_slot(const Node& node);
    // The node on that list at the same cell, or null.
    Node* listed(const Node& like, Where where);
    void set_listed(Node* node, Where where);
    // Allocates a successor for a free cell other than the parent's; dropped when the pool is empty.
    void offer(std::int64_t column, std::int64_t row, const Node* parent);
    void push_open(Node* node);
    Node* pop_open();
    void remove_open(Node* node);
    void remove_closed(Node* node);
    void free_all_nodes();
    void free_unused_nodes();
    float goal_distance(const Node& node) const;

    const WayMap& way_map_;
    std::vector<Node> nodes_;
    std::vector<Node*> free_;
    std::vector<Node*> open_;  // a binary heap on f, smallest at the front
    std::vector<Node*> closed_;
    std::vector<Node*> successors_;
    // The node each in-grid cell has on the open or closed list (a cell is never on both).
    std::vector<Node*> by_cell_;
    State state_ = searching;
    Node* start_ = nullptr;
    Node* goal_ = nullptr;
};

// Distances of a breadth-first wave, one per cell of the way map it was made for, laid out as
// the map's counts; 0 means no distance yet.
struct DistanceGrid {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::int32_t> cells;

    explicit DistanceGrid(const WayMap& way_map);
    bool contains(std::int32_t column, std::int32_t row) const {
        return column >= 0 && row >= 0 && column < width && row < height;
    }
    std::int32_t& at(std::int32_t column, std::int32_t row) { return cells[std::size_t(column) * height + row]; }
    std::int32_t at(std::int32_t column, std::int32_t row) const { return cells[std::size_t(column) * height + row]; }
};

// One step of the wave: the frontier becomes the free neighbours of the cell without a distance
// yet, each given the cell's distance + 1.
void spread_wave(const WayMap& way_map, DistanceGrid& distances, const WayMap::NodeIndex& cell,
                 std::vector<WayMap::NodeIndex>& frontier);
// Gives the neighbour distance d and appends it when it is inside, free and without a distance.
void spread_wave_to(const WayMap& way_map, DistanceGrid& distances, std::int32_t column, std::int32_t row,
                    std::int32_t d, std::vector<WayMap::NodeIndex>& frontier);

}  // namespace sun_vale
