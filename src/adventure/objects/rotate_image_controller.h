// Turns an image renderable by an angle over a time.
#pragma once

#include <boost/smart_ptr/weak_ptr.hpp>

#include <functional>

#include "game_base/controllers/base_controller.h"

namespace quill::kestrel_game {
class ImageRenderable;
}

namespace quill::wander_trail {

// Linear from the rotation the target has when the controller is made. The last update lands
// exactly on the final angle; a target that is gone finishes it at once. Finishing runs the
// completion first, then sets the flag.
class RotateImageController : public kestrel_game::BaseController {
public:
    RotateImageController(const boost::weak_ptr<kestrel_game::ImageRenderable>& target, float angle, float duration);

    void set_completion(std::function<void()> completion) { completion_ = std::move(completion); }
    void set_on_finished(std::function<void()> completion) { set_completion(std::move(completion)); }

protected:
    void on_update(float seconds) override;

private:
    void end();

    boost::weak_ptr<kestrel_game::ImageRenderable> target_;
    float angle_;
    float duration_;
    std::function<void()> completion_;
    float start_rotation_ = 0;
    float remaining_;
};

}  // namespace quill::wander_trail
