// The adventure scene: its typed lists, frame step, delayed and execute-once actions, mini-game
// bookkeeping, record, and the guard of its step against script errors.
#include "adventure/core/wander_trail_scene.h"

#include <gtest/gtest.h>

#include <luabind/error.hpp>
#include <luabind/lua_include.hpp>

#include <sstream>

#include "../scene_fixtures.h"
#include "adventure/objects/base_mini_game_scene_object.h"
#include "adventure/objects/blinks_scene_object.h"
#include "adventure/objects/key_holder_scene_object.h"
#include "adventure/objects/material_scene_object.h"
#include "adventure/objects/script_scene_object.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

namespace {

namespace wt = quill::wander_trail;
using quill::kestrel_game::logic::Action;
using scene_test::SceneWorld;

// Counts the frame steps that reach it and can run a hook in each, so a test sees whether the
// scene moved its objects and can make one of them throw.
class TickingSceneObject : public wt::WTSceneObject {
public:
    void on_update(float seconds) override {
        WTSceneObject::on_update(seconds);
        ++updates;
        // The hook runs after the count, so an update whose hook throws is still counted. The
        // check is needed because calling an empty std::function throws std::bad_function_call.
        if (on_tick) on_tick();
    }
    int updates = 0;
    std::function<void()> on_tick;
};

// Writes the scene through a pointer to its base class, the same static type load_scene reads, so
// the two must change together. The stream lives in an inner block and is gone before the buffer's
// bytes are taken.
std::string save_scene(const boost::shared_ptr<wt::WanderTrailScene>& scene) {
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        quill::io::write_item(out, boost::shared_ptr<quill::kestrel_game::logic::BaseGameObject>(scene));
        EXPECT_TRUE(out.good());
    }
    return buffer.str();
}

// Gives null when the object read is not a WanderTrailScene. The stream check does not stop the
// test either, so callers assert the result before they use it.
boost::shared_ptr<wt::WanderTrailScene> load_scene(const std::string& bytes) {
    std::stringbuf buffer(bytes);
    quill::io::IStream in(&buffer);
    boost::shared_ptr<quill::kestrel_game::logic::BaseGameObject> read;
    quill::io::read_item(in, read);
    EXPECT_TRUE(in.good());
    return boost::dynamic_pointer_cast<wt::WanderTrailScene>(read);
}

TEST(WanderTrailSceneLists, EqualDeepLevelsKeepTheirOrderOfAddition) {
    SceneWorld world;
    auto high = boost::make_shared<wt::MaterialSceneObject>("high", 9);
    auto first = boost::make_shared<wt::MaterialSceneObject>("first", 2);
    auto second = boost::make_shared<wt::MaterialSceneObject>("second", 2);
    auto low = boost::make_shared<wt::MaterialSceneObject>("low", 1);
    // Added as 9, 2, 2, 1 and expected back as 1, 2, 2, 9: the order of addition differs from the
    // order by level, and only the two objects of level 2 show how a tie is settled.
    for (const auto& object : {high, first, second, low}) world.scene->add_object(object);
    ASSERT_EQ(world.scene->objects_count(), 4);
    EXPECT_EQ(world.scene->object_at(0).lock(), low);
    EXPECT_EQ(world.scene->object_at(1).lock(), first);
    EXPECT_EQ(world.scene->object_at(2).lock(), second) << "the last added of a level lies on top";
    EXPECT_EQ(world.scene->object_at(3).lock(), high);
    // Removal goes by raw pointer. The local shared pointer keeps the object alive, and taking one
    // of two equal levels must leave the other to be found by name.
    world.scene->remove_object(first.get());
    EXPECT_EQ(world.scene->objects_count(), 3);
    EXPECT_EQ(world.scene->find_object("second"), second);
}

TEST(WanderTrailSceneLists, ASecondResourcesObjectReplacesTheFirstAndRemovalFilesTheOneLeft) {
    SceneWorld world;
    // A copy of the pointer, so the first resources object outlives its removal from the scene and
    // can be added again below.
    const auto first = world.resources;
    auto second = boost::make_shared<wt::SceneResourcesObject>();
    second->set_loader(boost::make_shared<scene_test::MemoryResourcesLoader>());
    world.scene->add_object(second);
    EXPECT_EQ(world.scene->resources(), second);
    world.scene->remove_object(first.get());
    EXPECT_EQ(world.scene->resources(), second) << "the one in the member stays";
    // Adding it again makes the first object the held one, so its removal now has to fall back to
    // the second, which is still among the scene's objects.
    world.scene->add_object(first);
    world.scene->remove_object(first.get());
    EXPECT_EQ(world.scene->resources(), second) << "removing the held one files the other";
    world.scene->remove_object(second.get());
    EXPECT_FALSE(world.scene->resources());
    auto ticking = boost::make_shared<TickingSceneObject>();
    world.scene->add_object(ticking);
    world.scene->update(0.1f);
    EXPECT_EQ(ticking->updates, 1) << "a scene without resources object steps without them";
}

// The false leaves the resources unloaded until load_all is called, which holds the scene in its
// loading state for the first update.
TEST(WanderTrailSceneStep, NothingMovesWhileTheResourcesLoad) {
    SceneWorld world({"lamp.png"}, false);
    auto ticking = boost::make_shared<TickingSceneObject>();
    auto doomed = boost::make_shared<TickingSceneObject>();
    world.scene->add_object(ticking);
    world.scene->add_object(doomed);
    world.scene->queue_removal(doomed);
    world.scene->add_delayed_action(Action("later"), 0.1f);
    // One second is ten times the delay of the queued action, yet neither the action, the queued
    // removal nor the objects' updates may advance during loading.
    world.scene->update(1.0f);
    EXPECT_EQ(ticking->updates, 0);
    EXPECT_EQ(doomed->scene(), world.scene.get());
    EXPECT_EQ(world.scene->delayed_actions().size(), 1u);
    world.resources->load_all();
    // With loading done, the same queues are served in one short step. 0.01 s is less than the
    // delay of 0.1 s, so the action would go out here only if the second spent loading had been
    // counted.
    world.scene->update(0.01f);
    EXPECT_EQ(ticking->updates, 1);
    EXPECT_EQ(doomed->scene(), nullptr);
    EXPECT_TRUE(world.log->actions.empty()) << "the delay still waits for its time";
}

TEST(WanderTrailSceneStep, DelayedActionsGoOutWhenTheirTimeIsUp) {
    SceneWorld world;
    world.scene->add_delayed_action(Action("half"), 0.5f);
    // A negative delay is already over, so the action leaves in the first step whatever the step's
    // length.
    world.scene->add_delayed_action(Action("next"), -1.0f);
    world.scene->update(0.2f);
    ASSERT_EQ(world.log->actions.size(), 1u);
    EXPECT_EQ(world.log->actions[0].name(), "next");
    // The delay of 0.5 s has 0.1 s left after this second step of 0.2 s, so nothing new may be
    // sent; the third step takes it below zero.
    world.scene->update(0.2f);
    EXPECT_EQ(world.log->actions.size(), 1u);
    world.scene->update(0.2f);
    ASSERT_EQ(world.log->actions.size(), 2u);
    EXPECT_EQ(world.log->actions[1].name(), "half") << "the third step of 0.2 s";
    EXPECT_TRUE(world.scene->delayed_actions().empty());
}

TEST(WanderTrailSceneStep, AScriptErrorIsLoggedAndTheStepGoesOn) {
    SceneWorld world;
    lua_State* state = luaL_newstate();
    auto failing = boost::make_shared<TickingSceneObject>();
    failing->on_tick = [state]() {
        // The exception refers to the Lua state, so the message is put on the stack before the
        // throw, as a failing script call would leave it. The handler has to pop it, or each error
        // would make the stack grow.
        lua_pushstring(state, "attempt to call a nil value");
        throw luabind::error(state);
    };
    auto after = boost::make_shared<TickingSceneObject>();
    world.scene->add_object(failing);
    world.scene->add_object(after);
    world.scene->add_delayed_action(Action("still_sent"), -1.0f);
    // One step has to show all of it: the error stays inside update, the other object is still
    // updated and the delayed action is still sent.
    EXPECT_NO_THROW(world.scene->update(0.1f));
    EXPECT_EQ(after->updates, 1);
    ASSERT_EQ(world.log->actions.size(), 1u);
    EXPECT_EQ(lua_gettop(state), 0) << "the message was taken off the stack";
    // The hook keeps the raw state pointer and its object is still in the scene, so no further
    // update may run after this.
    lua_close(state);
}

TEST(WanderTrailSceneOnce, AnActionRunsOnceByItsPropBaseAlsoAfterASave) {
    SceneWorld world;
    Action action("set_mark");
    EXPECT_FALSE(world.scene->try_execute_once(action)) << "no prop_base, never";
    // The action is remembered under this parameter and not under its name; without it there is no
    // key to record, and the call above refuses to run.
    action.set_param("prop_base", "root/scenes/hall/stored_actions/on_start/set_mark");
    EXPECT_FALSE(world.scene->was_run_once(action));
    EXPECT_TRUE(world.scene->try_execute_once(action));
    EXPECT_FALSE(world.scene->try_execute_once(action));
    EXPECT_TRUE(world.scene->was_run_once(action));
    // The round trip shows that the executed keys belong to the saved record, so a loaded game
    // does not repeat a one-time action.
    const auto back = load_scene(save_scene(world.scene));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->was_run_once(action));
    EXPECT_FALSE(back->try_execute_once(action));
}

TEST(WanderTrailSceneRecord, AVersion5RecordLeavesBlinksAndLaterMembersAsConstructed) {
    SceneWorld world;
    // The blinks object and the executed action below fill members that the older version lacks.
    // Were they left empty, the checks at the end would pass even if load read too much.
    world.scene->add_object(boost::make_shared<wt::BlinksSceneObject>());
    Action action("once");
    action.set_param("prop_base", "p");
    world.scene->try_execute_once(action);
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        // Saved directly and not through write_item, so that the scene's own version is the first
        // byte of the buffer.
        world.scene->save(out);
    }
    std::string bytes = buffer.str();
    ASSERT_EQ(bytes[0], 12) << "the record opens with its version";
    // Only the version changes, and the rest keeps the layout of version 12. Load must therefore
    // choose its members by version and stop early, leaving the remaining bytes unread.
    bytes[0] = 5;
    std::stringbuf older(bytes);
    quill::io::IStream in(&older);
    auto back = boost::make_shared<wt::WanderTrailScene>();
    back->load(in);
    ASSERT_TRUE(in.good());
    EXPECT_TRUE(back->resources()) << "members before the blinks are read";
    EXPECT_FALSE(back->blinks());
    EXPECT_TRUE(back->executed_once().empty());
}

TEST(WanderTrailSceneRecord, TheTypedMembersComeBackWithTheirObjects) {
    SceneWorld world;
    auto marks = boost::make_shared<wt::KeyHolderSceneObject>();
    marks->add_mark("door_open");
    world.scene->add_object(marks);
    auto script = boost::make_shared<wt::LuaScriptSceneObject>("clock");
    world.scene->add_object(script);
    world.scene->add_delayed_action(Action("later"), 2.0f);
    const auto back = load_scene(save_scene(world.scene));
    ASSERT_TRUE(back);
    // This member is a weak pointer, so locking it succeeds only if something else in the loaded
    // scene owns the object.
    ASSERT_TRUE(back->marks().lock());
    EXPECT_TRUE(back->marks().lock()->has_mark("door_open"));
    ASSERT_EQ(back->script_objects_count(), 1);
    EXPECT_EQ(back->find_lua_script("clock"), back->script_object_at(0).lock());
    ASSERT_EQ(back->delayed_actions().size(), 1u);
    // No update runs between adding and saving, so the whole delay must come back; 2.0 is exact in
    // a float, which allows the plain comparison.
    EXPECT_EQ(back->delayed_actions().front().delay, 2.0f);
}

// A mini-game whose completion brings a follow-up of the type "next".
class FollowUpScene : public wt::WanderTrailScene {
public:
    using WanderTrailScene::WanderTrailScene;

protected:
    // Null for other types means no follow-up is made. The type and name come from
    // set_attached_mini_game on the mini-game being completed.
    ObjectPtr create_mini_game(const std::string& type, const std::string& name) override {
        if (type != "next") return nullptr;
        return boost::make_shared<wt::BaseMiniGameSceneObject>(name);
    }
};

TEST(WanderTrailSceneMiniGames, ALeftMiniGameIsKeptUnderItsNameAndComesBack) {
    SceneWorld world;
    auto puzzle = boost::make_shared<wt::BaseMiniGameSceneObject>("puzzle");
    world.scene->start_mini_game(puzzle, "puzzle");
    // Set after the attachment, which reads the lists from the (empty) settings.
    puzzle->set_on_leave_actions({Action("left_puzzle")});
    EXPECT_EQ(puzzle->scene(), world.scene.get());
    puzzle->set_leave(true);
    // A single step handles the leave: it sends the leave actions, detaches the mini-game and
    // files it under the name given to start_mini_game.
    world.scene->update(0.01f);
    EXPECT_FALSE(world.scene->current_mini_game());
    EXPECT_EQ(puzzle->scene(), nullptr);
    EXPECT_EQ(world.scene->stored_mini_games().at("puzzle"), puzzle);
    ASSERT_EQ(world.log->actions.size(), 1u);
    EXPECT_EQ(world.log->actions[0].name(), "left_puzzle");

    auto fresh = boost::make_shared<wt::BaseMiniGameSceneObject>("puzzle");
    // The stored mini-game of that name wins over the object passed in, so fresh is not used, and
    // the entry is taken out of the store as it becomes current again.
    world.scene->start_mini_game(fresh, "puzzle");
    EXPECT_EQ(world.scene->current_mini_game(), puzzle) << "the kept one, with its state";
    EXPECT_TRUE(world.scene->stored_mini_games().empty());
}

TEST(WanderTrailSceneMiniGames, ACompletedMiniGameRunsOnCompleteAndItsFollowUpTakesOver) {
    SceneWorld world;
    auto scene = boost::make_shared<FollowUpScene>("cellar");
    world.game->add_object(scene);
    auto first = boost::make_shared<wt::BaseMiniGameSceneObject>("pipes");
    first->set_time_to_skip(5);
    first->set_attached_mini_game("next", "valves");
    first->set_on_complete_actions({Action("pipes_done")});
    scene->start_mini_game(first, "pipes");
    scene->update(0.01f);
    EXPECT_TRUE(scene->skipable_blocks().block_entered("mini_game_pipes")) << "its skip waits in a block";

    // Without a control there is no fade-out to wait for: the follow-up is made and the first one
    // ends in the same step.
    first->set_complete(true);
    scene->update(0.01f);
    ASSERT_TRUE(scene->current_mini_game());
    EXPECT_EQ(scene->current_mini_game()->name(), "valves") << "current in the step that ends the first";
    EXPECT_FALSE(scene->next_mini_game());
    EXPECT_FALSE(scene->skipable_blocks().blocks().count("mini_game_pipes")) << "closed";
    ASSERT_FALSE(world.log->actions.empty());
    EXPECT_EQ(world.log->actions.back().name(), "pipes_done");
    // This scene was added to the game by hand, next to the one SceneWorld made, so the test takes
    // it out again before the world is torn down.
    world.game->remove_object(scene.get());
}

}  // namespace
