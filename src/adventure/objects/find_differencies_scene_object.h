// A find-the-differences spot found by name: the least the scene-object factory needs of it (an
// item by name of its own class); its play comes with the mini-games.
#pragma once

#include "adventure/objects/item_by_name_scene_object.h"

namespace quill::wander_trail {

class FindDifferenciesSceneObject : public ItemByNameSceneObject {
public:
    FindDifferenciesSceneObject() = default;
    FindDifferenciesSceneObject(const std::string& name, std::int32_t deep_level)
        : ItemByNameSceneObject(name, deep_level) {}
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::FindDifferenciesSceneObject,
                "class quill::wander_trail::FindDifferenciesSceneObject")
