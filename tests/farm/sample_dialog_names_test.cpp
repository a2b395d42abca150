// Every tutorial and dialog the game asks for by name is in the sample content, with a page that
// has something to show and words for its texts: the names the program's sources start or show
// with a fixed name, and the names the content's own actions and scripts use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/sample_data_test.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/xml/document.h"
#include "kestrel/xml/node.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

namespace {

namespace fs = std::filesystem;

const char kTutorialDocument[] = "tutorial";
const char kCommonScene[] = "common_scene";

std::string tree_folder(const char* name) { return std::string(SUNVALE_TEST_DATA) + "/../../" + name; }

std::string dialog_file_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Where a name is asked for, for the failure message.
using Askers = std::map<std::string, std::set<std::string>>;

// The kind of an action node: its last path step without the number an id may end in.
std::string dialog_action_kind(const std::string& path) {
    std::string step = path.substr(path.rfind('/') + 1);
    while (!step.empty() && std::isdigit(static_cast<unsigned char>(step.back()))) step.pop_back();
    if (!step.empty() && step.back() == '_') step.pop_back();
    return step;
}

std::string dialog_node_text(const quill::properties::Properties& node, const char* key) {
    const quill::properties::Property* property = node.find_property(key);
    return property ? property->value() : std::string();
}

std::string parent_path(const std::string& path) { return path.substr(0, path.rfind('/')); }

class SampleDialogNames : public farm_test::SampleSkinTest {
protected:
    SampleDialogNames() {
        // Every document of the content: the game's own ids are the files' names (a level's is
        // its scene's, the tutorials' "tutorial"); those the base loaded stay as they are.
        for (const auto& entry : fs::recursive_directory_iterator("xml")) {
            if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
            const std::string file = entry.path().generic_string();
            if (file.rfind("xml/en/", 0) == 0) continue;
            std::string id = entry.path().stem().string();
            if (file.rfind("xml/levels/", 0) == 0) levels.insert(id);
            if (!quill::kestrel::manager(id)) managers.create_manager(id, file);
            files[id] = file;
        }
    }

    // The dialog node: present, a first page that names its spots, and words behind every
    // text key of that page. Empty when it is whole, else what is wrong.
    std::string dialog_fault(const std::string& document, const std::string& path) {
        const quill::kestrel::KestrelPropertyManager* manager = quill::kestrel::manager(document);
        if (!manager) return "no document \"" + document + "\"";
        if (!manager->find_node(path)) return "missing from \"" + document + "\"";
        const quill::properties::Properties* page = manager->find_node(path + "/page_1");
        if (!page || dialog_node_text(*page, "spots").empty()) return "no first page with spots";
        for (const auto& [node_path, node] : manager->nodes()) {
            if (node_path.rfind(path + "/page_", 0) != 0) continue;
            const std::string key = dialog_node_text(*node, "text_key");
            if (!key.empty() && !quill::kestrel::skin()->string_value_exists(key))
                return "no words for \"" + key + "\" (" + node_path + ")";
            const std::string base = dialog_node_text(*node, "tooltip_base");
            if (document == kTutorialDocument && !base.empty() && !farm_frame_found(base))
                return "no frame picture for the balloon \"" + base + "\" (" + node_path + ")";
        }
        return std::string();
    }

    // The farm's screens load a balloon's frame by its path (no group id), so the tooltip base's
    // "frame_image" must name a picture file of the content.
    static bool farm_frame_found(const std::string& base) {
        const quill::kestrel::KestrelPropertyManager* common =
            quill::kestrel::manager(quill::kestrel::kCommonPropertyManagerId);
        const quill::properties::Properties* node = common ? common->find_node(base) : nullptr;
        const std::string frame = node ? dialog_node_text(*node, "frame_image") : std::string();
        const fs::path file(frame);
        if (frame.empty() || !fs::is_directory(file.parent_path())) return false;
        for (const auto& entry : fs::directory_iterator(file.parent_path()))
            if (entry.path().stem() == file.filename() && entry.path().extension() == ".png") return true;
        return false;
    }

    std::map<std::string, std::string> files;
    std::set<std::string> levels;
};

// The literal names the program starts tutorials and shows dialogs by.
struct CodeNames {
    Askers tutorials;
    Askers first_scene_dialogs;
    Askers common_dialogs;
};

CodeNames names_in_sources() {
    static const std::regex tutorial(R"re((?:start_tutorial|start_tutorial_force|push_tutorial)\(\s*"(\w+)")re");
    // The adventure tutorial's lessons, shown in the scenario's first scene.
    static const std::regex first_scene(R"re(run_show_dialog\([^;"]*,\s*"(\w+)"\))re");
    static const std::regex common_path(R"re(scene_dialogs_path\((?:\w+|common_scene_name\(\))\)\s*\+\s*"/(\w+)")re");
    // A "show_dialog" action made in code, of the shared dialogs when "common" is "true".
    static const std::regex shown(
        R"xx(Action\s+(\w+)\("show_dialog"\);\s*\1\.set_param\("name",\s*"(\w+)"\);([^}]*))xx");
    CodeNames names;
    for (const auto& entry : fs::recursive_directory_iterator(tree_folder("src"))) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        const std::string text = dialog_file_text(entry.path());
        const std::string where = fs::relative(entry.path(), tree_folder("src")).generic_string();
        // The patterns run only where their call stands (they are slow over the whole tree).
        const auto each = [&text](const char* call, const std::regex& pattern, auto&& take) {
            if (text.find(call) == std::string::npos) return;
            for (std::sregex_iterator m(text.begin(), text.end(), pattern), end; m != end; ++m) take(*m);
        };
        each("_tutorial(", tutorial, [&](const std::smatch& m) { names.tutorials[m[1]].insert(where); });
        each("run_show_dialog(", first_scene,
             [&](const std::smatch& m) { names.first_scene_dialogs[m[1]].insert(where); });
        each("scene_dialogs_path(", common_path,
             [&](const std::smatch& m) { names.common_dialogs[m[1]].insert(where); });
        each("\"show_dialog\"", shown, [&](const std::smatch& m) {
            if (std::string(m[3]).find("set_param(\"common\", \"true\")") != std::string::npos)
                names.common_dialogs[m[2]].insert(where);
        });
    }
    return names;
}

TEST_F(SampleDialogNames, TheContentHoldsEveryTutorialAndDialogTheProgramAsksForByName) {
    const CodeNames code = names_in_sources();
    // The search itself must keep finding what it looks for.
    ASSERT_TRUE(code.tutorials.count("go_to_farm_tutor"));
    ASSERT_TRUE(code.tutorials.count("start_day_tutor"));
    ASSERT_TRUE(code.first_scene_dialogs.count("tutorial_task_panel"));
    ASSERT_TRUE(code.common_dialogs.count("text_hint_dialog"));
    ASSERT_TRUE(code.common_dialogs.count("tutorial_hint_button"));

    // The scenario's scenes in the order of play.
    const quill::kestrel::xml::Document scenario("xml/scenario.xml");
    const quill::kestrel::xml::NodePtr scenes =
        quill::kestrel::xml::find_node(scenario.roots, "root/wander_trail/scenario/scenes");
    ASSERT_TRUE(scenes && !scenes->children.empty()) << "the scenario names its scenes";
    const std::string first_scene = scenes->children.front()->name;

    for (const auto& [name, askers] : code.tutorials) {
        const std::string fault = dialog_fault(kTutorialDocument, "root/tutorials/" + name);
        EXPECT_TRUE(fault.empty()) << "tutorial " << name << " (" << *askers.begin() << "): " << fault;
    }
    for (const auto& [name, askers] : code.first_scene_dialogs) {
        const std::string fault = dialog_fault(first_scene, "root/scenes/" + first_scene + "/dialogs/" + name);
        EXPECT_TRUE(fault.empty()) << "dialog " << name << " (" << *askers.begin() << "): " << fault;
    }
    for (const auto& [name, askers] : code.common_dialogs) {
        const std::string fault =
            dialog_fault(kCommonScene, std::string("root/scenes/") + kCommonScene + "/dialogs/" + name);
        EXPECT_TRUE(fault.empty()) << "dialog " << name << " (" << *askers.begin() << "): " << fault;
    }
}

TEST_F(SampleDialogNames, TheContentHoldsEveryTutorialAndDialogItsOwnActionsAndScriptsAskFor) {
    int asked = 0;
    for (const auto& [id, file] : files) {
        const quill::kestrel::KestrelPropertyManager* manager = quill::kestrel::manager(id);
        if (!manager) continue;
        for (const auto& [path, node] : manager->nodes()) {
            const std::string kind = dialog_action_kind(path);
            const std::string name = dialog_node_text(*node, "name");
            std::string fault;
            if (kind == "start_tutorial" || kind == "start_tutorial_force") {
                fault = dialog_fault(kTutorialDocument, "root/tutorials/" + name);
            } else if (kind == "start_dialog") {
                // A quest's: its dialogs hang below the quest, which holds the action's list.
                fault = dialog_fault(id, parent_path(parent_path(path)) + "/dialogs/" + name);
            } else if (kind == "show_dialog" && levels.count(id)) {
                const std::string scene = dialog_node_text(*node, "common") == "true" ? kCommonScene : id;
                fault = dialog_fault(scene, "root/scenes/" + scene + "/dialogs/" + name);
            } else {
                continue;
            }
            ++asked;
            EXPECT_TRUE(fault.empty()) << file << ", " << path << " asks for \"" << name << "\": " << fault;
        }
    }
    EXPECT_GT(asked, 2) << "the first town's quest dialogs at least";

    static const std::regex scripted(R"re(start_tutorial\w*\s*\(\s*[^"()]*"(\w+)")re");
    for (const auto& entry : fs::directory_iterator("scripts")) {
        const std::string text = dialog_file_text(entry.path());
        for (std::sregex_iterator m(text.begin(), text.end(), scripted), end; m != end; ++m) {
            const std::string fault = dialog_fault(kTutorialDocument, "root/tutorials/" + std::string((*m)[1]));
            EXPECT_TRUE(fault.empty()) << entry.path() << " starts \"" << (*m)[1] << "\": " << fault;
        }
    }
}

}  // namespace
