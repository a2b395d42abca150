// The hidden-object mini-game's loading screen: how long it stays, what a resumed game skips, a
// start that fails, and the farm's start, suspension and resumption of a mini-game by its name;
// the menu of the mini-game's screen: one for each way of asking, none over it when the focus goes,
// and again once it is closed.
#include "farm/minigames/hidden_object/loading_hidden_mini_game_screen.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <sys/resource.h>

#include <atomic>
#include <functional>
#include <thread>

#include "farm/app/farm_app_fixture.h"
#include "farm/minigames/hidden_object/hidden_mini_game_controls.h"
#include "farm/minigames/hidden_object/hidden_mini_game_game.h"
#include "farm/minigames/hidden_object/hidden_mini_game_screen.h"
#include "farm/rules/game_views.h"
#include "farm/screens/front_end/game_menu_screen.h"
#include "game_base/gui/button_with_spots.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/screen_actions.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "platform/os/worker_pace.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

namespace farm_app_test {
namespace {

using sun_vale::HiddenMiniGameGame;
using sun_vale::LoadingHiddenMiniGameScreen;

// What a test sees of a screen that the stack owns and destroys.
struct Seen {
    float closed_at = -1;
    bool handed_over = false;
    bool failed = false;
    std::atomic<bool> release{false};
};

// A loading screen whose worker ends when the test lets it.
class HeldLoadingScreen : public LoadingHiddenMiniGameScreen {
public:
    HeldLoadingScreen(sun_vale::GameSession& session, sun_vale::Game& farm, const std::string& name,
                      const boost::shared_ptr<HiddenMiniGameGame>& suspended, Seen& seen)
        : LoadingHiddenMiniGameScreen(session, farm, name, suspended, DeferWorker{}), seen_(seen) {
        start_worker();
    }
    ~HeldLoadingScreen() override {
        seen_.release = true;
        seen_.handed_over = handed_over();
        seen_.failed = failed();
    }
    void on_focus_lost() override {
        if (seen_.closed_at < 0) seen_.closed_at = elapsed();
        LoadingHiddenMiniGameScreen::on_focus_lost();
    }

protected:
    void load_in_background() override {
        while (!seen_.release) std::this_thread::yield();
    }

private:
    Seen& seen_;
};

class TownScreen : public quill::kestrel::BasicScreen {
public:
    explicit TownScreen(quill::kestrel::ScreenSystem& system) : BasicScreen(system, "") { set_name("town_screen"); }
};

class LoadingHiddenMiniGame : public FarmAppTest {
protected:
    LoadingHiddenMiniGame() {
        // As the program does at start: the lost-focus menu reads "debug/@pause_on_lost_focus",
        // which reads false until the configuration is applied.
        app->keep_configuration_in_memory();
        app->load_configuration();
        log_in(u"Ann");
        session().saved_games()->new_game("adventure");
        system().push_owned_screen(std::make_unique<TownScreen>(system()));
        step();
    }
    ~LoadingHiddenMiniGame() override {
        quill::kestrel_game::logic::BaseGameSession& base = session();
        if (base.game()) base.detach_game();
        system().pop_all_screens();
        step();
    }
    static void set_deny(float seconds) {
        quill::kestrel::PropertyManagers* managers = quill::kestrel::property_managers();
        ASSERT_TRUE(managers);
        // Starting a game drops the test's common document.
        if (!managers->find_manager(quill::kestrel::kCommonPropertyManagerId))
            managers->create_manager(quill::kestrel::kCommonPropertyManagerId, "");
        quill::kestrel::KestrelPropertyHolder holder("root/mini_games/hidden_object_1", true);
        ASSERT_TRUE(holder.node());
        holder.get_string("deny_skip_anim", std::to_string(seconds));
        holder.node()->own_property("deny_skip_anim")->set_value(std::to_string(seconds));
    }
    // A frame of the screen system; a loading screen on top whose worker may end has it end first.
    // The frames never wait for the worker, so the test decides when it is done: the time is the
    // test's, not the machine's.
    void frame(float seconds, bool worker_may_end = true) {
        if (const auto* loading = dynamic_cast<const LoadingHiddenMiniGameScreen*>(system().top_screen()))
            while (worker_may_end && !loading->worker_done()) std::this_thread::yield();
        system().calculate(seconds);
    }
    // Frames of 0.1 s until the screen has gone, the worker let go once `work` seconds passed;
    // the seconds the screen was up.
    float run(Seen& seen, float work, const boost::shared_ptr<HiddenMiniGameGame>& suspended) {
        system().push_owned_screen(
            std::make_unique<HeldLoadingScreen>(session(), *game(), "hidden_object_1", suspended, seen));
        step();
        for (int count = 0; count < 200 && seen.closed_at < 0; ++count) {
            if (static_cast<float>(count) * 0.1f >= work) seen.release = true;
            frame(0.1f, seen.release);
        }
        step(2);
        return seen.closed_at;
    }
    // A suspended "hidden_object_1" handed over by the loading screen: the mini-game's screen.
    sun_vale::HiddenMiniGameScreen* play_suspended_game() {
        Seen seen;
        kept_game_ = boost::make_shared<HiddenMiniGameGame>();
        kept_game_->set_name("hidden_object_1");
        run(seen, 0.0f, kept_game_);
        EXPECT_TRUE(seen.handed_over);
        return dynamic_cast<sun_vale::HiddenMiniGameScreen*>(system().game_screen().get());
    }
    // The farm's game menus on the stack.
    int menus() {
        int count = 0;
        for (const auto* entry : system().stack())
            count += dynamic_cast<const sun_vale::GameMenuScreen*>(entry) ? 1 : 0;
        return count;
    }
    void lose_focus() {
        session().action_dispatcher().dispatch(
            quill::kestrel_game::logic::BaseAction(quill::kestrel_game::logic::action_names::app_lost_focus));
    }

    boost::shared_ptr<HiddenMiniGameGame> kept_game_;
};

TEST_F(LoadingHiddenMiniGame, TheScreenStaysForDenySkipAnimOrUntilTheWorkerEnds) {
    set_deny(3.0f);
    struct Case {
        float work;
        float low, high;
    };
    for (const Case c : {Case{1.0f, 3.0f, 3.35f}, Case{5.0f, 5.0f, 5.35f}}) {
        Seen seen;
        const auto suspended = boost::make_shared<HiddenMiniGameGame>();
        const float up = run(seen, c.work, suspended);
        EXPECT_GT(up, c.low) << c.work;
        EXPECT_LT(up, c.high) << c.work;
        quill::kestrel_game::logic::BaseGameSession& base = session();
        base.detach_game();
    }
}

// The frames poll the worker without waiting on it: a step that slept would give up the
// processor, which the thread's count of voluntary switches shows (no clock is read).
TEST_F(LoadingHiddenMiniGame, AFrameDoesNotWaitForTheWorker) {
    const auto voluntary_switches = [] {
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        return usage.ru_nvcsw;
    };
    Seen seen;
    HeldLoadingScreen screen(session(), *game(), "hidden_object_1", boost::make_shared<HiddenMiniGameGame>(), seen);
    const long before = voluntary_switches();
    for (int frame = 0; frame < 100; ++frame) screen.calculate(0.01f);
    EXPECT_LT(voluntary_switches() - before, 20) << "100 frames while the worker loads";
    EXPECT_FALSE(screen.prepared());
    seen.release = true;
}

// A recorded scenario orders its workers: the screen's load ends with its making, so the steps
// of a scenario never depend on a worker's pace.
TEST_F(LoadingHiddenMiniGame, InARecordedScenarioTheLoadEndsWithTheScreensMaking) {
    platform::os::set_workers_ordered(true);
    LoadingHiddenMiniGameScreen screen(session(), *game(), "hidden_object_1", boost::make_shared<HiddenMiniGameGame>());
    platform::os::set_workers_ordered(false);
    EXPECT_TRUE(screen.worker_done());
    screen.calculate(0.01f);
    EXPECT_TRUE(screen.prepared());
}

TEST_F(LoadingHiddenMiniGame, AResumedGameOnlyLoadsAndIsHandedOverAsItWas) {
    Seen seen;
    const auto suspended = boost::make_shared<HiddenMiniGameGame>();
    suspended->set_name("hidden_object_1");
    suspended->set_skipped();
    run(seen, 0.0f, suspended);
    EXPECT_TRUE(seen.handed_over);
    quill::kestrel_game::logic::BaseGameSession& base = session();
    EXPECT_EQ(base.game(), suspended);
    EXPECT_TRUE(base.resources()) << "the loaded set is the session's";
    EXPECT_EQ(suspended->scenario_path(), "") << "no scenario opened for a resumed game";
    EXPECT_TRUE(dynamic_cast<sun_vale::HiddenMiniGameScreen*>(system().game_screen().get()));
}

TEST_F(LoadingHiddenMiniGame, AStartSceneThatCannotBeMadeStopsTheHandOver) {
    Seen seen;
    run(seen, 0.0f, nullptr);
    EXPECT_TRUE(seen.failed) << "these documents have no scenario";
    EXPECT_FALSE(seen.handed_over);
    quill::kestrel_game::logic::BaseGameSession& base = session();
    EXPECT_FALSE(base.game());
}

TEST_F(LoadingHiddenMiniGame, ANumberedMiniGameIsSuspendedAndResumedUnderItsFullName) {
    quill::kestrel_game::logic::BaseGameSession& base = session();
    const auto frames = [this] {
        for (int count = 0; count < 20; ++count) frame(0.1f);
    };
    game()->set_pending_mini_game("hidden_object_12");
    game()->update(0.01f);
    EXPECT_EQ(game()->pending_mini_game(), "");
    EXPECT_EQ(game()->current_hidden_scene(), "hidden_object_12");
    frames();
    EXPECT_FALSE(base.game()) << "a new game without a scenario does not start";

    // Playing it, then leaving it for later.
    const auto playing = boost::make_shared<HiddenMiniGameGame>();
    playing->set_name("hidden_object_12");
    base.set_game(playing, true);
    game()->attach_hidden_game();
    base.action_dispatcher().dispatch(
        quill::kestrel_game::logic::ActionMessage(quill::kestrel_game::logic::Action("exit_to_sv")));
    game()->update(0.01f);
    EXPECT_FALSE(base.game());
    ASSERT_EQ(game()->saved_hidden_games().count("hidden_object_12"), 1u);

    game()->set_pending_mini_game("hidden_object_12");
    game()->update(0.01f);
    frames();
    EXPECT_EQ(base.game(), playing) << "resumed, not made anew";
    EXPECT_EQ(game()->saved_hidden_games().count("hidden_object_12"), 0u);
}

TEST_F(LoadingHiddenMiniGame, ACompletedMiniGameIsNoLongerTheOneBeingPlayed) {
    quill::kestrel_game::logic::BaseGameSession& base = session();
    game()->set_pending_mini_game("hidden_object_12");
    game()->update(0.01f);
    for (int count = 0; count < 20; ++count) frame(0.1f);
    ASSERT_EQ(game()->current_hidden_scene(), "hidden_object_12");
    const auto playing = boost::make_shared<HiddenMiniGameGame>();
    playing->set_name("hidden_object_12");
    base.set_game(playing, true);
    game()->attach_hidden_game();
    // As the adventure ends a game: the session lets it go, then hears that it is complete.
    base.detach_game();
    base.action_dispatcher().dispatch(quill::kestrel_game::logic::ScenarioCompleteAction(1.0f, nullptr, playing));
    EXPECT_EQ(game()->current_hidden_scene(), "");
    EXPECT_EQ(game()->saved_hidden_games().count("hidden_object_12"), 0u) << "a finished game is not kept";
}

TEST_F(LoadingHiddenMiniGame, LosingTheFocusPushesNoSecondMenuOverTheMiniGamesMenu) {
    auto* screen = play_suspended_game();
    ASSERT_TRUE(screen);

    screen->show_game_menu();
    step();
    ASSERT_EQ(menus(), 1);
    lose_focus();
    step();
    EXPECT_EQ(menus(), 1) << "no second menu over the open one";
}

TEST_F(LoadingHiddenMiniGame, AClosedMenuOpensAgainWhenTheFocusGoes) {
    auto* screen = play_suspended_game();
    ASSERT_TRUE(screen);

    screen->show_game_menu();
    step();
    ASSERT_EQ(menus(), 1);
    lose_focus();
    step();
    EXPECT_EQ(menus(), 1) << "no second menu over the open one";

    auto* menu = dynamic_cast<sun_vale::GameMenuScreen*>(system().top_screen());
    ASSERT_TRUE(menu);
    menu->on_escape();
    step();
    ASSERT_EQ(menus(), 0);
    lose_focus();
    step();
    EXPECT_EQ(menus(), 1) << "closed, the menu opens again when the focus goes";
}

// Escape, the strip's menu button and the focus loss each open one menu, again after it was
// closed, and losing the focus over it adds none; Escape on the menu gives the mini-game back.
TEST_F(LoadingHiddenMiniGame, EachWayOpensOneMenuAndClosingItReturnsToTheGame) {
    auto* screen = play_suspended_game();
    ASSERT_TRUE(screen);
    auto* strip = dynamic_cast<sun_vale::HiddenMiniGameInterfaceControl*>(screen->interface_control().get());
    ASSERT_TRUE(strip);
    auto* menu_button = dynamic_cast<quill::kestrel_game::gui::ButtonWithSpots*>(strip->menu_button().get());
    ASSERT_TRUE(menu_button);
    // These documents give the button no size and no picture: its whole rectangle takes clicks.
    menu_button->set_dimensions({60, 30});
    menu_button->set_flag(true);
    quill::kestrel_game::logic::BaseGameSession& base = session();
    const auto escape = [this] { system().dispatch(quill::kestrel::KeyPressEvent(system().input(), 27, 0)); };
    const struct {
        const char* way;
        std::function<void()> open;
    } ways[] = {
        {"Escape", escape},
        {"menu button",
         [&] {
             const auto at = menu_button->absolute_position();
             system().input().set_position({at.x + 5, at.y + 5});
             system().dispatch(quill::kestrel::PositionEvent(system().input(), {0, 0}));
             system().dispatch(quill::kestrel::SelectPressEvent(system().input()));
             system().dispatch(quill::kestrel::SelectReleaseEvent(system().input()));
         }},
        {"focus loss", [this] { lose_focus(); }},
    };
    for (const auto& way : ways) {
        for (int round = 0; round < 2; ++round) {
            way.open();
            step(3);
            EXPECT_EQ(menus(), 1) << way.way << ", round " << round;
            EXPECT_TRUE(dynamic_cast<sun_vale::GameMenuScreen*>(system().top_screen())) << way.way;
            lose_focus();
            step(3);
            EXPECT_EQ(menus(), 1) << way.way << ": no second menu when the focus goes";
            escape();
            step(3);
            EXPECT_EQ(menus(), 0) << way.way << ", round " << round;
            EXPECT_EQ(system().top_screen(), screen) << way.way << ", round " << round;
            EXPECT_EQ(base.game(), kept_game_) << way.way;
        }
    }
    base.detach_game();
}

}  // namespace
}  // namespace farm_app_test
