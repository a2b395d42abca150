// The mini-game host screen: the skip button's wait, the outcomes (won, skipped, left), the
// complete actions and their conditions, the record of a win, the music and the close.
#include "farm/minigames/mini_game_screen.h"

#include <gtest/gtest.h>

#include "../screens/farm_day_screens_fixtures.h"
#include "farm/hud/sv_progress_a3d_button_spot.h"
#include "farm/hud/sv_universal_spot_button.h"
#include "farm/minigames/fly_catcher/fly_cathcer_mini_game_control.h"
#include "farm/screens/travel/town_screen.h"
#include "kestrel/config/config.h"
#include "kestrel/mini_games/default_mini_game_control.h"
#include "kestrel/sound/music_player.h"

namespace farm_minigames_test {
namespace {

using sun_vale::MiniGameScreen;

// The placeholder's name "quiz": its complete actions set "won" and, when "ready" is set,
// "won_ready".
class MiniGameScreenTest : public farm_screens_test::FarmDayScreensTest {
protected:
    // The mini_games document is created first because each mini() call below writes into it. The
    // quiz gets a skip wait of 0.1 s and two complete actions, the second held behind the mark
    // "ready". The plain screen is pushed last and stepped, so a host that closes leaves a known
    // screen on top.
    MiniGameScreenTest() {
        documents_.create_manager("mini_games", "");
        mini("root/mini_games/quiz", "skip_time", "0.1");
        mini("root/mini_games/quiz/actions", "compleat_actions", "set_mark; set_mark_2");
        mini("root/mini_games/quiz/actions/set_mark", "name", "won");
        mini("root/mini_games/quiz/actions/set_mark_2", "name", "won_ready");
        mini("root/mini_games/quiz/actions/set_mark_2/conditions", "conditions", "have_marks");
        mini("root/mini_games/quiz/actions/set_mark_2/conditions/have_marks", "marks", "ready");
        system().push_screen(&below_);
        step();
    }
    // The fast skip lives in the application's config and not in the fixture, so it is switched
    // off here; otherwise a test that turned it on would change the skip wait of the tests after
    // it.
    ~MiniGameScreenTest() override { set_fast_skip(false); }

    // The result of get_string is dropped: the call is there for the property it leaves on the
    // node, which own_property then finds. The set_value after it makes the new value count even
    // when the key already holds one, as when a test empties play_list after a host has run.
    static void mini(const std::string& node, const std::string& key, const std::string& value) {
        quill::kestrel::KestrelPropertyHolder holder(node, "mini_games");
        holder.get_string(key, value);
        holder.node()->own_property(key)->set_value(value);
    }
    static void set_fast_skip(bool on) {
        quill::kestrel::app_config().set("debug/@mini_game_fast_skip", on);
        quill::kestrel::app_config().apply_values();
    }
    // Pushes the host as the game does and lets it come on top.
    MiniGameScreen& host(const std::string& name = "quiz") {
        // The reference is taken before the move, which empties the pointer. The screen stack owns
        // the host from then on, so the returned reference must not be used once the host has
        // closed.
        auto screen = std::make_unique<MiniGameScreen>(*session, name);
        MiniGameScreen& made = *screen;
        system().push_owned_screen(std::move(screen));
        step();
        return made;
    }
    bool host_on_stack() { return on_stack<MiniGameScreen>() != 0; }

    // Pushed by address, so the fixture keeps ownership. Its name on top is the sign that the host
    // has gone.
    farm_screens_test::PlainFarmScreen below_{app.get()};
};

TEST_F(MiniGameScreenTest, IsNamedAfterTheMiniGameAndHostsThePlaceholderForOtherNames) {
    // The second name is the usual spelling of the word, yet it gets the placeholder too: the real
    // game answers to "flycathcer" alone, as the next test shows.
    for (const char* name : {"quiz", "flycatcher"}) {
        MiniGameScreen& screen = host(name);
        EXPECT_EQ(top_name(), std::string("mini_games_") + name);
        EXPECT_NE(dynamic_cast<quill::kestrel::mini_games::DefaultMiniGameControl*>(screen.mini_game_control()),
                  nullptr);
        // Compares addresses: the control's callback must share the screen's own properties object
        // and not hold a second one.
        EXPECT_EQ(screen.mini_game_control()->callback()->properties(), &screen.properties());
        // Each round closes its host before the next name is pushed; the reference is dead after
        // these steps.
        screen.mini_game_control()->callback()->set_left(true);
        step(2);
        EXPECT_FALSE(host_on_stack());
    }
}

TEST_F(MiniGameScreenTest, HostsTheFlyCatcherForItsExactName) {
    documents_.create_manager("ambients_minigame_flycatcher", "");
    MiniGameScreen& screen = host("flycathcer");
    EXPECT_NE(dynamic_cast<sun_vale::FlyCathcerMiniGameControl*>(screen.mini_game_control()), nullptr);
    // The skip button hangs under the game control and not directly under the screen.
    EXPECT_EQ(screen.skip_button()->parent(), screen.mini_game_control());
    step(5);
    screen.mini_game_control()->callback()->set_completed(true);
    step(2);
    EXPECT_FALSE(host_on_stack());
}

TEST_F(MiniGameScreenTest, TheSkipWaitsItsTimeThenWinsWithoutRecordingTheWin) {
    MiniGameScreen& screen = host();
    EXPECT_FLOAT_EQ(screen.skip_time(), 0.1f);
    // A click during the wait is dropped: it neither completes the game nor leaves the mark, and
    // it is not remembered for later.
    screen.on_skip_click();
    step();
    EXPECT_FALSE(screen.mini_game_control()->callback()->is_completed()) << "the wait still runs";
    EXPECT_FALSE(game->has_mark("quiz_skipped"));
    // Twelve more frames outlast the 0.1 s wait; the assertion after them stops the test if they
    // do not, since the second click would then prove nothing.
    step(12);
    ASSERT_TRUE(screen.skip_progress()->is_done());
    // The skipped flag and the mark are there as soon as the click returns, while the complete
    // actions and the closing need the frames that follow.
    screen.on_skip_click();
    EXPECT_TRUE(screen.skipped());
    EXPECT_TRUE(game->has_mark("quiz_skipped"));
    step(2);
    EXPECT_TRUE(game->has_mark("won")) << "a skip runs the complete actions";
    EXPECT_FALSE(game->has_mark("won_ready")) << "their conditions still hold them back";
    // A skip leaves the player's record empty, and that is why a game skipped once makes the
    // player wait again.
    EXPECT_FALSE(game->user()->mini_game_completed("quiz"));
    EXPECT_FALSE(host_on_stack()) << "no action put a screen over the host, so it closed";
    EXPECT_EQ(top_name(), "plain_farm_screen");
}

TEST_F(MiniGameScreenTest, FastSkipOrAnEarlierWinMakesTheSkipImmediate) {
    set_fast_skip(true);
    MiniGameScreen& fast = host();
    fast.on_skip_click();
    // Checked with no frame after the click, so the 0.1 s wait cannot have run out by itself.
    EXPECT_TRUE(fast.mini_game_control()->callback()->is_completed());
    step(2);
    set_fast_skip(false);
    EXPECT_FALSE(host().skip_progress()->is_done()) << "a skipped game waits again";
    // The host made inside the expectation above is still open and has to go before the next one
    // is pushed.
    system().pop_screen();
    step();

    // Writes the win straight into the player's record, so an earlier win is tested apart from the
    // fast skip, which is off by now.
    game->user()->add_completed_mini_game("quiz");
    MiniGameScreen& again = host();
    again.on_skip_click();
    EXPECT_TRUE(again.skipped());
}

TEST_F(MiniGameScreenTest, AWinRunsTheHoldingActionsInOrderAndIsRecorded) {
    // Set before the win so that the condition of set_mark_2 holds when the actions are run.
    game->set_mark("ready");
    std::vector<std::string> seen;
    // Both actions reach the dispatcher as "custom_action", and the listener notes their name
    // parameter in order of arrival. It holds seen by reference, so it is disconnected before the
    // vector goes out of scope.
    const int connection = game->action_dispatcher().connect(
        quill::kestrel_game::logic::ActionId("custom_action"),
        [&seen](const quill::kestrel_game::logic::BaseAction& m) {
            seen.push_back(static_cast<const quill::kestrel_game::logic::ActionMessage&>(m).action.params().at("name"));
        });
    MiniGameScreen& screen = host();
    EXPECT_EQ(screen.complete_actions().size(), 2u);
    screen.mini_game_control()->callback()->set_completed(true);
    step(2);
    game->action_dispatcher().disconnect(connection);
    // The order is that of the list "set_mark; set_mark_2" in the settings.
    EXPECT_EQ(seen, (std::vector<std::string>{"won", "won_ready"}));
    EXPECT_TRUE(game->has_mark("won_ready"));
    EXPECT_TRUE(game->user()->mini_game_completed("quiz"));
    EXPECT_FALSE(game->has_mark("quiz_skipped"));
    EXPECT_FALSE(host_on_stack());
}

TEST_F(MiniGameScreenTest, LeavingRunsNothing) {
    MiniGameScreen& screen = host();
    // The action that sets "won" has no condition, so the missing mark below shows that leaving
    // skips the complete actions altogether.
    screen.mini_game_control()->callback()->set_left(true);
    step(2);
    EXPECT_FALSE(game->has_mark("won"));
    EXPECT_FALSE(game->user()->mini_game_completed("quiz"));
    EXPECT_FALSE(host_on_stack());
}

TEST_F(MiniGameScreenTest, AScreenAnActionPushesClosesTheHostWhenItGoes) {
    farm_screens_test::PlainFarmScreen dialog(app.get());
    // The listener pushes the dialog for whatever custom action arrives. "ready" is not set here,
    // so the second action is held back and the dialog is pushed for the first one.
    const int connection = game->action_dispatcher().connect(
        quill::kestrel_game::logic::ActionId("custom_action"),
        [&](const quill::kestrel_game::logic::BaseAction&) { system().push_modal_screen(&dialog); });
    MiniGameScreen& screen = host();
    screen.mini_game_control()->callback()->set_completed(true);
    step(3);
    game->action_dispatcher().disconnect(connection);
    // Finished and closed are separate states: the outcome has been handled, but the host stays on
    // the stack while another screen covers it.
    EXPECT_TRUE(screen.finished());
    EXPECT_TRUE(host_on_stack()) << "the host waits under the pushed screen";
    // With the dialog gone the host is on top again and closes itself in the next frames, without
    // a second outcome.
    system().pop_screen();
    step(3);
    EXPECT_FALSE(host_on_stack());
    EXPECT_EQ(top_name(), "plain_farm_screen");
}

TEST_F(MiniGameScreenTest, PlaysItsPlaylistUnlessItIsEmpty) {
    // No play_list is given for the quiz, so the host falls back to a name built from the game's
    // own. The files are empty because the test looks at the name of the loaded list, not at its
    // tracks.
    scratch_.put("data/music/quiz_playlist", "");
    scratch_.put("other", "");
    host();
    EXPECT_EQ(app->music_player().playlist_name(), "data/music/quiz_playlist");
    system().pop_screen();
    step();
    // A different list is loaded by hand first; if its name is still there afterwards, the host
    // has loaded nothing.
    app->music_player().load_playlist("other");
    // An empty value differs from a key never given: the missing key led to the default list
    // above, the empty one to no list.
    mini("root/mini_games/quiz", "play_list", "");
    host();
    EXPECT_EQ(app->music_player().playlist_name(), "other");
}

// The flow "flycatcher_skip": a town quest's action starts "flycathcer" with the fast skip on; the
// host comes over the town, the skip ends the game, its complete actions run and the town is on
// top again. The whole program plays it from the sample town in the scenario flycatcher_minigame.
TEST_F(MiniGameScreenTest, FlyCatcherSkipFromTheTown) {
    documents_.create_manager("ambients_minigame_flycatcher", "");
    documents_.create_manager("quests_location_1", "");
    documents_.create_manager("hidden_items_location_1", "");
    mini("root/mini_games/flycathcer/actions", "compleat_actions", "set_mark");
    mini("root/mini_games/flycathcer/actions/set_mark", "name", "flies_caught");
    set_fast_skip(true);
    game->leave_farm();
    game->enter_town();
    game->enable_farm(kLocation);
    // As the map does before it lets the player in: a new town would send the player on.
    game->clear_new_location_opened();
    sun_vale::TownScreen town(
        *session, [] {}, [] {});
    system().push_screen(&town);
    step(2);
    ASSERT_EQ(top_name(), "town_screen");

    quill::kestrel_game::logic::Action start("start_mini_game");
    start.set_param("name", "flycathcer");
    game->action_dispatcher().dispatch(quill::kestrel_game::logic::ActionMessage(start));
    // The dispatched action gets a game update and two frames before the host is expected on top.
    game->update(0.01f);
    step(2);
    ASSERT_EQ(top_name(), "mini_games_flycathcer");
    // The game pushed this host itself, so the test has no reference from the fixture's helper and
    // takes the screen from the top of the stack.
    auto* host = dynamic_cast<MiniGameScreen*>(system().top_screen());
    ASSERT_NE(host, nullptr);
    step(10);
    host->on_skip_click();
    step(3);
    // The mark is the mini-game's name followed by "_skipped", as with "quiz_skipped" above.
    EXPECT_TRUE(game->has_mark("flycathcer_skipped"));
    EXPECT_TRUE(game->has_mark("flies_caught"));
    EXPECT_FALSE(game->user()->mini_game_completed("flycathcer"));
    EXPECT_EQ(top_name(), "town_screen");
    // The town is a local object pushed by address, so it must leave the stack before the test
    // returns and destroys it.
    system().pop_screen();
    step();
}

}  // namespace
}  // namespace farm_minigames_test
