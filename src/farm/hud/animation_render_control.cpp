// The animation render control: loading by the screen's state, stepping and clipped drawing.
#include "farm/hud/animation_render_control.h"

#include "farm/base/sv_resource_manager.h"
#include "framework/graphics/graphics.h"
#include "framework/host/image_host.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/screens/basic_screen.h"
#include "kestrel/gui/screens/screen_control.h"

namespace sun_vale {

// Plays a named animation through a render that is made and dropped as the screen comes and goes.
// Each update looks up the parents for the screen's state, releases or loads the render to match,
// then advances it if play_ is set; drawing needs a render and otherwise does nothing. The name,
// the group and the still-front flag live outside the render, so a new one can be made from them.
AnimationRenderControl::AnimationRenderControl(quill::kestrel::Control* parent, const std::string& path,
                                               const std::string& animation, const std::string& group, bool play,
                                               const std::string& manager_id)
    : Control(parent, path, manager_id), play_(play), animation_(animation), group_(group) {}

AnimationRenderControl::~AnimationRenderControl() = default;

void AnimationRenderControl::make_render() {
    render_ = std::make_shared<quill::kestrel::a3d::AnimationRender>();
    render_->set_keep_still_front(keep_still_front_);
}

void AnimationRenderControl::load() {
    // When the lookup fails render_ stays empty, so each later update on an active screen tries
    // again.
    if (AnimationHandle animation = SVResourceManager::instance().get_animation(group_, animation_)) {
        make_render();
        render_->set_animation(animation);
    }
}

void AnimationRenderControl::set_animation(const std::string& name) {
    animation_ = name;
    // A failed lookup leaves the old picture showing, but the new name is already kept and the
    // next load asks for that one.
    if (AnimationHandle animation = SVResourceManager::instance().get_animation(group_, animation_)) {
        if (!render_) make_render();
        render_->set_animation(animation);
    }
}

void AnimationRenderControl::set_keep_still_front(bool keep) {
    keep_still_front_ = keep;
    if (render_) render_->set_keep_still_front(keep);
}

void AnimationRenderControl::on_update(float seconds) {
    bool active = false;
    // The outermost screen control found decides.
    for (Control* c = this; c; c = c->parent()) {
        if (auto* screen_control = dynamic_cast<quill::kestrel::ScreenControl*>(c)) {
            active = screen_control->screen() && screen_control->screen()->is_active();
        }
    }
    if (!active) render_.reset();
    else if (!render_) load();
    // The first update loads even on an inactive screen, which lets an owner reach the render
    // early; the next update releases it if the screen is still inactive.
    if (!loaded_once_) {
        render_.reset();
        load();
        loaded_once_ = true;
    }
    if (render_ && play_) render_->update(seconds);
}

void AnimationRenderControl::on_draw(Brio::Graphics& g) {
    if (!render_) return;
    Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    const int width = host ? host->GetAppWidth() : 1024;
    const int height = host ? host->GetAppHeight() : 768;
    // The clip is widened for this render alone, so the caller's rectangle is put back for
    // whatever is drawn next.
    const Brio::Rect saved = g.mClipRect;
    g.SetClipRect(0, 0, width, height);
    render_->render(g);
    g.mClipRect = saved;
}

}  // namespace sun_vale
