// The scene's one container fader, "container/fader": a picture over the screen that an open
// container shows just below its contents. The least the finders need of it so far (its class,
// name and the container using it); its picture and click come with the containers' own work.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>

#include "adventure/objects/material_scene_object.h"

namespace quill::kestrel_game::logic {
class BaseScene;
}

namespace quill::wander_trail {

class ContainerFaderSceneObject : public MaterialSceneObject {
public:
    ContainerFaderSceneObject() : MaterialSceneObject("container/fader", 0) {}

    const std::string& container_name() const { return container_name_; }
    void set_container_name(const std::string& name) { container_name_ = name; }

private:
    std::string container_name_;
};

// The scene's first container fader; empty when it has none.
boost::shared_ptr<ContainerFaderSceneObject> find_container_fader(const kestrel_game::logic::BaseScene& scene);

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::ContainerFaderSceneObject, "class quill::wander_trail::ContainerFaderSceneObject")
