// The application in the scripts: "top_screen", the name of the screen on top of the game's
// screen system.
#include "farm/script/app_api.h"

#include <luabind/luabind.hpp>

#include "farm/app/app.h"
#include "farm/rules/game.h"
#include "farm/screens/farm_screen_system.h"
#include "framework/host/image_host.h"
#include "kestrel/script/script_host.h"

namespace sun_vale {

std::string top_screen_name() {
    auto* app = dynamic_cast<App*>(Brio::ImageHost::GetProcessHost());
    FarmScreenSystem* system = app ? app->screen_system() : nullptr;
    return system ? system->top_screen_name() : std::string();
}

namespace {

// Scripts pass the game, as every game function takes it; the screens are the application's.
std::string script_top_screen(const Game& /*game*/) { return top_screen_name(); }

void register_app_api(lua_State* state) { luabind::module(state)[luabind::def("top_screen", &script_top_screen)]; }

// Registered before main, so every state the host opens knows the function.
struct AppApiRegistration {
    AppApiRegistration() { quill::sun_vale::add_script_bindings(&register_app_api); }
};
const AppApiRegistration app_api_registration;

}  // namespace

}  // namespace sun_vale
