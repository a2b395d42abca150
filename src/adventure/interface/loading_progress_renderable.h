// What the game screen shows while a scene's resources load: the loading animation
// ("loading/loading.a3d" of the language's data folder, else of "data") scrubbed to the progress,
// or without one a white bar in a red frame across the middle of the screen. Every draw then
// pauses the main thread 50 ms, which leaves the processor to the loading thread.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <chrono>

#include "game_base/render/base_progress_renderable.h"

namespace quill::kestrel::a3d {
class Animation;
}

namespace quill::wander_trail {

class LoadingProgressRenderable : public kestrel_game::BaseProgressRenderable {
public:
    // The first live instance loads the animation; all share it.
    LoadingProgressRenderable();
    // The last instance releases it.
    ~LoadingProgressRenderable() override;

    // The animation shared by the live instances; empty without one.
    static const boost::shared_ptr<kestrel::a3d::Animation>& animation();
    static int instance_count();
    // The pause after each draw (50 ms); tests set 0.
    static void set_draw_pause(std::chrono::milliseconds pause);

protected:
    void on_draw(Brio::Graphics& g) override;
};

}  // namespace quill::wander_trail
