// The shyup placement puzzle: drops onto targets, the meter and the box, picking, the meter's
// text, the fades and their ends, restarts, the designer's item count, hints and the record.
#include "adventure/minigames/shyup/shyup_mini_game_scene_object.h"

#include <gtest/gtest.h>

#include "adventure/core/wander_trail_scene_input_handler.h"
#include "adventure/interface/delay_load_image_renderables.h"
#include "adventure/minigames/frame/create_mini_game.h"
#include "adventure/minigames/mini_game_fixtures.h"
#include "adventure/minigames/shyup/shyup_mini_game_control.h"
#include "adventure/objects/alpha_fader_image_renderable.h"
#include "adventure/objects/hint_game_object.h"
#include "kestrel/gui/control_clicker.h"
#include "kestrel/gui/text/text_spot_prop.h"

namespace shyup_test {

namespace wt = quill::wander_trail;
using scene_test::SceneWorld;
using Point = quill::math::Point2<int>;

// Every property the fixture writes hangs below this path. Its last element, "board", is also the
// name that start() passes to create_mini_game and start_mini_game, so the two have to change
// together.
const std::string kNode = "root/scenes/hall/mini_games/board";

// The game area lies at (100, 100), 600 x 400. Three 40 x 40 items at (10, 10), (60, 10) and
// (110, 10) with targets at (200, 10), (300, 10) and (400, 10); the meter at (400, 200); the box
// covers the lower three quarters of the area.
class ShyupTest : public ::testing::Test {
protected:
    // The load flag goes on to the world: with false the three pictures stay unloaded until a test
    // calls load_all. The body only writes properties and creates no game, so a test can still
    // overwrite any of them before it calls start().
    explicit ShyupTest(bool load = true)
        : world({"mini_games/board/a.png", "mini_games/board/b.png", "mini_games/board/c.png"}, {}, load,
                {{"mini_games/board/a", scene_test::scene_test_image(40, 40)},
                 {"mini_games/board/b", scene_test::scene_test_image(40, 40)},
                 {"mini_games/board/c", scene_test::scene_test_image(40, 40)}}) {
        SceneWorld::put_property(kNode + "/game", "position", "100; 100");
        SceneWorld::put_property(kNode + "/game", "dimensions", "600; 400");
        SceneWorld::put_property(kNode + "/game", "items_count", "3");
        const char* pictures[] = {"a", "b", "c"};
        for (int n = 1; n <= 3; ++n) {
            const std::string item = kNode + "/game/item_" + std::to_string(n);
            SceneWorld::put_property(item, "position", std::to_string(10 + 50 * (n - 1)) + "; 10");
            SceneWorld::put_property(item, "dimensions", "40; 40");
            SceneWorld::put_property(item, "image_id", std::string("mini_games/board/") + pictures[n - 1]);
            // The values are 7, 14 and 21, all different, so the meter's text tells which item
            // lies on it.
            SceneWorld::put_property(item, "value", std::to_string(n * 7));
            SceneWorld::put_property(item + "/target", "position", std::to_string(100 + 100 * n) + "; 10");
            SceneWorld::put_property(item + "/target", "dimensions", "40; 40");
        }
        // This "target" directly under the board is the meter; the items' own targets sit under
        // /game/item_N/target. Its position counts from the game area's corner, as the items'
        // positions do.
        SceneWorld::put_property(kNode + "/target", "position", "400; 200");
        SceneWorld::put_property(kNode + "/target", "dimensions", "40; 40");
        SceneWorld::put_property(kNode + "/box", "position", "0; 100");
        SceneWorld::put_property(kNode + "/box", "dimensions", "600; 300");
    }

    // Started, and unless asked otherwise shown: the board takes input once its fade-in is over.
    boost::shared_ptr<wt::ShyupMiniGameSceneObject> start(bool shown = true) {
        // The new game is handed to the scene, and the result is read back from the scene and not
        // from this pointer. After a leave the scene has a stored game under the same name, and
        // the one then running carries that game's item positions.
        const auto made =
            boost::dynamic_pointer_cast<wt::ShyupMiniGameSceneObject>(wt::create_mini_game("shyup", "board"));
        world.scene->start_mini_game(made, "board");
        step();
        if (shown) {
            // The fade runs on the renderables alone, so one more scene update is needed before
            // the game sees that it has ended and shows the board.
            fade(1.0f);
            step();
        }
        return boost::dynamic_pointer_cast<wt::ShyupMiniGameSceneObject>(world.scene->current_mini_game());
    }
    void step(float seconds = 0.01f) { world.scene->update(seconds); }
    // Runs the shown fades for the time.
    void fade(float seconds) {
        // The log keeps each renderable that was added, also after it has left the screen, so the
        // removed ones are skipped here.
        for (const auto& added : world.log->added)
            if (!added.renderable->is_removed()) added.renderable->update(seconds);
    }
    // Drags the item by the offset, holding it 5 pixels into its picture.
    void drag(wt::ShyupMiniGameSceneObject& game, std::size_t index, Point by) {
        const Point at = game.items()[index].position();
        // Items are placed relative to the area, the mouse works in screen pixels, hence the 100.
        // Item 0 at (10, 10) is pressed at (115, 115), which lies inside its 40 x 40 picture.
        const Point from(100 + at.x + 5, 100 + at.y + 5);
        kestrel_test::ControlClicker clicker(*game.board());
        clicker.press(from.x, from.y);
        clicker.move(from.x + by.x, from.y + by.y);
        clicker.release(from.x + by.x, from.y + by.y);
    }
    // Drags the item so that its top-left lands at the point.
    void drop(wt::ShyupMiniGameSceneObject& game, std::size_t index, Point at) {
        // The offset is taken from where the item lies now, so drops can follow one another. The
        // index only chooses the place to press: which item moves is up to the board's picking,
        // and with overlapping items that can be another one.
        const Point from = game.items()[index].position();
        drag(game, index, Point(at.x - from.x, at.y - from.y));
    }
    std::u16string meter(wt::ShyupMiniGameSceneObject& game) {
        // An update of zero time lets the board refresh the text after the last mouse event
        // without moving any fade or timer on.
        game.board()->update_game(0);
        return game.board()->game_control()->meter_text().text_spot()->text();
    }

    SceneWorld world;
    // The log is built from the world's dispatcher, so it must stay declared after the world:
    // members are built in this order and destroyed in reverse.
    mini_game_test::ScreenLog screen{world.session.action_dispatcher()};
};

TEST_F(ShyupTest, DropsSnapToFreeTargetsWithinThirtyPixelsElseStayInTheBoxOrGoBack) {
    const auto game = start();
    ASSERT_TRUE(game && game->board());
    ASSERT_EQ(game->item_count(), 3u);
    EXPECT_EQ(game->items()[2].value(), 21u);
    EXPECT_TRUE(game->board()->is_visible());
    EXPECT_TRUE(game->board()->items()[0]->image->image());
    EXPECT_EQ(game->board()->game_control()->absolute_position(), Point(100, 100));
    EXPECT_EQ(game->board()->game_control()->dimensions(), quill::math::Dimensions2<int>(600, 400));
    // The board spans the whole screen and only the game control inside it has the area's size.
    // That is how a press outside the area still reaches the board and can ask to leave.
    EXPECT_EQ(game->board()->dimensions(), quill::math::Dimensions2<int>(1024, 768));

    struct Case {
        const char* what;
        std::size_t item;
        Point to;
        Point lands;
        bool placed;
    } cases[] = {
        {"centre 30 px from its own target snaps", 0, {230, 10}, {200, 10}, true},
        {"centre 30 px from the meter does not snap", 1, {430, 200}, {430, 200}, false},
        {"on another item's free target: lies there unplaced", 2, {305, 12}, {300, 10}, false},
        {"its own target taken, outside the box: back to the start", 1, {300, 10}, {430, 200}, false},
        {"nowhere near, outside the box: back to the start", 2, {500, 40}, {300, 10}, false},
        {"dropped back on its own place it stays placed", 0, {205, 15}, {200, 10}, true},
    };
    // The cases share one game and build on each other, so their order matters. Item 1 is left at
    // (430, 200) by the second case; the third puts item 2 on item 1's target; the fourth then
    // finds that target taken and sends item 1 back to (430, 200), where that drag began, and not
    // to its first place (60, 10).
    for (const Case& c : cases) {
        drop(*game, c.item, c.to);
        EXPECT_FALSE(game->board()->exit_requested());
        EXPECT_EQ(game->items()[c.item].position(), c.lands) << c.what;
        EXPECT_EQ(game->items()[c.item].placed(), c.placed) << c.what;
        EXPECT_EQ(game->board()->items()[c.item]->image->position(), c.lands) << c.what;
    }
    // Only item 0 ends on its own target. Item 2 lies on a target too, but on item 1's, which does
    // not count towards the solution.
    EXPECT_FALSE(game->is_solved());
}

TEST_F(ShyupTest, TheMeterShowsTheValueOnItAndClearsWhileItIsDragged) {
    const auto game = start();
    EXPECT_EQ(meter(*game), u"");
    drop(*game, 1, Point(410, 205));
    EXPECT_EQ(game->items()[1].position(), Point(400, 200));
    EXPECT_EQ(meter(*game), u"14");
    // Five pixels off the meter on both axes would be close enough to snap, but item 1 occupies
    // it. The point is inside the box, which starts at y = 100, so the item stays exactly where it
    // was let go.
    drop(*game, 0, Point(395, 195));
    EXPECT_EQ(game->items()[0].position(), Point(395, 195)) << "the meter is taken: it stays in the box";

    kestrel_test::ControlClicker clicker(*game->board());
    // In the area this is (405, 205), a point inside both item 1 at (400, 200) and item 0 at (395,
    // 195). Item 0 was moved last, yet item 1 is the one picked: the order in the list decides,
    // not which picture was raised last.
    clicker.press(100 + 405, 100 + 205);
    EXPECT_EQ(meter(*game), u"") << "while dragged";
    clicker.release(100 + 405, 100 + 205);
    EXPECT_EQ(meter(*game), u"14");
}

TEST_F(ShyupTest, OfOverlappingItemsTheLaterIsPicked) {
    // This puts item 3 exactly over item 1, and it has to happen before start(), which creates the
    // game from the properties.
    SceneWorld::put_property(kNode + "/game/item_3", "position", "10; 10");
    const auto game = start();
    drop(*game, 0, Point(20, 150));
    EXPECT_EQ(game->items()[2].position(), Point(20, 150)) << "item 3 lay above item 1 in the list";
    EXPECT_EQ(game->items()[0].position(), Point(10, 10));
    // Item 3 has moved away, so the same press now finds item 1 alone at (10, 10). Picking it
    // raises its picture above that of item 3, which was picked before it.
    drop(*game, 0, Point(20, 250));
    EXPECT_GT(game->board()->items()[0]->image->level(), game->board()->items()[2]->image->level())
        << "the picked picture rises above every other";
}

class ShyupUnloadedTest : public ShyupTest {
protected:
    ShyupUnloadedTest() : ShyupTest(false) {}
};

TEST_F(ShyupUnloadedTest, APictureNotYetLoadedCannotBePicked) {
    const auto game = start();
    // The press lands where the item is, but without a loaded picture nothing is picked up, so the
    // drag has no effect. The same drop is repeated below once the pictures are there.
    drop(*game, 0, Point(20, 150));
    EXPECT_EQ(game->items()[0].position(), Point(10, 10));
    world.resources->load_all();
    game->board()->update_game(0);
    drop(*game, 0, Point(20, 150));
    EXPECT_EQ(game->items()[0].position(), Point(20, 150));
}

TEST_F(ShyupTest, AnItemWithoutAPictureCannotBePickedAndItsTargetStaysFree) {
    SceneWorld::put_property(kNode + "/game/item_3", "image_id", "");
    // Item 3's own target is at (400, 10), so the item without a picture starts right on it.
    // Nobody could drag it away, and if it blocked the target no other item could ever rest there.
    SceneWorld::put_property(kNode + "/game/item_3", "position", "400; 10");
    const auto game = start();
    EXPECT_FALSE(game->board()->items()[2]->image->image()) << "no placeholder for an empty id";
    drop(*game, 2, Point(20, 150));
    EXPECT_EQ(game->items()[2].position(), Point(400, 10));
    drop(*game, 0, Point(405, 15));
    EXPECT_EQ(game->items()[0].position(), Point(400, 10)) << "item 3 lies on its target, which counts as free";
}

TEST_F(ShyupTest, ItemsOnTheirTargetsAtTheStartFadeOutOverTwoSecondsThenComplete) {
    // This puts the items at (200, 10), (300, 10) and (400, 10), each on its own target, so the
    // puzzle is solved before any input.
    for (int n = 1; n <= 3; ++n)
        SceneWorld::put_property(kNode + "/game/item_" + std::to_string(n), "position",
                                 std::to_string(100 + 100 * n) + "; 10");
    auto game = start(false);
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->is_solved());
    ASSERT_TRUE(game->finish_fade()) << "begun at the first update";
    EXPECT_FALSE(game->board()->is_visible());
    // After 1.9 of the 2 seconds the game must not be finished yet. The 0.2 added further down
    // makes 2.1 and takes the fade just past its end.
    fade(1.9f);
    step();
    EXPECT_FALSE(game->finished());
    // A save now counts as solved: loaded, the game completes at its first update.
    const auto back = scene_test::record_round_trip(*game);
    EXPECT_TRUE(back->finished());
    EXPECT_TRUE(back->loaded());
    fade(0.2f);
    // The end takes two updates: in this one the game sees that the fade is over and reports
    // itself finished, and by the next one the scene has let go of it. The local pointer keeps the
    // object alive for the checks.
    step();
    EXPECT_TRUE(game->finished());
    step();
    EXPECT_FALSE(world.scene->current_mini_game()) << "completed and ended";
}

TEST_F(ShyupTest, APressOutsideTheAreaLeavesAndARestartKeepsTheItemsAndFadesIn) {
    auto game = start(false);
    ASSERT_TRUE(game->fade_in());
    EXPECT_FALSE(game->board()->is_visible());
    fade(1.0f);
    step();
    EXPECT_FALSE(game->fade_in());
    EXPECT_TRUE(game->board()->is_visible());
    drop(*game, 0, Point(30, 200));
    {
        kestrel_test::ControlClicker clicker(*game->board());
        // These are screen coordinates, and the area only begins at (100, 100), so the press falls
        // outside it and asks to leave.
        clicker.press(20, 20);
        clicker.release(20, 20);
    }
    EXPECT_TRUE(game->board()->exit_requested());
    drop(*game, 1, Point(30, 300));
    EXPECT_EQ(game->items()[1].position(), Point(60, 10)) << "no input after the exit request";
    step();
    ASSERT_TRUE(game->exit_fade());
    EXPECT_TRUE(game->exit_pending());
    // Half a second is enough for the exit fade, where the finish fade needs two seconds. Two
    // updates follow, after which the scene must no longer hold a current game.
    fade(0.5f);
    step();
    step();
    EXPECT_FALSE(world.scene->current_mini_game()) << "left";
    ASSERT_EQ(world.scene->stored_mini_games().count("board"), 1u);

    // Starting under the same name again picks up the state stored at the leave. The request to
    // leave must be cleared on the way, since the board ignores input while it is set, as the drop
    // above showed.
    game = start(false);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->items()[0].position(), Point(30, 200)) << "where it was left";
    EXPECT_TRUE(game->fade_in()) << "faded in again";
    EXPECT_FALSE(game->board()->exit_requested());
}

TEST_F(ShyupTest, ChangingTheItemCountRebuildsTheItems) {
    const auto game = start();
    // The change takes effect at once: the counts below are checked without an update in between.
    // Only the new pictures need one before the items can be picked.
    SceneWorld::put_property(kNode + "/game", "items_count", "2");
    ASSERT_EQ(game->item_count(), 2u);
    EXPECT_EQ(game->board()->items().size(), 2u);
    step();  // the new pictures load
    drop(*game, 1, Point(300, 10));
    EXPECT_TRUE(game->items()[1].placed());
}

TEST_F(ShyupTest, HintsCostNothingAndTheSceneIsLockedWhileAttached) {
    auto hints = boost::make_shared<wt::HintGameObject>();
    world.game->add_object(hints);
    const auto game = start();
    EXPECT_EQ(game->hint_requested(nullptr), 0.0f);
    // Casting to a reference throws if the scene has another kind of input handler, so the test
    // then fails here and does not run on with a null pointer.
    auto& hand = dynamic_cast<wt::WanderTrailSceneInputHandler&>(*world.scene->input_handler());
    EXPECT_GT(hand.input_lock_count(), 0);
    // The test still holds the game, so it is the removal from the scene that has to give the lock
    // back and not the object's destruction.
    world.scene->remove_object(game.get());
    EXPECT_EQ(hand.input_lock_count(), 0);
    world.game->remove_object(hints.get());
}

TEST_F(ShyupTest, TheRecordRoundTrips) {
    const auto game = start();
    drop(*game, 0, Point(200, 10));
    // With this the record covers three states: item 0 placed on its own target, item 1 loose in
    // the box and item 2 untouched at its start.
    drop(*game, 1, Point(30, 250));
    const auto back = scene_test::record_round_trip(*game);
    EXPECT_EQ(back->name(), "board");
    EXPECT_TRUE(back->initialised());
    EXPECT_FALSE(back->finished());
    ASSERT_EQ(back->item_count(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const wt::ShyupItem& a = game->items()[i];
        const wt::ShyupItem& b = back->items()[i];
        EXPECT_EQ(b.path(), a.path());
        EXPECT_EQ(b.image_id(), a.image_id());
        EXPECT_EQ(b.value(), a.value());
        EXPECT_EQ(b.placed(), a.placed());
        EXPECT_EQ(b.position(), a.position());
        EXPECT_EQ(b.dimensions(), a.dimensions());
    }
    // The loop only compares the two games with each other and would also pass if neither had the
    // item placed. This pins down the value itself.
    EXPECT_TRUE(back->items()[0].placed());
}

}  // namespace shyup_test
