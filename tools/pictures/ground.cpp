// The large scenes' shared pieces: washes, tufts, flowers, bushes and trees.
#include "ground.h"

#include <algorithm>
#include <cmath>

namespace pictures {

// Blends the four 8-bit channels one at a time, rounded to nearest: 0x98 toward 0x76 at 0.5 is 152
// - 17 = 135.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, float t) {
    // With `t` held to 0..1 a channel stays between its two ends, so it never spills into its
    // neighbour's byte.
    t = std::clamp(t, 0.0f, 1.0f);
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float ca = float((a >> shift) & 0xFFu), cb = float((b >> shift) & 0xFFu);
        out |= std::uint32_t(std::lround(ca + (cb - ca) * t)) << shift;
    }
    return out;
}

void wash(Drawing& d, float x0, float y0, float x1, float y1, std::uint32_t top, std::uint32_t bottom, int steps) {
    // The guard avoids dividing by zero; with `steps` at 0 or less the loop draws nothing.
    const float step = (y1 - y0) / float(std::max(steps, 1));
    for (int i = 0; i < steps; ++i) {
        const float from = y0 + step * float(i);
        // Each band reaches a little into the next, so no seam shows between them.
        const float to = std::min(y1, from + step + 1);
        // Dividing by `steps - 1` lands the last band exactly on `bottom`; a single band takes
        // `top`, as 0 / 0 would give no colour.
        d.box(x0, from, x1, to, 0, mix(top, bottom, steps > 1 ? float(i) / float(steps - 1) : 0.0f));
    }
}

void tufts(Drawing& d, Dice& dice, float x0, float y0, float x1, float y1, int count, float size,
           std::uint32_t colour) {
    for (int i = 0; i < count; ++i) {
        // Blades grow upward, so a root may sit on `y1` but keeps `size` off the top. Sideways a
        // blade reaches at most 0.5 * 1.2 = 0.6 of `size`, inside the margin.
        const float x = dice.between(x0 + size, x1 - size), y = dice.between(y0 + size, y1);
        const float s = size * dice.between(0.7f, 1.2f);
        const std::uint32_t blade = shaded(colour, dice.between(0.75f, 1.25f));
        d.stroke(x, y, x - s * 0.45f, y - s * 0.8f, s * 0.16f, blade);
        d.stroke(x, y, x + s * 0.05f, y - s, s * 0.16f, blade);
        d.stroke(x, y, x + s * 0.5f, y - s * 0.75f, s * 0.16f, blade);
    }
}

void blossoms(Drawing& d, Dice& dice, float x0, float y0, float x1, float y1, int count, float size) {
    const std::uint32_t petals[] = {0xFFFFFFF4u, 0xFFFFE066u, 0xFFF48FB1u, 0xFFFFFFF4u, 0xFFB39DDBu};
    for (int i = 0; i < count; ++i) {
        const float x = dice.between(x0 + size, x1 - size), y = dice.between(y0 + size, y1 - size);
        // White fills two of the five slots. The remainder keeps the index in the table even for a
        // roll of exactly 1.
        const std::uint32_t colour = petals[int(dice.roll() * 5) % 5];
        // A petal's far edge lies 0.55 + 0.45 = 1.0 `size` from the centre, which is the margin
        // kept above.
        for (int p = 0; p < 5; ++p) {
            const float angle = 6.2831853f * float(p) / 5;
            d.ellipse(x + std::cos(angle) * size * 0.55f, y + std::sin(angle) * size * 0.55f, size * 0.45f,
                      size * 0.45f, colour);
        }
        d.ellipse(x, y, size * 0.35f, size * 0.35f, 0xFFF2B632u);
    }
}

void bush(Drawing& d, Dice& dice, float cx, float base, float r, std::uint32_t colour) {
    d.rim(1.6f, shaded(colour, 0.45f));
    // The side lobes' centres are as high as their half-height, 0.55 r, so they rest exactly on
    // `base`.
    d.ellipse(cx - r * 0.55f, base - r * 0.55f, r * 0.6f, r * 0.55f, colour);
    d.ellipse(cx + r * 0.55f, base - r * 0.55f, r * 0.6f, r * 0.55f, colour);
    d.ellipse(cx, base - r * 0.9f, r * 0.7f, r * 0.65f, colour);
    d.rim(0);
    for (int i = 0; i < 6; ++i) {
        d.ellipse(cx + dice.between(-r * 0.7f, r * 0.5f), base - r * dice.between(0.6f, 1.2f), r * 0.22f, r * 0.16f,
                  shaded(colour, 1.25f));
    }
}

void tree(Drawing& d, Dice& dice, float cx, float base, float r, std::uint32_t colour) {
    d.rim(1.6f, 0xFF2A1E14u);
    // The trunk goes first and ends at 1.3 r, behind the crown lobes, which begin at 0.85 r.
    d.polygon({{cx - r * 0.16f, base},
               {cx - r * 0.1f, base - r * 1.3f},
               {cx + r * 0.1f, base - r * 1.3f},
               {cx + r * 0.16f, base}},
              0xFF7A5232u);
    d.rim(1.8f, shaded(colour, 0.45f));
    d.ellipse(cx - r * 0.5f, base - r * 1.35f, r * 0.6f, r * 0.5f, colour);
    d.ellipse(cx + r * 0.5f, base - r * 1.35f, r * 0.6f, r * 0.5f, colour);
    d.ellipse(cx, base - r * 1.75f, r * 0.72f, r * 0.62f, colour);
    d.rim(0);
    for (int i = 0; i < 7; ++i) {
        d.ellipse(cx + dice.between(-r * 0.7f, r * 0.4f), base - r * dice.between(1.3f, 2.1f), r * 0.2f, r * 0.14f,
                  shaded(colour, 1.25f));
    }
    d.ellipse(cx + r * 0.3f, base - r * 1.15f, r * 0.45f, r * 0.12f, shaded(colour, 0.8f));
}

// The first entry with an equal name wins, and without one the canvas is left untouched.
bool draw_from_table(Canvas& canvas, const std::string& name, const NamedPicture* table, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (name != table[i].name) continue;
        Drawing d(table[i].width, table[i].height);
        table[i].paint(d);
        d.render(canvas);
        return true;
    }
    return false;
}

}  // namespace pictures
