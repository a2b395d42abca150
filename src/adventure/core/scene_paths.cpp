// Property paths, text keys and resource ids of the adventure.
#include "adventure/core/scene_paths.h"

#include "adventure/core/adventure_files.h"
#include "framework/app/aspect_ratio.h"
#include "game_base/logic/action.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/base_scene.h"
#include "kestrel/config/skin_settings.h"

namespace quill::wander_trail {

namespace {

// Common start of all the scene paths below: a scene named "hall" gives "root/scenes/hall".
std::string scene_root_path(const std::string& scene) { return "root/scenes/" + scene; }

}  // namespace

// For scene "hall" an empty folder gives "root/scenes/hall/objects", and folder "cave" gives
// "root/scenes/hall/sub_scenes/cave/objects". The empty case needs its own branch, or the path
// would hold a doubled slash and miss the scene's own objects.
std::string scene_objects_path(const std::string& scene, const std::string& folder) {
    if (folder.empty()) return scene_root_path(scene) + "/objects";
    return scene_sub_scenes_path(scene) + "/" + folder + "/objects";
}

std::string scene_object_path(const std::string& scene, const std::string& folder, const std::string& object) {
    return scene_objects_path(scene, folder) + "/" + object;
}

// The folder part comes from sub_scenes_name(), which the resource ids and split_sub_scene_path
// use as well, so property paths and ids stay in step if that name changes.
std::string scene_sub_scenes_path(const std::string& scene) { return scene_root_path(scene) + "/" + sub_scenes_name(); }

std::string scene_task_path(const std::string& scene, const std::string& task) {
    return scene_root_path(scene) + "/tasks/" + task;
}

std::string scene_task_hint_path(const std::string& scene, const std::string& task) {
    return scene_task_path(scene, task) + "/hint";
}

std::string scene_sounds_path(const std::string& scene) { return scene_root_path(scene) + "/sounds"; }
std::string scene_dialogs_path(const std::string& scene) { return scene_root_path(scene) + "/dialogs"; }
std::string scene_stored_actions_path(const std::string& scene) { return scene_root_path(scene) + "/stored_actions"; }
// The hint's actions are one entry among the stored actions, so this path follows any change to
// that node.
std::string scene_on_hint_path(const std::string& scene) { return scene_stored_actions_path(scene) + "/on_hint"; }
std::string scene_triggers_path(const std::string& scene) { return scene_root_path(scene) + "/triggers"; }
std::string scene_params_path(const std::string& scene) { return scene_root_path(scene) + "/params"; }

std::string scene_collect_by_name_path(const std::string& scene) {
    return scene_root_path(scene) + "/collect_in_groups/by_name";
}

std::string scene_collect_by_type_path(const std::string& scene) {
    return scene_root_path(scene) + "/collect_in_groups/by_type";
}

std::string scene_inventory_hint_path(const std::string& scene) { return scene_root_path(scene) + "/inventory_hint"; }
std::string scene_mini_games_path(const std::string& scene) { return scene_root_path(scene) + "/mini_games"; }

// Object "lamp" of scene "hall" has the key "root/object_names/hall/@lamp"; in sub-scene "cave" it
// is "root/object_names/hall/cave/@lamp". The same object name can therefore have a different text
// in each sub-scene.
std::string object_name_text_key(const std::string& scene, const std::string& folder, const std::string& object) {
    const std::string node =
        folder.empty() ? "root/object_names/" + scene : "root/object_names/" + scene + "/" + folder;
    return node + "/@" + object;
}

std::string sub_scene_resource_id(const std::string& folder, const std::string& resource_id) {
    if (folder.empty()) return resource_id;
    return sub_scenes_name() + "/" + folder + "/" + resource_id;
}

// The "shadows/" part goes inside the sub-scene's folder: ("cave", "lamp") gives
// "sub_scenes/cave/shadows/lamp_shadow", and an empty folder gives "shadows/lamp_shadow".
std::string shadow_resource_id(const std::string& folder, const std::string& object) {
    return sub_scene_resource_id(folder, "shadows/" + object + "_shadow");
}

// Undoes sub_scene_resource_id for a folder that is not empty, so the two must keep the same
// layout.
SubScenePath split_sub_scene_path(const std::string& text) {
    const std::string prefix = sub_scenes_name() + "/";
    // The prefix includes its slash, so "sub_scenes_old/lamp" does not match. A text shorter than
    // the prefix simply compares unequal.
    if (text.compare(0, prefix.size(), prefix) == 0) {
        // Only the first slash after the prefix splits: "sub_scenes/cave/shadows/lamp_shadow"
        // gives "cave" and "shadows/lamp_shadow".
        const std::size_t slash = text.find('/', prefix.size());
        if (slash != std::string::npos)
            return {text.substr(prefix.size(), slash - prefix.size()), text.substr(slash + 1)};
    }
    return {std::string(), text};
}

// The string is built at the first call and lives to the program's end, so callers may keep the
// reference.
const std::string& common_params_path() {
    static const std::string path = "root/common/params";
    return path;
}

const std::string& cursors_path() {
    static const std::string path = "root/gui/cursors";
    return path;
}

std::string custom_cursor_path(const std::string& name) { return cursors_path() + "/custom/" + name; }
std::string text_cursor_path(const std::string& name) { return cursors_path() + "/text/" + name; }

std::string screen_node_path(const std::string& node) {
    // Worked out at each call: the logical size is set at start-up, and a text fixed before
    // that would keep the wrong form for the whole run.
    const math::Dimensions2<int> size = kestrel::screen_size();
    // A logical size of 1024 by 768 keeps the node's plain name, while 1280 by 720 selects the
    // "_wide" one. The properties need a node for each form in use.
    const bool wide = Brio::AspectRatio(size.width, size.height) != Brio::AspectRatio(4, 3);
    return wide ? node + "_wide" : node;
}

std::string hint_indicator_path() { return screen_node_path("root/gui/interface/hint/indicator"); }

const std::string& menu_button_style_path() {
    static const std::string path = "root/gui/button_styles/menu";
    return path;
}

const std::string& common_scene_name() {
    static const std::string name = "common_scene";
    return name;
}

// The scene serves only to reach the dispatcher; the action itself carries nothing but the path of
// the hint's text.
void send_item_in_other_scene_hint(const kestrel_game::logic::BaseScene& scene) {
    kestrel_game::logic::Action hint("set_hint");
    hint.params()["name"] = "root/hints/@item_in_other_scene";
    scene.action_dispatcher().dispatch(kestrel_game::logic::ActionMessage(hint));
}

}  // namespace quill::wander_trail
