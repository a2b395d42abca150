// The loading animation the game screen shows while a scene's resources load: a bar across the
// middle of the screen filled by the progress.
#pragma once

#include "game_base/render/base_progress_renderable.h"

namespace quill::wander_trail {

class LoadingProgressRenderable : public kestrel_game::BaseProgressRenderable {
protected:
    void on_draw(Brio::Graphics& g) override;
};

}  // namespace quill::wander_trail
