/*
 * Checks what the mini-games share: how the scene shows a game, fades its control in and out,
 * completes or stores it, and reads its record back. The fixture starts a game through the scene
 * and moves time by hand, first the transition's own update and then the scene's, since setting a
 * flag or ending a fade takes effect in the scene's next step. Outcomes are read from two logs,
 * the actions the session dispatched and the controls attached to the screen. The placeholder's
 * layout and the record formats are tested without the fixture, as they need their own screen size
 * or no scene at all.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "adventure/minigames/default/default_mini_game_scene_object.h"
#include "adventure/minigames/frame/create_mini_game.h"
#include "adventure/minigames/mini_game_fixtures.h"
#include "adventure/objects/alpha_fader_image_renderable.h"
#include "framework/host/image_host.h"
#include "kestrel/mini_games/default_mini_game_control.h"

namespace {

namespace wt = quill::wander_trail;
using mini_game_test::Cursor;
using mini_game_test::ScreenLog;
using scene_test::SceneWorld;

// Properties under this node reach the game started as "kite", the default name in start(). Most
// tests put them before starting, and the ones that change them later do so to test the live
// update.
const std::string k_frame_kite_node = "root/scenes/hall/mini_games/kite";

class MiniGameFrame : public ::testing::Test {
protected:
    MiniGameFrame() : screen_(world_.session.action_dispatcher()) {}

    // Creates a new object on every call but returns what the scene holds afterwards, which can be
    // an earlier, stored object. The result is null when the scene refuses the start, as it does
    // for a solved game. No creator knows "kite_type", so the factory's placeholder is what gets
    // started.
    boost::shared_ptr<wt::DefaultMiniGameSceneObject> start(const std::string& name = "kite") {
        world_.scene->start_mini_game(wt::create_mini_game("kite_type", name), name);
        return boost::dynamic_pointer_cast<wt::DefaultMiniGameSceneObject>(world_.scene->current_mini_game());
    }
    // The fade of the object's transition.
    static boost::shared_ptr<wt::AlphaFaderImageRenderable> fade(const wt::BaseMiniGameSceneObject& game) {
        // Null when no transition is present and also when its renderable is of another type, so
        // the tests assert on the result before they read its alphas.
        return game.transition()
                   ? boost::dynamic_pointer_cast<wt::AlphaFaderImageRenderable>(game.transition()->renderable())
                   : nullptr;
    }
    // Plays the transition to its end, as the screen's updates would, then one scene step.
    void finish_transition(const wt::BaseMiniGameSceneObject& game) {
        // The fades last 0.5, so one update of 0.6 passes the end. The scene step after it is
        // needed too: it is there that the control becomes visible, the complete actions run or
        // the next fade begins.
        if (game.transition()) game.transition()->on_update(0.6f);
        world_.scene->update(0.01f);
    }
    // Counts over the whole log, which is not cleared between steps, so a count that stays at 1
    // after more updates shows that the action did not run again.
    long actions_named(const std::string& name) const {
        return std::count_if(world_.log->actions.begin(), world_.log->actions.end(),
                             [&name](const quill::kestrel_game::logic::Action& a) { return a.name() == name; });
    }

    // Must stay declared before screen_, whose constructor takes this world's dispatcher; members
    // are built in declaration order and destroyed in reverse.
    SceneWorld world_;
    ScreenLog screen_;
};

TEST_F(MiniGameFrame, TheFirstShowFadesTheControlInAndAWaitingOneShowsAtOnce) {
    const auto kite = start();
    ASSERT_TRUE(kite);
    const auto control = kite->mini_game_control();
    // Two controls go up for one game: the real one first, still hidden, and then the transition
    // that stands in for it, both at order -1.
    ASSERT_EQ(screen_.attached.size(), 2u);
    EXPECT_EQ(screen_.attached[0].control, control.get());
    EXPECT_EQ(screen_.attached[0].kind, 1);
    EXPECT_EQ(screen_.attached[0].order, -1);
    EXPECT_EQ(screen_.attached[1].control, kite->transition().get());
    EXPECT_EQ(screen_.attached[1].order, -1);
    EXPECT_FALSE(control->is_visible()) << "hidden behind its snapshot";
    const auto in = fade(*kite);
    ASSERT_TRUE(in);
    EXPECT_EQ(in->from_alpha(), 0.0f);
    EXPECT_EQ(in->to_alpha(), 1.0f);
    EXPECT_EQ(in->duration(), 0.5f);
    EXPECT_EQ(kite->transition()->dimensions().width, control->dimensions().width);

    // Once the fade is over the real control takes the place of its snapshot and the transition is
    // gone.
    finish_transition(*kite);
    EXPECT_TRUE(control->is_visible());
    EXPECT_FALSE(kite->has_transition());

    // Not the scene's current mini-game: shown at once, behind.
    auto waiting = boost::make_shared<wt::DefaultMiniGameSceneObject>("behind");
    // Added directly instead of started, so the kite stays the current game. The newcomer gets
    // order -2, one behind the kite's -1, and no fade.
    world_.scene->add_object(waiting);
    ASSERT_EQ(screen_.attached.size(), 3u);
    EXPECT_EQ(screen_.attached[2].order, -2);
    EXPECT_FALSE(waiting->has_transition());
    EXPECT_TRUE(waiting->mini_game_control()->is_visible());
}

TEST_F(MiniGameFrame, ACompletedGameFadesOutRunsItsCompleteActionsOnceAndIsNotStartedAgain) {
    // The object named here is shown and hidden along with the game: one show_object at the start
    // and one hide_object as soon as the game begins to leave, not when its fade ends.
    SceneWorld::put_property(k_frame_kite_node, "overed_objects", "cover");
    SceneWorld::put_property(k_frame_kite_node + "/on_begin_leave", "actions", "kite_fading");
    SceneWorld::put_property(k_frame_kite_node + "/on_complete", "actions", "kite_done");
    const auto kite = start();
    finish_transition(*kite);
    EXPECT_EQ(actions_named("show_object"), 1) << "the cover shows with the game";

    // Selecting the button marks the game completed at once, but the leaving starts only in the
    // scene update that follows.
    kite->mini_game_control()->complete_button().set_selected(true);
    EXPECT_TRUE(kite->is_completed());
    world_.scene->update(0.01f);
    EXPECT_TRUE(kite->is_leaving());
    EXPECT_EQ(actions_named("kite_fading"), 1);
    EXPECT_EQ(actions_named("hide_object"), 1);
    const auto out = fade(*kite);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->from_alpha(), 1.0f);
    EXPECT_EQ(out->to_alpha(), 0.0f);
    // The fade-out is attached as a new entry in the log while the control itself is already
    // released, so only the picture of the game is left to fade.
    EXPECT_EQ(screen_.attached.back().control, kite->transition().get());
    EXPECT_EQ(screen_.attached.back().order, -1);
    EXPECT_FALSE(kite->control()) << "the control left the screen at once";
    EXPECT_EQ(actions_named("kite_done"), 0) << "not before the fade is over";

    finish_transition(*kite);
    EXPECT_EQ(actions_named("kite_done"), 1);
    EXPECT_FALSE(world_.scene->current_mini_game());
    // One more step after the game has gone, to show that the complete actions are not repeated.
    world_.scene->update(0.01f);
    EXPECT_EQ(actions_named("kite_done"), 1);

    // Its opener again, also after a save: kept solved, it starts nothing, neither fresh nor kept.
    EXPECT_TRUE(world_.scene->is_mini_game_solved("kite"));
    // The number of attached controls before the restart; an equal number at the end proves that
    // neither the scene nor its copy put anything on this screen.
    const std::size_t shown = screen_.attached.size();
    EXPECT_FALSE(start());
    // The solved mark has to be part of the scene's saved data, otherwise the copy would accept
    // the game again.
    const auto read = scene_test::scene_round_trip(world_.scene);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->is_mini_game_solved("kite"));
    read->start_mini_game(wt::create_mini_game("kite_type", "kite"), "kite");
    EXPECT_FALSE(read->current_mini_game());
    world_.scene->update(0.01f);
    EXPECT_EQ(screen_.attached.size(), shown) << "nothing shown";
    EXPECT_EQ(actions_named("kite_done"), 1);
    EXPECT_FALSE(world_.scene->is_mini_game_solved("other"));
}

TEST_F(MiniGameFrame, ALeftGameIsStoredAndFadesInAgainWhenRestarted) {
    SceneWorld::put_property(k_frame_kite_node + "/on_leave", "actions", "kite_left");
    const auto kite = start();
    finish_transition(*kite);
    // Leaving takes the same path as completing, a flag, a scene step and a fade-out, but it ends
    // in the on_leave actions and in the store instead of the solved mark.
    kite->mini_game_control()->leave_button().set_selected(true);
    world_.scene->update(0.01f);
    finish_transition(*kite);
    EXPECT_EQ(actions_named("kite_left"), 1);
    EXPECT_EQ(world_.scene->stored_mini_games().at("kite"), kite);
    EXPECT_FALSE(kite->shown_once()) << "detached";

    // start() hands the scene a new object under the same name, yet the stored one comes back, so
    // the progress it holds is kept. Its leave flag must be cleared on the way, or it would fade
    // out again.
    const auto again = start();
    EXPECT_EQ(again, kite);
    EXPECT_FALSE(kite->is_leaving());
    ASSERT_TRUE(fade(*kite));
    EXPECT_EQ(fade(*kite)->from_alpha(), 0.0f) << "a fresh fade-in";
}

TEST_F(MiniGameFrame, CompletingDuringTheFadeInWaitsForIt) {
    const auto kite = start();
    const auto in = fade(*kite);
    kite->set_complete(true);
    world_.scene->update(0.01f);
    // The same pointer, not just equal alphas: the running fade was not replaced by a new one.
    EXPECT_EQ(fade(*kite), in) << "the fade-in runs on";
    EXPECT_TRUE(world_.scene->current_mini_game());
    // This single call ends the fade-in and, in its scene step, begins the fade-out. The game
    // therefore remains current, and a second call would be needed to end it.
    finish_transition(*kite);
    ASSERT_TRUE(fade(*kite)) << "the fade-out follows the fade-in at once: the scene does not end it without one";
    EXPECT_NE(fade(*kite), in);
    EXPECT_EQ(fade(*kite)->from_alpha(), 1.0f);
    EXPECT_TRUE(world_.scene->current_mini_game());
}

TEST_F(MiniGameFrame, TheSkipBlockWaitsForReadyAndAPositiveTime) {
    SceneWorld::put_property(k_frame_kite_node, "time_to_skip", "0");
    const auto kite = start();
    world_.scene->update(0.01f);
    EXPECT_FALSE(world_.scene->skipable_blocks().block_entered("mini_game_kite")) << "no time, no block";

    // Changed while the game is running, so the new value has to arrive without a restart.
    SceneWorld::put_property(k_frame_kite_node, "time_to_skip", "30");
    EXPECT_EQ(kite->time_to_skip(), 30.0f) << "kept current by its updater";
    // Cleared before the next scene update, because an update with a ready game and a time of 30
    // would enter the block and the check below could not tell the two conditions apart.
    kite->set_ready(false);
    world_.scene->update(0.01f);
    EXPECT_FALSE(world_.scene->skipable_blocks().block_entered("mini_game_kite")) << "not ready";
    kite->set_ready(true);
    world_.scene->update(0.01f);
    EXPECT_TRUE(world_.scene->skipable_blocks().block_entered("mini_game_kite"));
}

TEST_F(MiniGameFrame, TheTransitionTakesEveryClick) {
    // The fade-in is deliberately not finished here, since the transition under test exists only
    // while it runs.
    const auto kite = start();
    Cursor cursor;
    const auto press = cursor.press(5, 5);
    EXPECT_TRUE(kite->transition()->consumes_event(press));
    EXPECT_TRUE(kite->transition()->on_event(press));
    EXPECT_FALSE(kite->is_leaving());
}

// The game's logical screen.
class GameScreenHost : public Brio::ImageHost {
public:
    // Installs itself for the whole process and remembers the host it replaced, which the
    // destructor puts back. Such objects must therefore end in the reverse order of their
    // creation.
    GameScreenHost() : previous_(GetProcessHost()) { SetProcessHost(this); }
    ~GameScreenHost() override { SetProcessHost(previous_); }
    int32_t GetAppWidth() const override { return 1024; }
    int32_t GetAppHeight() const override { return 768; }

private:
    Brio::ImageHost* previous_;
};

TEST(MiniGamePlaceholder, ItsButtonsStandWhereTheGameScreenPutsThem) {
    GameScreenHost screen_size;  // outlives the world, whose pictures were made for it
    SceneWorld world;
    // Started without the fixture: its world would be built before the test body could install the
    // screen size. Both buttons share x 462 and stand 35 apart in y.
    world.scene->start_mini_game(wt::create_mini_game("kite_type", "kite"), "kite");
    const auto kite = boost::dynamic_pointer_cast<wt::DefaultMiniGameSceneObject>(world.scene->current_mini_game());
    ASSERT_TRUE(kite);
    auto& control = *kite->mini_game_control();
    EXPECT_EQ(control.name(), "kite");
    EXPECT_EQ(control.complete_button().position(), quill::kestrel::Control::Point(462, 468));
    EXPECT_EQ(control.leave_button().position(), quill::kestrel::Control::Point(462, 503));
}

// The record of each version, as the versions wrote it.
TEST(MiniGameFrameRecord, EveryVersionReadsTheFieldsItHad) {
    // The three flags are all set away from what a fresh object has (not leaving, not completed,
    // ready), so a field lost in the round trip would show.
    wt::BaseMiniGameSceneObject written("pipes");
    written.set_leave(true);
    written.set_complete(true);
    written.set_ready(false);
    const auto back = scene_test::record_round_trip(written);
    EXPECT_EQ(back->name(), "pipes");
    EXPECT_TRUE(back->is_leaving());
    EXPECT_TRUE(back->is_completed());
    EXPECT_FALSE(back->is_ready());

    struct Case {
        std::int32_t version;
        bool leave, complete, ready, shown_once;
    };
    // The expected values follow from which fields a version has: one it lacks keeps the fresh
    // object's value. Version 2, for example, has no ready flag and reads as ready, while version
    // 3 stores false.
    for (const Case& c :
         {Case{0, false, false, true, false}, Case{1, true, true, true, false}, Case{2, true, true, true, false},
          Case{3, true, true, false, false}, Case{4, true, true, false, true}}) {
        std::stringbuf buffer;
        {
            // The order of the writes is the format: version, scene object's record from 2 on,
            // name, leave and complete from 1 on, ready from 3 on, shown_once from 4 on.
            quill::io::OStream out(&buffer);
            out.write_int(c.version);
            if (c.version >= 2) out.write_int(std::int32_t{0});  // the scene object's record
            out.write_std_string("lock");
            if (c.version >= 1) {
                out.write_bool(true);
                out.write_bool(true);
            }
            if (c.version >= 3) out.write_bool(false);
            if (c.version >= 4) out.write_bool(true);
            // A marker that comes out whole only if load() stopped exactly at the end of the
            // record; one byte too many or too few would shift it.
            out.write_int(std::int32_t{0x7777});  // what follows the record
        }
        quill::io::IStream in(&buffer);
        wt::BaseMiniGameSceneObject read;
        read.load(in);
        std::int32_t next = 0;
        in.read_int(next);
        EXPECT_EQ(next, 0x7777) << "version " << c.version << " read exactly its fields";
        EXPECT_EQ(read.name(), "lock");
        EXPECT_EQ(read.is_leaving(), c.leave) << c.version;
        EXPECT_EQ(read.is_completed(), c.complete) << c.version;
        EXPECT_EQ(read.is_ready(), c.ready) << c.version;
        EXPECT_EQ(read.shown_once(), c.shown_once) << c.version;
    }
}

}  // namespace
