// The move-blocks mini-game in a scene: it owns the blocks' places across attachments and saves
// them, and makes the board once the scene's resources are loaded.
#pragma once

#include <memory>

#include "adventure/minigames/move_blocks/move_blocks_mini_game_control.h"
#include "adventure/objects/base_mini_game_scene_object.h"

namespace quill::wander_trail {

class MoveBlocksMiniGameSceneObject : public BaseMiniGameSceneObject {
public:
    using Control = kestrel::mini_games::MoveBlocksMiniGameControl;

    MoveBlocksMiniGameSceneObject();
    explicit MoveBlocksMiniGameSceneObject(const std::string& name);
    ~MoveBlocksMiniGameSceneObject() override;

    // A 4-byte version 0, the frame's record, then the data (version 0; the blocks, each version
    // 0, name, length, dir, ix, iy; width, height, user_block, target_x, target_y).
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void on_game_detached() override;
    // Makes and attaches the board.
    void load_properties() override;

    const std::shared_ptr<Control>& move_control() const { return control_; }
    const std::shared_ptr<Control::SaveableData>& saveable_data() const { return data_; }

private:
    std::shared_ptr<Control> control_;
    std::shared_ptr<Control::SaveableData> data_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::MoveBlocksMiniGameSceneObject,
                "class quill::wander_trail::MoveBlocksMiniGameSceneObject")
