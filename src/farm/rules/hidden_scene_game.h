// What the running game asks of a hidden-object mini-game whose scenario is complete: the name it
// was started under and whether the player skipped it. The mini-game's game implements it.
#pragma once

#include <string>

namespace sun_vale {

class HiddenSceneGame {
public:
    virtual ~HiddenSceneGame() = default;
    virtual const std::string& name() const = 0;
    virtual bool skipped() const = 0;
};

}  // namespace sun_vale
