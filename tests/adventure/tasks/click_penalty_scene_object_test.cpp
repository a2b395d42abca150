// The miss-click penalty: misses counted and forgiven, the lock with its fog and hidden cursor,
// exits that are never misses, the scene change that ends it, and no penalty without a fog.
#include "adventure/tasks/click_penalty_scene_object.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include "../scene_fixtures.h"
#include "a3d_writer.h"
#include "adventure/core/scene_paths.h"
#include "adventure/core/wander_trail_scene_input_handler.h"
#include "adventure/objects/game_difficult_rules.h"
#include "adventure/objects/item_by_type_scene_object.h"
#include "adventure/tasks/necessary_objects_by_type_scene_object.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_builders.h"
#include "kestrel/data_folder.h"
#include "kestrel/properties/property_managers.h"

namespace {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
using scene_test::SceneWorld;

// Puts a click penalty into a scene with one listed coin and feeds it presses as lb_down messages.
// A press on nothing is a miss and a press on the coin takes one off; at the limit the penalty
// adds a fog, locks the input handler and hides the cursor. The fog's end or a change of scene
// undoes this. The effects are read from the penalty's counters, the handler's lock count, the
// world's log and the recorded cursor messages.
class Penalty : public ::testing::Test {
protected:
    // Whether the fog exists is settled here, before the resources are listed and loaded: the
    // animation file must be in the data folder by then to be found.
    explicit Penalty(bool fog = true) {
        if (fog) {
            quill::kestrel::a3d::Animation animation;
            animation.objects().push_back(a3d_test::quad_object(0, 0, 4, 4));
            data.write(wt::screen_node_path("data/gui/game/click_penalty_overed_fog") + ".a3d",
                       a3d_writer::animation_file(animation));
        }
        resources->build_lists();
        resources->load_all();
        world.session.set_resources(resources);
        // The coin's type is written before the coin enters the scene, and the action below names
        // the same type. That makes the coin a listed object, which press(coin) relies on.
        SceneWorld::put_property(SceneWorld::object_path("coin"), "type_name", "coin");
        world.scene->add_object(coin);
        world.scene->add_object(by_type);
        world.scene->add_object(penalty);
        logic::Action started("items_by_type_task");
        started.set_param("name", "coin");
        world.session.action_dispatcher().dispatch(logic::ActionMessage(started));
        // Connected last, so cursor messages sent during the set-up are not recorded.
        cursors.connect(logic::action_names::set_cursor, [this](const logic::BaseAction& m) {
            cursor_lines.push_back(static_cast<const logic::SetCursorAction&>(m).cursor);
        });
    }
    // Runs before the members are destroyed, so the session lets go of the resources while they
    // still exist.
    ~Penalty() override { world.session.set_resources({}); }

    wt::WanderTrailSceneInputHandler& handler() {
        return *scene_test::first_scene_object<wt::WanderTrailSceneInputHandler>(*world.scene);
    }
    void press(const boost::shared_ptr<logic::BaseObject>& object = nullptr) {
        world.session.action_dispatcher().dispatch(logic::ObjectAction(logic::action_names::lb_down, object));
    }
    // Counts what was added to the log, not what is still showing, so a fog that has played out
    // stays in the number.
    int fogs() const {
        int count = 0;
        for (const auto& added : world.log->added) count += added.kind == 2 ? 1 : 0;
        return count;
    }

    // Declared first, so the folder exists before the resources that read from it are made and
    // outlasts them.
    kestrel_test::DataFolder data;
    boost::shared_ptr<quill::kestrel_game::GameResources> resources =
        boost::make_shared<quill::kestrel_game::GameResources>("data", "data_en", "fonts", "gui", "none");
    SceneWorld world{{"coin.png"}};
    boost::shared_ptr<wt::ItemByTypeSceneObject> coin = boost::make_shared<wt::ItemByTypeSceneObject>("coin", 1);
    boost::shared_ptr<wt::NecessaryObjectsByTypeSceneObject> by_type =
        boost::make_shared<wt::NecessaryObjectsByTypeSceneObject>();
    boost::shared_ptr<wt::ClickPenaltySceneObject> penalty = boost::make_shared<wt::ClickPenaltySceneObject>();
    // Must come after world, whose dispatcher it points to: members are destroyed in reverse
    // order, so the connections end first.
    logic::ActionConnections cursors{&world.session.action_dispatcher()};
    std::vector<std::string> cursor_lines;
};

// The same scene with no fog animation in the data folder.
class PenaltyWithoutFog : public Penalty {
protected:
    PenaltyWithoutFog() : Penalty(false) {}
};

TEST_F(Penalty, FiveMissesLockTheInputHideTheCursorAndAddTheFogUntilItHasPlayed) {
    // The limit is five: four misses are still just counted, and the fifth starts the penalty and
    // sets the count back to 0.
    for (int i = 0; i < 4; ++i) press();
    EXPECT_EQ(penalty->miss_clicks(), 4u);
    EXPECT_FALSE(penalty->penalty_running());
    press();
    EXPECT_TRUE(penalty->penalty_running());
    EXPECT_EQ(penalty->miss_clicks(), 0u);
    EXPECT_EQ(handler().input_lock_count(), 1);
    EXPECT_EQ(cursor_lines, std::vector<std::string>{"none"});
    EXPECT_EQ(fogs(), 1);
    // Five more presses would be enough for another penalty if misses were counted while one runs.
    for (int i = 0; i < 5; ++i) press();
    EXPECT_EQ(fogs(), 1) << "no second penalty while one runs";

    // The fog is stepped by hand past its end. The scene's update then notices this and lifts the
    // lock.
    world.log->added.back().renderable->update(0.01f);
    world.scene->update(0.01f);
    EXPECT_FALSE(penalty->penalty_running());
    EXPECT_EQ(handler().input_lock_count(), 0);
    EXPECT_EQ(cursor_lines, (std::vector<std::string>{"none", "normal"}));
}

TEST_F(Penalty, AListedObjectLowersTheCountAndQuietTimeTakesOneOffEveryFiveSeconds) {
    press();
    press();
    press(coin);
    EXPECT_EQ(penalty->miss_clicks(), 1u);
    press();
    // 499 steps of 0.01 make 4.99 seconds, just short of the five, so both misses stand. The 0.02
    // below passes the mark and takes one off.
    for (int i = 0; i < 499; ++i) world.scene->update(0.01f);
    EXPECT_EQ(penalty->miss_clicks(), 2u);
    world.scene->update(0.02f);
    EXPECT_EQ(penalty->miss_clicks(), 1u);
    for (int i = 0; i < 501; ++i) world.scene->update(0.01f);
    EXPECT_EQ(penalty->miss_clicks(), 0u);
}

TEST_F(Penalty, APressInsideAnExitIsNeverAMiss) {
    const std::string exits = "root/scenes/hall/params/exit_rects";
    SceneWorld::put_property(exits + "/stairs", "position", "500; 500");
    SceneWorld::put_property(exits + "/stairs", "dimensions", "100; 100");
    SceneWorld::put_property(exits + "/stairs", "exit_to_scene", "cellar");
    // The exit counts through this list of names; its own properties sit under the name "stairs".
    // They span 500 to 600 on both axes, so (550, 550) is inside and (10, 10) is outside.
    SceneWorld::put_property(exits, "rects", "stairs");
    handler().mouse_move({550, 550}, false);
    press();
    press();
    EXPECT_EQ(penalty->miss_clicks(), 0u);
    handler().mouse_move({10, 10}, false);
    press();
    EXPECT_EQ(penalty->miss_clicks(), 1u);
}

TEST_F(Penalty, AChangeOfSceneEndsThePenaltyAtOnce) {
    for (int i = 0; i < 5; ++i) press();
    ASSERT_TRUE(penalty->penalty_running());
    // The fog is fetched while the penalty runs, so that its removal can be checked afterwards.
    const auto fog = penalty->penalty_renderable();
    // No update follows before the checks: the message itself has to end the penalty.
    world.session.action_dispatcher().dispatch(logic::ActionMessage(logic::Action("change_scene")));
    EXPECT_FALSE(penalty->penalty_running());
    EXPECT_TRUE(fog->is_removed());
    EXPECT_EQ(handler().input_lock_count(), 0);
    EXPECT_EQ(cursor_lines.back(), "normal");
}

TEST_F(Penalty, TheExpertLevelReadsItsOwnSettings) {
    SceneWorld::put_property("root/common/click_penalty_expert", "max_miss_clicks", "2",
                             quill::kestrel::kCommonPropertyManagerId);
    world.game->set_difficult_rules(boost::make_shared<wt::WTGameDifficultRules>(1));
    // The limit is read when the penalty is attached. It was first attached under the old rules,
    // so it has to leave and come back to pick up the limit of 2.
    world.scene->remove_object(penalty.get());
    world.scene->add_object(penalty);
    EXPECT_EQ(penalty->max_miss_clicks(), 2u);
    press();
    press();
    EXPECT_TRUE(penalty->penalty_running());
}

// A game loaded during the camera search attaches the penalty while the search holds the input
// handler and the find tasks out of the scene; once they are back, listed items are no misses
// and a penalty still locks the handler.
TEST_F(Penalty, TheHandlerAndTasksOutOfTheSceneWhenItAttachesCountOnceBack) {
    // Keeps the handler alive while it is out of the scene, where handler() could not find it.
    const auto input = scene_test::first_scene_object<wt::WanderTrailSceneInputHandler>(*world.scene);
    ASSERT_TRUE(input);
    world.scene->remove_object(penalty.get());
    world.scene->remove_object(input.get());
    world.scene->remove_object(by_type.get());
    // The penalty goes in first on purpose: a search for the handler and the task made just at
    // this moment would find neither.
    world.scene->add_object(penalty);
    world.scene->add_object(input);
    world.scene->add_object(by_type);
    press();
    press(coin);
    EXPECT_EQ(penalty->miss_clicks(), 0u) << "the listed coin forgives the miss";
    for (int i = 0; i < 5; ++i) press();
    EXPECT_TRUE(penalty->penalty_running());
    EXPECT_EQ(input->input_lock_count(), 1);
    world.session.action_dispatcher().dispatch(logic::ActionMessage(logic::Action("change_scene")));
    EXPECT_EQ(input->input_lock_count(), 0);
}

TEST_F(PenaltyWithoutFog, NoFogNoLock) {
    // The fifth miss reaches the limit, but there is no fog to add. A lock taken here would have
    // no fog whose end could lift it.
    for (int i = 0; i < 5; ++i) press();
    EXPECT_FALSE(penalty->penalty_running());
    EXPECT_EQ(penalty->miss_clicks(), 0u) << "the count still starts again";
    EXPECT_EQ(handler().input_lock_count(), 0);
    EXPECT_TRUE(cursor_lines.empty());
}

}  // namespace
