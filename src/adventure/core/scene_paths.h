// Where the adventure keeps its settings in the property documents: the one place that spells
// the paths of scenes, their objects, tasks, sounds, triggers and mini-games, and the text keys,
// resource ids and style names composed the same way.
#pragma once

#include <string>

namespace quill::kestrel_game::logic {
class BaseScene;
}

namespace quill::wander_trail {

// Scene paths. A scene's name is also the id of the property manager holding its document; an
// empty folder means the scene itself, any other names one of its sub-scenes.
std::string scene_objects_path(const std::string& scene, const std::string& folder);
std::string scene_object_path(const std::string& scene, const std::string& folder, const std::string& object);
std::string scene_sub_scenes_path(const std::string& scene);
std::string scene_task_path(const std::string& scene, const std::string& task);
std::string scene_task_hint_path(const std::string& scene, const std::string& task);
std::string scene_sounds_path(const std::string& scene);
std::string scene_dialogs_path(const std::string& scene);
std::string scene_stored_actions_path(const std::string& scene);
std::string scene_on_hint_path(const std::string& scene);
std::string scene_triggers_path(const std::string& scene);
std::string scene_params_path(const std::string& scene);
std::string scene_collect_by_name_path(const std::string& scene);
std::string scene_collect_by_type_path(const std::string& scene);
std::string scene_inventory_hint_path(const std::string& scene);
std::string scene_mini_games_path(const std::string& scene);

// The key of an object's display name in the language's texts.
std::string object_name_text_key(const std::string& scene, const std::string& folder, const std::string& object);
// Resource ids of a sub-scene's pictures live under "sub_scenes/<folder>/".
std::string sub_scene_resource_id(const std::string& folder, const std::string& resource_id);
std::string shadow_resource_id(const std::string& folder, const std::string& object);

// A resource id split into its sub-scene folder and the rest: "sub_scenes/cave/lamp" gives
// ("cave", "lamp"); a text that does not begin that way, or has no '/' after the folder, gives
// an empty folder and the whole text.
struct SubScenePath {
    std::string folder;
    std::string rest;
};
SubScenePath split_sub_scene_path(const std::string& text);

const std::string& common_params_path();  // "root/common/params"
const std::string& cursors_path();        // "root/gui/cursors"
std::string custom_cursor_path(const std::string& name);
std::string text_cursor_path(const std::string& name);
// "root/gui/interface/hint/indicator", with "_wide" when the logical screen is not 4:3.
// The node of an interface element; with "_wide" appended on a display that is not 4:3.
std::string screen_node_path(const std::string& node);
std::string hint_indicator_path();
const std::string& menu_button_style_path();  // "root/gui/button_styles/menu"
// The pseudo-scene whose objects every scene shares.
const std::string& common_scene_name();  // "common_scene"

// Asks the game for the hint "root/hints/@item_in_other_scene": a "set_hint" action sent as a
// "custom_action" through the dispatcher of the scene's game (std::runtime_error without one).
void send_item_in_other_scene_hint(const kestrel_game::logic::BaseScene& scene);

}  // namespace quill::wander_trail
