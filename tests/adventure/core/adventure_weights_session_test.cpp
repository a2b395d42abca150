// The sample tower's scales played through the game with the sample's level document: the scales
// open the weights (shyup) over the scene, each weight is dragged onto its pan, the board fades
// out and the mini-game completes, which sets its mark. The pictures are drawn here; the test
// plays the screen's share (updating the controls and renderables it shows).
#include <gtest/gtest.h>

#include <filesystem>

#include "adventure/minigames/shyup/shyup_mini_game_control.h"
#include "adventure/minigames/shyup/shyup_mini_game_scene_object.h"
#include "adventure_session_fixture.h"
#include "kestrel/gui/control_clicker.h"
#include "kestrel/gui/text/text_spot_prop.h"

namespace adventure_weights_test {

namespace wt = quill::wander_trail;
using adventure_test::solid_picture;
using Point = quill::math::Point2<int>;

class AdventureWeights : public adventure_test::AdventureSession {
protected:
    AdventureWeights() : AdventureSession({{"tower", ""}}) {
        world.put("xml/levels/tower.xml", adventure_test::sample_file("xml/levels/tower.xml"));
        const std::string tower = "data/objects/tower/";
        std::filesystem::create_directories(world.at(tower + "mini_games/weights"));
        solid_picture(world.at(tower + "scales.png"), 80, 80);
        solid_picture(world.at(tower + "mini_games/weights/fader.png"), 1024, 768, 0xA0000000u);
        solid_picture(world.at(tower + "mini_games/weights/background.png"), 600, 500, 0xFF5A4028u);
        for (int n = 1; n <= 3; ++n)
            solid_picture(world.at(tower + "mini_games/weights/weight_" + std::to_string(n) + ".png"), 80, 80,
                          0xFFC09030u);
        start_first_scene();
        world.step(1);
        step(400);  // the monolith's first demonstration
    }

    boost::shared_ptr<wt::ShyupMiniGameSceneObject> current() {
        const auto scene = world.game->current_scene();
        return scene ? boost::dynamic_pointer_cast<wt::ShyupMiniGameSceneObject>(scene->current_mini_game()) : nullptr;
    }
};

TEST_F(AdventureWeights, EachWeightOnItsPanCompletesTheScales) {
    click_scene(Point(370, 80));  // the scales
    step(1);
    const auto game = current();
    ASSERT_TRUE(game);
    ASSERT_TRUE(game->board());
    ASSERT_EQ(game->item_count(), 3u);
    step(120);  // the board fades in over a second
    ASSERT_TRUE(game->board()->is_visible());
    EXPECT_TRUE(
        dynamic_cast<wt::WanderTrailSceneInputHandler&>(*world.game->current_scene()->input_handler()).input_locked());

    kestrel_test::ControlClicker clicker(*game->board());
    // The game area lies at (212, 134): the weights at (40, 40), (160, 40) and (280, 40) of it, the
    // meter at (460, 40) and the pans at (60, 200), (260, 200) and (460, 200).
    clicker.press(212 + 300, 134 + 60);
    clicker.move(212 + 480, 134 + 60);
    clicker.release(212 + 480, 134 + 60);
    game->board()->update_game(0);
    EXPECT_EQ(game->board()->game_control()->meter_text().text_spot()->text(), u"5") << "the third weighed";
    const struct {
        Point from;
        Point to;
    } drags[] = {{{252 + 20, 174 + 20}, {272 + 20, 334 + 20}},
                 {{372 + 20, 174 + 20}, {472 + 20, 334 + 20}},
                 {{672 + 20, 174 + 20}, {672 + 20, 334 + 20}}};
    for (const auto& drag : drags) {
        clicker.press(drag.from.x, drag.from.y);
        clicker.move(drag.to.x, drag.to.y);
        clicker.release(drag.to.x, drag.to.y);
    }
    clicker.forget();
    for (const wt::ShyupItem& item : game->items()) EXPECT_TRUE(item.placed()) << item.path();
    ASSERT_TRUE(game->is_solved());
    step(1);
    EXPECT_TRUE(game->finish_fade());
    step(220);  // two seconds of fading
    EXPECT_TRUE(game->is_completed());
    EXPECT_FALSE(current()) << "completed and ended";
    EXPECT_TRUE(world.game->has_global_mark("weights_set"));
    EXPECT_FALSE(
        dynamic_cast<wt::WanderTrailSceneInputHandler&>(*world.game->current_scene()->input_handler()).input_locked());
}

}  // namespace adventure_weights_test
