// The sample tower's sliding-tile sunrise played through the game: the lost tile is picked up from
// the floor, the framed picture opens the swap-blocks board over the scene, the board waits until
// the tile in hand is dropped on its empty cell, then two swaps put every tile in place; the board
// completes, fades out, and its completion sets the tower's mark. The level document is the
// sample's own; the pictures are drawn here. The screen's share (updating the controls it shows)
// is played by the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/minigames/swap_blocks/swap_blocks_mini_game_scene_object.h"
#include "adventure/objects/inventory_game_object.h"
#include "adventure/objects/inventory_item_game_object.h"
#include "adventure_session_fixture.h"
#include "kestrel/gui/control_clicker.h"

namespace adventure_swap_blocks_test {

namespace wt = quill::wander_trail;
using adventure_test::solid_picture;
using Point = quill::math::Point2<int>;

// The centre of a cell of the sample's board (at 332, 204; cells of 120 pixels).
Point cell_centre(int column, int row) { return Point(332 + column * 120 + 60, 204 + row * 120 + 60); }

class AdventureSwapBlocks : public adventure_test::AdventureSession {
protected:
    AdventureSwapBlocks() : AdventureSession({{"tower", ""}}) {
        world.put("xml/levels/tower.xml", adventure_test::sample_file("xml/levels/tower.xml"));
        const std::string tower = "data/objects/tower/";
        for (const char* folder : {"inventory", "mini_games/tiles"})
            std::filesystem::create_directories(world.at(tower + folder));
        solid_picture(world.at(tower + "tiles_frame.png"), 100, 100, 0xFFF0A070u);
        solid_picture(world.at(tower + "tile_5.png"), 36, 36, 0xFFFFC040u);
        solid_picture(world.at(tower + "inventory/tile_5.png"), 48, 48, 0xFFFFC040u);
        for (int n = 1; n <= 9; ++n)
            solid_picture(world.at(tower + "mini_games/tiles/tile_" + std::to_string(n) + ".png"), 120, 120,
                          0xFF000000u | std::uint32_t(n * 0x1C1C1C));
        start_first_scene();
        world.step(1);
    }

    // The shown fade and the board run as the screen runs them.
    void after_step() override {
        const auto game = tiles();
        if (!game) return;
        if (game->transition()) game->transition()->on_update(0.01f);
        if (game->swap_control()) game->swap_control()->board()->on_update(0.01f);
    }
    boost::shared_ptr<wt::SwapBlocksMiniGameSceneObject> tiles() {
        const auto scene = world.game->current_scene();
        return scene ? boost::dynamic_pointer_cast<wt::SwapBlocksMiniGameSceneObject>(scene->current_mini_game())
                     : nullptr;
    }

    // What the player sees of the game: the tile's whereabouts, the board's state and the marks.
    std::string dump() {
        std::ostringstream out;
        const auto inventory = wt::find_inventory_game_object(*world.game);
        const auto game = tiles();
        out << "tile_in_inventory=" << (inventory && inventory->has_item("tile_5"))
            << " hand=" << (hand().item_in_hand() ? hand().item_in_hand_name() : "-") << " board=";
        if (!game) {
            out << "-";
        } else {
            out << (game->is_ready() ? "ready" : "waiting") << (game->is_completed() ? ",complete" : "") << " [";
            const auto& columns = game->saveable_data()->columns;
            for (std::size_t row = 0; !columns.empty() && row < columns.front().size(); ++row)
                for (std::size_t column = 0; column < columns.size(); ++column) {
                    const auto& cell = columns[column][row];
                    out << (row + column ? " " : "") << (cell.placed ? cell.type.substr(5) : "_");
                }
            out << "]";
        }
        out << " returned=" << world.game->has_global_mark("tile_returned")
            << " solved=" << world.game->has_global_mark("tiles_solved");
        return out.str();
    }
};

TEST_F(AdventureSwapBlocks, BringTheLostTileThenSwapTheSunriseRight) {
    std::vector<std::string> states;
    step(700);                     // the monolith's wait and first demonstration
    click_scene(Point(138, 622));  // the tile on the floor
    step(100);
    states.push_back(dump());
    const auto inventory = wt::find_inventory_game_object(*world.game);
    ASSERT_TRUE(inventory && inventory->has_item("tile_5"));

    click_scene(Point(90, 90));  // the framed picture
    step(1);
    const auto game = tiles();
    ASSERT_TRUE(game);
    step(60);
    ASSERT_TRUE(game->swap_control());
    EXPECT_FALSE(game->is_ready()) << "its middle tile is missing";
    auto& board = *game->swap_control()->board();
    EXPECT_EQ(board.block_width(), 120);
    states.push_back(dump());
    kestrel_test::ControlClicker clicker(*game->swap_control());

    // The tile in hand dropped on its cell.
    const auto slot = inventory->item_at(inventory->item_index("tile_5")).lock();
    const auto tile = boost::dynamic_pointer_cast<wt::InventoryItemGameObject>(slot);
    ASSERT_TRUE(tile);
    hand().take_item_in_hand(tile);
    hand().mouse_move(cell_centre(1, 1), false);
    clicker.press(cell_centre(1, 1).x, cell_centre(1, 1).y);
    EXPECT_TRUE(game->is_ready());
    EXPECT_FALSE(inventory->has_item("tile_5"));
    EXPECT_TRUE(world.game->has_global_mark("tile_returned"));
    EXPECT_FALSE(hand().item_in_hand()) << "the hand is empty again";
    states.push_back(dump());

    // The recorded clicks: tile 2 near its right edge swaps with tile 1, tile 9 with tile 8.
    const struct { Point at; } clicks[] = {{Point(332 + 115, 204 + 60)}, {Point(332 + 120 + 115, 204 + 240 + 60)}};
    for (const auto& click : clicks) {
        clicker.move(click.at.x, click.at.y);
        clicker.press(click.at.x, click.at.y);
        clicker.release(click.at.x, click.at.y);
        EXPECT_TRUE(board.is_swapping());
        step(40);
        EXPECT_FALSE(board.is_swapping());
        states.push_back(dump());
    }
    clicker.forget();
    EXPECT_TRUE(game->is_completed());
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row) {
            const auto& cell = game->saveable_data()->columns[column][row];
            EXPECT_EQ(cell.type, cell.need_type) << column << ", " << row;
        }
    step(100);
    states.push_back(dump());
    EXPECT_EQ(states, (std::vector<std::string>{
                          "tile_in_inventory=1 hand=- board=- returned=0 solved=0",
                          "tile_in_inventory=1 hand=- board=waiting [2 1 3 4 _ 6 7 9 8] returned=0 solved=0",
                          "tile_in_inventory=0 hand=- board=ready [2 1 3 4 5 6 7 9 8] returned=1 solved=0",
                          "tile_in_inventory=0 hand=- board=ready [1 2 3 4 5 6 7 9 8] returned=1 solved=0",
                          "tile_in_inventory=0 hand=- board=ready,complete [1 2 3 4 5 6 7 8 9] returned=1 solved=0",
                          "tile_in_inventory=0 hand=- board=- returned=1 solved=1",
                      }));
    EXPECT_FALSE(tiles()) << "the board has faded out and left";
    EXPECT_TRUE(world.game->has_global_mark("tiles_solved"));
    EXPECT_FALSE(hand().input_locked());
}

}  // namespace adventure_swap_blocks_test
