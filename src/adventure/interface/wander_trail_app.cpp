// The adventure's application.
#include "adventure/interface/wander_trail_app.h"

#include "adventure/interface/wander_trail_screen_system.h"

namespace quill::wander_trail {

WanderTrailApp::WanderTrailApp() = default;

WanderTrailApp::~WanderTrailApp() = default;

kestrel_game::gui::GameScreenSystem* WanderTrailApp::create_screen_system() {
    return new WanderTrailScreenSystem(this);
}

}  // namespace quill::wander_trail
