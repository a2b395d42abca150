// A trail of sparkles following a flying picture: one emitter a frame at the picture's centre
// while it flies, one level below (placement 0) or above (1) it; when the picture is gone the
// sparkles already out finish and the renderable removes itself.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include "game_base/render/base_renderable.h"
#include "kestrel/gui/particles/particle_system_manager.h"

namespace Brio {
class Image;
}

namespace quill::kestrel_game {
class GameResources;
class ImageRenderable;
}  // namespace quill::kestrel_game

namespace quill::wander_trail {

class TakeItemParticlesRenderable : public kestrel_game::BaseRenderable {
public:
    enum Placement { below = 0, above = 1 };

    // The settings come from "data/psi/take_item.psi" (all zero when it cannot be read), the
    // sparkle from the resources' "particles/sick_star_2"; without it the renderable is removed
    // at once.
    TakeItemParticlesRenderable(kestrel_game::GameResources& resources,
                                const boost::weak_ptr<kestrel_game::ImageRenderable>& target, int placement);
    ~TakeItemParticlesRenderable() override;

    bool emitting() const { return emitting_; }
    int emitter_count() const { return particles_.count(); }

protected:
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

private:
    boost::weak_ptr<kestrel_game::ImageRenderable> target_;
    int placement_;
    kestrel::ParticleSystemManager particles_;
    kestrel::ParticleSystemInfo settings_;
    boost::shared_ptr<Brio::Image> image_;
    bool emitting_ = true;
};

}  // namespace quill::wander_trail
