// The balloon hint's showing on request.
#include "adventure/interface/baloon_hint.h"

#include "game_base/render/image_renderable.h"

namespace quill::wander_trail {

// Shows the balloon at the update after a request, and keeps only a weak reference, so one removed
// elsewhere counts as gone.
BaloonHint::BaloonHint(kestrel_game::logic::BaseGameSession* session, const std::string& path)
    : balloon_(session, path) {}

BaloonHint::~BaloonHint() { remove_now(); }

void BaloonHint::remove_now() {
    if (const auto shown = renderable_.lock()) shown->remove();
    renderable_.reset();
}

void BaloonHint::update(float seconds) {
    if (const auto shown = renderable_.lock(); shown && !shown->is_removed()) {
        // A request made while a balloon is up stays pending until that one has gone.
        if (!balloon_.live(shown, seconds)) remove_now();
    } else if (show_requested_) {
        renderable_.reset();
        // Cleared even if there is no picture to show.
        show_requested_ = false;
        show();
    }
    balloon_.update(seconds);
}

void BaloonHint::show() {
    if (!balloon_.has_picture()) return;
    remove_now();
    renderable_ = balloon_.show();
}

}  // namespace quill::wander_trail
