// The swap-blocks mini-game in a scene: it owns the puzzle's state across attachments and saves
// it, makes the board once the scene's resources are loaded, and takes the missing blocks from
// the inventory.
#pragma once

#include <memory>

#include "adventure/minigames/swap_blocks/swap_blocks_mini_game_control.h"
#include "adventure/objects/base_mini_game_scene_object.h"

namespace quill::wander_trail {

class SwapBlocksMiniGameSceneObject : public BaseMiniGameSceneObject {
public:
    using Control = kestrel::mini_games::SwapBlocksMiniGameControl;

    SwapBlocksMiniGameSceneObject();
    explicit SwapBlocksMiniGameSceneObject(const std::string& name);
    ~SwapBlocksMiniGameSceneObject() override;

    // A 4-byte version 0, the frame's record, then the table (version 0; columns of cells, each
    // cell version 0, type, need_type, placed). A damaged table is dropped: the board starts again
    // from the level.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void on_game_detached() override;
    // Makes and attaches the board; a fresh game is ready only when every block is placed.
    void load_properties() override;
    // A block dropped on its own empty cell leaves the inventory and runs its
    // "on_place_block/<name>" actions; the item in hand is released in every case.
    bool use_item(const ItemPtr& item, const math::Point2<int>& cursor) override;

    const std::shared_ptr<Control>& swap_control() const { return control_; }
    const std::shared_ptr<Control::SaveableData>& saveable_data() const { return data_; }

private:
    std::shared_ptr<Control> control_;
    std::shared_ptr<Control::SaveableData> data_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::SwapBlocksMiniGameSceneObject,
                "class quill::wander_trail::SwapBlocksMiniGameSceneObject")
