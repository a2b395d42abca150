// A renderable image.
#include "game_base/render/image_renderable.h"

#include <cmath>

#include "framework/graphics/image.h"
#include "game_base/helpers/line_intersection.h"
#include "kestrel/graphics/image_drawing.h"

namespace quill::kestrel_game {

// Draws one image in the way its state asks for: set corners win over everything else, then scale
// is looked at, then rotation. The setters only store values and on_draw reads them afresh, so a
// change shows at the next draw. Colour and fade share one alpha, so the later of set_colour and
// set_alpha decides it. The two free functions link the descriptions: one turns position and scale
// into corners, the other finds a centre from either.
ImageRenderable::ImageRenderable(const ImagePtr& image, std::int32_t level) : image_(image) { set_level(level); }

ImageRenderable::~ImageRenderable() = default;

void ImageRenderable::set_position(const math::Point2<int>& position) {
    position_ = math::Point2<float>(static_cast<float>(position.x), static_cast<float>(position.y));
}

math::Point2<int> ImageRenderable::position() const {
    return math::Point2<int>(static_cast<int>(std::lround(position_.x)), static_cast<int>(std::lround(position_.y)));
}

void ImageRenderable::set_alpha(float alpha) {
    if (!(alpha > 0)) alpha = 0;  // NaN too
    if (alpha > 1) alpha = 1;
    // The added half makes the cast round instead of truncate: 0.5 gives 128, which alpha()
    // reports as about 0.502, not 0.5.
    colour_.mAlpha = static_cast<std::int32_t>(alpha * 255 + 0.5f);
}

float ImageRenderable::alpha() const { return static_cast<float>(colour_.mAlpha) / 255.0f; }

// NaN passes this test and is stored; on_draw's scale check then skips the image.
void ImageRenderable::set_scale(float scale) { scale_ = scale < 0 ? 0 : scale; }

void ImageRenderable::set_rotation(float angle) {
    rotation_ = angle;
    rotation_centre_.reset();
}

void ImageRenderable::set_rotation_about(float angle, float x, float y) {
    rotation_ = angle;
    // Returning here leaves the centre alone, so a later set_rotation_angle still turns about the
    // earlier point.
    if (angle == 0) return;
    if (!rotation_centre_ || rotation_centre_->x != x || rotation_centre_->y != y) {
        rotation_centre_ = std::make_unique<math::Point2<float>>(x, y);
    }
}

math::Point2<float> ImageRenderable::rotation_centre() const {
    return rotation_centre_ ? *rotation_centre_ : math::Point2<float>();
}

void ImageRenderable::set_corners(const math::Point2<float> corners[4]) {
    for (int i = 0; i < 4; ++i) corners_[i] = corners[i];
    corners_set_ = true;
}

bool ImageRenderable::corners(math::Point2<float> corners[4]) const {
    if (!corners_set_) return false;
    for (int i = 0; i < 4; ++i) corners[i] = corners_[i];
    return true;
}

math::Dimensions2<int> ImageRenderable::dimensions() const {
    return image_ ? math::Dimensions2<int>(image_->GetWidth(), image_->GetHeight()) : math::Dimensions2<int>();
}

void ImageRenderable::on_draw(Brio::Graphics& g) {
    Brio::Image* image = image_.get();
    // A colour set directly may carry an alpha of 0 or less, so it is tested here as well as
    // clamped in set_alpha.
    if (!image || colour_.mAlpha <= 0) return;
    if (corners_set_) {
        kestrel::draw_image_quad(image, &g, corners_[0], corners_[1], corners_[2], corners_[3], colour_, draw_mode_);
        return;
    }
    // Comes after the corner branch because corners ignore the scale. Written as a negation so
    // that NaN is rejected along with 0.
    if (!(scale_ > 0)) return;
    const float width = static_cast<float>(image->GetWidth());
    const float height = static_cast<float>(image->GetHeight());
    if (scale_ != 1) {
        if (rotation_ == 0) {
            kestrel::draw_image_scaled(image, &g, static_cast<int>(position_.x + 0.5f),
                                       static_cast<int>(position_.y + 0.5f), colour_, scale_, draw_mode_);
            return;
        }
        // A scaled and turned image is drawn as a quad about its own scaled centre; a centre from
        // set_rotation_about is not used here. A 100 by 50 image at (10, 20) with scale 2 has half
        // sizes 100 and 50 and its centre at (110, 70).
        const float half_w = width * scale_ / 2;
        const float half_h = height * scale_ / 2;
        const math::Point2<float> centre(position_.x + half_w, position_.y + half_h);
        const float c = std::cos(rotation_);
        const float s = std::sin(rotation_);
        const float offsets[4][2] = {{-half_w, -half_h}, {half_w, -half_h}, {half_w, half_h}, {-half_w, half_h}};
        math::Point2<float> quad[4];
        for (int i = 0; i < 4; ++i) {
            const float x = offsets[i][0];
            const float y = offsets[i][1];
            // Turns the corner offset about the centre, then shifts it into place. In the example
            // above, a quarter turn (c = 0, s = 1) takes the top left offset (-100, -50) to (160,
            // -30).
            quad[i] = math::Point2<float>(centre.x + x * c - y * s, centre.y + x * s + y * c);
        }
        kestrel::draw_image_quad(image, &g, quad[0], quad[1], quad[2], quad[3], colour_, draw_mode_);
        return;
    }
    if (rotation_ == 0) {
        // On whole pixels the filtered blit gives the plain copy; the plain blit is many times faster.
        if (position_.x == std::floor(position_.x) && position_.y == std::floor(position_.y) &&
            std::fabs(position_.x) < 1e9f && std::fabs(position_.y) < 1e9f) {
            // The 1e9 bound in the condition keeps these casts within int; large floats and
            // infinities equal their own floor, so the whole-pixel test alone would let them
            // through.
            kestrel::draw_image_clipped(image, &g, static_cast<int>(position_.x), static_cast<int>(position_.y),
                                        colour_, draw_mode_);
        } else {
            kestrel::draw_image_at(image, &g, position_.x, position_.y, colour_, draw_mode_);
        }
    } else if (!rotation_centre_) {
        kestrel::draw_image_rotated(image, &g, position_.x, position_.y, colour_, rotation_, width / 2, height / 2,
                                    draw_mode_);
    } else {
        kestrel::draw_image_rotated(image, &g, position_.x, position_.y, colour_, rotation_, rotation_centre_->x,
                                    rotation_centre_->y, draw_mode_);
    }
}

void fix_corners(ImageRenderable& renderable) {
    // Corners already set are kept, so a second call changes nothing. Once fixed, the image no
    // longer follows position or scale until clear_corners.
    if (renderable.corners_set() || !renderable.image()) return;
    const math::Point2<float> p = renderable.position_float();
    const math::Dimensions2<int> size = renderable.dimensions();
    const float w = static_cast<float>(size.width) * renderable.scale();
    const float h = static_cast<float>(size.height) * renderable.scale();
    const math::Point2<float> corners[4] = {p, {p.x + w, p.y}, {p.x + w, p.y + h}, {p.x, p.y + h}};
    renderable.set_corners(corners);
}

math::Point2<float> image_centre(const ImageRenderable& renderable) {
    math::Point2<float> corners[4];
    math::Point2<float> meeting;
    // Opposite corners are paired, 0 with 2 and 1 with 3, which relies on the order running round
    // the quad. Corners (10, 20), (210, 20), (210, 120), (10, 120) meet at (110, 70). If no
    // meeting point is found, the position and image size are used instead.
    if (renderable.corners(corners) &&
        math::line_intersection(corners[0], corners[2], corners[1], corners[3], meeting)) {
        return meeting;
    }
    const math::Point2<float> p = renderable.position_float();
    if (!renderable.image()) return p;
    const math::Dimensions2<int> size = renderable.dimensions();
    return math::Point2<float>(p.x + static_cast<float>(size.width) / 2, p.y + static_cast<float>(size.height) / 2);
}

}  // namespace quill::kestrel_game
