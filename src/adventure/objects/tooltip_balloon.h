// What the balloon hints share: a text from the language document laid out in a tooltip frame,
// drawn once into a picture and redrawn after an edit that shapes it, shown at a fixed place
// fading in over half a second, living for a set time and fading out in its last half second.
// The owner keeps the shown renderable and decides when a balloon shows.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <functional>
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

class TooltipBalloon {
public:
    using Shown = boost::shared_ptr<kestrel_game::ImageRenderable>;

    // The session (not owned) gives the resources and the dispatcher; `node` is the balloon's
    // node in the common and the language documents. `read_first` reads the owner's own keys of
    // the common node before the balloon's, so a new node gets its keys in that order.
    TooltipBalloon(kestrel_game::logic::BaseGameSession* session, const std::string& node,
                   const std::function<void(kestrel::KestrelPropertyHolder&)>& read_first = {});
    ~TooltipBalloon();
    TooltipBalloon(const TooltipBalloon&) = delete;
    TooltipBalloon& operator=(const TooltipBalloon&) = delete;

    // Draws the picture when an edit dropped it; false without one to show (no tooltip style).
    bool has_picture();
    const boost::shared_ptr<Brio::Image>& picture() const { return picture_; }
    // A new renderable of the picture at its place, handed to the scene's top layer and fading
    // in; its life starts anew. Empty without a picture.
    Shown show();
    // Counts the shown balloon's life down, starting its fade-out at the last half second; false
    // once its life is over.
    bool live(const Shown& shown, float seconds);
    // The balloon's life ends in half a second.
    void end_soon() { remaining_ = 0.5f; }
    // Runs the fades.
    void update(float seconds) { controllers_.update(seconds); }

private:
    void build_picture();

    kestrel_game::logic::BaseGameSession* session_;
    kestrel_game::ControllerManager controllers_;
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
    std::unique_ptr<kestrel::KestrelPropertyHolder> holder_;
    std::unique_ptr<kestrel::KestrelPropertyHolder> text_holder_;
};

}  // namespace quill::wander_trail
