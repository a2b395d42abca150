// The field's pictures at the size the field shows them: a bed is 80 x 40 with its plant on the
// middle, so its ridges run across and leave the middle plain.
#include "field.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "ground.h"

namespace pictures {

namespace {

constexpr std::uint32_t kSoil = 0xFF6B4A2Bu;
constexpr std::uint32_t kSoilEdge = 0xFF3A2614u;

// Dug soil: a mound with a lit top, two furrows and a few pebbles, filling `x0..x1` by `y0..y1`.
void soil(Drawing& d, float x0, float y0, float x1, float y1, float round) {
    d.rim(1.4f, kSoilEdge).box(x0, y0, x1, y1, round, kSoil);
    d.rim(0).box(x0 + 4, y0 + 2, x1 - 4, y0 + (y1 - y0) * 0.45f, round * 0.7f, shaded(kSoil, 1.18f));
    for (const float t : {0.38f, 0.68f}) {
        const float y = y0 + (y1 - y0) * t;
        d.stroke(x0 + 9, y, x1 - 9, y, 2.4f, shaded(kSoil, 0.7f));
        d.stroke(x0 + 10, y - 2.2f, x1 - 10, y - 2.2f, 1.4f, shaded(kSoil, 1.3f));
    }
    for (const Point& p : {Point{x0 + 12, y1 - 6}, Point{x1 - 16, y0 + 8}, Point{x1 - 10, y1 - 9}}) {
        d.ellipse(p.x, p.y, 1.8f, 1.3f, 0xFF9A8A76u);
    }
}

void bed(Drawing& d) { soil(d, 2, 5, 78, 38, 14); }

void bed_framed(Drawing& d) { soil(d, 3.5f, 3.5f, 76.5f, 36.5f, 2); }

// The boards round a bought bed: four planks with nailed corners, clear inside for the soil.
void bed_boards(Drawing& d) {
    const std::uint32_t wood = 0xFF9A7040u, dark = 0xFF5A4020u;
    d.rim(1.4f, 0xFF2A1E14u);
    d.box(0, 0, 88, 7, 1, wood).box(0, 41, 88, 48, 1, wood);
    d.box(0, 0, 7, 48, 1, wood).box(81, 0, 88, 48, 1, wood);
    d.rim(0);
    for (const float y : {3.5f, 44.5f}) d.stroke(10, y, 78, y, 0.8f, dark);
    for (const Point& p : {Point{3.5f, 3.5f}, Point{84.5f, 3.5f}, Point{3.5f, 44.5f}, Point{84.5f, 44.5f}}) {
        d.ellipse(p.x, p.y, 1.4f, 1.4f, 0xFF3A3A3Au);
    }
}

// The fly-catcher's meadow: grass seen close, clover and daisies, calm enough for the bugs to show.
void catcher_meadow(Drawing& d) {
    Dice dice(31);
    wash(d, 0, 0, 1024, 768, 0xFF98C860u, 0xFF76AE48u, 24);
    for (int i = 0; i < 40; ++i) {
        d.ellipse(dice.between(0, 1024), dice.between(0, 768), dice.between(40, 110), dice.between(20, 50),
                  i % 2 ? 0x14FFFFF0u : 0x14203010u);
    }
    tufts(d, dice, 0, 0, 1024, 768, 420, 14, 0xFF6AA444u);
    for (int i = 0; i < 30; ++i) {
        const float x = dice.between(20, 1000), y = dice.between(20, 740);
        for (const Point& leaf : {Point{-4, -3}, Point{4, -3}, Point{0, 4}})
            d.ellipse(x + leaf.x, y + leaf.y, 4.5f, 4.5f, 0xFF4E8E34u);
    }
    blossoms(d, dice, 0, 0, 1024, 768, 40, 6);
}

// A farm's meadow under its beds: light grass, a little darker toward the foot, with faint tufts
// and clover so it reads as a field while the beds, the bugs and the green buttons stand out.
void meadow(Drawing& d, Dice& dice, float top, bool cool) {
    wash(d, 0, top, 1024, 768, cool ? 0xFF9CC474u : 0xFFB4CC7Cu, cool ? 0xFF80AA5Cu : 0xFF98B464u, 24);
    for (int i = 0; i < 30; ++i) {
        d.ellipse(dice.between(0, 1024), dice.between(top + 20, 768), dice.between(50, 120), dice.between(18, 40),
                  i % 2 ? 0x0CFFFFF0u : 0x0A203010u);
    }
    // No tufts along the top, under the see-through plates of the purse and the levels.
    tufts(d, dice, 0, std::max(top + 10, 130.0f), 1024, 768, 280, 11, 0xFF88A858u);
    blossoms(d, dice, 0, top + 10, 160, 768, 10, 4);
    blossoms(d, dice, 864, top + 10, 1024, 768, 10, 4);
}

void farm_ground(Drawing& d) {
    Dice dice(32);
    meadow(d, dice, 0, false);
}

// The second farm: the river along the top rows, a sandy bank, then a cooler meadow.
void river_farm_ground(Drawing& d) {
    Dice dice(33);
    meadow(d, dice, 70, true);
    wash(d, 0, 0, 1024, 72, 0xFF32709Eu, 0xFF4686BEu, 8);
    for (int i = 0; i < 30; ++i) {
        const float x = dice.between(0, 1000), y = dice.between(8, 56), w = dice.between(16, 40);
        d.stroke(x, y, x + w, y, 2, 0xA0D8ECF8u);
    }
    for (float x = -10; x < 1040; x += 40) d.ellipse(x + dice.between(-6, 6), 72, 26, 8, 0xFFC8B888u);
}

// --- The plants' parts, each drawn for the quad its animation shows it on (y up there, so the
// picture's top is the part's top) ---

constexpr std::uint32_t kLeaf = 0xFF3E8E36u;
constexpr std::uint32_t kLeafEdge = 0xFF1E4A1Au;

// A stem up the middle, lit on its left side.
void plant_stem(Drawing& d) {
    d.rim(0.8f, kLeafEdge).box(2, 0, 6, 78, 2, kLeaf);
    d.rim(0).box(2.8f, 1, 3.8f, 77, 0.5f, shaded(kLeaf, 1.3f));
}

// Two leaves from the stem's middle, out to the left and the right.
void plant_leaves(Drawing& d) {
    d.rim(0.8f, kLeafEdge);
    d.polygon({{20, 7}, {12, 2}, {4, 1}, {0.5f, 4}, {6, 8}, {14, 9}}, kLeaf);
    d.polygon({{20, 7}, {28, 2}, {36, 1}, {39.5f, 4}, {34, 8}, {26, 9}}, kLeaf);
    d.rim(0)
        .stroke(19, 6.5f, 3, 3.5f, 0.6f, shaded(kLeaf, 1.35f))
        .stroke(21, 6.5f, 37, 3.5f, 0.6f, shaded(kLeaf, 1.35f));
}

// A sunflower's ring of petals round the middle the heart covers.
void sunflower_head(Drawing& d) {
    const std::uint32_t petal = 0xFFF9C21Au;
    d.rim(0.8f, 0xFF8A5A0Au);
    for (int i = 0; i < 14; ++i) {
        const float a = 6.2831853f * float(i) / 14, c = std::cos(a), s = std::sin(a);
        const float side = 0.24f;
        d.polygon({{20 + c * 5, 18 + s * 5},
                   {20 + std::cos(a - side) * 12, 18 + std::sin(a - side) * 11},
                   {20 + c * 19.5f, 18 + s * 17.5f},
                   {20 + std::cos(a + side) * 12, 18 + std::sin(a + side) * 11}},
                  i % 2 ? petal : shaded(petal, 1.2f));
    }
    d.rim(0).ellipse(20, 18, 8, 8, 0xFFE0A010u);
}

// A sunflower's heart: a brown disc of seeds.
void sunflower_heart(Drawing& d) {
    d.rim(0.8f, 0xFF2A1A0Au).ellipse(9, 9, 8.2f, 8.2f, 0xFF5D3A1Au);
    d.rim(0);
    for (const Point& seed :
         {Point{6, 6}, Point{10, 5}, Point{13, 8}, Point{5, 10}, Point{9, 9}, Point{12, 12}, Point{7, 13}})
        d.ellipse(seed.x, seed.y, 1.1f, 1.1f, 0xFF8A5A2Au);
}

// A carrot's feathery top: fronds fanning from the foot, small leaflets along them.
void carrot_top(Drawing& d) {
    const Point tips[] = {{2, 6}, {7, 1}, {17, 1}, {22, 6}};
    d.rim(0.6f, kLeafEdge);
    for (const Point& tip : tips) {
        d.stroke(12, 30, tip.x, tip.y, 1.4f, 0xFF2E7D32u);
        for (float t = 0.35f; t < 1.0f; t += 0.2f) {
            const float x = 12 + (tip.x - 12) * t, y = 30 + (tip.y - 30) * t;
            d.ellipse(x - 1.6f, y, 1.9f, 1.3f, 0xFF66BB6Au).ellipse(x + 1.6f, y, 1.9f, 1.3f, 0xFF4CA050u);
        }
    }
}

// A carrot's middle frond, the tallest.
void carrot_frond(Drawing& d) {
    d.rim(0.6f, kLeafEdge).stroke(4, 38, 4, 2, 1.4f, 0xFF2E7D32u);
    for (float y = 4; y < 32; y += 5)
        d.ellipse(2.2f, y + 1, 1.9f, 1.4f, 0xFF66BB6Au).ellipse(5.8f, y, 1.9f, 1.4f, 0xFF4CA050u);
}

// The top of a carrot's root showing out of the soil, ringed.
void carrot_root(Drawing& d) {
    d.rim(0.8f, 0xFF7A3400u).polygon({{1, 1}, {15, 1}, {13, 9.5f}, {3, 9.5f}}, 0xFFEF6C00u);
    d.ellipse(8, 1.8f, 7, 1.6f, 0xFFFB8C00u);
    d.rim(0).stroke(3, 5, 7, 5, 0.7f, 0xFFB85000u).stroke(9, 7, 12.5f, 7, 0.7f, 0xFFB85000u);
    d.box(3, 2.5f, 5, 8, 1, 0x60FFFFFFu);
}

// A rose's closed bud on its green cup.
void rose_bud(Drawing& d) {
    d.rim(0.8f, 0xFF4A0A14u);
    d.polygon({{10, 1}, {16, 7}, {17, 14}, {10, 17}, {3, 14}, {4, 7}}, 0xFFCC2A3Cu);
    d.rim(0).polygon({{10, 3}, {14, 9}, {10, 15}}, 0xFFB01C2Eu);
    d.rim(0.8f, kLeafEdge).polygon({{3, 14}, {10, 12}, {17, 14}, {13, 21}, {7, 21}}, kLeaf);
    d.polygon({{10, 12}, {6, 16}, {2, 11}}, kLeaf).polygon({{10, 12}, {14, 16}, {18, 11}}, kLeaf);
}

// An open rose of `petal` outlined in `edge`: rings of petals round a curled heart; a full rose
// has a second, smaller ring of petals inside the first.
void open_rose(Drawing& d, std::uint32_t petal, std::uint32_t edge, bool full) {
    d.rim(0.8f, edge);
    for (int i = 0; i < 6; ++i) {
        const float a = 6.2831853f * float(i) / 6;
        d.ellipse(18 + std::cos(a) * 9, 15 + std::sin(a) * 7.5f, 8, 6.5f, petal);
    }
    d.ellipse(18, 15, 9, 7.5f, shaded(petal, 1.15f));
    if (full) {
        for (int i = 0; i < 5; ++i) {
            const float a = 6.2831853f * (float(i) + 0.5f) / 5;
            d.ellipse(18 + std::cos(a) * 4.5f, 15 + std::sin(a) * 3.8f, 4.6f, 3.8f, shaded(petal, 0.9f));
        }
    }
    d.rim(0).ellipse(18, 15, 5.5f, 4.5f, shaded(petal, 0.8f)).ellipse(17, 14, 3, 2.4f, shaded(petal, 1.2f));
    d.ellipse(19.5f, 15.5f, 2, 1.4f, shaded(petal, 0.65f));
}

// The pink rose in bloom, and the two finer roses it grows into: crimson and golden, fuller.
constexpr std::uint32_t kCrimsonPetal = 0xFFB01030u;
constexpr std::uint32_t kGoldenPetal = 0xFFF2C030u;
void rose_bloom(Drawing& d) { open_rose(d, 0xFFE0607Eu, 0xFF6A1A2Eu, false); }
void crimson_bloom(Drawing& d) { open_rose(d, kCrimsonPetal, 0xFF400810u, true); }
void golden_bloom(Drawing& d) { open_rose(d, kGoldenPetal, 0xFF7A5208u, true); }

// A marigold's bushy leaves, fanning from the foot.
void marigold_leaves(Drawing& d) {
    d.rim(0.8f, kLeafEdge);
    d.stroke(14, 30, 14, 6, 1.6f, 0xFF33691Eu);
    for (const Point& leaf : {Point{5, 22}, Point{23, 22}, Point{7, 12}, Point{21, 12}, Point{14, 18}}) {
        d.polygon({{14, 29},
                   {leaf.x + (leaf.x < 14 ? 3.0f : -3.0f), leaf.y + 4},
                   {leaf.x, leaf.y},
                   {leaf.x + (leaf.x < 14 ? 5.0f : -5.0f), leaf.y + 1}},
                  0xFF4E8A2Eu);
    }
}

// A marigold's head: ruffled orange petals round a darker heart.
void marigold_head(Drawing& d) {
    d.rim(0.8f, 0xFF7A3A00u);
    for (int i = 0; i < 10; ++i) {
        const float a = 6.2831853f * float(i) / 10;
        d.ellipse(8 + std::cos(a) * 4.5f, 8 + std::sin(a) * 4.5f, 3.4f, 3.4f, i % 2 ? 0xFFFF9800u : 0xFFFFB030u);
    }
    d.rim(0).ellipse(8, 8, 4, 4, 0xFFF08000u).ellipse(8, 8, 2, 2, 0xFFB05A00u);
}

// --- The special plants whole, as the buy screen shows them: 60 x 60, standing on the bottom ---

// A leaf from `foot` to `tip`, `width` across at its widest, with a lighter vein.
void leaf(Drawing& d, Point foot, Point tip, float width, std::uint32_t colour) {
    const float dx = tip.x - foot.x, dy = tip.y - foot.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    const float nx = -dy / length * width * 0.5f, ny = dx / length * width * 0.5f;
    const Point mid{foot.x + dx * 0.45f, foot.y + dy * 0.45f};
    d.rim(0.8f, kLeafEdge).polygon({foot, {mid.x + nx, mid.y + ny}, tip, {mid.x - nx, mid.y - ny}}, colour);
    d.rim(0).stroke(foot.x, foot.y, foot.x + dx * 0.85f, foot.y + dy * 0.85f, 0.7f, shaded(colour, 1.35f));
}

// The marigold: bushy leaves under a ruffled orange head with a darker heart.
void marigold_plant(Drawing& d) {
    d.rim(0.8f, kLeafEdge).stroke(30, 58, 30, 22, 2.4f, 0xFF33691Eu);
    for (const Point& tip : {Point{8, 46}, Point{52, 46}, Point{12, 34}, Point{48, 34}, Point{20, 26}, Point{40, 26}})
        leaf(d, {30, 56}, tip, 8, 0xFF4E8A2Eu);
    d.rim(0.9f, 0xFF7A3A00u);
    for (int i = 0; i < 12; ++i) {
        const float a = 6.2831853f * float(i) / 12;
        d.ellipse(30 + std::cos(a) * 9, 17 + std::sin(a) * 8, 6, 5.5f, i % 2 ? 0xFFFF9800u : 0xFFFFB030u);
    }
    d.rim(0).ellipse(30, 17, 8, 7.5f, 0xFFF08000u).ellipse(30, 17, 4, 3.8f, 0xFFB05A00u);
}

// One open trap of the fly-catcher: two red-lined jaws with teeth, on a stalk from (30, 56).
void open_trap(Drawing& d, Point at, float turn) {
    const float c = std::cos(turn), s = std::sin(turn);
    const auto place = [&](float u, float v) { return Point{at.x + u * c - v * s, at.y + u * s + v * c}; };
    d.rim(0.8f, kLeafEdge).stroke(30, 56, at.x, at.y, 2, 0xFF4E8A2Eu);
    for (const float side : {-1.0f, 1.0f}) {
        d.rim(0.8f, kLeafEdge)
            .polygon({place(0, 0), place(side * 9, -5), place(side * 10, -14), place(side * 3, -13)}, 0xFF6AAE3Au);
        d.rim(0).polygon({place(side * 1, -2), place(side * 7, -6), place(side * 7.5f, -12), place(side * 2.5f, -11)},
                         0xFFC0303Au);
        for (const float v : {-6.0f, -10.0f, -14.0f})
            d.stroke(place(side * 9, v + 1).x, place(side * 9, v + 1).y, place(side * 12, v - 1).x,
                     place(side * 12, v - 1).y, 0.8f, 0xFFE8F0C0u);
    }
}

// The fly-catcher: a rosette of leaves and three open traps on their stalks.
void dionaea_plant(Drawing& d) {
    for (const Point& tip : {Point{10, 54}, Point{50, 54}, Point{18, 48}, Point{42, 48}})
        leaf(d, {30, 57}, tip, 7, 0xFF5A9A34u);
    open_trap(d, {15, 34}, -0.5f);
    open_trap(d, {45, 34}, 0.5f);
    open_trap(d, {30, 24}, 0);
}

// The water lily: a round pad with its notch on a pool, a pink flower on it and a bud.
void waterlily_plant(Drawing& d) {
    d.rim(0.8f, 0xFF1A3A6Au).ellipse(30, 46, 28, 12, 0xFF4A8AD0u);
    d.rim(0).ellipse(24, 43, 10, 3, 0x60FFFFFFu);
    d.rim(0.8f, kLeafEdge).ellipse(30, 44, 20, 8.5f, 0xFF4CA040u);
    d.rim(0).polygon({{30, 44}, {46, 38}, {48, 44}}, 0xFF4A8AD0u).stroke(30, 44, 16, 40, 0.6f, 0xFF80C870u);
    d.rim(0.8f, 0xFF7A2A4Au);
    for (int i = 0; i < 8; ++i) {
        const float a = 6.2831853f * float(i) / 8 + 0.2f;
        d.polygon({{28, 36},
                   {28 + std::cos(a - 0.3f) * 7, 36 + std::sin(a - 0.3f) * 4 - 2},
                   {28 + std::cos(a) * 13, 34 + std::sin(a) * 7 - 6},
                   {28 + std::cos(a + 0.3f) * 7, 36 + std::sin(a + 0.3f) * 4 - 2}},
                  i % 2 ? 0xFFF4A0C0u : 0xFFFFC8DAu);
    }
    d.rim(0).ellipse(28, 33, 3.5f, 2.5f, 0xFFFFD040u);
    d.rim(0.8f, 0xFF7A2A4Au).ellipse(48, 30, 3.5f, 6, 0xFFF080A8u);
    d.rim(0.8f, kLeafEdge).stroke(48, 44, 48, 36, 1.4f, 0xFF4CA040u);
}

// A serrated leaf of the nettle: a jagged edge of `teeth` points.
void nettle_leaf(Drawing& d, Point foot, float direction) {
    std::vector<Point> edge{foot};
    const int teeth = 5;
    for (int i = 1; i <= teeth; ++i) {
        const float t = float(i) / float(teeth + 1), width = 7 * std::sin(t * 3.1415926f);
        edge.push_back({foot.x + direction * (t * 18), foot.y - t * 6 - width - (i % 2 ? 1.5f : 0)});
    }
    edge.push_back({foot.x + direction * 20, foot.y - 8});
    for (int i = teeth; i >= 1; --i) {
        const float t = float(i) / float(teeth + 1), width = 5 * std::sin(t * 3.1415926f);
        edge.push_back({foot.x + direction * (t * 18), foot.y - t * 6 + width + (i % 2 ? 1.5f : 0)});
    }
    d.rim(0.8f, kLeafEdge).polygon(edge, 0xFF2E6B2Eu);
    d.rim(0).stroke(foot.x, foot.y, foot.x + direction * 17, foot.y - 7, 0.6f, 0xFF5A9A50u);
}

// The nettle: an upright stalk with pairs of dark, toothed leaves and a drooping tassel of flowers.
void nettle_plant(Drawing& d) {
    d.rim(0.8f, kLeafEdge).stroke(30, 58, 30, 6, 2.2f, 0xFF2E5E24u);
    for (const float y : {52.0f, 38.0f, 24.0f}) {
        nettle_leaf(d, {30, y}, -1);
        nettle_leaf(d, {30, y}, 1);
    }
    d.rim(0.6f, 0xFF3A4A1Au);
    for (float y = 8; y < 20; y += 3) d.ellipse(34 + (y - 8) * 0.3f, y, 2.2f, 1.6f, 0xFFB8C890u);
    nettle_leaf(d, {30, 12}, -0.6f);
}

// The thistle: spiny leaves at the foot, a green bulb with scales and a purple tuft on top.
void thistle_plant(Drawing& d) {
    for (const float side : {-1.0f, 1.0f}) {
        d.rim(0.8f, kLeafEdge)
            .polygon({{30, 56},
                      {30 + side * 8, 46},
                      {30 + side * 14, 50},
                      {30 + side * 16, 42},
                      {30 + side * 24, 44},
                      {30 + side * 20, 52},
                      {30 + side * 26, 56}},
                     0xFF6A9A58u);
        for (const Point& spine : {Point{14, 50}, Point{16, 42}, Point{24, 44}, Point{26, 56}})
            d.rim(0).stroke(30 + side * spine.x, spine.y, 30 + side * (spine.x + 3), spine.y - 3, 0.6f, 0xFFE0E8C0u);
    }
    d.rim(0.8f, kLeafEdge).stroke(30, 56, 30, 30, 2.4f, 0xFF4E7A3Au);
    leaf(d, {30, 44}, {16, 34}, 5, 0xFF6A9A58u);
    leaf(d, {30, 40}, {44, 32}, 5, 0xFF6A9A58u);
    d.rim(0.8f, kLeafEdge).ellipse(30, 26, 8, 7, 0xFF5A8A46u);
    d.rim(0);
    for (const Point& scale : {Point{26, 24}, Point{30, 22}, Point{34, 24}, Point{28, 28}, Point{32, 28}})
        d.polygon({{scale.x - 2, scale.y + 2}, {scale.x, scale.y - 3}, {scale.x + 2, scale.y + 2}}, 0xFF3E6A30u);
    d.rim(0.8f, 0xFF4A1A5Au);
    for (int i = 0; i < 9; ++i) {
        const float a = 3.1415926f * (1.1f + 0.8f * float(i) / 8);
        d.stroke(30, 20, 30 + std::cos(a) * 12, 19 + std::sin(a) * 13, 2.2f, i % 2 ? 0xFFA040C0u : 0xFFC070E0u);
    }
}

// A finer rose whole, as the upgrade choice and the sale window show it: a full open rose of
// `petal` on a tall stem with two pairs of leaves.
void finer_rose_plant(Drawing& d, std::uint32_t petal, std::uint32_t edge) {
    d.rim(0.8f, kLeafEdge).stroke(30, 58, 30, 24, 2, 0xFF33691Eu);
    leaf(d, {30, 52}, {16, 46}, 7, kLeaf);
    leaf(d, {30, 50}, {44, 44}, 7, kLeaf);
    leaf(d, {30, 40}, {15, 32}, 7, kLeaf);
    leaf(d, {30, 38}, {45, 30}, 7, kLeaf);
    d.rim(0.8f, edge);
    for (int i = 0; i < 7; ++i) {
        const float a = 6.2831853f * float(i) / 7;
        d.ellipse(30 + std::cos(a) * 9, 18 + std::sin(a) * 8, 8, 7, petal);
    }
    for (int i = 0; i < 5; ++i) {
        const float a = 6.2831853f * (float(i) + 0.5f) / 5;
        d.ellipse(30 + std::cos(a) * 4.5f, 18 + std::sin(a) * 4, 5, 4.4f, shaded(petal, 0.9f));
    }
    d.rim(0).ellipse(30, 18, 4.6f, 4, shaded(petal, 0.75f)).ellipse(29, 17, 2.4f, 2, shaded(petal, 1.25f));
}

void crimson_rose_plant(Drawing& d) { finer_rose_plant(d, kCrimsonPetal, 0xFF400810u); }
void golden_rose_plant(Drawing& d) { finer_rose_plant(d, kGoldenPetal, 0xFF7A5208u); }

// The sprinkler rose: an open rose on a leafy stem, drops of water springing out round it.
void sprinkler_rose_plant(Drawing& d) {
    d.rim(0.8f, kLeafEdge).stroke(30, 58, 30, 26, 2, 0xFF33691Eu);
    leaf(d, {30, 48}, {14, 40}, 7, kLeaf);
    leaf(d, {30, 42}, {46, 34}, 7, kLeaf);
    d.rim(0.8f, 0xFF6A1A2Eu);
    for (int i = 0; i < 6; ++i) {
        const float a = 6.2831853f * float(i) / 6;
        d.ellipse(30 + std::cos(a) * 7, 22 + std::sin(a) * 6, 6.5f, 5.5f, 0xFFE0607Eu);
    }
    d.rim(0).ellipse(30, 22, 5, 4.2f, shaded(0xFFE0607Eu, 0.8f)).ellipse(29, 21, 2.6f, 2.2f, shaded(0xFFE0607Eu, 1.2f));
    d.rim(0.6f, 0xFF1A4A8Au);
    for (int i = 0; i < 7; ++i) {
        const float a = 3.1415926f * (1.05f + 0.9f * float(i) / 6);
        const float x = 30 + std::cos(a) * 22, y = 22 + std::sin(a) * 18;
        d.polygon({{x, y - 3.5f}, {x + 2, y + 0.5f}, {x, y + 2.5f}, {x - 2, y + 0.5f}}, 0xFF6AB8F0u);
    }
}

}  // namespace

bool draw_field(Canvas& canvas, const std::string& name) {
    static const NamedPicture entries[] = {
        {"bed", 80, 40, bed},
        {"bed_framed", 80, 40, bed_framed},
        {"bed_boards", 88, 48, bed_boards},
        {"catcher_meadow", 1024, 768, catcher_meadow},
        {"farm_ground", 1024, 768, farm_ground},
        {"river_farm_ground", 1024, 768, river_farm_ground},
        {"plant_stem", 8, 78, plant_stem},
        {"plant_leaves", 40, 10, plant_leaves},
        {"sunflower_head", 40, 36, sunflower_head},
        {"sunflower_heart", 18, 18, sunflower_heart},
        {"carrot_top", 24, 30, carrot_top},
        {"carrot_frond", 8, 38, carrot_frond},
        {"carrot_root", 16, 10, carrot_root},
        {"rose_bud", 20, 22, rose_bud},
        {"rose_bloom", 36, 30, rose_bloom},
        {"crimson_bloom", 36, 30, crimson_bloom},
        {"golden_bloom", 36, 30, golden_bloom},
        {"marigold_leaves", 28, 30, marigold_leaves},
        {"marigold_head", 16, 16, marigold_head},
        {"marigold_plant", 60, 60, marigold_plant},
        {"dionaea_plant", 60, 60, dionaea_plant},
        {"waterlily_plant", 60, 60, waterlily_plant},
        {"nettle_plant", 60, 60, nettle_plant},
        {"thistle_plant", 60, 60, thistle_plant},
        {"sprinkler_rose_plant", 60, 60, sprinkler_rose_plant},
        {"crimson_rose_plant", 60, 60, crimson_rose_plant},
        {"golden_rose_plant", 60, 60, golden_rose_plant},
    };
    return draw_from_table(canvas, name, entries);
}

}  // namespace pictures
