// A mouse cursor drawn from a 3D animation, advanced only by its updates.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include "framework/graphics/cursor_drawer.h"

namespace quill::kestrel {

namespace a3d {
class Animation;
}

class A3DCursorDrawer : public Brio::BaseCursorDrawer {
public:
    explicit A3DCursorDrawer(boost::shared_ptr<a3d::Animation> animation) : animation_(std::move(animation)) {}

    void Update(float seconds) override { time_ += seconds; }
    // At the animation's time, unscaled, opaque white.
    void Draw(Brio::Graphics* g, int32_t x, int32_t y) override;

    float time() const { return time_; }
    const boost::shared_ptr<a3d::Animation>& animation() const { return animation_; }

private:
    boost::shared_ptr<a3d::Animation> animation_;
    float time_ = 0;
};

}  // namespace quill::kestrel
