// Image spots: drawing cut, centred, tinted, scaled and mirrored.
#include "kestrel/gui/spots/image_spot.h"

#include <algorithm>

#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"

namespace quill::kestrel {

// Draws one image at the spot's place, unscaled or stretched, and puts the context's colour state
// back if a tint changed it. Drawing reads image_, while holder_ only keeps a shared image alive;
// both setters replace the two together, so no earlier image stays held.
void ImageSpot::set_image(Brio::Image* image) {
    image_ = image;
    holder_.reset();
}

void ImageSpot::set_image(const std::shared_ptr<Brio::Image>& image) {
    image_ = image.get();
    holder_ = image;
}

ImageSpot::Dimensions ImageSpot::image_size() const {
    if (!image_) return Dimensions{0, 0};
    return Dimensions{image_->GetWidth(), image_->GetHeight()};
}

Brio::Rect ImageSpot::source_rectangle() const {
    if (source_set_) return source_;
    const Dimensions size = image_size();
    return Brio::Rect(0, 0, size.width, size.height);
}

void ImageSpot::on_draw(Brio::Graphics& g) {
    if (!image_) return;
    const int image_width = image_->GetWidth();
    const int image_height = image_->GetHeight();
    int x = left();
    int y = top();
    const Dimensions size = dimensions();
    if (centered_) {
        // Uses the full image width, so an image wider than the spot starts left of it: spot 100
        // and image 140 give -20.
        x = left() + (size.width - image_width) / 2;
        y = top() + (size.height - image_height) / 2;
    }
    const Brio::Color white(255, 255, 255, 255);
    const bool tinted = color_ != white;
    const Brio::Color saved_color = g.GetColor();
    const bool saved_colorize = g.GetColorizeImages();
    if (tinted) {
        g.SetColor(color_);
        g.SetColorizeImages(true);
    }
    // The part is taken from the image's top left corner and never exceeds the image, so a larger
    // spot does not stretch it.
    const Brio::Rect source(0, 0, std::min(size.width, image_width), std::min(size.height, image_height));
    if (scale_ == 1.0f) {
        g.DrawImageMirror(image_, x, y, source, mirrored_);
    } else {
        const float s = scale_;
        // Half of the size lost goes on each side: at scale 0.5 an image 100 wide is shifted by 25
        // and drawn 50 wide.
        const Brio::Rect destination(x + static_cast<int>((1.0f - s) * image_width * 0.5f + 0.5f),
                                     y + static_cast<int>((1.0f - s) * image_height * 0.5f + 0.5f),
                                     static_cast<int>(image_width * s + 0.5f),
                                     static_cast<int>(image_height * s + 0.5f));
        g.DrawImageMirror(image_, destination, source, mirrored_);
    }
    if (tinted) {
        g.SetColor(saved_color);
        g.SetColorizeImages(saved_colorize);
    }
}

}  // namespace quill::kestrel
