// The hidden-object game's screen system.
#include "hidden_object/mosaic_hunt3_screen_system.h"

#include "hidden_object/mosaic_hunt3_game_screen.h"
#include "hidden_object/mosaic_hunt3_game_session.h"

namespace quill::kestrel_game::mosaic_hunt_3 {

// Supplies the hidden-object session and game screen through the factory methods it overrides,
// leaving everything else to the adventure screen system; each call builds a new object and hands
// it over in a shared pointer, keeping no copy here.
MosaicHunt3ScreenSystem::MosaicHunt3ScreenSystem(gui::App* app) : WanderTrailScreenSystem(app) {}

MosaicHunt3ScreenSystem::~MosaicHunt3ScreenSystem() = default;

boost::shared_ptr<logic::BaseGameSession> MosaicHunt3ScreenSystem::create_game_session() {
    return boost::shared_ptr<logic::BaseGameSession>(new MosaicHunt3GameSession());
}

boost::shared_ptr<gui::BaseGameScreen> MosaicHunt3ScreenSystem::create_game_screen() {
    return boost::shared_ptr<gui::BaseGameScreen>(new MosaicHunt3GameScreen(*this));
}

}  // namespace quill::kestrel_game::mosaic_hunt_3
