// The scene's container fader lookup.
#include "adventure/objects/container_fader_scene_object.h"

#include "game_base/logic/base_scene.h"
#include "quill/abstract_factory.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::ContainerFaderSceneObject)

namespace quill::wander_trail {

boost::shared_ptr<ContainerFaderSceneObject> find_container_fader(const kestrel_game::logic::BaseScene& scene) {
    for (std::int32_t index = 0; index < scene.object_count(); ++index)
        if (auto fader = boost::dynamic_pointer_cast<ContainerFaderSceneObject>(scene.object_at(index))) return fader;
    return nullptr;
}

}  // namespace quill::wander_trail
