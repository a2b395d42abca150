// Pixel tests, numbered names and plane geometry.
#include "game_base/helpers/utils.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>

#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"

namespace quill::kestrel_game::utils {

namespace {

// Answers pixel hit tests, takes names apart at their trailing number and does small vector work
// for drawing. The three yes/no pixel tests all go through pixel_alpha, which checks the bounds
// before it reads, and both name functions share one search for the trailing digits, so they agree
// on which names carry a number.
bool inside(const Brio::Image& image, const math::Point2<int>& point) {
    // Negative coordinates become large unsigned numbers and fall outside.
    return static_cast<std::uint32_t>(point.x) < static_cast<std::uint32_t>(image.GetWidth()) &&
           static_cast<std::uint32_t>(point.y) < static_cast<std::uint32_t>(image.GetHeight());
}

// The cast matters: isdigit is undefined for negative values, which a signed char gives for bytes
// above 127.
bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The index of the first of the trailing digits (name.size() when there are none).
std::size_t trailing_digits_start(const std::string& name) {
    std::size_t start = name.size();
    while (start > 0 && is_digit(name[start - 1])) --start;
    return start;
}

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
int round_to_int(float v) { return static_cast<int>(std::floor(v + 0.5f)); }

}  // namespace

bool pixel_alpha(Brio::Image& image, const math::Point2<int>& point, int& alpha) {
    if (!inside(image, point)) return false;
    alpha = image.GetPixel(point.x, point.y).GetAlpha();
    return true;
}

bool is_not_opaque_at(Brio::Image& image, const math::Point2<int>& point) {
    int alpha = 0;
    // The order counts: alpha is only meaningful once pixel_alpha has returned true.
    return !pixel_alpha(image, point, alpha) || alpha < 255;
}

bool is_transparent_at(Brio::Image& image, const math::Point2<int>& point) {
    int alpha = 0;
    return !pixel_alpha(image, point, alpha) || alpha == 0;
}

bool is_visible_at(Brio::Image& image, const math::Point2<int>& point) {
    int alpha = 0;
    return pixel_alpha(image, point, alpha) && alpha != 0;
}

bool name_number(const std::string& name, int* number) {
    const std::size_t start = trailing_digits_start(name);
    // Tested before name[start - 1] is read in strip_name_number too; here it turns down names
    // without digits and names of digits only.
    if (start == name.size() || start == 0) return false;
    if (number) {
        std::int64_t value = 0;
        for (std::size_t i = start; i < name.size(); ++i) {
            value = value * 10 + (name[i] - '0');
            // Stopping at the first value past INT_MAX keeps the 64-bit sum from overflowing,
            // however many digits follow.
            if (value > INT_MAX) {
                value = INT_MAX;
                break;
            }
        }
        *number = static_cast<int>(value);
    }
    return true;
}

void strip_name_number(std::string& name) {
    const std::size_t start = trailing_digits_start(name);
    if (start == name.size() || start == 0) return;
    // For "location_12" start is 9 and the character at 8 is '_', so 8 characters stay; "level3"
    // is cut at 5.
    name.resize(name[start - 1] == '_' ? start - 1 : start);
}

float direction_angle(const math::Point2<int>& a, const math::Point2<int>& b) {
    // x goes first, so the angle is measured from the vertical axis rather than the horizontal
    // one.
    return std::atan2(static_cast<float>(a.x - b.x), static_cast<float>(a.y - b.y));
}

void set_length(math::Vector2<float>& v, float length) {
    const float squared = v.x * v.x + v.y * v.y;
    // Keeps a zero vector from being divided by its length below, and skips the root when the
    // length already fits.
    if (squared == 0.0f || length * length == squared) return;
    const float factor = length / math::length(v);
    v.x *= factor;
    v.y *= factor;
}

void draw_arrow(const math::Point2<int>& from, const math::Point2<int>& to, Brio::Graphics& graphics,
                const Brio::Color& color) {
    const Brio::Color previous = graphics.GetColor();
    graphics.SetColor(color);
    graphics.DrawLine(from.x, from.y, to.x, to.y);
    // Points from the tip back towards the tail, the direction both head strokes start from.
    math::Vector2<float> back(static_cast<float>(from.x - to.x), static_cast<float>(from.y - to.y));
    set_length(back, 10.0f);
    for (const float turn : {0.3926991f, -0.3926991f}) {
        // Turned on a copy, so the second stroke starts from the unturned direction and not from
        // the first stroke.
        math::Vector2<float> stroke = back;
        stroke.rotate(turn);
        graphics.DrawLine(to.x, to.y, to.x + round_to_int(stroke.x), to.y + round_to_int(stroke.y));
    }
    graphics.SetColor(previous);
}

}  // namespace quill::kestrel_game::utils
