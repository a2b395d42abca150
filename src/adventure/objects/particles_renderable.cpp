// A scene's particle emitter.
#include "adventure/objects/particles_renderable.h"

#include "adventure/objects/scene_object_renderable_interface.h"

namespace quill::wander_trail {

// The emitter gets a bare image pointer, so image_ must hold the picture for as long as particles_
// may draw it. Members are destroyed in reverse order, which takes particles_ down before image_.
ParticlesRenderable::ParticlesRenderable(const boost::shared_ptr<Brio::Image>& image,
                                         const kestrel::ParticleSystemInfo& info, std::int32_t level)
    : image_(image) {
    set_level(level);
    system_ = particles_.spawn(image_.get(), info, 0.0f, 0.0f);
}

ParticlesRenderable::ParticlesRenderable(const std::string& psi_path, const boost::shared_ptr<Brio::Image>& image,
                                         std::int32_t level)
    : image_(image) {
    set_level(level);
    kestrel::ParticleSystemInfo info;
    // The reader logs a description that is missing or short.
    if (kestrel::read_particle_info(psi_path, info)) system_ = particles_.spawn(image_.get(), info, 0.0f, 0.0f);
}

void ParticlesRenderable::set_position(const math::Point2<int>& position) {
    position_ = position;
    // The manager may already have dropped a finished system while system_ still points at it, so
    // liveness is checked before the pointer is used.
    if (system_ && particles_.is_alive(system_))
        system_->move_to(static_cast<float>(position.x), static_cast<float>(position.y));
}

void ParticlesRenderable::attach_to(const boost::shared_ptr<SceneObjectRenderableInterface>& target,
                                    const math::Point2<int>& offset) {
    target_ = target;
    offset_ = offset;
    // An empty target ends the following and leaves the position and level as they were.
    if (target) {
        const math::Point2<int> at = target->position();
        set_position(math::Point2<int>(at.x + offset_.x, at.y + offset_.y));
    }
}

void ParticlesRenderable::on_update(float seconds) {
    boost::shared_ptr<SceneObjectRenderableInterface> target = target_.lock();
    // A removed renderable may still be held elsewhere, so a live pointer alone isn't reason
    // enough to follow it.
    if (target && target->is_removed()) target.reset();
    if (target) {
        const math::Point2<int> at = target->position();
        // Moving before the particle update lets this step's particles start from the target's
        // current place. A target at (100, 50) with offset (5, -10) puts the emitter at (105, 40).
        set_position(math::Point2<int>(at.x + offset_.x, at.y + offset_.y));
        set_level(target->level() + 1);
    }
    particles_.update(seconds);
    // Tested after the update, so the step in which the last system ends also removes the
    // renderable.
    if (is_finished()) remove();
}

void ParticlesRenderable::on_draw(Brio::Graphics& g) {
    const boost::shared_ptr<SceneObjectRenderableInterface> target = target_.lock();
    // Only the drawing is skipped; on_update keeps the particles running while the target is
    // hidden.
    if (target && !(target->is_visible() && target->has_image())) return;
    particles_.render(g);
}

}  // namespace quill::wander_trail
