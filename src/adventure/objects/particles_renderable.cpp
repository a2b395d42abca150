// A scene's particle emitter.
#include "adventure/objects/particles_renderable.h"

#include "adventure/objects/scene_object_renderable_interface.h"
#include "kestrel/gui/particles/particle_system.h"
#include "quill/exception.h"

namespace quill::wander_trail {

ParticlesRenderable::ParticlesRenderable(const std::string& psi_path, const boost::shared_ptr<Brio::Image>& image)
    : image_(image) {
    try {
        system_ = std::make_unique<kestrel::hgeParticleSystem>(psi_path, image_.get());
        system_->fire();
    } catch (const io::Failure&) {
        // Logged by the reader; an emitter that cannot start is simply finished.
        system_.reset();
    }
}

ParticlesRenderable::~ParticlesRenderable() = default;

void ParticlesRenderable::attach_to(const boost::shared_ptr<SceneObjectRenderableInterface>& target,
                                    const math::Point2<int>& offset) {
    target_ = target;
    offset_ = offset;
    follow();
}

bool ParticlesRenderable::is_finished() const {
    return !system_ || (!system_->is_running() && system_->alive_count() == 0);
}

void ParticlesRenderable::follow() {
    const auto target = target_.lock();
    if (!target || !system_) return;
    const auto at = target->position_f();
    system_->move_to(at.x + static_cast<float>(offset_.x), at.y + static_cast<float>(offset_.y));
}

void ParticlesRenderable::on_update(float seconds) {
    if (system_) {
        follow();
        system_->update(seconds);
    }
    if (is_finished()) remove();
}

void ParticlesRenderable::on_draw(Brio::Graphics& g) {
    if (system_) system_->render(g);
}

}  // namespace quill::wander_trail
