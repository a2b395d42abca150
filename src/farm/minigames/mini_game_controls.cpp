// The farm's mini-game controls by name.
#include "farm/minigames/mini_game_controls.h"

#include "farm/minigames/fly_catcher/fly_cathcer_mini_game_control.h"
#include "kestrel/mini_games/default_mini_game_control.h"

namespace sun_vale {

// Matches the name exactly, including case, so "Flycathcer" or an empty name gets the default
// control, and the caller receives a control for whatever name it passes.
std::shared_ptr<quill::kestrel::mini_games::BaseMiniGameControl> make_farm_mini_game_control(const std::string& name) {
    if (name == "flycathcer") return std::make_shared<FlyCathcerMiniGameControl>(name);
    return std::make_shared<quill::kestrel::mini_games::DefaultMiniGameControl>(name);
}

}  // namespace sun_vale
