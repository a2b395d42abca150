// The shoot-bats mini-game played through the game with the sample tower's level document: the
// belfry's rope sets the two hanging bats flying (the sample's bat animations), lists them and
// starts the gallery; each bat is shot where its animation now is, flies to its name in the panel and is
// taken, and the last one sets the mark and gives the scene its input back. The test plays the
// screen's share (updating the renderables it shows).
#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <filesystem>

#include "adventure/minigames/shoot_bats/shoot_bats_mini_game_scene_object.h"
#include "adventure/objects/animation3d_scene_object_renderable.h"
#include "adventure/objects/item_by_name_scene_object.h"
#include "adventure/scene_fixtures.h"
#include "adventure/tasks/necessary_objects_by_name_control.h"
#include "adventure/tasks/necessary_objects_by_name_scene_object.h"
#include "adventure_session_fixture.h"
#include "kestrel/gui/fixed_font.h"

namespace adventure_shoot_bats_test {

namespace wt = quill::wander_trail;
using Point = quill::math::Point2<int>;

// The sample's files, as the game's folder holds them.
std::filesystem::path bats_sample(const std::string& relative) {
    return std::filesystem::path(SUNVALE_TEST_DATA) / "../../data" / relative;
}

class AdventureShootBats : public adventure_test::AdventureSession {
protected:
    AdventureShootBats() : AdventureSession({{"tower", ""}}) {
        // The tower with the sample's level document, its rope and hanging bats, and their flight
        // (the animations and their texture, made by the animation tool at build time).
        world.put("xml/levels/tower.xml", adventure_test::sample_file("xml/levels/tower.xml"));
        for (const char* picture : {"rope", "bat_1", "bat_2"})
            adventure_test::solid_picture(world.at(std::string("data/objects/tower/") + picture + ".png"), 24, 120);
        std::filesystem::create_directories(world.at("data/objects/tower/bats"));
        for (const char* file : {"bat_1.a3d", "bat_2.a3d", "bat.png"})
            std::filesystem::copy_file(bats_sample(std::string("data/objects/tower/bats/") + file),
                                       world.at(std::string("data/objects/tower/bats/") + file));
        start_first_scene();
        step(400);  // the monolith's first demonstration
    }

    // The session's game: after a load, the one read from the saved game.
    wt::WanderTrailGame& game() { return dynamic_cast<wt::WanderTrailGame&>(*world.session->game()); }
    wt::WanderTrailScene& scene() { return *game().current_scene(); }
    boost::shared_ptr<wt::ShootBatsMiniGameSceneObject> gallery() {
        return scene_test::first_scene_object<wt::ShootBatsMiniGameSceneObject>(scene());
    }
    bool handler_in_scene() {
        return scene_test::first_scene_object<wt::WanderTrailSceneInputHandler>(scene()) != nullptr;
    }
    void pull_the_rope() {
        auto& hand = dynamic_cast<wt::WanderTrailSceneInputHandler&>(*scene().input_handler());
        hand.mouse_move(Point(612, 70), false);
        hand.lb_down(false);
        hand.lb_up(false);
        step(2);
        lay_out_the_panel();
    }
    // The panel lays the listed names out in a font of 10 x 12, so each has a slot to fly to.
    void lay_out_the_panel() {
        const auto task = scene_test::first_scene_object<wt::NecessaryObjectsByNameSceneObject>(scene());
        if (const auto& names = task ? task->control() : nullptr) {
            names->set_dimensions(quill::math::Dimensions2<int>(400, 40));
            names->set_font(boost::make_shared<kestrel_test::FixedFont>(10, 12, 10));
            names->rebuild();
        }
    }
    // A shot at the middle of the bat's current frame.
    void shoot(const std::string& name) {
        const auto game = gallery();
        ASSERT_TRUE(game);
        const auto bat = scene().find_object(name);
        ASSERT_TRUE(bat) << name;
        const auto drawn = boost::dynamic_pointer_cast<wt::Animation3dSceneObjectRenderable>(bat->renderable());
        ASSERT_TRUE(drawn) << name;
        const auto box = drawn->out_box();
        ASSERT_LT(box.left, box.right) << name << " has a frame to hit";
        game->mouse_move(
            Point(static_cast<int>((box.left + box.right) / 2), static_cast<int>((box.top + box.bottom) / 2)), false);
        game->lb_down(false);
        game->lb_up(false);
    }
};

TEST_F(AdventureShootBats, TheRopeStartsTheGalleryWhichTakesTheInputAndShowsTheBats) {
    ASSERT_TRUE(handler_in_scene());
    pull_the_rope();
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

TEST_F(AdventureShootBats, BothBatsShotFlyToTheirNamesAreTakenAndTheGalleryEnds) {
    pull_the_rope();
    const auto task = scene_test::first_scene_object<wt::NecessaryObjectsByNameSceneObject>(scene());
    ASSERT_TRUE(task);
    for (const char* name : {"bat_1", "bat_2"})
        EXPECT_TRUE(task->find_entry_for(scene().find_object(name).get())) << name << " is on the task list";
    step(30);  // the bats fly a little

    shoot("bat_2");
    const auto game = gallery();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->bats(), (std::set<std::string>{"bat_1"}));
    ASSERT_EQ(game->pending_takes().size(), 1u) << "bat_2 flies to its name";
    EXPECT_FALSE(scene().find_object("bat_2")->is_visible());
    EXPECT_EQ(world.sent("take_object bat_2"), 0) << "not before the flight ends";
    shoot("bat_1");
    EXPECT_TRUE(game->bats().empty());

    step(300);
    EXPECT_EQ(world.sent("take_object bat_1"), 1);
    EXPECT_EQ(world.sent("take_object bat_2"), 1);
    EXPECT_FALSE(scene().find_object("bat_1"));
    EXPECT_FALSE(scene().find_object("bat_2"));
    EXPECT_TRUE(this->game().has_global_mark("bats_shot"));
    EXPECT_FALSE(gallery()) << "nothing left to shoot: the gallery has gone";
    ASSERT_TRUE(handler_in_scene()) << "and the scene has its input handler back";
    EXPECT_EQ(scene_test::first_scene_object<wt::WanderTrailSceneInputHandler>(scene()), scene().input_handler());
}

TEST_F(AdventureShootBats, ABatInFlightWhenTheGameIsSavedIsTakenAfterLoadingAndTheGalleryGoesOn) {
    pull_the_rope();
    shoot("bat_1");
    ASSERT_EQ(gallery()->pending_takes().size(), 1u);
    namespace names = quill::kestrel_game::logic::action_names;
    world.session->action_dispatcher().dispatch(quill::kestrel_game::logic::BaseAction(names::save_game));
    world.session->action_dispatcher().dispatch(quill::kestrel_game::logic::BaseAction(names::load_game));
    world.step(1);
    ASSERT_NE(world.session->game(), world.game) << "the saved game replaced the running one";
    scene().resources()->load_all();
    step(2);
    // Once as the left game's flight ended with it, once by the loaded game at its first update.
    EXPECT_EQ(world.sent("take_object bat_1"), 2);
    EXPECT_FALSE(scene().find_object("bat_1"));
    const auto loaded = gallery();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->bats(), (std::set<std::string>{"bat_2"}));
    EXPECT_TRUE(loaded->pending_takes().empty());
    EXPECT_FALSE(handler_in_scene());

    lay_out_the_panel();
    shoot("bat_2");
    step(300);
    EXPECT_EQ(world.sent("take_object bat_2"), 1);
    EXPECT_TRUE(game().has_global_mark("bats_shot"));
    EXPECT_FALSE(gallery());
    ASSERT_TRUE(handler_in_scene()) << "the saved input handler came back with the gallery's record";
    EXPECT_EQ(scene_test::first_scene_object<wt::WanderTrailSceneInputHandler>(scene()), scene().input_handler());
}

}  // namespace adventure_shoot_bats_test
