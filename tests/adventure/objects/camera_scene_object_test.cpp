// The find-the-camera task: what it takes out of the scene and the game while it runs, its miss
// clicks and hints, and the find that puts everything back.
#include "adventure/objects/camera_scene_object.h"

#include <gtest/gtest.h>

#include "../scene_fixtures.h"
#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/wander_trail_scene_input_handler.h"
#include "adventure/objects/camera_input_handler.h"
#include "adventure/objects/find_camera_task_renderable.h"
#include "adventure/objects/inventory_game_object.h"
#include "adventure/tasks/necessary_objects_by_name_scene_object.h"
#include "game_base/dialogs/dialog_resources.h"

namespace {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
using scene_test::first_scene_object;
using scene_test::SceneWorld;
using Point = quill::math::Point2<int>;

// Each getter answers with a null pointer, so a dialog can be pushed and become current without an
// image, animation or font on disk. Nothing is handed out, so the release has nothing to do.
class SilentDialogResources : public quill::kestrel_game::gui::DialogResources {
public:
    boost::shared_ptr<Brio::Image> get_image(const std::string&, bool) override { return nullptr; }
    boost::shared_ptr<quill::kestrel::a3d::Animation> get_animation(const std::string&, bool) override {
        return nullptr;
    }
    boost::shared_ptr<Brio::Font> get_font(const std::string&, bool) override { return nullptr; }
    void release_resource(const std::string&, bool) override {}
};

// The hall with a vase at (0, 0), the camera at (50, 50), a find-by-name task and an inventory;
// a miss runs "set_mark missed", the find "set_mark found".
class CameraTaskTest : public ::testing::Test {
protected:
    // The camera is built by its member initialiser, before this body runs, so the limit and time
    // written here only count because the camera reads them after its construction. The limit is a
    // parameter so that a derived fixture can choose it before step() at the end starts the
    // search.
    explicit CameraTaskTest(const std::string& miss_limit = "3") : world({"camera.png", "vase.png", "cover.png"}) {
        const std::string path = SceneWorld::object_path("camera");
        SceneWorld::put_property(path, "miss_clicks_to_hint", miss_limit);
        SceneWorld::put_property(path, "time_to_hint", "2");
        // Each round writes two properties. For the first pair, camera/miss_click_actions gets
        // actions = "set_mark", and its set_mark child gets name = "missed"; sent() later reports
        // that as "set_mark missed".
        for (const auto& [list, mark] : {std::pair{"/miss_click_actions", "missed"}, {"/take_actions", "found"}}) {
            SceneWorld::put_property(path + list, "actions", "set_mark");
            SceneWorld::put_property(path + list + "/set_mark", "name", mark);
        }
        // The inventory has to be in the game before the first update, because that update takes
        // it out and the find has to bring this same object back.
        world.game->add_object(inventory);
        vase->set_position(Point(0, 0));
        camera->set_position(Point(50, 50));
        // Both watchers are connected before step(), since the first update already sends
        // "show_control_layer 0" and a later connection would lose it.
        watch.connect(logic::action_names::take_camera,
                      [this](const logic::BaseAction&) { seen.push_back("take_camera"); });
        // The cast relies on messages of this name being ControlLayerAction objects. The flag is
        // written as a number, so hiding reads "show_control_layer 0" and showing
        // "show_control_layer 1".
        watch.connect(logic::action_names::show_control_layer, [this](const logic::BaseAction& m) {
            seen.push_back("show_control_layer " + std::to_string(static_cast<const logic::ControlLayerAction&>(m).on));
        });
        world.scene->add_object(vase);
        world.scene->add_object(task);
        world.scene->add_object(camera);
        // The search starts on an update, not when the camera is added, so this step lets each
        // test begin with the search under way.
        step();
    }
    // The default of 0.01 s is tiny next to the 2 s of time_to_hint, so a bare step() carries out
    // pending work without bringing on the timed hint.
    void step(float seconds = 0.01f) { world.scene->update(seconds); }
    void click(const Point& at) {
        // The click goes straight to the camera's own handler, past the scene and any dialog. The
        // press carries no position, so the move has to come first. A failed ASSERT here only
        // leaves this helper; the calling test goes on.
        const auto& hand = camera->camera_input_handler();
        ASSERT_TRUE(hand);
        hand->mouse_move(at, false);
        hand->lb_down(false);
    }
    // The custom actions sent since the last call, as "name param".
    std::vector<std::string> sent() {
        std::vector<std::string> out;
        // The cursor is a member and is never set back, so each call returns only what is new and
        // uses it up. Even a check that the list is empty moves past what it read.
        for (; reported < world.log->actions.size(); ++reported) {
            const logic::Action& action = world.log->actions[reported];
            // An action without a "name" parameter is listed by its own name alone, so the lookup
            // must not assume that the parameter is there.
            const auto name = action.params().find("name");
            out.push_back(action.name() + (name == action.params().end() ? "" : " " + name->second));
        }
        return out;
    }
    // A null object counts as out of the scene, so an EXPECT_FALSE on this also passes for a
    // missing object; hold a real pointer where that difference matters.
    bool in_scene(const boost::shared_ptr<logic::BaseSceneObject>& object) const {
        return object && object->scene() == world.scene.get();
    }

    // Members are destroyed in reverse order, so the world, declared first, outlives the objects
    // placed in it and the connections to its dispatcher.
    SceneWorld world;
    boost::shared_ptr<wt::InventoryGameObject> inventory = boost::make_shared<wt::InventoryGameObject>();
    boost::shared_ptr<wt::MaterialSceneObject> vase = boost::make_shared<wt::MaterialSceneObject>("vase", 3);
    boost::shared_ptr<wt::NecessaryObjectsByNameSceneObject> task =
        boost::make_shared<wt::NecessaryObjectsByNameSceneObject>();
    boost::shared_ptr<wt::CameraSceneObject> camera = boost::make_shared<wt::CameraSceneObject>("camera", 5);
    // Takes the address of the dispatcher inside the world's session, so this has to stay declared
    // after the world.
    logic::ActionConnections watch{&world.session.action_dispatcher()};
    std::vector<std::string> seen;
    // Index in the log of the first action that sent() has not returned yet.
    std::size_t reported = 0;
};

TEST_F(CameraTaskTest, TheFirstUpdateTakesTheSceneInteractionOutAndTheFindPutsItBack) {
    // No step is needed here, because the fixture's constructor has already run the first update.
    // The scene's handler, the inventory and the by-name task should all be out, with the camera's
    // own handler in their place.
    const auto scene_hand = first_scene_object<wt::WanderTrailSceneInputHandler>(*world.scene);
    EXPECT_FALSE(scene_hand) << "the scene's input handler is out";
    EXPECT_FALSE(wt::find_inventory_game_object(*world.game));
    EXPECT_FALSE(in_scene(task));
    EXPECT_TRUE(in_scene(camera->camera_input_handler()));
    EXPECT_EQ(seen, (std::vector<std::string>{"show_control_layer 0"}));
    EXPECT_TRUE(camera->task_renderable());

    click(Point(300, 300));
    EXPECT_TRUE(sent().empty()) << "empty space is neither a miss nor a find";
    // The camera stands at (50, 50), so this point is two pixels inside it on both axes. The click
    // marks the camera as taken at once, while putting the scene back waits for the next update.
    click(Point(52, 52));
    EXPECT_TRUE(camera->taken());
    // The pointer is copied before the step, because the update takes this handler out of the
    // scene and the check below still needs the object.
    const auto hand = camera->camera_input_handler();
    step();
    EXPECT_TRUE(first_scene_object<wt::WanderTrailSceneInputHandler>(*world.scene));
    EXPECT_EQ(wt::find_inventory_game_object(*world.game), inventory);
    EXPECT_TRUE(in_scene(task));
    EXPECT_FALSE(in_scene(hand));
    EXPECT_FALSE(in_scene(camera)) << "the task leaves the scene";
    EXPECT_EQ(sent(), (std::vector<std::string>{"set_mark found"}));
    // Only the second entry is new since the start: the find sends take_camera but no
    // "show_control_layer 1", unlike a camera that leaves the scene without being found.
    EXPECT_EQ(seen, (std::vector<std::string>{"show_control_layer 0", "take_camera"}))
        << "after a find the layer is not shown from here";
}

TEST_F(CameraTaskTest, MissesRunTheirActionsUntilTheLimitTheNextHintsAndLaterOnesActAgain) {
    // The vase at (0, 0) is hit each time. With a limit of 3, clicks one to three run the miss
    // actions, the fourth gives the hint in their place, and the fifth runs the miss actions
    // again.
    for (int i = 0; i < 5; ++i) click(Point(2, 2));
    EXPECT_EQ(sent(), (std::vector<std::string>{"set_mark missed", "set_mark missed", "set_mark missed",
                                                "hint_object camera", "set_mark missed"}));
    // Four and not five: the count agrees with the four "set_mark missed" entries, and the click
    // that became the hint adds nothing to it.
    EXPECT_EQ(camera->miss_clicks(), 4u);
    // Five seconds is well past the 2 s limit, so a countdown still running after the hint by
    // count would show up here.
    step(5.0f);
    EXPECT_TRUE(sent().empty()) << "the time gives no second hint";
}

// A limit of zero leaves no miss before the hint, so this covers the lowest edge of the count. It
// has to be a class of its own because the limit is set while the fixture is being built.
class CameraTaskWithoutMissLimitTest : public CameraTaskTest {
protected:
    CameraTaskWithoutMissLimitTest() : CameraTaskTest("0") {}
};

TEST_F(CameraTaskWithoutMissLimitTest, TheFirstMissHints) {
    for (int i = 0; i < 3; ++i) click(Point(2, 2));
    EXPECT_EQ(sent(), (std::vector<std::string>{"hint_object camera", "set_mark missed", "set_mark missed"}));
    // The hint is the first action in the log, so front() is the one that carries the "infinite"
    // parameter.
    const auto& hint = world.log->actions.front();
    EXPECT_EQ(hint.params().at("infinite"), "true");
}

TEST_F(CameraTaskTest, ADialogPausesTheTimeToTheHint) {
    // The dialog's node needs a page count before the push; the rest of what it would load comes
    // back null from SilentDialogResources.
    SceneWorld::put_property("root/scenes/hall/dialogs/welcome", "pages_count", "1");
    world.scene->dialog_manager().push_dialog(boost::make_shared<SilentDialogResources>(), nullptr,
                                              "root/scenes/hall/dialogs/welcome", "hall");
    // This step gives the pushed dialog time to become the current one, and at 1 s it stays below
    // the 2 s limit. The assertion after it keeps the long step from passing for the wrong reason.
    step(1.0f);
    ASSERT_TRUE(world.scene->dialog_manager().current());
    step(5.0f);
    EXPECT_TRUE(sent().empty()) << "no countdown while a dialog shows";
    EXPECT_FALSE(camera->hint_given());
    // A miss still runs its actions, so the dialog holds back the countdown and not the handling
    // of clicks.
    click(Point(2, 2));
    EXPECT_EQ(sent(), (std::vector<std::string>{"set_mark missed"})) << "misses still count";
}

TEST_F(CameraTaskTest, TheTimeGivesTheHintOnce) {
    step(1.0f);
    EXPECT_TRUE(sent().empty());
    step(1.0f);
    EXPECT_EQ(sent(), (std::vector<std::string>{"hint_object camera"}));
    // With a limit of 3 the fourth miss would hint if the time had not done so already. All four
    // have to run the miss actions, which shows that the two ways to a hint share one "given"
    // state.
    for (int i = 0; i < 4; ++i) click(Point(2, 2));
    EXPECT_EQ(sent().size(), 4u);
    // sent() has just used up the new actions, so the last one is read from the log itself.
    EXPECT_EQ(world.log->actions.back().params().at("name"), "missed") << "no second hint by count";
}

TEST_F(CameraTaskTest, ASaveBetweenTheFindAndTheNextUpdateKeepsTheFind) {
    // There is no step after the click, so the record is written while the camera is taken but the
    // scene has not been put back.
    click(Point(52, 52));
    const auto read = scene_test::scene_round_trip(world.scene);
    ASSERT_TRUE(read);
    const auto loaded = first_scene_object<wt::CameraSceneObject>(*read);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->taken());
    EXPECT_TRUE(loaded->initialised());
    // This compares addresses, not contents: a handler that was read as a second copy would fail
    // even with equal fields.
    EXPECT_EQ(loaded->camera_input_handler(), first_scene_object<wt::CameraInputHandler>(*read))
        << "the reference comes back as the scene's own object";
    // The click that finds the camera is not counted as a miss.
    EXPECT_EQ(loaded->miss_clicks(), 0u);
}

// The scene restored from a save made during the search joins the game as a kept scene does:
// through the search and after the find it has one scene input handler, the one it saved.
TEST_F(CameraTaskTest, ASceneRestoredDuringTheSearchKeepsOneSceneInputHandler) {
    // Walks every object in the scene instead of asking for the first match, since a search for
    // the first one could not tell one handler from two.
    const auto handlers = [](const wt::WanderTrailScene& scene) {
        int count = 0;
        for (std::int32_t i = 0; i < scene.object_count(); ++i)
            count +=
                boost::dynamic_pointer_cast<wt::WanderTrailSceneInputHandler>(scene.BaseScene::object_at(i)) ? 1 : 0;
        return count;
    };
    const auto read = scene_test::scene_round_trip(world.scene);
    ASSERT_TRUE(read);
    // The restored scene has resources of its own, so it is given the loader before load_all()
    // asks for the files.
    read->resources()->set_loader(world.loader);
    read->resources()->load_all();
    // The old scene leaves the game before the restored one joins and becomes current, so the two
    // never stand in the game together.
    world.game->remove_object(world.scene.get());
    world.game->add_object(read);
    world.game->set_current_scene(read);
    read->update(0.01f);
    EXPECT_EQ(handlers(*read), 0) << "the search holds the scene's handler out of the scene";
    // The restored scene has its own camera. The fixture's camera member and click() still point
    // at the old one, so the moves and presses below go to the new handler directly.
    const auto camera_again = first_scene_object<wt::CameraSceneObject>(*read);
    ASSERT_TRUE(camera_again && camera_again->camera_input_handler());
    camera_again->camera_input_handler()->mouse_move(Point(52, 52), false);
    camera_again->camera_input_handler()->lb_down(false);
    read->update(0.01f);
    ASSERT_TRUE(camera_again->taken());
    EXPECT_EQ(handlers(*read), 1);
    // One handler is not enough; it also has to be the very object the scene names as its input
    // handler, not a stand-alone copy.
    EXPECT_EQ(first_scene_object<wt::WanderTrailSceneInputHandler>(*read), read->input_handler());
    world.game->remove_object(read.get());
}

TEST_F(CameraTaskTest, LeavingTheSceneBeforeTheFindShowsTheInterfaceAgain) {
    // No step follows: the removal itself has to show the control layer again and drop the task's
    // renderable. No find happened, so nothing else would bring the interface back.
    world.scene->remove_object(camera.get());
    EXPECT_EQ(seen, (std::vector<std::string>{"show_control_layer 0", "show_control_layer 1"}));
    EXPECT_FALSE(camera->task_renderable());
}

TEST_F(CameraTaskTest, AClickOnAnObjectCoveringTheCameraIsAMiss) {
    auto cover = boost::make_shared<wt::MaterialSceneObject>("cover", 9);
    // The cover lies exactly on the camera's place, and its 9 against the camera's 5 puts it on
    // top. The point (52, 52), a find in the other tests, therefore hits the cover first.
    cover->set_position(Point(50, 50));
    world.scene->add_object(cover);
    step();
    click(Point(52, 52));
    EXPECT_FALSE(camera->taken()) << "the topmost object under the pointer is the one clicked";
    EXPECT_EQ(sent(), (std::vector<std::string>{"set_mark missed"}));
}

}  // namespace
