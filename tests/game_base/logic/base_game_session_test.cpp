// The session: replacing games, users and their profile objects, input handlers, teardown.
#include "game_base/logic/base_game_session.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "game_base/logic/user.h"
#include "game_base/resources/game_resources.h"
#include "logic_fixtures.h"

using namespace logic_test;
using Log = std::vector<std::string>;

namespace {

// The game's one object logs its hooks under the tag, so the log shows which game a line came
// from.
boost::shared_ptr<RecordingGame> game_with(const std::string& tag) {
    auto game = boost::make_shared<RecordingGame>();
    game->add_object(boost::make_shared<RecordingGameObject>(tag));
    return game;
}

TEST(BaseGameSession, SetGameOverARunningGameDetachesTheOldOneFirst) {
    RecordingSession session;
    session.detach_game();  // nothing set: no hook, no message
    session.set_game(game_with("old"), true);
    // Holding the old game here keeps it alive after the session lets go of it, so its session
    // link can be checked below.
    const auto old_game = session.game();
    auto new_game = game_with("new");
    // The log is shared, so the lines written by the set-up are dropped before the step under
    // test.
    hook_log().clear();
    session.set_game(new_game, true);
    // Leaving and entering mirror each other. On the way out the session's hook comes first, then
    // the game's objects, then the message; on the way in the message comes first, then the
    // objects, then the session's hook. The old game is completely out before the new one is
    // announced.
    EXPECT_EQ(hook_log(), (Log{"session.game_detaching", "old.game_detached", "message detach_game",
                               "message attach_game", "new.game_attached", "session.game_attached"}));
    EXPECT_EQ(old_game->session(), nullptr);
    EXPECT_EQ(session.game()->session(), &session);
    EXPECT_THROW(session.set_game(boost::shared_ptr<BaseGame>(), true), std::runtime_error);

    // The running game set again: detached and attached again, and kept alive meanwhile.
    hook_log().clear();
    session.set_game(session.game(), true);
    EXPECT_EQ(hook_log(), (Log{"session.game_detaching", "new.game_detached", "message detach_game",
                               "message attach_game", "new.game_attached", "session.game_attached"}));
    hook_log().clear();
}

TEST(BaseGameSession, AttachGameCarriesTheGameAndShowNow) {
    BaseGameSession session;
    bool show_now = false;
    BaseGame* seen = nullptr;
    // Declared after the session and the variables its handler writes to, so it is destroyed first
    // and removes its registration while the dispatcher still exists.
    ActionConnections listener(&session.action_dispatcher());
    listener.connect(ActionId("attach_game"), [&](const BaseAction& message) {
        // The cast is unchecked. It relies on this handler being connected to attach_game alone,
        // and on that id being sent with an AttachGameAction.
        const auto& attach = static_cast<const AttachGameAction&>(message);
        show_now = attach.show_now;
        seen = attach.game.get();
    });
    session.set_game(game_with("g"), true);
    EXPECT_TRUE(show_now);
    EXPECT_EQ(seen, session.game().get());
    hook_log().clear();
}

TEST(BaseGameSession, InputHandlersAnnounceThemselvesOnceWhileTheGameRuns) {
    RecordingSession session;
    int attached = 0, detached = 0;
    BaseInputHandler* last = nullptr;
    ActionConnections screen(&session.action_dispatcher());
    screen.connect(ActionId("attach_input_handler"), [&](const BaseAction& m) {
        ++attached;
        last = static_cast<const AttachInputHandlerAction&>(m).handler;
    });
    screen.connect(ActionId("detach_input_handler"), [&](const BaseAction&) { ++detached; });

    auto game = boost::make_shared<RecordingGame>();
    auto scene = boost::make_shared<RecordingScene>("s");
    game->add_object(scene);
    auto handler = boost::make_shared<RecordingInputHandler>();
    scene->add_object(handler);  // the game has no session yet: no message
    EXPECT_EQ(attached, 0);
    scene->remove_object(handler.get());
    EXPECT_EQ(detached, 0);

    // The scene holds no handler at this moment, so the single message counted below comes from
    // add_object and not from attaching the game.
    session.set_game(game, true);
    scene->add_object(handler);
    EXPECT_EQ(attached, 1);
    EXPECT_EQ(last, handler.get());
    scene->remove_object(handler.get());
    EXPECT_EQ(detached, 1);

    handler->mouse_move({12, 34}, false);
    EXPECT_EQ(handler->seen, (quill::math::Point2<int>{12, 34}));
    hook_log().clear();
}

TEST(BaseGameSession, ProfileObjectsFollowTheUser) {
    RecordingSession session;
    auto user = boost::make_shared<User>(u"Anna", "0");
    user->add_profile_object(boost::make_shared<RecordingProfileObject>("tips"));
    user->add_profile_object(boost::make_shared<RecordingProfileObject>("gone"));
    user->reset_profile_object("gone");  // an empty entry: neither attached nor updated
    hook_log().clear();

    session.set_user(user);
    // Setting the same user again is not skipped: its objects are detached and attached once more.
    session.set_user(user);
    session.update(0.02f);
    // An empty user is accepted, unlike an empty game; it detaches the old user's objects, and
    // later updates reach only the session.
    session.set_user(boost::shared_ptr<User>());
    session.update(0.02f);
    // The old user's objects are detached before user_changed and the new user's attached after
    // it, so no profile object is attached while that hook runs. In an update the profile objects
    // come before the session.
    EXPECT_EQ(hook_log(), (Log{"session.user_changed", "tips.session_attached", "tips.session_detached",
                               "session.user_changed", "tips.session_attached", "tips.update", "session.update",
                               "tips.session_detached", "session.user_changed", "session.update"}));
    hook_log().clear();

    // set_session on its own: null on a detached object calls nothing.
    RecordingProfileObject loose("loose");
    loose.set_session(nullptr);
    EXPECT_TRUE(hook_log().empty());
}

// A game or profile object that outlives its session must not point at it.
TEST(BaseGameSession, DestructionClearsTheLinksToTheSessionWithoutHooks) {
    auto game = game_with("g");
    auto user = boost::make_shared<User>(u"Anna", "0");
    auto tips = boost::make_shared<RecordingProfileObject>("tips");
    user->add_profile_object(tips);
    {
        BaseGameSession session;
        session.set_game(game, true);
        session.set_user(user);
        // Cleared as the last step of the block, so the log checked below can hold only what the
        // destruction wrote.
        hook_log().clear();
    }
    EXPECT_TRUE(hook_log().empty());
    EXPECT_EQ(game->session(), nullptr);
    EXPECT_EQ(tips->session(), nullptr);
    // With the link cleared there is no dispatcher to hand out, and the game throws instead of
    // returning one that is gone.
    EXPECT_THROW(game->action_dispatcher(), std::runtime_error);
    hook_log().clear();
}

// The set goes only while no game runs and no one else holds it; a holder keeps it whole.
TEST(BaseGameSession, ReleasesAResourceSetNobodyElseHolds) {
    RecordingSession session;
    EXPECT_FALSE(session.release_unused_resources());
    auto resources = boost::make_shared<quill::kestrel_game::GameResources>("data", "data_en", "fonts", "gui", "none");
    // A weak pointer does not count as a holder, so it cannot block the release, and at the end it
    // shows that the set was really destroyed.
    const boost::weak_ptr<quill::kestrel_game::GameResources> watch = resources;
    session.set_resources(resources);
    // The local pointer is a second holder, so the session refuses and keeps its set.
    EXPECT_FALSE(session.release_unused_resources());
    EXPECT_EQ(session.resources(), resources);
    resources.reset();
    // The session is now the only holder, so the running game alone is what blocks the release
    // until detach_game().
    session.set_game(game_with("g"), true);
    EXPECT_FALSE(session.release_unused_resources());
    session.detach_game();
    EXPECT_TRUE(session.release_unused_resources());
    EXPECT_FALSE(session.resources());
    EXPECT_TRUE(watch.expired());
    hook_log().clear();
}

TEST(User, FlagsAndProfileObjects) {
    User user(u"Anna", "3");
    user.set_flag("tip_water");
    user.set_flag("tip_water");
    EXPECT_EQ(user.flags().size(), 1u);
    EXPECT_TRUE(user.has_flag("tip_water"));
    EXPECT_FALSE(user.has_flag("Tip_water"));
    user.reset_flag("tip_water");
    EXPECT_FALSE(user.has_flag("tip_water"));
    user.set_flag("a");
    user.clear_flags();
    EXPECT_TRUE(user.flags().empty());

    auto first = boost::make_shared<RecordingProfileObject>("tips");
    EXPECT_TRUE(user.add_profile_object(first));
    // This empties the entry but keeps its name. The name stays taken: adding another "tips" is
    // refused, the count remains 1 and the lookup gives null.
    user.reset_profile_object("tips");
    EXPECT_FALSE(user.add_profile_object(boost::make_shared<RecordingProfileObject>("tips")));
    EXPECT_EQ(user.profile_objects().count("tips"), 1u);
    EXPECT_FALSE(user.profile_object("tips"));
    EXPECT_FALSE(user.add_profile_object(boost::shared_ptr<BaseProfileObject>()));

    // An object may empty its own entry while it is updated.
    auto self = boost::make_shared<RecordingProfileObject>("self");
    user.add_profile_object(self);
    self->during_update = [&user] { user.reset_profile_object("self"); };
    // From here on the user's entry is what keeps the object alive, so emptying it during the
    // update gives up that reference while the object's own code is still running.
    self.reset();
    hook_log().clear();
    user.update_profile_objects(0.1f);
    // The second update meets the emptied entry and passes over it, which is why the log has one
    // line and not two.
    user.update_profile_objects(0.1f);
    EXPECT_EQ(hook_log(), (Log{"self.update"}));
    hook_log().clear();
}

}  // namespace
