// The pointers, drawn at the size the game shows them (about 32 pixels), each with its hot spot
// where the shape points, and the loading screens' and the skill notice's small pictures.
#include "pointers.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "ground.h"

namespace pictures {

namespace {

constexpr float kPointerPi = 3.14159265f;

// The normal cursor's leaf, its tip the pointer at the top-left corner; the badges beside it say
// what a click does there.
void pointer_leaf(Drawing& d) {
    // The stalk goes in before the blade, so the blade covers its upper end at (11, 11). The rim
    // setting sticks to the drawing until the next rim() call; this function leaves it at 0, so a
    // caller sets its own before adding outlined shapes.
    d.rim(1.5f, 0xFF143A14u);
    d.stroke(11, 11, 16, 16, 2, 0xFF5A8A2Au);
    d.polygon({{1, 1}, {10, 2.6f}, {16, 7.5f}, {14.4f, 14.4f}, {7.5f, 16}, {2.6f, 10}}, 0xFF5CB84Cu);
    d.rim(0).stroke(2, 2, 13, 13, 1.1f, 0xFF2E7A26u);
}

// A round badge at the leaf's lower right, lit from the top left.
void pointer_badge(Drawing& d, std::uint32_t colour) {
    // Both the rim and the highlight derive from the one colour passed in. The disc spans 13 to 31
    // on both axes, which bounds the symbol a cursor lays over it.
    d.rim(1.6f, shaded(colour, 0.45f)).ellipse(22, 22, 9, 9, colour);
    d.rim(0).ellipse(20.5f, 20, 6.5f, 5.5f, shaded(colour, 1.25f));
}

// Shared by the pour_can pointer and turning_can, so a change of shape here alters both.
void watering_can(Drawing& d) {
    const std::uint32_t zinc = 0xFF8FB0C4u, light = 0xFFD2E2ECu, dark = 0xFF4A6478u;
    d.rim(1.4f, 0xFF243444u);
    // The handle loops over the can's back; the spout rises from its foot to the rose.
    d.stroke(17, 9, 21, 3, 2.2f, dark).stroke(21, 3, 27, 3.5f, 2.2f, dark).stroke(27, 3.5f, 29.5f, 11, 2.2f, dark);
    // The spout's foot reaches x = 14 while the body starts at x = 13; adding the body afterwards
    // hides the joint.
    d.polygon({{14, 25}, {14, 18.5f}, {5.5f, 7.5f}, {3.2f, 9.8f}}, zinc);
    d.ellipse(4, 6.2f, 3.4f, 2.4f, light);
    d.box(13, 10, 30, 27, 3, zinc);
    d.ellipse(21.5f, 10.2f, 8.5f, 2.4f, light);
    // The white stripe is only partly opaque, so the zinc shows through as a sheen.
    d.rim(0).box(15.5f, 13.5f, 18, 24.5f, 1.2f, 0x90FFFFFFu).stroke(13.8f, 22.5f, 29.2f, 22.5f, 1.2f, dark);
    d.ellipse(21.5f, 10.2f, 5.5f, 1.2f, dark);
    for (const Point& hole : {Point{2.6f, 5.8f}, Point{4.2f, 6.8f}, Point{5.4f, 5.4f}})
        d.ellipse(hole.x, hole.y, 0.6f, 0.6f, dark);
}

// Leaf, badge and symbol must be added in this order, since later shapes cover earlier ones. The
// arrow is symmetric about x = 22, the badge's centre.
void upgrade_cursor(Drawing& d) {
    pointer_leaf(d);
    pointer_badge(d, 0xFF3FA83Cu);
    d.rim(0.8f, 0xFF1E5A1Cu)
        .polygon({{22, 14.5f}, {27.5f, 21}, {24.3f, 21}, {24.3f, 28}, {19.7f, 28}, {19.7f, 21}, {16.5f, 21}},
                 0xFFFFFFF0u);
}

void skip_page_cursor(Drawing& d) {
    pointer_leaf(d);
    pointer_badge(d, 0xFF3C7CC8u);
    d.rim(0.8f, 0xFF1C3C6Au)
        .polygon({{29.5f, 22}, {23, 16.5f}, {23, 19.7f}, {15.5f, 19.7f}, {15.5f, 24.3f}, {23, 24.3f}, {23, 27.5f}},
                 0xFFFFFFF0u);
}

void buy_cursor(Drawing& d) {
    pointer_leaf(d);
    const std::uint32_t cloth = 0xFFC89A5Au;
    d.rim(1.4f, 0xFF5A3A1Au);
    // The neck ends at y = 18.5 and the sack's ellipse begins at 17.5, so they overlap; the dark
    // tie at y = 18 then covers the join.
    d.polygon({{18, 14}, {26, 14}, {24.5f, 18.5f}, {19.5f, 18.5f}}, cloth);
    d.ellipse(22, 24.5f, 8.5f, 7, cloth);
    d.rim(0).stroke(19, 18, 25, 18, 1.4f, 0xFF7A4A1Au).ellipse(20, 22, 4, 3, shaded(cloth, 1.2f));
    d.rim(0.8f, 0xFF8A6208u).ellipse(22.5f, 25, 3.4f, 3.4f, 0xFFF2C230u);
}

void talk_cursor(Drawing& d) {
    pointer_leaf(d);
    d.rim(1.4f, 0xFF4A3A2Au);
    // The tail's base lies above the bubble's lower edge at y = 26, so the bubble, added next in
    // the same colour, swallows it and only the tip down to y = 31 sticks out.
    d.polygon({{16, 24}, {14.5f, 31}, {21.5f, 25}}, 0xFFFFFCF0u);
    d.box(12.5f, 13, 31, 26, 5, 0xFFFFFCF0u);
    d.rim(0);
    for (const float x : {17.2f, 21.8f, 26.4f}) d.ellipse(x, 19.5f, 1.7f, 1.7f, 0xFF5A4A3Au);
}

void enticing_cursor(Drawing& d) {
    pointer_leaf(d);
    d.rim(1.2f, 0xFF8A4A08u);
    // Six petals sit 60 degrees apart on a circle of radius 5: petal 0 at (27, 22), petal 3 at
    // (17, 22). Neighbouring centres are 5 apart and petals 7.2 wide, so they overlap without
    // gaps.
    for (int petal = 0; petal < 6; ++petal) {
        const float a = float(petal) * kPointerPi / 3;
        d.ellipse(22 + 5 * std::cos(a), 22 + 5 * std::sin(a), 3.6f, 3.6f, 0xFFFFC83Cu);
    }
    d.ellipse(22, 22, 3.4f, 3.4f, 0xFFB8601Au);
    d.rim(0).ellipse(21, 21, 1.3f, 1.1f, 0xFFF0A050u);
}

void take_cursor(Drawing& d) {
    const std::uint32_t skin = 0xFFF0C89Au;
    d.rim(1.3f, 0xFF5A3A1Au);
    // Fingers and thumb come before the palm, which covers their inner ends: the fingers stop at y
    // = 13 or 14, the palm starts at 12.
    d.stroke(9, 14, 8, 4.5f, 3.4f, skin).stroke(12.8f, 13, 12.8f, 2.5f, 3.4f, skin);
    d.stroke(16.5f, 13, 17, 3.5f, 3.4f, skin).stroke(20, 14, 21, 6.5f, 3.2f, skin);
    d.stroke(8, 20, 3, 14.5f, 3.6f, skin);
    d.box(6.5f, 12, 22, 25, 5.5f, skin);
    d.rim(0).ellipse(13.5f, 18, 4.5f, 3.5f, shaded(skin, 1.15f));
}

void use_cursor(Drawing& d) {
    const std::uint32_t skin = 0xFFF0C89Au;
    d.rim(1.3f, 0xFF5A3A1Au);
    // The round fingertip tops out at 2.4 - 2.1 = 0.3, close to the canvas's upper edge, where the
    // finger points.
    d.stroke(6, 2.4f, 6, 14, 4.2f, skin);
    d.stroke(5, 19, 1.8f, 14.5f, 3.4f, skin);
    d.box(3.5f, 11, 17, 26, 5, skin);
    d.rim(0);
    for (const float x : {9.5f, 13.0f}) d.stroke(x, 12.5f, x, 16, 0.9f, 0xFFB88A5Au);
    // The spark: something happens where the finger points.
    d.rim(0.8f, 0xFF9A6A08u)
        .polygon({{18, 1}, {19.4f, 4.6f}, {23, 6}, {19.4f, 7.4f}, {18, 11}, {16.6f, 7.4f}, {13, 6}, {16.6f, 4.6f}},
                 0xFFFFE060u);
}

void pickaxe_cursor(Drawing& d) {
    d.rim(1.3f, 0xFF2A1E14u);
    d.stroke(11, 11, 24, 24, 3.2f, 0xFF9A6A3Au);
    // The head mirrors itself across the handle's diagonal: each point has a partner with x and y
    // swapped, such as (18, 2) and (2, 18). Move both together.
    d.polygon({{18, 2}, {13, 4.4f}, {8, 8}, {4.4f, 13}, {2, 18}, {7.6f, 14.4f}, {12, 12}, {14.4f, 7.6f}}, 0xFF9AA0A8u);
    d.rim(0).polygon({{16.5f, 3.2f}, {12, 5.4f}, {8.6f, 8.6f}, {10.4f, 9.4f}, {13.4f, 6.6f}}, 0xFFD8DCE0u);
    d.stroke(22, 22, 24, 24, 2.4f, 0xFF6A4A2Au);
}

void bucket_cursor(Drawing& d) {
    const std::uint32_t wood = 0xFF9A6A3Au, iron = 0xFF6A7078u;
    d.rim(1.3f, 0xFF2A1E14u);
    d.stroke(5, 9, 8, 3, 1.4f, iron).stroke(8, 3, 20, 3, 1.4f, iron).stroke(20, 3, 23, 9, 1.4f, iron);
    d.polygon({{4.5f, 9}, {23.5f, 9}, {20.5f, 26}, {7.5f, 26}}, wood);
    // The hoops follow the taper of the sides: 16.8 long at y = 14, 14 at y = 22.
    d.rim(0).stroke(5.6f, 14, 22.4f, 14, 1.6f, iron).stroke(7, 22, 21, 22, 1.6f, iron);
    d.stroke(10, 16, 10.5f, 25, 0.8f, shaded(wood, 0.7f)).stroke(17.5f, 16, 17, 25, 0.8f, shaded(wood, 0.7f));
    // The water is centred near the top edge at y = 9, so it covers that straight edge and reads
    // as a round opening.
    d.ellipse(14, 9.5f, 9, 2.4f, 0xFF3C8CDCu).ellipse(12, 9.2f, 4, 1, 0xC0D8F0FFu);
}

void exit_cursor(Drawing& d) {
    d.rim(1.5f, 0xFF1C4A18u);
    d.polygon({{12, 1}, {23, 12}, {16, 12}, {16, 27}, {8, 27}, {8, 12}, {1, 12}}, 0xFF58B848u);
    d.rim(0).polygon({{12, 4}, {18.5f, 10.5f}, {12, 10.5f}}, 0xFF8CD878u).box(9.5f, 12.5f, 11.5f, 25, 1, 0xFF8CD878u);
}

// The same arrow along the diagonal, its tip at the top right.
void exit_up_cursor(Drawing& d) {
    d.rim(1.5f, 0xFF1C4A18u);
    // The arrow is symmetric about the line x + y = 28, so (23.9, 15.5) pairs with (12.5, 4.1).
    d.polygon({{26, 2}, {23.9f, 15.5f}, {21, 12.6f}, {7.6f, 26}, {2, 20.4f}, {15.4f, 7}, {12.5f, 4.1f}}, 0xFF58B848u);
    d.rim(0).polygon({{24, 4}, {22.6f, 11.5f}, {16.5f, 5.4f}}, 0xFF8CD878u);
}

// What turns on the loading screens keeps a clear margin: the screen samples its picture up to
// the edges as it turns.
void turning_leaf(Drawing& d) {
    d.shift(1.5f, 1.5f);
    pointer_leaf(d);
}

void turning_can(Drawing& d) {
    // The rose's rim reaches 4 - 3.4 - 1.4 = -0.8 unshifted; moving by 2 puts it at 1.2, inside
    // the 36 by 34 drawing.
    d.shift(2, 3);
    watering_can(d);
}

void magnifier(Drawing& d) {
    d.shift(3, 3);
    d.rim(2, 0xFF3A2614u);
    // The handle starts about 19.8 from the lens's centre, just within the ring's radius of 20, so
    // the ring covers its end.
    d.stroke(40, 40, 58, 58, 9, 0xFF6B4A2Bu);
    d.ellipse(26, 26, 20, 20, 0xFFC8A040u);
    d.rim(0).stroke(44, 44, 56, 56, 3, 0xFF8A6A48u);
    d.ellipse(26, 26, 15, 15, 0xFFD8EEF8u).ellipse(20, 19, 6, 3.5f, 0xD0FFFFFFu);
    // This faint tint goes last so that it falls on the gleam as well as the glass.
    d.ellipse(26, 26, 15, 15, 0x20305070u);
}

void gauge_track(Drawing& d) {
    d.rim(1.2f, 0xFF2A1E14u).box(1, 1, 199, 15, 7, 0xFF6B4A2Bu);
    d.rim(0).box(3, 3, 197, 13, 5, 0xFFF2E3C6u).box(4, 8.5f, 196, 12.5f, 3, 0xFFE2CFA8u);
}

// Its 194 by 10 drawing matches the track's inner channel, which is inset by 3 on every side of
// 200 by 16. The box stops 1 short of each edge to leave room for the rim.
void gauge_fill(Drawing& d) {
    d.rim(1, 0xFF8A5A08u).box(1, 1, 193, 9, 4, 0xFFE0A828u);
    d.rim(0).box(3, 2.2f, 191, 4.6f, 1.5f, 0xA0FFF4C0u);
}

// The hint's mark on its target: a warm ring with a thin white one inside, see-through in the
// middle, so the thing pointed at shows through it.
void hint_ring(Drawing& d) {
    d.rim(0);
    constexpr int kSteps = 48;
    constexpr float kTurn = 6.2831853f / kSteps;
    // Each step is a 7.5 degree chord, and the strokes' round ends close the joints; the last
    // chord ends where the first began. The warm band covers radii 37 to 43 and the white one 32
    // to 34, leaving a clear gap between them.
    for (int i = 0; i < kSteps; ++i) {
        const float a = kTurn * float(i), b = kTurn * float(i + 1);
        d.stroke(48 + 40 * std::cos(a), 48 + 40 * std::sin(a), 48 + 40 * std::cos(b), 48 + 40 * std::sin(b), 6,
                 0xFFFFE890u);
        d.stroke(48 + 33 * std::cos(a), 48 + 33 * std::sin(a), 48 + 33 * std::cos(b), 48 + 33 * std::sin(b), 2,
                 0xFFFFFFFFu);
    }
}

}  // namespace

bool draw_pointer(Canvas& canvas, const std::string& name) {
    // Each row gives the picture's name, the width and height of the units its function draws in,
    // and that function. The size must agree with the function's coordinates: magnifier, shifted
    // by 3, reaches 67.5 of its 70.
    static const NamedPicture entries[] = {
        {"pour_can", 32, 28, watering_can},
        {"upgrade_cursor", 32, 32, upgrade_cursor},
        {"skip_page_cursor", 32, 32, skip_page_cursor},
        {"buy_cursor", 32, 32, buy_cursor},
        {"talk_cursor", 32, 32, talk_cursor},
        {"enticing_cursor", 32, 32, enticing_cursor},
        {"take_cursor", 28, 28, take_cursor},
        {"use_cursor", 24, 28, use_cursor},
        {"pickaxe_cursor", 28, 28, pickaxe_cursor},
        {"bucket_cursor", 28, 28, bucket_cursor},
        {"exit_cursor", 24, 28, exit_cursor},
        {"exit_up_cursor", 28, 28, exit_up_cursor},
        {"turning_leaf", 20, 20, turning_leaf},
        {"turning_can", 36, 34, turning_can},
        {"magnifier", 70, 70, magnifier},
        {"gauge_track", 200, 16, gauge_track},
        {"gauge_fill", 194, 10, gauge_fill},
        {"hint_ring", 96, 96, hint_ring},
    };
    return draw_from_table(canvas, name, entries);
}

}  // namespace pictures
