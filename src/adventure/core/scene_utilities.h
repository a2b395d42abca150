// Helpers the adventure scene, its objects, its cursors and its conditions share: pictures of
// renderables and of text cursors, the paths of object pictures and sounds, playing sounds by
// name, button sound patterns, the enabled interface modes and the item-in-hand override.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace Brio {
class Image;
}

namespace quill::kestrel_game {
class BaseRenderable;
class GameResources;
}  // namespace quill::kestrel_game

namespace quill::wander_trail {

class RenderableSceneObject;
class WanderTrailScene;

// What a renderable shows: the image of an image renderable (not a copy), the current frame of
// an animation renderable in an image of its box, or any other drawn into an image of its size.
boost::shared_ptr<Brio::Image> renderable_to_image(kestrel_game::BaseRenderable& renderable);
// What stands for a picture the resources lack: the name in black 12-point "Courier New" on the
// background (opaque red unless given, as ARGB), as wide as the text and as high as the font
// (1 x 1 at least).
boost::shared_ptr<Brio::Image> missing_picture_placeholder(const std::string& name,
                                                           std::uint32_t background = 0xFFFF0000u);
// The text under "root/cursor_names/@<key>" in the style "root/gui/cursors/text/<style>" (font
// and colour from the language document, an optional tooltip frame from the common one); empty
// when the style's font is missing.
boost::shared_ptr<Brio::Image> create_text_cursor_image(const std::string& style, const std::string& key,
                                                        kestrel_game::GameResources& resources);
// "text(style, key[, cursor])": false without the three marks or with fewer than two parts; a
// missing third part leaves `cursor` as it was.
bool parse_text_cursor_name(const std::string& name, std::string& style, std::string& key, std::string& cursor);

// The picture files of an object in its scene's data folder: "<folder>/<resource id>.png" and
// "<folder>/<shadow id>.png".
std::string object_image_path(const RenderableSceneObject& object);
std::string object_shadow_path(const RenderableSceneObject& object);

// Sounds: the functions that play answer the handle of the playing instance, 0 when none.
std::string scene_sound_id(const std::string& name);                                   // "sounds/" + name
std::string scene_sound_path(const std::string& name, const WanderTrailScene& scene);  // scene's sounds folder
std::string common_sound_path(const std::string& name);                                // "data/sounds/" + name
int load_sound_by_name(const std::string& name);
int play_random_common_sound(const std::string& name);
// The scene's preloaded sound when its resources have it, else the file of its sounds folder.
int get_scene_sound(const std::string& name, WanderTrailScene& scene, bool looping);
// Seconds; 0 without a resources object or a preloaded sound of the name.
float scene_sound_length(const std::string& name, WanderTrailScene& scene);
// For the current scene of its game: a player of its sounds that does nothing once the scene is
// gone; otherwise empty.
std::function<void(const std::string&)> make_scene_sound_player(const boost::shared_ptr<WanderTrailScene>& scene);

std::string button_sound_pattern(const std::string& style);  // "data/sounds/<style>_button_%state%"
const std::string& default_button_sound_pattern();
const std::string& in_game_menu_button_sound_pattern();
const std::string& user_defined_name();  // "user_defined"

// Whether the mode is listed in "enabled_interface_modes" of "root/common/params" (default
// "inventory; tasks"); read once, or at every call while the list is empty or in design mode.
bool interface_mode_enabled(const std::string& mode);
// Drops the list read, so that the next call reads the document again (tests, a new document).
void forget_interface_modes();
// The name the condition "item_in_hand" compares instead of the item in hand; empty restores
// the item in hand.
void set_item_in_hand_override(const std::string& name);
const std::string& item_in_hand_override();

}  // namespace quill::wander_trail
