// What the running game asks of a hidden-object mini-game: the name it was started under, whether
// the player skipped it (once its scenario is complete) and the scene it shows (for a save's
// place). The mini-game's game implements it.
#pragma once

#include <string>

namespace sun_vale {

class HiddenSceneGame {
public:
    virtual ~HiddenSceneGame() = default;
    virtual const std::string& name() const = 0;
    virtual bool skipped() const = 0;
    // Empty before a scene has begun.
    virtual std::string scene_name() const = 0;
};

}  // namespace sun_vale
