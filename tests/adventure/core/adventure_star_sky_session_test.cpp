// The sample tower's telescope played through the game: a click on the telescope starts its star
// sky, the sky fades in over the scene, clicks join the bear's and the lyra's stars pair by pair,
// and once the completion animations have run the completion sets its mark and the sky fades out;
// the solved sky stays in the scene, closed: the telescope's next click opens no fresh one. The
// level document and the stars' layout are the sample's own; the pictures are drawn here.
#include <gtest/gtest.h>

#include <filesystem>

#include "adventure/minigames/mini_game_fixtures.h"
#include "adventure/minigames/star_sky/star_sky_mini_game_control.h"
#include "adventure/minigames/star_sky/star_sky_mini_game_scene_object.h"
#include "adventure_session_fixture.h"

namespace adventure_star_sky_session_test {

namespace wt = quill::wander_trail;
using adventure_test::sample_file;
using Point = quill::math::Point2<int>;

class AdventureStarSky : public adventure_test::AdventureSession {
protected:
    AdventureStarSky() : AdventureSession({{"tower", ""}}) {
        world.put("xml/levels/tower.xml", sample_file("xml/levels/tower.xml"));
        const std::string sky = "data/objects/tower/mini_games/sky/";
        world.put(sky + "stars/layer_positions.xml", sample_file(sky + "stars/layer_positions.xml"));
        std::filesystem::create_directories(world.at(sky + "thumbs"));
        const auto picture = [this](const std::string& path, int width, int height) {
            adventure_test::solid_picture(world.at(path), width, height, 0xFF808080u);
        };
        picture("data/objects/tower/telescope.png", 70, 100);
        for (const char* star : {"dubhe", "merak", "phecda", "sheliak", "sulafat", "vega"})
            picture(sky + "stars/" + star + ".png", 24, 24);
        picture(sky + "dot.png", 2, 2);
        for (const char* thumb : {"bear", "bear_complete", "lyra", "lyra_complete"})
            picture(sky + "thumbs/" + thumb + ".png", 100, 60);
        start_first_scene();
        world.step(1);
        renderables.clear();
    }

    boost::shared_ptr<wt::StarSkyMiniGameSceneObject> sky() {
        const auto scene = world.game->current_scene();
        for (std::int32_t i = 0; scene && i < scene->object_count(); ++i)
            if (auto found =
                    boost::dynamic_pointer_cast<wt::StarSkyMiniGameSceneObject>(scene->BaseScene::object_at(i)))
                return found;
        return nullptr;
    }
    int skies() {
        const auto scene = world.game->current_scene();
        int count = 0;
        for (std::int32_t i = 0; scene && i < scene->object_count(); ++i)
            if (dynamic_cast<wt::StarSkyMiniGameSceneObject*>(scene->BaseScene::object_at(i).get())) ++count;
        return count;
    }
};

TEST_F(AdventureStarSky, JoinBothConstellations) {
    ASSERT_FALSE(sky());
    step(400);  // the monolith's first demonstration
    click_scene(Point(905, 240));
    step(1);
    const auto game = sky();
    ASSERT_TRUE(game);
    ASSERT_TRUE(game->control());
    EXPECT_TRUE(hand().input_locked()) << "the scene pauses under the sky";
    EXPECT_EQ(game->star_count(), 6u);
    ASSERT_EQ(game->constellation_count(), 2u);
    EXPECT_EQ(game->constellation(1).stars(), (std::vector<std::string>{"sheliak", "sulafat", "vega"}));
    EXPECT_FALSE(game->control()->is_visible()) << "its snapshot fades in first";
    step(210);
    EXPECT_TRUE(game->control()->is_visible());

    mini_game_test::Cursor cursor;
    for (const char* star : {"dubhe", "merak", "phecda", "vega", "sulafat", "sheliak"}) {
        const Point centre = game->find_star(star)->centre();
        game->control()->on_event(cursor.press(centre.x, centre.y));
    }
    EXPECT_TRUE(game->all_constellations_complete());
    step(50);
    EXPECT_FALSE(game->fade_out()) << "the completion animations run for a second";
    EXPECT_FALSE(world.game->has_global_mark("stars_joined"));
    step(60);
    EXPECT_TRUE(world.game->has_global_mark("stars_joined"));
    EXPECT_TRUE(game->control()) << "fading out";
    step(210);
    EXPECT_EQ(sky(), game) << "kept, closed";
    EXPECT_FALSE(game->control());
    EXPECT_FALSE(hand().input_locked());

    // The telescope again: no fresh sky.
    click_scene(Point(905, 240));
    step(2);
    EXPECT_EQ(skies(), 1);
    EXPECT_FALSE(game->control());
    EXPECT_FALSE(hand().input_locked());
}

}  // namespace adventure_star_sky_session_test
