// The move-blocks mini-game: blocks from the level, dragging along the grid, the user's block
// sliding out, drawing of vertical blocks, grids the blocks do not fit and its record.
#include "adventure/minigames/move_blocks/move_blocks_mini_game_scene_object.h"

#include <gtest/gtest.h>

#include "adventure/minigames/frame/create_mini_game.h"
#include "adventure/minigames/mini_game_fixtures.h"
#include "kestrel/gui/control_clicker.h"

namespace move_blocks_test {

namespace wt = quill::wander_trail;
using scene_test::SceneWorld;
using Point = quill::math::Point2<int>;

// The last part of the path is the name given to start_mini_game() in start().
const std::string kNode = "root/scenes/hall/mini_games/move";

// Settings must be written before start(), which reads them into the game and leaves a clicker
// bound to its control.
class MoveBlocksTest : public ::testing::Test {
protected:
    // Each picture is 200 x 100, so a cell is 100 pixels and a lying block covers two cells. The
    // pure red, green and blue tell the blocks apart in the drawing test.
    MoveBlocksTest()
        : world({"mini_games/move/car_2.png", "mini_games/move/truck_2.png", "mini_games/move/bee_2.png"}, {}, true,
                {{"mini_games/move/car_2", scene_test::scene_test_image(200, 100, 0xFFFF0000u)},
                 {"mini_games/move/truck_2", scene_test::scene_test_image(200, 100, 0xFF00FF00u)},
                 {"mini_games/move/bee_2", scene_test::scene_test_image(200, 100, 0xFF0000FFu)}}) {
        SceneWorld::put_property(kNode, "time", "0.5");
        // With the board at the origin, pointer positions are board pixels: cell (4, 1) begins at
        // (400, 100).
        SceneWorld::put_property(kNode + "/board", "position", "0; 0");
        SceneWorld::put_property(kNode + "/board", "dimensions", "500; 500");
    }
    // "name:dir:ix:iy" per block.
    static void blocks(const std::string& dim, const std::vector<std::string>& specs) {
        SceneWorld::put_property(kNode, "table_dim", dim);
        std::string items;
        for (const std::string& spec : specs) {
            std::vector<std::string> parts;
            std::size_t start = 0;
            // Takes the parts that end in a colon; the last part has none and is added after the
            // loop. "car_1:hor:0:0" gives "car_1", "hor", "0" and "0", and a spec with fewer than
            // four parts would be read past its end.
            for (std::size_t end; (end = spec.find(':', start)) != std::string::npos; start = end + 1)
                parts.push_back(spec.substr(start, end - start));
            parts.push_back(spec.substr(start));
            // The full name, number included, goes into the list and names the item's node, so two
            // cars can have separate places.
            items += (items.empty() ? "" : "; ") + parts[0];
            SceneWorld::put_property(kNode + "/items/" + parts[0], "dir", parts[1]);
            SceneWorld::put_property(kNode + "/items/" + parts[0], "ix", parts[2]);
            SceneWorld::put_property(kNode + "/items/" + parts[0], "iy", parts[3]);
        }
        SceneWorld::put_property(kNode, "items", items);
    }
    boost::shared_ptr<wt::MoveBlocksMiniGameSceneObject> start() {
        world.scene->start_mini_game(wt::create_mini_game("move_blocks", "move"), "move");
        // The order matters: one update makes the game current, the 0.6 s step finishes its
        // opening transition, and the second update brings the control that the clicker needs.
        world.scene->update(0.01f);
        const auto game =
            boost::dynamic_pointer_cast<wt::MoveBlocksMiniGameSceneObject>(world.scene->current_mini_game());
        if (game && game->transition()) game->transition()->on_update(0.6f);
        world.scene->update(0.01f);
        if (game) clicker = std::make_unique<kestrel_test::ControlClicker>(*game->move_control());
        return game;
    }
    // Presses at the point, moves by the distance along x (or y), and releases there.
    void drag(Point from, int dx, int dy, bool release = true) {
        // One move event carries the whole distance, so a drag of several cells is resolved in a
        // single step. Without `release` the block stays held for further moves.
        clicker->press(from.x, from.y);
        clicker->move(from.x + dx, from.y + dy);
        if (release) clicker->release(from.x + dx, from.y + dy);
    }
    // Reads the saved place, which changes by whole cells, not the pixel offset of a block being
    // dragged. A bad index throws.
    Point cell_of(const wt::MoveBlocksMiniGameSceneObject& game, int index) const {
        const auto& item = game.saveable_data()->items.at(std::size_t(index));
        return Point(item.ix, item.iy);
    }

    SceneWorld world;
    // Declared after the world whose dispatcher it listens to, so it disconnects before the world
    // is destroyed.
    mini_game_test::ScreenLog screen{world.session.action_dispatcher()};
    std::unique_ptr<kestrel_test::ControlClicker> clicker;
};

TEST_F(MoveBlocksTest, PiecesNameTheirBlocksWithoutTheirNumbers) {
    // Spaces are trimmed and the empty piece after the last semicolon is dropped. The number goes
    // with or without its underscore: "car_1" gives "car" and "truck3" gives "truck".
    SceneWorld::put_property(kNode, "items", " car_1; car_2 ;truck3;");
    const auto game = start();
    ASSERT_TRUE(game && game->move_control());
    const auto& items = game->saveable_data()->items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].name, "car");
    EXPECT_EQ(items[1].name, "car");
    EXPECT_EQ(items[2].name, "truck");
    EXPECT_EQ(items[2].length, 2);
    // No item nodes are written in this test, so "hor" is the default direction.
    EXPECT_EQ(items[2].dir, "hor");
    EXPECT_EQ(game->saveable_data()->width, 3) << "the default grid";
    EXPECT_EQ(game->move_control()->board()->cell_width(), 100) << "car_2's height";
}

// A drag from (50, 50), inside the first block, and the cell where that block must end.
struct DragCase {
    const char* what;
    int dx;
    int dy;
    Point cell;
};

class MoveBlocksDragTest : public MoveBlocksTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(MoveBlocksDragTest, ABlockFollowsTheMouseCellByCellIntoFreeCells) {
    // The car covers columns 0 and 1 of row 0, the standing truck rows 0 and 1 of column 4. The
    // car's left cell can therefore reach column 2 at most.
    blocks("5; 3", {"car_1:hor:0:0", "truck_1:ver:4:0"});
    const auto game = start();
    drag(Point(50, 50), GetParam().dx, GetParam().dy);
    EXPECT_EQ(cell_of(*game, 0), GetParam().cell) << GetParam().what;
    // -1 stands for no block being held.
    EXPECT_EQ(game->move_control()->board()->dragged(), -1);
}

// Travel is rounded to the nearest cell, halves upwards: 150 pixels are 1.5 cells and give 2,
// while 40 pixels give 0. 350 pixels would ask for column 4 but stop at 2, and travel across the
// block's direction counts for nothing.
INSTANTIATE_TEST_SUITE_P(Drags, MoveBlocksDragTest,
                         ::testing::Values(DragCase{"left of the grid", -150, 0, {0, 0}},
                                           DragCase{"half a cell more", 150, 0, {2, 0}},
                                           DragCase{"0.4 cells", 40, 0, {0, 0}},
                                           DragCase{"across its direction", 0, 150, {0, 0}},
                                           DragCase{"up to the truck", 350, 0, {2, 0}}));

TEST_F(MoveBlocksTest, ADragStopsAtAnOccupiedCellAndDropsTheExtraTravel) {
    blocks("5; 3", {"car_1:hor:0:0", "truck_1:ver:4:0"});
    const auto game = start();
    const auto& board = *game->move_control()->board();
    drag(Point(50, 50), -30, 0, false);
    EXPECT_EQ(board.drag_offset(0), 0) << "column -1 is outside";
    // 130 pixels are one whole cell and 30 left over, which remain as the drawn offset.
    clicker->move(50 + 130, 50);
    EXPECT_EQ(cell_of(*game, 0), Point(1, 0));
    EXPECT_EQ(board.drag_offset(0), 30);
    // 3.3 cells are asked for, but only column 2 is free. The rest is dropped, so the block does
    // not overlap the truck even by pixels.
    clicker->move(50 + 330, 50);
    EXPECT_EQ(cell_of(*game, 0), Point(2, 0)) << "the truck covers column 4";
    EXPECT_EQ(board.drag_offset(0), 0);
    EXPECT_EQ(screen.cursors.back(), "hand");
    // The grip point is now 250, the pressed 50 plus two cells of 100, so the offset is 240 - 250
    // = -10. It is not measured from the earlier pointer position, 380.
    clicker->move(240, 50);
    EXPECT_EQ(board.drag_offset(0), -10) << "the anchor moved with the block";
    clicker->release(240, 50);
    EXPECT_EQ(cell_of(*game, 0), Point(2, 0));
    // The truck then covers rows 1 and 2, the last place it has in a grid three rows high.
    drag(Point(450, 50), 0, 100);
    EXPECT_EQ(cell_of(*game, 1), Point(4, 1)) << "a vertical block moves down";
    clicker->move(50, 50);
    EXPECT_EQ(screen.cursors.back(), "normal") << "nothing there now";
}

TEST_F(MoveBlocksTest, TheUsersBlockSlidesOutAtTheTargetThenTheGameCompletes) {
    SceneWorld::put_property(kNode, "user_block", "bee");
    SceneWorld::put_property(kNode, "target", "1; 1");
    // The bee stands in rows 0 and 1 of column 1. One cell down puts its top cell on the target
    // and its lower end at the board's edge.
    blocks("3; 3", {"bee_1:ver:1:0"});
    const auto game = start();
    auto& board = *game->move_control()->board();
    EXPECT_EQ(board.cell_width(), 100) << "the unturned picture's height, also for a vertical block";
    EXPECT_EQ(board.exit_offset(), quill::math::Vector2<int>(0, 100)) << "one cell down";
    drag(Point(150, 50), 0, 100);
    EXPECT_EQ(cell_of(*game, 0), Point(1, 1));
    ASSERT_TRUE(board.is_exiting());
    EXPECT_EQ(board.dragged(), -1);
    // The block is still sliding, so this press must not pick it up again.
    drag(Point(150, 150), 0, 100);
    EXPECT_EQ(cell_of(*game, 0), Point(1, 1)) << "no input while it slides out";
    // Half of the 0.6 s is not enough to finish the slide; the second step passes its end, and
    // only then is the game complete.
    board.on_update(0.3f);
    EXPECT_FALSE(game->is_completed());
    board.on_update(0.3f);
    EXPECT_TRUE(board.exit_finished());
    EXPECT_TRUE(game->is_completed());
}

TEST_F(MoveBlocksTest, AUsersBlockOnTheTargetAtTheStartWaitsForAMove) {
    SceneWorld::put_property(kNode, "user_block", "car");
    SceneWorld::put_property(kNode, "target", "0; 2");
    // The car already lies on its target, so an update alone must not complete the game.
    blocks("3; 3", {"car_1:hor:0:2", "truck_1:hor:0:0"});
    const auto game = start();
    auto& board = *game->move_control()->board();
    board.on_update(0.01f);
    EXPECT_FALSE(game->is_completed());
    EXPECT_EQ(board.exit_offset(), quill::math::Vector2<int>(0, 0));
    // Moves the truck, not the user's block: the target is tested after a move of either one.
    drag(Point(50, 50), 100, 0);
    ASSERT_TRUE(board.is_exiting()) << "the moved block plays the slide-out";
    board.on_update(0.6f);
    EXPECT_TRUE(game->is_completed());
}

TEST_F(MoveBlocksTest, AVerticalBlockCoversItsColumnDownwards) {
    blocks("3; 3", {"bee_1:ver:1:0", "car_1:hor:0:2"});
    const auto game = start();
    // The turned bee should fill x 100 to 199 and y 0 to 199. The samples sit close to its top,
    // bottom and left edges, and the cells on both sides must stay fully transparent.
    kestrel_test::ControlPicture picture(*game->move_control()->board(), 300, 300);
    EXPECT_EQ(mini_game_test::strong_channels(picture.at(150, 5)), 0x0000FFu);
    EXPECT_EQ(mini_game_test::strong_channels(picture.at(150, 195)), 0x0000FFu);
    EXPECT_EQ(mini_game_test::strong_channels(picture.at(105, 100)), 0x0000FFu);
    EXPECT_EQ(picture.at(50, 100), 0u);
    EXPECT_EQ(picture.at(250, 100), 0u);
    EXPECT_EQ(mini_game_test::strong_channels(picture.at(150, 250)), 0xFF0000u) << "the car below";
}

class MoveBlocksGridTest : public MoveBlocksTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MoveBlocksGridTest, BlocksOutsideTheGridOrAGridOfNoCellsAreSafe) {
    // In the 2 x 2 grid the car fills its row, while the truck's row 4 and the bee's column 5 lie
    // outside. In the 0 x 0 grid there is no cell at all.
    blocks(GetParam(), {"car_1:hor:0:0", "truck_1:hor:1:4", "bee_1:ver:5:0"});
    const auto game = start();
    drag(Point(50, 50), 150, 0);
    EXPECT_EQ(cell_of(*game, 0), Point(0, 0)) << "no free cell to go to";
    // Presses where cell (1, 4) would be drawn, at 4 x 100 + 50 down, so the block outside the
    // grid is the one addressed.
    drag(Point(150, 450), -100, 0);
    EXPECT_EQ(cell_of(*game, 1), Point(1, 4));
}

INSTANTIATE_TEST_SUITE_P(Grids, MoveBlocksGridTest, ::testing::Values("0; 0", "2; 2"));

TEST_F(MoveBlocksTest, TheBlocksPlacesSurviveTheRecordAndALoadedGame) {
    SceneWorld::put_property(kNode, "user_block", "car");
    // The car is moved only to column 1, one short of the target, so the game stays unfinished and
    // can be left and entered again.
    SceneWorld::put_property(kNode, "target", "2; 0");
    blocks("4; 3", {"car_1:hor:0:0", "truck_1:ver:3:0"});
    const auto game = start();
    drag(Point(50, 50), 100, 0);
    const auto back = scene_test::record_round_trip(*game);
    ASSERT_TRUE(back);
    const auto& data = *back->saveable_data();
    ASSERT_EQ(data.items.size(), 2u);
    EXPECT_EQ(data.items[0].ix, 1);
    EXPECT_EQ(data.items[1].dir, "ver");
    EXPECT_EQ(data.width, 4);
    EXPECT_EQ(data.height, 3);
    EXPECT_EQ(data.user_block, "car");
    EXPECT_EQ(data.target_x, 2);
    // One impossible row makes the loaded copy drop its whole item list. The live game gets its
    // row back below, because the rest of the test goes on with it.
    game->saveable_data()->items[1].iy = 1 << 30;
    const auto damaged = scene_test::record_round_trip(*game);
    ASSERT_TRUE(damaged);
    EXPECT_TRUE(damaged->saveable_data()->items.empty()) << "a place past any board: read from the level again";
    game->saveable_data()->items[1].iy = 0;

    // The clicker refers to the control, which goes away when the game is left, so it has to go
    // first.
    clicker.reset();
    game->set_leave(true);
    world.scene->update(0.01f);
    if (game->transition()) game->transition()->on_update(0.6f);
    world.scene->update(0.01f);
    ASSERT_FALSE(game->move_control());
    // No new game is passed, only the name: the scene must bring back the game it already holds,
    // and the same `game` object gets a control again.
    world.scene->start_mini_game(nullptr, "move");
    world.scene->update(0.01f);
    ASSERT_TRUE(game->move_control());
    // The level still says column 0, so column 1 can only come from the game's own data.
    EXPECT_EQ(cell_of(*game, 0), Point(1, 0)) << "not read from the level again";
}

}  // namespace move_blocks_test
