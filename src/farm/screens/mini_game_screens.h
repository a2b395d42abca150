// The mini-games' screens as the game's views open them. The mini-games are built on the screens,
// so they fill these makers before main and the screens never include them; without them (a test
// that links no mini-game) nothing opens.
#pragma once

#include <boost/shared_ptr.hpp>
#include <memory>
#include <string>

namespace quill::screens {
class Screen;
}

namespace sun_vale {

class Game;
class GameSession;

struct MiniGameScreens {
    // The screen of the mini-game `name` ("root/mini_games/<name>").
    static inline std::unique_ptr<quill::screens::Screen> (*make_mini_game)(GameSession& session,
                                                                            const std::string& name) = nullptr;
    // The hidden-object game's loading screen for the scene, resuming the suspended game when one
    // is handed (the farm's saved hidden-object game, or empty).
    static inline std::unique_ptr<quill::screens::Screen> (*make_hidden_object)(
        GameSession& session, Game& game, const std::string& scene, const boost::shared_ptr<void>& suspended) = nullptr;
};

}  // namespace sun_vale
