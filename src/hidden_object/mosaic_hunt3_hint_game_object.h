// The hidden-object game's hint: the adventure's hint object with the hidden-object hint button
// and the flying star for hints, which starts from a fixed point near the button.
#pragma once

#include "adventure/objects/hint_game_object.h"
#include "quill/math/point2.h"

namespace quill::kestrel_game::mosaic_hunt_3 {

class MosaicHunt3HintGameObject : public wander_trail::HintGameObject {
public:
    MosaicHunt3HintGameObject();
    ~MosaicHunt3HintGameObject() override;

    // A 4-byte version 0, then the adventure hint's record.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    ControlPtr create_control() override;
    // A half-size star towards the slot holding the item.
    RenderablePtr create_inventory_hint_renderable(
        const boost::shared_ptr<wander_trail::InventorySlotGameObject>& item) override;
    // A star towards the object's hint point.
    RenderablePtr create_object_hint_renderable(const SceneObjectPtr& object) override;

    // "hint_start_pos" of the hint indicator's node, read anew at every call; (980, 713) when
    // missing.
    static math::Point2<int> hint_start_pos();
    // Where a hint on the object points: the centre of its picture (else of its dimensions),
    // moved by its "hint_offset".
    static math::Point2<int> hint_point(const wander_trail::RenderableSceneObject& object);
};

}  // namespace quill::kestrel_game::mosaic_hunt_3

QUILL_TYPE_NAME(quill::kestrel_game::mosaic_hunt_3::MosaicHunt3HintGameObject,
                "class quill::kestrel_game::mosaic_hunt_3::MosaicHunt3HintGameObject")
