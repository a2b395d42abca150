// The hidden-object game's application.
#include "hidden_object/mosaic_hunt3_app.h"

#include "hidden_object/mosaic_hunt3_screen_system.h"

namespace quill::kestrel_game::mosaic_hunt_3 {

// Makes the screen system for the application chain and hands it this application; the result is a
// plain pointer from new.
MosaicHunt3App::MosaicHunt3App() = default;

MosaicHunt3App::~MosaicHunt3App() = default;

gui::GameScreenSystem* MosaicHunt3App::create_screen_system() { return new MosaicHunt3ScreenSystem(this); }

}  // namespace quill::kestrel_game::mosaic_hunt_3
