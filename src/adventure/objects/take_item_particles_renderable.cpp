// The sparkles behind a flying picture.
#include "adventure/objects/take_item_particles_renderable.h"

#include "framework/graphics/image.h"
#include "game_base/render/image_renderable.h"
#include "game_base/resources/game_resources.h"

namespace quill::wander_trail {

// Follows a flying picture, spawning emitters at its centre and updating and drawing those already
// out. The picture is held weakly, so the trail does not prolong its life. Losing it ends the
// emitting for good, and the renderable leaves once its last particle system has ended.
TakeItemParticlesRenderable::TakeItemParticlesRenderable(kestrel_game::GameResources& resources,
                                                         const boost::weak_ptr<kestrel_game::ImageRenderable>& target,
                                                         int placement)
    : target_(target), placement_(placement) {
    // An unreadable description leaves the settings at their zero defaults.
    kestrel::read_particle_info("data/psi/take_item.psi", settings_);
    image_ = resources.image("particles/sick_star_2");
    if (!image_) {
        remove();
        return;
    }
    if (const auto picture = target_.lock()) picture->update(0);
}

TakeItemParticlesRenderable::~TakeItemParticlesRenderable() = default;

void TakeItemParticlesRenderable::on_update(float seconds) {
    const boost::shared_ptr<kestrel_game::ImageRenderable> picture = target_.lock();
    // A removed picture can still be alive through another owner, so both tests are needed.
    if (!picture || picture->is_removed()) emitting_ = false;
    // The level is copied at each update because the picture may change its own; with any other
    // placement value the trail keeps the level it has.
    if (picture) {
        if (placement_ == below) set_level(picture->level() - 1);
        else if (placement_ == above) set_level(picture->level() + 1);
    }
    if (emitting_ && picture) {
        const math::Point2<float> centre = kestrel_game::image_centre(*picture);
        // Refused while 100 emitters are alive.
        particles_.spawn(image_.get(), settings_, centre.x, centre.y);
    }
    particles_.update(seconds);
    if (!emitting_ && !particles_.has_systems()) remove();
}

void TakeItemParticlesRenderable::on_draw(Brio::Graphics& g) { particles_.render(g); }

}  // namespace quill::wander_trail
