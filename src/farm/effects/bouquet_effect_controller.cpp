// The flying picture of a sold bouquet.
#include "farm/effects/bouquet_effect_controller.h"

#include <algorithm>

#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"

namespace sun_vale {

BouquetEffectController::BouquetEffectController(const boost::shared_ptr<Brio::Image>& image, const Point& start)
    : image_(image), start_(start) {}

BouquetEffectController::~BouquetEffectController() = default;

void BouquetEffectController::update(float seconds) {
    elapsed_ += seconds;
    if (!image_ || elapsed_ >= kSeconds) set_finished();
}

void BouquetEffectController::draw(Brio::Graphics& g) {
    if (!image_) return;
    const float k = std::clamp(elapsed_ / kSeconds, 0.0f, 1.0f);
    const Brio::Color previous = g.GetColor();
    const bool colorize = g.GetColorizeImages();
    g.SetColor(Brio::Color(255, 255, 255, static_cast<int>(255.0f * (1.0f - k))));
    g.SetColorizeImages(true);
    g.DrawImage(image_.get(), start_.x, start_.y - static_cast<int>(kRise * k));
    g.SetColorizeImages(colorize);
    g.SetColor(previous);
}

}  // namespace sun_vale
