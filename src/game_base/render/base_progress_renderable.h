// The base of progress indicators drawn as renderables: it only keeps the progress value.
#pragma once

#include "game_base/render/base_renderable.h"

namespace quill::kestrel_game {

class BaseProgressRenderable : public BaseRenderable {
public:
    // Clamped into 0 to 1.
    void set_progress(float progress) { progress_ = !(progress > 0) ? 0 : progress > 1 ? 1 : progress; }
    float progress() const { return progress_; }

private:
    float progress_ = 0;
};

}  // namespace quill::kestrel_game
