// The sample tower's mirror played through the game: a click on the mirror starts its
// find-the-differences game, the board fades in over the scene, a click on the right copy where
// the left one shows the sun finds it, a click on the left copy's boat finds that; the completion
// takes the progress token and sets its mark as the board fades out, and the solved board stays,
// closed: the mirror's next click opens no fresh one. The level document and the pieces' layout
// are the sample's own; the pictures are drawn here.
#include <gtest/gtest.h>

#include "adventure/minigames/find_differencies/find_differencies_mini_game_control.h"
#include "adventure/minigames/find_differencies/find_differencies_mini_game_scene_object.h"
#include "adventure/minigames/mini_game_fixtures.h"
#include "adventure_session_fixture.h"

namespace {

namespace wt = quill::wander_trail;
using adventure_test::sample_file;
using adventure_test::solid_picture;
using Point = quill::math::Point2<int>;

class AdventureFindDifferencies : public adventure_test::AdventureSession {
protected:
    AdventureFindDifferencies() : AdventureSession({{"tower", ""}}) {
        world.put("xml/levels/tower.xml", sample_file("xml/levels/tower.xml"));
        const std::string mirrors = "data/objects/tower/mini_games/mirrors/";
        world.put(mirrors + "layer_positions.xml", sample_file(mirrors + "layer_positions.xml"));
        constexpr std::uint32_t kGrey = 0xFF808080u;
        solid_picture(world.at("data/objects/tower/mirror.png"), 90, 110, kGrey);
        solid_picture(world.at("data/objects/tower/mirror_progress.png"), 40, 30, kGrey);
        for (const char* piece : {"left", "right"}) solid_picture(world.at(mirrors + piece + ".png"), 400, 300, kGrey);
        solid_picture(world.at(mirrors + "sun.png"), 40, 40, kGrey);
        solid_picture(world.at(mirrors + "boat.png"), 60, 40, kGrey);
        start_first_scene();
        world.step(1);
        renderables.clear();
    }

    boost::shared_ptr<wt::FindDifferenciesMiniGameSceneObject> mirrors() {
        const auto scene = world.game->current_scene();
        for (std::int32_t i = 0; scene && i < scene->object_count(); ++i)
            if (auto found = boost::dynamic_pointer_cast<wt::FindDifferenciesMiniGameSceneObject>(
                    scene->BaseScene::object_at(i)))
                return found;
        return nullptr;
    }
    int boards() {
        const auto scene = world.game->current_scene();
        int count = 0;
        for (std::int32_t i = 0; scene && i < scene->object_count(); ++i)
            if (dynamic_cast<wt::FindDifferenciesMiniGameSceneObject*>(scene->BaseScene::object_at(i).get())) ++count;
        return count;
    }
    bool token_in_scene() {
        const auto token = world.game->current_scene()->find_renderable_object("mirror_progress");
        return token && token->is_visible();
    }
};

TEST_F(AdventureFindDifferencies, FindBothDifferencesOnEitherCopy) {
    ASSERT_FALSE(mirrors());
    ASSERT_TRUE(token_in_scene());
    step(400);  // the monolith's first demonstration
    click_scene(Point(295, 455));
    step(1);
    const auto game = mirrors();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->total_count(), 2);
    EXPECT_TRUE(hand().input_locked()) << "the scene pauses under the board";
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
    EXPECT_TRUE(world.game->has_global_mark("differences_found")) << "as the board fades out";
    step(210);
    EXPECT_FALSE(token_in_scene()) << "the completion takes the token";
    EXPECT_EQ(mirrors(), game) << "kept, closed";
    EXPECT_FALSE(game->control());
    EXPECT_FALSE(hand().input_locked());

    // The mirror again: no fresh board.
    click_scene(Point(295, 455));
    step(2);
    EXPECT_EQ(boards(), 1);
    EXPECT_FALSE(game->control());
    EXPECT_FALSE(hand().input_locked());
}

}  // namespace
