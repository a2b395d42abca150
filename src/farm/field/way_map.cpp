// The way map's grid, blockers, sync and record.
#include "farm/field/way_map.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "farm/field/obstacle.h"
#include "framework/graphics/rect.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

namespace sun_vale {

namespace {

// Counts, for each grid cell, how many blockers cover it, and saves and restores that state. A
// round blocker or an obstacle's rectangle is turned into a range of cells, cut to the grid and
// added to the counts; the range is remembered, so that removal or movement takes the same cells
// off again. The grid has to be sized by init or load before anything can block. Obstacles are
// watched through weak references, and sync picks up those that moved or died. After a load,
// settle_loaded_obstacles matches the entries read with the obstacles that really live on.
std::int32_t clamp_to_int32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

void write_cell_rect(quill::io::OStream& out, const WayMap::CellRect& cells) {
    out.write_int(cells.first_column);
    out.write_int(cells.first_row);
    out.write_int(cells.last_column);
    out.write_int(cells.last_row);
}

// Reads in the order write_cell_rect writes and stops at the first failure, which may leave the
// rectangle partly filled.
bool read_cell_rect(quill::io::IStream& in, WayMap::CellRect& cells) {
    return in.read_int(cells.first_column) && in.read_int(cells.first_row) && in.read_int(cells.last_column) &&
           in.read_int(cells.last_row);
}

}  // namespace

void WayMap::NodeIndex::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_int(column);
    out.write_int(row);
}

void WayMap::NodeIndex::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_int(column);
    in.read_int(row);
}

void WayMap::init(std::int32_t field_width, std::int32_t field_height, std::int32_t cell_width,
                  std::int32_t cell_height) {
    cells_.clear();
    cell_width_ = cell_width;
    cell_height_ = cell_height;
    if (cell_width < 1 || cell_height < 1 || field_width < 0 || field_height < 0) {
        // A width of 0 is the mark of an empty map that the other methods test before dividing by
        // a cell size or touching a cell.
        width_ = height_ = 0;
        return;
    }
    // Grid points lie on multiples of the cell size, starting at 0, hence the extra one: a field
    // 100 wide with cells of 30 has 100 / 30 + 1 = 4 columns, at 0, 30, 60 and 90.
    width_ = field_width / cell_width + 1;
    height_ = field_height / cell_height + 1;
    cells_.assign(std::size_t(width_) * std::size_t(height_), 0);
}

WayMap::NodeIndex WayMap::cell_of(const Point& point) const {
    if (cell_width_ < 1 || cell_height_ < 1) return NodeIndex();
    // With cells 30 wide, x = 44 gives 1.97 and so column 1, while x = 45 gives 2.0 and column 2.
    // The result is not cut to the grid, so callers must check it before indexing.
    const float column = float(point.x) / float(cell_width_) + 0.5f;
    const float row = float(point.y) / float(cell_height_) + 0.5f;
    return NodeIndex(Brio::TruncateToInt32(column), Brio::TruncateToInt32(row));
}

bool WayMap::is_area_free(std::int32_t column, std::int32_t row, std::int32_t radius) const {
    if (width_ == 0) return false;
    // Whole cells only: radius 50 with cells of 20 x 30 gives 50 / 30 = 1, a square of 3 x 3
    // cells. A radius below the larger side tests the one cell.
    const std::int64_t r = radius / std::max(cell_width_, cell_height_);
    // Taken in 64 bits so that a large column or radius cannot overflow before the bounds test,
    // which the unchecked access below relies on.
    const std::int64_t c0 = std::int64_t(column) - r, c1 = std::int64_t(column) + r;
    const std::int64_t r0 = std::int64_t(row) - r, r1 = std::int64_t(row) + r;
    if (c0 < 0 || r0 < 0 || c1 >= width_ || r1 >= height_) return false;
    for (std::int64_t c = c0; c <= c1; ++c) {
        const std::int32_t* counts = this->column(std::int32_t(c));
        for (std::int64_t y = r0; y <= r1; ++y)
            if (counts[y] != 0) return false;
    }
    return true;
}

std::int32_t WayMap::add_round_blocker(const Point& centre, std::int32_t radius) {
    if (width_ == 0) return -1;
    const std::int32_t id = next_id_;
    // The reference goes into the map itself, because block_round stores the blocked cells in the
    // blocker and remove_round_blocker needs them there.
    RoundBlocker& blocker = round_blockers_[id];
    blocker = RoundBlocker{id, centre, radius, CellRect()};
    block_round(blocker);
    ++next_id_;
    return id;
}

void WayMap::remove_round_blocker(std::int32_t id) {
    const auto found = round_blockers_.find(id);
    if (found == round_blockers_.end()) return;
    // Released before the erase, which destroys the remembered cells.
    release_cells(found->second.cells);
    round_blockers_.erase(found);
}

void WayMap::add_obstacle(const boost::weak_ptr<Obstacle>& obstacle) {
    ObstacleEntry& entry = obstacle_entries_.emplace_back();
    entry.obstacle = obstacle;
    // The counted reference is held to the end, so the obstacle cannot go away during its first
    // sync.
    const boost::shared_ptr<Obstacle> alive = obstacle.lock();
    entry.seen = alive.get();
    if (alive) sync_obstacle(entry, *alive);
}

// Closes the gaps in one pass and keeps the order of the entries that stay. The predicate sees
// each entry once, before it is moved. Positions in the list shift, so no reference or index into
// it may be used across a call.
template <class Keep>
void WayMap::drop_entries(Keep keep) {
    auto kept = obstacle_entries_.begin();
    for (auto it = obstacle_entries_.begin(); it != obstacle_entries_.end(); ++it) {
        if (keep(*it)) {
            if (kept != it) *kept = std::move(*it);
            ++kept;
        } else {
            release_cells(it->cells);
        }
    }
    obstacle_entries_.erase(kept, obstacle_entries_.end());
}

void WayMap::remove_obstacle(const Obstacle& obstacle) {
    if (width_ == 0) return;
    // An expired entry may name an address that a new obstacle took since.
    drop_entries([&](const ObstacleEntry& e) { return e.obstacle.expired() || e.seen != &obstacle; });
}

void WayMap::remove_obstacles_named(const std::string& name) {
    if (width_ == 0) return;
    // The expired test must come first: the raw pointer of an expired entry may dangle and its
    // name must not be read. Such entries are kept here and fall to the next sync.
    drop_entries([&](const ObstacleEntry& e) { return e.obstacle.expired() || e.seen->name() != name; });
}

void WayMap::settle_loaded_obstacles() {
    // Entries read from the record come first and added ones are appended behind them; the minimum
    // keeps the loop within the list if it has shrunk since.
    const std::size_t loaded = std::min(loaded_entries_, obstacle_entries_.size());
    loaded_entries_ = 0;
    std::vector<bool> moved(obstacle_entries_.size(), false);
    bool any_stale = false;
    for (std::size_t i = 0; i < loaded; ++i) {
        ObstacleEntry& entry = obstacle_entries_[i];
        // The stream accounts for one reference, so a count above 1 means that somebody else owns
        // the obstacle too. This holds only while the stream still keeps what it read.
        if (!entry.obstacle.expired() && entry.obstacle.use_count() > 1) continue;
        any_stale = true;
        // The list's size stands for no match.
        std::size_t match = obstacle_entries_.size();
        if (!entry.obstacle.expired()) {
            for (std::size_t j = loaded; j < obstacle_entries_.size(); ++j) {
                const ObstacleEntry& added = obstacle_entries_[j];
                if (!moved[j] && !added.obstacle.expired() && added.seen->name() == entry.seen->name()) {
                    match = j;
                    break;
                }
            }
        }
        if (match == obstacle_entries_.size()) {
            // Marked as gone: dropped below with its cells.
            entry.obstacle.reset();
            entry.seen = nullptr;
            continue;
        }
        // The added obstacle moves into the stale place, which keeps its saved rectangle and
        // cells: standing where the stale one stood, it blocks the same cells.
        ObstacleEntry& added = obstacle_entries_[match];
        release_cells(added.cells);
        entry.obstacle = added.obstacle;
        entry.seen = added.seen;
        // Compares with the saved rectangle: if it is equal, the saved cells stay blocked;
        // otherwise they are released and the new ones blocked.
        sync_obstacle(entry, *entry.seen);
        // The emptied place now counts as expired and goes in the final drop. Its cells are
        // cleared because they were released above, and a second release would take away another
        // blocker's count.
        added.obstacle.reset();
        added.seen = nullptr;
        added.cells = CellRect();
        moved[match] = true;
    }
    if (any_stale) drop_entries([](const ObstacleEntry& e) { return !e.obstacle.expired(); });
}

void WayMap::sync() {
    bool any_gone = false;
    for (ObstacleEntry& entry : obstacle_entries_) {
        // Tested before the raw pointer is followed. Dead entries are just noted here, so the list
        // is compacted only when something has gone.
        if (entry.obstacle.expired()) {
            any_gone = true;
            continue;
        }
        sync_obstacle(entry, *entry.seen);
    }
    if (any_gone) drop_entries([](const ObstacleEntry& e) { return !e.obstacle.expired(); });
}

void WayMap::clear_counts() { std::fill(cells_.begin(), cells_.end(), 0); }

// Cutting to the grid protects the array from any range passed in; an empty range runs no loop and
// changes nothing.
void WayMap::change_cells(const CellRect& cells, std::int32_t delta) {
    const std::int32_t c0 = std::max(cells.first_column, 0), c1 = std::min(cells.last_column, width_ - 1);
    const std::int32_t r0 = std::max(cells.first_row, 0), r1 = std::min(cells.last_row, height_ - 1);
    for (std::int32_t c = c0; c <= c1; ++c) {
        std::int32_t* counts = cells_.data() + index_of(c, 0);
        for (std::int32_t r = r0; r <= r1; ++r) counts[r] += delta;
    }
}

WayMap::CellRect WayMap::cells_of_box(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) const {
    CellRect cells;
    // The first index is rounded up and the last one down. With cells of 30, a box from 25 to 70
    // covers columns 1 to 2, the points 30 and 60; a box from 31 to 59 gives 2 to 1, which is
    // empty. A point exactly on the far edge counts as inside.
    cells.first_column = Brio::TruncateToInt32(std::ceil(float(x0) / float(cell_width_)));
    cells.first_row = Brio::TruncateToInt32(std::ceil(float(y0) / float(cell_height_)));
    cells.last_column = clamp_to_int32(x1 / cell_width_);
    cells.last_row = clamp_to_int32(y1 / cell_height_);
    return cells;
}

// A range wholly outside becomes or stays empty: on a grid 4 wide, 5 to 6 turns into 5 to 3, and
// -3 to -1 into 0 to -1. A range of 2 to 6 is cut to 2 to 3.
WayMap::CellRect WayMap::clamp_cells(CellRect cells) const {
    if (cells.first_column < 0) cells.first_column = 0;
    if (cells.first_row < 0) cells.first_row = 0;
    if (cells.last_column >= width_) cells.last_column = width_ - 1;
    if (cells.last_row >= height_) cells.last_row = height_ - 1;
    return cells;
}

void WayMap::block_round(RoundBlocker& blocker) {
    const NodeIndex centre = cell_of(blocker.centre);
    const std::int64_t r = blocker.radius / std::max(cell_width_, cell_height_);
    CellRect cells;
    // With cells of 20 x 30, a centre at (45, 65) lies in cell (2, 2), and radius 50 gives r = 1,
    // so columns 1 to 3 and rows 1 to 3 are blocked.
    cells.first_column = clamp_to_int32(centre.column - r);
    cells.first_row = clamp_to_int32(centre.row - r);
    cells.last_column = clamp_to_int32(centre.column + r);
    cells.last_row = clamp_to_int32(centre.row + r);
    blocker.cells = clamp_cells(cells);
    block_cells(blocker.cells);
}

void WayMap::sync_obstacle(ObstacleEntry& entry, const Obstacle& obstacle) {
    // The entry is left untouched without a grid, so the sync after the grid is sized still sees a
    // difference and blocks the cells.
    if (width_ == 0) return;
    const Point& position = obstacle.position();
    const Dimensions& dimensions = obstacle.dimensions();
    if (position == entry.position && dimensions == entry.dimensions) return;
    // The old cells must be released before the entry forgets them. The far edges below are added
    // in 64 bits, as position plus size may exceed an int.
    release_cells(entry.cells);
    entry.position = position;
    entry.dimensions = dimensions;
    entry.cells = clamp_cells(cells_of_box(position.x, position.y, std::int64_t(position.x) + dimensions.width,
                                           std::int64_t(position.y) + dimensions.height));
    block_cells(entry.cells);
}

void WayMap::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_int(width_);
    for (std::int32_t c = 0; c < width_; ++c) {
        // Each column carries its own row count, which load compares with the others and with the
        // height written further down.
        out.write_int(height_);
        const std::int32_t* counts = column(c);
        for (std::int32_t r = 0; r < height_; ++r) out.write_int(counts[r]);
    }
    out.write_int(cell_width_);
    out.write_int(cell_height_);
    out.write_int(width_);
    out.write_int(height_);

    out.write_int(static_cast<std::int32_t>(round_blockers_.size()));
    for (const auto& [id, blocker] : round_blockers_) {
        // The id is written twice, as the map's key and as the blocker's own field, and load reads
        // both.
        out.write_int(id);
        out.write_int(std::int32_t{0});
        out.write_int(blocker.id);
        out.write_int(blocker.centre.x);
        out.write_int(blocker.centre.y);
        out.write_int(blocker.radius);
        write_cell_rect(out, blocker.cells);
    }

    out.write_int(static_cast<std::int32_t>(obstacle_entries_.size()));
    for (const ObstacleEntry& entry : obstacle_entries_) {
        out.write_int(std::int32_t{0});
        out.write_int(entry.position.x);
        out.write_int(entry.position.y);
        out.write_int(entry.dimensions.width);
        out.write_int(entry.dimensions.height);
        write_cell_rect(out, entry.cells);
        quill::io::write_item(out, entry.obstacle);
    }
    out.write_int(next_id_);
}

void WayMap::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);

    // The counts are read only to step over them: they are rebuilt from the blockers.
    std::int32_t columns = 0;
    in.read_count(columns, false);
    if (!in) return;
    std::int32_t rows = 0;
    bool rows_agree = true;
    for (std::int32_t c = 0; c < columns; ++c) {
        std::int32_t column_rows = 0;
        in.read_count(column_rows, false);
        if (!in) return;
        if (c == 0) rows = column_rows;
        rows_agree = rows_agree && column_rows == rows;
        for (std::int32_t r = 0; r < column_rows; ++r) {
            std::int32_t count = 0;
            if (!in.read_int(count)) return;
        }
    }
    std::int32_t cell_width = 0, cell_height = 0, width = 0, height = 0;
    if (!(in.read_int(cell_width) && in.read_int(cell_height) && in.read_int(width) && in.read_int(height))) return;
    // A map saved without a grid is accepted whatever its height. Any other must agree throughout:
    // a width of 4 with 3 columns read fails the stream.
    const bool empty_grid = width == 0 && columns == 0;
    const bool sized_grid = width > 0 && height > 0 && cell_width > 0 && cell_height > 0 && columns == width &&
                            rows == height && rows_agree;
    if (!empty_grid && !sized_grid) {
        in.fail_logged("A way map's cells do not match its size.");
        return;
    }

    // Everything is collected in locals until the last field has been read, so an early return
    // leaves the map as it was.
    std::map<std::int32_t, RoundBlocker> blockers;
    std::int32_t count = 0;
    in.read_count(count, true);
    if (!in) return;
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t key = 0, blocker_version = 0;
        RoundBlocker blocker;
        if (!(in.read_int(key) && in.read_int(blocker_version) && in.read_int(blocker.id) &&
              in.read_int(blocker.centre.x) && in.read_int(blocker.centre.y) && in.read_int(blocker.radius) &&
              read_cell_rect(in, blocker.cells)))
            return;
        blockers[key] = blocker;
    }

    std::vector<ObstacleEntry> entries;
    in.read_count(count, true);
    if (!in) return;
    // The reservation is capped, so a huge count in a damaged record cannot claim the memory up
    // front; the list still grows as entries really arrive.
    entries.reserve(std::size_t(std::min(count, quill::io::kMaxReserve)));
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t entry_version = 0;
        ObstacleEntry entry;
        if (!(in.read_int(entry_version) && in.read_int(entry.position.x) && in.read_int(entry.position.y) &&
              in.read_int(entry.dimensions.width) && in.read_int(entry.dimensions.height) &&
              read_cell_rect(in, entry.cells)))
            return;
        // The stream keeps the obstacle alive until its owner has been read.
        quill::io::read_item(in, entry.obstacle);
        if (!in) return;
        // The raw pointer outlives the temporary lock because the stream holds the obstacle; it is
        // null when no obstacle was read.
        entry.seen = entry.obstacle.lock().get();
        entries.push_back(std::move(entry));
    }
    std::int32_t next_id = 0;
    if (!in.read_int(next_id)) return;

    width_ = width;
    height_ = empty_grid ? 0 : height;
    cell_width_ = cell_width;
    cell_height_ = cell_height;
    cells_.assign(std::size_t(width_) * std::size_t(height_), 0);
    round_blockers_ = std::move(blockers);
    obstacle_entries_ = std::move(entries);
    // Marks how many leading entries settle_loaded_obstacles has to look at.
    loaded_entries_ = obstacle_entries_.size();
    next_id_ = next_id;
    for (auto& [id, blocker] : round_blockers_) {
        blocker.cells = clamp_cells(blocker.cells);
        block_cells(blocker.cells);
        // A later blocker must never take the key of one still entered.
        if (id >= next_id_ && id < std::numeric_limits<std::int32_t>::max()) next_id_ = id + 1;
    }
    // The saved cells are blocked as read; they are worked out anew once a sync finds the
    // obstacle's rectangle different from the saved one.
    for (ObstacleEntry& entry : obstacle_entries_) {
        entry.cells = clamp_cells(entry.cells);
        block_cells(entry.cells);
    }
}

}  // namespace sun_vale
