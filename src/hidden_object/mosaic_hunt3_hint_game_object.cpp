// The hidden-object hint object: its record, its button and its stars.
#include "hidden_object/mosaic_hunt3_hint_game_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/scene_paths.h"
#include "adventure/objects/inventory_game_object.h"
#include "adventure/objects/inventory_interface.h"
#include "adventure/objects/inventory_slot_game_object.h"
#include "adventure/objects/material_scene_object.h"
#include "adventure/objects/renderable_scene_object.h"
#include "adventure/objects/scene_object_renderable.h"
#include "framework/graphics/image.h"
#include "game_base/logic/base_game.h"
#include "game_base/logic/base_game_session.h"
#include "hidden_object/mosaic_hunt3_hint_game_object_control.h"
#include "hidden_object/mosaic_hunt3_hint_renderables.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

// Saves the hint's record and builds the stars that lead from a configured start point to a
// target. The target is the middle of a scene object or of an inventory slot, worked out in screen
// or scene coordinates before the renderable is initialised. When no target can be found, a hint
// is still returned, without a position set here. Both creators share the start point and the
// game's resources.
QUILL_REGISTER_FACTORY(quill::kestrel_game::mosaic_hunt_3::MosaicHunt3HintGameObject)

namespace quill::kestrel_game::mosaic_hunt_3 {

namespace {

math::Point2<float> hint_float_point(const math::Point2<int>& point) {
    return math::Point2<float>(static_cast<float>(point.x), static_cast<float>(point.y));
}

// Null while the object belongs to no game; the hint's init is then called with that null.
boost::shared_ptr<GameResources> hint_game_resources(const logic::BaseGameObject& object) {
    const logic::BaseGame* game = object.game();
    return game ? game->resources() : nullptr;
}

}  // namespace

MosaicHunt3HintGameObject::MosaicHunt3HintGameObject() = default;
MosaicHunt3HintGameObject::~MosaicHunt3HintGameObject() = default;

io::OStream& MosaicHunt3HintGameObject::save(io::OStream& out) const {
    // This class's own version, written ahead of the base record. Load has to read it even though
    // it does not use the value, or the base class would start at the wrong place in the stream.
    out.write_int(std::int32_t{0});
    return HintGameObject::save(out);
}

io::IStream& MosaicHunt3HintGameObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    return HintGameObject::load(in);
}

MosaicHunt3HintGameObject::ControlPtr MosaicHunt3HintGameObject::create_control() {
    return std::make_shared<MosaicHunt3HintGameObjectControl>(this);
}

math::Point2<int> MosaicHunt3HintGameObject::hint_start_pos() {
    // The holder is made anew on each call, so the point is looked up again for each hint and not
    // kept. The fallback is (980, 713).
    kestrel::KestrelPropertyHolder holder(wander_trail::hint_indicator_path(), kestrel::kCommonPropertyManagerId);
    return holder.get_point("hint_start_pos", math::Point2<int>(980, 713));
}

// Gives the middle of the object, moved by its hint offset. The halves are whole-number divisions:
// an object at (100, 200) of size 51 by 40 with offset (5, -10) gives 100 + 25 + 5 = 130 and 200 +
// 20 - 10 = 210.
math::Point2<int> MosaicHunt3HintGameObject::hint_point(const wander_trail::RenderableSceneObject& object) {
    const math::Point2<int>& offset = object.hint_offset();
    const auto* plain = dynamic_cast<const wander_trail::SceneObjectRenderable*>(object.renderable().get());
    // The picture's own size is used when the object is a material, its renderable is of the plain
    // kind and an image is present. If one of these fails, the object's position and dimensions
    // serve instead.
    if (dynamic_cast<const wander_trail::MaterialSceneObject*>(&object) && plain && plain->image()) {
        // The picture stands at its renderable's place: the object's position plus its offset.
        const math::Point2<int> at = plain->position();
        return math::Point2<int>(at.x + plain->image()->GetWidth() / 2 + offset.x,
                                 at.y + plain->image()->GetHeight() / 2 + offset.y);
    }
    const math::Point2<int> at = object.position();
    return math::Point2<int>(at.x + object.dimensions().width / 2 + offset.x,
                             at.y + object.dimensions().height / 2 + offset.y);
}

MosaicHunt3HintGameObject::RenderablePtr MosaicHunt3HintGameObject::create_object_hint_renderable(
    const SceneObjectPtr& object) {
    auto hint = boost::make_shared<MosaicHunt3HintRenderable>();
    // Without an object the hint gets neither position nor target, but it still gets its start
    // point and resources.
    if (object) {
        hint->set_position(hint_point(*object));
        hint->set_target_object(object);
    }
    hint->set_start_point(hint_float_point(hint_start_pos()));
    hint->init(hint_game_resources(*this));
    return hint;
}

MosaicHunt3HintGameObject::RenderablePtr MosaicHunt3HintGameObject::create_inventory_hint_renderable(
    const boost::shared_ptr<wander_trail::InventorySlotGameObject>& item) {
    const auto inventory = game() ? wander_trail::find_inventory_game_object(*game()) : nullptr;
    auto hint = boost::make_shared<MosaicHunt3HintRenderable>();
    // Stays -1 without an inventory or an item. The range test below stops at its first half then,
    // so a null inventory is not dereferenced.
    const std::int32_t index = inventory && item ? inventory->item_index(item->object_name()) : -1;
    if (index >= 0 && index < inventory->items_count()) {
        // The locked pointer is kept in a local so that the control stays alive while the places
        // found through it are in use.
        const auto control = inventory->inventory_control().lock();
        if (const wander_trail::InventorySlotPlaces* places = wander_trail::slot_places(control.get())) {
            const math::Point2<int> panel = control->absolute_position();
            const math::Point2<int> slot = places->slot_position(static_cast<unsigned>(index));
            const math::Dimensions2<int> size = places->slot_dimensions(static_cast<unsigned>(index));
            // Slot places count from the panel's corner, so the panel's absolute position is
            // added. A panel at (10, 700) with a slot at (60, 5) of size 64 by 64 gives 10 + 60 +
            // 32 = 102 and 700 + 5 + 32 = 737.
            hint->set_position(
                math::Point2<int>(panel.x + slot.x + size.width / 2, panel.y + slot.y + size.height / 2));
        }
    }
    hint->set_start_point(hint_float_point(hint_start_pos()));
    hint->init(hint_game_resources(*this));
    // Inventory hints are drawn at half scale, set after init; the hints for scene objects set no
    // scale here.
    hint->set_scale(0.5f);
    return hint;
}

}  // namespace quill::kestrel_game::mosaic_hunt_3
