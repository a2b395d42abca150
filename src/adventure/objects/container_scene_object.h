// A material object that opens and holds items: the least the scene needs of it so far (whether
// it is open and the names it holds).
#pragma once

#include <set>
#include <string>

#include "adventure/objects/material_scene_object.h"

namespace quill::wander_trail {

class ContainerSceneObject : public MaterialSceneObject {
public:
    using MaterialSceneObject::MaterialSceneObject;

    bool is_open() const { return open_; }
    void set_open(bool open) { open_ = open; }
    bool holds_item(const std::string& name) const { return items_.count(name) != 0; }
    void set_items(const std::set<std::string>& items) { items_ = items; }

private:
    bool open_ = false;
    std::set<std::string> items_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::ContainerSceneObject, "class quill::wander_trail::ContainerSceneObject")
