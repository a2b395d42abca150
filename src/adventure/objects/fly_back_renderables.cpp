// The fly-back flights of the hand.
#include "adventure/objects/fly_back_renderables.h"

#include <algorithm>
#include <cmath>

#include "adventure/objects/inventory_game_object.h"
#include "adventure/objects/scene_object_renderable_interface.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "framework/host/image_host.h"

namespace quill::wander_trail {

namespace {

float flight_time(const math::Point2<int>& from, const math::Point2<int>& to) {
    const float dx = static_cast<float>(to.x - from.x);
    const float dy = static_cast<float>(to.y - from.y);
    return std::max(kMinFlightTime, std::sqrt(dx * dx + dy * dy) / kFlyBackSpeed);
}

math::Point2<int> flight_point(const math::Point2<int>& from, const math::Point2<int>& to, float done) {
    return math::Point2<int>(from.x + static_cast<int>(std::lround((to.x - from.x) * done)),
                             from.y + static_cast<int>(std::lround((to.y - from.y) * done)));
}

math::Point2<int> inventory_panel_point(const Brio::Image* image) {
    const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    const int width = host ? host->GetAppWidth() : 1024;
    const int height = host ? host->GetAppHeight() : 768;
    const int half_w = image ? image->GetWidth() / 2 : 0;
    const int image_h = image ? image->GetHeight() : 0;
    return math::Point2<int>(width / 2 - half_w, height - image_h);
}

}  // namespace

InventoryItemFlyBackRenderable::InventoryItemFlyBackRenderable(const boost::shared_ptr<Brio::Image>& image,
                                                               const math::Point2<int>& start,
                                                               const boost::shared_ptr<InventoryGameObject>& inventory,
                                                               const std::string& item_name)
    : image_(image),
      start_(start),
      target_(inventory_panel_point(image.get())),
      inventory_(inventory),
      item_name_(item_name),
      duration_(flight_time(start, target_)) {
    if (!image_) remove();
}

InventoryItemFlyBackRenderable::~InventoryItemFlyBackRenderable() = default;

math::Point2<int> InventoryItemFlyBackRenderable::position() const {
    return flight_point(start_, target_, std::min(1.0f, elapsed_ / duration_));
}

void InventoryItemFlyBackRenderable::on_update(float seconds) {
    if (is_removed()) return;
    elapsed_ += seconds;
    if (elapsed_ >= duration_) remove();
}

void InventoryItemFlyBackRenderable::on_draw(Brio::Graphics& g) {
    if (!image_ || is_removed()) return;
    const math::Point2<int> at = position();
    g.DrawImage(image_.get(), at.x, at.y);
}

ObjectInHandFlyBackRenderable::ObjectInHandFlyBackRenderable(
    const boost::shared_ptr<SceneObjectRenderableInterface>& renderable, const math::Point2<int>& start,
    const math::Point2<int>& end)
    : renderable_(renderable), start_(start), end_(end), duration_(flight_time(start, end)) {
    if (!renderable) remove();
}

ObjectInHandFlyBackRenderable::~ObjectInHandFlyBackRenderable() = default;

void ObjectInHandFlyBackRenderable::on_update(float seconds) {
    if (is_removed()) return;
    const auto renderable = renderable_.lock();
    if (!renderable) {
        remove();
        return;
    }
    elapsed_ += seconds;
    const float done = std::min(1.0f, elapsed_ / duration_);
    renderable->set_position(flight_point(start_, end_, done));
    if (done >= 1) remove();
}

}  // namespace quill::wander_trail
