// The picture of a scene object: an image with an optional shadow drawn beneath it, offset by
// the holder's "shadow_offset".
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <memory>

#include "adventure/objects/scene_object_renderable_interface.h"
#include "game_base/render/image_renderable.h"

namespace Brio {
class Image;
}

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace quill::wander_trail {

class SceneObjectRenderable : public SceneObjectRenderableInterface {
public:
    using ImagePtr = boost::shared_ptr<Brio::Image>;

    // With a shadow, "shadow_offset" (x; y, default 0; 0) is read from the holder and followed
    // while the holder lives. Without an image nothing is drawn until one is set.
    SceneObjectRenderable(const ImagePtr& image, const ImagePtr& shadow,
                          const std::weak_ptr<kestrel::KestrelPropertyHolder>& holder, std::int32_t level);

    void set_image(const ImagePtr& image) { picture_.set_image(image); }
    const ImagePtr& image() const { return picture_.image(); }
    const ImagePtr& shadow() const { return shadow_.image(); }
    // Replaces the shadow's picture, keeping its offset.
    void set_shadow(const ImagePtr& shadow) { shadow_.set_image(shadow); }
    Point shadow_offset() const { return *shadow_offset_; }

    void set_position_f(const PointF& position) override;
    void set_alpha(float alpha) override;
    void set_scale(float scale) override;
    void set_rotation(float angle, float centre_x, float centre_y) override;
    void set_draw_mode(int mode) override;
    // Kept for the picture and the shadow; the image renderables draw whole images.
    void set_cel(std::int32_t cel) override;
    std::int32_t cel() const { return cel_; }
    Point position() const override { return picture_.position(); }
    PointF position_f() const override { return picture_.position_float(); }
    // The image's size; (0, 0) without one.
    Dimensions dimensions() const override { return picture_.dimensions(); }
    float alpha() const override { return picture_.alpha(); }
    float scale() const override { return picture_.scale(); }
    bool has_image() const override { return picture_.image() != nullptr; }
    bool hit_test(const Point& point) const override;

protected:
    void on_draw(Brio::Graphics& g) override;

private:
    void place_shadow();

    kestrel_game::ImageRenderable picture_;
    kestrel_game::ImageRenderable shadow_;
    // Shared with the holder's updater, which may outlive this renderable.
    std::shared_ptr<Point> shadow_offset_;
    float angle_ = 0;
    PointF centre_;
    std::int32_t cel_ = 0;
};

}  // namespace quill::wander_trail
