// A mini-game that stays in its scene once solved, closed and unseen, so that the scene starts no
// fresh one of its name: the opener of a solved puzzle then opens nothing. The board games the
// scene keeps itself (their solved objects wait among its stored mini-games); the self-contained
// ones (the pipes, the star sky, the differences) say so through this.
#pragma once

#include <string>

namespace quill::kestrel_game::logic {
class BaseScene;
}

namespace quill::wander_trail {

class SolvedMiniGame {
public:
    virtual ~SolvedMiniGame() = default;
    // The name its opener starts it by.
    virtual const std::string& mini_game_name() const = 0;
    // Solved, its completion run, and closed for good.
    virtual bool is_solved_and_closed() const = 0;
};

// A solved and closed mini-game of the name among the scene's objects.
bool holds_solved_mini_game(const kestrel_game::logic::BaseScene& scene, const std::string& name);

}  // namespace quill::wander_trail
