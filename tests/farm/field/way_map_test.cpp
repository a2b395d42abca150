// The way map: grid geometry, round blockers, obstacle entries and their sync, and the record
// with what a damaged one may and may not do.
#include "farm/field/way_map.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "farm/field/obstacle.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

using sun_vale::Obstacle;
using sun_vale::WayMap;

namespace {

using WayMapCell = std::pair<int, int>;

// A side has size / cell + 1 grid points in whole numbers: 1024 / 24 + 1 = 43 columns and 768 / 15
// + 1 = 52 rows.
WayMap farm_grid() {
    WayMap map;
    map.init(1024, 768, 24, 15);
    return map;
}

// The cells whose count is not 0, as (column, row).
std::set<WayMapCell> blocked_cells(const WayMap& map) {
    // Collecting every cell lets a test compare the whole grid, so a cell blocked by mistake
    // elsewhere shows up too. Counts above 1 are not told apart here.
    std::set<WayMapCell> cells;
    for (int c = 0; c < map.width(); ++c)
        for (int r = 0; r < map.height(); ++r)
            if (map.column(c)[r] != 0) cells.insert({c, r});
    return cells;
}

// Both corners belong to the square: (0, 0) to (2, 3) is 3 * 4 = 12 cells.
std::set<WayMapCell> cell_square(int c0, int r0, int c1, int r1) {
    std::set<WayMapCell> cells;
    for (int c = c0; c <= c1; ++c)
        for (int r = r0; r <= r1; ++r) cells.insert({c, r});
    return cells;
}

// The position is the top left corner. The map keeps only a weak reference, so the caller must
// hold the returned pointer for as long as the obstacle is to exist.
boost::shared_ptr<Obstacle> obstacle_at(int x, int y, int w, int h, const std::string& name = "") {
    return boost::make_shared<Obstacle>(Obstacle::Point(x, y), Obstacle::Dimensions(w, h), name, "");
}

}  // namespace

TEST(WayMapGrid, TheFarmFieldIs43By52FreeCellsAndPointsRoundToTheNearestGridPoint) {
    const WayMap map = farm_grid();
    EXPECT_EQ(map.width(), 43);
    EXPECT_EQ(map.height(), 52);
    EXPECT_TRUE(blocked_cells(map).empty());
    // The last grid point is 42 * 24 = 1008 and 51 * 15 = 765.
    EXPECT_EQ(map.cell_origin(42, 51), WayMap::Point(1008, 765));

    const struct {
        WayMap::Point point;
        WayMap::NodeIndex cell;
        bool free;
    } cases[] = {
        {{1020, 760}, {43, 51}, false},  // column 43 lies beyond the grid
        {{11, 7}, {0, 0}, true},
        {{12, 8}, {1, 1}, true},  // halves round up
        {{-11, -7}, {0, 0}, true},
    };
    for (const auto& c : cases) {
        // cell_of() doesn't cut its result to the grid: 1020 / 24 = 42.5 rounds up to column 43.
        // So is_free() has to answer for indices outside, and calls them not free.
        const WayMap::NodeIndex cell = map.cell_of(c.point);
        EXPECT_EQ(cell, c.cell) << c.point.x << ", " << c.point.y;
        EXPECT_EQ(map.is_free(cell.column, cell.row), c.free) << c.point.x << ", " << c.point.y;
    }
    EXPECT_FALSE(map.is_free(-1, 0));
    // Row 52 is one past the last, 51.
    EXPECT_FALSE(map.is_free(0, 52));
}

TEST(WayMapGrid, AnEmptyOrBadlySizedMapHasNoFreeCellAndTakesNoBlocker) {
    WayMap empty;
    EXPECT_FALSE(empty.is_free(0, 0));
    EXPECT_FALSE(empty.is_area_free(0, 0, 0));
    // -1 stands for no blocker; real ids start at 0.
    EXPECT_EQ(empty.add_round_blocker(WayMap::Point(10, 10), 5), -1);
    // Without a cell size there is nothing to divide by, and every point goes to cell (0, 0).
    EXPECT_EQ(empty.cell_of(WayMap::Point(10, 10)), WayMap::NodeIndex(0, 0));

    WayMap zero_cells;
    // One cell side of 0 is enough to leave the map without any cell.
    zero_cells.init(1024, 768, 0, 15);
    EXPECT_EQ(zero_cells.width(), 0);
    EXPECT_EQ(zero_cells.add_round_blocker(WayMap::Point(10, 10), 5), -1);
    const auto obstacle = obstacle_at(0, 0, 50, 50);
    zero_cells.add_obstacle(obstacle);
    zero_cells.sync();
    EXPECT_TRUE(blocked_cells(zero_cells).empty());
}

TEST(WayMapBlockers, RoundBlockersCountPerCellAndGoByTheirIds) {
    WayMap map = farm_grid();
    // The point (100, 100) lies at cell (4, 7). The radius reaches 30 / 24 = 1 whole cell in both
    // directions, although a row is only 15 high, which gives columns 3 to 5 and rows 6 to 8.
    const int first = map.add_round_blocker(WayMap::Point(100, 100), 30);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(blocked_cells(map), cell_square(3, 6, 5, 8));

    // A radius below the larger cell side blocks the centre's cell alone; near the edge the
    // square is cut to the grid.
    const int second = map.add_round_blocker(WayMap::Point(96, 105), 23);
    EXPECT_EQ(second, 1);
    // Cells hold counts, not flags, so overlapping blockers can go in any order.
    EXPECT_EQ(map.column(4)[7], 2);
    const int corner = map.add_round_blocker(WayMap::Point(0, 0), 50);
    // The radius reaches 50 / 24 = 2 cells, so columns -2 to 2 are cut to 0 to 2. The blocker
    // keeps the cut range, and its removal takes back just the cells it counted.
    EXPECT_EQ(map.round_blockers().at(corner).cells.last_column, 2);
    EXPECT_EQ(map.round_blockers().at(corner).cells.first_column, 0);

    map.remove_round_blocker(first);
    EXPECT_EQ(map.column(4)[7], 1) << "the other blocker still holds the cell";
    EXPECT_FALSE(map.is_free(4, 7));
    // A second removal must not lower the counts again, or cells held by the second blocker would
    // come free.
    map.remove_round_blocker(first);  // unknown by now
    map.remove_round_blocker(12345);
    map.remove_round_blocker(second);
    map.remove_round_blocker(corner);
    EXPECT_TRUE(blocked_cells(map).empty());
    EXPECT_EQ(map.add_round_blocker(WayMap::Point(100, 100), 30), 3) << "ids are never given twice";
}

TEST(WayMapBlockers, AnAreaIsFreeOnlyWhenItsWholeSquareLiesInsideTheGridAndIsFree) {
    WayMap map = farm_grid();
    // The radius becomes whole cells by the larger side, 24: 23 gives 0, 47 gives 1 and 48 gives
    // 2. From (41, 50), one cell reaches the last column and row, 42 and 51, and two go beyond
    // them.
    const struct {
        int column, row, radius;
        bool free;
    } cases[] = {
        {0, 10, 24, false},  // reaches column -1
        {1, 10, 24, true},   {1, 10, 23, true},  {42, 51, 0, true},
        {42, 51, 24, false}, {41, 50, 47, true}, {41, 50, 48, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(map.is_area_free(c.column, c.row, c.radius), c.free) << c.column << ", " << c.row << ", " << c.radius;

    // The blocked cell is diagonal to (1, 10), so it shows that the corners of the square count as
    // well.
    map.add_round_blocker(map.cell_origin(2, 11), 0);
    EXPECT_FALSE(map.is_area_free(1, 10, 24));
    EXPECT_TRUE(map.is_area_free(1, 10, 23));
}

TEST(WayMapObstacles, AnEntryBlocksTheGridPointsInsideItsObstacle) {
    // A grid point on the edge counts as inside. A width of 50 from 0 takes in 0, 24 and 48, and a
    // height of 50 takes in 0, 15, 30 and 45. The box from (1, 1) to (23, 14) falls between the
    // points, and the last one is cut at column 42 and row 51.
    const struct {
        int x, y, w, h;
        std::set<WayMapCell> cells;
    } cases[] = {
        {0, 0, 50, 50, cell_square(0, 0, 2, 3)},  // 12 cells
        {1, 1, 22, 13, {}},                       // no grid point inside
        {24, 15, 0, 0, {{1, 1}}},                 // a point box on a grid point
        {0, 0, 0, 0, {}},                         // the rectangle a new entry starts from
        {1000, 750, 100, 100, cell_square(42, 50, 42, 51)},
    };
    for (const auto& c : cases) {
        WayMap map = farm_grid();
        const auto obstacle = obstacle_at(c.x, c.y, c.w, c.h);
        map.add_obstacle(obstacle);
        EXPECT_EQ(blocked_cells(map), c.cells) << c.x << ", " << c.y;
    }
}

// An entry remembers the rectangle and cells it last blocked. sync() compares them with the
// obstacle and, on a change, releases the old cells before it blocks the new ones.
TEST(WayMapObstacles, SyncFollowsMovesAndDropsDestroyedObstacles) {
    WayMap map = farm_grid();
    auto obstacle = obstacle_at(0, 0, 50, 50);
    map.add_obstacle(obstacle);
    // This blocker shares cell (1, 1) with the obstacle and must keep its own count through all
    // the changes below.
    const int blocker = map.add_round_blocker(WayMap::Point(24, 15), 0);
    EXPECT_EQ(map.column(1)[1], 2);

    map.sync();
    EXPECT_EQ(map.column(1)[1], 2) << "an unmoved obstacle is not blocked again";

    obstacle->set_position(WayMap::Point(240, 150));
    map.sync();
    // From (240, 150) the 50 x 50 box covers x 240 to 288 and y 150 to 195, which is columns 10 to
    // 12 and rows 10 to 13.
    std::set<WayMapCell> expected = cell_square(10, 10, 12, 13);
    expected.insert({1, 1});
    EXPECT_EQ(blocked_cells(map), expected);

    obstacle->set_dimensions(WayMap::Dimensions(24, 15));
    map.sync();
    // One cell in size still covers two points each way, 240 and 264 by 150 and 165, as both edges
    // count.
    expected = cell_square(10, 10, 11, 11);
    expected.insert({1, 1});
    EXPECT_EQ(blocked_cells(map), expected);

    // The test held the only owning pointer, so the obstacle is destroyed here. sync() can then
    // release only the cells the entry remembers.
    obstacle.reset();
    map.sync();
    EXPECT_TRUE(map.obstacle_entries().empty());
    EXPECT_EQ(blocked_cells(map), (std::set<WayMapCell>{{1, 1}}));
    map.remove_round_blocker(blocker);
    EXPECT_TRUE(blocked_cells(map).empty());
}

TEST(WayMapObstacles, AnObstacleGoneBeforeItsEntryIsAddedBlocksAndReleasesNothing) {
    WayMap map = farm_grid();
    // The blocker sits at (0, 0), just where an entry that never got a rectangle would wrongly
    // take a count away.
    map.add_round_blocker(WayMap::Point(0, 0), 0);
    // The owning pointer is a temporary, so the obstacle is already destroyed when this statement
    // ends.
    boost::weak_ptr<Obstacle> gone = obstacle_at(0, 0, 50, 50);
    map.add_obstacle(gone);
    EXPECT_EQ(map.obstacle_entries().size(), 1u);
    EXPECT_EQ(blocked_cells(map), (std::set<WayMapCell>{{0, 0}}));
    map.sync();
    EXPECT_TRUE(map.obstacle_entries().empty());
    EXPECT_EQ(map.column(0)[0], 1) << "the round blocker's count is untouched";
}

TEST(WayMapObstacles, EntriesAreRemovedByObstacleOrByExactName) {
    WayMap map = farm_grid();
    const auto pond = obstacle_at(0, 0, 24, 15, "pond");
    const auto stump = obstacle_at(240, 150, 24, 15, "stump");
    map.add_obstacle(pond);
    map.add_obstacle(stump);
    // The same obstacle may be entered twice; each entry adds its own counts, so the cells of the
    // pond stand at 2.
    map.add_obstacle(pond);
    EXPECT_EQ(map.column(0)[0], 2);

    // The case of the letters matters, so nothing goes here.
    map.remove_obstacles_named("Pond");
    EXPECT_EQ(map.obstacle_entries().size(), 3u);
    // Both entries of the pond go in one call, and its cells fall from 2 to 0.
    map.remove_obstacles_named("pond");
    EXPECT_EQ(blocked_cells(map), cell_square(10, 10, 11, 11));
    map.remove_obstacle(*stump);
    EXPECT_TRUE(map.obstacle_entries().empty());
    EXPECT_TRUE(blocked_cells(map).empty());
}

namespace {

// The entries only refer to their obstacle, so its owner is written after the map, to have an
// object to hold on loading. A null owner is allowed.
std::string saved_way_map(const WayMap& map, const boost::shared_ptr<Obstacle>& owner) {
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        map.save(out);
        quill::io::write_item(out, owner);
        EXPECT_TRUE(out.good());
    }
    return buffer.str();
}

// Loads a map and the obstacle written after it; the obstacle owns what the entries refer to.
bool load_way_map(const std::string& bytes, WayMap& map, boost::shared_ptr<Obstacle>& owner) {
    std::stringbuf buffer(bytes);
    quill::io::IStream in(&buffer);
    map.load(in);
    // After a failed map the stream's position means nothing, so the owner is not read.
    if (in) quill::io::read_item(in, owner);
    return bool(in);
}

}  // namespace

TEST(WayMapRecord, ALoadedMapHasTheSameCountsBlockersEntriesAndNextId) {
    WayMap map = farm_grid();
    const auto pond = obstacle_at(48, 30, 50, 50, "pond");
    map.add_obstacle(pond);
    map.add_obstacle(boost::weak_ptr<Obstacle>());  // written as an empty reference
    map.add_round_blocker(WayMap::Point(100, 100), 30);
    // A blocker added and removed at once uses up id 1. Ids 0 and 2 stay, so the record has to
    // carry the next id, 3, which the number of blockers would not give.
    map.remove_round_blocker(map.add_round_blocker(WayMap::Point(500, 400), 0));
    map.add_round_blocker(WayMap::Point(60, 60), 24);

    WayMap loaded;
    boost::shared_ptr<Obstacle> owner;
    ASSERT_TRUE(load_way_map(saved_way_map(map, pond), loaded, owner));
    EXPECT_EQ(loaded.width(), 43);
    EXPECT_EQ(loaded.height(), 52);
    EXPECT_EQ(loaded.cell_width(), 24);
    EXPECT_EQ(loaded.cell_height(), 15);
    EXPECT_EQ(blocked_cells(loaded), blocked_cells(map));
    // This compares the counts themselves, 52 rows of 4 bytes a column, which blocked_cells()
    // can't tell apart above 0.
    for (int c = 0; c < 43; ++c) EXPECT_EQ(std::memcmp(loaded.column(c), map.column(c), 52 * 4), 0) << c;
    ASSERT_EQ(loaded.round_blockers().size(), 2u);
    for (const auto& [id, blocker] : map.round_blockers()) {
        const WayMap::RoundBlocker& other = loaded.round_blockers().at(id);
        EXPECT_EQ(other.id, blocker.id);
        EXPECT_EQ(other.centre, blocker.centre);
        EXPECT_EQ(other.radius, blocker.radius);
        EXPECT_EQ(other.cells, blocker.cells);
    }
    ASSERT_EQ(loaded.obstacle_entries().size(), 2u);
    const WayMap::ObstacleEntry& entry = loaded.obstacle_entries()[0];
    EXPECT_EQ(entry.position, WayMap::Point(48, 30));
    EXPECT_EQ(entry.dimensions, WayMap::Dimensions(50, 50));
    EXPECT_EQ(entry.cells, map.obstacle_entries()[0].cells);
    EXPECT_EQ(entry.obstacle.lock(), owner) << "the entry and the obstacle's owner share one object";
    EXPECT_EQ(owner->name(), "pond");
    EXPECT_TRUE(loaded.obstacle_entries()[1].obstacle.expired());
    EXPECT_EQ(loaded.next_id(), 3);

    // The loaded map goes on as the saved one would.
    owner->set_position(WayMap::Point(0, 0));
    // The moved pond shifts its cells, and the entry without an obstacle is dropped, which leaves
    // one.
    loaded.sync();
    EXPECT_EQ(loaded.obstacle_entries().size(), 1u);
    EXPECT_EQ(loaded.add_round_blocker(WayMap::Point(0, 0), 0), 3);
}

namespace {

// Offsets in the record of a 3 x 3 map with one round blocker and no entry.
constexpr std::size_t kRecordColumns = 4;
// A column takes 16 bytes: 4 ahead of its counts and three counts of 4. Three columns fill bytes 8
// to 55, so the cell width follows at 56. A change in the record's layout moves all these offsets.
constexpr std::size_t kRecordFirstCount = 12;
constexpr std::size_t kRecordCellWidth = 56;
constexpr std::size_t kRecordWidth = 64;
constexpr std::size_t kRecordHeight = 68;
constexpr std::size_t kRecordBlockerKey = 76;
constexpr std::size_t kRecordBlockerLastColumn = 108;
constexpr std::size_t kRecordNextId = 120;

// The bytes come in by value, so the good record stays whole for the next case. A negative value
// is stored as its 32-bit two's complement.
std::string way_map_patched(std::string bytes, std::size_t offset, std::int32_t value) {
    quill::io::store_le32(&bytes[offset], static_cast<std::uint32_t>(value));
    return bytes;
}

}  // namespace

TEST(WayMapRecord, ADamagedRecordNeverWritesOutsideTheGridNorTrustsItsCounts) {
    WayMap small;
    // 48 / 24 + 1 and 30 / 15 + 1 give the 3 x 3 cells the offsets are made for; the blocker sits
    // in the middle, at (1, 1).
    small.init(48, 30, 24, 15);
    small.add_round_blocker(WayMap::Point(24, 15), 0);
    const std::string good = saved_way_map(small, nullptr);
    // This checks the offsets themselves: if the layout had shifted, the patches below would hit
    // other fields.
    ASSERT_EQ(quill::io::load_le32(&good[kRecordNextId]), 1u);

    // Sizes that disagree with the cells fail the stream and leave the map as it was.
    for (const auto& [offset, value] :
         {std::make_pair(kRecordWidth, 4), std::make_pair(kRecordHeight, 2), std::make_pair(kRecordCellWidth, 0),
          std::make_pair(kRecordColumns, -3), std::make_pair(kRecordWidth, 0)}) {
        // The target has a size and a blocker of its own, so a load that failed halfway and had
        // already changed it would show.
        WayMap target = farm_grid();
        target.add_round_blocker(WayMap::Point(0, 0), 0);
        boost::shared_ptr<Obstacle> owner;
        EXPECT_FALSE(load_way_map(way_map_patched(good, offset, value), target, owner)) << offset << " = " << value;
        EXPECT_EQ(target.width(), 43);
        EXPECT_EQ(blocked_cells(target), (std::set<WayMapCell>{{0, 0}}));
    }
    // The cuts fall inside the first number, before the cell height, inside the blocker's last
    // column and inside the next id, so even an end in the last field must leave the map empty.
    for (std::size_t length : {std::size_t(3), std::size_t(60), std::size_t(110), std::size_t(122)}) {
        WayMap target;
        boost::shared_ptr<Obstacle> owner;
        EXPECT_FALSE(load_way_map(good.substr(0, length), target, owner)) << length;
        EXPECT_EQ(target.width(), 0);
    }

    // Counts come from the blockers, whose cells are cut to the grid; a next id that a loaded
    // blocker already holds moves past it.
    std::string damaged = way_map_patched(good, kRecordFirstCount, -7);
    damaged = way_map_patched(damaged, kRecordBlockerLastColumn, 1000);
    damaged = way_map_patched(damaged, kRecordBlockerKey, 5);
    damaged = way_map_patched(damaged, kRecordNextId, 2);
    WayMap loaded;
    boost::shared_ptr<Obstacle> owner;
    ASSERT_TRUE(load_way_map(damaged, loaded, owner));
    // The blocker runs from column 1 to the damaged 1000, which is cut to the last column, 2.
    EXPECT_EQ(blocked_cells(loaded), (std::set<WayMapCell>{{1, 1}, {2, 1}}));
    // The stored count of -7 is not taken over, as no blocker covers this cell.
    EXPECT_EQ(loaded.column(0)[0], 0);
    EXPECT_EQ(loaded.round_blockers().at(5).cells.last_column, 2);
    // The record says 2, but the blocker under key 5 pushes the next id to 6. Otherwise the ids
    // would run up to 5 and meet that blocker.
    EXPECT_EQ(loaded.add_round_blocker(WayMap::Point(0, 0), 0), 6);
    loaded.remove_round_blocker(5);
    loaded.remove_round_blocker(6);
    // Removal takes back exactly what loading counted, so no count is left over or goes below 0.
    EXPECT_TRUE(blocked_cells(loaded).empty());
}

TEST(WayMapRecord, ACellIndexIsWrittenAsVersionColumnRow) {
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        WayMap::NodeIndex(7, 12).save(out);
    }
    // Three little-endian numbers of 4 bytes: 0, then 7, then 12, written as octal 14. The length
    // is given because the text holds zero bytes, which would otherwise end it.
    EXPECT_EQ(buffer.str(), std::string("\0\0\0\0\7\0\0\0\14\0\0\0", 12));
    WayMap::NodeIndex read;
    quill::io::IStream in(&buffer);
    read.load(in);
    EXPECT_EQ(read, WayMap::NodeIndex(7, 12));
    EXPECT_TRUE(WayMap::NodeIndex(5, 1) < WayMap::NodeIndex(0, 2)) << "rows order first";
}
