// The sample tower's mirror played through the game: a click on the mirror starts its
// find-the-differences game, the board fades in over the scene, a click on the right copy where
// the left one shows the sun finds it, a click on the left copy's boat finds that, and after the fade-out the
// completion takes the progress token and sets its mark. The level document and the pieces' layout are the sample's
// own; the pictures are drawn here.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "adventure/core/wander_trail_scene_input_handler.h"
#include "adventure/minigames/find_differencies/find_differencies_mini_game_control.h"
#include "adventure/minigames/find_differencies/find_differencies_mini_game_scene_object.h"
#include "adventure/minigames/mini_game_fixtures.h"
#include "adventure_game_fixture.h"
#include "framework/imagelib/image_lib.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/screen_actions.h"
#include "game_base/render/base_renderable.h"

namespace {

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

class AdventureFindDifferencies : public ::testing::Test {
protected:
    AdventureFindDifferencies() {
        world.put("xml/levels/tower.xml", sample_file("xml/levels/tower.xml"));
        const std::string mirrors = "data/objects/tower/mini_games/mirrors/";
        world.put(mirrors + "layer_positions.xml", sample_file(mirrors + "layer_positions.xml"));
        opaque_picture(world.at("data/objects/tower/mirror.png"), 90, 110);
        opaque_picture(world.at("data/objects/tower/mirror_progress.png"), 40, 30);
        for (const char* piece : {"left", "right"}) opaque_picture(world.at(mirrors + piece + ".png"), 400, 300);
        opaque_picture(world.at(mirrors + "sun.png"), 40, 40);
        opaque_picture(world.at(mirrors + "boat.png"), 60, 40);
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

    boost::shared_ptr<wt::FindDifferenciesMiniGameSceneObject> mirrors() {
        const auto scene = world.game->current_scene();
        for (std::int32_t i = 0; scene && i < scene->object_count(); ++i)
            if (auto found = boost::dynamic_pointer_cast<wt::FindDifferenciesMiniGameSceneObject>(
                    scene->BaseScene::object_at(i)))
                return found;
        return nullptr;
    }
    bool token_in_scene() {
        const auto token = world.game->current_scene()->find_renderable_object("mirror_progress");
        return token && token->is_visible();
    }

    AdventureGameWorld world{{{"tower", ""}}};
    quill::kestrel_game::logic::ActionConnections connections{&world.session->action_dispatcher()};
    std::vector<boost::shared_ptr<quill::kestrel_game::BaseRenderable>> shown;
};

TEST_F(AdventureFindDifferencies, FindBothDifferencesOnEitherCopy) {
    ASSERT_FALSE(mirrors());
    ASSERT_TRUE(token_in_scene());
    step(400);  // the monolith's first demonstration
    auto& hand = dynamic_cast<wt::WanderTrailSceneInputHandler&>(*world.game->current_scene()->input_handler());
    hand.mouse_move(Point(295, 455), false);
    hand.lb_down(false);
    hand.lb_up(false);
    step(1);
    const auto game = mirrors();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->total_count(), 2);
    EXPECT_TRUE(hand.input_locked()) << "the scene pauses under the board";
    step(1);
    ASSERT_TRUE(game->control());
    EXPECT_FALSE(game->control()->is_visible()) << "its snapshot fades in first";
    step(210);
    EXPECT_TRUE(game->control()->is_visible());

    mini_game_test::Cursor cursor;
    game->control()->on_event(cursor.press(862 + 20, 224 + 20));  // where the sun is missing
    EXPECT_EQ(game->found_count(), 1);
    game->control()->on_event(cursor.press(182 + 30, 384 + 30));  // the boat's hull
    EXPECT_EQ(game->found_count(), 2);
    step(1);
    EXPECT_TRUE(game->is_complete());
    EXPECT_TRUE(mirrors()) << "fading out";
    step(210);
    EXPECT_FALSE(mirrors());
    EXPECT_TRUE(world.game->has_global_mark("differences_found"));
    EXPECT_FALSE(token_in_scene()) << "the completion takes the token";
    EXPECT_FALSE(hand.input_locked());
}

}  // namespace
