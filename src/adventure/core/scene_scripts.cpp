// The registry of the script bindings the model asks for.
#include "adventure/core/scene_scripts.h"

namespace quill::wander_trail {

SceneScripts& scene_scripts() {
    static SceneScripts scripts;
    return scripts;
}

}  // namespace quill::wander_trail
