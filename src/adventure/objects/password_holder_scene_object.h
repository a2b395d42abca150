// The password a scene's quest password panel expects; brought into the scene by a note-pad print.
#pragma once

#include <string>

#include "game_base/logic/base_scene_object.h"

namespace quill::wander_trail {

class PasswordHolderSceneObject : public kestrel_game::logic::BaseSceneObject {
public:
    PasswordHolderSceneObject() = default;
    explicit PasswordHolderSceneObject(const std::string& password) : password_(password) {}

    // A 4-byte version 0, then the password.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    const std::string& password() const { return password_; }

private:
    std::string password_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::PasswordHolderSceneObject, "class quill::wander_trail::PasswordHolderSceneObject")
