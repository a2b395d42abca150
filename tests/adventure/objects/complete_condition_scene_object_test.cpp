// Scene completion: waited messages, their stored actions, "scene_complete" once, and a record
// that keeps a completed scene complete.
#include "adventure/objects/complete_condition_scene_object.h"

#include <gtest/gtest.h>

#include "../scene_fixtures.h"

namespace {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
namespace names = logic::action_names;
using scene_test::SceneWorld;

// The fixture counts "scene_complete" messages while each test steps the condition object by hand.
// A waited message is only noted when it arrives; the next update runs its stored actions and
// takes it off the wait list, and an update that starts with the list already empty sends the
// completion. That is why the tests check after single updates: one update too many or too few
// moves the result.
class Completion : public ::testing::Test {
protected:
    Completion() {
        connections.connect(names::scene_complete, [this](const logic::BaseAction& message) {
            // The cast relies on the completion being sent as an ObjectPointerAction; the check
            // also proves that it names this scene.
            EXPECT_EQ(static_cast<const logic::ObjectPointerAction&>(message).object, world.scene.get());
            ++completes;
        });
    }
    void attach(const boost::shared_ptr<wt::CompleteConditionSceneObject>& object) { world.scene->add_object(object); }
    void send_taked() {
        world.session.action_dispatcher().dispatch(logic::BaseAction(names::necessary_objects_by_name_taked));
    }
    // Matches whole log lines, so the action kind and its name both have to be right.
    int count(const std::string& line) const {
        return static_cast<int>(std::count(world.log->lines.begin(), world.log->lines.end(), line));
    }

    SceneWorld world;
    int completes = 0;
    // Declared after the world because it needs the dispatcher, and so destroyed before it, while
    // the dispatcher still exists.
    logic::ActionConnections connections{&world.session.action_dispatcher()};
};

TEST_F(Completion, StoredActionsRunTheUpdateAfterTheMessageAndCompletionTheOneAfter) {
    // The reward sits under the name of the waited message, which is how that message's arrival
    // leads to it.
    SceneWorld::put_property("root/scenes/hall/stored_actions/necessary_objects_by_name_taked", "actions", "reward");
    auto completion = boost::make_shared<wt::CompleteConditionSceneObject>();
    completion->add_wait(names::necessary_objects_by_name_taked);
    attach(completion);
    completion->update(0.1f);
    EXPECT_EQ(completes, 0);

    send_taked();
    send_taked();
    EXPECT_EQ(count("custom_action reward"), 0);
    completion->update(0.1f);
    EXPECT_EQ(count("custom_action reward"), 1) << "two arrivals before an update run once";
    EXPECT_TRUE(completion->wait_list().empty());
    EXPECT_EQ(completes, 0);
    // The update before emptied the list, so this one finds nothing left to wait for.
    completion->update(0.1f);
    EXPECT_EQ(completes, 1);
    send_taked();
    completion->update(0.1f);
    completion->update(0.1f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(count("custom_action reward"), 1) << "a message that left the list is ignored";
}

TEST_F(Completion, ASceneWithoutTasksCompletesAtItsFirstUpdate) {
    auto completion = boost::make_shared<wt::CompleteConditionSceneObject>();
    attach(completion);
    completion->update(0.1f);
    completion->update(0.1f);
    EXPECT_EQ(completes, 1);
}

TEST_F(Completion, ARecordMadeAfterCompletionDoesNotCompleteAgain) {
    auto completion = boost::make_shared<wt::CompleteConditionSceneObject>();
    completion->add_wait(names::necessary_objects_by_name_taked);
    attach(completion);
    send_taked();
    completion->update(0.1f);
    completion->update(0.1f);
    ASSERT_EQ(completes, 1);

    const auto back = scene_test::record_round_trip(*completion);
    EXPECT_TRUE(back->completed());
    // The original leaves first, so the count below can change only through the object that was
    // read back.
    world.scene->remove_object(completion.get());
    attach(back);
    back->update(0.1f);
    EXPECT_EQ(completes, 1) << "no second \"scene_complete\" after the load";
}

TEST_F(Completion, AVersionZeroRecordReadsItsListsAndWaits) {
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        // Written by hand in the old layout: version 0, a count of one, the waited id, then a
        // zero. Nothing in it says the scene was completed.
        out.write_int(std::int32_t{0});
        out.write_int(std::int32_t{1});
        logic::ActionId("necessary_objects_by_name_taked").save(out);
        out.write_int(std::int32_t{0});
    }
    quill::io::IStream in(&buffer);
    auto back = boost::make_shared<wt::CompleteConditionSceneObject>();
    back->load(in);
    ASSERT_TRUE(in.good());
    ASSERT_EQ(back->wait_list().size(), 1u);
    EXPECT_EQ(back->wait_list()[0], names::necessary_objects_by_name_taked);
    EXPECT_FALSE(back->completed());
    attach(back);
    // The waited message has not come yet, so an update must not complete the scene just because
    // it was loaded.
    back->update(0.1f);
    EXPECT_EQ(completes, 0);
    send_taked();
    back->update(0.1f);
    back->update(0.1f);
    EXPECT_EQ(completes, 1);
}

}  // namespace
