// The hidden-object inventory, its show controller and the slot follower of hints.
#include "hidden_object/mosaic_hunt3_inventory_game_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <cmath>

#include "adventure/core/wander_trail_game.h"
#include "adventure/interface/inventory_control.h"
#include "adventure/interface/inventory_slot_renderables.h"
#include "adventure/interface/mac_os_like_inventory_control.h"
#include "adventure/objects/inventory_interface.h"
#include "framework/graphics/image.h"
#include "game_base/gui/game_resources_loaders.h"
#include "game_base/gui/spots_panel.h"
#include "game_base/gui/spots_panel_text_spot.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/logic/screen_actions.h"
#include "hidden_object/mosaic_hunt3_hint_renderables.h"
#include "kestrel/graphics/app_view.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/skin/engine_value_updaters.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

// Supplies the hidden-object game with its inventory panel, the place where the panel rests when
// open, the flight of a taken item and the tracking of a slot by a hint. The factory registration
// lets the inventory be created by its type, after which its overrides build the panel, wrap it in
// a show controller and compute flights against the panel's slots. Flights and the hint follower
// share one way to find a slot on screen: panel position plus slot position plus view offset. The
// follower holds weak references and works that place out again on each update, so it keeps up
// with a moving panel.
QUILL_REGISTER_FACTORY(quill::kestrel_game::mosaic_hunt_3::MosaicHunt3InventoryGameObject)

namespace quill::kestrel_game::mosaic_hunt_3 {

namespace {

// An object not attached to a game yields null resources, which are passed on to the font loader
// as they are.
boost::shared_ptr<GameResources> inventory_game_resources(const logic::BaseGameObject& object) {
    const logic::BaseGame* game = object.game();
    return game ? game->resources() : nullptr;
}

}  // namespace

// ---- MosaicHunt3InventoryGameObject

MosaicHunt3InventoryGameObject::MosaicHunt3InventoryGameObject() = default;
MosaicHunt3InventoryGameObject::~MosaicHunt3InventoryGameObject() = default;

// The leading int belongs to this class and precedes the base record, so load must consume it
// before calling the base or every later field would shift by four bytes.
io::OStream& MosaicHunt3InventoryGameObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    return InventoryGameObject::save(out);
}

io::IStream& MosaicHunt3InventoryGameObject::load(io::IStream& in) {
    std::int32_t version = 0;
    // The value is read to move the stream forward and is not examined.
    in.read_int(version);
    return InventoryGameObject::load(in);
}

MosaicHunt3InventoryGameObject::ControlPtr MosaicHunt3InventoryGameObject::create_control() {
    auto control = std::make_shared<wander_trail::MacOSLikeInventoryControl>(this);
    const auto fonts = boost::make_shared<gui::GameResourcesFontLoader>(inventory_game_resources(*this));
    // The member keeps the title alive, since the panel is handed a bare pointer to it.
    title_panel_ = std::make_shared<gui::StaticSpotsPanel>();
    control->add_child(title_panel_.get());
    // The title takes its properties from a "title" node below the panel's own path, under the
    // same manager, and its text from "text" below that.
    const std::string manager = control->holder().manager_id();
    const std::string title_node = control->path() + "/title";
    title_panel_->set_property_holder(
        boost::make_shared<kestrel::PropertyControlHolder>(title_panel_.get(), title_node, manager));
    title_panel_->spots_panel().add_spot(gui::SpotsPanelTextSpot::create(title_node + "/text", manager, fonts));
    return control;
}

std::shared_ptr<wander_trail::InventoryShowController> MosaicHunt3InventoryGameObject::create_show_controller(
    kestrel::Control& control) {
    // The hidden-object controller needs the inventory interface of the control; a control of
    // another kind gets the base class's controller instead.
    auto* panel = dynamic_cast<wander_trail::InventoryControl*>(&control);
    if (!panel) return InventoryGameObject::create_show_controller(control);
    return std::make_shared<MosaicHunt3InventoryShowController>(*panel);
}

void MosaicHunt3InventoryGameObject::attach_control(logic::ActionDispatcher& dispatcher, kestrel::Control& control) {
    dispatcher.dispatch(logic::AttachControlAction(&control, 1, 1));
}

// Fits the picture by the tighter of the two ratios, which keeps its proportions. A 200 by 100
// picture in an 80 by 60 slot gives ratios 0.4 and 0.6, so it lands at 80 by 40, moved 0 right and
// 10 down to sit in the middle. A small picture is enlarged by the same rule.
MosaicHunt3InventoryGameObject::RenderablePtr MosaicHunt3InventoryGameObject::create_fly_renderable(
    const boost::shared_ptr<Brio::Image>& picture, const math::Point2<int>& start, kestrel::Control& control,
    int place) {
    const wander_trail::InventorySlotPlaces* places = wander_trail::slot_places(&control);
    // A negative place must be refused before the cast to unsigned below, which would turn it into
    // a huge index.
    if (!picture || !places || place < 0) return nullptr;
    const int image_width = picture->GetWidth();
    const int image_height = picture->GetHeight();
    // A picture without area has nothing to fit; the item lands without a flight.
    if (image_width <= 0 || image_height <= 0) return nullptr;
    const auto index = static_cast<unsigned>(place);
    const math::Point2<int> panel = control.absolute_position();
    const math::Point2<int> slot = places->slot_position(index);
    const math::Point2<int> screen = kestrel::view_offset();
    const math::Dimensions2<int> box = places->slot_dimensions(index);
    const float scale = std::min(static_cast<float>(box.width) / static_cast<float>(image_width),
                                 static_cast<float>(box.height) / static_cast<float>(image_height));
    const math::Dimensions2<int> size(static_cast<int>(std::lround(static_cast<float>(image_width) * scale)),
                                      static_cast<int>(std::lround(static_cast<float>(image_height) * scale)));
    // The view offset is added to the target here, while the start is passed on exactly as the
    // caller gave it.
    const math::Point2<int> target(panel.x + slot.x + screen.x + (box.width - size.width) / 2,
                                   panel.y + slot.y + screen.y + (box.height - size.height) / 2);
    return boost::make_shared<wander_trail::WhirlFlyToInventorySlotRenderable>(
        picture, math::Point2<float>(static_cast<float>(start.x), static_cast<float>(start.y)), target, size);
}

// ---- MosaicHunt3InventoryShowController

MosaicHunt3InventoryShowController::MosaicHunt3InventoryShowController(wander_trail::InventoryControl& control)
    : WTInventoryShowController(control), opened_offset_(std::make_shared<math::Point2<int>>(0, -100)) {
    // The updater captures a weak pointer to the point rather than the controller itself, so an
    // edit arriving after the controller is gone finds nothing to lock and is dropped.
    const std::weak_ptr<math::Point2<int>> offset = opened_offset_;
    *opened_offset_ = control.holder().get_point(
        "opened_offset", *opened_offset_,
        properties::make_property_value_updater<math::Point2<int>>([offset](math::Point2<int> value) {
            if (const auto target = offset.lock()) *target = value;
        }));
}

MosaicHunt3InventoryShowController::~MosaicHunt3InventoryShowController() = default;

// The vertical place is measured from the closed bottom edge, less the panel's height. With a
// closed bottom of 768, a height of 100 and the default offset of -100, the panel opens at y 568.
math::Point2<int> MosaicHunt3InventoryShowController::opened_position(unsigned /*count*/) {
    const kestrel::Control& panel = control();
    return math::Point2<int>(panel.position().x + opened_offset_->x,
                             closed_bottom() - panel.dimensions().height + opened_offset_->y);
}

// ---- InventorySlotUpdatePositionController

InventorySlotUpdatePositionController::InventorySlotUpdatePositionController(
    const boost::weak_ptr<wander_trail::BaseHintRenderable>& hint,
    const boost::weak_ptr<wander_trail::InventoryGameObject>& inventory, const std::string& item_name)
    : hint_(hint), inventory_(inventory), item_name_(item_name) {}

InventorySlotUpdatePositionController::~InventorySlotUpdatePositionController() = default;

// Locks both references for the length of one update, so neither object can vanish halfway through
// it.
void InventorySlotUpdatePositionController::on_update(float /*seconds*/) {
    const auto hint = hint_.lock();
    const auto inventory = inventory_.lock();
    // With either side gone there is nothing left to connect, so just the controller ends; a hint
    // that is still alive is left running.
    if (!hint || !inventory) {
        finish();
        return;
    }
    const std::int32_t index = inventory->item_index(item_name_);
    // The item has left, so the hint is ended together with its follower. Checking both bounds
    // also keeps the cast to unsigned below valid.
    if (index < 0 || index >= inventory->items_count()) {
        hint->finish();
        finish();
        return;
    }
    const auto control = inventory->inventory_control().lock();
    const wander_trail::InventorySlotPlaces* places = wander_trail::slot_places(control.get());
    // Without its panel (the inventory detached) there is no slot to follow.
    if (!places) return;
    const math::Point2<int> panel = control->absolute_position();
    const math::Point2<int> slot = places->slot_position(static_cast<unsigned>(index));
    const math::Dimensions2<int> size = places->slot_dimensions(static_cast<unsigned>(index));
    const math::Point2<int> screen = kestrel::view_offset();
    const math::Point2<int> centre(panel.x + slot.x + size.width / 2 + screen.x,
                                   panel.y + slot.y + size.height / 2 + screen.y);
    // A star flies from its start point, so the slot becomes its origin; other hints have no such
    // point and are moved as a whole.
    if (auto* star = dynamic_cast<MosaicHunt3HintRenderable*>(hint.get()))
        star->set_start_point(math::Point2<float>(static_cast<float>(centre.x), static_cast<float>(centre.y)));
    else hint->set_position(centre);
}

}  // namespace quill::kestrel_game::mosaic_hunt_3
