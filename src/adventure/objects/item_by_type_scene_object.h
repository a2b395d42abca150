// A takeable object of a find-by-type task: it carries the name of its type.
#pragma once

#include "adventure/objects/takeable_scene_object.h"

namespace quill::wander_trail {

class ItemByTypeSceneObject : public TakeableSceneObject {
public:
    using TakeableSceneObject::TakeableSceneObject;

    // A 4-byte version 0, then the takeable record; the type comes from the document.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // Reads "type_name" once per attach (no updater).
    void on_game_attached() override;
    void on_game_detached() override;

    const std::string& type_name() const { return type_name_; }

private:
    std::string type_name_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::ItemByTypeSceneObject, "class quill::wander_trail::ItemByTypeSceneObject")
