// A control that shows a running 3D animation render.
#pragma once

#include <memory>

#include "kestrel/gui/controls/control.h"

namespace quill::kestrel {

namespace a3d {
class AnimationRender;
}

class StaticAnimation3D : public Control {
public:
    // No parent; the render may be empty, and then the control shows nothing.
    StaticAnimation3D();
    explicit StaticAnimation3D(std::shared_ptr<a3d::AnimationRender> render);
    ~StaticAnimation3D() override;

    // Advances the render's clock by the elapsed seconds.
    void on_update(float seconds) override;
    // The render in the drawing context, which carries the control's origin.
    void on_draw(Brio::Graphics& g) override;

    void set_render(std::shared_ptr<a3d::AnimationRender> render) { render_ = std::move(render); }
    const std::shared_ptr<a3d::AnimationRender>& render() const { return render_; }

private:
    std::shared_ptr<a3d::AnimationRender> render_;
};

}  // namespace quill::kestrel
