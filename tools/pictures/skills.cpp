// The skills' badges, each drawn on its plate at the size the screens show it (about 56 pixels).
#include "skills.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "ground.h"

namespace pictures {

namespace {

constexpr std::uint32_t kBadgeInk = 0xFF2A1E14u;

// The round plate: a rim of the colour's dark shade, lit from the top left.
void plate(Drawing& d, std::uint32_t colour) {
    d.rim(1.6f, kBadgeInk).ellipse(32, 32, 30, 30, shaded(colour, 0.6f));
    d.rim(0).ellipse(32, 32, 26, 26, colour);
    d.ellipse(27, 25, 17, 14, shaded(colour, 1.18f));
}

// A point turned about (cx, cy) by `radians`, clockwise on the screen.
Point turned(float x, float y, float cx, float cy, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c};
}

void attack(Drawing& d) {
    plate(d, 0xFFD04A3Au);
    // The swatter's mesh leans to the top right, its handle down to the bottom left.
    const float cx = 38, cy = 25, turn = 0.75f;
    d.rim(1.4f, kBadgeInk).stroke(16, 48, 33, 31, 4.2f, 0xFF9A6A3Au);
    std::vector<Point> head;
    for (const Point& p : {Point{28, 15}, Point{48, 15}, Point{48, 35}, Point{28, 35}})
        head.push_back(turned(p.x, p.y, cx, cy, turn));
    d.polygon(head, 0xFF7CCB52u);
    d.rim(0);
    for (float t = 33.0f; t < 44.0f; t += 5.0f) {
        const Point a = turned(t, 16, cx, cy, turn), b = turned(t, 34, cx, cy, turn);
        const Point c = turned(29, t - 13, cx, cy, turn), e = turned(47, t - 13, cx, cy, turn);
        d.stroke(a.x, a.y, b.x, b.y, 1.1f, 0xFF245A1Cu).stroke(c.x, c.y, e.x, e.y, 1.1f, 0xFF245A1Cu);
    }
    // The swish of the blow.
    for (const float r : {0.0f, 5.0f}) d.stroke(47 + r * 0.3f, 38 + r, 52 + r * 0.3f, 42 + r, 1.8f, 0xFFFFF0D0u);
}

void trade(Drawing& d) {
    plate(d, 0xFF3E6CC8u);
    // A money bag tied at its neck, and coins heaped before it.
    d.rim(1.4f, kBadgeInk).ellipse(37, 31, 13, 13, 0xFFC8A060u);
    d.polygon({{31, 20}, {43, 20}, {40, 15}, {34, 15}}, 0xFFC8A060u);
    d.rim(0).stroke(32, 20.5f, 42, 20.5f, 1.6f, 0xFF7A5A2Au);
    d.rim(1.2f, 0xFF6A4A08u);
    d.ellipse(19, 45, 8, 3.5f, 0xFFD8A820u).ellipse(29, 46, 8, 3.5f, 0xFFD8A820u);
    d.ellipse(24, 42, 8, 3.5f, 0xFFE8B830u);
    d.ellipse(24, 36, 7.5f, 7.5f, 0xFFF2C230u);
    d.rim(0).ellipse(24, 36, 5, 5, 0xFFFFDA55u).stroke(24, 33, 24, 39, 1.6f, 0xFFC89418u);
}

void helper_attack(Drawing& d) {
    plate(d, 0xFFE08A2Cu);
    // The robin's round head seen from the side, its beak pointing right.
    d.rim(1.4f, kBadgeInk).polygon({{38, 26}, {54, 31}, {38, 35}}, 0xFFF0C828u);
    d.ellipse(29, 32, 14, 14, 0xFF7A5230u);
    d.rim(0).ellipse(30, 38, 9, 7.5f, 0xFFE8602Au);
    d.ellipse(33, 27, 3.2f, 3.2f, 0xFFFFFFFFu).ellipse(33.8f, 27.2f, 1.8f, 1.8f, kBadgeInk);
    d.stroke(39, 31, 53, 31, 0.8f, 0xFFA07810u);
    // Its peck strikes hard: three short lines before the beak.
    for (const float y : {24.0f, 31.0f, 38.0f}) d.stroke(57, y, 60, y + (y - 31) * 0.2f, 1.6f, 0xFFFFF0D0u);
}

void gardening(Drawing& d) {
    plate(d, 0xFFD8A830u);
    // A mound of soil with a sprout of two leaves, and a drop of water over it.
    d.rim(1.4f, kBadgeInk).ellipse(32, 48, 16, 6, 0xFF7A4A24u);
    d.stroke(32, 46, 32, 30, 2.4f, 0xFF3E7A2Au);
    d.polygon({{32, 34}, {22, 28}, {17, 31}, {24, 37}}, 0xFF5CB84Cu);
    d.polygon({{32, 31}, {41, 23}, {47, 25}, {40, 33}}, 0xFF5CB84Cu);
    d.rim(1.2f, 0xFF15457Au)
        .ellipse(43, 17, 4, 4, 0xFF5AA8F0u)
        .polygon({{43, 9}, {46.6f, 15.5f}, {39.4f, 15.5f}}, 0xFF5AA8F0u);
    d.rim(0).ellipse(41.8f, 17.2f, 1.2f, 1.8f, 0xC0E8F4FFu);
}

}  // namespace

bool draw_skill(Canvas& canvas, const std::string& name) {
    static const NamedPicture entries[] = {
        {"skill_attack", 64, 64, attack},
        {"skill_trade", 64, 64, trade},
        {"skill_helper_attack", 64, 64, helper_attack},
        {"skill_gardening", 64, 64, gardening},
    };
    return draw_from_table(canvas, name, entries);
}

}  // namespace pictures
