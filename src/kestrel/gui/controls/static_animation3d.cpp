// The static 3D animation control: it passes time and drawing to its render.
#include "kestrel/gui/controls/static_animation3d.h"

#include "kestrel/a3d/animation_render.h"

namespace quill::kestrel {

StaticAnimation3D::StaticAnimation3D() = default;

StaticAnimation3D::StaticAnimation3D(std::shared_ptr<a3d::AnimationRender> render) : render_(std::move(render)) {}

StaticAnimation3D::~StaticAnimation3D() = default;

void StaticAnimation3D::on_update(float seconds) {
    if (render_) render_->update(seconds);
}

void StaticAnimation3D::on_draw(Brio::Graphics& g) {
    if (render_) render_->render(g);
}

}  // namespace quill::kestrel
