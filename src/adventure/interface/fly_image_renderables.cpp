// The flying pictures.
#include "adventure/interface/fly_image_renderables.h"

#include <algorithm>
#include <cmath>

#include "adventure/interface/inventory_control.h"
#include "adventure/objects/inventory_game_object.h"
#include "adventure/objects/inventory_interface.h"
#include "framework/graphics/image.h"
#include "kestrel/graphics/app_view.h"

namespace quill::wander_trail {

// Moves a picture from its start to a target, with one progress value from 0 to 1 driving both
// position and scale. Every update asks the virtual target functions again, so a target that moves
// during the flight is followed. On reaching 1 the renderable removes itself and then calls the
// arrival function. The inventory variant works out its target from the panel's slot places and
// the slot the panel shows first. The constructor sets the start position at once, so the picture
// stands there before the first update.
FlyImageRenderable::FlyImageRenderable(const ImagePtr& picture, const math::Point2<int>& start, float duration)
    : ImageRenderable(picture, 0), start_(start), duration_(duration) {
    set_position(start);
}

FlyImageRenderable::~FlyImageRenderable() = default;

math::Dimensions2<int> FlyImageRenderable::target_size() const {
    if (!image()) return {0, 0};
    return {image()->GetWidth(), image()->GetHeight()};
}

void FlyImageRenderable::on_update(float seconds) {
    if (is_removed()) return;
    const math::Point2<int> target = target_position();
    const math::Dimensions2<int> size = target_size();
    const float width = image() ? static_cast<float>(image()->GetWidth()) : 0.0f;
    // With a duration of 0.4, a step of 0.1 seconds adds 0.25. A duration of zero or less arrives
    // on the first update and avoids the division.
    progress_ = duration_ <= 0 ? 1.0f : progress_ + seconds / duration_;
    if (progress_ > 1) progress_ = 1;
    // The scale comes from the widths alone: a picture 100 wide with a target 50 wide has scale
    // 0.75 at half way. A zero width is skipped because it is the divisor.
    if (width > 0) set_scale((width + (static_cast<float>(size.width) - width) * progress_) / width);
    // Computed from the start rather than from the last position, so rounding errors do not add
    // up: from 10 to 110 at progress 0.25 gives 35.
    const float x = static_cast<float>(start_.x) + static_cast<float>(target.x - start_.x) * progress_;
    const float y = static_cast<float>(start_.y) + static_cast<float>(target.y - start_.y) * progress_;
    set_position(math::Point2<int>(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))));
    if (progress_ < 1) return;
    // The function may drop the last owner of this renderable, so removing comes first.
    remove();
    // The function is moved into a local first, so it stays alive while it runs even if it
    // destroys this object.
    if (auto on_arrival = std::move(on_arrival_)) on_arrival();
}

FlyToInventorySlotRenderable::FlyToInventorySlotRenderable(const ImagePtr& picture, const math::Point2<int>& start,
                                                           kestrel::Control& control, int place)
    : FlyImageRenderable(picture, start, kDuration), control_(&control), place_(place) {}

FlyToInventorySlotRenderable::~FlyToInventorySlotRenderable() = default;

// Turns a place on the shown page into a slot index: first visible slot 6 and place 2 give 8.
// Without an inventory panel or its inventory, counting starts at slot 0.
unsigned FlyToInventorySlotRenderable::place_index() const {
    const auto* panel = dynamic_cast<const InventoryControl*>(control_);
    const std::int32_t first = panel && panel->inventory() ? panel->inventory()->first_visible_slot() : 0;
    return static_cast<unsigned>(first + place_);
}

math::Dimensions2<int> FlyToInventorySlotRenderable::target_size() const {
    const InventorySlotPlaces* places = slot_places(control_);
    if (!image() || !places) return {0, 0};
    const math::Dimensions2<int> place = places->slot_dimensions(place_index());
    const float w = static_cast<float>(image()->GetWidth());
    const float h = static_cast<float>(image()->GetHeight());
    if (w <= 0 || h <= 0) return {0, 0};
    // The smaller ratio makes both sides fit: a 120 x 80 picture in a 60 x 60 place gets 0.5 and
    // becomes 60 x 40. Adding 0.5 before the cast rounds to the nearest pixel.
    const float s = std::min(static_cast<float>(place.width) / w, static_cast<float>(place.height) / h);
    return {static_cast<int>(w * s + 0.5f), static_cast<int>(h * s + 0.5f)};
}

math::Point2<int> FlyToInventorySlotRenderable::target_position() const {
    const InventorySlotPlaces* places = slot_places(control_);
    // Without slot places the target is the start, so the picture does not travel but still
    // arrives when its time is up.
    if (!places) return start_position();
    const unsigned index = place_index();
    const math::Point2<int> panel = control_->absolute_position();
    const math::Point2<int> place = places->slot_position(index);
    const math::Dimensions2<int> room = places->slot_dimensions(index);
    const math::Dimensions2<int> fitted = target_size();
    const math::Point2<int> screen = kestrel::view_offset();
    // Half of the space left over goes before the picture: a height of 40 in a place of 60 moves
    // it down by 10.
    return {panel.x + place.x + screen.x + (room.width - fitted.width) / 2,
            panel.y + place.y + screen.y + (room.height - fitted.height) / 2};
}

}  // namespace quill::wander_trail
