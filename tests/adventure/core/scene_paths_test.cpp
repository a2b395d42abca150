// Property paths, text keys and resource ids of scenes and their sub-scenes.
#include "adventure/core/scene_paths.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include "game_base/logic/action.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/base_game.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/logic/base_scene.h"
#include "kestrel/config/skin_settings.h"

namespace wt = quill::wander_trail;

namespace {

// Pins the exact strings that the path helpers build, since a changed character would point at a
// different property, text or resource. The builders take a scene, a sub-scene and an object name,
// and an empty sub-scene drops its whole segment instead of leaving a double slash. Further tests
// cover the split back into folder and rest, the choice by screen shape, and a hint sent as an
// action through the session's dispatcher.
TEST(ScenePaths, ObjectsOfASubSceneLiveUnderTheScenesSubScenesNode) {
    EXPECT_EQ(wt::scene_objects_path("hall", ""), "root/scenes/hall/objects");
    EXPECT_EQ(wt::scene_objects_path("hall", "f"), "root/scenes/hall/sub_scenes/f/objects");
    EXPECT_EQ(wt::scene_object_path("hall", "f", "lamp"), "root/scenes/hall/sub_scenes/f/objects/lamp");
    EXPECT_EQ(wt::scene_task_hint_path("hall", "key"), "root/scenes/hall/tasks/key/hint");
    EXPECT_EQ(wt::scene_on_hint_path("hall"), "root/scenes/hall/stored_actions/on_hint");
    EXPECT_EQ(wt::object_name_text_key("hall", "", "lamp"), "root/object_names/hall/@lamp");
    EXPECT_EQ(wt::object_name_text_key("hall", "f", "lamp"), "root/object_names/hall/f/@lamp");
    EXPECT_EQ(wt::shadow_resource_id("", "lamp"), "shadows/lamp_shadow");
    EXPECT_EQ(wt::shadow_resource_id("f", "lamp"), "sub_scenes/f/shadows/lamp_shadow");
    EXPECT_EQ(wt::sub_scene_resource_id("", "lamp"), "lamp");
    EXPECT_EQ(wt::text_cursor_path("hand"), "root/gui/cursors/text/hand");
}

TEST(ScenePaths, OnlyALeadingSubScenesFolderFollowedByAnotherSlashIsSplitOff) {
    struct Case {
        const char* text;
        const char* folder;
        const char* rest;
    };
    // An empty folder has two meanings here: "sub_scenes//lamp" is split and leaves "lamp", while
    // "sub_scenes/lamp" has no second slash and comes back whole. Only the rest tells them apart,
    // so both fields are checked.
    const Case cases[] = {
        {"sub_scenes/cave/lamp", "cave", "lamp"},
        {"sub_scenes/cave/shadows/lamp_shadow", "cave", "shadows/lamp_shadow"},
        {"sub_scenes//lamp", "", "lamp"},
        {"sub_scenes/lamp", "", "sub_scenes/lamp"},
        {"x/sub_scenes/cave/y", "", "x/sub_scenes/cave/y"},
        {"sub_scenescave/lamp", "", "sub_scenescave/lamp"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const wt::SubScenePath split = wt::split_sub_scene_path(c.text);
        EXPECT_EQ(split.folder, c.folder) << c.text;
        EXPECT_EQ(split.rest, c.rest) << c.text;
    }
}

TEST(ScenePaths, TheHintIndicatorHasAWideFormForScreensThatAreNotFourByThree) {
    quill::kestrel::set_screen_size(1024, 768);
    EXPECT_EQ(wt::hint_indicator_path(), "root/gui/interface/hint/indicator");
    // 1280 by 720 is 16:9, while 1024 by 768 above is exactly 4:3.
    quill::kestrel::set_screen_size(1280, 720);
    EXPECT_EQ(wt::hint_indicator_path(), "root/gui/interface/hint/indicator_wide");
    // The screen size is set outside the test's own objects, so it is put back for tests that run
    // later in the same process.
    quill::kestrel::set_screen_size(1024, 768);
}

TEST(ScenePaths, TheHintAboutAnotherScenesItemGoesThroughTheScenesGame) {
    using namespace quill::kestrel_game::logic;
    BaseGameSession session;
    const auto game = boost::make_shared<BaseGame>();
    const auto scene = boost::make_shared<BaseScene>("hall");
    // The helper is given only the scene, so the scene must be in a game and the game in the
    // session before the hint can reach this dispatcher.
    game->add_object(scene);
    session.set_game(game, false);
    std::vector<Action> sent;
    session.action_dispatcher().connect(action_names::custom_action, [&sent](const BaseAction& message) {
        // The cast is unchecked and relies on messages under this action name being ActionMessage
        // objects. The action is copied out, so it can be examined after the handler returns.
        sent.push_back(static_cast<const ActionMessage&>(message).action);
    });
    wt::send_item_in_other_scene_hint(*scene);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name(), "set_hint");
    // Compares the complete parameter set, so an extra parameter would fail as well as a wrong
    // name.
    EXPECT_EQ(sent[0].params(), (Action::Params{{"name", "root/hints/@item_in_other_scene"}}));
}

}  // namespace
