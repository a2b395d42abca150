// The free cell nearest a chosen one: square rings of growing radius, eight candidates a ring.
#pragma once

#include <cstdint>

#include "farm/field/way_map.h"

namespace sun_vale {

// From radius 0 to `max_radius`: the first free cell among, in this order, the cells below,
// left, right and above at the radius, then the corners below-left, below-right, above-left and
// above-right (rows grow downward). Other cells of a ring are never tried. The output is left
// alone when none is free. Logs "x:<column> y:<row>" on the channel "node index:" first.
bool find_free_node(const WayMap& way_map, const WayMap::NodeIndex& cell, std::int32_t max_radius,
                    WayMap::NodeIndex& found);
// The same from `first_radius` to `last_radius`, without the log line; false at once when the
// first is greater than the last.
bool find_free_node_near(const WayMap& way_map, const WayMap::NodeIndex& cell, std::int32_t first_radius,
                         std::int32_t last_radius, WayMap::NodeIndex& found);

}  // namespace sun_vale
