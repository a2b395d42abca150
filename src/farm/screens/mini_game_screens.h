// The mini-games' screens as the game's views and the screen system open them. The mini-games are
// built on the screens, so the farm's wiring (`wire_farm`) fills these makers and the screens
// never include them; without them (a test that wires nothing) nothing opens.
#pragma once

#include <boost/shared_ptr.hpp>
#include <memory>
#include <string>

namespace quill::kestrel_game::gui {
class BaseGameScreen;
}
namespace quill::screens {
class Screen;
}

namespace sun_vale {

class FarmScreenSystem;
class Game;
class GuiHost;

struct MiniGameScreens {
    // The screen of the mini-game `name` ("root/mini_games/<name>").
    static inline std::unique_ptr<quill::screens::Screen> (*make_mini_game)(GuiHost& session,
                                                                            const std::string& name) = nullptr;
    // The hidden-object game's loading screen for the scene, resuming the suspended game when one
    // is handed (the farm's saved hidden-object game, or empty).
    static inline std::unique_ptr<quill::screens::Screen> (*make_hidden_object)(
        GuiHost& session, Game& game, const std::string& scene, const boost::shared_ptr<void>& suspended) = nullptr;
    // The game screen of the farm's screen system: the hidden-object game's own screen.
    static inline boost::shared_ptr<quill::kestrel_game::gui::BaseGameScreen> (*make_game_screen)(
        FarmScreenSystem& system) = nullptr;
};

}  // namespace sun_vale
