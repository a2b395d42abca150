// The placeholder the mini-game factory makes for a type it does not know: a panel with the
// mini-game's name and two buttons, "Complete" and "Leave".
#pragma once

#include <memory>

#include "adventure/objects/base_mini_game_scene_object.h"

namespace quill::kestrel::mini_games {
class DefaultMiniGameControl;
}

namespace quill::wander_trail {

class DefaultMiniGameSceneObject : public BaseMiniGameSceneObject {
public:
    DefaultMiniGameSceneObject();
    explicit DefaultMiniGameSceneObject(const std::string& name);
    ~DefaultMiniGameSceneObject() override;

    // A 4-byte version 0, then the frame's record.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // Builds its control at once: it needs none of the scene's resources.
    void on_game_attached() override;
    void on_game_detached() override;

    const std::shared_ptr<kestrel::mini_games::DefaultMiniGameControl>& mini_game_control() const { return control_; }

private:
    std::shared_ptr<kestrel::mini_games::DefaultMiniGameControl> control_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::DefaultMiniGameSceneObject,
                "class quill::wander_trail::DefaultMiniGameSceneObject")
