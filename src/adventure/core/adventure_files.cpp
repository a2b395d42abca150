// The adventure's folders and files, and the scene folders the scenario names.
#include "adventure/core/adventure_files.h"

#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "game_base/resources/language_id.h"
#include "kestrel/gui/app/app_paths.h"
#include "kestrel/xml/document.h"
#include "quill/wide_to_narrow.h"

namespace quill::wander_trail {

namespace {

// Scene name to its folder under the objects root, as the scenario gives it.
struct SceneFolderTable {
    // Held by scene_folder and forget_scene_folders for their whole use of the table, since one
    // may fill or clear the map while another thread looks a scene up.
    std::mutex lock;  // scenes are built on preloading threads too
    // True once a read was tried, whether or not it found a scenario.
    bool read = false;
    std::unordered_map<std::string, std::string> folders;
};

// A function's own static is built on the first call, and the language makes that first call
// thread-safe, so the mutex exists before anyone locks it.
SceneFolderTable& scene_folder_table() {
    static SceneFolderTable table;
    return table;
}

// The caller must already hold the table's lock. This function does not take it, because
// std::mutex cannot be locked twice by one thread.
void read_scene_folders(SceneFolderTable& table) {
    // Set before loading, so a scenario that fails to load is not tried again on each call; until
    // forget_scene_folders, scenes then go by their own names.
    table.read = true;
    kestrel::xml::Document scenario;
    if (!scenario.load(scenario_path())) return;
    const kestrel::xml::NodePtr scenes = kestrel::xml::find_node(scenario.roots, "root/wander_trail/scenario/scenes");
    if (!scenes) return;
    for (const kestrel::xml::NodePtr& scene : scenes->children) {
        const kestrel::xml::Attribute* folder = scene->attribute("objects_folder");
        // When two nodes share a scene name, the later one replaces the earlier folder.
        table.folders[scene->name] = folder ? wide_to_narrow(folder->second) : scene->name;
    }
}

// One folder level: nothing that names the folder itself, its parent, or another path.
bool is_plain_folder_name(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name) {
        // Plain char may be signed: without the cast, bytes of 128 and above, as in UTF-8 names,
        // could turn negative and be refused as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 32 || byte == 127) return false;
    }
    return true;
}

}  // namespace

std::string xml_folder() { return "xml"; }
std::string language_xml_folder() { return "xml_" + kestrel_game::language_id(); }

std::string language_texts_path() { return language_xml_folder() + "/" + kestrel_game::language_id() + ".xml"; }

std::string user_defined_path() { return xml_folder() + "/user_defined.xml"; }
std::string scenario_path() { return xml_folder() + "/scenario.xml"; }

std::string default_scores_path() {
    return language_xml_folder() + "/default_scores_" + kestrel_game::language_id() + ".xml";
}

std::string profiles_folder() { return kestrel::make_path("profiles"); }

std::string game_save_path(const std::string& profile, int number) {
    // Checked before any path is put together, so the caller gets an exception and never a path
    // outside the profile's own folder.
    if (!is_plain_folder_name(profile))
        throw std::invalid_argument("the profile folder \"" + profile + "\" is not one plain folder name");
    return profiles_folder() + "/" + profile + "/game" + (number == 0 ? std::string() : std::to_string(number)) +
           ".sav";
}

std::string high_scores_path() { return profiles_folder() + "/wander_trail.hs"; }

std::string data_folder() { return "data"; }
std::string language_data_folder() { return "data_" + kestrel_game::language_id(); }
std::string particles_folder() { return data_folder() + "/psi"; }
std::string objects_root_folder() { return data_folder() + "/objects"; }
std::string common_sounds_folder() { return data_folder() + "/sounds"; }

const std::string& sub_scenes_name() {
    static const std::string name = "sub_scenes";
    return name;
}

std::string scene_folder(const std::string& scene, const std::string& sub_scene) {
    std::string folder;
    {
        // The folder is copied out as a string inside this block, so nothing refers to the map
        // once the lock is released.
        SceneFolderTable& table = scene_folder_table();
        const std::lock_guard<std::mutex> hold(table.lock);
        if (!table.read) read_scene_folders(table);
        const auto found = table.folders.find(scene);
        folder = objects_root_folder() + "/" + (found == table.folders.end() ? scene : found->second);
    }
    if (sub_scene.empty()) return folder;
    // With "objects_folder" given as "port" for scene "harbor", sub-scene "cellar" gives
    // "data/objects/port/sub_scenes/cellar".
    return folder + "/" + sub_scenes_name() + "/" + sub_scene;
}

std::string scene_sounds_folder(const std::string& scene) { return scene_folder(scene) + "/sounds"; }
std::string scene_mini_games_folder(const std::string& scene) { return scene_folder(scene) + "/mini_games"; }

void forget_scene_folders() {
    SceneFolderTable& table = scene_folder_table();
    const std::lock_guard<std::mutex> hold(table.lock);
    table.read = false;
    // Reading only adds or overwrites entries, so without this a scene removed from the scenario
    // would keep its old folder.
    table.folders.clear();
}

kestrel::xml::NodePtr set_xml_attribute_at_path(kestrel::xml::Container& roots, const std::string& path,
                                                const std::string& attribute, const std::u16string& value) {
    const kestrel::xml::NodePtr node = kestrel::xml::obtain_node(roots, path);
    // A null node is passed back unchanged, so the caller can tell that nothing was set.
    if (node) node->attributes[attribute] = value;
    return node;
}

}  // namespace quill::wander_trail
