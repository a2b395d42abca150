// The tutorial's reminder in the first scenes: after a while without a click on a listed object a
// tooltip fades in at a fixed place, stays, and fades out; a click on a listed object or a hint
// request sends it away and restarts the wait. Shown a limited number of times.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <string>

#include "adventure/objects/tooltip_balloon.h"

namespace quill::kestrel_game {
class ImageRenderable;
}

namespace quill::kestrel_game::logic {
class BaseGameSession;
class BaseSceneObject;
}  // namespace quill::kestrel_game::logic

namespace quill::wander_trail {

class TutorialItemInTaskHint {
public:
    // Reads its settings from the node of the common document, following the designer's edits.
    TutorialItemInTaskHint(kestrel_game::logic::BaseGameSession* session, const std::string& node);
    ~TutorialItemInTaskHint();
    TutorialItemInTaskHint(const TutorialItemInTaskHint&) = delete;
    TutorialItemInTaskHint& operator=(const TutorialItemInTaskHint&) = delete;

    void set_shows_left(int count) { shows_left_ = count; }
    int shows_left() const { return shows_left_; }
    bool is_showing() const { return renderable_ != nullptr; }
    const boost::shared_ptr<kestrel_game::ImageRenderable>& renderable() const { return renderable_; }
    void hide();

    // Waiting: the countdown runs while shows are left, and a due show waits for a full hint
    // charge. Showing: the time left runs, the last half second fades.
    void update(float seconds);
    // A listed item-by-name object of its scene's task, or any item-by-type object, restarts the
    // wait; a shown tooltip leaves within half a second.
    void on_object_clicked(const boost::shared_ptr<kestrel_game::logic::BaseSceneObject>& object);
    void on_want_hint();

private:
    void show();
    void restart_wait();

    kestrel_game::logic::BaseGameSession* session_;
    int shows_left_ = 0;
    float time_to_hint_ = 20.0f;
    float countdown_ = 20.0f;
    TooltipBalloon balloon_;
    boost::shared_ptr<kestrel_game::ImageRenderable> renderable_;
};

}  // namespace quill::wander_trail
