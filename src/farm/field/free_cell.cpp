// The nearest free cell searches.
#include "farm/field/free_cell.h"

#include <algorithm>
#include <limits>

#include "quill/log/log_channel.h"

namespace sun_vale {

namespace {

quill::LogChannel& node_index_log() {
    static quill::LogChannel* channel = new quill::LogChannel("node index:", quill::kLogInfo, 0);
    return *channel;
}

}  // namespace

bool find_free_node(const WayMap& way_map, const WayMap::NodeIndex& cell, std::int32_t max_radius,
                    WayMap::NodeIndex& found) {
    node_index_log().open() << "x:" << cell.column << " y:" << cell.row << '\n';
    return find_free_node_near(way_map, cell, 0, max_radius, found);
}

bool find_free_node_near(const WayMap& way_map, const WayMap::NodeIndex& cell, std::int32_t first_radius,
                         std::int32_t last_radius, WayMap::NodeIndex& found) {
    // Candidates beyond the 32-bit range lie outside every grid.
    const auto free_at = [&way_map](std::int64_t column, std::int64_t row) {
        constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
        constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
        return column >= low && column <= high && row >= low && row <= high &&
               way_map.is_free(std::int32_t(column), std::int32_t(row));
    };
    const std::int64_t x = cell.column, y = cell.row;
    // Every candidate but the cell itself lies r away in a column or a row, so rings wider than
    // the farthest grid edge hold no cell of the grid: they are not walked.
    const std::int64_t reach =
        std::max<std::int64_t>({x, way_map.width() - 1 - x, y, way_map.height() - 1 - y, std::int64_t{0}});
    const std::int64_t first = std::max<std::int64_t>(first_radius, -reach);
    const std::int64_t last = std::min<std::int64_t>(last_radius, reach);
    if (first_radius > last_radius) return false;
    for (std::int64_t r = first; r <= last; ++r) {
        const std::int64_t candidates[8][2] = {{x, y + r},     {x - r, y},     {x + r, y},     {x, y - r},
                                               {x - r, y + r}, {x + r, y + r}, {x - r, y - r}, {x + r, y - r}};
        for (const auto& candidate : candidates) {
            if (free_at(candidate[0], candidate[1])) {
                found = WayMap::NodeIndex(std::int32_t(candidate[0]), std::int32_t(candidate[1]));
                return true;
            }
        }
    }
    return false;
}

}  // namespace sun_vale
