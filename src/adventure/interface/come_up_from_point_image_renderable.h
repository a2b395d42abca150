// A picture that rises from a point to its place: it moves from the start to the target point at
// a speed that grows by the acceleration and grows from nothing to its full size on the way; it
// calls its arrival function once on arrival, then removes itself.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <functional>

#include "game_base/render/base_renderable.h"
#include "quill/math/point2.h"

namespace Brio {
class Image;
}

namespace quill::wander_trail {

class ComeUpFromPointImageRenderable : public kestrel_game::BaseRenderable {
public:
    // Points are where the picture's top-left corner lies at the start and at the end; speed in
    // pixels per second.
    ComeUpFromPointImageRenderable(const boost::shared_ptr<Brio::Image>& picture, const math::Point2<int>& start,
                                   const math::Point2<int>& target, float speed);
    ~ComeUpFromPointImageRenderable() override;

    // Pixels per second squared.
    void set_acceleration(float acceleration) { acceleration_ = acceleration; }
    void set_on_arrival(std::function<void()> on_arrival) { on_arrival_ = std::move(on_arrival); }
    // The travelled share of the path: 0 at the start, 1 on arrival.
    float progress() const { return progress_; }
    const math::Point2<int>& position() const { return position_; }
    float speed() const { return speed_; }

protected:
    void on_update(float seconds) override;
    // The picture stretched by the progress, its top-left corner at the position.
    void on_draw(Brio::Graphics& g) override;

private:
    boost::shared_ptr<Brio::Image> picture_;
    math::Point2<int> start_;
    math::Point2<int> target_;
    math::Point2<int> position_;
    float progress_ = 0;
    float speed_;
    float acceleration_ = 0;
    std::function<void()> on_arrival_;
};

}  // namespace quill::wander_trail
