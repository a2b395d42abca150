// The property window's scene commands: which paths offer them, adding an empty object's picture
// (with the existing-file notice and refused names) and asking for an object's input mask.
#include "adventure/core/scene_menu_commands.h"

#include <gtest/gtest.h>

#include <deque>

#include "../scene_fixtures.h"
#include "adventure/objects/material_scene_object.h"
#include "adventure/objects/scene_resources_object.h"
#include "game_base/logic/action_names.h"
#include "kestrel/data_folder.h"
#include "platform/os/file_system.h"

namespace {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
using scene_test::SceneWorld;

// Runs the scene menu functions against a small scene holding one visible object, and checks what
// reaches the outside: offered commands, files on disk, dispatched actions and dialog calls. The
// fixture's dialogs and action handlers write into two shared logs, lines for actions and errors
// and offered for the text each prompt opened with. Comparing a whole log therefore also shows
// that nothing else was sent or asked.
class SceneMenuCommands : public ::testing::Test {
protected:
    SceneMenuCommands() {
        SceneWorld::put_property(SceneWorld::object_path("lamp"), "position", "0; 0");
        lamp = boost::make_shared<wt::MaterialSceneObject>("lamp", 1);
        world.scene->add_object(lamp);
        world.scene->update(0.01f);
        connections.connect(logic::action_names::create_input_mask,
                            [this](const logic::BaseAction&) { lines.push_back("create_input_mask"); });
        connections.connect(logic::action_names::restart_current_scene,
                            [this](const logic::BaseAction&) { lines.push_back("restart_current_scene"); });
    }
    // The list is an output parameter, so each call starts from a fresh vector and no case sees
    // the items of an earlier one.
    std::vector<std::string> items(const std::string& path) {
        std::vector<std::string> out;
        wt::scene_menu_items(world.scene, path, out);
        return out;
    }
    // Answers the typed names in turn, then cancels.
    wt::SceneMenuDialogs typing(std::deque<std::string> names) {
        wt::SceneMenuDialogs dialogs;
        // The queue is captured by value and the lambda is mutable, so the callback keeps its own
        // remaining names from one prompt to the next.
        dialogs.enter_text = [this, names](std::string& text) mutable {
            // The incoming text is logged before it is overwritten, so a prompt that ends in a
            // cancel is counted too.
            offered.push_back(text);
            if (names.empty()) return false;
            text = names.front();
            names.pop_front();
            return true;
        };
        dialogs.show_error = [this](const std::string& text, const std::string& caption) {
            lines.push_back(caption + ": " + text);
        };
        return dialogs;
    }

    // Members are built in this order and destroyed in reverse, so the data folder exists before
    // the world is made and outlives it.
    kestrel_test::DataFolder data;
    SceneWorld world{{"lamp.png"}};
    boost::shared_ptr<wt::MaterialSceneObject> lamp;
    // Takes the address of the world's dispatcher, so it must stay declared after world.
    logic::ActionConnections connections{&world.session.action_dispatcher()};
    std::vector<std::string> lines;
    std::vector<std::string> offered;
};

TEST_F(SceneMenuCommands, OnlyTheObjectsNodeAndItsVisibleChildrenOfferCommands) {
    const std::string objects = "root/scenes/hall/objects";
    const struct {
        std::string path;
        std::vector<std::string> items;
    } cases[] = {{objects, {wt::kAddEmptyObjectCommand}},
                 {objects + "/lamp", {wt::kCreateInputMaskCommand}},
                 {objects + "/lamp/states", {}},
                 {objects + "/ghost", {}},
                 {"root/scenes/hall", {}},
                 {"root/scenes/hall/objectsx", {}},
                 {"root/scenes/cellar/objects", {}}};
    for (const auto& c : cases) EXPECT_EQ(items(c.path), c.items) << c.path;
    // Hidden only after the table has run, because the lamp row there needs a visible object.
    lamp->hide();
    EXPECT_TRUE(items(objects + "/lamp").empty()) << "a hidden object";
    std::vector<std::string> none;
    wt::scene_menu_items(nullptr, objects, none);
    EXPECT_TRUE(none.empty()) << "no scene";
}

TEST_F(SceneMenuCommands, CreateInputMaskAsksTheScreenForAVisibleObject) {
    wt::run_scene_menu_command(world.scene, wt::kCreateInputMaskCommand, "root/scenes/hall/objects/lamp", {});
    // A path below the object sends nothing, so the log keeps the single entry from the first
    // call.
    wt::run_scene_menu_command(world.scene, wt::kCreateInputMaskCommand, "root/scenes/hall/objects/lamp/x", {});
    EXPECT_EQ(lines, std::vector<std::string>{"create_input_mask"});
}

TEST_F(SceneMenuCommands, AddEmptyObjectWritesOnePixelAndRestartsTheScene) {
    const auto old_resources = world.scene->resources();
    // The path is empty: this command takes its target folder from the scene, not from the
    // selected node.
    wt::run_scene_menu_command(world.scene, wt::kAddEmptyObjectCommand, "", typing({"jar"}));
    EXPECT_EQ(offered, std::vector<std::string>{"empty"});
    EXPECT_TRUE(platform::os::file_exists(data.file("data/objects/hall/jar.png")));
    EXPECT_EQ(lines, std::vector<std::string>{"restart_current_scene"});
    ASSERT_TRUE(world.scene->resources());
    EXPECT_NE(world.scene->resources(), old_resources);
    EXPECT_EQ(world.scene->BaseScene::object_at(0), world.scene->resources()) << "the new one goes first";
}

TEST_F(SceneMenuCommands, AnExistingFileOrABadNameIsRefusedAndCancellingChangesNothing) {
    data.write("data/objects/hall/jar.png", "x");
    const auto old_resources = world.scene->resources();
    // Four names are refused and the fifth prompt finds the queue empty and cancels, which gives
    // five offered texts but four errors.
    wt::run_scene_menu_command(world.scene, wt::kAddEmptyObjectCommand, "", typing({"jar", "../up", "a/b", ".."}));
    EXPECT_EQ(offered, (std::vector<std::string>{"empty", "jar", "../up", "a/b", ".."}))
        << "each refusal goes back to the dialog with the name as it was left";
    // Fatal on a mismatch, since the next check indexes into the log.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("Error: "), std::string::npos);
    // From the folder of the hall scene, "../up" would land one level higher, at
    // data/objects/up.png.
    EXPECT_FALSE(platform::os::file_exists(data.file("data/objects/up.png")));
    EXPECT_FALSE(platform::os::file_exists(data.file("data/objects/hall/a/b.png")));
    EXPECT_EQ(world.scene->resources(), old_resources);

    // Drops the four errors so that the last check sees only what the second command logs.
    lines.clear();
    wt::run_scene_menu_command(world.scene, wt::kAddEmptyObjectCommand, "", wt::SceneMenuDialogs{});
    EXPECT_TRUE(lines.empty()) << "without the text dialog the command does nothing";
}

}  // namespace
