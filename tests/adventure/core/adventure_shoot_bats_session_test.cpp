// The shoot-bats mini-game started through the game from a level document: the belfry's rope
// sets the two hanging bats flying (their 3D animations) and starts the gallery, which takes the
// scene's input handler and shows the bats.
#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include "a3d_writer.h"
#include "adventure/core/wander_trail_scene_input_handler.h"
#include "adventure/minigames/shoot_bats/shoot_bats_mini_game_scene_object.h"
#include "adventure/objects/animation3d_scene_object_renderable.h"
#include "adventure/objects/item_by_name_scene_object.h"
#include "adventure/objects/scene_resources_object.h"
#include "adventure/scene_fixtures.h"
#include "adventure_game_fixture.h"
#include "framework/imagelib/image_lib.h"
#include "kestrel/a3d/animation_builders.h"

namespace adventure_shoot_bats_test {

namespace wt = quill::wander_trail;
using adventure_test::AdventureGameWorld;
using Point = quill::math::Point2<int>;

// Two hanging bats whose flying states are animations in "bats/"; the rope sets them flying and
// starts the gallery.
const char* const kBelfry = R"(
<mini_games><bats bats="bat_1; bat_2"/></mini_games>
<objects>
  <bat_1 object_type="item_by_name" position="200; 200" deep_level="3" visible="false">
    <states><flying resource_id="bats/bat_1"/></states>
  </bat_1>
  <bat_2 object_type="item_by_name" position="500; 300" deep_level="3" visible="false">
    <states><flying resource_id="bats/bat_2"/></states>
  </bat_2>
  <rope object_type="material" position="900; 40" deep_level="2">
    <actions actions="set_object_state_1; set_object_state_2; start_mini_game">
      <set_object_state_1 object_name="bat_1" state_name="flying"/>
      <set_object_state_2 object_name="bat_2" state_name="flying"/>
      <start_mini_game type="shoot_bats" name="bats"/>
    </actions>
  </rope>
</objects>
)";

class AdventureShootBats : public ::testing::Test {
protected:
    AdventureShootBats() {
        ImageLib::Image rope;
        EXPECT_TRUE(rope.Allocate(40, 80));
        for (int i = 0; i < 40 * 80; ++i) rope.mBits[i] = 0xFF806040u;
        // The rope, and the bats hanging before they fly.
        for (const char* picture : {"rope", "bat_1", "bat_2"})
            EXPECT_TRUE(
                ImageLib::WritePngImage(world.at(std::string("data/objects/belfry/") + picture + ".png"), &rope));
        std::filesystem::create_directories(world.at("data/objects/belfry/bats"));
        for (const char* bat : {"bat_1", "bat_2"}) {
            quill::kestrel::a3d::Animation animation;
            animation.objects().push_back(a3d_test::quad_object(0, -30, 60, 30));
            world.put(std::string("data/objects/belfry/bats/") + bat + ".a3d", a3d_writer::animation_file(animation));
        }
        EXPECT_TRUE(world.game->set_scenario("root/wander_trail/scenario"));
        EXPECT_TRUE(world.game->start_scene(0));
        world.step(1);
        if (const auto scene = world.game->current_scene()) scene->resources()->load_all();
        world.step(2);
    }

    wt::WanderTrailScene& scene() { return *world.game->current_scene(); }
    boost::shared_ptr<wt::ShootBatsMiniGameSceneObject> gallery() {
        return scene_test::first_scene_object<wt::ShootBatsMiniGameSceneObject>(scene());
    }
    bool handler_in_scene() {
        return scene_test::first_scene_object<wt::WanderTrailSceneInputHandler>(scene()) != nullptr;
    }
    void shoot(const Point& at) {
        const auto game = gallery();
        ASSERT_TRUE(game);
        game->mouse_move(at, false);
        game->lb_down(false);
        game->lb_up(false);
    }

    AdventureGameWorld world{{{"belfry", kBelfry}}};
};

TEST_F(AdventureShootBats, TheRopeStartsTheGalleryWhichTakesTheInputAndShowsTheBats) {
    ASSERT_TRUE(handler_in_scene());
    auto& hand = dynamic_cast<wt::WanderTrailSceneInputHandler&>(*scene().input_handler());
    hand.mouse_move(Point(920, 80), false);
    hand.lb_down(false);
    hand.lb_up(false);
    world.step(1);
    const auto game = gallery();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->bats(), (std::set<std::string>{"bat_1", "bat_2"}));
    EXPECT_FALSE(handler_in_scene()) << "the gallery is the only input handler";
    EXPECT_EQ(game->scene_input_handler(), scene().input_handler());
    for (const char* name : {"bat_1", "bat_2"}) {
        const auto bat = scene().find_object(name);
        ASSERT_TRUE(bat) << name;
        EXPECT_TRUE(bat->is_visible()) << name;
        EXPECT_TRUE(boost::dynamic_pointer_cast<wt::Animation3dSceneObjectRenderable>(bat->renderable()))
            << name << " flies as its animation";
    }
    // A shot beside the bats hits nothing.
    game->mouse_move(Point(5, 700), false);
    game->lb_down(false);
    EXPECT_EQ(game->bats().size(), 2u);
    EXPECT_TRUE(game->pending_takes().empty());
}

}  // namespace adventure_shoot_bats_test
