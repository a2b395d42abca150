// The adventure game screen: counted shows and freezes of its control layers, loading a scene's
// resources on its worker, the game menu with its result, the keys and the interface panel.
#include "adventure/interface/wander_trail_game_screen.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "../scene_fixtures.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/interface/game_menu_screen.h"
#include "adventure/interface/interface_control.h"
#include "adventure/interface/loading_progress_renderable.h"
#include "adventure/interface/options_screen.h"
#include "adventure/objects/material_scene_object.h"
#include "adventure/objects/scene_resources_object.h"
#include "adventure/tools/create_input_mask_control.h"
#include "framework/widgets/widget_container.h"
#include "game_base/gui/game_app_fixture.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/screen_actions.h"
#include "kestrel/config/config.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/controls/event_receivers.h"
#include "kestrel/gui/controls/events.h"
#include "platform/os/worker_pace.h"

namespace {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
namespace names = logic::action_names;

// Applies the store after the change, so that the new value reaches the switches the screen reads.
void set_debug_value(const char* key, bool on) {
    quill::kestrel::Config& app = quill::kestrel::app_config();
    app.set(key, on);
    app.apply_values();
}

// Holds the resource numbered `hold_at` (1 for the first) until the screen asks its worker to
// stop; the others load at once.
class HeldResourcesLoader : public scene_test::MemoryResourcesLoader {
public:
    // Called on the worker's thread while a load is held. It must be set whenever hold_at is not
    // 0, because calling an empty std::function throws.
    std::function<bool()> stop_requested;
    // Loads are numbered from 1, so 0 holds none of them.
    unsigned int hold_at = 0;
    std::mutex lock;
    std::condition_variable changed;
    // Counts the loads begun, including those made on the test's own thread before the screen
    // starts its worker. Read and written under the lock.
    unsigned int entered = 0;

    // Waits until the worker is inside the held load.
    void wait_until_held() {
        std::unique_lock<std::mutex> guard(lock);
        // The comparison is "at least", so a call that comes after the worker has reached the held
        // load returns at once.
        changed.wait(guard, [this]() { return entered >= hold_at; });
    }

protected:
    void load_image(ResourceData& record) override {
        unsigned int number = 0;
        {
            std::lock_guard<std::mutex> guard(lock);
            // The number is copied while locked, and the lock is released before the wait below.
            // Holding it there would block the test in wait_until_held.
            number = ++entered;
        }
        changed.notify_all();
        // After the stop request the held load still goes on to finish, so the resource counts as
        // loaded.
        if (number == hold_at)
            while (!stop_requested()) std::this_thread::yield();
        MemoryResourcesLoader::load_image(record);
    }
};

class WanderTrailGameScreenTest : public game_gui_test::GameAppTest {
protected:
    void SetUp() override {
        GameAppTest::SetUp();
        // The application made its store afresh: the switches take their defaults.
        quill::kestrel::app_config().apply_values();
        screen_ = std::make_unique<wt::WanderTrailGameScreen>(system());
        connections_ = std::make_unique<logic::ActionConnections>(&session().action_dispatcher());
        // The messages whose order the tests check. Each becomes one line of text, and a layer
        // message adds its number and state, as in "show_control_layer 1 off".
        for (const logic::ActionId* id :
             {&names::start_resources_loading, &names::resources_loaded, &names::show_control_layer,
              &names::want_game_menu, &names::save_game, &names::detach_game, &names::add_renderable})
            connections_->connect(*id, [this](const logic::BaseAction& m) {
                std::string line = m.id.name();
                if (m.id == names::show_control_layer) {
                    const auto& layer = static_cast<const logic::ControlLayerAction&>(m);
                    line += " " + std::to_string(layer.layer) + (layer.on ? " on" : " off");
                }
                lines_.push_back(line);
            });
    }
    void TearDown() override {
        // The connections go first, so nothing is recorded while the screen is destroyed. Both
        // were built on the base fixture's session and system and must be gone before its
        // TearDown.
        connections_.reset();
        screen_.reset();
        // Pictures go before the application whose host they were made under.
        resources_.reset();
        loader_.reset();
        GameAppTest::TearDown();
    }
    // The last argument is 1 or 0. For show_control_layer 1 shows the layer, while for
    // freeze_control_layer 1 freezes it.
    void layer(const logic::ActionId& id, std::int32_t number, std::int32_t on) {
        send(logic::ControlLayerAction(id, number, on));
    }
    // A scene of ten resources of which `loaded` are in.
    boost::shared_ptr<wt::WanderTrailScene> scene_with_resources(unsigned int loaded, unsigned int hold_at) {
        for (int i = 0; i < 10; ++i) folder_.put("pictures/p" + std::to_string(i) + ".png", "");
        loader_ = boost::make_shared<HeldResourcesLoader>();
        loader_->hold_at = hold_at;
        // Reads screen_ when called, not when set, so the screen must live as long as a load is
        // held.
        loader_->stop_requested = [this]() { return screen_->loading_stop_requested(); };
        quill::kestrel_game::ResourcesWalker walker(folder_.at("pictures"));
        walker.walk("", "", "*");
        loader_->load_list(walker);
        resources_ = boost::make_shared<wt::SceneResourcesObject>();
        resources_->set_loader(loader_);
        // Each step loads one resource. With `loaded` 2 and hold_at 4, the test loads numbers 1
        // and 2, and the worker loads 3 and is held in 4.
        for (unsigned int i = 0; i < loaded; ++i) resources_->load_step();
        auto scene = boost::make_shared<wt::WanderTrailScene>("hall");
        scene->add_object(resources_);
        return scene;
    }
    // The control key is passed as state of the input, apart from the key code, as it would be
    // held down at the moment of the press.
    void key(std::int32_t code, bool control = false) {
        quill::kestrel::Input input;
        input.set_key_down(quill::kestrel::KeyboardEvent::kControl, control);
        screen_->on_key(quill::kestrel::KeyPressEvent(input, code, 0));
    }

    std::unique_ptr<wt::WanderTrailGameScreen> screen_;
    std::unique_ptr<logic::ActionConnections> connections_;
    std::vector<std::string> lines_;
    sunvale_test::ScratchFolder folder_;
    // Kept here as well as in the scene, so that a test can still read the counts after the scene
    // is detached.
    boost::shared_ptr<HeldResourcesLoader> loader_;
    boost::shared_ptr<wt::SceneResourcesObject> resources_;
};

TEST_F(WanderTrailGameScreenTest, HidesAndShowsNestAndSoDoFreezes) {
    layer(names::show_control_layer, 1, 0);
    layer(names::show_control_layer, 1, 0);
    // Two hides bring the count to 2 and this show to 1, so the layer stays hidden until the
    // second show brings it to 0.
    layer(names::show_control_layer, 1, 1);
    EXPECT_FALSE(screen_->is_control_layer_visible(1)) << "two hides need two shows";
    EXPECT_FALSE(screen_->controls_0().is_visible());
    layer(names::show_control_layer, 1, 1);
    EXPECT_TRUE(screen_->controls_0().is_visible());

    // The count may go below zero: this show makes it -1, and the hide after it makes it 0, which
    // is still visible.
    layer(names::show_control_layer, 0, 1);
    layer(names::show_control_layer, 0, 0);
    EXPECT_TRUE(screen_->is_control_layer_visible(0)) << "a show before any hide leaves one hide to spare";

    layer(names::freeze_control_layer, 2, 1);
    EXPECT_TRUE(screen_->is_control_layer_frozen(2));
    layer(names::freeze_control_layer, 2, 0);
    EXPECT_FALSE(screen_->is_control_layer_frozen(2));
    layer(names::show_control_layer, 7, 0);
    EXPECT_TRUE(screen_->is_control_layer_visible(7)) << "layers outside 0 to 2 are ignored";
}

TEST_F(WanderTrailGameScreenTest, AFullyLoadedSceneStartsNoLoading) {
    // All ten resources are loaded beforehand, so the worker has nothing to do and no loading
    // messages are due.
    const auto scene = scene_with_resources(10, 0);
    send(logic::ObjectAction(names::attach_scene, scene));
    EXPECT_FALSE(screen_->is_loading());
    EXPECT_TRUE(lines_.empty());
    send(logic::ObjectAction(names::attach_scene, boost::make_shared<wt::WanderTrailScene>("empty")));
    EXPECT_TRUE(lines_.empty()) << "nor does a scene without resources";
}

TEST_F(WanderTrailGameScreenTest, LoadingShowsProgressAndEndsInTheFrameThatSeesTheLastResource) {
    const auto scene = scene_with_resources(4, 0);
    send(logic::ObjectAction(names::attach_scene, scene));
    ASSERT_TRUE(screen_->is_loading());
    ASSERT_TRUE(screen_->progress_renderable());
    // Progress counts what was loaded before the scene arrived: 4 of 10 gives 0.4, not 0.
    EXPECT_FLOAT_EQ(screen_->progress_renderable()->progress(), 0.4f);
    // The progress picture is up and the layer hidden before the start is announced, so a listener
    // to start_resources_loading finds both in place.
    EXPECT_EQ(lines_,
              (std::vector<std::string>{"add_renderable", "show_control_layer 1 off", "start_resources_loading"}));
    EXPECT_FALSE(screen_->is_control_layer_visible(1));
    lines_.clear();
    while (resources_->loaded_count() < 10) std::this_thread::yield();
    // Held by the test, because the screen may let go of it when loading ends, and is_removed is
    // read after that.
    const auto progress = screen_->progress_renderable();
    // The worker finishing does not end the loading. The frame that notices it does, on the test's
    // thread.
    screen_->calculate(0.01f);
    EXPECT_FALSE(screen_->is_loading());
    EXPECT_TRUE(progress->is_removed());
    // The layer returns before resources_loaded is sent, the reverse of the order at the start.
    EXPECT_EQ(lines_, (std::vector<std::string>{"show_control_layer 1 on", "resources_loaded"}));
    EXPECT_TRUE(screen_->is_control_layer_visible(1));
}

TEST_F(WanderTrailGameScreenTest, DetachingMidLoadStopsTheWorkerAfterItsResourceAndSendsNothing) {
    const auto scene = scene_with_resources(2, 4);
    send(logic::ObjectAction(names::attach_scene, scene));
    // Without this wait the detach could come before the worker reaches the fourth resource, and
    // the count below would vary from run to run.
    loader_->wait_until_held();
    lines_.clear();
    // The detach raises the stop request, which frees the held load, and returns after the worker
    // has ended, so the count can be read at once.
    send(logic::ObjectAction(names::detach_scene, scene));
    EXPECT_FALSE(screen_->is_loading());
    EXPECT_EQ(resources_->loaded_count(), 4u) << "the held resource finished, then the worker stopped";
    // The layer hidden at the start must still be shown again, or its hide count would stay
    // uneven. resources_loaded is missing because the load was cut short.
    EXPECT_EQ(lines_, std::vector<std::string>{"show_control_layer 1 on"});
}

// A scenario orders its workers: the first frame after the scene arrives waits for the whole
// load, and a detach waits for it too instead of cutting it short, so how far the load got never
// follows the machine's pace.
TEST_F(WanderTrailGameScreenTest, InAScenarioTheLoadEndsInTheFirstFrameAndIsNeverCutShort) {
    platform::os::set_workers_ordered(true);
    // The pause slows the worker, so a frame or a detach that failed to wait would be likely to
    // find fewer than ten resources loaded.
    platform::os::set_worker_pause_ms(2);
    // The first pass ends the load with a frame, the second with a detach. Both must give the same
    // count and the same messages, including resources_loaded, which a detach in the middle of an
    // unordered load does not send.
    for (const bool detach : {false, true}) {
        const auto scene = scene_with_resources(2, 0);
        send(logic::ObjectAction(names::attach_scene, scene));
        ASSERT_TRUE(screen_->is_loading());
        lines_.clear();
        if (detach) send(logic::ObjectAction(names::detach_scene, scene));
        else screen_->calculate(0.01f);
        EXPECT_FALSE(screen_->is_loading()) << detach;
        EXPECT_EQ(resources_->loaded_count(), 10u) << detach;
        EXPECT_EQ(lines_, (std::vector<std::string>{"show_control_layer 1 on", "resources_loaded"})) << detach;
    }
    // These settings belong to the process and not to the screen, so they are put back for the
    // tests that follow.
    platform::os::set_worker_pause_ms(0);
    platform::os::set_workers_ordered(false);
}

TEST_F(WanderTrailGameScreenTest, AResourceThatNeverLoadsDoesNotHangTheStop) {
    // With no time allowed, the detach gives up on the stuck worker at once instead of making the
    // test wait.
    wt::WanderTrailGameScreen::set_loading_stop_timeout(std::chrono::milliseconds(0));
    bool release = false;
    std::mutex release_lock;
    const auto scene = scene_with_resources(0, 3);
    // Replaces the usual condition before the worker starts, so the held load ignores the screen's
    // stop request and lasts until the test releases it. The flag and its lock are locals, so the
    // test must not end while the load still reads them.
    loader_->stop_requested = [&release, &release_lock]() {
        std::lock_guard<std::mutex> guard(release_lock);
        return release;
    };
    send(logic::ObjectAction(names::attach_scene, scene));
    loader_->wait_until_held();
    // Returns while the third load is still held. The screen counts as no longer loading although
    // its worker is alive.
    send(logic::ObjectAction(names::detach_scene, scene));
    EXPECT_FALSE(screen_->is_loading()) << "given up on";
    // The timeout is static and shared by all screens, so a long one is set again before other
    // tests depend on it.
    wt::WanderTrailGameScreen::set_loading_stop_timeout(std::chrono::milliseconds(30000));
    {
        std::lock_guard<std::mutex> guard(release_lock);
        release = true;
    }
    // The worker ends on its own once the load returns (it was told to stop).
    while (resources_->loaded_count() < 3) std::this_thread::yield();
    // The late end of an abandoned worker must not be announced as a finished load.
    EXPECT_EQ(std::count(lines_.begin(), lines_.end(), "resources_loaded"), 0);
}

TEST_F(WanderTrailGameScreenTest, EscapeAsksForTheMenuWithoutCheatsAndNoKeyWorksWhileLoading) {
    set_debug_value("debug/@cheat_enabled", false);
    // Code 83 is the S key and 27 is Escape. With cheats off the first sends nothing, so Escape's
    // request stands alone in the list.
    key(83);
    key(27);
    EXPECT_EQ(lines_, std::vector<std::string>{"want_game_menu"}) << "S is a cheat key";
    ASSERT_TRUE(screen_->game_menu());

    // The first resource is held, so the loading cannot end before the key press below is checked.
    const auto scene = scene_with_resources(0, 1);
    loader_->stop_requested = [this]() { return screen_->loading_stop_requested(); };
    send(logic::ObjectAction(names::attach_scene, scene));
    lines_.clear();
    key(27);
    EXPECT_TRUE(lines_.empty());
    // Frees the held worker, so the load is over before TearDown destroys the screen.
    send(logic::ObjectAction(names::detach_scene, scene));
}

TEST_F(WanderTrailGameScreenTest, CheatKeysReadControlAtThePress) {
    set_debug_value("debug/@cheat_enabled", true);
    std::vector<std::int32_t> flags;
    connections_->connect(names::restart_current_scene, [&flags](const logic::BaseAction& m) {
        flags.push_back(static_cast<const logic::FlagAction&>(m).flag);
    });
    // The same key twice, first without and then with Control, gives the flags 0 and 1. That shows
    // the state is taken from each press and not remembered.
    key(82);
    key(82, true);
    key(83);
    set_debug_value("debug/@cheat_enabled", false);
    EXPECT_EQ(flags, (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(std::count(lines_.begin(), lines_.end(), "save_game"), 1);
}

TEST_F(WanderTrailGameScreenTest, LosingTheFocusOpensOneMenuUnlessSwitchedOff) {
    send(logic::BaseAction(names::app_lost_focus));
    const auto first = screen_->game_menu();
    ASSERT_TRUE(first);
    // The menu is already open at this second loss, and comparing the pointers shows that it was
    // kept and not replaced.
    send(logic::BaseAction(names::app_lost_focus));
    EXPECT_EQ(screen_->game_menu(), first) << "no second menu";
    // The menu was left without a choice, so regaining the focus just drops it.
    screen_->on_focus_gained();
    EXPECT_FALSE(screen_->game_menu());

    set_debug_value("debug/@pause_on_lost_focus", false);
    send(logic::BaseAction(names::app_lost_focus));
    // Switched back on as soon as the message has been sent. The check after it reads what that
    // message did.
    set_debug_value("debug/@pause_on_lost_focus", true);
    EXPECT_FALSE(screen_->game_menu());
}

TEST_F(WanderTrailGameScreenTest, TheMenuResultOpensOptionsOrSavesBeforeTheGameEnds) {
    attach_game(true);
    screen_->show_game_menu();
    // The choice is merely stored in the menu. The screen acts on it when it regains the focus,
    // which is why each choice here is followed by on_focus_gained.
    screen_->game_menu()->choose(wt::GameMenuScreen::kOptions);
    screen_->on_focus_gained();
    ASSERT_TRUE(screen_->options_screen());
    EXPECT_FALSE(screen_->game_menu());
    screen_->on_focus_gained();
    EXPECT_FALSE(screen_->options_screen()) << "back from the options, no menu again";
    EXPECT_FALSE(screen_->game_menu());

    lines_.clear();
    screen_->show_game_menu();
    screen_->game_menu()->choose(wt::GameMenuScreen::kSaveAndExit);
    screen_->on_focus_gained();
    // The save must come before the detach, since afterwards the session has no game left to save.
    EXPECT_EQ(lines_, (std::vector<std::string>{"save_game", "detach_game"}));
    EXPECT_FALSE(session().game());
}

TEST_F(WanderTrailGameScreenTest, TheGamesPanelSendsOneMenuRequestPerClick) {
    attach_game(true);
    auto* panel = dynamic_cast<wt::InterfaceControl*>(screen_->interface_control().get());
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->menu_button());
    panel->menu_button()->set_dimensions({40, 40});
    Brio::WidgetContainer window;
    // The panel is taken out of the screen and put alone into a small window, so the events below
    // reach it without the other controls taking part.
    panel->detach_from_parent();
    window.AddWidget(panel->impl());
    quill::kestrel::Input input;
    // Inside the button's 40 by 40 size set above.
    input.set_position(quill::math::Point2<int>(10, 10));
    lines_.clear();
    quill::kestrel::deliver_event(window, quill::kestrel::SelectPressEvent(input));
    quill::kestrel::deliver_event(window, quill::kestrel::SelectReleaseEvent(input));
    // The window is a local and goes at the end of the test, while the panel is used further on,
    // so the panel is taken out first.
    window.RemoveWidget(panel->impl());
    EXPECT_EQ(lines_, std::vector<std::string>{"want_game_menu"});

    const auto old_button = panel->menu_button();
    // Setting the same game is not skipped as a repeat: the panel rebuilds its button.
    panel->set_game(panel->game());
    EXPECT_NE(panel->menu_button(), old_button) << "a new button for the game set again";
    session().detach_game();
    EXPECT_FALSE(screen_->interface_control());
}

}  // namespace

namespace {

TEST_F(WanderTrailGameScreenTest, MenuThenOptionsThenBackKeepsThePauseCountEven) {
    attach_game(true);
    system().push_screen(screen_.get());
    // A frame follows each change of screens in this test, and the pause count is read after it.
    system().calculate(0.01f);
    screen_->show_game_menu();
    system().calculate(0.01f);
    EXPECT_EQ(system().pause_count(), 1) << "the menu on top pauses the game";
    screen_->game_menu()->choose(wt::GameMenuScreen::kOptions);
    system().calculate(0.01f);
    ASSERT_TRUE(screen_->options_screen());
    // The frame before opened the options in place of the menu. One more lets the pause count
    // settle: the menu's 1 is taken back and the options add nothing.
    system().calculate(0.01f);
    EXPECT_EQ(system().pause_count(), 0) << "the options do not pause";
    screen_->options_screen()->on_cancel();
    system().calculate(0.01f);
    EXPECT_FALSE(screen_->options_screen());
    // Each pause must be matched by one release on the whole way from menu to options and back. A
    // count left at 1 would keep the game paused with its own screen on top.
    EXPECT_EQ(system().pause_count(), 0);
    EXPECT_EQ(system().top_screen(), screen_.get());
}

TEST_F(WanderTrailGameScreenTest, TheMaskToolIsAttachedOnItsMessageAndReleasedOnceDone) {
    // Supplies a scene for the lamp to belong to. The message itself goes through the fixture's
    // session, which is the one the screen listens to.
    scene_test::SceneWorld world;
    auto lamp = boost::make_shared<wt::MaterialSceneObject>("lamp", 3);
    world.scene->add_object(lamp);
    send(logic::ObjectAction(names::create_input_mask, lamp));
    ASSERT_TRUE(screen_->input_mask_tool());
    EXPECT_EQ(screen_->input_mask_tool()->parent(), &screen_->render_layer_1()) << "the top control layer, 2";
    // The tool is marked as done here, and the screen lets go of it in its next frame.
    screen_->input_mask_tool()->finish();
    screen_->calculate(0.01f);
    EXPECT_FALSE(screen_->input_mask_tool());
}

}  // namespace
