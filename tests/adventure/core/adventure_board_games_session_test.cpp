// The sample tower's key box and bee rondo played through the game with the sample's level
// document: the box opens over the scene, two logs are dragged out of the key's way and the key
// slides out; the hive opens the rondo, whose twelve bee clicks open every roll. Each completion
// sets its mark. The pictures are drawn here; the test plays the screen's share (updating the
// controls and renderables it shows).
#include <gtest/gtest.h>

#include <filesystem>

#include "adventure/minigames/bee_rondo/bee_rondo_mini_game_scene_object.h"
#include "adventure/minigames/move_blocks/move_blocks_mini_game_scene_object.h"
#include "adventure_session_fixture.h"
#include "kestrel/gui/control_clicker.h"
#include "kestrel/gui/controls/control_impl.h"

namespace adventure_board_games_test {

namespace wt = quill::wander_trail;
using adventure_test::sample_file;
using adventure_test::solid_picture;
using Point = quill::math::Point2<int>;

// A control and its children, as the screen updates them.
void update_tree(quill::kestrel::Control& control, float seconds) {
    control.on_update(seconds);
    const auto children = control.impl()->children;
    for (Brio::Widget* child : children)
        if (quill::kestrel::Control* kid = quill::kestrel::Control::from_widget(child)) update_tree(*kid, seconds);
}

class AdventureBoardGames : public adventure_test::AdventureSession {
protected:
    AdventureBoardGames() : AdventureSession({{"tower", ""}}) {
        world.put("xml/levels/tower.xml", sample_file("xml/levels/tower.xml"));
        const std::string tower = "data/objects/tower/";
        for (const char* folder : {"mini_games/slider", "mini_games/rondo"})
            std::filesystem::create_directories(world.at(tower + folder));
        solid_picture(world.at(tower + "slider_box.png"), 100, 100);
        solid_picture(world.at(tower + "hive.png"), 80, 80);
        for (const char* block : {"key_2", "log_2", "plank_2"})
            solid_picture(world.at(tower + "mini_games/slider/" + block + ".png"), 160, 80);
        solid_picture(world.at(tower + "mini_games/rondo/background.png"), 1024, 768, 0xFF302418u);
        solid_picture(world.at(tower + "mini_games/rondo/circle.png"), 300, 300);
        solid_picture(world.at(tower + "mini_games/rondo/roll.png"), 40, 24);
        for (int n = 1; n <= 8; ++n)
            solid_picture(world.at(tower + "mini_games/rondo/bee_" + std::to_string(n) + "_normal.png"), 60, 60);
        start_first_scene();
        world.step(1);
        step(400);  // the monolith's first demonstration
    }

    // The shown mini-game's fade and controls run as the screen runs them.
    void after_step() override {
        const auto scene = world.game->current_scene();
        const auto game = scene ? scene->current_mini_game() : nullptr;
        if (!game) return;
        if (game->transition()) game->transition()->on_update(0.01f);
        if (const auto control = game->control()) update_tree(*control, 0.01f);
    }
    template <class T>
    boost::shared_ptr<T> current() {
        const auto scene = world.game->current_scene();
        return scene ? boost::dynamic_pointer_cast<T>(scene->current_mini_game()) : nullptr;
    }
};

TEST_F(AdventureBoardGames, DragTheLogsAsideAndTheKeySlidesOut) {
    click_scene(Point(930, 90));  // the box
    step(1);
    const auto game = current<wt::MoveBlocksMiniGameSceneObject>();
    ASSERT_TRUE(game);
    step(60);
    ASSERT_TRUE(game->move_control());
    const auto& board = *game->move_control()->board();
    EXPECT_EQ(board.cell_width(), 80);
    kestrel_test::ControlClicker clicker(*game->move_control());
    // The board lies at (352, 224) in cells of 80: log 1 down two cells, log 2 down one, the key
    // right two onto its target.
    const struct {
        Point from;
        Point to;
    } drags[] = {{{552, 264}, {552, 424}}, {{632, 344}, {632, 424}}, {{392, 344}, {552, 344}}};
    for (const auto& drag : drags) {
        clicker.press(drag.from.x, drag.from.y);
        clicker.move(drag.to.x, drag.to.y);
        clicker.release(drag.to.x, drag.to.y);
    }
    clicker.forget();
    const auto& items = game->saveable_data()->items;
    EXPECT_EQ(Point(items[1].ix, items[1].iy), Point(2, 2));
    EXPECT_EQ(Point(items[2].ix, items[2].iy), Point(3, 2));
    EXPECT_EQ(Point(items[0].ix, items[0].iy), Point(2, 1));
    ASSERT_TRUE(board.is_exiting()) << "the key slides out";
    step(90);
    EXPECT_TRUE(game->is_completed());
    step(100);
    EXPECT_FALSE(current<wt::MoveBlocksMiniGameSceneObject>()) << "faded out and left";
    EXPECT_TRUE(world.game->has_global_mark("key_freed"));
}

TEST_F(AdventureBoardGames, TwelveBeeClicksOpenEveryRoll) {
    click_scene(Point(500, 600));  // the hive
    step(1);
    const auto game = current<wt::BeeRondoMiniGameSceneObject>();
    ASSERT_TRUE(game);
    step(60);
    ASSERT_TRUE(game->rondo_control());
    EXPECT_TRUE(game->has_transition() || game->shown_once()) << "the level asks for the frame's fade";
    EXPECT_TRUE(game->is_ready());
    // The bees' buttons (60 x 60) around the plate's centre (512, 384), as the level places them.
    const Point bees[] = {{692, 354}, {630, 502}, {482, 564}, {334, 502},
                          {272, 354}, {334, 206}, {482, 144}, {630, 206}};
    kestrel_test::ControlClicker clicker(*game->rondo_control());
    for (const int bee : {0, 2, 1, 2, 2, 4, 4, 3, 5, 7, 4, 6}) {
        const Point at(bees[bee].x + 30, bees[bee].y + 30);
        clicker.move(at.x, at.y);
        clicker.press(at.x, at.y);
        clicker.release(at.x, at.y);
        EXPECT_EQ(game->rondo_control()->circle()->rolling(), bee) << "bee " << bee;
        step(80);  // a third of a second to roll, an eighth of a turn at 2 radians a second
    }
    clicker.forget();
    EXPECT_TRUE(game->is_completed());
    EXPECT_EQ(game->saveable_data()->opened, std::vector<bool>(8, true));
    step(100);
    EXPECT_FALSE(current<wt::BeeRondoMiniGameSceneObject>());
    EXPECT_TRUE(world.game->has_global_mark("rondo_opened"));
}

}  // namespace adventure_board_games_test
