// The design mode's two commands of the property window's context menu on a scene's level data:
// "Add empty object" on the scene's objects node makes the picture file of a new, empty object
// and restarts the scene; "Create input mask" on an object's node asks the game screen to make
// that object's input mask. Both act on the scene the running adventure plays.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <functional>
#include <string>
#include <vector>

namespace quill::wander_trail {

class WanderTrailScene;

constexpr char kAddEmptyObjectCommand[] = "Add empty object";
constexpr char kCreateInputMaskCommand[] = "Create input mask";

// The dialogs the runner uses: the text entry (false when cancelled; it may change the text) and
// the error notice. An empty text entry means the design-mode library is missing.
struct SceneMenuDialogs {
    std::function<bool(std::string& text)> enter_text;
    std::function<void(const std::string& text, const std::string& caption)> show_error;
};

// The scene the running adventure plays, through the application's game screen system; empty
// when no adventure runs.
boost::shared_ptr<WanderTrailScene> current_adventure_scene();

// Appends the commands that apply to the property path.
void scene_menu_items(const std::string& path, std::vector<std::string>& items);
void run_scene_menu_command(const std::string& command, const std::string& path);

// The same for a given scene (empty: nothing) and dialogs.
void scene_menu_items(const boost::shared_ptr<WanderTrailScene>& scene, const std::string& path,
                      std::vector<std::string>& items);
void run_scene_menu_command(const boost::shared_ptr<WanderTrailScene>& scene, const std::string& command,
                            const std::string& path, const SceneMenuDialogs& dialogs);

// A name for a new object's picture file: not empty, no folder separator, not "." or "..", no
// character a file name cannot hold.
bool is_plain_object_file_name(const std::string& name);

}  // namespace quill::wander_trail
