// The picture of a sold bouquet flying away from where the bouquet stood. The least the bouquets
// screen asks: the picture rises and fades over a second, then the controller ends; the effect's
// own path comes with the bouquet effects.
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
    static constexpr float kRise = 100.0f;

    // An empty picture ends at the first step.
    BouquetEffectController(const boost::shared_ptr<Brio::Image>& image, const Point& start);
    ~BouquetEffectController() override;

    void update(float seconds) override;
    void draw(Brio::Graphics& g) override;

    const boost::shared_ptr<Brio::Image>& image() const { return image_; }
    const Point& start() const { return start_; }
    float elapsed() const { return elapsed_; }

private:
    boost::shared_ptr<Brio::Image> image_;
    Point start_;
    float elapsed_ = 0.0f;
};

}  // namespace sun_vale
