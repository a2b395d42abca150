// A taken object's picture pulsing in place (six 0.15 s steps of its corners pushed out by 10
// pixels and back) and then whirling in 0.5 s, one turn, into the rectangle of the slot that
// receives it. It removes itself when the whirl ends, which runs the completion.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <vector>

#include "adventure/objects/take_item_by_name_renderable.h"
#include "quill/math/point2.h"

namespace Brio {
class Image;
}

namespace quill::kestrel_game {
class BaseController;
class ImageRenderable;
}  // namespace quill::kestrel_game

namespace quill::wander_trail {

class TakeObjectRenderable : public TakeItemByNameRenderable {
public:
    TakeObjectRenderable(const boost::shared_ptr<Brio::Image>& picture, const math::Point2<int>& start,
                         const math::Point2<int>& end, const math::Dimensions2<int>& end_size, std::int32_t level);
    ~TakeObjectRenderable() override;

    const boost::shared_ptr<kestrel_game::ImageRenderable>& picture() const { return picture_; }
    const math::Point2<int>& start() const { return start_; }
    const math::Point2<int>& end() const { return end_; }
    const math::Dimensions2<int>& end_size() const { return end_size_; }
    bool started() const { return started_; }
    bool finished() const { return finished_; }

protected:
    void on_update(float seconds) override;
    void on_remove() override;
    void on_draw(Brio::Graphics& g) override;

private:
    using StepPtr = boost::shared_ptr<kestrel_game::BaseController>;

    void build_steps();

    math::Point2<int> start_;
    math::Point2<int> end_;
    math::Dimensions2<int> end_size_;
    bool started_ = false;
    bool finished_ = false;
    boost::shared_ptr<kestrel_game::ImageRenderable> picture_;
    // The steps in their order; `step_` is the running one. The step after one that finishes
    // starts in the same update, so a take lasts about 6 x 0.15 + 0.5 = 1.4 seconds.
    std::vector<StepPtr> steps_;
    std::size_t step_ = 0;
};

}  // namespace quill::wander_trail
