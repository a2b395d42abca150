// The pictures' shapes, their soft edges (4 x 4 samples a pixel) and the named drawings.
#include "pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "field.h"
#include "manor.h"
#include "platform/font/system_font.h"
#include "pointers.h"
#include "scenery.h"
#include "skills.h"
#include "town.h"

namespace pictures {

namespace {

// Samples along one side of a pixel, so paint tests 4 x 4 = 16 points and coverage moves in
// sixteenths: 5 hits give 5 / 16 = 0.3125. The points lie at 0.125, 0.375, 0.625 and 0.875 of the
// pixel, evenly about its middle. Drawing time grows with the square of this number.
constexpr int kSamples = 4;
constexpr float kPi = 3.14159265f;

// Straight-alpha "over": `colour` at `coverage` (0..1) onto the pixel.
void blend(std::uint32_t& pixel, std::uint32_t colour, float coverage) {
    const float sa = float(colour >> 24) / 255.0f * coverage;
    // Past this line sa is above zero and oa is at least sa, so the division in channel cannot be
    // by zero. A fully clear colour also leaves the pixel's bits exactly as they were.
    if (sa <= 0.0f) return;
    const float da = float(pixel >> 24) / 255.0f;
    // Half-clear red 0x80FF0000 at coverage 0.5 has sa of about 0.25. Over opaque white, oa stays
    // 1, red stays 255, and green and blue fall to 255 * 0.75, about 191.
    const float oa = sa + da * (1.0f - sa);
    auto channel = [&](int shift) {
        const float s = float((colour >> shift) & 0xFFu);
        const float d = float((pixel >> shift) & 0xFFu);
        // Dividing by oa turns the weighted sum back into straight alpha. On a clear pixel da is
        // 0, so the result is the source colour itself, whatever colour bits the clear pixel held.
        return std::uint32_t(std::lround((s * sa + d * da * (1.0f - sa)) / oa)) & 0xFFu;
    };
    pixel = std::uint32_t(std::lround(oa * 255.0f)) << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
}

// Projects the point onto the segment, holds the foot of the projection between the two ends, and
// measures to it. From (13, 4) to the segment (0, 0)-(10, 0), t is 1.3, held at 1, which gives
// offsets 3 and 4 and the distance 5. Measuring to the nearest end in this way is what rounds a
// stroke's ends.
float segment_distance(float px, float py, float x0, float y0, float x1, float y1) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float length2 = dx * dx + dy * dy;
    // A segment whose ends coincide has no direction to project on. Taking t = 0 measures to that
    // single point instead of dividing by zero, so such a stroke draws as a round dot.
    float t = length2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / length2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = px - (x0 + t * dx), ey = py - (y0 + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

// Reads hexadecimal text as RRGGBB, made opaque, or as AARRGGBB with its own alpha: 4CAF50 becomes
// 0xFF4CAF50, while 804CAF50 stays half clear. Text that is empty or not wholly a number gives the
// fallback, so a mistyped colour does not fail the picture.
std::uint32_t parse_colour(const std::string& text, std::uint32_t fallback) {
    // strtoul reports an empty text as fully read with the value 0, which the checks below would
    // accept as black, so it has to be caught first.
    if (text.empty()) return fallback;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 16);
    if (!end || *end) return fallback;
    return text.size() <= 6 ? std::uint32_t(value) | 0xFF000000u : std::uint32_t(value);
}

// The fallback stands in for a missing key only. A key that is present returns its stored value
// even when that is blank, and callers that check the value then judge the blank. The result is a
// copy, so it does not depend on the map afterwards.
std::string option(const std::map<std::string, std::string>& options, const char* key, const char* fallback = "") {
    const auto found = options.find(key);
    return found == options.end() ? std::string(fallback) : found->second;
}

// A missing option reads as empty text, which parse_colour turns into the fallback. Missing, blank
// and unreadable colours therefore all end as the same default.
std::uint32_t colour_option(const std::map<std::string, std::string>& options, const char* key,
                            std::uint32_t fallback) {
    return parse_colour(option(options, key), fallback);
}

// A shade of a colour: `amount` below 1 darkens, above 1 lightens toward white.
std::uint32_t shade(std::uint32_t colour, float amount) {
    auto channel = [&](int shift) {
        const float c = float((colour >> shift) & 0xFFu);
        // With a channel of 80, an amount of 0.7 gives 56, and 1.4 goes 0.4 of the way to white:
        // 80 + 175 * 0.4 = 150. The clamp below keeps the value within one byte, so it cannot
        // spill into the neighbouring channel. Alpha is carried over unchanged.
        const float v = amount <= 1.0f ? c * amount : c + (255.0f - c) * (amount - 1.0f);
        return std::uint32_t(std::clamp(v, 0.0f, 255.0f)) << shift;
    };
    return (colour & 0xFF000000u) | channel(16) | channel(8) | channel(0);
}

// A pest's or person's colour under a look: hit glows red, dead goes grey.
std::uint32_t look_colour(std::uint32_t colour, const std::string& look) {
    const std::uint32_t r = (colour >> 16) & 0xFFu, g = (colour >> 8) & 0xFFu, b = colour & 0xFFu;
    // Red is capped at 255 because a larger sum would run into the alpha bits. The ladybird's
    // 0xFFD83A2A becomes red 255, green 29, blue 21.
    if (look == "hit") return (colour & 0xFF000000u) | std::min(255u, r + 120u) << 16 | (g / 2) << 8 | (b / 2);
    if (look == "dead") {
        // Half the average plus 80 keeps the grey between 80 and 207, so dark and light parts of a
        // body move closer together but can still be told apart. For 0xFFD83A2A the average is
        // 105, giving 52 + 80 = 132.
        const std::uint32_t grey = (r + g + b) / 3 / 2 + 80;
        return (colour & 0xFF000000u) | grey << 16 | grey << 8 | grey;
    }
    return colour;
}

constexpr std::uint32_t kInk = 0xFF2A1E14u;

// --- People ---

bool person(Canvas& canvas, const std::map<std::string, std::string>& o) {
    const std::uint32_t skin = colour_option(o, "skin", 0xFFF0C8A0u);
    const std::uint32_t hair = colour_option(o, "hair", 0xFF6A4020u);
    const std::uint32_t shirt = colour_option(o, "shirt", 0xFF4A7AB0u);
    const std::uint32_t legs = colour_option(o, "legs", 0xFF5A4A3Au);
    const std::string hat = option(o, "hat", "none");
    const std::string apron = option(o, "apron");
    const std::string dress = option(o, "dress");
    // The hat is checked before a shape is added, so a refused person leaves the canvas as it was.
    if (hat != "none" && hat != "straw" && hat != "toque" && hat != "cap") return false;
    Drawing d(40, 100);
    d.rim(1.6f);
    // A dress replaces the two legs and, further down, the belt, and lengthens the apron. What
    // counts is that the option has text: a dress whose colour cannot be read is still drawn, in
    // the shirt's colour.
    if (!dress.empty()) {
        // Long hair falls behind the shoulders.
        d.box(10, 12, 30, 42, 9, hair);
        d.polygon({{11, 54}, {29, 54}, {35, 93}, {5, 93}}, parse_colour(dress, shirt));
    } else {
        d.box(12, 60, 19.5f, 93, 2, legs).box(20.5f, 60, 28, 93, 2, legs);
    }
    d.ellipse(15, 94.5f, 5, 2.6f, 0xFF3A2A1Eu).ellipse(25, 94.5f, 5, 2.6f, 0xFF3A2A1Eu);
    // The arms come before the shirt, so the body's fill covers their upper ends and the shoulders
    // join without a seam.
    d.stroke(11, 40, 6.5f, 61, 6, shirt).stroke(29, 40, 33.5f, 61, 6, shirt);
    d.ellipse(6.5f, 63, 3, 3, skin).ellipse(33.5f, 63, 3, 3, skin);
    d.box(9, 34, 31, 66, 6, shirt);
    if (!apron.empty()) {
        // The apron's hem is at 80 over legs and at 86 over the longer dress. Its straps are added
        // with the rim off, and the rim is then set back to 1.6 for the neck, head and hair that
        // follow.
        d.box(12.5f, 42, 27.5f, dress.empty() ? 80 : 86, 3, parse_colour(apron, 0xFFF8F8F0u));
        d.rim(0).stroke(14, 42, 12, 35, 1.4f, parse_colour(apron, 0xFFF8F8F0u));
        d.stroke(26, 42, 28, 35, 1.4f, parse_colour(apron, 0xFFF8F8F0u)).rim(1.6f);
    } else if (dress.empty()) {
        d.box(9.5f, 58, 30.5f, 62, 1, shade(legs, 0.7f));  // a belt
    }
    // From here the order is neck, head, hair, features, hat. Fills are painted in the order they
    // are added, so the head hides the neck's top, and the hat must come last to lie over the
    // hair.
    d.box(16.5f, 28, 23.5f, 36, 1, skin);
    d.ellipse(20, 21, 9.5f, 10.5f, skin);
    // Hair on the crown is added for a bare head or a cap, whose lower edge leaves some of it in
    // view. The straw hat and the toque are drawn straight onto the head.
    if (hat == "none" || hat == "cap") d.ellipse(20, 14.5f, 10, 6, hair);
    d.rim(0);
    d.ellipse(16.3f, 22, 1.3f, 1.7f, kInk).ellipse(23.7f, 22, 1.3f, 1.7f, kInk);
    d.ellipse(14.5f, 26, 2, 1.3f, 0x70E06060u).ellipse(25.5f, 26, 2, 1.3f, 0x70E06060u);
    d.stroke(17.3f, 26.8f, 20, 28, 1.1f, 0xFF8A3A2Au).stroke(20, 28, 22.7f, 26.8f, 1.1f, 0xFF8A3A2Au);
    d.rim(1.4f);
    if (hat == "straw") {
        d.ellipse(20, 12.5f, 15.5f, 3.4f, 0xFFE8C860u).box(13, 2.5f, 27, 13, 3, 0xFFE8C860u);
        d.rim(0).box(13, 9, 27, 11.5f, 0, 0xFFB04030u);
    } else if (hat == "toque") {
        d.box(12.5f, 8, 27.5f, 15, 1, 0xFFFAFAF6u);
        d.ellipse(14, 7.5f, 5.5f, 5, 0xFFFAFAF6u).ellipse(26, 7.5f, 5.5f, 5, 0xFFFAFAF6u);
        d.ellipse(20, 4.5f, 6.5f, 5, 0xFFFAFAF6u);
    } else if (hat == "cap") {
        d.ellipse(20, 12, 10.5f, 6, shade(shirt, 0.8f)).ellipse(27, 14.5f, 6, 2, shade(shirt, 0.6f));
    }
    d.render(canvas);
    return true;
}

// Collects the head, hat, brows, eyes and moustache first and settles the mouth last. The mouth
// lies below the moustache, and since it is added later it is painted over it where they meet.
bool face(Canvas& canvas, const std::map<std::string, std::string>& o) {
    const std::uint32_t skin = colour_option(o, "skin", 0xFFF0C8A0u);
    const std::uint32_t hair = colour_option(o, "hair", 0xFFB0B0B8u);
    const std::string mouth = option(o, "mouth", "smile");
    // Exactly 1 means happy; other values count as not happy rather than failing. It deepens the
    // cheeks and, with the smile, opens the mouth; with mouth set to none it changes the cheeks
    // alone.
    const bool happy = option(o, "happy", "0") == "1";
    Drawing d(100, 100);
    d.rim(2.2f);
    d.ellipse(14, 56, 7, 10, skin).ellipse(86, 56, 7, 10, skin);
    d.ellipse(50, 58, 36, 38, skin);
    d.ellipse(17, 44, 8, 13, hair).ellipse(83, 44, 8, 13, hair);
    // A mayor's top hat with a red band.
    d.box(29, 0, 71, 24, 3, 0xFF2E2A3Au).ellipse(50, 24, 36, 5, 0xFF2E2A3Au);
    d.rim(0).box(29, 16, 71, 21, 0, 0xFFB03030u).rim(2.2f);
    d.rim(0);
    d.stroke(30, 42, 43, 40, 2.6f, shade(hair, 0.6f)).stroke(57, 40, 70, 42, 2.6f, shade(hair, 0.6f));
    d.ellipse(37, 51, 6.5f, 5.5f, 0xFFFFFFFFu).ellipse(63, 51, 6.5f, 5.5f, 0xFFFFFFFFu);
    d.ellipse(37.5f, 52, 3, 3.2f, kInk).ellipse(63.5f, 52, 3, 3.2f, kInk);
    d.ellipse(29, 66, 6, 3.5f, happy ? 0xA0F07070u : 0x70E07070u)
        .ellipse(71, 66, 6, 3.5f, happy ? 0xA0F07070u : 0x70E07070u);
    d.rim(1.6f).ellipse(50, 61, 5, 7, shade(skin, 0.9f));
    d.ellipse(41, 69, 10, 4.5f, hair).ellipse(59, 69, 10, 4.5f, hair);
    if (mouth == "smile") {
        if (happy) {
            d.rim(1.6f).polygon({{38, 76}, {62, 76}, {57, 85}, {50, 87}, {43, 85}}, 0xFF8A2A2Au);
        } else {
            d.rim(0).stroke(40, 77, 46, 80.5f, 2.4f, 0xFF8A3A2Au).stroke(46, 80.5f, 54, 80.5f, 2.4f, 0xFF8A3A2Au);
            d.stroke(54, 80.5f, 60, 77, 2.4f, 0xFF8A3A2Au);
        }
    } else if (mouth != "none") {
        // An unknown mouth is noticed only after most shapes are collected, but the canvas is
        // still untouched, because painting starts in render.
        return false;
    }
    d.render(canvas);
    return true;
}

bool mouth(Canvas& canvas) {
    Drawing d(32, 16);
    d.rim(1.4f).ellipse(16, 8, 13.5f, 6.5f, 0xFF7A1E1Eu);
    d.rim(0).box(7, 2.5f, 25, 6, 2, 0xFFFFFFF0u).ellipse(16, 11.5f, 6, 2.5f, 0xFFD05050u);
    d.render(canvas);
    return true;
}

// --- Pests, seen from above with the head to the right ---

float facing_turn(const std::string& facing, bool& known) {
    // The caller must look at known before it uses the angle: an unrecognised facing also returns
    // 0, the same number as right. Facings that point left are not among those accepted.
    known = true;
    if (facing == "right") return 0.0f;
    // Canvas y grows downwards, so a negative angle lifts a head that starts at the right. A point
    // 10 units right of the middle lands 10 units above it after a turn of -90 degrees.
    if (facing == "up") return -kPi / 2;
    if (facing == "down") return kPi / 2;
    if (facing == "right_up") return -kPi / 4;
    if (facing == "right_down") return kPi / 4;
    known = false;
    return 0.0f;
}

void legs(Drawing& d, float cx, float cy, float reach, float width, std::uint32_t colour) {
    for (float offset : {-7.0f, 0.0f, 7.0f}) {
        d.stroke(cx + offset * 0.6f, cy, cx + offset - 2, cy - reach, width, colour);
        d.stroke(cx + offset * 0.6f, cy, cx + offset - 2, cy + reach, width, colour);
    }
}

// The two feelers start 2 units either side of the head's line and open to the full length,
// reaching 0.6 of it forwards. A length of 9 from (33, 20) ends at x 38.4, y 11 and 29.
void antennae(Drawing& d, float x, float y, float length, std::uint32_t colour) {
    d.stroke(x, y - 2, x + length * 0.6f, y - length, 1.3f, colour);
    d.stroke(x, y + 2, x + length * 0.6f, y + length, 1.3f, colour);
}

// Checks the options, then draws the chosen pest in a 40 x 40 square with its head to the right,
// leaving the turn to Drawing. The square keeps the scale the same for each facing, and turning
// about its middle keeps the pest in place.
bool pest(Canvas& canvas, const std::string& name, const std::map<std::string, std::string>& o) {
    bool known = false;
    const float turn = facing_turn(option(o, "facing", "right"), known);
    const std::string look = option(o, "look", "normal");
    // The look eat is accepted but gets no treatment of its own here: look_colour passes its
    // colours through, and the shapes are those of normal.
    if (!known || (look != "normal" && look != "hit" && look != "dead" && look != "eat")) return false;
    const bool dead = look == "dead";
    // Body colours go through this so that they follow the look. Colours written without it, such
    // as the ladybird's spots and the moth's wing dots, stay the same when the pest is hit or
    // dead.
    auto c = [&](std::uint32_t colour) { return look_colour(colour, look); };
    Drawing d(40, 40);
    d.turn(turn);
    if (name == "ant" || name == "king") {
        const bool king = name == "king";
        const std::uint32_t body = c(king ? 0xFF6A1E1Eu : 0xFF3A2418u);
        d.rim(0);
        // A dead ant's legs reach 8 units instead of 13, so they look drawn in. The legs are added
        // before the body, whose fill then covers the hips.
        legs(d, 20, 20, dead ? 8 : 13, 1.7f, shade(body, 0.7f));
        antennae(d, 33, 20, 9, shade(body, 0.7f));
        d.rim(1.3f, 0xFF140C08u);
        d.ellipse(10, 20, 8.5f, 6.8f, body).ellipse(21, 20, 5, 3.6f, body).ellipse(30.5f, 20, 5, 4.6f, body);
        d.rim(0).ellipse(8, 17, 3.5f, 1.8f, 0x50FFFFFFu);
        // Dead ants and kings get a small cross in place of the two eyes.
        if (dead) {
            d.stroke(29, 17, 33, 19, 0.9f, 0xFFE0E0E0u).stroke(29, 19, 33, 17, 0.9f, 0xFFE0E0E0u);
        } else {
            d.ellipse(32.5f, 17.8f, 1, 1, 0xFFF0F0E0u).ellipse(32.5f, 22.2f, 1, 1, 0xFFF0F0E0u);
        }
        if (king) {
            d.rim(1, 0xFF5A4010u)
                .polygon(
                    {{26, 14}, {27, 11}, {28.5f, 13}, {30.5f, 10}, {32.5f, 13}, {34, 11}, {35, 14}, {35, 17}, {26, 17}},
                    0xFFF0C030u);
            d.rim(0).ellipse(30.5f, 15.5f, 1, 1, 0xFFD03030u);
        }
    } else if (name == "beetle") {
        const std::uint32_t shell = c(0xFF1E5A32u);
        d.rim(0);
        legs(d, 18, 20, dead ? 9 : 14, 1.8f, c(0xFF1A2A1Au));
        antennae(d, 35, 20, 7, c(0xFF1A2A1Au));
        d.rim(1.4f, 0xFF0E180Eu);
        d.ellipse(30, 20, 5.5f, 6.5f, shade(shell, 0.6f)).ellipse(35, 20, 3.6f, 4, c(0xFF1A2A1Au));
        d.ellipse(16, 20, 13, 11, shell);
        d.rim(0).stroke(4, 20, 28, 20, 1.3f, shade(shell, 0.45f));
        d.ellipse(12, 15, 6, 2.2f, 0x60FFFFFFu).ellipse(12, 25, 6, 2.2f, 0x30FFFFFFu);
    } else if (name == "ladybird") {
        d.rim(0);
        legs(d, 18, 20, 12, 1.6f, 0xFF141414u);
        antennae(d, 32, 20, 6, 0xFF141414u);
        d.rim(1.3f, 0xFF141414u);
        d.ellipse(31, 20, 5, 5.5f, 0xFF1C1C1Cu);
        d.ellipse(17, 20, 12.5f, 12, c(0xFFD83A2Au));
        d.rim(0).stroke(5, 20, 29, 20, 1.2f, 0xFF1C1C1Cu);
        // Six of the spots are pairs mirrored about the wing line at y = 20, such as (11, 13) and
        // (11, 27), and the seventh sits on the line. A moved spot needs its partner moved by the
        // same amount the other way.
        for (const Point& spot :
             {Point{11, 13}, Point{11, 27}, Point{19, 11}, Point{19, 29}, Point{24, 16}, Point{24, 24}, Point{15, 20}})
            d.ellipse(spot.x, spot.y, 2.3f, 2.3f, 0xFF1C1C1Cu);
        d.ellipse(32.5f, 17, 1.2f, 1.2f, 0xFFFFFFFFu).ellipse(32.5f, 23, 1.2f, 1.2f, 0xFFFFFFFFu);
        d.ellipse(12, 14.5f, 4, 1.6f, 0x60FFFFFFu);
    } else if (name == "gnat") {
        d.rim(1, 0xFF506070u);
        d.ellipse(15, 10, 10, 5, 0xB0DCEAF6u).ellipse(15, 30, 10, 5, 0xB0DCEAF6u);
        d.rim(0);
        legs(d, 20, 20, 8, 1.1f, 0xFF202020u);
        antennae(d, 30, 20, 6, 0xFF202020u);
        d.rim(1.1f, 0xFF101010u).ellipse(18, 20, 9, 3.4f, c(0xFF3A3A3Au)).ellipse(29, 20, 3.6f, 3.6f, c(0xFF2A2A2Au));
        d.rim(0).ellipse(30, 18.5f, 1.2f, 1.2f, 0xFFD04040u).ellipse(30, 21.5f, 1.2f, 1.2f, 0xFFD04040u);
    } else if (name == "moth") {
        const std::uint32_t wing = c(0xFFC8A878u);
        d.rim(1.3f, 0xFF4A3420u);
        // The second wing is the first with y replaced by 40 - y, which mirrors it about the
        // body's line. The inner patches below follow the same rule.
        d.polygon({{24, 18}, {6, 2}, {2, 14}, {14, 20}}, wing).polygon({{24, 22}, {6, 38}, {2, 26}, {14, 20}}, wing);
        d.polygon({{22, 19}, {12, 9}, {9, 18}}, shade(wing, 0.85f))
            .polygon({{22, 21}, {12, 31}, {9, 22}}, shade(wing, 0.85f));
        d.rim(0).ellipse(9, 9, 2.5f, 2.5f, 0xFF6A4A2Au).ellipse(9, 31, 2.5f, 2.5f, 0xFF6A4A2Au);
        antennae(d, 30, 20, 8, 0xFF5A4028u);
        d.rim(1.2f, 0xFF2A1A10u)
            .ellipse(20, 20, 9.5f, 3.6f, c(0xFF7A5A3Au))
            .ellipse(30, 20, 3.5f, 3.5f, c(0xFF6A4A2Au));
    } else if (name == "helper") {
        // The helper: a small blue dragon seen from the side, looking right.
        const std::uint32_t body = c(0xFF3A64B8u);
        // This pest has a drawing of its own, without the turn given to d, because it is a side
        // view that would tip over if turned. The facing is still checked above but does not alter
        // the picture. The look alters the body's colour and leaves the belly, eye and horn as
        // they are.
        Drawing side(40, 40);
        side.rim(1.5f, 0xFF14203Au);
        side.polygon({{10, 26}, {1, 30}, {4, 22}}, body);                         // tail
        side.polygon({{17, 16}, {10, 4}, {22, 9}, {25, 16}}, shade(body, 1.4f));  // wing
        side.box(13, 28, 18, 37, 2, body).box(23, 28, 28, 37, 2, body);           // legs
        side.ellipse(19, 25, 11, 9, body);
        side.ellipse(29, 15, 8, 7, body).ellipse(35, 17.5f, 4.5f, 3.5f, body);  // head and snout
        side.rim(0).ellipse(19, 28, 6.5f, 4.5f, 0xFFCFE0F8u);                   // belly
        side.ellipse(29.5f, 13, 2.2f, 2.4f, 0xFFFFFFFFu).ellipse(30.2f, 13.3f, 1.2f, 1.4f, kInk);
        side.ellipse(37.5f, 16.5f, 0.8f, 0.8f, kInk);
        side.rim(1, 0xFF14203Au).polygon({{25, 8}, {26, 3}, {28.5f, 8.5f}}, 0xFFF0E0B0u);  // horn
        side.render(canvas);
        return true;
    } else {
        return false;
    }
    d.render(canvas);
    return true;
}

// --- Things ---

bool golden_can(Canvas& canvas) {
    const std::uint32_t gold = 0xFFE6B432u, light = 0xFFF8DC70u, dark = 0xFFA8781Cu;
    Drawing d(64, 64);
    d.rim(2, 0xFF5A3A0Cu);
    d.stroke(46, 24, 58, 26, 4, dark).stroke(58, 26, 58, 42, 4, dark).stroke(58, 42, 48, 46, 4, dark);  // handle
    d.polygon({{18, 40}, {22, 33}, {8, 15}, {4, 18}}, gold);                                            // spout
    d.ellipse(5, 15, 5, 3.5f, light);                                                                   // rose
    d.box(16, 24, 50, 56, 7, gold);
    d.ellipse(33, 24, 17, 4.5f, light);
    d.rim(0).box(20, 29, 25, 51, 2, 0x90FFFFFFu).ellipse(33, 24, 12, 2.5f, dark);
    // Sparkles: the can is golden.
    for (const Point& p : {Point{52, 10}, Point{12, 54}}) {
        // A four-pointed sparkle: tips 5 units from p, with corners 1.3 units out on both axes
        // between them. Bringing those corners closer makes the points sharper. The rim is still
        // off from the highlights above, so the sparkles have no outline.
        d.polygon({{p.x, p.y - 5},
                   {p.x + 1.3f, p.y - 1.3f},
                   {p.x + 5, p.y},
                   {p.x + 1.3f, p.y + 1.3f},
                   {p.x, p.y + 5},
                   {p.x - 1.3f, p.y + 1.3f},
                   {p.x - 5, p.y},
                   {p.x - 1.3f, p.y - 1.3f}},
                  0xFFFFF4C0u);
    }
    d.render(canvas);
    return true;
}

bool wings(Canvas& canvas) {
    Drawing d(64, 64);
    d.rim(1.6f, 0xFF2A4A6Au);
    for (bool left : {true, false}) {
        // The sign mirrors each feather about the middle line x = 32, so both wings come from one
        // set of numbers.
        const float s = left ? -1.0f : 1.0f;
        for (int feather = 0; feather < 4; ++feather) {
            // Each lower feather moves outwards and down and gets shorter. The third has a spread
            // of 16, so its centre is 21 units from the middle at y 38.8, and it is 10 units long
            // each way, against 13 for the first.
            const float spread = 8.0f * float(feather);
            d.ellipse(32 + s * (13 + spread * 0.5f), 26 + spread * 0.8f, 13 - 1.5f * float(feather), 4.5f,
                      feather % 2 ? 0xFFE8F4FFu : 0xFFC8E2F8u);
        }
    }
    d.ellipse(32, 30, 4, 9, 0xFF7AA8D8u);
    d.render(canvas);
    return true;
}

bool sun(Canvas& canvas) {
    Drawing d(96, 96);
    d.rim(1.5f, 0xFFC08020u);
    for (int ray = 0; ray < 12; ++ray) {
        // Twelve rays stand 30 degrees apart, and each spans 7.5 degrees to either side, so gaps
        // as wide as the rays remain. Their bases lie at radius 30, the disc's own, and the tips
        // at 46, which leaves the rim room inside the 96-unit drawing.
        const float a = float(ray) * kPi / 6, w = kPi / 24;
        auto at = [&](float r, float angle) { return Point{48 + r * std::cos(angle), 48 + r * std::sin(angle)}; };
        d.polygon({at(30, a - w), at(46, a), at(30, a + w)}, 0xFFF8C838u);
    }
    d.ellipse(48, 48, 30, 30, 0xFFF8C030u);
    d.rim(0).ellipse(44, 44, 22, 22, 0xFFFCD858u).ellipse(40, 38, 8, 6, 0x80FFFFF0u);
    d.render(canvas);
    return true;
}

bool cloud(Canvas& canvas) {
    Drawing d(192, 80);
    d.rim(2, 0xFFB8C8D8u);
    d.ellipse(52, 52, 38, 22, 0xFFF8FAFCu).ellipse(140, 52, 40, 22, 0xFFF8FAFCu);
    d.ellipse(84, 36, 34, 30, 0xFFF8FAFCu).ellipse(118, 40, 30, 26, 0xFFF8FAFCu);
    d.box(30, 48, 168, 74, 13, 0xFFF8FAFCu);
    d.rim(0).ellipse(70, 40, 16, 9, 0xFFFFFFFFu);
    d.render(canvas);
    return true;
}

// The cursor's leaf: its tip at the picture's top-left corner, where the pointer clicks.
bool leaf(Canvas& canvas) {
    Drawing d(24, 24);
    d.rim(1.5f, 0xFF143A14u);
    d.stroke(13, 13, 20, 20, 2, 0xFF5A8A2Au);
    d.polygon({{1, 1}, {12, 3}, {19, 9}, {17, 17}, {9, 19}, {3, 12}}, 0xFF5CB84Cu);
    d.rim(0).polygon({{3, 3}, {11, 5}, {6, 10}}, 0xFF88D870u);
    d.stroke(2, 2, 16, 16, 1.1f, 0xFF2E7A26u);
    d.render(canvas);
    return true;
}

bool envelope(Canvas& canvas) {
    Drawing d(96, 64);
    d.rim(2, 0xFF6A5030u).box(2, 2, 94, 62, 4, 0xFFF6EACAu);
    d.rim(0).polygon({{4, 60}, {48, 30}, {92, 60}}, 0xFFEEDDB4u);
    d.stroke(4, 5, 48, 36, 2, 0xFF9A7A50u).stroke(48, 36, 92, 5, 2, 0xFF9A7A50u);
    d.render(canvas);
    return true;
}

bool seal(Canvas& canvas) {
    Drawing d(24, 24);
    d.rim(1.2f, 0xFF601010u).ellipse(12, 12, 10.5f, 10.5f, 0xFFC83030u);
    d.rim(0).polygon(
        {{12, 4}, {14, 10}, {20, 10}, {15, 13.5f}, {17, 20}, {12, 16}, {7, 20}, {9, 13.5f}, {4, 10}, {10, 10}},
        0xFFF07060u);
    d.render(canvas);
    return true;
}

// A sky: deep blue at the top, paler down to the horizon.
bool sky(Canvas& canvas) {
    // Written straight into the pixels instead of through Drawing, so it fills a canvas of any
    // proportions with no margins. It replaces what was there rather than blending, so it has to
    // be drawn before whatever is meant to stand in front.
    for (int y = 0; y < canvas.height; ++y) {
        // A canvas one row high would divide 0 by 0; it takes the top colour instead. Otherwise t
        // runs from 0 on the first row to exactly 1 on the last. Halfway down, red is 108 + 88 *
        // 0.5 = 152.
        const float t = canvas.height > 1 ? float(y) / float(canvas.height - 1) : 0.0f;
        auto mix = [t](int top, int bottom) { return std::uint32_t(float(top) + (float(bottom) - float(top)) * t); };
        const std::uint32_t colour = 0xFF000000u | mix(0x6C, 0xC4) << 16 | mix(0xB0, 0xE4) << 8 | mix(0xE8, 0xF6);
        for (int x = 0; x < canvas.width; ++x)
            canvas.pixels[std::size_t(y) * std::size_t(canvas.width) + std::size_t(x)] = colour;
    }
    return true;
}

// A parchment card the fly-catcher shows a wanted bug on.
bool card(Canvas& canvas) {
    Drawing d(48, 48);
    d.rim(2, 0xFF6A4A22u).box(3, 3, 45, 45, 7, 0xFFF8ECC8u);
    d.rim(0).box(7, 7, 41, 41, 5, 0xFFFFF6DCu);
    d.render(canvas);
    return true;
}

// A burst where a click landed: a bright ring of rays.
bool burst(Canvas& canvas) {
    Drawing d(48, 48);
    d.rim(1.2f, 0xFFB06010u);
    for (int ray = 0; ray < 8; ++ray) {
        const float a = float(ray) * kPi / 4;
        d.stroke(24 + 9 * std::cos(a), 24 + 9 * std::sin(a), 24 + 21 * std::cos(a), 24 + 21 * std::sin(a), 4,
                 ray % 2 ? 0xFFFFF0A0u : 0xFFFFD040u);
    }
    d.rim(0).ellipse(24, 24, 6, 6, 0xC0FFFFFFu);
    d.render(canvas);
    return true;
}

// A five-pointed star, gold unless told otherwise; another colour gets a rim of its own shade.
bool star(Canvas& canvas, const std::map<std::string, std::string>& o) {
    // Gold is decided by the option being absent, not by the final colour. Text that cannot be
    // read as a colour therefore gives the gold fill with a rim shaded from it, not the fixed gold
    // rim.
    const bool gold = option(o, "colour").empty();
    const std::uint32_t colour = colour_option(o, "colour", 0xFFFFD638u);
    Drawing d(24, 24);
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart alternate between radius 11 and 4.5. Starting at -90
        // degrees with the long radius makes one point stand straight up.
        const float a = -kPi / 2 + float(i) * kPi / 5, r = i % 2 ? 4.5f : 11.0f;
        points.push_back({12 + r * std::cos(a), 12.5f + r * std::sin(a)});
    }
    d.rim(1.3f, gold ? 0xFF9A6A08u : shade(colour, 0.55f)).polygon(points, colour);
    d.render(canvas);
    return true;
}

// The fly-catcher's trap seen from the side: two red-lined jaws with pale teeth, hinged at the
// bottom; open=1 parts them wide, open=0 shuts them on what they hold.
bool trap(Canvas& canvas, const std::map<std::string, std::string>& o) {
    // Anything but 0 counts as open, so no value of this option makes the picture fail.
    const bool open = option(o, "open", "1") != "0";
    const std::uint32_t green = colour_option(o, "colour", 0xFF7CB342u);
    Drawing d(80, 64);
    // 0.72 radians is about 41 degrees to each side, so the open jaws stand roughly 82 degrees
    // apart. The shut angle of 0.1 is about 6 degrees, not zero, so two separate jaws can still be
    // seen.
    const float gape = open ? 0.72f : 0.1f;  // half the angle between the jaws, radians
    // Each jaw is a half-lens from the hinge (40, 47) leaning out by `gape` from upright.
    auto jaw = [&](float side) {
        const float a = side * gape;
        // Maps a jaw's own coordinates to the drawing. Multiplying by side flips the outward
        // direction, so one set of curves serves both jaws and a negative across points towards
        // the other jaw. With the trap open, the right jaw's tip, 44 along, comes to about (69,
        // 14).
        auto at = [&](float along, float across) {
            // `along` up the jaw from the hinge, `across` outwards from its inner edge.
            const float ux = std::sin(a), uy = -std::cos(a);
            const float nx = side * std::cos(a), ny = side * std::sin(a);
            return Point{40 + ux * along + nx * across, 47 + uy * along + ny * across};
        };
        std::vector<Point> outer, inner;
        for (int i = 0; i <= 8; ++i) {
            const float t = float(i) / 8;
            // The square root pulls the bulge towards the hinge: the full 22 units are reached at
            // t = 0.25, 11 units up the jaw, and the width is zero at the hinge and at the tip.
            outer.push_back(at(44 * t, 22 * std::sin(kPi * std::sqrt(t))));
        }
        // Runs from the tip back to the hinge, while outer ran from hinge to tip, so joining the
        // two lists walks once round the lobe. In the same direction, the outline would cross
        // itself.
        for (int i = 8; i >= 0; --i) {
            const float t = float(i) / 8;
            inner.push_back(at(44 * t, 3 * std::sin(kPi * t)));
        }
        std::vector<Point> lobe = outer;
        lobe.insert(lobe.end(), inner.begin(), inner.end());
        d.rim(1.6f).polygon(lobe, green);
        std::vector<Point> lining = inner;
        // The lining goes back up from the hinge on the same curve as the outer edge but 8 units
        // deep instead of 22, so it stays within the green lobe.
        for (int i = 0; i <= 8; ++i)
            lining.push_back(at(44 * float(i) / 8, 8 * std::sin(kPi * std::sqrt(float(i) / 8))));
        d.rim(0).polygon(lining, 0xFFC62828u);
        // Seven teeth, leaving out the hinge and the tip. Each slants 3 units towards the tip and
        // stands 8 units out on the inner side, far enough for the teeth of shut jaws to cross.
        for (int i = 1; i < 8; ++i) {
            const Point root = at(44 * float(i) / 8, 0);
            const Point tip = at(44 * float(i) / 8 + 3, -8);
            d.stroke(root.x, root.y, tip.x, tip.y, 1.6f, 0xFFF1F8C8u);
        }
    };
    jaw(-1);
    jaw(1);
    // The hinge is added after both jaws, so it covers the place where their lower ends meet.
    d.rim(1.4f).ellipse(40, 47, 5, 4, shade(green, 0.8f));
    d.render(canvas);
    return true;
}

// The trap's stem with two leaves at its foot.
bool stem(Canvas& canvas) {
    Drawing d(40, 120);
    d.rim(1.4f);
    d.polygon({{20, 112}, {4, 98}, {2, 90}, {12, 94}}, 0xFF558B2Fu);
    d.polygon({{20, 112}, {36, 96}, {38, 86}, {28, 92}}, 0xFF558B2Fu);
    d.stroke(20, 114, 22, 60, 5, 0xFF388E3Cu).stroke(22, 60, 19, 6, 5, 0xFF388E3Cu);
    d.render(canvas);
    return true;
}

// A raised ridge of tilled soil with furrows.
bool mound(Canvas& canvas) {
    Drawing d(160, 48);
    d.rim(1.6f, 0xFF3E2723u).box(4, 10, 156, 44, 16, 0xFF795548u);
    d.rim(0).box(10, 12, 150, 24, 8, 0xFF8D6E63u);
    for (int i = 0; i < 5; ++i) {
        const float x = 24 + float(i) * 28;
        d.stroke(x, 30, x + 14, 30, 2, 0xFF5D4037u);
    }
    d.render(canvas);
    return true;
}

// A meadow flower: pink petals round a yellow heart on a short stalk.
bool flower(Canvas& canvas) {
    Drawing d(32, 40);
    d.rim(1.2f).stroke(16, 38, 16, 18, 2.5f, 0xFF388E3Cu);
    d.polygon({{16, 32}, {6, 26}, {12, 34}}, 0xFF558B2Fu);
    // Five petals 72 degrees apart, the first straight up. The yellow heart is added after them
    // and covers their inner ends.
    for (int petal = 0; petal < 5; ++petal) {
        const float a = -kPi / 2 + float(petal) * 2 * kPi / 5;
        d.ellipse(16 + 7 * std::cos(a), 14 + 7 * std::sin(a), 5.5f, 5.5f, 0xFFEC407Au);
    }
    d.ellipse(16, 14, 4.5f, 4.5f, 0xFFFFD54Fu);
    d.render(canvas);
    return true;
}

// An empty bar in a wooden frame; the bar that fills it is drawn over it.
bool trough(Canvas& canvas) {
    Drawing d(208, 24);
    d.rim(1.6f, 0xFF3E2723u).box(1, 1, 207, 23, 8, 0xFF8D6E63u);
    d.rim(0).box(4, 4, 204, 20, 6, 0xFFEFE6CFu);
    d.render(canvas);
    return true;
}

// --- The farm's harvest and buildings ---

// An apple hanging from its stalk at the top middle, a leaf on the stalk.
bool apple(Canvas& canvas) {
    Drawing d(24, 24);
    d.rim(1.1f, 0xFF4A1010u);
    // Two overlapping ellipses form the body. Because outlines are painted before fills, no line
    // shows where they cross, and a dip is left at the top for the stalk.
    d.ellipse(8.5f, 14.5f, 7, 8, 0xFFD32F2Fu).ellipse(15.5f, 14.5f, 7, 8, 0xFFD32F2Fu);
    d.rim(0).ellipse(7.5f, 12, 2.4f, 3.4f, 0xC0FF9A8Au).ellipse(12, 7.5f, 2.6f, 1.2f, 0xFF8E1B1Bu);
    d.rim(0.9f, 0xFF2A1A0Au).stroke(12, 0.8f, 12.6f, 7.5f, 1.6f, 0xFF6D4C2Eu);
    d.rim(0.8f, 0xFF1B4A14u).polygon({{12.8f, 3}, {17, 0.8f}, {21, 2.2f}, {17, 4.6f}}, 0xFF66BB3Au);
    d.render(canvas);
    return true;
}

// A pear hanging from its stalk at the top middle: a narrow neck over a round bottom.
bool pear(Canvas& canvas) {
    Drawing d(20, 30);
    d.rim(1.1f, 0xFF3A4A10u);
    d.ellipse(10, 11.5f, 4.8f, 6.5f, 0xFFC0CA33u).ellipse(10, 21.5f, 8.2f, 7.8f, 0xFFC0CA33u);
    // Fills the waist between the narrow neck and the round bottom, which would otherwise be
    // pinched where the two ellipses meet.
    d.polygon({{5.4f, 12}, {14.6f, 12}, {17.6f, 20}, {2.4f, 20}}, 0xFFC0CA33u);
    d.rim(0).ellipse(6.5f, 21, 2.2f, 4, 0xC0F4F7A0u).ellipse(13.5f, 25, 3, 2.2f, 0x60E0A020u);
    d.rim(0.9f, 0xFF2A1A0Au).stroke(10, 0.8f, 10.4f, 6.5f, 1.5f, 0xFF6D4C2Eu);
    d.rim(0.8f, 0xFF1B4A14u).polygon({{10.8f, 2.6f}, {14.5f, 0.8f}, {18, 2}, {14.5f, 4}}, 0xFF66BB3Au);
    d.render(canvas);
    return true;
}

// A red barn seen from the front, its wide door open on a dark inside where the harvest piles
// up (the door spans x 18..52 and y 34..66 of the 70 x 70 drawing). level=2 is the larger
// barn: a hayloft window and a weathervane.
bool barn(Canvas& canvas, const std::map<std::string, std::string>& o) {
    const std::string level = option(o, "level", "1");
    // Level is compared as text, so a form such as 02 is refused as well as any other number.
    if (level != "1" && level != "2") return false;
    const bool large = level == "2";
    const std::uint32_t wall = large ? 0xFFA5302Au : 0xFFC0392Bu, roof = 0xFF4E342Eu, trim = 0xFFF5F0E6u;
    Drawing d(70, 70);
    d.rim(1.6f, 0xFF2A1410u);
    if (large) d.stroke(35, 2, 35, 10, 1.6f, 0xFF37474Fu).polygon({{35, 2}, {43, 4}, {35, 6}}, 0xFFFFC107u);
    d.box(6, 26, 64, 68, 1, wall);
    d.polygon({{1, 30}, {35, 7}, {69, 30}, {64, 33}, {35, 13}, {6, 33}}, roof);
    // The roof is only an open chevron, whose inner edge peaks at y 13, while the wall's box
    // begins at y 26. This gable in the wall's colour closes the gap between them.
    d.rim(0).polygon({{9, 30}, {35, 13}, {61, 30}, {61, 33}, {9, 33}}, wall);
    if (large) d.rim(1.2f, 0xFF2A1410u).box(30, 18, 40, 28, 1, 0xFF3E2723u).rim(0);
    else d.ellipse(35, 24, 4, 4, trim).ellipse(35, 24, 2.6f, 2.6f, 0xFF3E2723u);
    // The open door: a white frame round the dark inside, the two leaves swung back.
    d.rim(1.2f, 0xFF2A1410u).box(16, 32, 54, 68, 0, trim);
    // This box is the opening whose span is stated above the function; the two must be changed
    // together. The trim's box around it is 2 units larger at the left, top and right.
    d.rim(0).box(18, 34, 52, 68, 0, 0xFF3B2414u);
    d.rim(1, 0xFF2A1410u).box(8, 36, 16, 67, 0, wall).box(54, 36, 62, 67, 0, wall);
    d.rim(0).stroke(9, 37, 15, 66, 1.2f, trim).stroke(15, 37, 9, 66, 1.2f, trim);
    d.stroke(55, 37, 61, 66, 1.2f, trim).stroke(61, 37, 55, 66, 1.2f, trim);
    d.render(canvas);
    return true;
}

// The harvest that fills a barn's door: apples and pears on golden straw, filling the canvas so
// that it reads at any height it is squeezed to.
bool harvest(Canvas& canvas) {
    Drawing d(34, 32);
    d.box(0, 0, 34, 32, 0, 0xFFE0B040u);
    d.rim(0);
    for (int i = 0; i < 9; ++i) {
        const float x = 2 + float(i) * 4;
        d.stroke(x, 31, x + 2, 1, 0.8f, 0xFFB8862Au);
    }
    d.rim(0.8f, 0xFF3A1A0Au);
    const std::uint32_t red = 0xFFD32F2Fu, green = 0xFFC0CA33u;
    const struct {
        float x, y;
        bool pear;
    } fruit[] = {{6, 26, false},  {15, 27, true}, {25, 26, false}, {31, 27, true}, {10, 18, true},
                 {20, 18, false}, {29, 17, true}, {5, 9, false},   {15, 9, true},  {24, 8, false}};
    for (const auto& f : fruit) {
        // A pear is two ellipses, the neck 1.5 units above the listed point and the bottom 1 below
        // it, so apples and pears can share one list of positions.
        if (f.pear) d.ellipse(f.x, f.y - 1.5f, 2.4f, 3, green).ellipse(f.x, f.y + 1, 3.6f, 3.4f, green);
        else d.ellipse(f.x, f.y, 4.2f, 4, red);
    }
    d.render(canvas);
    return true;
}

// The selling cursor: the normal cursor's leaf, its tip the pointer at the top-left corner, with
// a gold coin beside it.
bool sell_cursor(Canvas& canvas) {
    Drawing d(32, 32);
    d.rim(1.5f, 0xFF143A14u);
    d.stroke(11, 11, 16, 16, 2, 0xFF5A8A2Au);
    d.polygon({{1, 1}, {10, 2.6f}, {16, 7.5f}, {14.4f, 14.4f}, {7.5f, 16}, {2.6f, 10}}, 0xFF5CB84Cu);
    d.rim(0).stroke(2, 2, 13, 13, 1.1f, 0xFF2E7A26u);
    d.rim(1.6f, 0xFF6A4A08u).ellipse(22, 22, 9, 9, 0xFFF2C230u);
    d.rim(0).ellipse(22, 22, 6.5f, 6.5f, 0xFFFFDA55u);
    std::vector<Point> stamp;
    for (int i = 0; i < 10; ++i) {
        const float a = -kPi / 2 + float(i) * kPi / 5, r = i % 2 ? 2 : 4.8f;
        stamp.push_back({22 + r * std::cos(a), 22.4f + r * std::sin(a)});
    }
    d.polygon(stamp, 0xFFC89418u);
    d.render(canvas);
    return true;
}

// --- Rewards and places ---

// A trophy not yet earned stands in plain grey, a shape to earn; an earned one in its colours.
std::uint32_t keepsake_colour(std::uint32_t colour, bool earned) {
    if (earned) return colour;
    const std::uint32_t r = (colour >> 16) & 0xFFu, g = (colour >> 8) & 0xFFu, b = colour & 0xFFu;
    // The result lies between 150 and 213, light but never white, and keeps a little of the
    // difference between tones. The cup's gold 0xFFE8B830 averages 154 and becomes 188, and its
    // darker gold becomes 177, so the shape still reads.
    const std::uint32_t grey = 150 + (r + g + b) / 3 / 4;
    return 0xFF000000u | grey << 16 | grey << 8 | grey;
}

// The return value says whether the option was valid, and earned carries the answer. A missing
// option means earned. Callers must check the return first, since an invalid text also leaves
// earned true.
bool earned_option(const std::map<std::string, std::string>& o, bool& earned) {
    const std::string value = option(o, "earned", "1");
    earned = value != "0";
    return value == "0" || value == "1";
}

// A cup on a stem and a stepped foot, with two handles and a shine.
bool cup(Canvas& canvas, const std::map<std::string, std::string>& o) {
    bool earned = true;
    if (!earned_option(o, earned)) return false;
    const std::uint32_t gold = keepsake_colour(0xFFE8B830u, earned);
    const std::uint32_t dark = keepsake_colour(0xFFB08018u, earned);
    Drawing d(60, 76);
    d.rim(1.6f, earned ? kInk : 0xFF707070u);
    d.stroke(12, 14, 4, 26, 4, gold).stroke(4, 26, 14, 34, 4, gold);
    d.stroke(48, 14, 56, 26, 4, gold).stroke(56, 26, 46, 34, 4, gold);
    d.polygon({{8, 6}, {52, 6}, {46, 34}, {36, 44}, {24, 44}, {14, 34}}, gold);
    d.box(26, 42, 34, 58, 2, dark);
    d.box(16, 58, 44, 64, 2, gold).box(10, 64, 50, 72, 3, dark);
    d.rim(0);
    // The shine is left out for an unearned cup, since its warm tint would break the plain grey.
    if (earned) d.stroke(16, 10, 20, 30, 3, 0xB0FFF4C8u);
    d.ellipse(30, 7, 21, 2.2f, earned ? 0xFF9A6A10u : 0xFF909090u);
    d.render(canvas);
    return true;
}

// A bouquet: round red and yellow blossoms over green leaves, tied with a ribbon.
bool bouquet(Canvas& canvas, const std::map<std::string, std::string>& o) {
    bool earned = true;
    if (!earned_option(o, earned)) return false;
    Drawing d(60, 76);
    d.rim(1.4f, earned ? kInk : 0xFF707070u);
    const std::uint32_t stalk = keepsake_colour(0xFF3E8E3Au, earned);
    d.polygon({{30, 40}, {22, 72}, {38, 72}}, stalk);
    d.polygon({{30, 44}, {8, 30}, {16, 46}}, keepsake_colour(0xFF5AA040u, earned));
    d.polygon({{30, 44}, {52, 30}, {44, 46}}, keepsake_colour(0xFF5AA040u, earned));
    const struct {
        float x, y;
        std::uint32_t colour;
    } blossoms[] = {{18, 24, 0xFFD83838u}, {42, 24, 0xFFF0C020u}, {30, 14, 0xFFE85080u},
                    {24, 34, 0xFFF0C020u}, {36, 34, 0xFFD83838u}, {30, 26, 0xFFF4F0E8u}};
    for (const auto& b : blossoms) d.ellipse(b.x, b.y, 8, 8, keepsake_colour(b.colour, earned));
    d.rim(0);
    // The hearts need a loop of their own after all the blossoms. The last blossom, at (30, 26)
    // with radius 8, reaches half a unit into the hearts of those at (24, 34) and (36, 34), which
    // are 10 units away, and would cover them there.
    for (const auto& b : blossoms) d.ellipse(b.x, b.y, 2.5f, 2.5f, keepsake_colour(0xFFFFE070u, earned));
    d.rim(1.2f, earned ? kInk : 0xFF707070u).box(24, 52, 36, 57, 2, keepsake_colour(0xFF6A5ACDu, earned));
    d.render(canvas);
    return true;
}

// A town house: plastered walls under a red tiled roof with a chimney, a green door, two
// shuttered windows and a box of flowers.
bool house(Canvas& canvas) {
    Drawing d(224, 224);
    d.rim(2.4f);
    d.box(150, 22, 172, 80, 2, 0xFF9A5A40u);  // the chimney, behind the roof
    d.box(22, 100, 202, 220, 3, 0xFFF0DDB0u);
    d.polygon({{2, 108}, {112, 30}, {222, 108}}, 0xFFB84A32u);
    d.rim(0);
    for (int row = 0; row < 3; ++row) {
        const float y = 62 + float(row) * 16;
        // The roof widens by 110 units over its 78 of height from the peak at y 30. At y 62 the
        // half width is 32 * 110 / 78, about 45, and taking off 6 leaves 39, so the tile lines
        // stop short of the edges. A change to the roof's corners must be made here too.
        const float half = (y - 30) * 110 / 78 - 6;  // inside the roof's slopes
        d.stroke(112 - half, y, 112 + half, y, 2, 0xFF8A3222u);
    }
    d.box(22, 100, 202, 108, 0, 0xFFC8B488u);  // the eaves' shadow
    d.rim(2);
    d.box(92, 150, 132, 220, 3, 0xFF3E7A44u);
    d.rim(0).ellipse(124, 186, 3, 3, 0xFFE8C860u);
    // The windows start at 38 and 146 and are 40 wide, which leaves 34 units between each and the
    // house's middle at x 112. Panes, shutters and flower box are all placed from x, so a window
    // moves as one.
    for (const float x : {38.0f, 146.0f}) {
        d.rim(2).box(x, 128, x + 40, 168, 2, 0xFF9CCBE8u);
        d.rim(0).stroke(x + 20, 128, x + 20, 168, 2.5f, 0xFFF8F4E8u).stroke(x, 148, x + 40, 148, 2.5f, 0xFFF8F4E8u);
        d.rim(1.6f).box(x - 10, 126, x - 1, 170, 1, 0xFF4A8A52u).box(x + 41, 126, x + 50, 170, 1, 0xFF4A8A52u);
        d.box(x - 4, 168, x + 44, 178, 2, 0xFF8A5A30u);
        for (int f = 0; f < 4; ++f) d.ellipse(x + 4 + float(f) * 11, 166, 4, 4, f % 2 ? 0xFFEC407Au : 0xFFFFD54Fu);
    }
    d.rim(0).ellipse(161, 16, 9, 6, 0xB0E8E8E8u).ellipse(170, 6, 7, 5, 0x90E8E8E8u);
    d.render(canvas);
    return true;
}

// The travelling shop's balloon: a striped envelope, its ropes and a basket of wares.
bool balloon(Canvas& canvas, const std::map<std::string, std::string>& o) {
    const bool lit = option(o, "lit", "0") == "1";
    const std::uint32_t red = lit ? 0xFFFF6A5Au : 0xFFD84A3Au;
    const std::uint32_t cream = lit ? 0xFFFFF8D8u : 0xFFF4E6B8u;
    Drawing d(40, 50);
    d.rim(1.2f);
    d.stroke(9, 27, 15, 40, 1, 0xFF6A4A2Au).stroke(31, 27, 25, 40, 1, 0xFF6A4A2Au);
    d.ellipse(20, 15, 16, 14.5f, red);
    // Narrower ellipses on the same centre leave strips of the wider ones showing at the sides.
    // Three of them make five bands: red, cream, red, cream, red.
    d.rim(0).ellipse(20, 15, 9, 14, cream).ellipse(20, 15, 3, 13.5f, red);
    d.rim(1.2f).polygon({{8, 24}, {32, 24}, {24, 30}, {16, 30}}, red);
    d.box(13, 39, 27, 48, 2, lit ? 0xFFC08A4Au : 0xFFA0703Au);
    d.rim(0).ellipse(16.5f, 38.5f, 2.5f, 2.5f, 0xFFE85050u).ellipse(21.5f, 38, 2.5f, 2.5f, 0xFF7CC050u);
    d.stroke(14, 43, 26, 43, 1, 0xFF6A4020u);
    d.render(canvas);
    return true;
}

// A soft shadow on the ground.
bool shadow(Canvas& canvas) {
    Drawing d(32, 8);
    // Two clear layers add up in the middle: alpha 0x50 is about 0.31 and 0x30 about 0.19,
    // together about 0.44. The shadow so gets softer towards its edge.
    d.ellipse(16, 4, 15, 3.5f, 0x50000000u).ellipse(16, 4, 10, 2.5f, 0x30000000u);
    d.render(canvas);
    return true;
}

// A little flag on a pole, waving over an open town.
bool pennant(Canvas& canvas, const std::map<std::string, std::string>& o) {
    const std::uint32_t colour = colour_option(o, "colour", 0xFF3F7FD0u);
    Drawing d(16, 24);
    d.rim(1).stroke(3, 2, 3, 23, 1.6f, 0xFF6A4A2Au);
    d.polygon({{4, 2}, {15, 6}, {4, 11}}, colour);
    d.render(canvas);
    return true;
}

// The round plate of a skill or perk to choose: parchment in a wooden ring; the chosen one
// glows in a thick green-gold ring.
bool slot(Canvas& canvas, const std::map<std::string, std::string>& o) {
    const std::string state = option(o, "state", "normal");
    if (state != "normal" && state != "active" && state != "selected" && state != "checked") return false;
    const std::uint32_t face = state == "active" ? 0xFFFFF6DCu : state == "selected" ? 0xFFE8D8B0u : 0xFFF6EACAu;
    Drawing d(80, 80);
    if (state == "checked") {
        // The chosen plate is built from the outside in: a half-clear glow, a green disc of radius
        // 36, gold of 31, then the face. The face shrinks from 29 to 27 here, which leaves a gold
        // ring 4 units wide.
        d.ellipse(40, 40, 39.5f, 39.5f, 0x80F0C020u);
        d.rim(1.6f).ellipse(40, 40, 36, 36, 0xFF58A040u);
        d.rim(0).ellipse(40, 40, 31, 31, 0xFFF0C020u);
    } else {
        d.rim(1.6f, 0xFF5A3C1Au).ellipse(40, 40, 34, 34, 0xFF9A6A3Au);
    }
    d.rim(0).ellipse(40, 40, state == "checked" ? 27 : 29, state == "checked" ? 27 : 29, face);
    d.render(canvas);
    return true;
}

// --- The water tank, the bouquet shop's tent and gauge, the field's prizes ---

// A water tank: a wooden barrel with iron hoops and a tap, a glass gauge down its front where
// the water shows (the gauge spans x 22..38 and y 14..70 of the 60 x 80 drawing). level=2 is
// the larger tank: darker wood, a third hoop and a lid.
bool tank(Canvas& canvas, const std::map<std::string, std::string>& o) {
    const std::string level = option(o, "level", "1");
    if (level != "1" && level != "2") return false;
    const bool large = level == "2";
    const std::uint32_t wood = large ? 0xFF8A5A32u : 0xFFA8703Cu, iron = 0xFF4A4F55u;
    Drawing d(60, 80);
    d.rim(1.6f, 0xFF2A1A10u);
    d.ellipse(30, 44, 28, 36, wood);
    d.box(6, 8, 54, 78, 6, wood);
    d.rim(0);
    for (const float x : {14.0f, 46.0f}) d.stroke(x, 10, x, 76, 1.2f, shade(wood, 0.7f));
    d.ellipse(30, 8, 24, 5, large ? 0xFF6A4222u : 0xFF3A5A80u);
    d.rim(1.2f, 0xFF1E2226u);
    // Both arms are written as vectors because a conditional expression needs one common type, and
    // the two lists differ in length. The range loop keeps the chosen vector alive until it ends.
    for (const float y : large ? std::vector<float>{18, 44, 70} : std::vector<float>{20, 68})
        d.box(4, y - 2.5f, 56, y + 2.5f, 2, iron);
    // The lid is added after the dark mouth of the barrel and lies over it; the smaller tank keeps
    // its mouth in view.
    if (large) d.ellipse(30, 7, 25, 5, shade(wood, 0.85f)).box(27, 1, 33, 6, 2, iron);
    // The gauge: a dark slot behind glass, framed in iron.
    d.box(20, 12, 40, 72, 4, iron);
    // The slot whose span is stated above the function, set 2 units inside its iron frame. It
    // comes after the hoops, which would otherwise run across the glass.
    d.rim(0).box(22, 14, 38, 70, 3, 0xFF263238u);
    d.stroke(24.5f, 17, 24.5f, 66, 1.2f, 0x50FFFFFFu);
    d.rim(1.2f, 0xFF1E2226u).box(42, 60, 52, 65, 1.5f, 0xFF90A4AEu).box(48, 62, 52, 70, 1.5f, 0xFF90A4AEu);
    d.render(canvas);
    return true;
}

// The water in a tank's gauge: blue, lighter at its top, with bubbles; it fills its canvas so
// that it reads at any height it is squeezed to.
bool water(Canvas& canvas) {
    Drawing d(16, 56);
    d.box(0, 0, 16, 56, 3, 0xFF2F80D8u);
    d.box(0, 0, 16, 4, 2, 0xFF7FC0F4u);
    d.ellipse(5, 40, 1.6f, 1.6f, 0xB0D8F0FFu).ellipse(10, 26, 1.2f, 1.2f, 0xB0D8F0FFu);
    d.ellipse(6, 14, 1, 1, 0xB0D8F0FFu).stroke(12.5f, 8, 12.5f, 50, 1.4f, 0x40FFFFFFu);
    d.render(canvas);
    return true;
}

// A well: a round wall of grey stones under a shingled roof on two posts, its bucket hanging from
// the crank's rope. An arched opening in the wall's front shows the shaft, where the water
// shows (the opening spans x 22..42 and y 42..60 of the 64 x 64 drawing).
bool well(Canvas& canvas) {
    const std::uint32_t wood = 0xFF8A5A32u, stone = 0xFF9A9A94u, roof = 0xFF9A3A24u;
    Drawing d(64, 64);
    d.rim(1.4f, 0xFF2A1E14u);
    d.box(12, 12, 16, 44, 1.5f, wood).box(48, 12, 52, 44, 1.5f, wood);
    d.stroke(14, 24, 50, 24, 2.4f, shade(wood, 0.8f)).stroke(50, 24, 56, 28, 1.8f, shade(wood, 0.8f));
    d.rim(0).stroke(32, 25, 32, 31, 0.8f, 0xFFC8B48Au);
    d.rim(1.2f, 0xFF2A1E14u).polygon({{26, 31}, {38, 31}, {36.5f, 38}, {27.5f, 38}}, 0xFFA8703Cu);
    d.rim(1.4f, 0xFF2A1E14u).polygon({{32, 2}, {60, 16}, {56, 19}, {32, 7}, {8, 19}, {4, 16}}, roof);
    // Closes the chevron above it into a full gable, in a darker shade that reads as the roof's
    // underside.
    d.polygon({{32, 7}, {56, 19}, {8, 19}}, shade(roof, 0.75f));
    // The wall: a drum of stones with the shaft's dark mouth on top.
    d.box(8, 40, 56, 62, 3, stone);
    // The top of the wall is painted over the bucket, whose lower part, from about y 34 down,
    // disappears behind it. Moving this above the bucket would make the bucket hang in front of
    // the well.
    d.ellipse(32, 40, 24, 6, shade(stone, 1.15f));
    d.rim(0).ellipse(32, 40, 19.5f, 3.8f, 0xFF1E2A33u);
    for (int row = 0; row < 3; ++row) {
        const float y = 47.0f + 6.0f * float(row);
        d.stroke(9, y, 55, y, 0.8f, shade(stone, 0.7f));
        // The middle row's joints start at 14 and the others at 20, with 12 units between joints,
        // so each row is shifted by half a stone. The first row's joints begin 1.5 units lower
        // than the spacing alone would put them, nearer the rounded top of the wall.
        for (float x = row % 2 ? 14.0f : 20.0f; x < 54.0f; x += 12.0f)
            d.stroke(x, y - 6 + (row == 0 ? 1.5f : 0.0f), x, y, 0.8f, shade(stone, 0.7f));
    }
    // The arch's surround is 1 unit larger than the opening on each side. Both are added after the
    // stones, so the joints stop at the arch.
    d.rim(1.2f, 0xFF3A3A36u).box(21, 41, 43, 61, 7, shade(stone, 0.85f));
    d.rim(0).box(22, 42, 42, 60, 6.5f, 0xFF1E2A33u);
    d.render(canvas);
    return true;
}

// The water in a well's opening: blue, lighter at its top, filling its canvas.
bool well_water(Canvas& canvas) {
    Drawing d(20, 18);
    d.box(0, 0, 20, 18, 2, 0xFF2F80D8u);
    d.box(0, 0, 20, 3, 1.5f, 0xFF7FC0F4u);
    d.ellipse(6, 11, 1.4f, 1.4f, 0xB0D8F0FFu).ellipse(13, 7, 1, 1, 0xB0D8F0FFu);
    d.render(canvas);
    return true;
}

// The bouquet shop's tent: an awning in stripes of `colour` and cream with a scalloped edge
// over two poles, a counter of potted flowers and a flag on its peak.
bool tent(Canvas& canvas, const std::map<std::string, std::string>& o) {
    const std::uint32_t colour = colour_option(o, "colour", 0xFFD04040u);
    const std::uint32_t cream = 0xFFF6ECD6u, pole = 0xFF7A5230u;
    Drawing d(200, 180);
    d.rim(2);
    d.stroke(100, 4, 100, 30, 2.5f, pole).polygon({{101, 5}, {122, 11}, {101, 18}}, colour);
    d.box(20, 70, 30, 176, 2, pole).box(170, 70, 180, 176, 2, pole);
    d.box(28, 80, 172, 132, 0, 0xFF4A3020u);  // the shade under the awning
    d.box(14, 128, 186, 176, 4, 0xFFB07A48u);
    d.rim(0);
    for (int plank = 1; plank < 3; ++plank) {
        const float y = 128 + float(plank) * 16;
        d.stroke(18, y, 182, y, 1.4f, 0xFF8A5A30u);
    }
    // Potted flowers on the counter.
    d.rim(1.4f);
    for (int pot = 0; pot < 4; ++pot) {
        const float x = 46 + float(pot) * 36;
        const std::uint32_t bloom = pot % 2 ? 0xFFFFD54Fu : 0xFFEC407Au;
        d.stroke(x, 122, x, 104, 2, 0xFF388E3Cu);
        d.ellipse(x - 6, 102, 5, 5, bloom).ellipse(x + 6, 102, 5, 5, bloom).ellipse(x, 96, 5, 5, bloom);
        d.ellipse(x, 104, 5, 5, bloom);
        // The pot comes after the stalk, whose foot at y 122 is hidden behind the pot's upper edge
        // at 118.
        d.polygon({{x - 9, 118}, {x + 9, 118}, {x + 7, 130}, {x - 7, 130}}, 0xFFC0603Au);
    }
    // The awning: a roof of stripes and a valance of scallops.
    d.rim(2).polygon({{6, 72}, {100, 26}, {194, 72}}, cream);
    d.rim(0);
    // The awning's 188 units, from x 6 to 194, are split into eight stripes of 23.5. The even ones
    // are painted as wedges up to the peak, and the odd ones are the cream already beneath.
    for (int stripe = 0; stripe < 8; stripe += 2) {
        const float x0 = 6 + float(stripe) * 23.5f, x1 = x0 + 23.5f;
        d.polygon({{100, 26}, {x0, 72}, {x1, 72}}, colour);
    }
    d.rim(2);
    for (int scallop = 0; scallop < 8; ++scallop) {
        const float x = 17.75f + float(scallop) * 23.5f;
        // Each scallop is centred under its stripe and takes the same turn of colour: stripe 2
        // runs from 53 to 76.5 and scallop 2 is centred on 64.75.
        d.ellipse(x, 80, 11.75f, 10, scallop % 2 ? cream : colour);
    }
    // The band covers the upper halves of the scallop ellipses, leaving the rounded lower halves
    // to hang below y 80. It starts out plain cream, and the loop below puts the coloured stripes
    // back over it.
    d.rim(0).box(6, 70, 194, 80, 0, cream);
    for (int stripe = 0; stripe < 8; stripe += 2) {
        const float x = 6 + float(stripe) * 23.5f;
        d.box(x, 70, x + 23.5f, 80, 0, colour);
    }
    d.render(canvas);
    return true;
}

// The bouquet shop's level board: a wooden sign with an empty groove where the level's bar runs
// (x 10..190, y 30..50 of the 200 x 100 drawing); done=1 gilds the board and fills the groove
// with gold.
bool board(Canvas& canvas, const std::map<std::string, std::string>& o) {
    const std::string done = option(o, "done", "0");
    if (done != "0" && done != "1") return false;
    const bool gilded = done == "1";
    const std::uint32_t face = gilded ? 0xFFE8B830u : 0xFFB07A48u;
    Drawing d(200, 100);
    d.rim(2, gilded ? 0xFF6A4A08u : 0xFF3E2414u).box(2, 14, 198, 98, 8, face);
    d.rim(0).box(8, 20, 192, 92, 6, shade(face, 1.12f));
    for (const float y : {62.0f, 78.0f}) d.stroke(14, y, 186, y, 1.2f, shade(face, 0.8f));
    d.rim(1.6f, gilded ? 0xFF6A4A08u : 0xFF3E2414u).box(8, 28, 192, 52, 6, shade(face, 0.6f));
    // The groove whose span is stated above the function. It lies 2 units inside its darker frame,
    // and both have to move together if the bar's place changes.
    d.rim(0).box(10, 30, 190, 50, 5, gilded ? 0xFFFFD84Au : 0xFF3E2A1Cu);
    if (gilded) d.stroke(18, 34, 182, 34, 2.5f, 0xB0FFF8D0u);
    // Two nails that hold the sign.
    d.rim(1, 0xFF2A1A10u).ellipse(14, 22, 2.4f, 2.4f, 0xFF9E9E9Eu).ellipse(186, 22, 2.4f, 2.4f, 0xFF9E9E9Eu);
    d.render(canvas);
    return true;
}

// A bar that fills its canvas: rounded ends, a lighter upper half and a shine.
bool bar(Canvas& canvas, const std::map<std::string, std::string>& o) {
    const std::uint32_t colour = colour_option(o, "colour", 0xFF43A047u);
    Drawing d(180, 20);
    d.box(0, 0, 180, 20, 8, colour);
    d.box(2, 2, 178, 10, 5, shade(colour, 1.3f));
    d.stroke(8, 5, 172, 5, 1.5f, 0x90FFFFFFu);
    d.render(canvas);
    return true;
}

// Three flower heads in a row, red, yellow and pink, with leaves.
bool flowers(Canvas& canvas) {
    Drawing d(60, 30);
    d.rim(1.2f);
    d.polygon({{4, 28}, {30, 18}, {56, 28}}, 0xFF558B2Fu);
    const std::uint32_t blooms[] = {0xFFE53935u, 0xFFFFCA28u, 0xFFEC407Au};
    for (int i = 0; i < 3; ++i) {
        const float cx = 12 + float(i) * 18, cy = i == 1 ? 12.0f : 15.0f;
        for (int petal = 0; petal < 5; ++petal) {
            const float a = -kPi / 2 + float(petal) * 2 * kPi / 5;
            d.ellipse(cx + 5 * std::cos(a), cy + 5 * std::sin(a), 4, 4, blooms[i]);
        }
    }
    d.rim(0);
    for (int i = 0; i < 3; ++i) d.ellipse(12 + float(i) * 18, i == 1 ? 12.0f : 15.0f, 3, 3, 0xFFFFF59Du);
    d.render(canvas);
    return true;
}

// A level's medal: a disc hanging by its ring from a blue ribbon, bronze, silver or gold by rank,
// its dark edge and lighter face stamped with as many stars as its rank; a margin all round, so
// no frame it is shown in cuts it.
bool medal(Canvas& canvas, const std::map<std::string, std::string>& o) {
    const std::string rank = option(o, "rank", "1");
    if (rank != "1" && rank != "2" && rank != "3") return false;
    // The check above leaves only the one-character texts 1, 2 and 3, so this single digit is the
    // whole number, and the loop below stamps at most three stars.
    const int stars = rank[0] - '0';
    const std::uint32_t metal = stars == 1 ? 0xFFCD7F32u : stars == 2 ? 0xFFC8CCD0u : 0xFFF2C230u;
    constexpr float kCx = 24, kCy = 30.5f;
    Drawing d(48, 48);
    d.rim(1.2f, 0xFF1C2F5Au);
    d.polygon({{11, 3}, {20, 3}, {27, 20}, {19, 20}}, 0xFF2F5AA8u);
    d.polygon({{37, 3}, {28, 3}, {21, 20}, {29, 20}}, 0xFF3F6FC0u);
    d.rim(1, shade(metal, 0.45f)).box(20.5f, 17, 27.5f, 21, 1.5f, shade(metal, 0.85f));
    d.rim(1.4f, shade(metal, 0.45f)).ellipse(kCx, kCy, 13, 13, metal);
    d.rim(0).ellipse(kCx, kCy, 10, 10, shade(metal, 1.15f));
    d.ellipse(kCx - 5, kCy - 5.5f, 2.6f, 1.5f, 0xA0FFFFFFu);
    for (int s = 0; s < stars; ++s) {
        // Centres the row on the disc with 7 units between stars. Three stars fall at x 17, 24 and
        // 31, two at 20.5 and 27.5, and one at 24.
        const float sx = kCx + (float(s) - float(stars - 1) / 2) * 7;
        std::vector<Point> points;
        for (int i = 0; i < 10; ++i) {
            const float a = -kPi / 2 + float(i) * kPi / 5, r = i % 2 ? 1.5f : 3.6f;
            points.push_back({sx + r * std::cos(a), kCy + 0.5f + r * std::sin(a)});
        }
        d.polygon(points, shade(metal, 0.6f));
    }
    d.render(canvas);
    return true;
}

// A little heap of gold coins, the top one showing its face.
bool coins(Canvas& canvas) {
    Drawing d(20, 16);
    d.rim(0.9f, 0xFF6A4A08u);
    d.ellipse(6, 12, 5, 2.6f, 0xFFD8A820u).ellipse(14, 12.5f, 5, 2.6f, 0xFFD8A820u);
    d.ellipse(10, 10, 5, 2.6f, 0xFFE8B830u);
    d.ellipse(10, 6.5f, 5.6f, 5.6f, 0xFFF2C230u);
    d.rim(0).ellipse(10, 6.5f, 3.8f, 3.8f, 0xFFFFDA55u).stroke(10, 4.2f, 10, 8.8f, 1.2f, 0xFFC89418u);
    d.render(canvas);
    return true;
}

// A drop of water: round at the bottom, pointed at the top, with a shine.
bool drop(Canvas& canvas) {
    Drawing d(16, 20);
    d.rim(1, 0xFF15457Au);
    // At y 11 the round part is about 5.9 units wide to each side and the point's base 5.6. The
    // base so stays within the circle, and the outline runs on without a step.
    d.ellipse(8, 13, 6.2f, 6.2f, 0xFF3C8CDCu).polygon({{8, 1}, {13.6f, 11}, {2.4f, 11}}, 0xFF3C8CDCu);
    d.rim(0).ellipse(5.6f, 13, 1.6f, 2.8f, 0xC0D8F0FFu);
    d.render(canvas);
    return true;
}

}  // namespace

// Records the shape without painting it. In an ellipse a and b are the centre, and c and d the
// radii. The rim in force now is copied in, so later calls to rim do not change this shape.
Drawing& Drawing::ellipse(float cx, float cy, float rx, float ry, std::uint32_t colour) {
    shapes_.push_back({Kind::ellipse, cx, cy, rx, ry, 0, {}, colour, rim_, rim_colour_});
    return *this;
}

// Here a, b and c, d are the upper left and lower right corners and e is the corner radius. inside
// and bounds rely on this order, with x0 below x1 and y0 below y1.
Drawing& Drawing::box(float x0, float y0, float x1, float y1, float radius, std::uint32_t colour) {
    shapes_.push_back({Kind::box, x0, y0, x1, y1, radius, {}, colour, rim_, rim_colour_});
    return *this;
}

// The outline closes by itself from the last point to the first, so the first need not be
// repeated. The five numbers stay unused for this kind.
Drawing& Drawing::polygon(std::vector<Point> points, std::uint32_t colour) {
    shapes_.push_back({Kind::polygon, 0, 0, 0, 0, 0, std::move(points), colour, rim_, rim_colour_});
    return *this;
}

// In a stroke a to d are the two ends and e is the full width; inside and bounds halve it. The
// round ends reach half the width beyond the given points.
Drawing& Drawing::stroke(float x0, float y0, float x1, float y1, float width, std::uint32_t colour) {
    shapes_.push_back({Kind::stroke, x0, y0, x1, y1, width, {}, colour, rim_, rim_colour_});
    return *this;
}

// Sets the outline for the shapes added from now on, until the next call; earlier shapes keep
// theirs. Width and colour are replaced together. A width of 0 means no outline, since render
// skips those shapes in its first pass.
Drawing& Drawing::rim(float width, std::uint32_t colour) {
    rim_ = width;
    rim_colour_ = colour;
    return *this;
}

// Tests one point, in the drawing's units, against a shape widened by grow. Fills pass 0 and
// outlines pass the rim's width, so an outline is a larger solid copy of the shape, not a hollow
// ring.
bool Drawing::inside(const Shape& s, float x, float y, float grow) {
    switch (s.kind) {
    case Kind::ellipse: {
        const float dx = (x - s.a) / (s.c + grow), dy = (y - s.b) / (s.d + grow);
        return dx * dx + dy * dy <= 1.0f;
    }
    case Kind::box: {
        // A radius larger than half the shorter side would turn the inner rectangle inside out, so
        // it is cut down to that; a box with a very large radius ends as a pill.
        const float r = std::min({s.e, (s.c - s.a) / 2, (s.d - s.b) / 2});
        // Measures how far the point lies beyond a rectangle shrunk by r, then allows r plus grow.
        // In a 10 x 10 box with radius 2, the point (9.5, 9.5) is 1.5 beyond on both axes: 4.5 is
        // more than 4, so the corner is cut off there.
        const float qx = std::max(std::abs(x - (s.a + s.c) / 2) - ((s.c - s.a) / 2 - r), 0.0f);
        const float qy = std::max(std::abs(y - (s.b + s.d) / 2) - ((s.d - s.b) / 2 - r), 0.0f);
        return qx * qx + qy * qy <= (r + grow) * (r + grow);
    }
    case Kind::polygon: {
        bool in = false;
        const std::size_t n = s.points.size();
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const Point& p = s.points[i];
            const Point& q = s.points[j];
            // Counts the edges that a line to the right of the point crosses; an odd count is
            // inside. The first test passes only if the ends lie on different sides of y, so p.y
            // and q.y differ and the division is never by zero. A corner shared by two edges is
            // not counted twice.
            if ((p.y > y) != (q.y > y) && x < (q.x - p.x) * (y - p.y) / (q.y - p.y) + p.x) in = !in;
            // A polygon has no radius to enlarge, so its outline takes in points within grow of an
            // edge, which also rounds the outline's corners. For a fill, grow is 0 and this slower
            // distance test is skipped.
            if (grow > 0 && segment_distance(x, y, p.x, p.y, q.x, q.y) <= grow) return true;
        }
        return in;
    }
    case Kind::stroke: return segment_distance(x, y, s.a, s.b, s.c, s.d) <= s.e / 2 + grow;
    }
    return false;
}

// Gives the upright rectangle around a shape widened by grow. It must hold each point that inside
// accepts for the same grow, since paint samples no others; a change to a shape's reach has to be
// made in both.
void Drawing::bounds(const Shape& s, float grow, float& low_u, float& low_v, float& high_u, float& high_v) {
    switch (s.kind) {
    case Kind::ellipse:
        low_u = s.a - s.c - grow, high_u = s.a + s.c + grow, low_v = s.b - s.d - grow, high_v = s.b + s.d + grow;
        return;
    case Kind::box: low_u = s.a - grow, high_u = s.c + grow, low_v = s.b - grow, high_v = s.d + grow; return;
    case Kind::polygon:
        // Starts inside out, with the lows huge and the highs hugely negative, so the first point
        // sets all four limits.
        low_u = low_v = 1e30f;
        high_u = high_v = -1e30f;
        for (const Point& p : s.points) {
            low_u = std::min(low_u, p.x - grow), high_u = std::max(high_u, p.x + grow);
            low_v = std::min(low_v, p.y - grow), high_v = std::max(high_v, p.y + grow);
        }
        return;
    case Kind::stroke: {
        const float reach = s.e / 2 + grow;
        low_u = std::min(s.a, s.c) - reach, high_u = std::max(s.a, s.c) + reach;
        low_v = std::min(s.b, s.d) - reach, high_v = std::max(s.b, s.d) + reach;
        return;
    }
    }
}

void Drawing::paint(Canvas& canvas, const Shape& shape, bool as_rim) const {
    // The smaller ratio fits the whole drawing without stretching it, and left and top split the
    // remaining space. An 80 x 64 drawing on a 160 x 160 canvas gets scale 2 and a margin of 16
    // above and below. Rims are in drawing units too, so they grow with the picture.
    const float scale = std::min(float(canvas.width) / width_, float(canvas.height) / height_);
    const float left = (float(canvas.width) - width_ * scale) / 2;
    const float top = (float(canvas.height) - height_ * scale) / 2;
    const float cosine = std::cos(turn_), sine = std::sin(turn_);
    const float grow = as_rim ? shape.rim : 0.0f;
    // Only the pixels under the shape's bounds (turned and mirrored as the samples are) are
    // sampled: a large picture of many small shapes is drawn in a moment.
    float low_u = 0, low_v = 0, high_u = 0, high_v = 0;
    bounds(shape, grow, low_u, low_v, high_u, high_v);
    // Starts inside out so that the corners can only widen it. A shape wholly off the canvas ends
    // with x0 equal to x1, or y0 equal to y1, after the limits below, and its loops do not run.
    int x0 = canvas.width, y0 = canvas.height, x1 = 0, y1 = 0;
    for (const Point& corner :
         {Point{low_u, low_v}, Point{high_u, low_v}, Point{low_u, high_v}, Point{high_u, high_v}}) {
        const float cx_units = corner.x + shift_x_, cy_units = corner.y + shift_y_;
        // Carries the corners forwards: shift, then mirror, then turn, then scale. The sampling
        // loop undoes the same steps in reverse order, so a change to one has to be matched in the
        // other, or parts of shapes will be cut off.
        const float tu = mirror_ ? width_ / 2 - cx_units : cx_units - width_ / 2, tv = cy_units - height_ / 2;
        const float u = tu * cosine - tv * sine, v = tu * sine + tv * cosine;
        const float cx = (u + width_ / 2) * scale + left, cy = (v + height_ / 2) * scale + top;
        // One more pixel on each side absorbs rounding in the turn and scale, which could
        // otherwise shave a shape's edge.
        x0 = std::min(x0, int(std::floor(cx)) - 1);
        y0 = std::min(y0, int(std::floor(cy)) - 1);
        x1 = std::max(x1, int(std::ceil(cx)) + 1);
        y1 = std::max(y1, int(std::ceil(cy)) + 1);
    }
    // Holds the range to the canvas, which keeps the pixel index in the inner loop within bounds
    // for shapes that reach past an edge.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, canvas.width);
    y1 = std::min(y1, canvas.height);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // The canvas sample in the drawing's units, turned back about the middle.
                    float u = (float(x) + (float(sx) + 0.5f) / kSamples - left) / scale - width_ / 2;
                    float v = (float(y) + (float(sy) + 0.5f) / kSamples - top) / scale - height_ / 2;
                    // The opposite rotation to the one used for the corners: the sine has changed
                    // sign. Turning the sample back lets inside work on the untouched shape.
                    const float tu = u * cosine + v * sine, tv = -u * sine + v * cosine;
                    u = (mirror_ ? -tu : tu) + width_ / 2;
                    v = tv + height_ / 2;
                    if (inside(shape, u - shift_x_, v - shift_y_, grow)) ++hits;
                }
            }
            if (hits)
                blend(canvas.pixels[std::size_t(y) * std::size_t(canvas.width) + std::size_t(x)],
                      as_rim ? shape.rim_colour : shape.colour, float(hits) / float(kSamples * kSamples));
        }
    }
}

// Gives code outside the unnamed namespace the same shade as the drawings here use, without
// exposing the helper itself.
std::uint32_t shaded(std::uint32_t colour, float amount) { return shade(colour, amount); }

void Drawing::render(Canvas& canvas) const {
    // Outlines of the whole drawing go first, then the fills in order. Where shapes overlap, the
    // later fills hide the outlines between them, so several shapes read as one figure. It also
    // means an outline shows only where no opaque fill lies on it; a shape set wholly inside an
    // earlier fill has to stand out by colour. A half-clear fill lets its own outline colour show
    // through.
    for (const Shape& shape : shapes_) {
        if (shape.rim > 0) paint(canvas, shape, true);
    }
    for (const Shape& shape : shapes_) paint(canvas, shape, false);
}

// Renders the letters once into a separate coverage map, then builds rim and letters from it pixel
// by pixel. The canvas is blended onto, not cleared, so words can lie over a picture that is
// already there.
bool draw_words(Canvas& canvas, const std::string& words, int pixel_height, std::uint32_t colour,
                std::uint32_t rim_colour, int rim) {
    platform::font::FontDescription description;
    description.face = "DejaVu Sans";
    description.pixelHeight = pixel_height;
    description.bold = true;
    const std::unique_ptr<platform::font::SystemFont> font = platform::font::SystemFont::Create(description);
    // Without a font nothing has been painted yet, and the caller gets false as for an unknown
    // picture.
    if (!font) return false;
    const std::u16string text(words.begin(), words.end());
    const int w = canvas.width, h = canvas.height;
    // One byte per canvas pixel, starting at zero. The rim reads neighbouring pixels, so the
    // letters must all be in this map before the loops below begin; painting goes to the canvas
    // and does not disturb it.
    std::vector<std::uint8_t> coverage(std::size_t(w) * std::size_t(h), 0);
    int x = (w - font->TextWidth(text)) / 2;
    const int y = (h - font->Height()) / 2;
    for (char16_t c : text) {
        font->RenderChar(c, x, y, coverage.data(), w, h, w);
        x += font->CharWidth(c);
    }
    // The rim: the letters' coverage spread by `rim` pixels, under the letters.
    for (int py = 0; py < h; ++py) {
        for (int px = 0; px < w; ++px) {
            int spread = 0;
            for (int dy = -rim; dy <= rim; ++dy) {
                for (int dx = -rim; dx <= rim; ++dx) {
                    const int qx = px + dx, qy = py + dy;
                    // Neighbours off the canvas are skipped, and so are those outside a circle,
                    // which keeps the rim's corners round. The added rim makes the radius about
                    // half a pixel larger: with rim 2 the limit is 6, so (2, 1) at 5 counts and
                    // (2, 2) at 8 does not.
                    if (qx < 0 || qy < 0 || qx >= w || qy >= h || dx * dx + dy * dy > rim * rim + rim) continue;
                    spread = std::max<int>(spread, coverage[std::size_t(qy) * std::size_t(w) + std::size_t(qx)]);
                }
            }
            std::uint32_t& pixel = canvas.pixels[std::size_t(py) * std::size_t(w) + std::size_t(px)];
            // The rim is blended before the letter at each pixel, so a letter's soft edge fades
            // into the rim's colour and not into the background.
            if (spread) blend(pixel, rim_colour, float(spread) / 255.0f);
            const int own = coverage[std::size_t(py) * std::size_t(w) + std::size_t(px)];
            // A light top fading to the colour below: painted letters.
            const std::uint32_t lit = shade(colour, 1.0f + 0.35f * float(h - py) / float(h));
            if (own) blend(pixel, lit, float(own) / 255.0f);
        }
    }
    return true;
}

// Finds the drawing for a name and passes on its answer. False covers an unknown name, an option
// value the drawing refuses, an empty canvas and a missing font. A name matched here returns at
// once, so a refused option is not tried against the other sets below.
bool draw_named(Canvas& canvas, const std::string& name, const std::map<std::string, std::string>& options) {
    // An empty canvas would make the scale in paint zero, and the sampling divides by it.
    if (canvas.width <= 0 || canvas.height <= 0) return false;
    if (name == "person") return person(canvas, options);
    if (name == "face") return face(canvas, options);
    if (name == "mouth") return mouth(canvas);
    if (name == "ant" || name == "king" || name == "beetle" || name == "ladybird" || name == "gnat" || name == "moth" ||
        name == "helper")
        return pest(canvas, name, options);
    if (name == "can") return golden_can(canvas);
    if (name == "wings") return wings(canvas);
    if (name == "sun") return sun(canvas);
    if (name == "sky") return sky(canvas);
    if (name == "cloud") return cloud(canvas);
    if (name == "leaf") return leaf(canvas);
    if (name == "envelope") return envelope(canvas);
    if (name == "seal") return seal(canvas);
    if (name == "card") return card(canvas);
    if (name == "burst") return burst(canvas);
    if (name == "star") return star(canvas, options);
    if (name == "trap") return trap(canvas, options);
    if (name == "stem") return stem(canvas);
    if (name == "mound") return mound(canvas);
    if (name == "flower") return flower(canvas);
    if (name == "trough") return trough(canvas);
    if (name == "apple") return apple(canvas);
    if (name == "pear") return pear(canvas);
    if (name == "barn") return barn(canvas, options);
    if (name == "harvest") return harvest(canvas);
    if (name == "sell_cursor") return sell_cursor(canvas);
    if (name == "cup") return cup(canvas, options);
    if (name == "bouquet") return bouquet(canvas, options);
    if (name == "house") return house(canvas);
    if (name == "balloon") return balloon(canvas, options);
    if (name == "shadow") return shadow(canvas);
    if (name == "pennant") return pennant(canvas, options);
    if (name == "slot") return slot(canvas, options);
    if (name == "tank") return tank(canvas, options);
    if (name == "water") return water(canvas);
    if (name == "well") return well(canvas);
    if (name == "well_water") return well_water(canvas);
    if (name == "tent") return tent(canvas, options);
    if (name == "board") return board(canvas, options);
    if (name == "bar") return bar(canvas, options);
    if (name == "flowers") return flowers(canvas);
    if (name == "medal") return medal(canvas, options);
    if (name == "coins") return coins(canvas);
    if (name == "drop") return drop(canvas);
    if (name == "logo") {
        // The letters take three fifths of the canvas height and the rim a twenty-fourth, but at
        // least 2 pixels. A height of 120 gives letters of 72 and a rim of 5; a height of 40 gives
        // 24 and 2.
        const std::string words = option(options, "words", "Sun Vale");
        return draw_words(canvas, words, canvas.height * 3 / 5, 0xFFF0A020u, 0xFF5A2A0Au,
                          std::max(2, canvas.height / 24));
    }
    // Tried from left to right until one knows the name, so an earlier set wins if two share a
    // name. These sets receive no options, so options given with their names have no effect.
    return draw_town(canvas, name) || draw_field(canvas, name) || draw_scenery(canvas, name) ||
           draw_manor(canvas, name) || draw_pointer(canvas, name) || draw_skill(canvas, name);
}

// Turns words already split at spaces into options, rejoining a quoted value that was split. The
// words words="Sun and Vale" give the key words with the value Sun Vale. If a key appears twice,
// the last one stands.
std::map<std::string, std::string> parse_options(const std::vector<std::string>& words) {
    std::map<std::string, std::string> options;
    std::string pending_key, pending_value;
    bool quoted = false;
    for (const std::string& word : words) {
        // Inside quotes a word is plain text: an equals sign in it does not start a new option.
        // One space is put back for each break between words.
        if (quoted) {
            pending_value += " " + word;
            if (!word.empty() && word.back() == '"') {
                // The closing quote is the last character gathered, so it is cut off here; the
                // opening one was removed when the value began.
                options[pending_key] = pending_value.substr(0, pending_value.size() - 1);
                quoted = false;
            }
            continue;
        }
        const std::size_t equals = word.find('=');
        // A word without an equals sign is kept as a key on its own. option() then finds the key
        // and returns what is stored, not its fallback.
        if (equals == std::string::npos) {
            options[word] = "";
            continue;
        }
        // Splits at the first equals sign, so later ones remain part of the value.
        std::string key = word.substr(0, equals), value = word.substr(equals + 1);
        if (!value.empty() && value.front() == '"') {
            value.erase(0, 1);
            if (!value.empty() && value.back() == '"') {
                value.pop_back();
            } else {
                // The quote did not close within this word, so key and value wait here and the
                // next words are added to them. A word that holds nothing after its opening quote
                // takes this way too.
                pending_key = key;
                pending_value = value;
                quoted = true;
                continue;
            }
        }
        options[key] = value;
    }
    // If the words run out before a closing quote, the text gathered so far is kept as the value.
    // There is no last quote to cut off in this case.
    if (quoted) options[pending_key] = pending_value;
    return options;
}

}  // namespace pictures
