// The player's tutorial progress in the adventure: the least the session needs of it so far (a
// profile object of its class, under the name "tutorial", with an empty record); the tutorial's
// hints come with the interface's own work.
#pragma once

#include "game_base/logic/base_profile_object.h"

namespace quill::wander_trail {

class TutorialProfileObject : public kestrel_game::logic::BaseProfileObject {
public:
    TutorialProfileObject() : BaseProfileObject("tutorial") {}

    // A 4-byte version 0.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::TutorialProfileObject, "class quill::wander_trail::TutorialProfileObject")
