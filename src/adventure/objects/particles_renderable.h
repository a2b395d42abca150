// A particle emitter drawn among a scene's renderables, optionally following a scene object's
// renderable just above it.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <string>

#include "game_base/render/base_renderable.h"
#include "kestrel/gui/particles/particle_system_manager.h"
#include "quill/math/point2.h"

namespace Brio {
class Image;
}

namespace quill::wander_trail {

class SceneObjectRenderableInterface;

// Fired at (0, 0) when made; removes itself once its emitter has stopped and its last particle
// has died. While it follows a renderable it stands at that renderable's position plus the
// offset, one level above it, and draws only while that renderable is visible with a picture; a
// renderable that is gone leaves it where it was, drawn unconditionally.
class ParticlesRenderable : public kestrel_game::BaseRenderable {
public:
    ParticlesRenderable(const boost::shared_ptr<Brio::Image>& image, const kestrel::ParticleSystemInfo& info,
                        std::int32_t level);
    // Reads the 128-byte description; one that cannot be read gives no emitter, so the
    // renderable removes itself at its first update.
    ParticlesRenderable(const std::string& psi_path, const boost::shared_ptr<Brio::Image>& image, std::int32_t level);

    void set_position(const math::Point2<int>& position);
    const math::Point2<int>& position() const { return position_; }
    void attach_to(const boost::shared_ptr<SceneObjectRenderableInterface>& target, const math::Point2<int>& offset);
    bool is_finished() const { return !system_ || !particles_.has_systems(); }

protected:
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

private:
    boost::shared_ptr<Brio::Image> image_;
    kestrel::hgeParticleSystem* system_ = nullptr;
    boost::weak_ptr<SceneObjectRenderableInterface> target_;
    math::Point2<int> offset_;
    math::Point2<int> position_;
    kestrel::ParticleSystemManager particles_;
};

}  // namespace quill::wander_trail
