// The registry of the script bindings the model asks for.
#include "adventure/core/scene_scripts.h"

#include "quill/wired_slot.h"

namespace quill::wander_trail {

SceneScripts& scene_scripts() {
    static SceneScripts scripts;
    return scripts;
}

namespace {

const WiredSlot scene_scripts_slot("scene_scripts()", "wire_adventure", [] {
    const SceneScripts& scripts = scene_scripts();
    return scripts.call_function && scripts.function_holds && scripts.reload_level_modules &&
           scripts.make_object_script;
});

}  // namespace

}  // namespace quill::wander_trail
