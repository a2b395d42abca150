// The base of the animations that carry a taken object off the scene: it owns the completion
// that tells the taker the object counts as taken, run when the animation leaves the screen.
#pragma once

#include <functional>
#include <utility>

#include "game_base/render/base_renderable.h"

namespace quill::wander_trail {

class TakeItemByNameRenderable : public kestrel_game::BaseRenderable {
public:
    using Completion = std::function<void()>;

    void set_completion(Completion completion) { completion_ = std::move(completion); }
    const Completion& completion() const { return completion_; }

protected:
    // Runs the completion once: it is cleared before it runs, so removing the renderable early
    // and then again never calls it twice.
    void on_remove() override { run_completion(); }
    void run_completion() {
        Completion completion;
        completion.swap(completion_);
        if (completion) completion();
    }

private:
    Completion completion_;
};

}  // namespace quill::wander_trail
