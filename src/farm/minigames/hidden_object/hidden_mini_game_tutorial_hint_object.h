// The profile's object behind the hidden-object mini-game's hint tutorial: how many more times the
// tutorial may show for this player. Its timer and message handlers come with the mini-game.
#pragma once

#include <cstdint>

#include "game_base/logic/base_profile_object.h"

namespace sun_vale {

class HiddenMiniGameTutorialHintObject : public quill::kestrel_game::logic::BaseProfileObject {
public:
    static constexpr char kProfileName[] = "tutorial";

    HiddenMiniGameTutorialHintObject() : BaseProfileObject(kProfileName) {}

    // A version 0, then the remaining count.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

    std::uint32_t times_to_show() const { return times_to_show_; }

private:
    std::uint32_t times_to_show_ = 3;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::HiddenMiniGameTutorialHintObject, "class quill::sun_vale::HiddenMiniGameTutorialHintObject")
