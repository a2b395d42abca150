// The farm's mini-game controls by name.
#pragma once

#include <memory>
#include <string>

#include "kestrel/mini_games/base_mini_game_control.h"

namespace sun_vale {

// The fly-catcher for exactly "flycathcer"; the placeholder with a Complete and a Leave button
// for any other name.
std::shared_ptr<quill::kestrel::mini_games::BaseMiniGameControl> make_farm_mini_game_control(const std::string& name);

}  // namespace sun_vale
