// Finding a scene's task of one kind through the tasks' common base.
#include "adventure/objects/find_task_scene_object.h"

#include <cstdint>

#include "game_base/logic/base_scene.h"

namespace quill::wander_trail {

boost::shared_ptr<FindTaskSceneObject> find_task_of(const kestrel_game::logic::BaseScene& scene,
                                                    FindTaskSceneObject::Kind kind) {
    for (std::int32_t i = 0; i < scene.object_count(); ++i)
        if (auto task = boost::dynamic_pointer_cast<FindTaskSceneObject>(scene.object_at(i)))
            if (task->kind() == kind) return task;
    return nullptr;
}

}  // namespace quill::wander_trail
