// The bee rondo in a scene: it keeps the puzzle's state across attachments and saves it, makes
// the plate once the scene's resources are loaded, and takes the rolls and bees brought from the
// inventory.
#pragma once

#include <memory>

#include "adventure/minigames/bee_rondo/bee_rondo_mini_game_control.h"
#include "adventure/objects/base_mini_game_scene_object.h"

namespace quill::wander_trail {

class BeeRondoMiniGameSceneObject : public BaseMiniGameSceneObject {
public:
    using Control = kestrel::mini_games::BeeRondoMiniGameControl;

    BeeRondoMiniGameSceneObject();
    explicit BeeRondoMiniGameSceneObject(const std::string& name);
    ~BeeRondoMiniGameSceneObject() override;

    // A 4-byte version 1, the frame's record, then the puzzle's state. Version 0 had no state:
    // such a game starts again from the level.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void on_game_detached() override;
    // Makes the plate; with "need_attach_effect" the frame shows it (with its fades), otherwise
    // it goes on the screen at once.
    void load_properties() override;
    // A roll or bee of this game leaves the inventory and runs its "on_place_item/<name>" actions;
    // the item in hand is released in every case.
    bool use_item(const ItemPtr& item, const math::Point2<int>& cursor) override;

    const std::shared_ptr<Control>& rondo_control() const { return control_; }
    const std::shared_ptr<Control::SaveableData>& saveable_data() const { return data_; }

private:
    std::shared_ptr<Control> control_;
    std::shared_ptr<Control::SaveableData> data_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::BeeRondoMiniGameSceneObject,
                "class quill::wander_trail::BeeRondoMiniGameSceneObject")
