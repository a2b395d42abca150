// The move-blocks mini-game: so far only what the mini-game factory makes (a named object); its play comes
// with its own work.
#pragma once

#include "adventure/objects/base_mini_game_scene_object.h"

namespace quill::wander_trail {

class MoveBlocksMiniGameSceneObject : public BaseMiniGameSceneObject {
public:
    MoveBlocksMiniGameSceneObject() = default;
    explicit MoveBlocksMiniGameSceneObject(const std::string& name) : BaseMiniGameSceneObject(name) {}
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::MoveBlocksMiniGameSceneObject,
                "class quill::wander_trail::MoveBlocksMiniGameSceneObject")
