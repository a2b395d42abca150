// The Lua side of what the adventure's model asks of its scripts (core/scene_scripts.h), which the
// adventure's wiring (`wire_adventure`) puts there: a scene's "lua_function" action and condition,
// the script of a script scene object and the reload of the level's modules.
#pragma once

#include <memory>
#include <string>

namespace quill::wander_trail {

class LuaScriptSceneObject;
class SceneObjectScript;
class WanderTrailScene;

// The global function (a plain name, "table.name" allowed) called with the scene's script view;
// a missing state or function or a failed call is logged to "lua_error".
void call_scene_function(WanderTrailScene& scene, const std::string& name);
// The global function of exactly that name called with the scene's script view: a failed call or
// a result that is no boolean is logged and fails, so a content error never ends the game.
bool scene_function_holds(WanderTrailScene& scene, const std::string& name);
// The value the global function returns, as the owner's script: a table or userdata whose class
// defines "mini_game" is a scripted mini-game. Empty without a state, for a missing or failing
// function (logged) and for any other value.
std::shared_ptr<SceneObjectScript> make_scene_object_script(const std::string& name, LuaScriptSceneObject& owner);

}  // namespace quill::wander_trail
