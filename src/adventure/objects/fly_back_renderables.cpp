// The item and object fly-backs.
#include "adventure/objects/fly_back_renderables.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "adventure/core/scene_utilities.h"
#include "adventure/objects/inventory_game_object.h"
#include "adventure/objects/inventory_interface.h"
#include "adventure/objects/scene_object_renderable.h"
#include "adventure/objects/whirl_move_image_renderable_controller.h"
#include "game_base/render/image_renderable.h"
#include "kestrel/graphics/app_view.h"
#include "kestrel/gui/controls/control.h"

namespace quill::wander_trail {

// Flies a picture to a target place and size with a whirl controller, for an inventory item or a
// carried object. The constructors work out the target, the first update creates the controller,
// and later updates advance it. Landing only sets a flag, which the next update turns into
// removal. What the flight is for is held weakly, so the flight does not keep it alive.
InventoryItemFlyBackRenderable::InventoryItemFlyBackRenderable(const boost::shared_ptr<Brio::Image>& picture,
                                                               const math::Point2<int>& start,
                                                               const boost::shared_ptr<InventoryGameObject>& inventory,
                                                               const std::string& item_name)
    : inventory_(inventory),
      item_name_(item_name),
      image_(boost::make_shared<kestrel_game::ImageRenderable>(picture, 0)) {
    image_->set_position(start);
    // This also catches a null inventory, so the code below can use the pointer and a valid index.
    if (!holds_item()) {
        remove();
        return;
    }
    const std::int32_t index = inventory->item_index(item_name);
    if (const auto controller = inventory->show_controller().lock())
        controller->request_show(static_cast<unsigned>(inventory->items_count()), 1.0f);
    const auto control = inventory->inventory_control().lock();
    const InventorySlotPlaces* places = slot_places(control.get());
    if (!places || places->slots_count() <= 0) return;
    // Indices beyond the panel's slots wrap round: with 6 slots, item 8 flies to place 2.
    const unsigned place = static_cast<unsigned>(index) % static_cast<unsigned>(places->slots_count());
    const math::Point2<int> at = places->slot_position(place);
    const math::Point2<int> panel = control->absolute_position();
    const math::Point2<int> screen = kestrel::view_offset();
    // The slot's place is relative to the panel, so the panel's position and the view offset are
    // added: 10 in a panel at 200 with an offset of 80 gives 290.
    target_position_ = {at.x + panel.x + screen.x, at.y + panel.y + screen.y};
    target_size_ = places->slot_dimensions(place);
}

InventoryItemFlyBackRenderable::~InventoryItemFlyBackRenderable() = default;

bool InventoryItemFlyBackRenderable::holds_item() const {
    const auto inventory = inventory_.lock();
    // -1 for a missing item never passes as an unsigned index.
    return inventory &&
           static_cast<unsigned>(inventory->item_index(item_name_)) < static_cast<unsigned>(inventory->items_count());
}

void InventoryItemFlyBackRenderable::on_update(float seconds) {
    if (is_removed()) return;
    if (finished_) {
        remove();
        return;
    }
    if (!started_) {
        started_ = true;
        auto whirl = boost::make_shared<WhirlMoveImageRenderableController>(image_, target_position_, target_size_, 1,
                                                                            kFlyBackTime);
        // The completion can run while the manager is updating its controllers, so it only sets
        // the flag; removing here could reach finish_all in the middle of that update.
        whirl->set_completion([this]() { finished_ = true; });
        controllers_.add(whirl);
    }
    controllers_.update(seconds);
    // The item may leave the inventory during the flight, and then there is no slot to land in.
    if (!holds_item()) remove();
}

void InventoryItemFlyBackRenderable::on_remove() { controllers_.finish_all(); }

void InventoryItemFlyBackRenderable::on_draw(Brio::Graphics& g) {
    if (!is_removed()) image_->draw(g);
}

ObjectInHandFlyBackRenderable::ObjectInHandFlyBackRenderable(
    const boost::weak_ptr<SceneObjectRenderableInterface>& renderable, const math::Point2<int>& start,
    const math::Point2<int>& end)
    : renderable_(renderable), target_position_(end) {
    const auto carried = renderable.lock();
    const auto* plain = dynamic_cast<const SceneObjectRenderable*>(carried.get());
    // An expired renderable ends up here too, since the cast of a null pointer gives null. Only a
    // plain renderable with a picture can fly; any other is left without having been hidden.
    if (!plain || !plain->image()) {
        remove();
        return;
    }
    // Hidden from here on; on_remove is the place that shows it again.
    carried->set_visible(false);
    image_ = boost::make_shared<kestrel_game::ImageRenderable>(plain->image(), 0);
    image_->set_position(start);
    target_size_ = carried->dimensions();
}

ObjectInHandFlyBackRenderable::~ObjectInHandFlyBackRenderable() = default;

void ObjectInHandFlyBackRenderable::on_update(float seconds) {
    if (is_removed()) return;
    if (finished_ || renderable_.expired()) {
        remove();
        return;
    }
    if (!started_) {
        started_ = true;
        auto whirl = boost::make_shared<WhirlMoveImageRenderableController>(image_, target_position_, target_size_, 1,
                                                                            kFlyBackTime);
        whirl->set_completion([this]() { finished_ = true; });
        controllers_.add(whirl);
        // Inside the first-update branch, so it is requested once per flight.
        load_sound_by_name("object_in_hand_fly_back");
    }
    controllers_.update(seconds);
}

void ObjectInHandFlyBackRenderable::on_remove() {
    // Done on removal and not on landing, so a flight cut short also gives the object its picture
    // back.
    if (const auto carried = renderable_.lock()) carried->set_visible(true);
    controllers_.finish_all();
}

void ObjectInHandFlyBackRenderable::on_draw(Brio::Graphics& g) {
    // The picture is null when the constructor gave up early.
    if (image_ && !is_removed()) image_->draw(g);
}

}  // namespace quill::wander_trail
