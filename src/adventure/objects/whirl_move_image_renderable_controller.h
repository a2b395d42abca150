// Spins an image renderable while it travels into a target rectangle, shrinking or growing it to
// the largest size of its own aspect that fits there.
#pragma once

#include <boost/smart_ptr/weak_ptr.hpp>

#include <functional>

#include "game_base/controllers/base_controller.h"
#include "quill/math/point2.h"

namespace quill::kestrel_game {
class ImageRenderable;
}

namespace quill::wander_trail {

// Takes the picture's corners at its first update; the centre moves at constant speed, the
// picture turns `turns` full turns about it. A target that is gone or removed finishes it at once.
// Finishing runs the completion first, then sets the flag.
class WhirlMoveImageRenderableController : public kestrel_game::BaseController {
public:
    WhirlMoveImageRenderableController(const boost::weak_ptr<kestrel_game::ImageRenderable>& target,
                                       const math::Point2<int>& target_position,
                                       const math::Dimensions2<int>& target_size, int turns, float duration);

    void set_completion(std::function<void()> completion) { completion_ = std::move(completion); }

protected:
    void on_update(float seconds) override;

private:
    void take_start(kestrel_game::ImageRenderable& target);
    void end();

    boost::weak_ptr<kestrel_game::ImageRenderable> target_;
    math::Point2<int> target_position_;
    math::Dimensions2<int> target_size_;
    int turns_;
    float duration_;
    bool started_ = false;
    std::function<void()> completion_;
    math::Point2<float> centre_;
    math::Point2<float> target_centre_;
    float end_scale_ = 1;
    math::Point2<float> corners_[4];
    float remaining_;
};

}  // namespace quill::wander_trail
