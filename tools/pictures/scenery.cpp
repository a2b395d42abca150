// The scenes behind the menus and the shops, drawn at the size the screen shows them. Each keeps
// its middle calm, where the menus' buttons and the shops' wares stand, and puts its detail round
// the edges.
#include "scenery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "ground.h"

namespace pictures {

namespace {

constexpr std::uint32_t kMeadowFar = 0xFFA8CC78u;
constexpr std::uint32_t kMeadowNear = 0xFF7EB04Eu;
constexpr std::uint32_t kWood = 0xFF9A6A3Au;

// Rolling hills from row `top`, far ones pale, the nearest fading to the foot of the picture.
void hills(Drawing& d, Dice& dice, float width, float top, float height) {
    d.ellipse(width * 0.2f, top + height * 0.28f, width * 0.42f, height * 0.26f, 0xFFB8D690u);
    d.ellipse(width * 0.78f, top + height * 0.24f, width * 0.4f, height * 0.24f, 0xFFB0D088u);
    d.ellipse(width * 0.5f, top + height * 0.4f, width * 0.5f, height * 0.28f, kMeadowFar);
    wash(d, 0, top + height * 0.38f, width, top + height, kMeadowFar, kMeadowNear, 16);
    for (int i = 0; i < 7; ++i) {
        const float x = dice.between(0, width);
        tree(d, dice, x, top + height * dice.between(0.18f, 0.3f), dice.between(8, 12), 0xFF6A9E4Au);
    }
}

// The main menu's meadow, rows 468 to 768 of the screen, under the sky's palest row.
void menu_meadow(Drawing& d) {
    Dice dice(41);
    d.box(0, 0, 1024, 300, 0, 0xFFC4E4F6u);
    hills(d, dice, 1024, 0, 300);
    tufts(d, dice, 0, 120, 1024, 300, 260, 12, 0xFF5E9A40u);
    blossoms(d, dice, 0, 130, 1024, 300, 50, 5);
    bush(d, dice, 60, 210, 36, 0xFF5A9E46u);
    bush(d, dice, 960, 240, 44, 0xFF5A9E46u);
    tree(d, dice, 150, 170, 34, 0xFF4E8C3Eu);
    tree(d, dice, 880, 160, 38, 0xFF4E8C3Eu);
    // A fence along the near slope, left and right of the buttons.
    for (const float from : {190.0f, 640.0f}) {
        for (float x = from; x < from + 240; x += 40) d.rim(1.2f).box(x, 238, x + 6, 280, 1, kWood).rim(0);
        d.rim(1.2f).box(from - 4, 248, from + 240, 254, 1, kWood).box(from - 4, 262, from + 240, 268, 1, kWood).rim(0);
    }
}

// The loading screen's and the menu's own ground: the same sky over the same meadow.
void country(Drawing& d) {
    Dice dice(42);
    wash(d, 0, 0, 1024, 468, 0xFF6CB0E8u, 0xFFC4E4F6u, 24);
    hills(d, dice, 1024, 468, 300);
    tufts(d, dice, 0, 590, 1024, 768, 240, 12, 0xFF5E9A40u);
    blossoms(d, dice, 0, 600, 1024, 768, 40, 5);
}

// The map's country, drawn on a texture the map shows at twice its size: fields in a patchwork
// with hedges between them, a pond and copses, no roads or houses that could be taken for places.
void map_country(Drawing& d) {
    Dice dice(43);
    d.box(0, 0, 1024, 768, 0, 0xFF88BE62u);
    const std::uint32_t crops[] = {0xFF9CCC6Cu, 0xFF7AB254u, 0xFFD8CC78u, 0xFFA8CE70u, 0xFFC8B070u, 0xFF8EC262u};
    for (float y = 0; y < 768; y += 64) {
        for (float x = dice.between(-40, 0); x < 1024;) {
            const float w = dice.between(56, 104);
            const std::uint32_t crop = crops[int(dice.roll() * 6) % 6];
            d.rim(1.2f, 0xFF4E7E36u).box(x + 1.5f, y + 1.5f, x + w - 1.5f, y + 62.5f, 3, crop).rim(0);
            // Rows of the crop across the field.
            for (float row = y + 8; row < y + 60; row += 7)
                d.stroke(x + 6, row, x + w - 6, row, 0.8f, shaded(crop, 0.9f));
            x += w;
        }
    }
    for (int i = 0; i < 30; ++i) {
        const float x = dice.between(10, 1010), y = dice.between(10, 760);
        for (int t = 0; t < 4; ++t) {
            d.rim(0.8f, 0xFF2E5A22u)
                .ellipse(x + dice.between(-6, 6), y + dice.between(-4, 4), 4.5f, 4, 0xFF4E8C3Eu)
                .rim(0);
        }
    }
    for (const Point& pond : {Point{300, 640}, Point{820, 470}, Point{600, 180}}) {
        d.rim(1.2f, 0xFF6A8A4Au).ellipse(pond.x, pond.y, 23, 13, 0xFF5A9AD0u).rim(0);
        d.stroke(pond.x - 10, pond.y - 3, pond.x + 3, pond.y - 3, 1, 0xA0E0F0FFu);
    }
}

// The map's road: packed earth with wheel ruts, grass along both edges.
void map_road(Drawing& d) {
    Dice dice(44);
    d.box(0, 0, 1024, 48, 0, 0xFF88BE62u);
    d.rim(1.5f, 0xFF8A7048u).box(-4, 8, 1028, 40, 6, 0xFFD2B47Cu).rim(0);
    d.stroke(0, 18, 1024, 18, 2, 0xFFB8986Au).stroke(0, 30, 1024, 30, 2, 0xFFB8986Au);
    for (int i = 0; i < 60; ++i) d.ellipse(dice.between(0, 1024), dice.between(12, 36), 2, 1.4f, 0xFFA88A5Eu);
}

// The bouquet shop's market: a plank floor, a wooden counter wall under the awning and potted
// flowers on the right, the middle kept calm for the orders and the boxes.
void market(Drawing& d) {
    Dice dice(45);
    wash(d, 0, 0, 1024, 300, 0xFFA8D4F0u, 0xFFD8ECF4u, 12);
    for (float x = -20; x < 1040; x += 90)
        tree(d, dice, x + dice.between(-10, 10), 236, dice.between(30, 40), 0xFF5A9A48u);
    // The stall's back wall of boards.
    const std::uint32_t board = 0xFFC89A62u;
    d.box(0, 220, 1024, 460, 0, board);
    for (float x = 0; x < 1024; x += 64) d.stroke(x, 220, x, 460, 2, shaded(board, 0.78f));
    d.box(0, 452, 1024, 470, 0, shaded(board, 0.6f));
    // The floor of wide planks.
    wash(d, 0, 470, 1024, 768, 0xFFB88A58u, 0xFF9A6E44u, 12);
    for (float y = 500; y < 768; y += 34) d.stroke(0, y, 1024, y, 2, 0xFF7A5430u);
    for (float y = 470; y < 768; y += 34) {
        for (float x = dice.between(0, 200); x < 1024; x += dice.between(180, 320))
            d.stroke(x, y + 1, x, y + 33, 2, 0xFF7A5430u);
    }
    // Flower pots on the floor at both sides.
    for (const float x : {900.0f, 980.0f}) {
        d.rim(1.6f).polygon({{x - 24, 700}, {x + 24, 700}, {x + 18, 750}, {x - 18, 750}}, 0xFFC0643Au);
        d.box(x - 28, 692, x + 28, 704, 2, 0xFFD07448u).rim(0);
        bush(d, dice, x, 696, 26, 0xFF4E9A44u);
        blossoms(d, dice, x - 26, 640, x + 26, 690, 5, 6);
    }
}

// The market's awning: red and white stripes with a scalloped hem.
void awning(Drawing& d) {
    const float stripe = 64;
    for (int i = 0; i * stripe < 1024; ++i) {
        const std::uint32_t colour = i % 2 ? 0xFFF4F0E8u : 0xFFD04040u;
        const float x = float(i) * stripe;
        d.rim(1.6f, 0xFF5A1A1Au).box(x, 0, x + stripe, 92, 0, colour);
        d.ellipse(x + stripe / 2, 92, stripe / 2, 22, colour).rim(0);
        d.box(x + 2, 0, x + 8, 86, 0, shaded(colour, 0.88f));
    }
}

// The farm shop's shelf under its wares: three planks on brackets, a lip along its top.
void shelf(Drawing& d) {
    const std::uint32_t plank = 0xE0B08850u;
    d.rim(2, 0xFF5A3C1Au);
    d.box(2, 2, 598, 138, 4, plank);
    d.rim(0);
    for (const float y : {47.0f, 92.0f}) d.stroke(6, y, 594, y, 2, 0xC07A5430u);
    for (const float y : {24.0f, 70.0f, 116.0f}) {
        for (float x = 90; x < 600; x += 210) d.stroke(x, y - 20, x, y + 20, 1.5f, 0x907A5430u);
    }
    d.box(2, 2, 598, 10, 3, 0xFF7A5430u);
    for (const Point& nail : {Point{14, 24}, Point{586, 24}, Point{14, 116}, Point{586, 116}})
        d.ellipse(nail.x, nail.y, 2.5f, 2.5f, 0xFF4A4A4Au);
}

// The trophy room's wall: dark panels in a lighter frame and the shelf the trophies stand on
// (its top at row 370, where their feet are), a skirting at the foot.
void trophy_wall(Drawing& d) {
    const std::uint32_t wood = 0xFF6B4A22u, dark = 0xFF4A3016u;
    d.box(0, 0, 1024, 768, 0, wood);
    for (float x = 0; x < 1024; x += 48) d.stroke(x, 0, x, 768, 1.5f, shaded(wood, 0.85f));
    for (float x = 32; x < 1000; x += 248) {
        d.rim(3, dark).box(x, 50, x + 216, 330, 6, shaded(wood, 0.92f));
        d.box(x, 450, x + 216, 700, 6, shaded(wood, 0.92f)).rim(0);
        d.box(x + 12, 62, x + 204, 318, 4, shaded(wood, 1.05f));
        d.box(x + 12, 462, x + 204, 688, 4, shaded(wood, 1.05f));
    }
    d.rim(2, dark).box(0, 364, 1024, 378, 0, 0xFFA07440u).box(0, 378, 1024, 400, 0, 0xFF8A6030u);
    d.box(0, 730, 1024, 768, 0, dark).rim(0);
    for (float x = 120; x < 1024; x += 260) d.polygon({{x - 14, 400}, {x + 14, 400}, {x, 428}}, dark);
}

// An order's wicker basket, the wares standing in it: a handle arching over a woven body with a
// plaited rim.
void basket(Drawing& d) {
    const std::uint32_t wicker = 0xFFC8A060u, dark = 0xFF8A6430u;
    d.rim(1.6f, 0xFF4A3010u);
    d.stroke(24, 70, 40, 24, 6, wicker).stroke(40, 24, 75, 10, 6, wicker).stroke(75, 10, 110, 24, 6, wicker);
    d.stroke(110, 24, 126, 70, 6, wicker);
    d.polygon({{8, 66}, {142, 66}, {128, 116}, {22, 116}}, wicker);
    d.rim(0);
    for (float y = 74; y < 114; y += 8) {
        const float inset = 8 + (y - 66) * 14 / 50;
        d.stroke(inset + 2, y, 150 - inset - 2, y, 1.2f, dark);
        for (float x = inset + 6 + std::fmod(y, 16.0f) / 2; x < 150 - inset - 4; x += 12)
            d.stroke(x, y + 1.5f, x, y + 6.5f, 1.4f, shaded(wicker, 1.15f));
    }
    d.rim(1.6f, 0xFF4A3010u).box(4, 58, 146, 72, 6, shaded(wicker, 1.08f));
    d.rim(0);
    for (float x = 10; x < 142; x += 10) d.stroke(x, 60, x + 6, 70, 2, dark);
}

// The pantry of the farm's hidden-object game: the dark strip along the top that leads out, a
// plastered wall with three shelves of sacks, bottles and cheeses, and a plank floor. The two
// things to find (a basket, a jar) are pictures of their own, so nothing here shares their outlines.
void pantry(Drawing& d) {
    Dice dice(47);
    wash(d, 0, 40, 1024, 512, 0xFFC8AA80u, 0xFFB08E62u, 16);
    for (int i = 0; i < 40; ++i)
        d.ellipse(dice.between(0, 1024), dice.between(50, 500), dice.between(20, 60), dice.between(8, 20), 0x18FFFFFFu);
    wash(d, 0, 512, 1024, 768, 0xFF8A6640u, 0xFF6E5032u, 12);
    for (float y = 540; y < 768; y += 32) d.stroke(0, y, 1024, y, 2, 0xFF4E361Eu);
    for (float y = 512; y < 768; y += 32) {
        for (float x = dice.between(0, 160); x < 1024; x += dice.between(160, 300))
            d.stroke(x, y + 1, x, y + 31, 2, 0xFF4E361Eu);
    }
    d.box(0, 0, 1024, 40, 0, 0xFF3A2A1Au);
    for (const float y : {160.0f, 320.0f, 480.0f}) {
        d.rim(1.5f, 0xFF2A1A0Cu).box(-4, y, 1028, y + 12, 1, 0xFF5A3E22u).rim(0);
        for (const float x : {60.0f, 500.0f, 960.0f})
            d.polygon({{x - 4, y + 12}, {x + 4, y + 12}, {x, y + 28}}, 0xFF4A3018u);
    }
    // On the shelves: sacks, bottles and cheese wheels, away from where the basket and the jar lie.
    d.rim(1.4f, 0xFF3A2614u);
    for (const float x : {90.0f, 400.0f, 880.0f}) {
        d.ellipse(x, 138, 26, 24, 0xFFE0D0A8u).box(x - 10, 108, x + 10, 120, 3, 0xFFE0D0A8u);
        d.stroke(x - 10, 120, x + 10, 120, 2, 0xFF8A6A3Au);
    }
    for (const float x : {250.0f, 290.0f, 600.0f}) {
        d.box(x - 8, 262, x + 8, 320, 4, 0xFF3A6A3Au).box(x - 3, 244, x + 3, 264, 1, 0xFF3A6A3Au);
        d.rim(0).box(x - 5, 270, x - 2, 312, 1, 0x60FFFFFFu).rim(1.4f, 0xFF3A2614u);
    }
    for (const float x : {120.0f, 880.0f}) {
        d.ellipse(x, 456, 40, 24, 0xFFF0C848u).box(x - 40, 456, x + 40, 480, 0, 0xFFF0C848u);
        d.rim(0).ellipse(x, 456, 30, 14, 0xFFF8DA70u).rim(1.4f, 0xFF3A2614u);
    }
    // Strings of garlic hanging from the top shelf.
    for (const float x : {700.0f, 740.0f}) {
        d.stroke(x, 172, x, 250, 1.5f, 0xFF8A6A3Au);
        for (float y = 190; y < 250; y += 16) d.ellipse(x + (int(y) % 32 ? 5 : -5), y, 8, 9, 0xFFF4EEE0u);
    }
    d.rim(0);
}

// The basket to find in the pantry: a wicker basket under an arched handle.
void pantry_basket(Drawing& d) {
    const std::uint32_t wicker = 0xFFC08848u;
    d.rim(1.4f, 0xFF4A2A10u);
    d.stroke(8, 22, 12, 6, 5, 0xFF8A5A2Au).stroke(12, 6, 32, 2, 5, 0xFF8A5A2Au).stroke(32, 2, 52, 6, 5, 0xFF8A5A2Au);
    d.stroke(52, 6, 56, 22, 5, 0xFF8A5A2Au);
    d.polygon({{1, 19}, {63, 19}, {58, 55}, {6, 55}}, wicker);
    d.rim(0);
    for (float y = 26; y < 54; y += 6) d.stroke(4, y, 60, y, 1, 0xFF9A6A34u);
    for (float y = 27; y < 54; y += 6) {
        for (float x = 6 + std::fmod(y, 12.0f) / 2; x < 58; x += 8)
            d.stroke(x, y, x, y + 4, 1.2f, shaded(wicker, 1.15f));
    }
    d.rim(1.4f, 0xFF4A2A10u).box(0, 16, 64, 24, 3, shaded(wicker, 1.1f));
}

// The jar to find in the pantry: jam in a round glass jar under a red cloth tied with string.
void pantry_jar(Drawing& d) {
    d.rim(1.4f, 0xFF2A3A44u).ellipse(20, 33, 19, 22, 0xE0A0C8D8u);
    d.rim(0).ellipse(20, 37, 15, 16, 0xFFB0303Cu).ellipse(13, 30, 3, 9, 0x90FFFFFFu);
    d.rim(1.2f, 0xFF4A0A10u).polygon({{6, 2}, {34, 2}, {38, 13}, {2, 13}}, 0xFFB04030u);
    d.rim(0).stroke(6, 11, 34, 11, 1.6f, 0xFFE8D8B0u);
}

}  // namespace

bool draw_scenery(Canvas& canvas, const std::string& name) {
    static const NamedPicture entries[] = {
        {"menu_meadow", 1024, 300, menu_meadow},
        {"country", 1024, 768, country},
        {"map_country", 1024, 768, map_country},
        {"map_road", 1024, 48, map_road},
        {"market", 1024, 768, market},
        {"awning", 1024, 120, awning},
        {"shelf", 600, 140, shelf},
        {"trophy_wall", 1024, 768, trophy_wall},
        {"basket", 150, 120, basket},
        {"pantry", 1024, 768, pantry},
        {"pantry_basket", 64, 56, pantry_basket},
        {"pantry_jar", 40, 56, pantry_jar},
    };
    return draw_from_table(canvas, name, entries);
}

}  // namespace pictures
