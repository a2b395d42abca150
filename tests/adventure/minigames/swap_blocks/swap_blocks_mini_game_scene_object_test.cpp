// The swap-blocks mini-game: its table from the level, the swap directions the mouse offers, a
// swap's slide and exchange, completion, blocks brought from the inventory and its record.
#include "adventure/minigames/swap_blocks/swap_blocks_mini_game_scene_object.h"

#include <gtest/gtest.h>

#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/minigames/frame/create_mini_game.h"
#include "adventure/minigames/mini_game_fixtures.h"
#include "adventure/objects/inventory_game_object.h"
#include "kestrel/gui/control_clicker.h"

namespace swap_blocks_test {

namespace wt = quill::wander_trail;
using scene_test::SceneWorld;
using Point = quill::math::Point2<int>;
using Control = wt::SwapBlocksMiniGameSceneObject::Control;

const std::string kNode = "root/scenes/hall/mini_games/swap";

class SwapBlocksTest : public ::testing::Test {
protected:
    SwapBlocksTest()
        : world({"mini_games/swap/a.png", "mini_games/swap/b.png", "mini_games/swap/c.png"}, {}, true,
                {{"mini_games/swap/a", scene_test::scene_test_image(100, 100, 0xFFFF0000u)},
                 {"mini_games/swap/b", scene_test::scene_test_image(100, 100, 0xFF00FF00u)},
                 {"mini_games/swap/c", scene_test::scene_test_image(100, 100, 0xFF0000FFu)}}) {
        SceneWorld::put_property(kNode + "/board", "time", "0.5");
        SceneWorld::put_property(kNode + "/board", "position", "0; 0");
        SceneWorld::put_property(kNode + "/board", "dimensions", "300; 300");
    }
    // Rows of "type>need_type" cells; a leading "-" marks a block still to be brought.
    static void table(const std::vector<std::vector<std::string>>& rows) {
        SceneWorld::put_property(kNode, "table_dim",
                                 std::to_string(rows.front().size()) + "; " + std::to_string(rows.size()));
        for (std::size_t y = 0; y < rows.size(); ++y)
            for (std::size_t x = 0; x < rows[y].size(); ++x) {
                std::string cell = rows[y][x];
                const std::string node = kNode + "/table/y_" + std::to_string(y + 1) + "/x_" + std::to_string(x + 1);
                const bool placed = cell.front() != '-';
                if (!placed) cell.erase(0, 1);
                const auto arrow = cell.find('>');
                SceneWorld::put_property(node, "type", cell.substr(0, arrow));
                SceneWorld::put_property(node, "need_type", cell.substr(arrow + 1));
                SceneWorld::put_property(node, "placed", placed ? "true" : "false");
            }
    }
    boost::shared_ptr<wt::SwapBlocksMiniGameSceneObject> start() {
        world.scene->start_mini_game(wt::create_mini_game("swap_blocks", "swap"), "swap");
        world.scene->update(0.01f);
        const auto game =
            boost::dynamic_pointer_cast<wt::SwapBlocksMiniGameSceneObject>(world.scene->current_mini_game());
        if (game && game->transition()) game->transition()->on_update(0.6f);
        world.scene->update(0.01f);
        return game;
    }
    std::string type_at(const wt::SwapBlocksMiniGameSceneObject& game, int column, int row) const {
        const auto& cell = game.saveable_data()->columns[column][row];
        return cell.type + ">" + cell.need_type;
    }

    SceneWorld world;
    mini_game_test::ScreenLog screen{world.session.action_dispatcher()};
};

TEST_F(SwapBlocksTest, TheTableIsClampedIntoOneToTwenty) {
    SceneWorld::put_property(kNode, "table_dim", "0; 30");
    const auto game = start();
    ASSERT_TRUE(game && game->swap_control());
    ASSERT_EQ(game->saveable_data()->columns.size(), 1u);
    EXPECT_EQ(game->saveable_data()->columns[0].size(), 20u);
    EXPECT_EQ(game->saveable_data()->columns[0][19].type, "block_1") << "the default type";
    const auto& board = *game->swap_control()->board();
    EXPECT_EQ(board.columns(), 1);
    EXPECT_EQ(board.rows(), 20);
    EXPECT_EQ(board.block_width(), 0) << "no block_1 picture";
}

TEST_F(SwapBlocksTest, TheMouseNearAnEdgeOffersThatNeighbour) {
    table({{"a>a", "a>a", "a>a"}, {"a>a", "a>a", "a>a"}, {"a>a", "a>a", "b>b"}});
    const auto game = start();
    auto& board = *game->swap_control()->board();
    kestrel_test::ControlClicker clicker(*game->swap_control());
    struct Case {
        Point mouse;
        Point target;
        const char* cursor;
    };
    for (const Case& c : {
             Case{{105, 150}, {0, 1}, "swap_blocks_hor"},  // 5 px from the centre block's left edge
             Case{{195, 150}, {2, 1}, "swap_blocks_hor"}, Case{{150, 105}, {1, 0}, "swap_blocks_ver"},
             Case{{150, 195}, {1, 2}, "swap_blocks_ver"}, Case{{150, 150}, {-1, -1}, "normal"},  // the middle
             Case{{105, 105}, {-1, -1}, "normal"},                                               // a corner
             Case{{5, 150}, {-1, -1}, "normal"},    // no left neighbour in the first column
             Case{{150, 295}, {-1, -1}, "normal"},  // none below the last row
             Case{{295, 250}, {-1, -1}, "normal"},  // none right of the last column
         }) {
        screen.cursors.clear();
        clicker.move(105, 150);  // a swap cursor first, so that leaving it shows
        clicker.move(c.mouse.x, c.mouse.y);
        EXPECT_EQ(board.target(), c.target) << c.mouse.x << ", " << c.mouse.y;
        EXPECT_EQ(screen.cursors.back(), c.cursor) << c.mouse.x << ", " << c.mouse.y;
    }
    clicker.move(400, 150);
    EXPECT_EQ(board.source(), Point(-1, -1)) << "off the board";
    clicker.forget();
}

TEST_F(SwapBlocksTest, CellsAreFoundOnlyOnTheBoard) {
    SceneWorld::put_property(kNode + "/board", "position", "50; 40");
    table({{"a>a", "a>a"}, {"a>a", "a>a"}});
    const auto game = start();
    const auto& board = *game->swap_control()->board();
    struct Case {
        Point at;
        bool found;
        Point cell;
    };
    for (const Case& c : {Case{{50, 40}, true, {0, 0}}, Case{{249, 239}, true, {1, 1}}, Case{{150, 40}, true, {1, 0}},
                          Case{{10, 60}, false, {}}, Case{{60, 10}, false, {}}, Case{{250, 100}, false, {}},
                          Case{{49, 39}, false, {}}}) {
        int column = -1;
        int row = -1;
        EXPECT_EQ(board.cell_at(c.at, column, row), c.found) << c.at.x << ", " << c.at.y;
        if (c.found) {
            EXPECT_EQ(Point(column, row), c.cell) << c.at.x << ", " << c.at.y;
        }
    }
}

TEST_F(SwapBlocksTest, WithoutBlockPicturesNothingIsHoveredOrDrawn) {
    table({{"x>x", "y>x"}});
    const auto game = start();
    const auto& board = *game->swap_control()->board();
    EXPECT_EQ(board.block_width(), 0);
    int column = -1;
    int row = -1;
    EXPECT_FALSE(board.cell_at(Point(0, 0), column, row)) << "a block size of 0 divides nothing";
    kestrel_test::ControlClicker clicker(*game->swap_control());
    clicker.move(5, 5);
    EXPECT_EQ(board.source(), Point(-1, -1));
    clicker.forget();
}

TEST_F(SwapBlocksTest, ASwapSlidesBothBlocksThenExchangesAndCompletes) {
    table({{"b>a", "a>b", "c>c"}});
    const auto game = start();
    auto& board = *game->swap_control()->board();
    EXPECT_FALSE(game->is_completed());
    kestrel_test::ControlClicker clicker(*game->swap_control());
    clicker.move(95, 50);  // the first block, near its right edge
    ASSERT_EQ(board.target(), Point(1, 0));
    clicker.press(95, 50);
    EXPECT_TRUE(board.is_swapping());
    EXPECT_EQ(type_at(*game, 0, 0), "a>a") << "types exchange at once, need_type stays";
    EXPECT_EQ(type_at(*game, 1, 0), "b>b");

    // Halfway the two blocks meet in the middle.
    board.on_update(0.25f);
    kestrel_test::ControlPicture half(board, 300, 100);
    EXPECT_EQ(half.at(10, 50), 0u) << "the left cell's start is bare";
    EXPECT_EQ(mini_game_test::strong_channels(half.at(60, 50)), 0x00FF00u) << "b at x 50, drawn over a";
    EXPECT_EQ(mini_game_test::strong_channels(half.at(200, 50)), 0x0000FFu);

    clicker.move(195, 50);
    EXPECT_EQ(board.target(), Point(-1, -1)) << "no hover while blocks move";
    board.on_update(0.3f);
    EXPECT_FALSE(board.is_swapping());
    EXPECT_TRUE(game->is_completed()) << "tested once the blocks rest";
    kestrel_test::ControlPicture done(board, 300, 100);
    EXPECT_EQ(mini_game_test::strong_channels(done.at(50, 50)), 0xFF0000u);
    EXPECT_EQ(mini_game_test::strong_channels(done.at(150, 50)), 0x00FF00u);
    clicker.forget();
}

TEST_F(SwapBlocksTest, ASolvedBoardCompletesAtTheFirstUpdate) {
    table({{"a>a", "b>b"}});
    const auto game = start();
    game->swap_control()->board()->on_update(0.01f);
    EXPECT_TRUE(game->is_completed());
}

TEST_F(SwapBlocksTest, AMissingBlockKeepsTheBoardWaitingUntilItsItemIsDropped) {
    table({{"b>a", "-a>b"}});
    SceneWorld::put_property(kNode + "/on_place_block/a", "actions", "block_in");
    const auto game = start();
    auto& board = *game->swap_control()->board();
    EXPECT_FALSE(game->is_ready());
    EXPECT_FALSE(board.is_ready());
    kestrel_test::ControlClicker clicker(*game->swap_control());
    clicker.move(95, 50);
    EXPECT_EQ(board.target(), Point(-1, -1)) << "the board does not react yet";
    kestrel_test::ControlPicture empty(board, 200, 100);
    EXPECT_EQ(empty.at(150, 50), 0u) << "an unplaced cell stays empty";

    auto inventory = wt::find_inventory_game_object(*world.game);
    if (!inventory) {
        inventory = boost::make_shared<wt::InventoryGameObject>();
        world.game->add_object(inventory);
    }
    const auto a = scene_test::inventory_item("hall", "a");
    const auto b = scene_test::inventory_item("hall", "b");
    inventory->add_item(a);
    inventory->add_item(b);
    struct Case {
        boost::shared_ptr<wt::InventoryItemGameObject> item;
        Point at;
    };
    for (const Case& c : {Case{b, {150, 50}}, Case{a, {50, 50}}, Case{a, {350, 50}}, Case{a, {150, 150}}})
        EXPECT_TRUE(game->use_item(c.item, c.at)) << "the item in hand goes back either way";
    EXPECT_FALSE(game->is_ready()) << "a wrong type, a placed cell, off the board";
    EXPECT_EQ(inventory->items_count(), 2);
    EXPECT_TRUE(game->use_item(a, Point(150, 50)));
    EXPECT_TRUE(game->is_ready());
    EXPECT_TRUE(board.is_ready());
    EXPECT_EQ(inventory->items_count(), 1) << "the block left the inventory";
    EXPECT_EQ(std::count_if(world.log->actions.begin(), world.log->actions.end(),
                            [](const quill::kestrel_game::logic::Action& x) { return x.name() == "block_in"; }),
              1);
    clicker.move(95, 50);
    EXPECT_EQ(board.target(), Point(1, 0)) << "it reacts now";
    clicker.forget();
}

TEST_F(SwapBlocksTest, TheArrangementSurvivesTheRecordAndADamagedTableIsDropped) {
    table({{"b>a", "-a>b"}, {"c>c", "c>a"}});
    const auto game = start();
    const auto back = scene_test::record_round_trip(*game);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name(), "swap");
    ASSERT_EQ(back->saveable_data()->columns.size(), 2u);
    EXPECT_EQ(type_at(*back, 1, 0), "a>b");
    EXPECT_FALSE(back->saveable_data()->columns[1][0].placed);
    EXPECT_EQ(type_at(*back, 1, 1), "c>a");
    EXPECT_FALSE(back->is_ready());

    game->saveable_data()->columns[1].pop_back();
    const auto ragged = scene_test::record_round_trip(*game);
    ASSERT_TRUE(ragged);
    EXPECT_TRUE(ragged->saveable_data()->columns.empty()) << "a ragged table would be read past";
}

TEST_F(SwapBlocksTest, ALoadedGameKeepsItsArrangementOverTheLevel) {
    table({{"b>a", "a>b"}});
    const auto game = start();
    kestrel_test::ControlClicker clicker(*game->swap_control());
    clicker.move(95, 50);
    clicker.press(95, 50);
    clicker.forget();
    game->set_leave(true);
    world.scene->update(0.01f);
    if (game->transition()) game->transition()->on_update(0.6f);
    world.scene->update(0.01f);
    ASSERT_FALSE(game->swap_control()) << "left and detached";
    world.scene->start_mini_game(nullptr, "swap");
    world.scene->update(0.01f);
    ASSERT_TRUE(game->swap_control());
    EXPECT_EQ(type_at(*game, 0, 0), "a>a") << "not read from the level again";
}

}  // namespace swap_blocks_test
