// The bee rondo: a click's roll and turn, which bees react, the rolls and bees brought from the
// inventory, completion, leaving by a clear pixel, drawing, how it goes on the screen and the
// state kept across attachments and in the record.
#include "adventure/minigames/bee_rondo/bee_rondo_mini_game_scene_object.h"

#include <gtest/gtest.h>

#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/minigames/frame/create_mini_game.h"
#include "adventure/minigames/mini_game_fixtures.h"
#include "adventure/objects/inventory_game_object.h"
#include "kestrel/gui/buttons/image_buttons.h"
#include "kestrel/gui/control_clicker.h"

namespace bee_rondo_test {

namespace wt = quill::wander_trail;
using scene_test::SceneWorld;
using Point = quill::math::Point2<int>;
using Flags = std::vector<bool>;

const std::string kNode = "root/scenes/hall/mini_games/rondo";
// Eight of these add up to a full circle (8 x 0.7853982 = 6.2831853), so the plate has eight
// places, one for each bee button.
constexpr float kQuarter = 0.7853982f;  // one place of the turn, in radians

// A picture whose left half is clear.
boost::shared_ptr<Brio::MemoryImage> half_clear(int width, int height) {
    // Pixels lie row by row, so y * width + x finds one. Writing 0 clears the alpha as well: in
    // the 400 x 400 background x = 0 to 199 is clear and x = 200 to 399 stays opaque, which the
    // click test relies on.
    auto image = scene_test::scene_test_image(width, height, 0xFF202020u);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width / 2; ++x) image->GetBits()[y * width + x] = 0;
    return image;
}

// Gives each test a scene with the plate, the roll and the background as in-memory pictures, and
// eight bee buttons laid out in a row. Tests put further properties before they call start().
class BeeRondoTest : public ::testing::Test {
protected:
    // The 100 x 100 plate at (200, 200) has its centre at (250, 250), from which the drawing test
    // measures. Buttons are named from 1 while bees are counted from 0: button_1 covers (60, 600)
    // to (110, 650) and is bee 0, button_8 starts at x = 480 and is bee 7.
    BeeRondoTest()
        : world({"mini_games/rondo/circle.png", "mini_games/rondo/roll.png", "mini_games/rondo/background.png"}, {},
                true,
                {{"mini_games/rondo/circle", scene_test::scene_test_image(100, 100, 0xFF0000FFu)},
                 {"mini_games/rondo/roll", scene_test::scene_test_image(20, 10, 0xFFFF0000u)},
                 {"mini_games/rondo/background", half_clear(400, 400)}}) {
        SceneWorld::put_property(kNode, "circle_pos", "200; 200");
        for (int i = 1; i <= 8; ++i) {
            const std::string bee = kNode + "/bee_buttons/button_" + std::to_string(i);
            SceneWorld::put_property(bee, "position", std::to_string(i * 60) + "; 600");
            SceneWorld::put_property(bee, "dimensions", "50; 50");
        }
    }
    // Attaches the given game, or a fresh one, and answers what the scene then holds as its
    // current mini-game. The result is null when that is of another type, so the tests can use it
    // directly only after a good start.
    boost::shared_ptr<wt::BeeRondoMiniGameSceneObject> start(
        boost::shared_ptr<wt::BeeRondoMiniGameSceneObject> made = nullptr) {
        if (!made)
            made = boost::dynamic_pointer_cast<wt::BeeRondoMiniGameSceneObject>(
                wt::create_mini_game("bee_rondo", "rondo"));
        world.scene->start_mini_game(made, "rondo");
        world.scene->update(0.01f);
        const auto game =
            boost::dynamic_pointer_cast<wt::BeeRondoMiniGameSceneObject>(world.scene->current_mini_game());
        // The transition is pushed on by 0.6 s by hand when there is one; a game without the
        // attach effect skips this. The scene update after it lets the game take in the result.
        if (game && game->transition()) game->transition()->on_update(0.6f);
        world.scene->update(0.01f);
        return game;
    }
    // Runs the roll and the turn that follow a click to their ends.
    static void settle(wt::BeeRondoMiniGameSceneObject& game) {
        // Both conditions are needed: between the end of the roll and the start of the turn
        // rolling() is already -1 while the angle still differs from its target. The exact
        // comparison works because the turn ends on the target value itself. The 400 steps make at
        // most 4 s, so a circle that never rests fails an expectation instead of hanging the test.
        auto& circle = *game.rondo_control()->circle();
        for (int i = 0; i < 400 && (circle.rolling() != -1 || circle.angle() != circle.target_angle()); ++i)
            circle.on_update(0.01f);
    }
    // Clicks on the circle directly, without the button, and answers a copy of the opened flags
    // once the roll and the turn have ended.
    static Flags opened_after(wt::BeeRondoMiniGameSceneObject& game, int bee) {
        game.rondo_control()->circle()->on_bee_click(bee);
        settle(game);
        return game.saveable_data()->opened;
    }
    // The inventory is made at the first call and found again in the game's objects later, so
    // repeated calls in one test work on the same items.
    boost::shared_ptr<wt::InventoryGameObject> inventory() {
        auto found = wt::find_inventory_game_object(*world.game);
        if (!found) {
            found = boost::make_shared<wt::InventoryGameObject>();
            world.game->add_object(found);
        }
        return found;
    }

    SceneWorld world;
    // Declared after the world because it is built on the dispatcher of the world's session;
    // members are made in this order and destroyed in the reverse one.
    mini_game_test::ScreenLog screen{world.session.action_dispatcher()};
};

TEST_F(BeeRondoTest, AClickRollsOutThenTurnsTheClosedRollsOnByOnePlace) {
    // A speed of 2 makes the roll take 1 / 2 = 0.5 s. The updates below stop just short of that at
    // 0.49 s and pass it at 0.51 s.
    SceneWorld::put_property(kNode, "roll_speed", "2");
    const auto game = start();
    ASSERT_TRUE(game->rondo_control());
    EXPECT_TRUE(game->is_ready()) << "everything placed by default";
    auto& circle = *game->rondo_control()->circle();
    kestrel_test::ControlClicker clicker(*game->rondo_control());
    clicker.press(85, 625);  // bee 0's button
    clicker.release(85, 625);
    clicker.forget();
    EXPECT_EQ(circle.rolling(), 0);
    // The target moves on by one place at the click itself, although the angle stays at 0 until
    // the roll has ended.
    EXPECT_FLOAT_EQ(circle.target_angle(), kQuarter);
    circle.on_update(0.49f);
    EXPECT_EQ(circle.rolling(), 0) << "1 / roll_speed seconds";
    circle.on_update(0.02f);
    EXPECT_EQ(circle.rolling(), -1);
    EXPECT_EQ(circle.angle(), 0.0f) << "the turn starts on the next update";
    // The flags change when the turn ends, not when it starts: after 0.5 s place 0 is still empty,
    // and by 0.8 s the angle has reached its target and the rolls have new places.
    circle.on_update(0.5f);
    EXPECT_FALSE(game->saveable_data()->closed[0]) << "still turning";
    circle.on_update(0.3f);
    EXPECT_EQ(circle.angle(), circle.target_angle());
    const auto& data = *game->saveable_data();
    EXPECT_EQ(data.opened, (Flags{true, false, false, false, false, false, false, false}));
    // The click empties place 0, leaving places 1 to 7 filled. The turn then gives place i what
    // place i - 1 held, so the gap moves to place 1 and the roll from place 7 wraps round to place
    // 0.
    EXPECT_EQ(data.closed, (Flags{true, false, true, true, true, true, true, true})) << "place 7's roll came to 0";

    struct Case {
        int bee;
        bool reacts;
    };
    // A bee reacts when a closed roll lies at its place and its own roll is not opened yet. Bee 0
    // has a closed roll again but is already opened, bee 1 faces the gap, and bee 2 meets both
    // conditions.
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, true}}) {
        circle.on_bee_click(c.bee);
        EXPECT_EQ(circle.rolling(), c.reacts ? c.bee : -1) << "bee " << c.bee;
    }
    // Bee 3 would react by its flags, so it is the moving roll of bee 2 that turns this click
    // away.
    circle.on_bee_click(3);
    EXPECT_EQ(circle.rolling(), 2) << "no click while a roll moves";
    settle(*game);
    EXPECT_FALSE(game->is_completed());
}

TEST_F(BeeRondoTest, RollsAndBeesComeFromTheInventoryByName) {
    // Button 3 lacks its roll and button 5 lacks the bee itself, so two different items must be
    // brought before the game is ready. In the zero-based list button 5 is bees()[4].
    SceneWorld::put_property(kNode + "/bee_buttons/button_3", "item_placed", "false");
    SceneWorld::put_property(kNode + "/bee_buttons/button_5", "button_placed", "false");
    SceneWorld::put_property(kNode + "/on_place_item/rondo_item3", "actions", "roll_in");
    const auto game = start();
    auto& circle = *game->rondo_control()->circle();
    EXPECT_FALSE(game->is_ready());
    EXPECT_FALSE(circle.bees()[4]->button->is_visible());
    circle.on_bee_click(0);
    EXPECT_EQ(circle.rolling(), -1) << "no bee reacts before everything is brought";

    struct Case {
        const char* name;
        bool taken;
    };
    // The refused names have a number above 8, a number below 1, no number, another prefix, or a
    // roll that is already there. The order matters: rondo_item_3 comes after rondo_item3 has
    // filled the place. A roll's name has no underscore before its number, while a bee's name has
    // one.
    for (const Case& c : {Case{"rondo_item9", false}, Case{"rondo_item0", false}, Case{"rondo_item", false},
                          Case{"other_item3", false}, Case{"rondo_item4", false}, Case{"rondo_item3", true},
                          Case{"rondo_item_3", false}, Case{"rondo_button_5", true}}) {
        const auto item = scene_test::inventory_item("hall", c.name);
        inventory()->add_item(item);
        // use_item() answers true for refused items too, so whether the item was taken shows in
        // the inventory count alone.
        EXPECT_TRUE(game->use_item(item, Point(0, 0))) << c.name;
        EXPECT_EQ(inventory()->items_count(), c.taken ? 0 : 1) << c.name;
        // A refused item is still in the inventory; removing it here lets the next case start from
        // none, which the expected counts of 0 and 1 need.
        inventory()->remove_item_by_name(c.name);
    }
    // The action belongs to placing roll 3, so it runs once over the whole list: neither the
    // refused names nor the bee for button 5 set it off.
    EXPECT_EQ(std::count_if(world.log->actions.begin(), world.log->actions.end(),
                            [](const quill::kestrel_game::logic::Action& a) { return a.name() == "roll_in"; }),
              1);
    EXPECT_TRUE(circle.bees()[4]->button->is_visible());
    EXPECT_TRUE(game->is_ready());
    circle.on_bee_click(0);
    EXPECT_EQ(circle.rolling(), 0);
}

TEST_F(BeeRondoTest, TheLastRollOpenedCompletesAfterTheTurn) {
    auto made =
        boost::dynamic_pointer_cast<wt::BeeRondoMiniGameSceneObject>(wt::create_mini_game("bee_rondo", "rondo"));
    // The state is set before the game is attached, and attaching keeps it. Roll 0 is the one
    // still closed and places 1 to 7 are opened, so a single click on bee 0 opens the last.
    auto& data = *made->saveable_data();
    data.closed = {true, false, false, false, false, false, false, false};
    data.opened = {false, true, true, true, true, true, true, true};
    data.items_placed = data.buttons_placed = Flags(8, true);
    const auto game = start(made);
    auto& circle = *game->rondo_control()->circle();
    circle.on_bee_click(0);
    // One second ends the roll at the default speed, but completion waits for the turn, which
    // starts with a later update.
    circle.on_update(1.0f);
    EXPECT_FALSE(game->is_completed()) << "the roll has moved; the turn follows";
    settle(*game);
    EXPECT_TRUE(game->is_completed());
    circle.on_bee_click(0);
    EXPECT_EQ(circle.rolling(), -1) << "nothing after completion";
}

TEST_F(BeeRondoTest, AClickOnAClearPixelOfTheBackgroundLeavesWhenSet) {
    for (const bool set : {false, true}) {
        // Both passes use the same scene, so the property is changed before each start().
        SceneWorld::put_property(kNode, "leave_on_transparent_pixel_click", set ? "true" : "false");
        const auto game = start();
        kestrel_test::ControlClicker clicker(*game->rondo_control());
        // x = 300 lies in the opaque right half of the 400 px wide background and x = 50 in the
        // clear left half. x = 500 is past its edge and changes nothing, so the last check sees
        // the state the clear pixel left.
        clicker.press(300, 50);  // opaque
        EXPECT_FALSE(game->is_leaving());
        clicker.press(50, 50);  // clear
        EXPECT_EQ(game->is_leaving(), set);
        clicker.press(500, 50);  // off the picture
        EXPECT_EQ(game->is_leaving(), set);
        clicker.forget();
        // Leaving is asked for in both passes, also where no click did it, and two updates take
        // the game out before the next pass starts another.
        game->set_leave(true);
        world.scene->update(0.01f);
        world.scene->update(0.01f);
    }
}

TEST_F(BeeRondoTest, RollsStandOnTheirPlacesClockwiseFromTheRight) {
    const auto game = start();
    auto& circle = *game->rondo_control()->circle();
    using mini_game_test::strong_channels;
    // The circle's centre is (250, 250); closed rolls lie 100 px out, opened ones 120 px.
    kestrel_test::ControlPicture rest(circle, 500, 500);
    // The samples lie 110 px from the centre for closed rolls and 130 px for opened ones, ten
    // pixels past where each kind of roll begins. y grows downwards, so going from right to below
    // is clockwise.
    EXPECT_EQ(strong_channels(rest.at(250, 250)), 0x0000FFu) << "the plate";
    EXPECT_EQ(strong_channels(rest.at(360, 250)), 0xFF0000u) << "place 0, to the right";
    EXPECT_EQ(strong_channels(rest.at(250, 360)), 0xFF0000u) << "place 2, below";
    EXPECT_EQ(strong_channels(rest.at(140, 250)), 0xFF0000u) << "place 4, to the left";
    EXPECT_EQ(strong_channels(rest.at(250, 140)), 0xFF0000u) << "place 6, above";
    EXPECT_EQ(rest.at(380, 250), 0u) << "nothing on the rim";

    circle.on_bee_click(0);
    settle(*game);
    kestrel_test::ControlPicture turned(circle, 500, 500);
    EXPECT_EQ(strong_channels(turned.at(380, 250)), 0xFF0000u) << "the opened roll on the rim";
    EXPECT_EQ(strong_channels(turned.at(360, 250)), 0xFF0000u) << "place 7's roll came to place 0";
    // Place 1 is an eighth of a turn from the right: 110 x cos 45° is about 78, which gives (250 +
    // 78, 250 + 78).
    EXPECT_EQ(turned.at(328, 328), 0u) << "place 1 is empty";
}

TEST_F(BeeRondoTest, TheStateStaysAcrossAttachmentsAndInTheRecord) {
    SceneWorld::put_property(kNode + "/bee_buttons/button_2", "item_placed", "false");
    const auto game = start();
    // The roll is placed through the control by name, without an inventory. Only after that are
    // all eight in place, so that the click on bee 0 can react.
    ASSERT_TRUE(game->rondo_control()->place_item("rondo_item2", Point(0, 0)));
    EXPECT_EQ(opened_after(*game, 0)[0], true);
    game->set_leave(true);
    world.scene->update(0.01f);
    world.scene->update(0.01f);
    ASSERT_FALSE(game->rondo_control());
    // No new game is passed, so the scene attaches the one it kept under this name. The pointer
    // held by the test gets a control again, which shows it is the same object.
    world.scene->start_mini_game(nullptr, "rondo");
    world.scene->update(0.01f);
    ASSERT_TRUE(game->rondo_control());
    EXPECT_TRUE(game->is_ready()) << "the roll brought stays";
    EXPECT_TRUE(game->saveable_data()->opened[0]);

    const auto back = scene_test::record_round_trip(*game);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->saveable_data()->opened, game->saveable_data()->opened);
    EXPECT_EQ(back->saveable_data()->closed, game->saveable_data()->closed);
    EXPECT_EQ(back->saveable_data()->items_placed, Flags(8, true));

    // Each list must hold eight flags. One cut to three is dropped when the record is read and
    // comes back empty, rather than being used at the wrong length.
    game->saveable_data()->closed.resize(3);
    const auto damaged = scene_test::record_round_trip(*game);
    ASSERT_TRUE(damaged);
    EXPECT_TRUE(damaged->saveable_data()->closed.empty()) << "lists of the wrong length: filled again";
}

TEST_F(BeeRondoTest, ThePlateGoesOnTheScreenAtOnceUnlessItAsksForTheFrame) {
    const auto game = start();
    EXPECT_FALSE(game->has_transition());
    ASSERT_FALSE(screen.attached.empty());
    EXPECT_EQ(screen.attached.back().control, game->rondo_control().get());
    EXPECT_EQ(screen.attached.back().order, -1);
}

TEST_F(BeeRondoTest, WithTheAttachEffectTheFrameFadesItIn) {
    SceneWorld::put_property(kNode, "need_attach_effect", "true");
    // The game is started by hand here because start() would push the transition on by 0.6 s
    // before the test could look at it.
    world.scene->start_mini_game(wt::create_mini_game("bee_rondo", "rondo"), "rondo");
    world.scene->update(0.01f);
    const auto game = boost::dynamic_pointer_cast<wt::BeeRondoMiniGameSceneObject>(world.scene->current_mini_game());
    ASSERT_TRUE(game && game->rondo_control());
    EXPECT_TRUE(game->has_transition());
}

}  // namespace bee_rondo_test
