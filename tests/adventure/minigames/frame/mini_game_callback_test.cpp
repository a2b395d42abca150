/*
 * Checks how mouse input and state flags pass between a mini-game's control and its scene object,
 * and the helpers that supply a game's pictures, layers and objects. The fixture puts a recording
 * game into a scene and sends cursor events straight to the callback made for it. The callback
 * weighs them against the exit rectangle, the item in hand and the game's flags, and the effects
 * appear in the screen's cursor list, the action log and the game's own record. The later tests
 * call the resource, layer and factory functions directly; the factory's creator is shared state
 * that has to be reset after use.
 */
#include <gtest/gtest.h>

#include "adventure/core/wander_trail_scene_input_handler.h"
#include "adventure/minigames/default/default_mini_game_scene_object.h"
#include "adventure/minigames/frame/create_mini_game.h"
#include "adventure/minigames/frame/mini_game_callback.h"
#include "adventure/minigames/frame/mini_game_scene_resources.h"
#include "adventure/minigames/mini_game_fixtures.h"
#include "adventure/minigames/pipes/pipes_mini_game_scene_object.h"
#include "adventure/objects/scene_objects_factory.h"

namespace {

namespace wt = quill::wander_trail;
using mini_game_test::Cursor;
using mini_game_test::ScreenLog;
using scene_test::SceneWorld;

const std::string kCallbackKiteNode = "root/scenes/hall/mini_games/kite";

// A mini-game that records the items used on it and says whether it takes them.
class UsingMiniGame : public wt::BaseMiniGameSceneObject {
public:
    using BaseMiniGameSceneObject::BaseMiniGameSceneObject;
    // Notes the item and position before answering, so a refused use is recorded as well. A call
    // without an item leaves an empty name instead of being skipped.
    bool use_item(const ItemPtr& item, const quill::math::Point2<int>& cursor) override {
        used.push_back(item ? item->object_name() : std::string());
        at = cursor;
        return takes;
    }
    std::vector<std::string> used;
    quill::math::Point2<int> at;
    // The answer given to the callback: true lets the item go from the hand, false keeps it there.
    bool takes = true;
};

class MiniGameCallbackTest : public ::testing::Test {
protected:
    MiniGameCallbackTest() : screen(world.session.action_dispatcher()) {
        // Position and size together cover x from 10 to 39 and y from 20 to 59, since the far
        // edges 40 and 60 no longer belong to the rectangle.
        SceneWorld::put_property(kCallbackKiteNode, "exit_rect_pos", "10; 20");
        SceneWorld::put_property(kCallbackKiteNode, "exit_rect_dim", "30; 40");
        SceneWorld::put_property(kCallbackKiteNode + "/not_ready", "actions", "kite_busy");
        game = boost::make_shared<UsingMiniGame>("kite");
        world.scene->add_object(game);
        callback = wt::make_mini_game_callback(*game);
    }
    wt::WanderTrailSceneInputHandler& hand() {
        return *boost::dynamic_pointer_cast<wt::WanderTrailSceneInputHandler>(world.scene->input_handler());
    }
    long actions_named(const std::string& name) const {
        return std::count_if(world.log->actions.begin(), world.log->actions.end(),
                             [&name](const quill::kestrel_game::logic::Action& a) { return a.name() == name; });
    }

    SceneWorld world;
    ScreenLog screen;
    boost::shared_ptr<UsingMiniGame> game;
    // Made from a reference to the game, so it is declared after it and destroyed before the
    // fixture lets the game go.
    std::shared_ptr<wt::MiniGameCallback> callback;
    Cursor cursor;
};

TEST_F(MiniGameCallbackTest, CrossingTheExitRectangleSendsEachCursorOnce) {
    // Five moves give three cursors. (5, 5) sends "normal", (10, 20) sends the exit cursor, (39,
    // 59) is still inside and sends nothing, (40, 59) sends "normal" again, and (41, 60) changes
    // nothing.
    EXPECT_TRUE(callback->on_event(cursor.move(5, 5)));
    callback->on_event(cursor.move(10, 20));  // the corner is inside
    callback->on_event(cursor.move(39, 59));
    callback->on_event(cursor.move(40, 59));  // the far edge is outside
    callback->on_event(cursor.move(41, 60));
    EXPECT_EQ(screen.cursors, (std::vector<std::string>{"normal", "leave_mini_game", "normal"}));

    // Set after the callback was made, so the name must not be fixed at construction.
    SceneWorld::put_property(kCallbackKiteNode, "exit_rect_cursor", "door");
    callback->on_event(cursor.move(15, 25));
    EXPECT_EQ(screen.cursors.back(), "door") << "the cursor follows the designer's change";
}

TEST_F(MiniGameCallbackTest, APressInTheExitRectangleLeavesAndNothingAnswersOnceLeaving) {
    // Pressed without a move before it, so the "normal" sent on leaving is the only cursor in the
    // list; the size check at the end relies on that.
    callback->on_event(cursor.press(12, 22));
    EXPECT_TRUE(game->is_leaving());
    EXPECT_EQ(screen.cursors.back(), "normal");
    // Without this the next check would prove little: a ready game runs no not_ready actions
    // anyway, so the game is made not ready to show that leaving alone silences the press.
    game->set_ready(false);
    callback->on_event(cursor.press(100, 100));
    callback->on_event(cursor.move(12, 22));
    EXPECT_EQ(actions_named("kite_busy"), 0) << "a leaving game takes no clicks";
    EXPECT_EQ(screen.cursors.size(), 1u);
}

TEST_F(MiniGameCallbackTest, AnItemInHandGoesToTheGameEvenOverTheExit) {
    hand().take_item_in_hand(scene_test::inventory_item("hall", "key"));
    callback->on_event(cursor.move(12, 22));
    EXPECT_EQ(screen.cursors.back(), "normal") << "no exit cursor with a full hand";
    // Brings the hand to the same point as the press below, so hand and event agree on the
    // position the game should receive.
    hand().mouse_move(quill::math::Point2<int>(12, 22), false);
    // (12, 22) lies inside the exit rectangle, where an empty hand would leave the game. With an
    // item the press becomes a use and the game stays.
    callback->on_event(cursor.press(12, 22));
    EXPECT_EQ(game->used, std::vector<std::string>{"key"});
    EXPECT_EQ(game->at, quill::math::Point2<int>(12, 22));
    EXPECT_FALSE(game->is_leaving());
    EXPECT_FALSE(hand().item_in_hand()) << "released, flying back";

    game->takes = false;
    hand().take_item_in_hand(scene_test::inventory_item("hall", "gear"));
    // Outside the exit this time. The game answers false, so the hand must not let go of the item.
    callback->on_event(cursor.press(100, 100));
    EXPECT_TRUE(hand().item_in_hand()) << "kept when the game does not take it";
}

TEST_F(MiniGameCallbackTest, APressOnAGameThatIsNotReadyRunsItsNotReadyActions) {
    // The press on a ready game comes first, to show that the action logged later is due to the
    // flag and not to the click as such.
    callback->on_event(cursor.press(100, 100));
    EXPECT_EQ(actions_named("kite_busy"), 0);
    // On the scene object this arrives as the ready flag, the one that also holds back the skip
    // block.
    callback->set_skippable(false);
    EXPECT_FALSE(game->is_ready());
    callback->on_event(cursor.press(100, 100));
    EXPECT_EQ(actions_named("kite_busy"), 1);
}

TEST_F(MiniGameCallbackTest, TheFlagsReachTheSceneObject) {
    // Set through the callback and read from the scene object, so the two share one state and keep
    // no copies that could drift apart.
    callback->set_completed(true);
    EXPECT_TRUE(game->is_completed());
    EXPECT_TRUE(callback->is_completed());
    callback->set_left(true);
    EXPECT_TRUE(callback->is_left());
    EXPECT_EQ(callback->name(), "kite");
    EXPECT_EQ(callback->properties(), game->property_holder().get());
}

TEST(MiniGameSceneResources, PicturesComeFromTheGamesFolderAndFontsByTheirOwnName) {
    // Holds near misses on purpose: a piece.png outside the folder and one in "lock2", whose name
    // begins with "lock". The slash at the end of the prefix is what keeps the second apart.
    SceneWorld world({"mini_games/lock/piece.png", "piece.png", "mini_games/lock2/piece.png",
                      "mini_games/lock/spin/spin.a3d", "mini_games/lock/turn/x.a3d"});
    const auto resources = wt::make_mini_game_scene_resources(*world.scene, "lock");
    EXPECT_EQ(resources->prefix(), "mini_games/lock/");
    ASSERT_TRUE(resources->image("piece"));
    EXPECT_EQ(resources->image("piece"), world.resources->resource("mini_games/lock/piece").get());
    EXPECT_TRUE(resources->animation("spin")) << "in a folder of its own name";
    // The folder does hold an animation, but it is named x and not turn, so the lookup by folder
    // and equal file name finds nothing.
    EXPECT_FALSE(resources->animation("turn"));
    EXPECT_EQ(resources->image("missing"), nullptr);
    EXPECT_EQ(resources->font("title"), nullptr) << "no game resources in the test world";
}

TEST(MiniGameLayers, OnlyTheGamesOwnPiecesWithoutShadowsAreKept) {
    using quill::kestrel_game::logic::Action;
    // One layer for each reason to be dropped: a shadow, a path that has the prefix only further
    // in, and another game's folder. The first and last remain, in their order.
    std::vector<Action> layers{Action("mini_games/a/x"), Action("mini_games/a/x_shadow"),
                               Action("scene/mini_games/a/x"), Action("mini_games/b/y"), Action("mini_games/a/z")};
    // Set before the selection, so the checks below also show that a kept layer still has its
    // parameters.
    layers[0].set_param("position", "3; 4");
    layers[0].set_param("deep_level", std::int32_t{7});
    wt::select_mini_game_layers(layers, "mini_games/a");
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0].name(), "mini_games/a/x");
    EXPECT_EQ(layers[1].name(), "mini_games/a/z");
    EXPECT_EQ(wt::mini_game_layer_position(layers[0]), quill::math::Point2<int>(3, 4));
    EXPECT_EQ(wt::layer_deep_level(layers[0]), 7);
    // A layer without these parameters counts as placed at (0, 0) with level 0.
    EXPECT_EQ(wt::mini_game_layer_position(layers[1]), quill::math::Point2<int>(0, 0));
    EXPECT_EQ(wt::layer_deep_level(layers[1]), 0);
}

TEST(MiniGameFactory, TypesAreExactAndAnUnknownOneGivesThePlaceholder) {
    // An empty name gives no object at all, not even the placeholder, although the type is known.
    EXPECT_FALSE(wt::create_mini_game("pipes", ""));
    const auto pipes =
        boost::dynamic_pointer_cast<wt::PipesMiniGameSceneObject>(wt::create_mini_game("pipes", "board"));
    ASSERT_TRUE(pipes);
    EXPECT_EQ(pipes->name(), "board");
    const auto other =
        boost::dynamic_pointer_cast<wt::DefaultMiniGameSceneObject>(wt::create_mini_game("Pipes", "board"));
    ASSERT_TRUE(other) << "the comparison is case-sensitive";
    EXPECT_EQ(other->name(), "board");

    // A creator that returns null declines the type, and the factory falls back to the
    // placeholder, as "other" shows.
    wt::set_mini_game_creator([](const std::string& type, const std::string& name) {
        return type == "kite" ? boost::make_shared<wt::PipesMiniGameSceneObject>(name) : nullptr;
    });
    EXPECT_TRUE(boost::dynamic_pointer_cast<wt::PipesMiniGameSceneObject>(wt::create_mini_game("kite", "k")));
    EXPECT_TRUE(boost::dynamic_pointer_cast<wt::DefaultMiniGameSceneObject>(wt::create_mini_game("other", "o")));
    // The creator outlives the test, so it is removed here. The checks since it was set are
    // EXPECTs, which do not return early and so cannot skip this line.
    wt::set_mini_game_creator(nullptr);
}

}  // namespace
