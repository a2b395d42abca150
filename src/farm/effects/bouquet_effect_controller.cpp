// The flash of a completed bouquet.
#include "farm/effects/bouquet_effect_controller.h"

#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"

namespace sun_vale {

// Draws a picture that grows from its own size towards double while it fades out. update counts
// time_left_ down and marks the effect finished once it falls below zero; draw works out size and
// opacity from the share of duration_ still left.
BouquetEffectController::BouquetEffectController(const boost::shared_ptr<Brio::Image>& image, const Point& start)
    : image_(image), start_(start) {}

BouquetEffectController::~BouquetEffectController() = default;

void BouquetEffectController::update(float seconds) {
    // With nothing to draw, the effect ends at its first update.
    if (!image_) {
        set_finished();
        return;
    }
    time_left_ -= seconds;
    if (time_left_ < 0.0f) set_finished();
}

void BouquetEffectController::draw(Brio::Graphics& g) {
    if (!image_) return;
    // Held at 0 once time runs out, so alpha cannot go negative. With a quarter left, t is 0.25,
    // the scale 1.75 and the alpha 64.
    const float t = time_left_ > 0.0f ? time_left_ / duration_ : 0.0f;
    const float scale = 2.0f - t;
    const float width = static_cast<float>(image_->GetWidth());
    const float height = static_cast<float>(image_->GetHeight());
    // Scaled about the picture's centre, which stays where it was.
    const float centre_x = static_cast<float>(start_.x) + width / 2.0f;
    const float centre_y = static_cast<float>(start_.y) + height / 2.0f;
    // Saved and put back after drawing, so later drawing is not tinted or faded.
    const bool colorize = g.GetColorizeImages();
    const Brio::Color previous = g.GetColor();
    g.SetColorizeImages(true);
    g.SetColor(Brio::Color(255, 255, 255, static_cast<int>(t * 255.0f + 0.5f)));
    g.DrawImage(image_.get(), static_cast<std::int32_t>(centre_x - width * scale / 2.0f),
                static_cast<std::int32_t>(centre_y - height * scale / 2.0f), static_cast<std::int32_t>(width * scale),
                static_cast<std::int32_t>(height * scale));
    g.SetColorizeImages(colorize);
    g.SetColor(previous);
}

}  // namespace sun_vale
