// The base of the renderables that cover a change of scene: the game puts one on top of
// everything and drops it once it says it is finished.
#pragma once

#include "game_base/render/base_renderable.h"

namespace quill::wander_trail {

class BaseChangeSceneRenderable : public kestrel_game::BaseRenderable {
public:
    virtual bool is_finished() const = 0;
};

}  // namespace quill::wander_trail
