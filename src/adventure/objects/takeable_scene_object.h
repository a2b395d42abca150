// A material object the player can take in a hidden-object scene: a takeable flag that survives
// saves, the task context it belongs to, the actions the scene runs once it is taken, and a
// second click message for the task lists.
#pragma once

#include "adventure/objects/material_scene_object.h"

namespace quill::wander_trail {

class TakeableSceneObject : public MaterialSceneObject {
public:
    using MaterialSceneObject::MaterialSceneObject;

    // A 4-byte version 0, the material record, then takeable and takeable_read.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // "takeable" is read from the document only at the first attach of the object's life;
    // afterwards the saved or last value stays.
    void on_game_attached() override;
    void on_game_detached() override;
    // Sends "click_material_object", then "click_takeable_object".
    void on_click(const Point& point) override;

    bool is_takeable() const { return takeable_; }
    void set_takeable(bool takeable) { takeable_ = takeable; }
    bool takeable_read() const { return takeable_read_; }
    const std::string& task_context() const { return task_context_; }
    // Kept after a detach until the next attach reads the list again.
    const Actions& on_take_actions() const { return on_take_actions_; }

private:
    Actions on_take_actions_;
    std::string task_context_;
    HolderPtr on_take_holder_;
    bool takeable_ = true;
    bool takeable_read_ = false;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::TakeableSceneObject, "class quill::wander_trail::TakeableSceneObject")
