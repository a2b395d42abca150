// The application in the scripts: "top_screen", the name of the screen on top of the game's
// screen system.
#include "farm/script/app_api.h"

#include <luabind/luabind.hpp>

#include "farm/rules/game.h"
#include "framework/host/image_host.h"
#include "game_base/gui/game_app.h"
#include "game_base/gui/game_screen_system.h"
#include "kestrel/script/script_host.h"

namespace sun_vale {

std::string top_screen_name() {
    auto* app = dynamic_cast<quill::kestrel_game::gui::App*>(Brio::ImageHost::GetProcessHost());
    const quill::kestrel_game::gui::GameScreenSystem* system = app ? app->screen_system() : nullptr;
    const quill::screens::Screen* top = system ? system->top_screen() : nullptr;
    return top ? top->name() : std::string();
}

namespace {

// Scripts pass the game, as every game function takes it; the screens are the application's.
std::string script_top_screen(const Game& /*game*/) { return top_screen_name(); }

}  // namespace

void register_app_api(lua_State* state) { luabind::module(state)[luabind::def("top_screen", &script_top_screen)]; }

}  // namespace sun_vale
