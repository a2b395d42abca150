// The manor's pictures: each a few outlined shapes in the drawing's own units (the size the scene
// shows it at), fitted into the canvas by Drawing.
#include "manor.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pictures {

namespace {

// A full turn in radians. Marks and teeth set round a circle step through it as i * kTau / count.
constexpr float kTau = 6.2831853f;

// Colours of the manor's materials.
constexpr std::uint32_t kInk = 0xFF2A1E14u;
constexpr std::uint32_t kBrass = 0xFFD8A838u;
constexpr std::uint32_t kBrassDark = 0xFF9A7020u;
constexpr std::uint32_t kIron = 0xFF6A6E78u;
constexpr std::uint32_t kIronDark = 0xFF34363Cu;
constexpr std::uint32_t kWood = 0xFF8A5A30u;
constexpr std::uint32_t kWoodDark = 0xFF5A3818u;
constexpr std::uint32_t kWoodLight = 0xFFB07A44u;
constexpr std::uint32_t kPaper = 0xFFF2E8CCu;
constexpr std::uint32_t kStone = 0xFF8A8478u;
constexpr std::uint32_t kStoneDark = 0xFF5A564Eu;
constexpr std::uint32_t kGold = 0xFFE8C040u;
constexpr std::uint32_t kFlame = 0xFFFFC040u;

using Paint = std::function<void(Drawing&)>;

// One entry of the table: `paint` draws in units of `width` by `height`, so its coordinates and
// the size must change together. A std::function is used so that a painter can carry captured
// values such as a colour or a stage.
struct Picture {
    float width;
    float height;
    Paint paint;
};

// A key lying on its side, bow on the left: its bow filled with a darker shade.
void key(Drawing& d, std::uint32_t metal, std::uint32_t dark, float bow) {
    // A rim stays in force for the shapes that follow until rim is called again. The painters here
    // therefore draw outlined shapes first, then switch to rim(0) for flat details.
    d.rim(1.2f, kInk);
    // The shaft starts under the bow, which is painted later and hides its end: with a bow of 7.5
    // the shaft begins at 12 while the bow reaches 2 * 7.5 - 1 = 14.
    d.box(bow * 1.6f, 6.5f, 38.5f, 9.5f, 1, metal);
    d.box(29.5f, 8, 33, 14.5f, 0.5f, metal).box(34.5f, 8, 38.5f, 13, 0.5f, metal);
    // The bow spans from 1 to 2 * bow - 1, so a larger `bow` grows to the right and its left edge
    // stays put.
    d.ellipse(bow, 8, bow - 1, 7, metal);
    d.rim(0).ellipse(bow, 8, (bow - 1) * 0.45f, 3, dark);
}

void coin(Drawing& d) {
    // Radius 8 about (9, 9) leaves one unit on each side of the 18 x 18 picture for the ink rim.
    d.rim(1.0f, kInk).ellipse(9, 9, 8, 8, kGold);
    d.rim(0).ellipse(9, 9, 5.5f, 5.5f, 0xFFF6D868u).ellipse(9, 9, 2.2f, 3.2f, 0xFFC89A28u);
}

// A wooden door in its frame: panels and a knob; `locks` keyhole plates on its edge.
void door(Drawing& d, float w, float h, int locks) {
    d.rim(1.6f, kInk);
    d.box(0, 0, w, h, 2, kWoodDark);
    // The leaf runs down to `h` with no frame below it, so the door appears to stand on the floor.
    d.box(6, 6, w - 6, h, 1, kWood);
    d.rim(0);
    // A panel is a light box with a plain one 4 units smaller on top, which leaves a light border.
    // The heights follow `h`: at 200 the upper panel runs from 16 to 90 and the lower from 104 to
    // 190.
    d.box(14, 16, w - 14, h * 0.45f, 3, kWoodLight).box(18, 20, w - 18, h * 0.45f - 4, 2, kWood);
    d.box(14, h * 0.52f, w - 14, h - 10, 3, kWoodLight).box(18, h * 0.52f + 4, w - 18, h - 14, 2, kWood);
    d.rim(1.0f, kInk);
    for (int i = 0; i < locks; ++i) {
        // Plates are 22 tall and 34 apart, leaving 12 between them. On a door 200 high the first
        // spans 84 to 106 and the second 118 to 140.
        const float y = h * 0.42f + float(i) * 34;
        d.box(w - 22, y, w - 10, y + 22, 2, kIron);
        // The keyhole is a round hole with a slot below it, drawn flat so that no ink rim fills so
        // small a shape.
        d.rim(0).ellipse(w - 16, y + 8, 2, 2, kIronDark).box(w - 17, y + 9, w - 15, y + 16, 0.5f, kIronDark);
        // Brings the ink rim back for the next plate, since the keyhole has just switched it off.
        d.rim(1.0f, kInk);
    }
    // A knob appears only on a door without locks, because the plates take the same edge. The loop
    // has not run in that case, so the rim set before it still applies.
    if (locks == 0) d.ellipse(w - 16, h * 0.55f, 4, 4, kBrass);
}

// A doorway seen open: the frame, the leaf swung inward on the left, and what lies beyond.
void doorway(Drawing& d, float w, float h, std::uint32_t beyond, const Paint& view) {
    d.rim(1.6f, kInk);
    d.box(0, 0, w, h, 2, kWoodDark);
    // Fills the opening with `beyond` and leaves the rim off, which is the state `view` starts
    // with.
    d.rim(0).box(6, 6, w - 6, h, 0, beyond);
    // `view` paints on the same drawing in the doorway's own coordinates and nothing here clips
    // it, so it has to keep inside 6..w - 6 itself.
    view(d);
    // The leaf comes last so that it covers the view's left strip, x from 6 to 20. Its free edge
    // is shorter, from 14 to h - 8, which makes it look turned away. It sets its own rim because
    // `view` may have changed it.
    d.rim(1.2f, kInk).polygon({{6, 6}, {20, 14}, {20, h - 8}, {6, h}}, kWood);
}

// Steps seen from the front, narrowing and darkening away from the viewer.
void steps(Drawing& d, float left, float right, float top, float bottom, bool up) {
    const int count = 6;
    for (int i = 0; i < count; ++i) {
        // `t` stops at 5/6, so the last step falls short of the far end. Going up from 236 to 40,
        // the steps' lower edges run from 236 to about 72.7.
        const float t = float(i) / float(count);
        const float y = up ? bottom - (bottom - top) * t : top + (bottom - top) * t;
        // The inset grows with distance: upward the first step is the nearest, downward it is the
        // farthest. The largest is 6 * 0.08 = 0.48 of the width per side, just under half, so a
        // step never turns inside out. More steps would need a smaller factor.
        const float inset = (right - left) * 0.08f * float(up ? i : count - i);
        // Nearer steps are lighter. The channels are shifted in without a mask, so they must stay
        // under 256: the brightest step has 90 + 18 * 6 = 198 in red, but a factor of 10 would
        // give 270 and spill into alpha.
        const std::uint32_t lit = 0xFF000000u | std::uint32_t(90 + 18 * (up ? count - i : i)) << 16 |
                                  std::uint32_t(80 + 16 * (up ? count - i : i)) << 8 |
                                  std::uint32_t(70 + 12 * (up ? count - i : i));
        d.box(left + inset, y - 6, right - inset, y, 0, lit);
    }
}

// The plate and label of a keypad or close button in one of its looks.
void plate(Drawing& d, float w, float h, std::uint32_t face) {
    // Draws only the plate and its sheen. The symbol comes from the caller afterwards, and the rim
    // is left off for it.
    d.rim(1.4f, kInk).box(1, 1, w - 1, h - 1, 5, face);
    // The sheen halves each colour channel and adds 0x40, keeping alpha. Masking with 0xFE drops
    // the low bits so the shift cannot leak into the next channel, and 127 + 64 = 191 cannot
    // carry. A face of 0x5A7A40 gives 0x6D7D60.
    d.rim(0).box(4, 3, w - 4, h * 0.45f, 3, (face & 0xFF000000u) | (((face & 0x00FEFEFEu) >> 1) + 0x00404040u));
}

// Takes the look without its leading underscore. Lit and pressed ignore `normal`, so buttons of
// different colours share the same two greens in those looks; anything else, the empty string
// included, gets `normal`.
std::uint32_t look_face(const std::string& look, std::uint32_t normal) {
    if (look == "lit") return 0xFF7A9A58u;
    if (look == "pressed") return 0xFF3A5228u;
    return normal;
}

// Builds the whole table, from name to size and painter, without drawing anything; painters run
// later from draw_manor. Values from the loops are therefore captured by copy, since the loop
// variables are gone by then. Names must be unique, because assigning to one already present
// replaces the earlier picture.
std::map<std::string, Picture> manor_pictures() {
    std::map<std::string, Picture> p;
    // --- The hall ---
    p["camera"] = {40, 30, [](Drawing& d) {
                       // The hump on top is drawn before the body, which starts at 8 and covers
                       // the hump's foot at 10.
                       d.rim(1.2f).box(12, 3, 26, 10, 2, 0xFF2E2E34u).box(2, 8, 38, 28, 3, 0xFF3A3A42u);
                       d.rim(0).box(2, 12, 38, 15, 0, 0xFF5A4030u).box(30, 4, 36, 8, 1, 0xFFE8E8F0u);
                       d.rim(1.0f).ellipse(20, 18, 8.5f, 8.5f, 0xFF9AA4B0u);
                       d.rim(0).ellipse(20, 18, 5.5f, 5.5f, 0xFF1E2630u).ellipse(18, 16, 1.6f, 1.6f, 0xFFE0F0FFu);
                   }};
    p["book"] = {36, 48, [](Drawing& d) {
                     d.rim(1.3f).box(3, 2, 33, 46, 2, 0xFFA03030u);
                     // The page edges on the right and the spine on the left are flat strips over
                     // the cover, so the cover's outline is the only one.
                     d.rim(0).box(29, 5, 33, 43, 0, kPaper).box(3, 2, 9, 46, 1, 0xFF701E1Eu);
                     d.box(13, 12, 27, 18, 1, kGold).box(13, 30, 27, 32, 0, kGold);
                 }};
    p["vase"] = {32, 56, [](Drawing& d) {
                     // The body's top is at 37 - 17 = 20 and the neck reaches down to 26, so the
                     // two overlap and leave no gap.
                     d.rim(1.3f).ellipse(16, 37, 13, 17, 0xFF3A70B0u).box(11, 8, 21, 26, 3, 0xFF3A70B0u);
                     d.ellipse(16, 7, 8, 3, 0xFF2A5088u);
                     d.rim(0).box(4, 34, 28, 38, 1.5f, 0xFFE8C860u).ellipse(11, 44, 2.5f, 4, 0x60FFFFFFu);
                     d.ellipse(16, 7, 5, 1.5f, 0xFF1A3050u);
                 }};
    p["clock"] = {40, 40, [](Drawing& d) {
                      d.rim(1.3f).ellipse(20, 20, 18.5f, 18.5f, kWood);
                      d.rim(0).ellipse(20, 20, 14.5f, 14.5f, 0xFFF6EEDAu);
                      for (int i = 0; i < 12; ++i) {
                          // The angle runs clockwise from twelve o'clock: x takes the sine, and y
                          // takes minus the cosine because y grows downward. Mark 3 lands at (32,
                          // 20), on the right.
                          const float a = float(i) * kTau / 12;
                          d.ellipse(20 + 12 * std::sin(a), 20 - 12 * std::cos(a), 1, 1, kInk);
                      }
                      d.stroke(20, 20, 20, 9, 2, kInk).stroke(20, 20, 27, 23, 2, kInk).ellipse(20, 20, 2, 2, kBrass);
                  }};
    p["teacup"] = {30, 24, [](Drawing& d) {
                       // Three strokes make the handle. They go before the cup, whose side at 22
                       // covers their ends at 20.
                       d.rim(1.1f).stroke(20, 7, 27, 9, 3, 0xFFF4F0E8u).stroke(27, 9, 27, 15, 3, 0xFFF4F0E8u);
                       d.stroke(27, 15, 20, 17, 3, 0xFFF4F0E8u);
                       d.ellipse(13, 21.5f, 12, 2.2f, 0xFFE8E0D0u).box(3, 3, 22, 21, 4, 0xFFF4F0E8u);
                       d.rim(0).box(3, 8, 22, 10, 0, 0xFF4A70C0u).ellipse(12.5f, 4, 8, 1.5f, 0xFF6A4428u);
                   }};
    p["hat"] = {44, 30, [](Drawing& d) {
                    // The brim is drawn first and the crown stands in front of it, down to the
                    // brim's middle line at 26.
                    d.rim(1.3f).ellipse(22, 26, 21, 3.5f, 0xFF30303Au).box(10, 2, 34, 26, 3, 0xFF30303Au);
                    d.rim(0).box(10, 18, 34, 23, 0, 0xFFB02828u).box(13, 4, 17, 17, 1.5f, 0xFF4A4A56u);
                }};
    p["scroll"] = {26, 44, [](Drawing& d) {
                       d.rim(1.1f).box(4, 4, 22, 40, 1, kPaper);
                       // The rollers come after the paper and hide its top and bottom edges.
                       d.box(1, 1, 25, 7, 3, kWood).box(1, 37, 25, 43, 3, kWood);
                       d.rim(0);
                       // Five lines of writing 5.5 apart, from 12 to 34; the last stops at 14
                       // instead of 19, like the end of a paragraph.
                       for (int i = 0; i < 5; ++i)
                           d.stroke(7, 12 + float(i) * 5.5f, i == 4 ? 14 : 19, 12 + float(i) * 5.5f, 1.3f, 0xFF6A5440u);
                   }};
    p["coin"] = {18, 18, coin};
    p["brass_key"] = {40, 16, [](Drawing& d) { key(d, kBrass, kBrassDark, 7.5f); }};
    p["iron_key"] = {40, 16, [](Drawing& d) { key(d, kIron, kIronDark, 8); }};
    // One lock here; the garden door passes two and the small door none, which gives it the knob.
    p["door"] = {96, 200, [](Drawing& d) { door(d, 96, 200, 1); }};
    p["door_open"] = {96, 200, [](Drawing& d) {
                          // The steps go down from the doorway, so the narrow dark ones are at the
                          // top, at 96, and the widest is nearest the floor.
                          doorway(d, 96, 200, 0xFF1A120Cu, [](Drawing& v) { steps(v, 8, 88, 96, 200, false); });
                      }};
    p["cupboard"] = {120, 160, [](Drawing& d) {
                         d.rim(1.6f).box(0, 0, 120, 160, 3, kWoodDark);
                         // The two leaves leave a dark gap from 59 to 61, and the knobs at 54 and
                         // 66 sit evenly on either side of it.
                         d.rim(0).box(5, 5, 59, 155, 2, kWood).box(61, 5, 115, 155, 2, kWood);
                         d.box(12, 14, 52, 70, 3, kWoodLight).box(16, 18, 48, 66, 2, kWood);
                         d.box(68, 14, 108, 70, 3, kWoodLight).box(72, 18, 104, 66, 2, kWood);
                         d.box(12, 90, 52, 146, 3, kWoodLight).box(16, 94, 48, 142, 2, kWood);
                         d.box(68, 90, 108, 146, 3, kWoodLight).box(72, 94, 104, 142, 2, kWood);
                         d.rim(1.0f).ellipse(54, 80, 3, 3, kBrass).ellipse(66, 80, 3, 3, kBrass);
                     }};
    p["cross"] = {24, 24, [](Drawing& d) {
                      d.rim(1.2f).ellipse(12, 12, 11, 11, 0xFF6A3A20u);
                      d.rim(0).stroke(7, 7, 17, 17, 3, 0xFFF0E0C0u).stroke(17, 7, 7, 17, 3, 0xFFF0E0C0u);
                  }};
    p["candle"] = {12, 40, [](Drawing& d) {
                       d.rim(1.0f).box(3, 13, 9, 40, 1, 0xFFF4EEDCu);
                       // The flame is a pale core inside a larger yellow one. The wick follows, so
                       // it shows in front of the flame down to the wax at 13.
                       d.rim(0).ellipse(6, 8, 3, 5.5f, kFlame).ellipse(6, 9.5f, 1.5f, 3, 0xFFFFF4C0u);
                       d.stroke(6, 11.5f, 6, 13.5f, 1, kInk);
                   }};
    p["painting"] = {60, 44, [](Drawing& d) {
                         d.rim(1.2f).box(0, 0, 60, 44, 1, kGold);
                         d.rim(0).box(5, 5, 55, 39, 0, 0xFF7AA8D8u).ellipse(20, 40, 30, 12, 0xFF4A8A3Au);
                         d.ellipse(44, 42, 22, 9, 0xFF3A7A30u).ellipse(18, 14, 4.5f, 4.5f, 0xFFF6D868u);
                     }};
    for (const char* look : {"", "_lit", "_pressed"}) {
        const std::string name = std::string("bell") + look;
        // Compares the full name, prefix included, so renaming the bell means changing these
        // strings too; otherwise its looks would fall back to plain brass.
        const std::uint32_t metal = name == "bell_lit" ? 0xFFF0C858u : (name == "bell_pressed" ? 0xFFA8801Cu : kBrass);
        // The pressed bell hangs 2 units lower. The cord's upper end stays at 1 and only its lower
        // end moves, so the cord stretches rather than coming loose.
        const float drop = name == "bell_pressed" ? 2.0f : 0.0f;
        p[name] = {32, 32, [metal, drop](Drawing& d) {
                       d.rim(1.2f).stroke(16, 1, 16, 6 + drop, 2, kIronDark);
                       d.polygon({{9, 10 + drop}, {23, 10 + drop}, {27, 25 + drop}, {5, 25 + drop}}, metal);
                       d.ellipse(16, 11 + drop, 7, 5, metal).ellipse(16, 25 + drop, 12, 2.5f, metal);
                       d.ellipse(16, 29 + drop, 2.5f, 2.5f, kIronDark);
                       d.rim(0).ellipse(12, 15 + drop, 1.5f, 4, 0x70FFFFFFu);
                   }};
    }
    p["sign_board"] = {
        200, 32, [](Drawing& d) {
            // The board's alpha is 0xD0, so what lies behind shows faintly through. The symbol
            // keeps to x from 12 to 26 and leaves the rest of the board plain.
            d.rim(1.4f).box(1, 1, 199, 31, 8, 0xD0302418u);
            d.rim(0).polygon({{12, 20}, {19, 10}, {26, 20}}, 0xFFFFECB4u).box(17, 19, 21, 25, 0, 0xFFFFECB4u);
        }};
    // --- The cellar ---
    p["shrine"] = {80, 120, [](Drawing& d) {
                       d.rim(1.5f).box(4, 108, 76, 120, 2, kStoneDark).box(18, 40, 62, 110, 2, kStone);
                       // The bowl is an ellipse with a box across its middle, painted over the
                       // pillar's top. The dark hollow follows without a rim.
                       d.ellipse(40, 32, 30, 10, kStone).box(10, 26, 70, 34, 3, kStone);
                       d.rim(0).ellipse(40, 28, 22, 5, kStoneDark).box(24, 52, 56, 100, 2, 0xFF7A7468u);
                       d.ellipse(40, 72, 8, 12, 0xFF5A544Au);
                   }};
    p["candle_stub"] = {16, 36, [](Drawing& d) {
                            d.rim(1.0f).box(4, 18, 12, 36, 1, 0xFFF0EAD8u).ellipse(8, 35, 7, 1.5f, 0xFFD8D0C0u);
                            d.rim(0).ellipse(8, 11, 3.5f, 6.5f, kFlame).ellipse(8, 13, 1.6f, 3.2f, 0xFFFFF4C0u);
                            d.stroke(8, 16, 8, 18.5f, 1, kInk);
                        }};
    // One painter serves three stages: 0 is whole, 1 cracked and 2 broken. The number also indexes
    // `names`, so the order of that list must match the tests on `stage`.
    for (int stage = 0; stage < 3; ++stage) {
        static const char* const names[] = {"amphora", "amphora_cracked", "amphora_broken"};
        p[names[stage]] = {
            48, 64, [stage](Drawing& d) {
                const std::uint32_t clay = 0xFFB8683Au;
                d.rim(1.4f);
                if (stage < 2) {
                    // Handles and neck belong to the two standing stages only. The neck ends at
                    // 20, exactly where the body's top is, 40 - 20.
                    d.stroke(12, 14, 8, 30, 3, clay).stroke(36, 14, 40, 30, 3, clay);
                    d.box(17, 4, 31, 20, 3, clay).ellipse(24, 4, 9, 3, clay);
                }
                if (stage < 2) {
                    d.ellipse(24, 40, 17, 20, clay);
                    d.rim(0).box(8, 36, 40, 40, 1.5f, 0xFF6A3418u);
                } else {
                    // Only the lower half stands, its broken edge jagged; a shard
                    // lies beside it.
                    d.ellipse(24, 48, 17, 14, clay);
                    // The jagged piece sits on the widest line of the lower half, y = 48, and runs
                    // from 7 to 41, which is 24 - 17 to 24 + 17, so its sides meet the ellipse's.
                    d.polygon({{7, 48}, {10, 36}, {15, 42}, {21, 32}, {27, 41}, {33, 34}, {38, 42}, {41, 48}}, clay);
                    d.polygon({{38, 58}, {46, 54}, {47, 62}}, clay);
                    d.rim(0).box(8, 50, 40, 53, 1.5f, 0xFF6A3418u);
                }
                // The crack is drawn after the body and its band, or they would cover it. The rim
                // is already off here, leaving it a thin line.
                if (stage == 1) d.stroke(24, 20, 27, 30, 1.3f, kInk).stroke(27, 30, 22, 38, 1.3f, kInk);
            }};
    }
    p["stairs_up"] = {80, 240, [](Drawing& d) {
                          d.rim(1.6f).box(0, 0, 80, 240, 4, kStoneDark);
                          d.rim(0).box(6, 6, 74, 240, 3, 0xFF1E1A16u);
                          // The steps narrow toward the top, where the see-through glow is laid
                          // over the dark shaft afterwards.
                          steps(d, 8, 72, 40, 236, true);
                          d.ellipse(40, 20, 24, 14, 0x60FFE8A0u);
                      }};
    p["stairs_down"] = {56, 200, [](Drawing& d) {
                            d.rim(1.6f).box(0, 0, 56, 200, 4, kStoneDark);
                            d.rim(0).box(5, 5, 51, 200, 3, 0xFF1E1A16u);
                            // Here the narrow, dark steps are at the upper end, at 80, and the
                            // widest is nearest the viewer.
                            steps(d, 7, 49, 80, 198, false);
                        }};
    p["garden_door"] = {96, 200, [](Drawing& d) { door(d, 96, 200, 2); }};
    p["garden_door_open"] = {96, 200, [](Drawing& d) {
                                 doorway(d, 96, 200, 0xFF2A3A5Au, [](Drawing& v) {
                                     // The ground starts at 120, and the pale disc at x 70 keeps
                                     // clear of the open leaf, which covers x from 6 to 20.
                                     v.box(6, 120, 90, 200, 0, 0xFF2E5A2Eu).ellipse(70, 40, 6, 6, 0xFFF0F0D0u);
                                 });
                             }};
    p["cellar_door"] = {80, 200, [](Drawing& d) {
                            d.rim(1.6f).box(0, 30, 80, 200, 3, kStoneDark);
                            // The arch is an ellipse over the top of a box: its crown is at 40 -
                            // 22 = 18, above the box's edge at 30. The wooden leaf is built the
                            // same way, a step smaller.
                            d.ellipse(40, 40, 40, 22, kStoneDark);
                            d.rim(0).box(8, 44, 72, 200, 2, kWood).ellipse(40, 46, 32, 16, kWood);
                            d.box(38, 40, 42, 200, 0, kWoodDark).ellipse(56, 120, 3.5f, 3.5f, kIron);
                        }};
    // Both gates share one painter, so pillars, arch and view match exactly and only the bars
    // differ.
    for (const bool open : {false, true}) {
        p[open ? "tower_gate_open" : "tower_gate"] = {90, 210, [open](Drawing& d) {
                                                          d.rim(1.6f).box(0, 40, 12, 210, 2, kStoneDark);
                                                          d.box(78, 40, 90, 210, 2, kStoneDark);
                                                          d.ellipse(45, 44, 45, 30, kStoneDark);
                                                          // The view through the arch is painted before the
                                                          // bars, which have to stand in front of it.
                                                          d.rim(0).ellipse(45, 48, 33, 22, 0xFF1E2A3Au);
                                                          d.box(12, 48, 78, 210, 0, 0xFF1E2A3Au);
                                                          d.box(12, 150, 78, 210, 0, 0xFF3A4A30u);
                                                          d.rim(1.0f, kInk);
                                                          // The bars reach only as far as `right`. Shut, they
                                                          // stand at 16, 26 and so on to 66, six of them;
                                                          // open, only 16 and 26 remain and the passage is
                                                          // clear. The cross-bars end at the same value.
                                                          const float right = open ? 30 : 76;
                                                          for (float x = 16; x < right; x += 10)
                                                              d.stroke(x, 34, x, 206, 3, kIronDark);
                                                          d.stroke(14, 90, right, 90, 3, kIronDark);
                                                          d.stroke(14, 170, right, 170, 3, kIronDark);
                                                      }};
    }
    // --- The garden ---
    p["watering_can"] = {
        40, 32, [](Drawing& d) {
            const std::uint32_t tin = 0xFF5A8A72u;
            // The spout starts on the can's side at x 30, and the can is drawn later, so its body
            // covers the inner end of the spout.
            d.rim(1.2f).stroke(30, 18, 39, 5, 3, tin).ellipse(38, 5, 3, 2.5f, tin);
            d.stroke(6, 9, 8, 3, 2.5f, tin).stroke(8, 3, 20, 3, 2.5f, tin).stroke(20, 3, 22, 9, 2.5f, tin);
            d.box(4, 9, 30, 31, 3, tin);
            d.rim(0).box(4, 14, 30, 16, 0, 0xFF3A6A52u);
        }};
    p["rake"] = {30, 60, [](Drawing& d) {
                     d.rim(1.1f).stroke(15, 14, 15, 59, 3, kWoodLight);
                     // Six teeth from 3 to 27, 4.8 apart. They reach 10, and the bar drawn after
                     // them starts at 9 and hides their roots.
                     for (int i = 0; i < 6; ++i) d.stroke(3 + float(i) * 4.8f, 3, 3 + float(i) * 4.8f, 10, 1.8f, kIron);
                     d.box(1, 9, 29, 14, 1, kIron);
                 }};
    p["shovel"] = {24, 64, [](Drawing& d) {
                       // The shaft runs to 40 and the blade, drawn after it, starts at 38, so the
                       // joint is covered.
                       d.rim(1.1f).stroke(12, 6, 12, 40, 3, kWoodLight).box(6, 2, 18, 7, 2, kWoodLight);
                       d.polygon({{4, 38}, {20, 38}, {20, 54}, {12, 63}, {4, 54}}, 0xFF9CA0AAu);
                   }};
    p["flower_pot"] = {40, 36, [](Drawing& d) {
                           // The plant goes first and the pot after it: the stem ends at 14,
                           // behind the pot's lip, which starts at 13.
                           d.rim(1.2f).ellipse(14, 8, 6, 3.5f, 0xFF4A9A3Au).ellipse(26, 7, 6, 3.5f, 0xFF4A9A3Au);
                           d.stroke(20, 14, 20, 5, 2, 0xFF3A7A2Au).ellipse(20, 4, 4, 4, 0xFFE85A8Au);
                           d.polygon({{6, 18}, {34, 18}, {30, 35}, {10, 35}}, 0xFFC0603Au);
                           d.box(3, 13, 37, 19, 1.5f, 0xFFD0703Au);
                       }};
    p["bucket"] = {
        40, 44, [](Drawing& d) {
            d.rim(1.2f).stroke(6, 16, 12, 4, 2, kIron).stroke(12, 4, 28, 4, 2, kIron).stroke(28, 4, 34, 16, 2, kIron);
            d.polygon({{3, 15}, {37, 15}, {33, 43}, {7, 43}}, 0xFF7090B0u);
            // The mouth lies over the body's straight top edge to round it, and the darker ellipse
            // within it is the inside.
            d.ellipse(20, 15, 17, 3.5f, 0xFF8AA8C8u);
            d.rim(0).box(5, 26, 35, 29, 0, 0xFF506A88u).ellipse(20, 15, 13, 2, 0xFF3A5A90u);
        }};
    p["glove"] = {30, 36, [](Drawing& d) {
                      const std::uint32_t leather = 0xFFD8B050u;
                      d.rim(1.1f);
                      // Fingers are 4.5 wide and 5 apart, which leaves half a unit between them.
                      // The middle two start 3 units higher. They end at 20, under the palm, which
                      // starts at 14 and joins them.
                      for (int i = 0; i < 4; ++i)
                          d.box(7 + float(i) * 5, 2 + (i == 1 || i == 2 ? 0 : 3.0f), 11.5f + float(i) * 5, 20, 2.2f,
                                leather);
                      d.stroke(6, 22, 1.5f, 13, 5, leather).box(6, 14, 27, 32, 4, leather);
                      d.box(5, 30, 28, 36, 1, 0xFFB08A38u);
                  }};
    p["purse"] = {48, 48, [](Drawing& d) {
                      d.rim(1.4f).ellipse(24, 30, 19, 16, 0xFFA06830u).box(16, 8, 32, 18, 3, 0xFFA06830u);
                      d.rim(0).stroke(14, 16, 34, 16, 2.5f, 0xFF6A4018u).ellipse(24, 32, 5, 5, kGold);
                  }};
    p["cat"] = {48, 40, [](Drawing& d) {
                    const std::uint32_t fur = 0xFF4A4A50u;
                    d.rim(1.2f).stroke(8, 36, 3, 22, 3, fur).ellipse(20, 28, 15, 11, fur);
                    // Ears before the head: their bases at 8 lie below the head's top at 14 - 9 =
                    // 5, so the head covers them.
                    d.polygon({{27, 8}, {30, 1}, {33, 8}}, fur).polygon({{37, 8}, {40, 1}, {43, 8}}, fur);
                    d.ellipse(35, 14, 10, 9, fur);
                    d.rim(0).ellipse(31, 13, 1.8f, 2.2f, 0xFFD8E060u).ellipse(39, 13, 1.8f, 2.2f, 0xFFD8E060u);
                    d.ellipse(35, 17.5f, 1.2f, 0.9f, 0xFFE08A90u);
                }};
    p["mower"] = {32, 40, [](Drawing& d) {
                      // The handle's two bars start at (16, 20), inside the body that is painted
                      // over them from 18 down.
                      d.rim(1.1f).stroke(16, 20, 10, 2, 2.5f, kIronDark).stroke(16, 20, 22, 2, 2.5f, kIronDark);
                      d.stroke(8, 2, 24, 2, 3, kIronDark);
                      d.box(4, 18, 28, 34, 3, 0xFFC03020u);
                      d.ellipse(6, 35, 4, 4, kIronDark).ellipse(26, 35, 4, 4, kIronDark);
                  }};
    // --- The tower ---
    p["standing_stone"] = {96, 96, [](Drawing& d) {
                               d.rim(1.6f).box(14, 8, 82, 92, 14, 0xFF6A6E80u);
                               d.rim(0).box(20, 14, 76, 86, 10, 0xFF7A7E90u);
                               // The sign cut in the stone. The stone_glow picture repeats these
                               // coordinates at the same 96 x 96 size, so a change to one needs
                               // the same change in the other.
                               d.stroke(48, 26, 48, 70, 3, 0xFF3A3C48u).stroke(48, 36, 36, 48, 3, 0xFF3A3C48u);
                               d.stroke(48, 36, 60, 48, 3, 0xFF3A3C48u).ellipse(48, 74, 4, 4, 0xFF3A3C48u);
                           }};
    p["stone_glow"] = {96, 96, [](Drawing& d) {
                           // No rim is set, so the drawing's initial one applies; draw_manor makes
                           // a new Drawing for each call. The two see-through ellipses overlap,
                           // which makes the middle stronger than the edge.
                           d.ellipse(48, 50, 46, 46, 0x50F0E070u).ellipse(48, 50, 34, 40, 0x70F8E890u);
                           // The same lines as on standing_stone but 3.5 wide instead of 3, so
                           // that at the same place they cover the dark ones.
                           d.stroke(48, 26, 48, 70, 3.5f, 0xFFFFF4B0u).stroke(48, 36, 36, 48, 3.5f, 0xFFFFF4B0u);
                           d.stroke(48, 36, 60, 48, 3.5f, 0xFFFFF4B0u).ellipse(48, 74, 4.5f, 4.5f, 0xFFFFF4B0u);
                       }};
    p["bat"] = {
        64, 32, [](Drawing& d) {
            const std::uint32_t wing = 0xFF3A2E44u;
            d.rim(1.2f);
            // The two wings mirror each other about x = 32: a point at 14 on the left matches one
            // at 50 on the right. Change both together. The body follows and covers their roots.
            d.polygon({{30, 12}, {14, 2}, {2, 8}, {6, 14}, {10, 12}, {12, 20}, {18, 16}, {22, 22}, {28, 18}}, wing);
            d.polygon({{34, 12}, {50, 2}, {62, 8}, {58, 14}, {54, 12}, {52, 20}, {46, 16}, {42, 22}, {36, 18}}, wing);
            d.ellipse(32, 17, 6, 9, 0xFF4A3C56u);
            d.polygon({{27, 9}, {28, 2}, {31, 8}}, 0xFF4A3C56u).polygon({{33, 8}, {36, 2}, {37, 9}}, 0xFF4A3C56u);
            d.ellipse(32, 11, 5, 4.5f, 0xFF4A3C56u);
            d.rim(0).ellipse(30, 10.5f, 1.2f, 1.2f, 0xFFFFD040u).ellipse(34, 10.5f, 1.2f, 1.2f, 0xFFFFD040u);
        }};
    p["scales"] = {80, 80, [](Drawing& d) {
                       d.rim(1.3f).box(22, 72, 58, 78, 2, kWoodDark).box(37, 14, 43, 74, 1, kWoodDark);
                       d.stroke(8, 18, 72, 18, 3, kBrassDark);
                       // Two chains run from each end of the beam, at 12 and 68, down to a pan.
                       // The pans are drawn later so that they cover the chains' lower ends.
                       d.stroke(12, 18, 6, 40, 1, kInk).stroke(12, 18, 18, 40, 1, kInk);
                       d.stroke(68, 18, 62, 40, 1, kInk).stroke(68, 18, 74, 40, 1, kInk);
                       d.ellipse(12, 41, 11, 4, kBrass).ellipse(68, 41, 11, 4, kBrass).ellipse(40, 12, 4, 4, kBrass);
                   }};
    p["crate"] = {100, 100, [](Drawing& d) {
                      d.rim(1.6f).box(2, 2, 98, 98, 3, kWoodDark);
                      d.rim(0).box(8, 8, 92, 92, 2, 0xFF3A2412u);
                      d.ellipse(30, 40, 14, 14, 0xFFB08048u).ellipse(30, 40, 9, 9, 0xFFCC9A5Eu);
                      d.ellipse(66, 60, 14, 14, 0xFFB08048u).ellipse(66, 60, 9, 9, 0xFFCC9A5Eu);
                      d.box(14, 74, 60, 84, 2, kBrass).ellipse(16, 79, 6, 6, kBrass);
                      // The crossed boards are drawn last, as they are nailed in front of the
                      // contents.
                      d.stroke(2, 2, 98, 98, 4, kWood).stroke(98, 2, 2, 98, 4, kWood);
                  }};
    p["hive"] = {80, 80, [](Drawing& d) {
                     d.rim(1.4f).box(10, 70, 70, 78, 2, kWoodDark);
                     // Rings are stacked from the bottom up, 12 apart and 8 in half-height, so
                     // neighbours overlap by 4. The half-widths are 34, 29, 24, 19 and 8; the
                     // extra 6 taken from the last one rounds off the top.
                     for (int i = 0; i < 5; ++i) {
                         const float y = 66 - float(i) * 12;
                         const float half = 34 - float(i) * 5 - (i == 4 ? 6.0f : 0.0f);
                         d.ellipse(40, y, half, 8, i % 2 ? 0xFFE0B050u : 0xFFD0A040u);
                     }
                     // The entrance goes on after the rings, over the lowest one.
                     d.rim(0).ellipse(40, 66, 7, 5, 0xFF3A2410u);
                     d.rim(1.0f).ellipse(62, 28, 5, 3.5f, 0xFFF0C020u);
                     d.rim(0).stroke(60, 28, 64, 28, 1.4f, kInk).ellipse(61, 24.5f, 3, 2, 0xA0FFFFFFu);
                 }};
    p["telescope"] = {70, 100, [](Drawing& d) {
                          d.rim(1.3f).stroke(35, 60, 18, 98, 3, kWoodDark).stroke(35, 60, 52, 98, 3, kWoodDark);
                          d.stroke(35, 60, 35, 98, 3, kWoodDark);
                          d.polygon({{8, 50}, {58, 8}, {66, 18}, {16, 60}}, kBrass);
                          d.polygon({{52, 6}, {62, 0}, {70, 12}, {62, 18}}, kBrassDark);
                          d.rim(0).stroke(20, 46, 28, 54, 2, kBrassDark);
                      }};
    p["valve"] = {70, 100, [](Drawing& d) {
                      d.rim(1.4f).box(29, 40, 41, 100, 1, kIron).box(20, 88, 50, 96, 1, kIron);
                      d.ellipse(35, 36, 32, 32, 0xFFC83028u);
                      d.rim(0).ellipse(35, 36, 24, 24, 0xFF4A4A50u);
                      // Four strokes make eight spokes, since each crosses the whole wheel; half a
                      // turn in steps of 45 degrees is enough. Their ends at 26 lie beyond the
                      // dark middle's 24, so they join the red ring without a gap.
                      for (int i = 0; i < 4; ++i) {
                          const float a = float(i) * kTau / 8;
                          d.stroke(35 - 26 * std::cos(a), 36 - 26 * std::sin(a), 35 + 26 * std::cos(a),
                                   36 + 26 * std::sin(a), 5, 0xFFC83028u);
                      }
                      d.ellipse(35, 36, 7, 7, 0xFFE05040u).ellipse(35, 36, 3, 3, kIronDark);
                  }};
    p["computer"] = {140, 110, [](Drawing& d) {
                         d.rim(1.5f).box(4, 96, 136, 108, 3, 0xFFC8C0AAu).box(60, 78, 80, 98, 1, 0xFFB8B09Au);
                         d.box(8, 2, 132, 82, 6, 0xFFD8D0BAu);
                         d.rim(0).box(18, 10, 122, 70, 3, 0xFF103A1Cu);
                         // Four lines of text on the screen, 12 apart; the last ends at 60 rather
                         // than 100, as if still being typed.
                         for (int i = 0; i < 4; ++i)
                             d.stroke(26, 20 + float(i) * 12, i == 3 ? 60 : 100, 20 + float(i) * 12, 2.5f, 0xFF50E070u);
                         // Eight keys 10 wide and 14 apart, from 14 to 122, within the keyboard's
                         // 4 to 136.
                         for (int i = 0; i < 8; ++i)
                             d.box(14 + float(i) * 14, 99, 24 + float(i) * 14, 105, 1, 0xFF8A8270u);
                     }};
    p["dial"] = {80, 80, [](Drawing& d) {
                     d.rim(1.5f).ellipse(40, 40, 38, 38, 0xFF8A8E98u);
                     d.rim(0).ellipse(40, 40, 30, 30, 0xFFB8BCC6u);
                     for (int i = 0; i < 4; ++i) {
                         // Marks stand at the four quarter turns, with the same clockwise angle as
                         // the clock's: 0 is at the top.
                         const float a = float(i) * kTau / 4;
                         d.stroke(40 + 24 * std::sin(a), 40 - 24 * std::cos(a), 40 + 30 * std::sin(a),
                                  40 - 30 * std::cos(a), 3, kIronDark);
                     }
                     d.rim(1.2f).ellipse(40, 40, 12, 12, kIronDark);
                     // The pointer is painted straight up and is 22 long, so it stops just short
                     // of the marks, which start at 24. This picture has no other position; a
                     // turned dial has to come from turning the picture.
                     d.rim(0).stroke(40, 40, 40, 18, 4, 0xFFE0B040u);
                 }};
    p["small_door"] = {110, 180, [](Drawing& d) {
                           // With no locks door() adds its knob, and the brass plate then goes
                           // over the middle of the panels.
                           door(d, 110, 180, 0);
                           d.rim(1.3f).box(34, 60, 76, 120, 4, kBrass);
                           d.rim(0).box(38, 66, 56, 76, 2, kBrassDark).ellipse(62, 100, 9, 9, kBrassDark);
                       }};
    p["lock_plate"] = {200, 200, [](Drawing& d) {
                           d.rim(2).box(4, 4, 196, 196, 16, kBrass);
                           d.rim(0).box(14, 14, 186, 186, 10, 0xFFE8BC50u);
                           // The two loops together put a stud in each of the four corners.
                           for (const float x : {20.0f, 180.0f})
                               for (const float y : {20.0f, 180.0f}) d.ellipse(x, y, 5, 5, kBrassDark);
                           // The key's place (at 58, 46) and the gear's (at 144, 116): dark hollows.
                           d.box(34, 38, 84, 54, 4, 0xFF5A4010u).ellipse(36, 46, 12, 12, 0xFF5A4010u);
                           d.ellipse(144, 116, 26, 26, 0xFF5A4010u);
                       }};
    p["gear"] = {40, 40, [](Drawing& d) {
                     std::vector<Point> teeth;
                     // Twenty points alternate between radius 19.5 and 15, which makes ten teeth.
                     // The count has to stay even, or the last point and the first would both be
                     // tips and two teeth would merge.
                     for (int i = 0; i < 20; ++i) {
                         const float a = float(i) * kTau / 20;
                         const float r = i % 2 ? 15.0f : 19.5f;
                         teeth.push_back({20 + r * std::cos(a), 20 + r * std::sin(a)});
                     }
                     // The outline is closed by the polygon itself, from the last point back to
                     // the first.
                     d.rim(1.2f).polygon(teeth, 0xFF9098A4u);
                     d.rim(0).ellipse(20, 20, 10, 10, 0xFF7A828Eu).ellipse(20, 20, 5, 5, 0xFF4A505Au);
                 }};
    p["tower_key"] = {40, 20, [](Drawing& d) { key(d, kBrass, kBrassDark, 8.5f); }};
    p["note_pad"] = {48, 56, [](Drawing& d) {
                         d.rim(1.2f).box(3, 5, 45, 55, 2, kPaper);
                         d.rim(0).box(3, 5, 45, 12, 1, 0xFFC04030u);
                         // Six binding rings, 6.4 apart from 8 to 40, stand across the pad's top
                         // edge at 5.
                         for (int i = 0; i < 6; ++i) d.ellipse(8 + float(i) * 6.4f, 5, 1.5f, 3, kIronDark);
                         // The ruled lines start at 42, so the paper between the red strip and
                         // them stays bare for the words draw_manor adds.
                         for (int i = 0; i < 3; ++i)
                             d.stroke(8, 42 + float(i) * 4.5f, 38, 42 + float(i) * 4.5f, 1, 0xFFB0B8D0u);
                     }};
    p["experience"] = {
        96, 96, [](Drawing& d) {
            d.rim(2).polygon(
                {{48, 4}, {60, 34}, {92, 36}, {66, 56}, {76, 90}, {48, 70}, {20, 90}, {30, 56}, {4, 36}, {36, 34}},
                0xFF60B0E8u);
            // A smaller, paler star inside the first one, without a rim, gives it a raised look.
            d.rim(0).polygon(
                {{48, 20}, {56, 40}, {76, 41}, {60, 53}, {66, 74}, {48, 61}, {30, 74}, {36, 53}, {20, 41}, {40, 40}},
                0xFFA8D8F8u);
        }};
    // The strip's information button: an "i" on a round plate, lighter under the cursor.
    for (const char* look : {"info_button", "info_button_lit", "info_button_dim"}) {
        // These are whole names, not suffixes, and the colours below are picked by comparing them.
        // A name that is not matched gets the normal face.
        const std::string name = look;
        const std::uint32_t face = name == "info_button_lit"   ? 0xFF8A6238u
                                   : name == "info_button_dim" ? 0xFF5A5048u
                                                               : 0xFF6B4A2Bu;
        // Only the dim look changes the ink as well, to a greyer one, so that the sign fades along
        // with its plate.
        const std::uint32_t ink = name == "info_button_dim" ? 0xFFA09890u : 0xFFF8F0D0u;
        p[name] = {40, 40, [face, ink](Drawing& d) {
                       d.rim(1.4f).ellipse(20, 20, 18, 18, face);
                       d.rim(0).ellipse(20, 11, 3, 3, ink).box(17, 16, 23, 31, 1.5f, ink);
                   }};
    }
    // The tower's keypad and the close-up's close button, in their three looks.
    for (const char* look : {"", "_lit", "_pressed"}) {
        const std::string suffix = look;
        // The names keep the underscore, but look_face expects none: "_lit" becomes "lit". The
        // empty suffix is tested first because substr(1) on an empty string throws.
        const std::string state = suffix.empty() ? "" : suffix.substr(1);
        // Thirty entries over the three looks, such as keypad_7 and keypad_7_lit. They are the
        // same blank plate apart from the name; the digit is read back from the name in
        // draw_manor.
        for (int digit = 0; digit < 10; ++digit)
            p["keypad_" + std::to_string(digit) + suffix] = {
                60, 30, [state](Drawing& d) { plate(d, 60, 30, look_face(state, 0xFF5A7A40u)); }};
        p["keypad_submit" + suffix] = {
            60, 30, [state](Drawing& d) {
                plate(d, 60, 30, look_face(state, 0xFF5A7A40u));
                // The tick is two strokes meeting at (27, 22).
                d.rim(0).stroke(20, 16, 27, 22, 3, 0xFFF8F0D0u).stroke(27, 22, 40, 9, 3, 0xFFF8F0D0u);
            }};
        p["keypad_erase" + suffix] = {60, 30, [state](Drawing& d) {
                                          plate(d, 60, 30, look_face(state, 0xFF8A5A3Au));
                                          // A triangle pointing left, with a bar that starts at
                                          // 27, one unit inside the triangle's edge at 28, so no
                                          // seam shows in the arrow.
                                          d.rim(0).polygon({{18, 15}, {28, 8}, {28, 22}}, 0xFFF8F0D0u);
                                          d.box(27, 12, 42, 18, 1, 0xFFF8F0D0u);
                                      }};
        p["close_button" + suffix] = {
            28, 28, [state](Drawing& d) {
                // Round, so it uses look_face directly instead of plate; when lit or pressed it
                // turns green like the keys.
                d.rim(1.4f).ellipse(14, 14, 13, 13, look_face(state, 0xFF8A3A2Au));
                d.rim(0).stroke(9, 9, 19, 19, 3, 0xFFF8F0D0u).stroke(19, 9, 9, 19, 3, 0xFFF8F0D0u);
            }};
    }
    return p;
}

}  // namespace

// Finds the picture, paints it into a Drawing of the picture's own size, renders that to the
// canvas, and for a few names writes words on top. An unknown name returns false before the canvas
// is touched. Where words are added, the result is that of draw_words.
bool draw_manor(Canvas& canvas, const std::string& name) {
    // Built on the first call and kept for later ones; it is const, so calls only read it.
    static const std::map<std::string, Picture> pictures = manor_pictures();
    const auto found = pictures.find(name);
    if (found == pictures.end()) return false;
    Drawing drawing(found->second.width, found->second.height);
    found->second.paint(drawing);
    // Rendering has to come before the words, which go straight onto the canvas and would
    // otherwise be painted over. The prefix "keypad_" is 7 characters long, so name[7] is the
    // digit: '7' for keypad_7_lit, while keypad_submit has an 's' there and gets no words.
    drawing.render(canvas);
    // The keypad's digits and the note pad's password are words on the drawing.
    if (name.rfind("keypad_", 0) == 0 && name.size() > 7 && name[7] >= '0' && name[7] <= '9')
        return draw_words(canvas, std::string(1, name[7]), canvas.height * 3 / 5, 0xFFF8F0D0u, kInk, 1);
    // The text height is a fifth of the canvas height, so the writing keeps its proportion to the
    // pad at any size.
    if (name == "note_pad") return draw_words(canvas, "70485", canvas.height / 5, 0xFF203080u, 0x00000000u, 0);
    return true;
}

}  // namespace pictures
