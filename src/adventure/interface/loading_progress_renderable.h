// The loading animation the game screen shows while a scene's resources load: a bar across the
// middle of the screen filled by the progress.
#pragma once

#include "game_base/render/base_renderable.h"

namespace quill::wander_trail {

class LoadingProgressRenderable : public kestrel_game::BaseRenderable {
public:
    // Clamped into 0 to 1.
    void set_progress(float progress);
    float progress() const { return progress_; }

protected:
    void on_draw(Brio::Graphics& g) override;

private:
    float progress_ = 0;
};

}  // namespace quill::wander_trail
