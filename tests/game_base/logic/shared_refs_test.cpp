// Shared logic objects in saved graphs: one body per object, one owner group after reading.
#include "game_base/logic/shared_refs.h"

#include <gtest/gtest.h>

#include <sstream>

#include "logic_fixtures.h"

using namespace logic_test;
namespace io = quill::io;

namespace {

// Starts each search one character after the last hit, so overlapping matches count too: "aa" is
// found twice in "aaa".
std::size_t occurrences(const std::string& haystack, const std::string& needle) {
    std::size_t n = 0;
    for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++n;
    return n;
}

TEST(SharedRefs, TwoScenesSharingAnObjectWriteItOnceAndReadBackOneObject) {
    auto shared = boost::make_shared<RecordingSceneObject>("shared-body-tag");
    auto first = boost::make_shared<RecordingScene>("first");
    auto second = boost::make_shared<RecordingScene>("second");
    first->add_object(shared);
    // The second scene holds the same object through its saved form only: a graph may do that.
    std::vector<boost::shared_ptr<BaseSceneObject>> second_list{shared};
    // Taken after the scene and the list have their copies, so only a change made by saving would
    // show.
    const long uses = shared.use_count();

    std::stringbuf buffer;
    {
        io::OStream out(&buffer);
        io::write_item(out, boost::shared_ptr<BaseGameObject>(first));
        // From here on the bytes are a scene's body by hand, in the order load() takes it:
        // version, name, object list. second->add_object(shared) would not do, since joining a
        // scene takes the object out of the first.
        out.write_int(std::int32_t{0});
        out.write_std_string("second");
        io::write_item(out, second_list);
        ASSERT_TRUE(out.good());
    }
    EXPECT_EQ(shared.use_count(), uses) << "saving changes no ownership";
    // The tag is part of the object's body, so one hit means one body; the second mention refers
    // back to it.
    EXPECT_EQ(occurrences(buffer.str(), "shared-body-tag"), 1u);

    // One input stream for both reads: a reference in the second scene leads to an object read
    // with the first.
    io::IStream in(&buffer);
    boost::shared_ptr<BaseGameObject> first_back;
    io::read_item(in, first_back);
    second->load(in);
    ASSERT_TRUE(in.good());
    auto* scene = dynamic_cast<RecordingScene*>(first_back.get());
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->object_count(), 1);
    ASSERT_EQ(second->object_count(), 1);
    const auto object = scene->object_at(0);
    EXPECT_EQ(object, second->object_at(0));
    EXPECT_EQ(static_cast<RecordingSceneObject*>(object.get())->tag, "shared-body-tag");

    // One owner group: letting the first scene go keeps the object alive in the second.
    const boost::weak_ptr<BaseSceneObject> watch = object;
    first_back.reset();
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(second->object_at(0), watch.lock());
    hook_log().clear();
}

TEST(SharedRefs, EmptyPointersRoundTripAndRepeatedEntriesLoadOnce) {
    auto a = boost::make_shared<RecordingSceneObject>("a");
    std::vector<boost::shared_ptr<BaseSceneObject>> list{a, {}, a};
    std::stringbuf buffer;
    {
        io::OStream out(&buffer);
        io::write_item(out, list);
        // The same list as a scene's stored form: an empty entry and one object named twice.
        out.write_int(std::int32_t{0});
        out.write_std_string("s");
        io::write_item(out, list);
    }
    io::IStream in(&buffer);
    // A plain list keeps all three entries: the empty one stays empty and the third points to the
    // first's object.
    std::vector<boost::shared_ptr<BaseSceneObject>> back;
    io::read_item(in, back);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_TRUE(back[0]);
    EXPECT_FALSE(back[1]);
    EXPECT_EQ(back[0], back[2]);

    hook_log().clear();
    {
        RecordingScene scene;
        scene.load(in);
        ASSERT_TRUE(in.good());
        EXPECT_EQ(scene.name(), "s");
        // Unlike the plain list, the scene drops the repeat but keeps the empty entry: three
        // stored entries become two.
        ASSERT_EQ(scene.object_count(), 2);
        EXPECT_FALSE(scene.object_at(1));
        scene.update(0.1f);
    }
    // One update and one removal show that a is listed once. Loading gives no added_to_scene; the
    // removal comes from the end of the scene.
    EXPECT_EQ(hook_log(), (std::vector<std::string>{"a.update", "a.removed_from_scene"}));
    hook_log().clear();
}

TEST(SharedRefs, ASceneOfThreeObjectsLoadedIntoAnAttachedGameAttachesEachOnce) {
    std::stringbuf buffer;
    {
        RecordingGame saved;
        auto scene = boost::make_shared<RecordingScene>("s");
        for (const char* tag : {"a", "b", "c"}) scene->add_object(boost::make_shared<RecordingSceneObject>(tag));
        saved.add_object(scene);
        io::OStream out(&buffer);
        saved.save(out);
    }
    RecordingSession session;
    auto game = boost::make_shared<RecordingGame>();
    // Loading replaces what the game holds, so this object must go with its full set of leaving
    // hooks.
    game->add_object(boost::make_shared<RecordingGameObject>("old"));
    session.set_game(game, true);
    hook_log().clear();

    io::IStream in(&buffer);
    // Reads into a game that already has a session, so the new scene is attached during the load,
    // its objects through it, without any added hooks.
    game->load(in);
    ASSERT_TRUE(in.good());
    EXPECT_EQ(hook_log(),
              (std::vector<std::string>{"game.object_removed:old", "old.game_detached", "old.removed_from_game",
                                        "s.game_attached", "a.game_attached", "s.object_attached:a", "b.game_attached",
                                        "s.object_attached:b", "c.game_attached", "s.object_attached:c"}));
    auto scene = boost::dynamic_pointer_cast<BaseScene>(game->object_at(0));
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->game(), game.get());
    EXPECT_TRUE(scene->attached());
    // The link to the owner is set even though no added_to_scene ran.
    EXPECT_EQ(scene->object_at(2)->scene(), scene.get());
    hook_log().clear();
}

TEST(SharedRefs, ReadingTheSameBytesTwiceGivesTwoGraphs) {
    std::stringbuf buffer;
    {
        auto a = boost::make_shared<RecordingSceneObject>("a");
        std::vector<boost::shared_ptr<BaseSceneObject>> list{a, a};
        io::OStream out(&buffer);
        io::write_item(out, list);
    }
    const std::string bytes = buffer.str();
    std::vector<boost::shared_ptr<BaseSceneObject>> one, two;
    std::stringbuf b1(bytes), b2(bytes);
    io::IStream in1(&b1), in2(&b2);
    io::read_item(in1, one);
    io::read_item(in2, two);
    ASSERT_EQ(one.size(), 2u);
    ASSERT_EQ(two.size(), 2u);
    // Sharing is resolved within one stream: the two entries of a list are one object, the two
    // lists hold different ones.
    EXPECT_EQ(one[0], one[1]);
    EXPECT_NE(one[0], two[0]);
}

}  // namespace
