// The adventure's application.
#include "adventure/interface/wander_trail_app.h"

#include "adventure/core/extension_library.h"
#include "adventure/core/scene_preloader.h"
#include "adventure/core/wander_trail_game_session.h"
#include "adventure/interface/wander_trail_screen_system.h"
#include "adventure/tools/actions_debugger.h"
#include "game_base/gui/game_screen_system.h"
#include "game_base/gui/survey_screen.h"
#include "game_base/logic/base_game_session.h"

namespace quill::wander_trail {

WanderTrailApp::WanderTrailApp() = default;

WanderTrailApp::~WanderTrailApp() {
    kestrel_game::gui::release_survey_screen();
    release_actions_debugger();
    release_extensions();
    // The games go with the screen system; the scene preparations they left running end here,
    // while the sound and drawing layers their resources use still stand.
    release_screen_system();
    ScenePreloader::finish_handed_off_workers();
}

bool WanderTrailApp::can_close() {
    if (kestrel_game::gui::GameScreenSystem* system = screen_system()) {
        const auto& session = system->game_session();
        // The session's save never throws: a failure is logged and told to the player, and the
        // previous save stays.
        if (auto* adventure = dynamic_cast<WanderTrailGameSession*>(session.get()))
            if (adventure->user() && adventure->game()) adventure->save_game(adventure->game(), adventure->user());
    }
    if (kestrel_game::gui::show_survey_screen()) return false;
    return true;
}

kestrel_game::gui::GameScreenSystem* WanderTrailApp::create_screen_system() {
    return new WanderTrailScreenSystem(this);
}

}  // namespace quill::wander_trail
