// The rising picture.
#include "adventure/interface/come_up_from_point_image_renderable.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/color.h"
#include "framework/graphics/image.h"
#include "kestrel/graphics/image_drawing.h"

namespace quill::wander_trail {

ComeUpFromPointImageRenderable::ComeUpFromPointImageRenderable(const boost::shared_ptr<Brio::Image>& image,
                                                               const math::Point2<int>& start,
                                                               const math::Point2<int>& end, float speed)
    : image_(image),
      start_(static_cast<float>(start.x), static_cast<float>(start.y)),
      end_(static_cast<float>(end.x), static_cast<float>(end.y)),
      length_(std::hypot(end_.x - start_.x, end_.y - start_.y)),
      speed_(speed) {}

ComeUpFromPointImageRenderable::~ComeUpFromPointImageRenderable() = default;

float ComeUpFromPointImageRenderable::covered() const {
    return length_ > 0 ? std::min(1.0f, travelled_ / length_) : 1.0f;
}

void ComeUpFromPointImageRenderable::on_update(float seconds) {
    if (is_removed()) return;
    travelled_ += speed_ * seconds;
    speed_ += acceleration_ * seconds;
    if (covered() < 1) return;
    // The callback may drop the last owner of this renderable's holder, so it runs last.
    remove();
    if (auto finish = std::move(finish_)) finish();
}

void ComeUpFromPointImageRenderable::on_draw(Brio::Graphics& g) {
    const float done = covered();
    if (!image_ || !(done > 0)) return;
    const float w = static_cast<float>(image_->GetWidth());
    const float h = static_cast<float>(image_->GetHeight());
    // Centred on the point the picture's centre has reached.
    const float cx = start_.x + (end_.x - start_.x) * done + w / 2;
    const float cy = start_.y + (end_.y - start_.y) * done + h / 2;
    kestrel::draw_image_scaled(image_.get(), &g, static_cast<int>(cx - w * done / 2),
                               static_cast<int>(cy - h * done / 2), Brio::Color(255, 255, 255, 255), done, 0);
}

}  // namespace quill::wander_trail
