// The star-sky mini-game: so far only what the mini-game factory makes (a named object); its play comes
// with its own work.
#pragma once

#include <string>

#include "game_base/logic/base_scene_object.h"

namespace quill::wander_trail {

class StarSkyMiniGameSceneObject : public kestrel_game::logic::BaseSceneObject {
public:
    StarSkyMiniGameSceneObject() = default;
    explicit StarSkyMiniGameSceneObject(const std::string& name) : name_(name) {}

    // A 4-byte version 0, then the name.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    const std::string& name() const { return name_; }

private:
    std::string name_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::StarSkyMiniGameSceneObject,
                "class quill::wander_trail::StarSkyMiniGameSceneObject")
