// An invisible object that fires its actions once when its condition holds: the least the
// scene's lookup needs of it so far (its class and name).
#pragma once

#include <string>

#include "game_base/logic/base_scene_object.h"

namespace quill::wander_trail {

class TriggerSceneObject : public kestrel_game::logic::BaseSceneObject {
public:
    TriggerSceneObject() = default;
    explicit TriggerSceneObject(const std::string& name) : name_(name) {}

    // A 4-byte version 0, then the name.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    const std::string& name() const { return name_; }

private:
    std::string name_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::TriggerSceneObject, "class quill::wander_trail::TriggerSceneObject")
