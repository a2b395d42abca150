// The scene object's wait for its scene's resources.
#include "adventure/objects/wt_scene_object.h"

#include <cstdint>

#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/scene_resources_object.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

// Delays an object's property reading by polling. Attaching raises a flag, each update tests it
// against the scene's resources, and detaching lowers it, so an object removed while still waiting
// never runs the hook for that attachment.
QUILL_REGISTER_FACTORY(quill::wander_trail::WTSceneObject)

namespace quill::wander_trail {

io::OStream& WTSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    return out;
}

io::IStream& WTSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    // The version must still be consumed, or whatever a subclass reads next would start four bytes
    // early.
    in.read_int(version);
    return in;
}

void WTSceneObject::on_update(float /*seconds*/) { check_pending_properties(); }

void WTSceneObject::on_game_attached() { properties_pending_ = true; }

void WTSceneObject::on_game_detached() { properties_pending_ = false; }

WanderTrailScene* WTSceneObject::wander_trail_scene() const { return dynamic_cast<WanderTrailScene*>(scene()); }

void WTSceneObject::check_pending_properties() {
    if (!properties_pending_) return;
    const WanderTrailScene* owner = wander_trail_scene();
    // Returning with the flag still up means the next update tries again.
    if (!owner) return;
    const boost::shared_ptr<SceneResourcesObject>& resources = owner->resources();
    if (!resources || !resources->is_complete()) return;
    properties_pending_ = false;
    load_properties();
}

}  // namespace quill::wander_trail
