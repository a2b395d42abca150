// A picture that rises from a point to its place: it moves from the start to the end point at a
// speed that grows by the acceleration, drawn scaled by the part of the way covered, and calls
// its finish callback once on arrival, then removes itself.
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
    ComeUpFromPointImageRenderable(const boost::shared_ptr<Brio::Image>& image, const math::Point2<int>& start,
                                   const math::Point2<int>& end, float speed);
    ~ComeUpFromPointImageRenderable() override;

    // Pixels per second squared.
    void set_acceleration(float acceleration) { acceleration_ = acceleration; }
    void set_finish_callback(std::function<void()> callback) { finish_ = std::move(callback); }
    // 0 at the start, 1 on arrival.
    float covered() const;

protected:
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

private:
    boost::shared_ptr<Brio::Image> image_;
    math::Point2<float> start_;
    math::Point2<float> end_;
    float length_;
    float travelled_ = 0;
    float speed_;
    float acceleration_ = 0;
    std::function<void()> finish_;
};

}  // namespace quill::wander_trail
