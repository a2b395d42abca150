// The path search's ways (its tie rules decide them cell by cell), its failures, the fixed node
// pool, and the distance wave.
#include "farm/field/path_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using sun_vale::DistanceGrid;
using sun_vale::GridPath;
using sun_vale::PathSearch;
using sun_vale::WayMap;

namespace {

// Gives 43 columns and 52 rows: 1024 / 24 is 42 and 768 / 15 is 51 in whole numbers, with one
// added to each. The last cell is therefore (42, 51).
WayMap open_farm_field() {
    WayMap map;
    map.init(1024, 768, 24, 15);
    return map;
}

// Radius 0 at the cell's own origin blocks that one cell and none of its neighbours.
void block_cell(WayMap& map, int column, int row) { map.add_round_blocker(map.cell_origin(column, row), 0); }

std::string path_text(const GridPath& path) {
    std::string text;
    for (const WayMap::NodeIndex& cell : path)
        text += "(" + std::to_string(cell.column) + "," + std::to_string(cell.row) + ")";
    return text;
}

// Walls in every odd column, open at the bottom and the top in turn: one corridor that runs
// through the whole field, (0, 0) at one end and (42, 51) at the other.
WayMap serpentine_field() {
    WayMap map = open_farm_field();
    for (int column = 1; column < map.width(); column += 2) {
        // Column 1 gives 0 and opens at the bottom row, column 3 gives 1 and opens at row 0,
        // column 5 opens at the bottom again.
        const int gap = (column / 2) % 2 == 0 ? map.height() - 1 : 0;
        for (int row = 0; row < map.height(); ++row)
            if (row != gap) block_cell(map, column, row);
    }
    return map;
}

}  // namespace

// The whole way is compared, so a change in the neighbour order or in how equal costs are settled
// shows here even if the new way is as good. The ways need not be shortest: the first ledge case
// takes 15 cells round the right end, although 11 would do round the left.
TEST(PathSearchWays, WaysFollowTheGreedyOrderOfExpansion) {
    const WayMap open = open_farm_field();
    WayMap walled = open_farm_field();
    for (int row = 0; row <= 5; ++row) block_cell(walled, 2, row);
    WayMap ledge = open_farm_field();
    for (int column = 3; column <= 9; ++column) block_cell(ledge, column, 6);
    WayMap gate = open_farm_field();
    // The two cells beside the diagonal from (0, 0) to (1, 1) are blocked, and the step is still
    // allowed.
    block_cell(gate, 1, 0);
    block_cell(gate, 0, 1);

    const struct {
        const char* name;
        const WayMap& map;
        WayMap::NodeIndex start, goal;
        const char* path;
    } cases[] = {
        {"diagonal first", open, {0, 0}, {3, 2}, "(0,0)(1,1)(2,2)(3,2)"},
        {"down-left", open, {10, 10}, {4, 12}, "(10,10)(9,11)(8,12)(7,12)(6,12)(5,12)(4,12)"},
        {"round a wall", walled, {0, 2}, {4, 2}, "(0,2)(1,3)(1,4)(1,5)(2,6)(3,5)(4,4)(4,3)(4,2)"},
        {"round a ledge by the end that equal costs pick",
         ledge,
         {0, 0},
         {6, 8},
         "(0,0)(1,1)(2,2)(3,3)(4,4)(5,5)(6,5)(7,5)(8,5)(9,5)(10,6)(9,7)(8,8)(7,8)(6,8)"},
        {"the same ledge from below", ledge, {2, 9}, {6, 2}, "(2,9)(3,8)(3,7)(2,6)(3,5)(4,4)(5,3)(6,2)"},
        {"from below by the end the neighbour order picks",
         ledge,
         {4, 9},
         {6, 2},
         "(4,9)(5,8)(6,7)(7,7)(8,7)(9,7)(10,6)(9,5)(8,4)(7,3)(6,2)"},
        {"start is goal", open, {5, 5}, {5, 5}, "(5,5)"},
        {"between two blocked cells", gate, {0, 0}, {1, 1}, "(0,0)(1,1)"},
    };
    for (const auto& c : cases) {
        // Starts with a stray cell, so the search must replace the contents and not add to them.
        GridPath path{WayMap::NodeIndex(99, 99)};
        EXPECT_TRUE(sun_vale::find_grid_path(path, c.map, c.start, c.goal)) << c.name;
        EXPECT_EQ(path_text(path), c.path) << c.name;
    }
}

TEST(PathSearchWays, ABlockedStartStillSearchesAndABlockedOrOutsideGoalFailsAtOnce) {
    WayMap map = open_farm_field();
    block_cell(map, 0, 0);
    GridPath path;
    EXPECT_TRUE(sun_vale::find_grid_path(path, map, {0, 0}, {2, 0}));
    EXPECT_EQ(path_text(path), "(0,0)(1,0)(2,0)");

    // A goal enclosed by blocked cells.
    WayMap enclosed = open_farm_field();
    // All eight cells round the goal are needed, since a diagonal step would slip through an open
    // corner.
    for (int column = 9; column <= 11; ++column)
        for (int row = 9; row <= 11; ++row)
            if (column != 10 || row != 10) block_cell(enclosed, column, row);

    const struct {
        const char* name;
        const WayMap& map;
        WayMap::NodeIndex goal;
    } cases[] = {
        {"blocked goal", map, {0, 0}},
        {"goal beyond the grid", map, {43, 0}},
        {"goal before the grid", map, {-1, 3}},
        {"enclosed goal", enclosed, {10, 10}},
    };
    for (const auto& c : cases) {
        // Filled beforehand, so that an empty path afterwards proves that failure clears it.
        path.assign(3, WayMap::NodeIndex());
        EXPECT_FALSE(sun_vale::find_grid_path(path, c.map, {5, 5}, c.goal)) << c.name;
        EXPECT_TRUE(path.empty()) << c.name;
    }
    EXPECT_FALSE(sun_vale::find_grid_path(path, map, {-2000000000, 5}, {3, 3})) << "a start far off the grid";
}

TEST(PathSearchPool, AWayLongerThanThePoolAllowsIsNotFoundThoughItExists) {
    const WayMap map = serpentine_field();
    // The wave proves the far end reachable.
    DistanceGrid distances(map);
    // The wave starts at 1 because 0 marks a cell without a distance. Each distance is thus the
    // number of cells on the shortest way, the start included, and can be compared with a path's
    // size.
    distances.at(0, 0) = 1;
    std::vector<WayMap::NodeIndex> frontier{{0, 0}}, next, step;
    while (!frontier.empty()) {
        next.clear();
        for (const WayMap::NodeIndex& cell : frontier) {
            sun_vale::spread_wave(map, distances, cell, step);
            next.insert(next.end(), step.begin(), step.end());
        }
        frontier.swap(next);
    }
    // A way needs a node for each of its cells, so one longer than the pool cannot be held.
    ASSERT_GT(distances.at(42, 51), sun_vale::kPathSearchPoolSize);

    GridPath path;
    EXPECT_FALSE(sun_vale::find_grid_path(path, map, {0, 0}, {42, 51}));
    EXPECT_TRUE(path.empty());

    // With room for every cell of the corridor the same search gets there.
    PathSearch search(map, 4 * sun_vale::kPathSearchPoolSize);
    search.set_start_and_goal({0, 0}, {42, 51});
    while (search.step() == PathSearch::searching) {
    }
    ASSERT_EQ(search.state(), PathSearch::succeeded);
    search.solution(path);
    EXPECT_GE(int(path.size()), distances.at(42, 51)) << "greedy, so not always the shortest";
    EXPECT_EQ(path.front(), WayMap::NodeIndex(0, 0));
    EXPECT_EQ(path.back(), WayMap::NodeIndex(42, 51));
    search.free_solution_nodes();
    EXPECT_EQ(search.nodes_in_use(), 0);
}

TEST(PathSearchPool, EveryNodeGoesBackToThePool) {
    const WayMap map = open_farm_field();
    for (const auto& [start, goal] : {std::make_pair(WayMap::NodeIndex(0, 0), WayMap::NodeIndex(42, 51)),
                                      std::make_pair(WayMap::NodeIndex(7, 7), WayMap::NodeIndex(7, 7))}) {
        PathSearch search(map, sun_vale::kPathSearchPoolSize);
        search.set_start_and_goal(start, goal);
        while (search.step() == PathSearch::searching) {
        }
        ASSERT_EQ(search.state(), PathSearch::succeeded);
        GridPath path;
        search.solution(path);
        // When the start is the goal, the path has one cell but two nodes are in use, for the
        // start and the goal are separate nodes.
        EXPECT_EQ(search.nodes_in_use(), int(path.size()) + (start == goal ? 1 : 0)) << "only the way is kept";
        search.free_solution_nodes();
        EXPECT_EQ(search.nodes_in_use(), 0);
    }
    WayMap walled = open_farm_field();
    for (int column = 9; column <= 11; ++column)
        for (int row = 9; row <= 11; ++row)
            if (column != 10 || row != 10) block_cell(walled, column, row);
    // Searching out of the enclosure runs dry at once. A failed search gives back its nodes
    // itself, without a call to free_solution_nodes().
    PathSearch failing(walled, sun_vale::kPathSearchPoolSize);
    failing.set_start_and_goal({10, 10}, {0, 0});
    while (failing.step() == PathSearch::searching) {
    }
    EXPECT_EQ(failing.state(), PathSearch::failed);
    EXPECT_EQ(failing.step(), PathSearch::failed) << "the end is final";
    EXPECT_EQ(failing.nodes_in_use(), 0);
}

// The neighbours are taken clockwise from the upper left. (6, 6) has a distance already and (4, 5)
// is blocked, so both are left out and keep their values; the others get 3 + 1 = 4.
TEST(DistanceWave, AStepGivesTheFreeNeighboursWithoutDistanceTheNextOneInOrder) {
    WayMap map = open_farm_field();
    block_cell(map, 4, 5);
    DistanceGrid distances(map);
    distances.at(5, 5) = 3;
    distances.at(6, 6) = 9;
    // The old content must not survive: the step overwrites the list, which is why a caller that
    // builds a whole front has to gather the steps itself.
    std::vector<WayMap::NodeIndex> frontier{{1, 1}};
    sun_vale::spread_wave(map, distances, {5, 5}, frontier);
    EXPECT_EQ(frontier, (std::vector<WayMap::NodeIndex>{{4, 4}, {5, 4}, {6, 4}, {6, 5}, {5, 6}, {4, 6}}));
    EXPECT_EQ(distances.at(6, 4), 4);
    EXPECT_EQ(distances.at(6, 6), 9);
    EXPECT_EQ(distances.at(4, 5), 0);

    sun_vale::spread_wave(map, distances, {0, 0}, frontier);
    EXPECT_EQ(frontier, (std::vector<WayMap::NodeIndex>{{1, 0}, {1, 1}, {0, 1}})) << "the grid's edge";
}
