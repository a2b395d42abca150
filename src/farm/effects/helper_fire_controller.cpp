// The helper's fire burst.
#include "farm/effects/helper_fire_controller.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/base/sv_resource_manager.h"
#include "kestrel/a3d/animation_render.h"
#include "quill/abstract_factory.h"

// Plays one animation at a fixed point: the constructor builds the render, update runs its time
// and finishes the controller, draw shows it. A null render_ means no burst, so both test it
// first.
QUILL_REGISTER_FACTORY(sun_vale::HelperFireController)

namespace sun_vale {

HelperFireController::HelperFireController(const PointF& position) : position_(position) {
    const AnimationHandle animation =
        SVResourceManager::instance().get_animation("common", "data/bugs/helper/fire_attack_a3d/fire_attack.a3d");
    if (!animation) {
        set_finished();
        return;
    }
    render_ = boost::make_shared<quill::kestrel::a3d::AnimationRender>();
    render_->set_animation(animation);
    render_->set_position(position_);
}

HelperFireController::~HelperFireController() = default;

void HelperFireController::update(float seconds) {
    if (!render_) {
        set_finished();
        return;
    }
    render_->update(seconds);
    // Tested after the step: with a play time of 1.0, a render at 0.9 goes on and one at 1.0 ends.
    if (render_->play_time() <= render_->time()) set_finished();
}

void HelperFireController::draw(Brio::Graphics& g) {
    if (render_) render_->render(g);
}

}  // namespace sun_vale
