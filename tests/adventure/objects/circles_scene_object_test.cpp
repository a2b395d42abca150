// The circles puzzle: clicked and script-taken items fill their circles and leave the scene,
// completion on the next update, the ring's actions, inventory items, hints and the record.
#include "adventure/objects/circles_scene_object.h"

#include <gtest/gtest.h>

#include "../scene_fixtures.h"
#include "adventure/objects/circles_control.h"
#include "adventure/objects/inventory_item_scene_object.h"
#include "kestrel/config/config.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

namespace {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
using logic::Action;
using scene_test::SceneWorld;

const std::string k_ring = "root/scenes/hall/objects/ring/circles";

class Circles : public ::testing::Test {
protected:
    Circles() {
        // The lists are written before the ring joins the scene. Only "a" gets a hint list, so
        // clicking the empty circle of "b" is no use for a hint check in this fixture.
        SceneWorld::put_property(k_ring, "items", "a; b");
        SceneWorld::put_property(k_ring + "/items/a/on_take", "actions", "placed_a");
        SceneWorld::put_property(k_ring + "/items/b/on_take", "actions", "placed_b");
        SceneWorld::put_property(k_ring + "/items/a/on_hint", "actions", "hint_a");
        SceneWorld::put_property(k_ring + "/on_complete", "actions", "done");
        world_.scene->add_object(a_);
        world_.scene->add_object(b_);
        world_.scene->add_object(ring_);
        world_.scene->update(0.01f);
        // The control is reached through the ring, so this can only come after the ring has been
        // added and updated.
        ring_->circles_control()->set_animation(scene_test::scene_test_animation(0.5f, false));
    }
    // Two seconds of the ring and of the flights it put on the screen.
    void fly() {
        // 200 frames of 0.01 s make the two seconds. The scene itself is not updated here, so
        // whatever waits for the scene's next update, such as leaving the scene or completing, is
        // still pending afterwards.
        for (int i = 0; i < 200; ++i) {
            for (const auto& added : world_.log->added) added.renderable->update(0.01f);
            if (ring_->circles_control()) ring_->circles_control()->on_update(0.01f);
        }
    }
    void click(const boost::shared_ptr<wt::MaterialSceneObject>& object) {
        // The click is sent as a finished message with no position, so no hit test is involved and
        // the ring alone decides whether to take the object.
        world_.session.action_dispatcher().dispatch(
            logic::ObjectAction(logic::action_names::click_material_object, object));
    }
    // Script actions reach the ring wrapped in an ActionMessage, unlike clicks, which come as an
    // ObjectAction.
    void run(Action action) { world_.session.action_dispatcher().dispatch(logic::ActionMessage(action)); }
    static Action named(const char* kind, const std::string& names) {
        // The names go into a single "name" parameter as one string, with "; " between them; an
        // empty string means no particular ring.
        Action action(kind);
        action.set_param("name", names);
        return action;
    }
    int count(const std::string& line) const {
        return static_cast<int>(std::count(world_.log->lines.begin(), world_.log->lines.end(), line));
    }
    bool in_scene(const boost::shared_ptr<wt::MaterialSceneObject>& object) const {
        return object->scene() == world_.scene.get();
    }

    SceneWorld world_;
    boost::shared_ptr<wt::MaterialSceneObject> a_ = boost::make_shared<wt::MaterialSceneObject>("a", 0);
    boost::shared_ptr<wt::MaterialSceneObject> b_ = boost::make_shared<wt::MaterialSceneObject>("b", 0);
    boost::shared_ptr<wt::CirclesSceneObject> ring_ = boost::make_shared<wt::CirclesSceneObject>("ring", 0);
};

TEST_F(Circles, ClickedItemsFillTheRingAndCompletionFollowsOnTheNextUpdate) {
    EXPECT_FALSE(ring_->is_open());
    // The click opens the ring and starts the flight, but the circle is filled only on landing.
    // Until then taken_object() finds nothing, although the object is already hidden.
    click(a_);
    EXPECT_FALSE(ring_->taken_object("a")) << "placed when it lands";
    EXPECT_FALSE(a_->visible_flag()) << "hidden when its flight starts";
    fly();
    EXPECT_TRUE(ring_->is_open());
    EXPECT_EQ(ring_->taken_object("a"), a_);
    EXPECT_EQ(count("custom_action placed_a"), 1);
    EXPECT_TRUE(in_scene(a_));
    // The landed item is in its circle but still in the scene; this update is what removes it.
    world_.scene->update(0.01f);
    EXPECT_FALSE(in_scene(a_)) << "leaves at the next update";

    click(b_);
    fly();
    // The second item fills the last circle. That only marks the completion as pending, and the
    // "done" list runs in the scene update below, not inside the flight's landing.
    EXPECT_TRUE(ring_->is_complete_pending());
    EXPECT_EQ(count("custom_action done"), 0);
    world_.scene->update(0.01f);
    EXPECT_EQ(count("custom_action done"), 1);
    EXPECT_TRUE(ring_->is_completed());
    // Completion starts the closing, which needs ring time of its own, so the closed state is
    // checked only after these frames.
    fly();
    EXPECT_FALSE(ring_->is_open());
    EXPECT_FALSE(ring_->is_enabled());
    run(named("open_circles", ""));
    fly();
    EXPECT_FALSE(ring_->is_open()) << "a completed puzzle no longer reacts";
}

TEST_F(Circles, TakeObjectInstantlyPlacesAtOnceAndCompletesOnTheNextUpdate) {
    // The name "ghost" has neither an object nor a circle, and it must not stop the other two from
    // being placed.
    Action take = named("take_object", "a; b; ghost");
    take.set_param("instantly", "true");
    run(take);
    fly();
    EXPECT_TRUE(ring_->is_open()) << "the ring still opens";
    EXPECT_EQ(count("custom_action placed_a"), 1);
    EXPECT_EQ(count("custom_action placed_b"), 1);
    EXPECT_TRUE(in_scene(a_));
    // Both objects are still in the scene, since no update has run, so the same action can find
    // them again. Only the filled circles keep placed_a from running twice.
    run(take);
    EXPECT_EQ(count("custom_action placed_a"), 1) << "placed objects are not taken again";
    world_.scene->update(0.01f);
    EXPECT_FALSE(in_scene(a_));
    EXPECT_FALSE(in_scene(b_));
    EXPECT_EQ(count("custom_action done"), 1);
}

TEST_F(Circles, EnableOpenAndCloseActions) {
    // The ring is second in the list, so the whole list has to be searched, and the unknown first
    // name must not end the search.
    Action disable = named("enable_circles", "other; ring");
    disable.set_param("enable", "false");
    run(named("open_circles", ""));
    fly();
    EXPECT_TRUE(ring_->is_open()) << "an empty list opens every ring";
    run(disable);
    fly();
    EXPECT_FALSE(ring_->is_open());
    EXPECT_FALSE(ring_->is_enabled());
    // While disabled, the ring ignores both ways in: a click on one of its items and a click on
    // the ring itself.
    click(a_);
    ring_->on_click(wt::MaterialSceneObject::Point(0, 0));
    fly();
    EXPECT_FALSE(ring_->is_open());
    EXPECT_FALSE(ring_->taken_object("a"));

    // The same action object is used again; setting "enable" a second time replaces the earlier
    // value.
    disable.set_param("enable", "true");
    run(disable);
    run(named("open_circles", "other"));
    fly();
    EXPECT_FALSE(ring_->is_open()) << "another ring's name";
    ring_->on_click(wt::MaterialSceneObject::Point(0, 0));
    fly();
    EXPECT_TRUE(ring_->is_open());
    run(named("close_circles", "ring"));
    fly();
    EXPECT_FALSE(ring_->is_open());
}

TEST_F(Circles, AnInventoryItemIsNotTakenByAClickButByAnAction) {
    // The replacement has the same name "a" and joins after the ring was set up, so the ring has
    // to match items by name at the time of the take.
    auto item = boost::make_shared<wt::InventoryItemSceneObject>("a", 0);
    world_.scene->remove_object(a_.get());
    world_.scene->add_object(item);
    click(item);
    EXPECT_FALSE(ring_->taken_object("a"));
    Action take = named("take_object", "a");
    // Without "instantly" the item flies, so fly() has to run before taken_object() can return it.
    take.set_param("instantly", "false");
    run(take);
    fly();
    EXPECT_EQ(ring_->taken_object("a"), item);
}

TEST_F(Circles, AnEmptyCircleRunsItsHintActions) {
    ring_->click_circle("a");
    // A name that has no circle is passed over quietly.
    ring_->click_circle("nothing");
    EXPECT_EQ(count("custom_action hint_a"), 1);
    click(a_);
    fly();
    ring_->click_circle("a");
    EXPECT_EQ(count("custom_action hint_a"), 1) << "a filled circle hints no more";
}

TEST_F(Circles, ARecordKeepsTheTakenItemsAndAVersion0ReadsNotCompleted) {
    // After the landing and before a scene update, "a" is both in its circle and in the scene, so
    // the record has to carry an object that is held in two places.
    click(a_);
    fly();
    const auto read = scene_test::scene_round_trip(world_.scene);
    ASSERT_TRUE(read);
    const auto back = scene_test::first_scene_object<wt::CirclesSceneObject>(*read);
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->taken_object("a"));
    EXPECT_EQ(back->taken_object("a")->name(), "a");
    EXPECT_TRUE(back->is_enabled());

    // Version 0: the same fields without the completed flag.
    std::stringbuf old;
    {
        quill::io::OStream out(&old);
        // The version comes first, then the base object's record, the three collections, all empty
        // here, and two flags. Reading has to follow the same order, as the stream holds nothing
        // to tell the fields apart.
        out.write_int(std::int32_t{0});
        wt::MaterialSceneObject("ring", 0).save(out);
        quill::io::write_item(out, std::map<std::string, boost::shared_ptr<wt::MaterialSceneObject>>());
        quill::io::write_item(out, std::list<boost::shared_ptr<wt::MaterialSceneObject>>());
        quill::io::write_item(out, std::vector<boost::shared_ptr<wt::MaterialSceneObject>>());
        out.write_bool(true);
        out.write_bool(false);
        // This value guards the end of the record. If load() read a completed flag for version 0
        // as well, it would take this one: the ring would come back completed and the read_bool()
        // below would find no data.
        out.write_bool(true);  // not part of the record: must stay unread
    }
    quill::io::IStream in(&old);
    wt::CirclesSceneObject version0;
    version0.load(in);
    EXPECT_TRUE(in.good());
    EXPECT_FALSE(version0.is_completed());
    bool rest = false;
    EXPECT_TRUE(in.read_bool(rest));
    EXPECT_TRUE(rest);
}

// The same two objects in opposite orders: an order of addresses would be wrong in one round.
TEST(CirclesRecord, FlightsAreSavedAndLandedInTheOrderTheyBegan) {
    // Deriving from the fixture lets one test build it twice, once for each order. It is created
    // by hand and not by the test runner, so SetUp() would not be called; the fixture does its
    // work in the constructor. TestBody() is pure virtual in the base and needs a body.
    struct Ring : Circles {
        void TestBody() override {}
        void check(bool reversed) {
            const auto first = reversed ? b_ : a_;
            const auto second = reversed ? a_ : b_;
            // There is no fly() between or after the clicks, so both items are in the air when the
            // ring is saved.
            click(first);
            click(second);
            const auto back = scene_test::record_round_trip(*ring_);
            std::vector<std::string> saved;
            for (const auto& flying : back->in_flight()) saved.push_back(flying->name());
            EXPECT_EQ(saved, (std::vector<std::string>{first->name(), second->name()}));

            // An attach lands the cut flights in the same order.
            world_.scene->remove_object(ring_.get());
            // The log is emptied after the ring has left and before it returns, so the placed_
            // lines collected below come from the attach alone.
            world_.log->lines.clear();
            // Adding the ring is enough to land the cut flights; neither a scene update nor a
            // flight step follows.
            world_.scene->add_object(ring_);
            std::vector<std::string> placed;
            for (const std::string& line : world_.log->lines)
                if (line.rfind("custom_action placed_", 0) == 0) placed.push_back(line);
            EXPECT_EQ(placed, (std::vector<std::string>{"custom_action placed_" + first->name(),
                                                        "custom_action placed_" + second->name()}));
        }
    };
    // Each round makes a fresh Ring, with its own world and objects, so nothing from the first
    // order reaches the second.
    for (const bool reversed : {false, true}) Ring().check(reversed);
}

TEST(CirclesDesign, ANewItemsCircleHintsAtTheItemItself) {
    // This configuration is shared by the whole process, so the mode is switched off again at the
    // end to keep later tests unaffected. The inner block destroys the world before that happens.
    quill::kestrel::Config& app = quill::kestrel::app_config();
    app.set("debug/@design_mode", true);
    app.apply_values();
    {
        SceneWorld world;
        SceneWorld::put_property(k_ring, "items", "a; b");
        // The list of "a" is there but empty, while "b" has none. Only a list that is absent may
        // be filled in by the ring, so "a" has to stay silent.
        SceneWorld::put_property(k_ring + "/items/a/on_hint", "actions", "");
        auto ring = boost::make_shared<wt::CirclesSceneObject>("ring", 0);
        world.scene->add_object(ring);
        // Adding the ring has written a hint_object action for "b" whose name is the item's own,
        // so the hint points at the object still to be found.
        quill::kestrel::KestrelPropertyHolder hint(k_ring + "/items/b/on_hint/hint_object", "hall");
        EXPECT_EQ(hint.get_string("name", ""), "b");
        // Clicking "a" runs its empty list and sends nothing, so the single action in the log has
        // to come from "b".
        ring->click_circle("a");
        ring->click_circle("b");
        ASSERT_EQ(world.log->actions.size(), 1u) << "a's own empty list stays";
        EXPECT_EQ(world.log->actions[0].name(), "hint_object");
        EXPECT_EQ(world.log->actions[0].params().at("name"), "b");
    }
    app.set("debug/@design_mode", false);
    app.apply_values();
}

}  // namespace
