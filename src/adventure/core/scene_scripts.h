// What the model asks of the adventure's script bindings: the scene's Lua calls, the script runs
// of its script view, the level's modules and the scripts of script scene objects. The
// adventure's wiring (`wire_adventure`) fills this registry with the bindings' functions
// (script/, above the model); without them a call does nothing, a condition fails and no script
// is made.
#pragma once

#include <memory>
#include <string>

namespace quill::wander_trail {

class LuaScriptSceneObject;
class SceneObjectScript;
class WanderTrailScene;

struct SceneScripts {
    // The global function of that name called with the scene's script view.
    void (*call_function)(WanderTrailScene& scene, const std::string& name) = nullptr;
    // The same for a condition: true only when the function answered true.
    bool (*function_holds)(WanderTrailScene& scene, const std::string& name) = nullptr;
    // The level's modules dropped from the script state and required again.
    void (*reload_level_modules)() = nullptr;
    // The script that the global function of that name returns, driven by the owner; empty when
    // the function is missing, fails or returns no object.
    std::shared_ptr<SceneObjectScript> (*make_object_script)(const std::string& name,
                                                             LuaScriptSceneObject& owner) = nullptr;
};

// The registry: the bindings set their entries.
SceneScripts& scene_scripts();

}  // namespace quill::wander_trail
