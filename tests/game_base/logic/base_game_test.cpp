// Hook order of games and scenes: joining, leaving, moving, attachment and updates.
#include "game_base/logic/base_game.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "logic_fixtures.h"

using namespace logic_test;
using Log = std::vector<std::string>;

namespace {

// A session, a game with one scene "s" holding a and b, and a game object g beside it.
struct World {
    // Declared first, so it is destroyed last, after the pointers below have let go of their
    // objects.
    RecordingSession session;
    boost::shared_ptr<RecordingGame> game = boost::make_shared<RecordingGame>();
    boost::shared_ptr<RecordingScene> scene = boost::make_shared<RecordingScene>("s");
    boost::shared_ptr<RecordingSceneObject> a = boost::make_shared<RecordingSceneObject>("a");
    boost::shared_ptr<RecordingSceneObject> b = boost::make_shared<RecordingSceneObject>("b");
    boost::shared_ptr<RecordingSceneObject> c = boost::make_shared<RecordingSceneObject>("c");
    boost::shared_ptr<RecordingGameObject> g = boost::make_shared<RecordingGameObject>("g");

    // The objects join before there is a game and the session comes last, so attachment runs once
    // over the whole graph. The closing clear drops these hooks, so a case's expected list starts
    // at its own first action.
    void build_attached() {
        scene->add_object(a);
        scene->add_object(b);
        game->add_object(scene);
        session.set_game(game, true);
        hook_log().clear();
    }
    std::vector<std::string> scene_order() const {
        std::vector<std::string> tags;
        for (int i = 0; i < scene->object_count(); ++i) tags.push_back(RecordingScene::tag_of(scene->object_at(i)));
        return tags;
    }
};

// One row: act runs on a fresh World, and the log it leaves must equal expected in full, order
// included. What no hook reports is checked inside act.
struct HookCase {
    const char* name;
    std::function<void(World&)> act;
    Log expected;
};

TEST(BaseGameAndScene, HookOrders) {
    const std::vector<HookCase> cases = {
        {"add to a game without session, attach later",
         [](World& w) {
             // No session yet, so joining brings no attach hook; g.game_attached comes from
             // set_game, after the attach message.
             w.game->add_object(w.g);
             w.session.set_game(w.game, true);
         },
         {"g.added_to_game", "game.object_added:g", "message attach_game", "g.game_attached", "session.game_attached"}},
        {"insert into an attached scene past the end appends",
         [](World& w) {
             w.build_attached();
             // The scene holds two objects, so 99 acts as index 2.
             w.scene->insert_object(w.c, 99);
             EXPECT_EQ(w.scene_order(), (Log{"a", "b", "c"}));
         },
         {"c.added_to_scene", "c.game_attached", "s.object_added:c", "s.object_attached:c"}},
        {"moving within a scene removes first, then applies the index",
         [](World& w) {
             w.build_attached();
             w.scene->insert_object(w.c, 2);
             hook_log().clear();
             // From a, b, c the removal leaves b, c, where index 2 is the end, so a comes last.
             // Applied to the old order, the index would put a before c.
             w.scene->insert_object(w.a, 2);
             EXPECT_EQ(w.scene_order(), (Log{"b", "c", "a"}));
         },
         {"s.object_removed:a", "a.game_detached", "s.object_detached:a", "a.removed_from_scene", "a.added_to_scene",
          "a.game_attached", "s.object_added:a", "s.object_attached:a"}},
        {"joining another scene leaves the old one with its hooks",
         [](World& w) {
             w.build_attached();
             // This scene has no game, so b gets no attach hook. It is a local of act and is
             // destroyed before the log is compared, which adds the last b.removed_from_scene.
             RecordingScene other("t");
             other.add_object(w.b);
             EXPECT_EQ(w.b->scene(), &other);
             EXPECT_EQ(w.scene_order(), (Log{"a"}));
         },
         {"s.object_removed:b", "b.game_detached", "s.object_detached:b", "b.removed_from_scene", "b.added_to_scene",
          "t.object_added:b", "b.removed_from_scene"}},
        {"an object removing itself in its update is not updated again",
         [](World& w) {
             w.build_attached();
             // Removes a while the pass is running: b must still get its update in that pass.
             w.a->during_update = [&w] { w.scene->remove_object(w.a.get()); };
             w.game->update(0.01f);
             w.game->update(0.01f);
         },
         {"a.update", "s.object_removed:a", "a.game_detached", "s.object_detached:a", "a.removed_from_scene",
          "b.update", "game.update", "b.update", "game.update"}},
        {"an object added during an update is updated from the next pass",
         [](World& w) {
             w.build_attached();
             w.a->during_update = [&w] {
                 // a is updated in both passes; without this check the second would move c out and
                 // in again and log those hooks.
                 if (w.c->scene() == nullptr) w.scene->add_object(w.c);
             };
             w.game->update(0.01f);
             w.game->update(0.01f);
         },
         {"a.update", "c.added_to_scene", "c.game_attached", "s.object_added:c", "s.object_attached:c", "b.update",
          "game.update", "a.update", "b.update", "c.update", "game.update"}},
        {"two disables need two enables",
         [](World& w) {
             w.build_attached();
             w.scene->remove_object(w.b.get());
             hook_log().clear();
             w.game->disable();
             w.game->disable();
             w.game->set_enabled(true);
             // One disable is still open after a single enable, so this update logs nothing and
             // the first "--" heads the list.
             w.game->update(0.01f);
             note("--");
             w.game->set_enabled(true);
             w.game->update(0.01f);
             note("--");
             // One enable too many: the next single disable leaves the game running.
             w.game->set_enabled(true);
             w.game->disable();
             w.game->update(0.01f);
         },
         {"--", "a.update", "game.update", "--", "a.update", "game.update"}},
        {"detaching the game detaches scene objects through the scene",
         [](World& w) {
             w.build_attached();
             // The objects stay in the scene, so they get detach hooks but no removed_from_scene.
             w.session.detach_game();
             EXPECT_FALSE(w.scene->attached());
             EXPECT_EQ(w.game->session(), nullptr);
         },
         {"session.game_detaching", "s.game_detached", "a.game_detached", "s.object_detached:a", "b.game_detached",
          "s.object_detached:b", "message detach_game"}},
        {"removing a scene from an attached game",
         [](World& w) {
             w.build_attached();
             // Removal hands back the shared pointer; the second attempt finds nothing and returns
             // an empty one.
             EXPECT_EQ(w.game->remove_object(w.scene.get()), w.scene);
             EXPECT_EQ(w.scene->game(), nullptr);
             EXPECT_FALSE(w.game->remove_object(w.scene.get()));
         },
         {"game.object_removed:s", "s.game_detached", "a.game_detached", "s.object_detached:a", "b.game_detached",
          "s.object_detached:b", "s.removed_from_game"}},
    };
    for (const HookCase& c : cases) {
        SCOPED_TRACE(c.name);
        hook_log().clear();
        {
            // The block ends World before the next row, and the clear after it drops the hooks of
            // that destruction.
            World w;
            c.act(w);
            EXPECT_EQ(hook_log(), c.expected);
        }
        hook_log().clear();
    }
}

TEST(BaseGameAndScene, OwnerLinksAndRangeChecks) {
    hook_log().clear();
    World w;
    EXPECT_EQ(w.a->scene(), nullptr);
    EXPECT_EQ(w.g->game(), nullptr);
    w.g->update(0.5f);
    EXPECT_EQ(hook_log(), (Log{"g.update"}));
    // With no scene there is no way to a session, so the call throws rather than return a
    // reference to nothing.
    EXPECT_THROW(w.a->action_dispatcher(), std::runtime_error);

    w.build_attached();
    EXPECT_EQ(w.a->scene(), w.scene.get());
    // Compares addresses: a reaches the session's own dispatcher through scene and game, not a
    // copy.
    EXPECT_EQ(&w.a->action_dispatcher(), &w.session.action_dispatcher());
    EXPECT_EQ(w.scene->find_object(w.b.get()), w.b);
    EXPECT_FALSE(w.scene->find_object(w.c.get()));
    EXPECT_THROW(w.scene->object_at(2), std::out_of_range);
    EXPECT_THROW(w.game->object_at(-1), std::out_of_range);
    EXPECT_FALSE(w.scene->remove_object(w.c.get()));
    // An empty pointer is ignored: the count stays 2.
    w.scene->add_object(boost::shared_ptr<BaseSceneObject>());
    EXPECT_EQ(w.scene->object_count(), 2);
    hook_log().clear();
}

// Destroying a container gives every object its removal hooks and clears its link; objects kept
// elsewhere survive with no dangling owner.
TEST(BaseGameAndScene, DestroyingTheContainersLetsEveryObjectGo) {
    auto a = boost::make_shared<RecordingSceneObject>("a");
    auto g = boost::make_shared<RecordingGameObject>("g");
    {
        // Declared before game, so it outlives it: the game goes first and lets s and g go, then
        // the scene goes and lets a go. That is the order the log must show.
        auto scene = boost::make_shared<RecordingScene>("s");
        scene->add_object(a);
        auto game = boost::make_shared<RecordingGame>();
        game->add_object(scene);
        game->add_object(g);
        hook_log().clear();
    }
    EXPECT_EQ(a->scene(), nullptr);
    EXPECT_EQ(g->game(), nullptr);
    // No object_removed entries: in a base destructor the virtual calls no longer reach the
    // recording overrides of scene and game.
    EXPECT_EQ(hook_log(), (Log{"s.removed_from_game", "g.removed_from_game", "a.removed_from_scene"}));
    hook_log().clear();
}

}  // namespace
