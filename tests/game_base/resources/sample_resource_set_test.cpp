// The sample content's game resource set: the walk with its language overlay, the steps of the
// loader over it, and the sample scene's layer positions.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "framework/graphics/image.h"
#include "framework/services/pak_interface.h"
#include "game_base/render/layer_positions.h"
#include "game_base/resources/resources_loader.h"
#include "platform/os/path.h"

namespace quill::kestrel_game {
namespace {

// The tests use paths relative to the sample content, so the fixture moves the whole process there
// and back again.
class SampleResourceSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder must change before the two resets, so that nothing remembered from the old
        // one answers for the new one. If chdir fails, the test body is skipped but TearDown still
        // runs.
        ASSERT_EQ(chdir((std::string(SUNVALE_TEST_DATA) + "/../../data").c_str()), 0);
        ResetPakInterface();
        platform::os::reset_path_cache();
    }
    void TearDown() override {
        // The old folder comes back first and the path cache is dropped after it, leaving the next
        // test no paths from the sample data.
        std::filesystem::current_path(old_);
        platform::os::reset_path_cache();
    }
    // Taken while the fixture is constructed, hence before SetUp changes the folder.
    std::filesystem::path old_ = std::filesystem::current_path();
};

TEST_F(SampleResourceSetTest, GuiFontsAndSoundsWalkAndLoad) {
    ResourcesWalkerUseLang gui("data/gui", "data", "data_en");
    gui.walk("", "", "*");
    std::map<std::string, ResourcesWalker::Resource> by_name;
    // A repeated name would overwrite the earlier entry, so the size below counts distinct names.
    for (const auto& entry : gui.resources()) by_name[entry.name] = entry;
    // Checked before the lookups below, because operator[] adds an empty entry for a name that is
    // missing and would change the size.
    ASSERT_EQ(by_name.size(), 123u)
        << "the farm's ten, the adventure's blinks, circles and lantern, the find-by-name "
           "pictures, the interface panel's strip, menu button and target glint, the "
           "inventory's panel, slot and button, the menu's and options' backgrounds, "
           "check boxes and slider, the hand, skip-page and second find-differences cursors, and the hint's "
           "sparkle, the find-by-contour panel's back, the miss-click fog and the adventure tutorial's "
           "darkening and hole; the hidden-object hint button's seven animations, its star, trail and "
           "target animations, the name strike-out and the bottom exit mark; the pipes' three submit buttons; the "
           "farm's hidden-object mini-game's task strip, contour cell and four plates of its labelled buttons; the "
           "zoomed object's tooltip frame; the tower keypad's ten digits, submit and erase keys and the close-up's "
           "close button in four looks each, and the info button's three";
    EXPECT_EQ(by_name["title"].path, "data_en/gui/title") << "the language replaces the title";
    EXPECT_EQ(by_name["flag"].path, "data_en/gui/flag") << "and adds a flag";
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(gui.resources().back().path.rfind("data_en/gui/", 0), 0u) << "the overlay's additions come last";
    EXPECT_EQ(by_name["interface/background"].path, "data_en/gui/interface/background");
    EXPECT_EQ(by_name["badge"].path, "data/gui/badge");
    EXPECT_EQ(by_name["interface/inventory"].path, "data_en/gui/interface/inventory");
    EXPECT_EQ(by_name["buttons/checkbox_checked_active"].path, "data/gui/buttons/checkbox_checked_active");
    EXPECT_EQ(by_name["dialog_baloon"].path, "data/gui/dialog_baloon");
    EXPECT_EQ(by_name["game/hint"].path, "data_en/gui/game/hint");
    EXPECT_EQ(by_name["game/click_penalty_overed_fog"].type, ResourcesWalker::animation);
    // This path lies outside the walked data/gui, so the entry comes from a resource list and not
    // from the folder walk. Its name is the list's own, with no folder in it.
    EXPECT_EQ(by_name["panel"].path, "data/common/panel");
    EXPECT_TRUE(by_name["progress_bar"].delay_load);
    EXPECT_EQ(by_name["click"].type, ResourcesWalker::sound);
    EXPECT_EQ(by_name["coin"].path, "data/sounds/coin");
    EXPECT_EQ(by_name["cursors/point"].path, "data/gui/cursors/point") << "a mouse cursor";

    // The pictures load step by step; the sounds need a sound layer and are not part of this.
    ResourcesWalker pictures("");
    for (const auto& entry : gui.resources()) {
        if (entry.type == ResourcesWalker::image) pictures.resources().push_back(entry);
    }
    ResourcesLoader loader;
    loader.load_list(pictures);
    // The call that handles the last entry returns false and is not counted, so 103 entries give
    // 102 here and the check adds one.
    int steps = 0;
    while (loader.load_next()) ++steps;
    EXPECT_EQ(steps + 1, 103);
    // Failed entries are not counted as loaded, so the full 103 means that each picture was found
    // and read, save for delayed ones, which count before they load.
    EXPECT_EQ(loader.loaded_count(), 103);
    // The assertion guards the dereference that follows.
    ASSERT_TRUE(loader.image("title"));
    EXPECT_EQ(loader.image("title")->GetWidth(), 140);
    EXPECT_EQ(loader.image("panel")->GetWidth(), 96);
    // The step only counted this entry; the lookup here is what loads it.
    EXPECT_EQ(loader.image("progress_bar")->GetWidth(), 128) << "delayed until asked for";

    ResourcesWalker fonts("data/fonts");
    fonts.walk("", "", "*");
    ASSERT_EQ(fonts.resources().size(), 4u) << "the fonts' pictures are no resources of their own";
    for (const auto& font : fonts.resources()) EXPECT_EQ(font.type, ResourcesWalker::font) << font.path;
    std::set<std::string> font_paths;
    // A set, so that the check does not depend on the order in which the folder is read.
    for (const auto& font : fonts.resources()) font_paths.insert(font.path);
    EXPECT_EQ(font_paths, (std::set<std::string>{"data/fonts/bonus_events_white.txt", "data/fonts/default.txt",
                                                 "data/fonts/main_font.txt", "data/fonts/small_font.txt"}));

    ResourcesWalker sounds("data/sounds");
    sounds.walk("", "", "*");
    std::map<std::string, std::int32_t> types;
    // Keyed by the name below data/sounds, so a sound in a subfolder keeps that folder in front,
    // as in "buttons/simple_button_selected".
    for (const auto& entry : sounds.resources()) types[entry.name] = entry.type;
    // The farm game's event sounds walk as sounds too.
    for (const char* event_sound : {"bug_ant_die", "day_end", "no_water", "critial_attack"})
        EXPECT_EQ(types[event_sound], ResourcesWalker::sound) << event_sound;
    // The header has no increment because the body picks the next position. The loop must follow
    // the check of the event sounds, which it removes from the map.
    for (auto entry = types.begin(); entry != types.end();) {
        // Game events and the sounds of other screens' folders are the farm's, checked with its content.
        const bool kept = entry->first.rfind("buttons/", 0) == 0 || entry->first == "coin" ||
                          entry->first == "dialog_page" || entry->first == "music_theme";
        // erase invalidates the iterator it is given and returns the one after it, so the loop
        // must carry on from that result.
        entry = kept ? std::next(entry) : types.erase(entry);
    }
    // The button sounds of the sample buttons live in their own folder below.
    EXPECT_EQ(types, (std::map<std::string, std::int32_t>{{"buttons/simple_button_activated", ResourcesWalker::sound},
                                                          {"buttons/simple_button_deactivated", ResourcesWalker::sound},
                                                          {"buttons/simple_button_deselected", ResourcesWalker::sound},
                                                          {"buttons/simple_button_selected", ResourcesWalker::sound},
                                                          {"coin", ResourcesWalker::sound},
                                                          {"dialog_page", ResourcesWalker::sound},
                                                          {"music_theme", ResourcesWalker::music}}));
}

TEST_F(SampleResourceSetTest, TheSampleSceneFoldsItsShadow) {
    LayerPositions table;
    // The table is filled through the reference; a failed load ends the test before the lookups.
    ASSERT_TRUE(load_layer_positions(table, "data/scenes/sample", true));
    // Two entries in all: the shadow has none of its own and shows up as the parameter
    // "shadow_offset" of the tree.
    ASSERT_EQ(table.size(), 2u);
    // at() throws for a missing layer or parameter, which fails the test. Values are compared as
    // plain text, so "3; 4" keeps its separator and its space.
    EXPECT_EQ(table.at("tree").params().at("shadow_offset"), "3; 4");
    EXPECT_EQ(table.at("well").params().at("container_items"), "bucket; rope");
}

}  // namespace
}  // namespace quill::kestrel_game
