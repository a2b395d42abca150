// A spot showing one image, optionally scaled about its centre, mirrored, tinted and centred.
#pragma once

#include <memory>

#include "framework/graphics/color.h"
#include "framework/graphics/rect.h"
#include "kestrel/gui/spots/basic_spot.h"

namespace Brio {
class Image;
}

namespace quill::kestrel {

// At scale 1 the image is cut to the spot's size; other scales stretch the same source part
// into a rectangle centred on the unscaled image.
class ImageSpot : public BasicSpot {
public:
    void on_draw(Brio::Graphics& g) override;
    void on_dimensions_changed() override {}

    // Not kept alive: the caller's store keeps it.
    void set_image(Brio::Image* image);
    // Kept alive by the spot.
    void set_image(const std::shared_ptr<Brio::Image>& image);
    Brio::Image* image() const { return image_; }
    // (0, 0) without an image.
    Dimensions image_size() const;
    void set_color(const Brio::Color& color) { color_ = color; }
    const Brio::Color& color() const { return color_; }
    void set_scale(float scale) { scale_ = scale; }
    float scale() const { return scale_; }
    void set_mirrored(bool mirrored) { mirrored_ = mirrored; }
    bool is_mirrored() const { return mirrored_; }
    void set_centered(bool centered) { centered_ = centered; }
    bool is_centered() const { return centered_; }
    // For the owners' hit areas and layout; drawing does not read it.
    void set_source_rectangle(const Brio::Rect& rectangle) {
        source_ = rectangle;
        source_set_ = true;
    }
    void clear_source_rectangle() { source_set_ = false; }
    // The stored rectangle when set, else the whole image.
    Brio::Rect source_rectangle() const;

private:
    Brio::Image* image_ = nullptr;
    std::shared_ptr<Brio::Image> holder_;
    Brio::Rect source_;
    bool source_set_ = false;
    bool centered_ = false;
    Brio::Color color_{255, 255, 255, 255};
    float scale_ = 1.0f;
    bool mirrored_ = false;
};

}  // namespace quill::kestrel
