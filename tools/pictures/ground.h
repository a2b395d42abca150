// The pieces the large scenes share: a colour wash in bands, grass tufts, flowers, bushes and trees,
// each a few outlined or soft shapes, so a meadow reads as grass rather than a flat colour.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "pictures.h"

namespace pictures {

// `a` toward `b` by `t` (0..1), alpha too.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, float t);
// A wash from `top` to `bottom` in `steps` bands filling the rectangle.
void wash(Drawing& d, float x0, float y0, float x1, float y1, std::uint32_t top, std::uint32_t bottom, int steps);
// `count` tufts of grass of about `size` in the rectangle, shades of `colour`.
void tufts(Drawing& d, Dice& dice, float x0, float y0, float x1, float y1, int count, float size, std::uint32_t colour);
// `count` small flowers (white, yellow, pink) in the rectangle.
void blossoms(Drawing& d, Dice& dice, float x0, float y0, float x1, float y1, int count, float size);
// A round bush of radius `r` standing on (cx, base).
void bush(Drawing& d, Dice& dice, float cx, float base, float r, std::uint32_t colour);
// A leafy tree of crown radius `r` whose trunk stands on (cx, base).
void tree(Drawing& d, Dice& dice, float cx, float base, float r, std::uint32_t colour);

// A picture of a scene's table: its name, its size and what paints it.
struct NamedPicture {
    const char* name;
    float width, height;
    void (*paint)(Drawing&);
};

// Paints the picture of `table` called `name` onto `canvas`; false when the table has none.
bool draw_from_table(Canvas& canvas, const std::string& name, const NamedPicture* table, std::size_t count);

template <std::size_t N>
bool draw_from_table(Canvas& canvas, const std::string& name, const NamedPicture (&table)[N]) {
    return draw_from_table(canvas, name, table, N);
}

}  // namespace pictures
