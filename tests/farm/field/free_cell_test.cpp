// The nearest free cell: the eight candidates of each ring in their order, the radii and the
// log line.
#include "farm/field/free_cell.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "../../kestrel/log_capture.h"
#include "support/scratch_folder.h"

using sun_vale::WayMap;

namespace {

// A 10 x 10 grid with every cell blocked except the listed ones.
WayMap free_only(std::initializer_list<std::pair<int, int>> free_cells) {
    // Each cell gets its own blocker of radius 0, and the listed cells lose theirs again. The grid
    // has 90 / 10 + 1 = 10 cells each way.
    WayMap map;
    map.init(90, 90, 10, 10);
    for (int c = 0; c < map.width(); ++c)
        for (int r = 0; r < map.height(); ++r) map.add_round_blocker(map.cell_origin(c, r), 0);
    for (const auto& [column, row] : free_cells) {
        for (const auto& [id, blocker] : map.round_blockers()) {
            if (blocker.cells.first_column == column && blocker.cells.first_row == row) {
                map.remove_round_blocker(id);
                // The walk must stop here, because the collection it runs over has just lost the
                // element it stands on.
                break;
            }
        }
    }
    return map;
}

}  // namespace

// Rows grow downwards, so "below" (5, 5) is (5, 6). A ring has only its four straight and four
// diagonal cells: (7, 6) is two away but on neither line, so it is never tried. The largest radius
// is included: (5, 8) at distance 3 is found, (5, 9) at 4 is not.
TEST(FreeCell, TheFirstFreeCandidateOfTheSmallestRingWins) {
    const struct {
        const char* name;
        WayMap map;
        int max_radius;
        bool found;
        WayMap::NodeIndex cell;
    } cases[] = {
        {"the cell itself", free_only({{5, 5}, {5, 6}}), 3, true, {5, 5}},
        {"below before left", free_only({{4, 5}, {5, 6}}), 3, true, {5, 6}},
        {"left before right", free_only({{6, 5}, {4, 5}}), 3, true, {4, 5}},
        {"above before the corners", free_only({{4, 6}, {5, 4}}), 1, true, {5, 4}},
        {"corners in order", free_only({{6, 4}, {4, 4}, {6, 6}}), 1, true, {6, 6}},
        {"a nearer ring first", free_only({{7, 5}, {6, 6}}), 3, true, {6, 6}},
        {"off the eight candidates", free_only({{7, 6}}), 3, false, {0, 0}},
        {"beyond the largest radius", free_only({{5, 9}}), 3, false, {0, 0}},
        {"at the largest radius", free_only({{5, 8}}), 3, true, {5, 8}},
    };
    for (const auto& c : cases) {
        // An impossible cell, to show that a failed search leaves the caller's value untouched.
        WayMap::NodeIndex found(-7, -7);
        EXPECT_EQ(sun_vale::find_free_node(c.map, {5, 5}, c.max_radius, found), c.found) << c.name;
        EXPECT_EQ(found, c.found ? c.cell : WayMap::NodeIndex(-7, -7)) << c.name;
    }
}

// From (0, 0), ring 1 holds only blocked cells and cells off the grid. Ring 2 offers (0, 2) below
// and (2, 0) to the right, and below comes first.
TEST(FreeCell, TheNearSearchStartsAtItsFirstRadiusAndCellsOutsideTheGridAreBlocked) {
    const WayMap map = free_only({{0, 0}, {0, 2}, {2, 0}});
    WayMap::NodeIndex found;
    EXPECT_TRUE(sun_vale::find_free_node_near(map, {0, 0}, 1, 3, found));
    EXPECT_EQ(found, WayMap::NodeIndex(0, 2)) << "the free cell itself is ring 0, which is skipped";
    // A first radius beyond the last leaves no ring to try.
    EXPECT_FALSE(sun_vale::find_free_node_near(map, {0, 0}, 4, 3, found));
    EXPECT_TRUE(sun_vale::find_free_node_near(map, {0, 0}, 2, 2, found));
    EXPECT_EQ(found, WayMap::NodeIndex(0, 2));

    // Rings wider than the grid are not walked, however large the last radius.
    EXPECT_FALSE(sun_vale::find_free_node_near(free_only({}), {5, 5}, 0, 2000000000, found));
    // The start may lie off the grid too; none of its eight directions meets a free cell.
    EXPECT_FALSE(sun_vale::find_free_node_near(map, {-5, 40}, 0, 2000000000, found));
}

// Only find_free_node writes the line, and it does so even for a start outside the grid, as row 12
// of 10 is. The near search stays silent.
TEST(FreeCell, TheSearchLogsTheCellItStartsFrom) {
    sunvale_test::ScratchFolder folder;
    // Declared after the folder it is given, so that it is destroyed before the folder is.
    kestrel_test::LogCapture log(folder);
    const WayMap map = free_only({});
    WayMap::NodeIndex found;
    sun_vale::find_free_node(map, {7, 12}, 1, found);
    sun_vale::find_free_node_near(map, {3, 4}, 0, 1, found);
    const std::string text = log.text();
    EXPECT_NE(text.find("x:7 y:12\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("x:3"), std::string::npos) << text;
}
