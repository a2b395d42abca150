// pictures: the sample content's pictures drawn by code (people, pests, the golden can, the
// menu's sun, cloud and title, the cursor's leaf ..., and the scenes' grounds): soft-edged shapes
// with dark outlines on a transparent canvas, so each reads as what it is at the size the game
// shows it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pictures {

// ARGB pixels, straight alpha, rows top to bottom.
struct Canvas {
    Canvas(int w, int h) : width(w), height(h), pixels(std::size_t(w > 0 ? w : 0) * std::size_t(h > 0 ? h : 0), 0u) {}
    int width;
    int height;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

struct Point {
    float x;
    float y;
};

// Shapes in the drawing's own units (x right, y down), fitted into the canvas keeping their shape
// and centred; an outlined shape gets a dark rim drawn under every shape, so touching parts of one
// figure do not part with a line. Later shapes cover earlier ones.
class Drawing {
public:
    Drawing(float width, float height) : width_(width), height_(height) {}

    Drawing& ellipse(float cx, float cy, float rx, float ry, std::uint32_t colour);
    // A rectangle with round corners of `radius`.
    Drawing& box(float x0, float y0, float x1, float y1, float radius, std::uint32_t colour);
    Drawing& polygon(std::vector<Point> points, std::uint32_t colour);
    // A line with round ends.
    Drawing& stroke(float x0, float y0, float x1, float y1, float width, std::uint32_t colour);
    // Shapes added from here on get (or lose, with width 0) the rim.
    Drawing& rim(float width, std::uint32_t colour = 0xFF2A1E14u);
    // Turns the whole drawing about its middle (radians, clockwise on the screen) and mirrors it.
    Drawing& turn(float radians) {
        turn_ = radians;
        return *this;
    }
    Drawing& mirror(bool on = true) {
        mirror_ = on;
        return *this;
    }
    // Moves every shape by (dx, dy) in the drawing's units: the margin a picture needs that turns
    // on the screen, whose edges must stay clear.
    Drawing& shift(float dx, float dy) {
        shift_x_ = dx;
        shift_y_ = dy;
        return *this;
    }

    void render(Canvas& canvas) const;

private:
    enum class Kind { ellipse, box, polygon, stroke };
    struct Shape {
        Kind kind;
        float a, b, c, d, e;  // the kind's numbers (centre and radii, corners and radius, ends and width)
        std::vector<Point> points;
        std::uint32_t colour;
        float rim;
        std::uint32_t rim_colour;
    };
    static bool inside(const Shape& shape, float x, float y, float grow);
    // The shape's extent in the drawing's units, `grow` wider on every side.
    static void bounds(const Shape& shape, float grow, float& low_u, float& low_v, float& high_u, float& high_v);
    void paint(Canvas& canvas, const Shape& shape, bool as_rim) const;

    float width_;
    float height_;
    float turn_ = 0;
    bool mirror_ = false;
    float shift_x_ = 0;
    float shift_y_ = 0;
    float rim_ = 0;
    std::uint32_t rim_colour_ = 0xFF2A1E14u;
    std::vector<Shape> shapes_;
};

// A fixed run of numbers in [0, 1): the same tufts and stones are scattered at every build.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed) {}
    float roll() {
        state_ = state_ * 1664525u + 1013904223u;
        return float(state_ >> 8) / 16777216.0f;
    }
    float between(float low, float high) { return low + (high - low) * roll(); }

private:
    std::uint32_t state_;
};

// A shade of a colour: `amount` below 1 darkens, above 1 lightens toward white.
std::uint32_t shaded(std::uint32_t colour, float amount);

// Words in a system typeface (DejaVu Sans Bold), centred on the canvas, with a dark rim.
bool draw_words(Canvas& canvas, const std::string& words, int pixel_height, std::uint32_t colour,
                std::uint32_t rim_colour, int rim);

// The named pictures. Options are "key=value" words (colours RRGGBB or AARRGGBB in hex):
//   person   shirt= legs= hair= skin= hat=none|straw|toque|cap apron=COLOUR dress=COLOUR
//   face     hair= skin= mouth=smile|none happy=0|1       the mayor's face, large
//   mouth                                                  the mayor's talking mouth
//   ant beetle ladybird gnat moth king helper              pests seen from above, head to the right;
//            facing=right|up|down|right_up|right_down  look=normal|hit|dead|eat
//   can wings sun sky cloud leaf envelope seal card burst stem mound flower trough
//   star     colour=                                       a five-pointed star, gold by default
//   trap     open=1|0 colour=                              the fly-catcher's jaws
//   logo     words="..."                                   the game's name for the main menu
//   apple pear                                             products hanging from their stalk (top middle)
//   barn     level=1|2                                     the barn's front with its open door
//   harvest                                                the harvest piling up in the barn's door
//   sell_cursor                                            the leaf pointer with a coin
//   cup bouquet  earned=1|0                                a trophy, plain grey while not earned
//   house shadow                                           the town's house, a shadow on the ground
//   balloon  lit=0|1                                       the travelling shop's balloon
//   pennant  colour=                                       a town's flag on the map
//   slot     state=normal|active|selected|checked          a skill's or perk's round plate
//   tank     level=1|2                                     the water tank, a gauge down its front
//   water                                                  the water rising in the tank's gauge
//   well well_water                                        the well, the water in its opening
//   tent     colour=                                       the bouquet shop's striped tent
//   board    done=0|1                                      the bouquet level's sign with its groove
//   bar      colour=                                       the bar running in the groove
//   flowers                                                three flower heads over the sign
//   medal    rank=1|2|3                                    a bouquet level's medal
//   coins drop                                             prizes on the field: coins, water
// Any other name is one of the towns' (town.h), the field's (field.h), the sceneries' (scenery.h),
// the manor's (manor.h), the pointers' (pointers.h) or the skills' (skills.h). False for an
// unknown name or option.
bool draw_named(Canvas& canvas, const std::string& name, const std::map<std::string, std::string>& options);

// "key=value" words into options; a value may be quoted ("Sun Vale").
std::map<std::string, std::string> parse_options(const std::vector<std::string>& words);

}  // namespace pictures
