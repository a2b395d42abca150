// The sample tower's valve played through the game: a click on the valve starts its pipes board,
// the board fades in over the scene, presses turn the four pieces that join both chains (one of
// them twice), a wrong submit first plays its miss, and the right one fades the board out, after
// which the completion sets its mark and the mini-game has left the scene. The level document is
// the sample's own; the pictures are drawn here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "adventure/core/wander_trail_scene_input_handler.h"
#include "adventure/minigames/mini_game_fixtures.h"
#include "adventure/minigames/pipes/pipes_mini_game_control.h"
#include "adventure/minigames/pipes/pipes_mini_game_scene_object.h"
#include "adventure_game_fixture.h"
#include "framework/imagelib/image_lib.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/screen_actions.h"
#include "game_base/render/base_renderable.h"
#include "kestrel/gui/buttons/image_buttons.h"

namespace adventure_pipes_session_test {

namespace wt = quill::wander_trail;
using adventure_test::AdventureGameWorld;
using Point = quill::math::Point2<int>;

std::string sample_file(const std::string& relative) {
    std::ifstream in(std::string(SUNVALE_TEST_DATA) + "/../../data/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void opaque_picture(const std::string& path, int width, int height) {
    ImageLib::Image image;
    ASSERT_TRUE(image.Allocate(width, height));
    for (int i = 0; i < width * height; ++i) image.mBits[i] = 0xFF808080u;
    ASSERT_TRUE(ImageLib::WritePngImage(path, &image));
}

// The centre of a board cell: the board stands at (352, 264) in 80 px cells.
Point cell_centre(int x, int y) { return Point(352 + 80 * x + 40, 264 + 80 * y + 40); }

class AdventurePipes : public ::testing::Test {
protected:
    AdventurePipes() {
        world.put("xml/levels/tower.xml", sample_file("xml/levels/tower.xml"));
        std::filesystem::create_directories(world.at("data/objects/tower/mini_games/pipes"));
        opaque_picture(world.at("data/objects/tower/pipes_valve.png"), 70, 100);
        for (const char* piece : {"lr", "lrb", "ltrb", "rb"})
            opaque_picture(world.at(std::string("data/objects/tower/mini_games/pipes/") + piece + ".png"), 80, 80);
        EXPECT_TRUE(world.game->set_scenario("root/wander_trail/scenario"));
        EXPECT_TRUE(world.game->start_scene(0));
        world.step(1);
        if (const auto scene = world.game->current_scene()) scene->resources()->load_all();
        world.step(1);
        connections.connect(
            quill::kestrel_game::logic::action_names::add_renderable,
            [this](const quill::kestrel_game::logic::BaseAction& m) {
                shown.push_back(static_cast<const quill::kestrel_game::logic::AddRenderableAction&>(m).renderable);
            });
    }

    // The game's updates with the screen's share: the renderables it was given run too.
    void step(int count) {
        for (int i = 0; i < count; ++i) {
            world.step(1);
            for (const auto& renderable : shown) renderable->update(0.01f);
        }
    }

    boost::shared_ptr<wt::PipesMiniGameSceneObject> pipes() {
        const auto scene = world.game->current_scene();
        for (std::int32_t i = 0; scene && i < scene->object_count(); ++i)
            if (auto found = boost::dynamic_pointer_cast<wt::PipesMiniGameSceneObject>(scene->BaseScene::object_at(i)))
                return found;
        return nullptr;
    }

    AdventureGameWorld world{{{"tower", ""}}};
    quill::kestrel_game::logic::ActionConnections connections{&world.session->action_dispatcher()};
    std::vector<boost::shared_ptr<quill::kestrel_game::BaseRenderable>> shown;
};

TEST_F(AdventurePipes, JoinBothChainsAndSubmit) {
    ASSERT_FALSE(pipes());
    step(400);  // the monolith's first demonstration
    auto& hand = dynamic_cast<wt::WanderTrailSceneInputHandler&>(*world.game->current_scene()->input_handler());
    hand.mouse_move(Point(95, 270), false);
    hand.lb_down(false);
    hand.lb_up(false);
    step(1);
    const auto game = pipes();
    ASSERT_TRUE(game);
    EXPECT_TRUE(hand.input_locked()) << "the scene pauses under the board";
    step(1);
    ASSERT_TRUE(game->control());
    EXPECT_EQ(game->board().width(), 4u);
    EXPECT_EQ(game->board().height(), 3u);
    EXPECT_EQ(game->board().chain_count(), 2u);
    EXPECT_FALSE(game->control()->is_visible()) << "its snapshot fades in first";
    step(210);
    EXPECT_TRUE(game->control()->is_visible());

    mini_game_test::Cursor cursor;
    game->control()->on_event(cursor.press(cell_centre(1, 0).x, cell_centre(1, 0).y));
    game->control()->on_event(cursor.press(cell_centre(2, 0).x, cell_centre(2, 0).y));
    game->control()->on_event(cursor.press(cell_centre(1, 2).x, cell_centre(1, 2).y));
    game->control()->on_event(cursor.press(cell_centre(2, 1).x, cell_centre(2, 1).y));
    game->control()->on_event(cursor.press(cell_centre(2, 2).x, cell_centre(2, 2).y));
    EXPECT_FALSE(game->board().is_solved());
    EXPECT_TRUE(game->control()->failed_button()->is_visible());
    game->submit();
    step(20);
    EXPECT_FALSE(game->is_complete()) << "a wrong submit leaves the board";
    game->control()->on_event(cursor.press(cell_centre(2, 2).x, cell_centre(2, 2).y));
    EXPECT_TRUE(game->board().is_solved());
    EXPECT_TRUE(game->control()->submit_button()->is_visible());
    game->submit();
    step(1);
    EXPECT_TRUE(game->is_complete());
    EXPECT_TRUE(pipes()) << "fading out";
    EXPECT_FALSE(world.game->has_global_mark("pipes_joined"));
    step(210);
    EXPECT_FALSE(pipes());
    EXPECT_TRUE(world.game->has_global_mark("pipes_joined"));
    EXPECT_FALSE(hand.input_locked());
}

}  // namespace adventure_pipes_session_test
