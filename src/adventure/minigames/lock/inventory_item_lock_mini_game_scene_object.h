// The inventory-item lock: the player puts inventory items into the places of a lock drawn as a
// 3D animation; the last one opens it, and the lock plays through before the mini-game ends.
#pragma once

#include <memory>

#include "adventure/minigames/lock/inventory_item_lock_mini_game_control.h"
#include "adventure/objects/base_mini_game_scene_object.h"

namespace quill::wander_trail {

class InventoryItemLockMiniGameSceneObject : public BaseMiniGameSceneObject {
public:
    using Control = kestrel::mini_games::InventoryItemLockMiniGameControl;

    InventoryItemLockMiniGameSceneObject();
    explicit InventoryItemLockMiniGameSceneObject(const std::string& name);
    ~InventoryItemLockMiniGameSceneObject() override;

    // A 4-byte version 0, the frame's record, then the placed and needed names (version 0 too).
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void on_game_detached() override;
    // Makes and attaches the control once the scene's resources (the animation) are loaded.
    void load_properties() override;
    // A fitting item leaves the inventory and runs its "on_place_item/<name>" actions; the item
    // in hand is released in every case.
    bool use_item(const ItemPtr& item, const math::Point2<int>& cursor) override;
    // Completed: the lock plays through; left: the frame's fading snapshot.
    RenderablePtr create_leave_renderable(kestrel::Control& control) override;

    const std::shared_ptr<Control>& lock_control() const { return control_; }
    const std::shared_ptr<Control::SaveableData>& saveable_data() const { return data_; }

private:
    std::shared_ptr<Control> control_;
    std::shared_ptr<Control::SaveableData> data_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::InventoryItemLockMiniGameSceneObject,
                "class quill::wander_trail::InventoryItemLockMiniGameSceneObject")
