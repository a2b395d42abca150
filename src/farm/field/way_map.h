// The farm field's grid: a blocking count per cell, kept by round blockers and obstacle entries.
#pragma once

#include <boost/smart_ptr/weak_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "quill/math/point2.h"

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace sun_vale {

class Obstacle;

// A cell is free when nothing blocks it. Every blocker remembers the cells it blocked, so it
// releases exactly those however the grid or its obstacle changed since; the counts therefore
// equal the number of blockers covering each cell and never go below 0.
class WayMap {
public:
    using Point = quill::math::Point2<int>;
    using Dimensions = quill::math::Dimensions2<int>;

    struct NodeIndex {
        std::int32_t column = 0;
        std::int32_t row = 0;

        NodeIndex() = default;
        NodeIndex(std::int32_t column, std::int32_t row) : column(column), row(row) {}
        bool operator==(const NodeIndex& o) const { return column == o.column && row == o.row; }
        bool operator!=(const NodeIndex& o) const { return !(*this == o); }
        // Row first, then column.
        bool operator<(const NodeIndex& o) const { return row != o.row ? row < o.row : column < o.column; }

        // Version 0, column, row.
        void save(quill::io::OStream& out) const;
        void load(quill::io::IStream& in);
    };

    // Inclusive bounds; a first column past the last (or first row past the last) covers nothing.
    struct CellRect {
        std::int32_t first_column = 0;
        std::int32_t first_row = 0;
        std::int32_t last_column = -1;
        std::int32_t last_row = -1;

        bool empty() const { return first_column > last_column || first_row > last_row; }
        bool operator==(const CellRect& o) const {
            return first_column == o.first_column && first_row == o.first_row && last_column == o.last_column &&
                   last_row == o.last_row;
        }
    };

    struct RoundBlocker {
        std::int32_t id = 0;
        Point centre;
        std::int32_t radius = 0;
        CellRect cells;
    };

    // The obstacle's rectangle as last seen and the cells it blocked. A new entry has a zero
    // rectangle and no cells, so its first sync releases nothing.
    struct ObstacleEntry {
        Point position;
        Dimensions dimensions;
        CellRect cells;
        boost::weak_ptr<Obstacle> obstacle;
        // The obstacle while `obstacle` has not expired: the per-frame sync reads it without
        // taking a counted reference.
        const Obstacle* seen = nullptr;
    };

    WayMap() = default;

    // width = field width / cell width + 1, height likewise; every count 0, blockers kept.
    // Cell sizes below 1 or a negative field give an empty map.
    void init(std::int32_t field_width, std::int32_t field_height, std::int32_t cell_width, std::int32_t cell_height);
    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    std::int32_t cell_width() const { return cell_width_; }
    std::int32_t cell_height() const { return cell_height_; }
    // The `height` counts of a column (0 <= column < width).
    const std::int32_t* column(std::int32_t column) const { return cells_.data() + std::size_t(column) * height_; }

    // The nearest grid point's cell: x / cell width + 0.5 truncated toward zero, y likewise;
    // (0, 0) before the map has cell sizes.
    NodeIndex cell_of(const Point& point) const;
    Point cell_origin(std::int32_t column, std::int32_t row) const {
        return Point(column * cell_width_, row * cell_height_);
    }
    // False outside the grid.
    bool is_free(std::int32_t column, std::int32_t row) const {
        if (column < 0 || row < 0 || column >= width_ || row >= height_) return false;
        return cells_[std::size_t(column) * height_ + row] == 0;
    }
    // The square of radius / larger cell side cells around the cell lies inside the grid and
    // is free.
    bool is_area_free(std::int32_t column, std::int32_t row, std::int32_t radius) const;

    // Blocks the square of radius / larger cell side cells around the centre's cell; the id to
    // remove it by, or -1 on an empty map.
    std::int32_t add_round_blocker(const Point& centre, std::int32_t radius);
    // An unknown id does nothing.
    void remove_round_blocker(std::int32_t id);

    // The entry blocks the cells whose grid points lie inside the obstacle's rectangle and follows
    // it at every sync; an obstacle already gone blocks nothing and is dropped by the next sync.
    void add_obstacle(const boost::weak_ptr<Obstacle>& obstacle);
    // Releases and drops the entries of that very obstacle.
    void remove_obstacle(const Obstacle& obstacle);
    // Releases and drops the entries whose live obstacle has that name (case-sensitive).
    void remove_obstacles_named(const std::string& name);
    // Once a record has been read with everything that owns its obstacles, while the stream
    // still holds what it read: an entry read from the record whose obstacle has gone, or is held
    // by nothing but the stream, is stale (its owner makes it anew from its data when it loads,
    // and older records carry such copies from every earlier load). An obstacle added since the
    // record was read takes the place of the first stale entry of its name, so the map saves as
    // it was read; the stale entries left over are released and dropped.
    void settle_loaded_obstacles();
    // Re-blocks the obstacles that moved or changed size; releases and drops those destroyed.
    void sync();
    // Every count 0; blockers are kept.
    void clear_counts();

    const std::map<std::int32_t, RoundBlocker>& round_blockers() const { return round_blockers_; }
    const std::vector<ObstacleEntry>& obstacle_entries() const { return obstacle_entries_; }
    std::int32_t next_id() const { return next_id_; }

    // Version 0, the counts column by column, the cell sizes and grid size, the blockers by id,
    // the entries with their obstacles as shared references, the next id.
    void save(quill::io::OStream& out) const;
    // Replaces the contents only when the whole record reads. A grid whose columns disagree with
    // its size fails the stream; the counts are rebuilt from the blockers and entries read (their
    // cells cut to the grid), never taken from the file.
    void load(quill::io::IStream& in);

private:
    std::size_t index_of(std::int32_t column, std::int32_t row) const { return std::size_t(column) * height_ + row; }
    // Adds `delta` to every count of the rectangle (cut to the grid).
    void change_cells(const CellRect& cells, std::int32_t delta);
    void block_cells(const CellRect& cells) { change_cells(cells, 1); }
    void release_cells(const CellRect& cells) { change_cells(cells, -1); }
    // The cells whose grid points lie inside the box, for non-negative coordinates.
    CellRect cells_of_box(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) const;
    CellRect clamp_cells(CellRect cells) const;
    void block_round(RoundBlocker& blocker);
    void sync_obstacle(ObstacleEntry& entry, const Obstacle& obstacle);
    // Keeps the entries for which keep() answers true, releasing the cells of the others.
    template <class Keep>
    void drop_entries(Keep keep);

    // Column by column: the counts of column c are cells_[c * height_ .. (c + 1) * height_).
    std::vector<std::int32_t> cells_;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t cell_width_ = 0;
    std::int32_t cell_height_ = 0;
    std::int32_t next_id_ = 0;
    std::map<std::int32_t, RoundBlocker> round_blockers_;
    std::vector<ObstacleEntry> obstacle_entries_;
    // The entries the last load read, until they are settled.
    std::size_t loaded_entries_ = 0;
};

}  // namespace sun_vale
