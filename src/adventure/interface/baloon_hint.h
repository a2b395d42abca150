// A short explanation in a tooltip frame shown over the scene for a while: it fades in over half
// a second, stays, fades out in its last half second and goes. The tooltip is drawn once into a
// picture, rebuilt only after a property that shapes it changed.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <memory>
#include <string>

#include "adventure/objects/tooltip_balloon.h"

namespace quill::kestrel_game {
class ImageRenderable;
}

namespace quill::kestrel_game::logic {
class BaseGameSession;
}

namespace quill::wander_trail {

class BaloonHint {
public:
    // The session (not owned) gives the resources and the dispatcher; `path` is the balloon's
    // node in the common and the language documents.
    BaloonHint(kestrel_game::logic::BaseGameSession* session, const std::string& path);
    ~BaloonHint();
    BaloonHint(const BaloonHint&) = delete;
    BaloonHint& operator=(const BaloonHint&) = delete;

    // Shown at the next update when none is on the screen.
    void request_show() { show_requested_ = true; }
    // The fade-out begins at the next update.
    void fade_out_soon() { balloon_.end_soon(); }
    bool is_shown() const { return !renderable_.expired(); }
    void remove_now();
    void update(float seconds);

    const boost::shared_ptr<Brio::Image>& picture() const { return balloon_.picture(); }
    boost::shared_ptr<kestrel_game::ImageRenderable> renderable() const { return renderable_.lock(); }

private:
    void show();

    bool show_requested_ = false;
    TooltipBalloon balloon_;
    boost::weak_ptr<kestrel_game::ImageRenderable> renderable_;
};

}  // namespace quill::wander_trail
