// The find-the-differences mini-game: which spots it places, its board's clicks and second
// cursor, hints, the fades to its end, the progress title and its record.
#include "adventure/minigames/find_differencies/find_differencies_mini_game_scene_object.h"

#include <gtest/gtest.h>

#include "framework/graphics/graphics.h"

#include "adventure/core/wander_trail_scene_input_handler.h"
#include "adventure/minigames/find_differencies/find_differencies_image_renderable.h"
#include "adventure/minigames/find_differencies/find_differencies_mini_game_control.h"
#include "adventure/minigames/find_differencies/find_differencies_spot_scene_object.h"
#include "adventure/minigames/frame/create_mini_game.h"
#include "adventure/minigames/mini_game_fixtures.h"
#include "adventure/objects/find_differencies_scene_object.h"
#include "adventure/objects/hint_game_object.h"
#include "adventure/objects/hint_renderables.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/data_folder.h"
#include "kestrel/gui/skin/skin.h"
#include "platform/random.h"

namespace {

namespace wt = quill::wander_trail;
using scene_test::SceneWorld;
using Point = quill::math::Point2<int>;

namespace logic = quill::kestrel_game::logic;

const std::string k_node = "root/scenes/hall/mini_games/diff";

// The search goes by the object itself and not by its name, so a second object with an equal name
// does not count as found.
bool contains(const logic::BaseScene& scene, const logic::BaseSceneObject* object) {
    return scene.find_object(object) != nullptr;
}

// A picture whose left half is clear and right half opaque.
boost::shared_ptr<Brio::MemoryImage> half_clear(int width, int height) {
    auto image = scene_test::scene_test_image(width, height, 0xFFFFFFFFu);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width / 2; ++x) image->GetBits()[y * width + x] = 0;
    return image;
}

// Gives each test a scene whose mini-game pieces come from the listed picture files. Derived
// fixtures pass other files, and properties have to be put before start() builds the spots.
class FindDifferenciesTest : public ::testing::Test {
protected:
    using Files = std::vector<std::string>;

    explicit FindDifferenciesTest(const Files& files = {"mini_games/diff/a.png", "mini_games/diff/b.png",
                                                        "mini_games/diff/c.png", "mini_games/diff/back.png",
                                                        "mini_games/diff/shadows/a_shadow.png"},
                                  const SceneWorld::Images& images = {})
        : world_(files, {}, true, images) {
        // A fixed seed makes the random choice of differences the same in every run. The tests
        // still check how many are chosen, not which.
        platform::srand(7);
    }
    static void spot(const std::string& name, const std::string& key, const std::string& value) {
        SceneWorld::put_property(k_node + "/objects/" + name, key, value);
    }
    // A piece is a plain one unless its diff property is true, so a test that marks none has a
    // game with nothing to find.
    static void differences(const std::vector<std::string>& names) {
        for (const std::string& name : names) spot(name, "diff", "true");
    }
    // Adds the game straight to the scene and runs no update. The spots exist on return, but the
    // board control is made later, so tests that need it update the scene first.
    boost::shared_ptr<wt::FindDifferenciesMiniGameSceneObject> start(const std::string& name = "diff") {
        auto made = boost::dynamic_pointer_cast<wt::FindDifferenciesMiniGameSceneObject>(
            wt::create_mini_game("find_differencies", name));
        world_.scene->add_object(made);
        return made;
    }
    // Keeps the game's own order, which lets a test check the sorting as well as the choice of
    // pieces.
    std::vector<std::string> spot_names(const wt::FindDifferenciesMiniGameSceneObject& game) const {
        std::vector<std::string> names;
        for (std::int32_t i = 0; i < game.spot_count(); ++i) names.push_back(game.spot_at(i)->name());
        return names;
    }
    bool in_scene(const logic::BaseSceneObject* object) const { return contains(*world_.scene, object); }

    SceneWorld world_;
};

TEST_F(FindDifferenciesTest, ShowsDiffCountOfTheCandidatesAtRandom) {
    differences({"a", "b", "c"});
    // With three candidates, a diff_count of 5 is cut to the 3 there are and 0 means no limit; 1
    // and 2 are taken as they stand.
    struct Case {
        const char* diff_count;
        int total;
    } const cases[] = {{"5", 3}, {"0", 3}, {"1", 1}, {"2", 2}};
    for (const Case& c : cases) {
        SceneWorld::put_property(k_node, "diff_count", c.diff_count);
        const auto game = start();
        EXPECT_EQ(game->total_count(), c.total) << c.diff_count;
        // The extra one is "back", the piece not marked as a difference. It is not counted in the
        // total, and a_shadow adds nothing either.
        EXPECT_EQ(game->spot_count(), c.total + 1) << "the plain piece always";
        int shown = 0;
        for (const char* name : {"a", "b", "c"})
            for (std::int32_t i = 0; i < game->spot_count(); ++i)
                if (game->spot_at(i)->name() == name && in_scene(game->spot_at(i).get())) ++shown;
        EXPECT_EQ(shown, c.total) << "unpicked differences never join the scene";
        // The game is taken out again so that the next case builds its own choice in a scene
        // without the earlier spots.
        world_.scene->remove_object(game.get());
    }
}

TEST_F(FindDifferenciesTest, ShadowsAreNoSpotsAndSpotsSortByDeepLevel) {
    // The levels are given out of name order, so that sorting by name could not pass. "c" has none
    // and comes before level 1; the others follow upwards as 1, 3, 5.
    spot("back", "deep_level", "1");
    spot("a", "deep_level", "5");
    spot("b", "deep_level", "3");
    SceneWorld::put_property(k_node, "diff_count", "0");
    const auto game = start();
    EXPECT_EQ(spot_names(*game), (std::vector<std::string>{"c", "back", "b", "a"}))
        << "the scene is attached, so each spot has read its level when added";
}

class FindDifferenciesPrefixTest : public FindDifferenciesTest {
protected:
    // "a1" is also the beginning of "a10", so matching folders by a bare prefix would bring in "y"
    // as well. The picture under shadows checks that such pieces stay out here too.
    FindDifferenciesPrefixTest()
        : FindDifferenciesTest({"mini_games/a1/x.png", "mini_games/a10/y.png", "mini_games/a1/shadows/x_shadow.png"}) {}
};

TEST_F(FindDifferenciesPrefixTest, AMiniGameTakesOnlyThePiecesOfItsOwnFolder) {
    EXPECT_EQ(spot_names(*start("a1")), (std::vector<std::string>{"x"}));
}

TEST_F(FindDifferenciesTest, NoDifferencesCompletesAtTheFirstUpdateAndClosesForGoodAfterTheFade) {
    SceneWorld::put_property(k_node + "/actions", "actions", "done");
    SceneWorld::put_property(k_node + "/actions/done", "name", "finished");
    auto* handler = dynamic_cast<wt::WanderTrailSceneInputHandler*>(world_.scene->input_handler().get());
    // Counted before the game is attached, since attaching adds a lock; the end of the test
    // compares against this number.
    const std::int32_t locks = handler ? handler->input_lock_count() : 0;
    const auto game = start();
    ASSERT_EQ(game->total_count(), 0);
    // No piece is marked as a difference, so found and total are both 0 and the first update
    // already completes the game.
    world_.scene->update(0.01f);
    EXPECT_TRUE(game->is_complete());
    EXPECT_TRUE(game->is_solved_and_closed());
    EXPECT_FALSE(game->control()) << "the board is dropped; its snapshot fades out";
    ASSERT_EQ(world_.log->actions.size(), 1u) << "its completion as the fade begins";
    EXPECT_EQ(world_.log->actions[0].name(), "done");
    ASSERT_FALSE(world_.log->added.empty());
    // The recorded renderables are updated by hand, before the scene, so that the fade moves on
    // and the game can then see how far it is. 19 steps of 0.1 s make 1.9 s, when the fade still
    // runs; the 0.2 s after the loop take it to 2.1 s, past its end.
    for (int step = 0; step < 19; ++step) {
        for (const auto& add : world_.log->added) add.renderable->update(0.1f);
        world_.scene->update(0.1f);
    }
    EXPECT_FALSE(game->is_leaving()) << "1.9 s: still fading";
    for (const auto& add : world_.log->added) add.renderable->update(0.2f);
    world_.scene->update(0.1f);
    EXPECT_TRUE(game->is_leaving());
    EXPECT_TRUE(in_scene(game.get())) << "kept, so that its opener opens no fresh board";
    if (handler) {
        // The lock taken at the start is given back when the fade ends, although the game object
        // itself stays in the scene.
        EXPECT_EQ(handler->input_lock_count(), locks) << "the scene takes clicks again";
    }
    // A game that stays in the scene goes on being updated, so one more update checks that its
    // completion actions do not run again.
    world_.scene->update(0.1f);
    EXPECT_EQ(world_.log->actions.size(), 1u) << "done once";
    EXPECT_TRUE(world_.scene->is_mini_game_solved("diff"));
}

TEST_F(FindDifferenciesTest, WithoutResourcesCompletionLeavesAtOnce) {
    SceneWorld loading({"mini_games/diff/a.png"}, false);
    auto game = boost::make_shared<wt::FindDifferenciesMiniGameSceneObject>("diff");
    loading.scene->add_object(game);
    // Calls the game's own update instead of the scene's. Its one piece is no difference, so it
    // completes in this call, and with no board to fade it is leaving by the time the call
    // returns.
    game->update(0.01f);
    EXPECT_TRUE(game->is_complete());
    EXPECT_TRUE(game->is_leaving()) << "no board to fade: it closes at once";
}

// Two boards, 500 px apart; piece "a" (a difference, 10 x 8) at (60, 110) under piece "b" (plain,
// 20 x 20, its left half clear) at (55, 110); "c" is a difference at (96, 146) on the left-hand
// copy unless a test draws it elsewhere; the board control at the screen's corner unless placed.
class FindDifferenciesBoardTest : public FindDifferenciesTest {
protected:
    // The positions come in as arguments because this constructor also starts the game. A derived
    // fixture that put its properties in its own constructor body would be too late for the spots
    // and the board.
    explicit FindDifferenciesBoardTest(const std::string& c_position = "96; 146",
                                       const std::string& board_position = "0; 0")
        : FindDifferenciesTest({"mini_games/diff/a.png", "mini_games/diff/b.png", "mini_games/diff/c.png"},
                               {{"mini_games/diff/b", half_clear(20, 20)}}) {
        differences({"a", "c"});
        spot("a", "position", "60; 110");
        spot("b", "position", "55; 110");
        // A higher level lies on top, so "b" covers "a" in the picture and is the first to be
        // asked about a click.
        spot("b", "deep_level", "2");
        spot("c", "position", c_position);
        SceneWorld::put_property(k_node, "position", board_position);
        SceneWorld::put_property(k_node + "/first_board", "position", "50; 100");
        SceneWorld::put_property(k_node + "/first_board", "dimensions", "400; 400");
        SceneWorld::put_property(k_node + "/second_board", "position", "550; 100");
        SceneWorld::put_property(k_node + "/second_board", "dimensions", "400; 400");
        game_ = start();
        // The first update makes the board control that press() uses.
        world_.scene->update(0.01f);
    }
    void press(int x, int y) { game_->control()->on_event(cursor_.press(x, y)); }

    boost::shared_ptr<wt::FindDifferenciesMiniGameSceneObject> game_;
    mini_game_test::Cursor cursor_;
};

TEST_F(FindDifferenciesBoardTest, AClickOnEitherBoardFindsTheDifferenceBelow) {
    ASSERT_TRUE(game_->control());
    // The point is 50 px right of the second board's edge at 550, which matches 50 + 50 = 100 on
    // the first. "c" covers x = 96 to 105 and y = 146 to 153, so (100, 150) hits it.
    press(600, 150);  // (100, 150) on the first board
    EXPECT_EQ(game_->found_count(), 1);
    EXPECT_EQ(world_.log->lines.back(), "item_by_name_change_title c");
    // "b" starts at x = 55 and its first 10 columns are clear. x = 64 is column 9, the last clear
    // one, so the click goes through to "a", which covers x = 60 to 69.
    press(64, 115);  // on the first board itself
    EXPECT_EQ(game_->found_count(), 2);
}

TEST_F(FindDifferenciesBoardTest, AClearPixelPassesToThePieceBelowAnOpaqueOneHidesIt) {
    press(62, 115);  // the clear half of "b", over "a"
    EXPECT_EQ(game_->found_count(), 1);
}

TEST_F(FindDifferenciesBoardTest, AnOpaquePlainPieceHidesTheDifference) {
    // x = 73 is column 18 of "b" and past the end of "a" at 69. x = 67 is column 12 of "b", still
    // opaque, and column 7 of "a", so only the covering piece stops this click from finding the
    // difference.
    press(73, 115);  // the opaque half of "b", over nothing: a miss
    press(67, 115);  // the opaque half of "b", over "a"
    EXPECT_EQ(game_->found_count(), 0);
}

TEST_F(FindDifferenciesBoardTest, AClickAnotherControlTookIsIgnored) {
    // The same point finds "a" in other tests; here the event already has a handler, and that
    // alone makes the board leave it.
    auto event = cursor_.press(64, 115);
    quill::kestrel::Control other;
    event.set_handler(&other);
    game_->control()->on_event(event);
    EXPECT_EQ(game_->found_count(), 0);
}

TEST_F(FindDifferenciesBoardTest, TheLastDifferenceFoundFadesTheBoardOut) {
    press(64, 115);
    press(100, 150);
    // The clicks find the spots, but the game completes in its next update, which also drops the
    // board.
    world_.scene->update(0.01f);
    EXPECT_TRUE(game_->is_complete());
    EXPECT_FALSE(game_->control());
}

TEST_F(FindDifferenciesBoardTest, AHintPointsAtARemainingDifferenceForItsPrice) {
    EXPECT_FLOAT_EQ(game_->hint_requested(nullptr), 0.0f) << "no hint object: free";
    // Finding "a" first leaves "c" as the only choice, so the random pick cannot change which hint
    // is expected.
    press(64, 115);
    const float price = game_->hint_requested(nullptr);
    ASSERT_EQ(game_->hints().count("c"), 1u) << "the one left";
    // "c" starts at (96, 146), and half of 10 x 8 added to that gives (96 + 5, 146 + 4).
    EXPECT_EQ(game_->hints().at("c")->position(), (Point(101, 150))) << "centre of the 10 x 8 picture";
    EXPECT_FLOAT_EQ(price, game_->hint_price());
    press(100, 150);
    EXPECT_TRUE(game_->hints().at("c")->is_finishing()) << "found: its hint ends";
    EXPECT_FLOAT_EQ(game_->hint_requested(nullptr), 0.0f) << "none left";
}

// "c" drawn on the right-hand copy, at the point matching (96, 146) of the left one.
class FindDifferenciesRightCopyTest : public FindDifferenciesBoardTest {
protected:
    // The boards start at x = 50 and x = 550, so a point on the right-hand copy is 500 px further
    // on: 596 - 500 = 96.
    FindDifferenciesRightCopyTest() : FindDifferenciesBoardTest("596; 146") {}
};

TEST_F(FindDifferenciesRightCopyTest, ADifferenceOnTheRightHandCopyIsFoundWhereItIsDrawn) {
    press(600, 150);
    EXPECT_EQ(game_->found_count(), 1);
    EXPECT_EQ(world_.log->lines.back(), "item_by_name_change_title c");
}

TEST_F(FindDifferenciesRightCopyTest, ADifferenceOnTheRightHandCopyIsFoundAtTheMatchingPointOfTheLeft) {
    // (100, 150) has nothing under it on the left-hand copy, so the matching point (600, 150) of
    // the other board is tried, where "c" is drawn.
    press(100, 150);
    EXPECT_EQ(game_->found_count(), 1);
    // The first board ends at 50 + 400 = 450 and the second starts at 550, so x = 500 belongs to
    // neither and has no matching point.
    press(500, 150);  // between the boards: nothing there, no other board to try
    EXPECT_EQ(game_->found_count(), 1);
}

class FindDifferenciesPlacedBoardTest : public FindDifferenciesBoardTest {
protected:
    FindDifferenciesPlacedBoardTest() : FindDifferenciesBoardTest("96; 146", "30; 20") {}
};

// The hint ring is drawn in the scene, which counts from the screen's corner: it stands on the
// piece wherever the board control lies.
TEST_F(FindDifferenciesPlacedBoardTest, TheHintStandsOnThePieceWhereverTheBoardLies) {
    ASSERT_TRUE(game_->control());
    // Clicks come in screen coordinates and the control lies at (30, 20), so this is (64, 115) on
    // the board, where "b" is clear over "a".
    press(94, 135);  // "a" at (60, 110) of the board
    ASSERT_EQ(game_->found_count(), 1);
    game_->hint_requested(nullptr);
    ASSERT_EQ(game_->hints().count("c"), 1u);
    // The control's place is added to the centre of the piece: (101 + 30, 150 + 20).
    EXPECT_EQ(game_->hints().at("c")->position(), (Point(131, 170))) << "the piece's centre (101, 150) on the board";
}

TEST_F(FindDifferenciesTest, TheHintObjectAsksTheMiniGameWhileAttached) {
    auto hint = boost::make_shared<wt::HintGameObject>();
    // The hint object joins the game before the mini-game starts, so it is there when the
    // mini-game is attached and asks for the price.
    world_.game->add_object(hint);
    differences({"a"});
    const auto game = start();
    EXPECT_FLOAT_EQ(game->hint_price(), hint->direct_hint_price());
    // The mini-game is removed before the hint object it is connected with.
    world_.scene->remove_object(game.get());
    world_.game->remove_object(hint.get());
}

TEST_F(FindDifferenciesTest, TheSceneInputIsLockedWhileAttached) {
    auto* handler = dynamic_cast<wt::WanderTrailSceneInputHandler*>(world_.scene->input_handler().get());
    if (!handler) GTEST_SKIP() << "the scene has no input handler here";
    // The check is on the difference: attaching adds exactly one lock and removal takes it back,
    // whatever other locks the scene already holds.
    const std::int32_t before = handler->input_lock_count();
    const auto game = start();
    EXPECT_EQ(handler->input_lock_count(), before + 1);
    world_.scene->remove_object(game.get());
    EXPECT_EQ(handler->input_lock_count(), before);
}

TEST_F(FindDifferenciesBoardTest, WithoutItsPictureThereIsNoSecondCursor) {
    EXPECT_FALSE(game_->control()->second_cursor());
    // The picture of the cursor is not among this fixture's resources, so no cursor is made and no
    // second layer is added for it.
    EXPECT_EQ(game_->control()->layers().layer_count(), 1u) << "the pieces alone";
}

TEST_F(FindDifferenciesTest, TheSecondCursorMirrorsTheMouseAndHidesOutsideTheBoards) {
    kestrel_test::DataFolder data;
    data.png("data/gui/cursors/find_differencies_second_cursor.png", 4, 4, [](int, int) { return 0xFFFFFFFFu; });
    auto resources = boost::make_shared<quill::kestrel_game::GameResources>("data", "data_en", "fonts", "gui", "none");
    resources->build_lists();
    resources->load_all();
    // The session gets the resources before the game starts, so that the board finds the cursor's
    // picture when the first update makes it.
    world_.session.set_resources(resources);
    SceneWorld::put_property(k_node + "/first_board", "position", "50; 100");
    SceneWorld::put_property(k_node + "/first_board", "dimensions", "400; 400");
    SceneWorld::put_property(k_node + "/second_board", "position", "550; 100");
    SceneWorld::put_property(k_node + "/second_board", "dimensions", "400; 400");
    SceneWorld::put_property(k_node, "second_cursor_offset", "-2; -3");
    differences({"a"});
    const auto game = start();
    world_.scene->update(0.01f);
    ASSERT_TRUE(game->control());
    auto& board = *game->control();
    const auto& second = board.second_cursor();
    ASSERT_TRUE(second);
    mini_game_test::Cursor cursor;
    auto canvas = scene_test::scene_test_image(8, 8, 0);
    Brio::Graphics g(canvas.get());
    struct Case {
        Point mouse;
        bool visible;
        // The offset (-2, -3) is added to the mirrored point. The mouse at (600, 150) matches
        // (100, 150) on the first board and gives (98, 147); at (100, 150) it matches (600, 150)
        // and gives (598, 147). x = 500 is on neither board.
        Point at;
    } const cases[] = {{{600, 150}, true, {98, 147}}, {{100, 150}, true, {598, 147}}, {{500, 150}, false, {}}};
    for (const Case& c : cases) {
        board.on_event(cursor.move(c.mouse.x, c.mouse.y));
        // Each case moves the mouse and then draws before it looks, so the checks see the cursor
        // as it stands after a draw.
        board.on_draw(g);
        EXPECT_EQ(second->is_visible(), c.visible) << c.mouse.x;
        if (c.visible) {
            EXPECT_EQ(second->position(), c.at) << c.mouse.x;
        }
    }
    // The same point showed the cursor in the first case, so the handler already set on the event
    // is what hides it.
    auto taken = cursor.move(600, 150);
    quill::kestrel::Control panel;
    taken.set_handler(&panel);
    board.on_event(taken);
    board.on_draw(g);
    EXPECT_FALSE(second->is_visible()) << "over another control";
    // The world outlives this test body while the data folder does not. The game goes first, and
    // then the session lets go of the resources loaded from that folder.
    world_.scene->remove_object(game.get());
    world_.session.set_resources(nullptr);
}

TEST_F(FindDifferenciesTest, TheRecordKeepsEachSpotOnceAndASaveInTheFadeOutReadsBackClosed) {
    SceneWorld::put_property(k_node + "/actions", "actions", "done");
    const auto game = start();
    // With nothing marked as a difference this one update completes the game, so the record below
    // is taken while the board is fading out.
    world_.scene->update(0.01f);
    ASSERT_TRUE(game->is_complete());
    const auto read = scene_test::scene_round_trip(world_.scene);
    ASSERT_TRUE(read);
    const auto back = scene_test::first_scene_object<wt::FindDifferenciesMiniGameSceneObject>(*read);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->is_restored());
    EXPECT_TRUE(back->is_complete());
    // The pieces are "a", "b", "c" and "back". A spot is held both by the game and by the scene's
    // list, and reading must join the two again instead of making a second object.
    ASSERT_EQ(back->spot_count(), 4);
    for (std::int32_t i = 0; i < back->spot_count(); ++i)
        EXPECT_TRUE(contains(*read, back->spot_at(i).get())) << "the same object as in the scene's list";

    world_.scene->remove_object(game.get());
    // The log still holds the completion of the first game. Clearing it makes any action seen
    // later one that the restored game ran.
    world_.log->actions.clear();
    // The restored game is moved out of the scene that was read and into the fixture's own, where
    // the log and the solved state can be checked.
    read->remove_object(back.get());
    world_.scene->add_object(back);
    EXPECT_EQ(back->spot_count(), 4) << "a restored game does not build again";
    // The fade is not played again: a game saved during it is already leaving when it is attached,
    // before any update.
    EXPECT_TRUE(back->is_leaving());
    world_.scene->update(0.01f);
    EXPECT_TRUE(in_scene(back.get()));
    EXPECT_FALSE(back->control());
    EXPECT_TRUE(world_.log->actions.empty()) << "its completion ran before the save";
    EXPECT_TRUE(world_.scene->is_mini_game_solved("diff"));
}

TEST_F(FindDifferenciesTest, TheProgressTitleCountsFoundOfTotal) {
    quill::kestrel::set_skin_file("");
    quill::kestrel::set_skin_strings_file("");
    quill::kestrel::create_skin(nullptr);
    quill::kestrel::skin()->set_string_value("root/object_names/hall/@progress", u"%found% of %total%");
    // The title's group is the name of the mini-game whose progress it shows, which is how the two
    // find each other in the scene.
    SceneWorld::put_property(SceneWorld::object_path("progress"), "group", "diff");
    auto item = boost::make_shared<wt::FindDifferenciesSceneObject>("progress", 1);
    world_.scene->add_object(item);
    EXPECT_EQ(item->title(), u"%found% of %total%") << "no mini-game of its group: the plain text";

    differences({"a", "b", "c"});
    const auto game = start();
    // Spots are reported by name here, without a board or a click. "a" is one of the three
    // differences and raises the count to 1; a name that matches no spot leaves both the count and
    // the title as they were.
    game->on_spot_found("a");
    game->on_spot_found("nothing");
    EXPECT_EQ(game->found_count(), 1) << "an unknown name changes nothing";
    EXPECT_EQ(item->title(), u"1 of 3");
    EXPECT_EQ(world_.log->lines.back(), "item_by_name_change_title a");

    const auto back = scene_test::record_round_trip(*item);
    EXPECT_EQ(back->name(), "progress");
    world_.scene->remove_object(game.get());
    // The skin is shared by the whole program, not owned by the fixture, so the test that created
    // it also destroys it, after the game has left the scene.
    quill::kestrel::destroy_skin();
}

}  // namespace
