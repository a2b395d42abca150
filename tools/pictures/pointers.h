// The game's pointers and the small things that turn on the loading screens: each drawn where
// the pointer clicks (its hot spot), so the cursors' offsets in the common document stay small.
#pragma once

#include <string>

#include "pictures.h"

namespace pictures {

// Draws the pointer picture of that name, fitted and centred; false for a name that is not one
// of the pointers'. The names, with where each clicks in its own units:
//   pour_can              a watering can, its rose at the top left (3, 5) where the water leaves
//   upgrade_cursor        the leaf (tip at 0, 0) with a green badge and an arrow up: a finer kind
//   skip_page_cursor      the leaf with a blue badge and an arrow to the right: the next page
//   buy_cursor            the leaf with a money bag
//   talk_cursor           the leaf with a speech balloon
//   enticing_cursor       the leaf with a honey flower that lures
//   take_cursor           an open hand reaching down, its palm's middle (14, 14)
//   use_cursor            a pointing finger (6, 1) with a spark
//   pickaxe_cursor        a pickaxe, its point at the top left (2, 3)
//   bucket_cursor         a bucket of well water, its rim's middle (14, 9)
//   exit_cursor           a bold arrow up, its tip (12, 1)
//   exit_up_cursor        a bold arrow to the top right, its tip (23, 1)
//   turning_leaf turning_can  the leaf and the can with a clear margin, as the loading screens turn them
//   magnifier             a magnifying glass with a clear margin, the hidden-object game's loading picture
//   gauge_track gauge_fill  a skill's gauge: the empty trough and the gold that fills it
bool draw_pointer(Canvas& canvas, const std::string& name);

}  // namespace pictures
