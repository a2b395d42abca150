// The flash a completed bouquet leaves where it stood: its picture grows to twice its size about
// its own centre and fades out within a second.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include "farm/effects/controller.h"
#include "quill/math/point2.h"

namespace Brio {
class Image;
}

namespace sun_vale {

class BouquetEffectController : public Controller {
public:
    using Point = quill::math::Point2<int>;

    static constexpr float kSeconds = 1.0f;

    // `start` is the picture's top-left corner at first. An empty picture ends at the first step.
    BouquetEffectController(const boost::shared_ptr<Brio::Image>& image, const Point& start);
    ~BouquetEffectController() override;

    void update(float seconds) override;
    void draw(Brio::Graphics& g) override;

    const boost::shared_ptr<Brio::Image>& image() const { return image_; }
    const Point& start() const { return start_; }
    float time_left() const { return time_left_; }

private:
    boost::shared_ptr<Brio::Image> image_;
    Point start_;
    float time_left_ = kSeconds;
    float duration_ = kSeconds;
};

}  // namespace sun_vale
