// A control that plays one named 3D animation of a resource group, loaded only while the screen
// it belongs to is active.
#pragma once

#include <memory>
#include <string>

#include "kestrel/gui/controls/control.h"

namespace quill::kestrel::a3d {
class AnimationRender;
}

namespace sun_vale {

class AnimationRenderControl : public quill::kestrel::Control {
public:
    // A child of the parent laid out from the node at `path`; nothing is loaded before the first
    // update. Without `play` the render's time is only what its owner sets.
    AnimationRenderControl(quill::kestrel::Control* parent, const std::string& path, const std::string& animation,
                           const std::string& group, bool play, const std::string& manager_id);
    ~AnimationRenderControl() override;

    // From the first update on, loaded while a screen control above is of an active screen and
    // released otherwise (made again from the start when it is active again); then advanced.
    void on_update(float seconds) override;
    // The render at the control's origin, clipped to the application's size from there.
    void on_draw(Brio::Graphics& g) override;

    // May be empty.
    const std::shared_ptr<quill::kestrel::a3d::AnimationRender>& render() const { return render_; }
    // Another animation of the group, shown at once when it exists.
    void set_animation(const std::string& name);
    const std::string& animation_name() const { return animation_; }
    // For a backdrop that stands still on its screen: each render made keeps its still front
    // as a picture (`quill::kestrel::a3d::AnimationRender::set_keep_still_front`).
    void set_keep_still_front(bool keep);

private:
    void load();
    void make_render();

    bool play_;
    bool keep_still_front_ = false;
    bool loaded_once_ = false;
    std::shared_ptr<quill::kestrel::a3d::AnimationRender> render_;
    std::string animation_;
    std::string group_;
};

}  // namespace sun_vale
