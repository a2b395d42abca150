// Nothing the content names is missing: every "data/..." name of the code's string constants and
// of the documents' attributes, the skin's sounds, the button sound patterns the adventure builds
// and the pictures a level document names in its scene's folder are found in the data folder, as
// a file the loaders open (the name as written, or with one of their extensions), a folder, or a
// family of random sounds ("<name>_0"). A button sound pattern stands for its four states.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "adventure/core/scene_utilities.h"
#include "adventure/interface/game_menu_screen.h"

namespace {

namespace fs = std::filesystem;

const fs::path& content_source_root() {
    static const fs::path root = fs::path(SUNVALE_SOURCE_DATA).parent_path();
    return root;
}

const fs::path& content_data_folder() {
    static const fs::path data = SUNVALE_SOURCE_DATA;
    return data;
}

std::string content_file_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the loaders add to a name without extension: pictures, sounds, animations, particles,
// documents and the playlists' texts.
bool content_file_found(const fs::path& path) {
    std::error_code error;
    if (fs::is_regular_file(path, error) || fs::is_directory(path, error)) return true;
    for (const char* extension :
         {".png", ".jpg", ".jp2", ".tga", ".gif", ".webp", ".wav", ".ogg", ".a3d", ".psi", ".txt", ".xml"}) {
        if (fs::is_regular_file(path.string() + extension, error)) return true;
    }
    return false;
}

// A name relative to one of the folders.
bool content_name_found(std::string name, const std::vector<fs::path>& folders) {
    std::replace(name.begin(), name.end(), '\\', '/');
    for (const fs::path& folder : folders) {
        const fs::path path = folder / name;
        std::error_code error;
        if (!name.empty() && name.back() == '/') {
            if (fs::is_directory(path, error)) return true;
            continue;
        }
        if (content_file_found(path) || content_file_found(path.string() + "_0")) return true;
    }
    return false;
}

// A button's sound pattern names one sound per state.
std::vector<std::string> content_names_of(const std::string& name) {
    static const std::string placeholder = "%state%";
    const std::size_t at = name.find(placeholder);
    if (at == std::string::npos) return {name};
    std::vector<std::string> names;
    for (const char* state : {"selected", "deselected", "activated", "deactivated"})
        names.push_back(std::string(name).replace(at, placeholder.size(), state));
    return names;
}

// Where each name was met, for the failure message.
using ContentNames = std::map<std::string, std::set<std::string>>;

void add_content_name(ContentNames& names, const std::string& name, const std::string& where) {
    for (const std::string& each : content_names_of(name)) names[each].insert(where);
}

// Names made at run time from a prefix or a placeholder are left out, and so are folders the
// code puts names in front of (a missing picture or voice made from one is logged, which the
// scenarios' error lines show).
bool content_name_is_whole(std::string name) {
    if (name.back() == '/' || name.back() == '_') return false;
    for (std::size_t at = name.find("%state%"); at != std::string::npos; at = name.find("%state%")) name.erase(at, 7);
    return name.find_first_of("<[%") == std::string::npos;
}

ContentNames code_content_names() {
    ContentNames names;
    for (const auto& entry : fs::recursive_directory_iterator(content_source_root() / "src")) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".cpp" && extension != ".h") continue;
        std::istringstream lines(content_file_text(entry.path()));
        std::string line;
        for (int number = 1; std::getline(lines, line); ++number) {
            const std::size_t code = line.find_first_not_of(" \t");
            if (code == std::string::npos || line.compare(code, 2, "//") == 0) continue;
            for (std::size_t at = line.find("\"data/"); at != std::string::npos; at = line.find("\"data/", at + 1)) {
                const std::size_t end = line.find('"', at + 1);
                if (end == std::string::npos) break;
                const std::string name = line.substr(at + 1, end - at - 1);
                if (content_name_is_whole(name))
                    add_content_name(
                        names, name,
                        fs::relative(entry.path(), content_source_root()).string() + ":" + std::to_string(number));
            }
        }
    }
    return names;
}

// Each attribute's value of a document, with the attribute's name.
std::vector<std::pair<std::string, std::string>> content_attributes(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> attributes;
    for (std::size_t at = text.find("=\""); at != std::string::npos; at = text.find("=\"", at + 2)) {
        const std::size_t end = text.find('"', at + 2);
        if (end == std::string::npos) break;
        std::size_t key = at;
        while (key > 0 && (std::isalnum(static_cast<unsigned char>(text[key - 1])) || text[key - 1] == '_')) --key;
        attributes.emplace_back(text.substr(key, at - key), text.substr(at + 2, end - at - 2));
    }
    return attributes;
}

std::vector<std::string> content_list_entries(const std::string& value) {
    std::vector<std::string> entries;
    std::istringstream list(value);
    std::string entry;
    while (std::getline(list, entry, ';')) {
        const std::size_t first = entry.find_first_not_of(" \t");
        const std::size_t last = entry.find_last_not_of(" \t");
        if (first != std::string::npos) entries.push_back(entry.substr(first, last - first + 1));
    }
    return entries;
}

TEST(ContentNames, EveryNameTheCodesConstantsGiveIsInTheData) {
    ContentNames names = code_content_names();
    // The adventure's button sounds are built from their style.
    add_content_name(names, quill::wander_trail::default_button_sound_pattern(), "default_button_sound_pattern");
    add_content_name(names, quill::wander_trail::in_game_menu_button_sound_pattern(),
                     "in_game_menu_button_sound_pattern");
    add_content_name(names, quill::wander_trail::button_sound_pattern("game_menu"),
                     "the hidden-object interface's buttons");
    add_content_name(names, quill::wander_trail::menu_button_sound_pattern(), "menu_button_sound_pattern");
    ASSERT_GT(names.size(), 100u) << "the walk found the code's names";
    for (const auto& [name, where] : names)
        EXPECT_TRUE(content_name_found(name, {content_data_folder()})) << name << " named at " << *where.begin();
}

TEST(ContentNames, EveryNameTheDocumentsGiveIsInTheData) {
    std::size_t checked = 0;
    const fs::path data = content_data_folder();
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        if (entry.path().extension() != ".xml") continue;
        for (const auto& [attribute, value] : content_attributes(content_file_text(entry.path()))) {
            for (const std::string& item : content_list_entries(value)) {
                // The skin's sounds lie below the data folder's own "data".
                std::string name = item;
                if (name.compare(0, 7, "sounds/") == 0) name = "data/" + name;
                else if (name.compare(0, 5, "data/") != 0 && name.compare(0, 5, "data\\") != 0) continue;
                if (!content_name_is_whole(name)) continue;
                for (const std::string& each : content_names_of(name)) {
                    ++checked;
                    EXPECT_TRUE(content_name_found(each, {data}))
                        << each << " named by \"" << attribute << "\" in " << fs::relative(entry.path(), data).string();
                }
            }
        }
    }
    EXPECT_GT(checked, 100u) << "the walk found the documents' names";
}

// A level document names its pictures by their place in its scene's folder (the scenario's
// "objects_folder") or in the game's picture sets.
TEST(ContentNames, EveryPictureALevelNamesIsInItsScenesFolder) {
    const fs::path data = content_data_folder();
    const std::string scenario = content_file_text(data / "xml" / "scenario.xml");
    std::map<std::string, std::string> scene_folders;
    for (std::size_t at = scenario.find("objects_folder=\""); at != std::string::npos;
         at = scenario.find("objects_folder=\"", at + 1)) {
        const std::size_t open = scenario.rfind('<', at);
        const std::size_t name_end = scenario.find_first_of(" \t", open);
        const std::size_t value = at + 16;
        scene_folders[scenario.substr(open + 1, name_end - open - 1)] =
            scenario.substr(value, scenario.find('"', value) - value);
    }
    ASSERT_FALSE(scene_folders.empty());
    static const std::set<std::string> picture_attributes = {
        "image",  "background",   "image_id",       "resource_id",   "hint_image_id", "fader", "connection_dot_image",
        "folder", "normal_image", "selected_image", "disabled_image"};
    std::size_t checked = 0;
    for (const auto& [scene, folder] : scene_folders) {
        const fs::path level = data / "xml" / "levels" / (scene + ".xml");
        ASSERT_TRUE(fs::is_regular_file(level)) << level;
        const std::vector<fs::path> folders = {data / "data" / "objects" / folder, data / "data" / "gui",
                                               data / "data_en" / "gui", data / "data"};
        for (const auto& [attribute, value] : content_attributes(content_file_text(level))) {
            if (!picture_attributes.count(attribute) || value.find('/') == std::string::npos) continue;
            if (value.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_/") != std::string::npos) continue;
            ++checked;
            EXPECT_TRUE(content_name_found(value, folders))
                << value << " named by \"" << attribute << "\" in " << scene;
        }
    }
    EXPECT_GT(checked, 10u);
}

}  // namespace
