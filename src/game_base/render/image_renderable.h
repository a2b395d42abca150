// A renderable image: position, colour (its alpha is the fade), scale, rotation and draw mode,
// or four free corners the image is mapped onto.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>

#include "framework/graphics/color.h"
#include "game_base/render/base_renderable.h"
#include "quill/math/point2.h"

namespace Brio {
class Image;
}

namespace quill::kestrel_game {

class ImageRenderable : public BaseRenderable {
public:
    using ImagePtr = boost::shared_ptr<Brio::Image>;
    // Top left, top right, bottom right, bottom left, in drawing coordinates.
    using Corners = math::Point2<float>[4];

    ImageRenderable(const ImagePtr& image, std::int32_t level);
    ~ImageRenderable() override;

    void set_image(const ImagePtr& image) { image_ = image; }
    const ImagePtr& image() const { return image_; }
    void set_position(const math::Point2<int>& position);
    void set_position(const math::Point2<float>& position) { position_ = position; }
    // Rounded to the nearest integers, halves away from zero.
    math::Point2<int> position() const;
    const math::Point2<float>& position_float() const { return position_; }
    void set_colour(const Brio::Color& colour) { colour_ = colour; }
    const Brio::Color& colour() const { return colour_; }
    // Clamped into 0 to 1; stored as the colour's alpha (x 255, rounded half up).
    void set_alpha(float alpha);
    float alpha() const;
    // A negative scale is stored as 0 (nothing is drawn).
    void set_scale(float scale);
    float scale() const { return scale_; }
    // Rotation about the image centre (radians); drops a centre set before.
    void set_rotation(float angle);
    // Rotation about (x, y) relative to the image; an angle of 0 keeps the earlier centre.
    void set_rotation_about(float angle, float x, float y);
    // Changes the angle only, keeping the centre (or the lack of one).
    void set_rotation_angle(float angle) { rotation_ = angle; }
    float rotation() const { return rotation_; }
    // (0, 0) when there is none.
    math::Point2<float> rotation_centre() const;
    void set_draw_mode(int mode) { draw_mode_ = mode; }
    int draw_mode() const { return draw_mode_; }
    // While corners are set, position, scale and rotation do not apply.
    void set_corners(const math::Point2<float> corners[4]);
    void clear_corners() { corners_set_ = false; }
    // False when no corners are set.
    bool corners(math::Point2<float> corners[4]) const;
    bool corners_set() const { return corners_set_; }
    // The image's size; (0, 0) without one.
    math::Dimensions2<int> dimensions() const;

protected:
    void on_draw(Brio::Graphics& g) override;

private:
    ImagePtr image_;
    int draw_mode_ = 0;
    math::Point2<float> position_;
    Brio::Color colour_{255, 255, 255, 255};
    float scale_ = 1;
    float rotation_ = 0;
    std::unique_ptr<math::Point2<float>> rotation_centre_;
    math::Point2<float> corners_[4];
    bool corners_set_ = false;
};

// Sets the corners to the scaled rectangle at the position (rotation ignored), when none are
// set and there is an image.
void fix_corners(ImageRenderable& renderable);
// Where the diagonals of the set corners meet; else the centre of the unscaled image at the
// position (the position alone without image).
math::Point2<float> image_centre(const ImageRenderable& renderable);

}  // namespace quill::kestrel_game
