// Finding a solved mini-game kept in a scene.
#include "adventure/objects/solved_mini_game.h"

#include "game_base/logic/base_scene.h"

namespace quill::wander_trail {

// Walks the scene's objects and stops at the first match; objects that are not a SolvedMiniGame,
// or null ones, fail the cast and are passed over.
bool holds_solved_mini_game(const kestrel_game::logic::BaseScene& scene, const std::string& name) {
    for (std::int32_t i = 0; i < scene.object_count(); ++i) {
        const auto* solved = dynamic_cast<const SolvedMiniGame*>(scene.object_at(i).get());
        if (solved && solved->mini_game_name() == name && solved->is_solved_and_closed()) return true;
    }
    return false;
}

}  // namespace quill::wander_trail
