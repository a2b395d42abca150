// The hidden-object game screen.
#include "hidden_object/mosaic_hunt3_game_screen.h"

#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_game_session.h"
#include "framework/graphics/memory_image.h"
#include "game_base/effects/image_effects.h"
#include "game_base/gui/game_screen_system.h"
#include "hidden_object/mosaic_hunt3_interface_control.h"

namespace quill::kestrel_game::mosaic_hunt_3 {

// Publishes a picture-taking function for the scene transitions and starts the game's music when
// loading is over. The function captures this screen, so the destructor clears it, and a
// transition that asks afterwards finds none. The music waits on a flag that calculate tests in
// each frame.
MosaicHunt3GameScreen::MosaicHunt3GameScreen(gui::GameScreenSystem& system) : WanderTrailGameScreen(system) {
    // The scene transitions start from a picture of this screen as it stands.
    wander_trail::wander_trail_game_views().snapshot = [this]() -> boost::shared_ptr<Brio::Image> {
        return render_control_to_image(control());
    };
}

MosaicHunt3GameScreen::~MosaicHunt3GameScreen() { wander_trail::wander_trail_game_views().snapshot = nullptr; }

void MosaicHunt3GameScreen::calculate(float seconds) {
    WanderTrailGameScreen::calculate(seconds);
    // Tested after the base step, so the loading state is the one this frame's step has left.
    if (!music_pending_ || is_loading()) return;
    // Cleared before the session is looked up, so the attempt is made once, even if the session is
    // of another type and no mode is set.
    music_pending_ = false;
    if (auto* session = dynamic_cast<wander_trail::WanderTrailGameSession*>(game_screen_system().game_session().get()))
        session->music_player().set_music_mode("game");
}

std::shared_ptr<kestrel::Control> MosaicHunt3GameScreen::create_interface_control(logic::BaseGame* game) {
    auto panel = std::make_shared<MosaicHunt3InterfaceControl>();
    panel->set_game(game);
    return panel;
}

}  // namespace quill::kestrel_game::mosaic_hunt_3
