// A short explanation in a tooltip frame shown over the scene for a while: it fades in over half
// a second, stays, fades out in its last half second and goes. The tooltip is drawn once into a
// picture, rebuilt only after a property that shapes it changed.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <memory>
#include <string>

#include "framework/graphics/color.h"
#include "game_base/controllers/controller_manager.h"
#include "quill/math/point2.h"

namespace Brio {
class Image;
}

namespace quill::kestrel {
class KestrelPropertyHolder;
}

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
    void fade_out_soon() { remaining_ = 0.5f; }
    bool is_shown() const { return !renderable_.expired(); }
    void remove_now();
    void update(float seconds);

    const boost::shared_ptr<Brio::Image>& picture() const { return picture_; }
    boost::shared_ptr<kestrel_game::ImageRenderable> renderable() const { return renderable_.lock(); }

private:
    void show();
    void build_picture();

    kestrel_game::logic::BaseGameSession* session_;
    kestrel_game::ControllerManager controllers_;
    bool show_requested_ = false;
    bool fading_out_ = false;
    float time_to_hint_remove_ = 20.0f;
    float remaining_ = 20.0f;
    std::string tooltip_base_;
    std::string font_;
    Brio::Color color_{255, 255, 255, 255};
    std::string text_key_;
    int width_ = 1024;
    math::Point2<int> position_;
    boost::shared_ptr<Brio::Image> picture_;
    boost::weak_ptr<kestrel_game::ImageRenderable> renderable_;
    std::unique_ptr<kestrel::KestrelPropertyHolder> holder_;
    std::unique_ptr<kestrel::KestrelPropertyHolder> text_holder_;
};

}  // namespace quill::wander_trail
