// A particle emitter drawn among a scene's renderables, following another renderable.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <memory>
#include <string>

#include "game_base/render/base_renderable.h"
#include "quill/math/point2.h"

namespace Brio {
class Image;
}

namespace quill::kestrel {
class hgeParticleSystem;
}

namespace quill::wander_trail {

class SceneObjectRenderableInterface;

// Fired at once; removes itself when its emitter has stopped and its particles are gone. A
// description that cannot be read gives an emitter that is already finished.
class ParticlesRenderable : public kestrel_game::BaseRenderable {
public:
    ParticlesRenderable(const std::string& psi_path, const boost::shared_ptr<Brio::Image>& image);
    ~ParticlesRenderable() override;

    // Follows the renderable, `offset` from its position; a gone renderable leaves it in place.
    void attach_to(const boost::shared_ptr<SceneObjectRenderableInterface>& target, const math::Point2<int>& offset);
    bool is_finished() const;

protected:
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

private:
    void follow();

    boost::shared_ptr<Brio::Image> image_;
    std::unique_ptr<kestrel::hgeParticleSystem> system_;
    boost::weak_ptr<SceneObjectRenderableInterface> target_;
    math::Point2<int> offset_;
};

}  // namespace quill::wander_trail
