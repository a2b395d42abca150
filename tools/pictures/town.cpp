// The towns' scenes, drawn at the size the screen shows them (1024 x 768 for a ground), so the
// people, the house and the buttons stand on a green, a plaza and paths rather than on checks.
#include "town.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "ground.h"

namespace pictures {

namespace {

constexpr std::uint32_t kTownSand = 0xFFE4D2A2u;
constexpr std::uint32_t kTownTree = 0xFF4E8C3Eu;
constexpr std::uint32_t kWater = 0xFF3A78B0u;

// The first town: a sky and hills far off, a line of trees, the green and its sandy plaza before
// the house (which stands on rows 192 to 416 over the middle), paths toward the map and the farm.
void town_square(Drawing& d) {
    Dice dice(11);
    wash(d, 0, 0, 1024, 120, 0xFFA8D4F0u, 0xFFD8ECF4u, 12);
    d.ellipse(160, 150, 330, 70, 0xFF9CC488u).ellipse(620, 160, 300, 80, 0xFF94BE80u);
    d.ellipse(960, 150, 240, 70, 0xFF9CC488u);
    wash(d, 0, 150, 1024, 768, 0xFF8CC466u, 0xFF6AA84Cu, 24);
    for (int i = 0; i < 14; ++i) {
        const float x = 20 + float(i) * 76 + dice.between(-14, 14);
        tree(d, dice, x, 196 + dice.between(-8, 8), dice.between(26, 36), shaded(kTownTree, dice.between(0.85f, 1.1f)));
    }
    // Bushes and flower beds round the edges, clear of the people and the buttons.
    for (const float y : {300.0f, 420.0f}) {
        bush(d, dice, 40, y, 34, 0xFF4E9A44u);
        bush(d, dice, 990, y + 30, 30, 0xFF4E9A44u);
    }
    tufts(d, dice, 0, 220, 1024, 768, 420, 10, 0xFF5E9A40u);
    blossoms(d, dice, 0, 230, 120, 660, 18, 5);
    blossoms(d, dice, 900, 230, 1024, 480, 14, 5);
    blossoms(d, dice, 120, 620, 380, 760, 12, 5);
    // The plaza and its paths, a darker edge round the sand.
    const std::uint32_t edge = shaded(kTownSand, 0.8f);
    d.ellipse(512, 478, 404, 152, edge);
    d.polygon({{440, 600}, {584, 600}, {640, 768}, {384, 768}}, edge);
    d.polygon({{840, 490}, {1024, 560}, {1024, 660}, {830, 600}}, edge);
    d.ellipse(512, 478, 396, 145, kTownSand);
    d.polygon({{448, 600}, {576, 600}, {630, 768}, {394, 768}}, kTownSand);
    d.polygon({{840, 498}, {1024, 568}, {1024, 652}, {830, 592}}, kTownSand);
    // Cobbles: rows of flat stones, smaller toward the back of the plaza.
    for (int row = 0; row < 11; ++row) {
        const float y = 350 + float(row) * 26;
        const float size = 7 + float(row) * 0.7f;
        for (float x = 140 + float(row % 2) * 16; x < 900; x += 34 + dice.between(-4, 4)) {
            const float dx = (x - 512) / 390, dy = (y - 478) / 140;
            if (dx * dx + dy * dy > 0.92f) continue;
            d.ellipse(x, y, size * 1.5f, size * 0.7f, shaded(kTownSand, dice.between(0.9f, 0.96f)));
        }
    }
}

// The first town's foreground: a hedge along the foot of the screen with a few flowers in it.
void town_hedge(Drawing& d) {
    Dice dice(12);
    const std::uint32_t leaf = 0xFF3F8A38u;
    d.rim(2, 0xFF1E4A1Au);
    for (float x = -20; x < 1060; x += 46) d.ellipse(x, 34 + dice.between(-4, 6), 34, 26, leaf);
    d.box(0, 34, 1024, 96, 0, leaf);
    d.rim(0);
    for (int i = 0; i < 160; ++i) {
        d.ellipse(dice.between(0, 1024), dice.between(16, 92), dice.between(5, 9), dice.between(3, 6),
                  shaded(leaf, dice.between(0.7f, 1.3f)));
    }
    blossoms(d, dice, 0, 20, 1024, 70, 16, 4);
}

// Willowford's ground: the river along the top (the river's own picture sways over it), a sandy
// bank, a cooler meadow and the paths to the mill and to the manor.
void willow_meadow(Drawing& d) {
    Dice dice(21);
    wash(d, 0, 0, 1024, 150, kWater, 0xFF4A88C0u, 8);
    d.box(0, 140, 1024, 176, 0, 0xFFC8B888u);
    wash(d, 0, 168, 1024, 768, 0xFF84BA6Au, 0xFF5A944Au, 24);
    for (float x = 0; x < 1040; x += 64) d.ellipse(x + dice.between(-10, 10), 172, 40, 10, 0xFFC8B888u);
    tufts(d, dice, 0, 190, 1024, 768, 380, 10, 0xFF4E8A3Cu);
    blossoms(d, dice, 0, 480, 300, 700, 14, 5);
    blossoms(d, dice, 860, 520, 1024, 700, 10, 5);
    // Trodden paths from the foot of the screen to the mill's door and to the manor's.
    const std::uint32_t path = 0xFFD2BC8Cu;
    for (const std::uint32_t colour : {shaded(path, 0.8f), path}) {
        const float width = colour == path ? 40 : 46;
        d.stroke(500, 780, 450, 640, width, colour).stroke(450, 640, 370, 510, width, colour);
        d.stroke(370, 510, 282, 424, width * 0.8f, colour);
        d.stroke(470, 690, 620, 590, width * 0.9f, colour).stroke(620, 590, 790, 476, width * 0.8f, colour);
    }
    for (const float x : {40.0f, 960.0f}) tree(d, dice, x, 320, 40, 0xFF5A9A48u);
}

// The river, swaying left and right over the ground's own: ripples and a sandy rim at its foot.
void willow_river(Drawing& d) {
    Dice dice(22);
    wash(d, 0, 0, 1024, 140, 0xFF347099u, 0xFF4A88C0u, 10);
    for (int i = 0; i < 60; ++i) {
        const float x = dice.between(0, 1000), y = dice.between(10, 118), w = dice.between(20, 50);
        d.stroke(x, y, x + w, y, 2.5f, 0xA0D8ECF8u);
    }
    for (float x = -10; x < 1040; x += 48) d.ellipse(x, 138, 30, 8, 0xFFC8B888u);
}

// The reeds along the foot of the screen: stalks, leaves and brown heads over a dark bank.
void willow_reeds(Drawing& d) {
    Dice dice(23);
    for (int i = 0; i < 150; ++i) {
        const float x = dice.between(0, 1024), top = dice.between(6, 46), lean = dice.between(-10, 10);
        const std::uint32_t green = shaded(0xFF5A7E34u, dice.between(0.8f, 1.25f));
        d.stroke(x, 82, x + lean, top, 3, green);
        if (i % 4 == 0) d.rim(1, 0xFF3A2414u).ellipse(x + lean, top + 6, 3.5f, 9, 0xFF7A4E2Au).rim(0);
    }
    d.box(0, 66, 1024, 80, 0, 0xFF4F7030u);
    for (float x = 0; x < 1040; x += 28) d.ellipse(x, 66, 18, 7, 0xFF4F7030u);
}

// The mill: a stone footing, a timber-framed wall, a steep roof, a door and a window; its wheel
// turns beside its left wall.
void willow_mill(Drawing& d) {
    const std::uint32_t stone = 0xFF9A9488u, plaster = 0xFFF0E4C8u, beam = 0xFF6A4424u, roof = 0xFF8A3A2Au;
    d.rim(2);
    d.box(10, 118, 190, 168, 3, stone);
    d.box(16, 62, 184, 120, 0, plaster);
    d.polygon({{2, 66}, {100, 4}, {198, 66}}, roof);
    d.rim(0);
    for (int row = 0; row < 3; ++row) {
        const float y = 128 + float(row) * 14;
        for (float x = 14 + float(row % 2) * 14; x < 180; x += 28)
            d.box(x, y, std::min(x + 24, 186.0f), y + 10, 2, shaded(stone, 1.1f));
    }
    for (const float x : {16.0f, 72.0f, 128.0f, 180.0f}) d.box(x, 62, x + 5, 120, 0, beam);
    d.stroke(18, 90, 70, 66, 4, beam).stroke(130, 66, 180, 90, 4, beam);
    for (int row = 0; row < 4; ++row) {
        const float y = 26 + float(row) * 10;
        const float half = (y - 4) * 98 / 62 - 6;
        d.stroke(100 - half, y, 100 + half, y, 2, shaded(roof, 0.75f));
    }
    d.rim(2).box(82, 100, 118, 168, 3, 0xFF7A5030u);
    d.rim(0).ellipse(110, 136, 2.5f, 2.5f, 0xFFE8C860u);
    d.rim(2).box(140, 76, 168, 102, 2, 0xFF9CCBE8u);
    d.rim(0).stroke(154, 76, 154, 102, 2, plaster).stroke(140, 89, 168, 89, 2, plaster);
    d.rim(1.6f).box(34, 76, 62, 102, 2, 0xFF9CCBE8u);
    d.rim(0).stroke(48, 76, 48, 102, 2, plaster);
    // A flour sack by the door.
    d.rim(1.6f).ellipse(136, 156, 12, 12, 0xFFE8DCC0u).box(130, 138, 142, 148, 2, 0xFFE8DCC0u);
}

// The water wheel: a wooden rim, spokes, paddles round it and an iron hub.
void willow_wheel(Drawing& d) {
    const std::uint32_t wood = 0xFF8A5E36u, dark = 0xFF5A3C20u;
    d.rim(1.4f);
    for (int i = 0; i < 8; ++i) {
        const float a = 6.2831853f * float(i) / 8, c = std::cos(a), s = std::sin(a);
        d.stroke(32 + c * 22, 32 + s * 22, 32 + c * 31, 32 + s * 31, 6, wood);
    }
    d.ellipse(32, 32, 24, 24, wood);
    d.rim(0).ellipse(32, 32, 19, 19, 0xFF5A88B0u);
    d.rim(1.2f);
    for (int i = 0; i < 4; ++i) {
        const float a = 6.2831853f * float(i) / 8, c = std::cos(a), s = std::sin(a);
        d.stroke(32 - c * 20, 32 - s * 20, 32 + c * 20, 32 + s * 20, 3.5f, dark);
    }
    d.ellipse(32, 32, 6, 6, 0xFF5A5C62u);
    d.rim(0).ellipse(31, 31, 2, 2, 0xFFB0B4BAu);
}

// The old manor under its roof: grey stone in courses, tall arched windows, an arched door and ivy.
void willow_manor(Drawing& d) {
    Dice dice(24);
    const std::uint32_t stone = 0xFF8A8070u, glass = 0xFF2E3A4Eu;
    d.rim(2).box(4, 0, 176, 240, 2, stone);
    d.rim(0);
    for (int row = 0; row < 16; ++row) {
        const float y = 4 + float(row) * 15;
        for (float x = 8 + float(row % 2) * 14; x < 166; x += 28)
            d.box(x, y, std::min(x + 24, 172.0f), y + 11, 2, shaded(stone, dice.between(0.85f, 1.1f)));
    }
    d.rim(1.8f);
    for (const float x : {26.0f, 122.0f}) {
        for (const float y : {40.0f, 120.0f}) {
            d.box(x, y, x + 32, y + 50, 2, glass).ellipse(x + 16, y, 16, 14, glass);
            d.rim(0).stroke(x + 16, y - 12, x + 16, y + 50, 2, 0xFF6A6258u).rim(1.8f);
            d.box(x - 4, y + 50, x + 36, y + 56, 1, 0xFF6A6258u);
        }
    }
    d.box(68, 168, 112, 240, 2, 0xFF5A3820u).ellipse(90, 168, 22, 18, 0xFF5A3820u);
    d.rim(0).stroke(90, 152, 90, 240, 2, 0xFF3A2410u).ellipse(100, 206, 3, 3, 0xFFC8A040u);
    for (int i = 0; i < 70; ++i) {
        const float t = dice.roll();
        d.ellipse(6 + dice.between(0, 22) + t * 10, 240 - t * 200, 4.5f, 3.5f,
                  shaded(0xFF3E7A34u, dice.between(0.8f, 1.3f)));
    }
}

// The manor's slate roof, a wide band over the walls' top with a chimney.
void willow_roof(Drawing& d) {
    const std::uint32_t slate = 0xFF404860u;
    d.rim(2);
    d.box(170, 0, 186, 24, 1, 0xFF6A6258u);
    d.polygon({{0, 50}, {26, 8}, {194, 8}, {220, 50}}, slate);
    d.rim(0);
    for (const float y : {18.0f, 28.0f, 38.0f}) {
        const float inset = 26 - (y - 8) * 26 / 42;
        d.stroke(inset + 4, y, 216 - inset, y, 2, shaded(slate, 1.35f));
    }
}

// The first town's hidden ring, lying in the grass: a gold band seen aslant with a red stone; the
// band's middle is a darker gold, so a click on it finds the ring.
void ring(Drawing& d) {
    d.rim(1.6f, 0xFF5A3A0Cu).ellipse(12, 14, 10.5f, 8, 0xFFE8C040u);
    d.rim(0).ellipse(12, 15, 6.5f, 4.2f, 0xFF9A7020u).ellipse(9, 10.5f, 3.5f, 1.3f, 0xFFFFF0B0u);
    d.rim(1.2f, 0xFF4A0A10u).polygon({{12, 1}, {16, 5}, {12, 9}, {8, 5}}, 0xFFD03040u);
    d.rim(0).polygon({{12, 2.5f}, {14, 5}, {12, 5}}, 0xFFFF9AA8u);
}

// A town on the map: a house under a red roof over the marker's whole square, lighter under the
// pointer, grey while the town is closed.
void village(Drawing& d, const std::string& state) {
    const bool closed = state == "disabled";
    const float light = state == "active" || state == "selected" ? 1.18f : 1.0f;
    auto paint = [&](std::uint32_t colour) {
        if (!closed) return shaded(colour, light);
        const std::uint32_t grey = ((colour >> 16 & 0xFFu) * 3 + (colour >> 8 & 0xFFu) * 5 + (colour & 0xFFu) * 2) / 10;
        return 0xFF000000u | grey << 16 | grey << 8 | grey;
    };
    d.rim(1.6f, 0xFF2A1E14u);
    d.box(42, 4, 49, 16, 1, paint(0xFF9A5A40u));
    d.box(11, 21, 53, 63, 1, paint(0xFFF0DDB0u));
    d.polygon({{32, 1}, {63, 22}, {1, 22}}, paint(0xFFB84A32u));
    d.box(27, 40, 37, 63, 1, paint(0xFF3E7A44u));
    d.box(15, 30, 24, 39, 1, paint(0xFF9CCBE8u)).box(40, 30, 49, 39, 1, paint(0xFF9CCBE8u));
    d.rim(0).stroke(12, 21.5f, 52, 21.5f, 1.5f, paint(0xFF8A3222u));
}

}  // namespace

bool draw_town(Canvas& canvas, const std::string& name) {
    for (const char* state : {"normal", "active", "selected", "disabled"}) {
        if (name != std::string("village_") + state) continue;
        Drawing d(64, 64);
        village(d, state);
        d.render(canvas);
        return true;
    }
    static const NamedPicture entries[] = {
        {"town_square", 1024, 768, town_square},     {"town_hedge", 1024, 96, town_hedge},
        {"willow_meadow", 1024, 768, willow_meadow}, {"willow_river", 1024, 140, willow_river},
        {"willow_reeds", 1024, 80, willow_reeds},    {"willow_mill", 200, 170, willow_mill},
        {"willow_wheel", 64, 64, willow_wheel},      {"willow_manor", 180, 240, willow_manor},
        {"willow_roof", 220, 50, willow_roof},       {"ring", 24, 24, ring},
    };
    return draw_from_table(canvas, name, entries);
}

}  // namespace pictures
