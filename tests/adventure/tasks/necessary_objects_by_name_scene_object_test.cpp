// The find-by-name task: the list's size and random fill, what may enter it, takes with and
// without a flight, task contexts, pushes, and its record.
#include "adventure/tasks/necessary_objects_by_name_scene_object.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "adventure/objects/items_by_name_group_manager_scene_object.h"
#include "adventure/objects/key_holder_scene_object.h"
#include "adventure/objects/renderable_scene_object.h"
#include "adventure/objects/take_object_renderable.h"
#include "by_name_fixtures.h"
#include "kestrel/graphics/app_view.h"

namespace {

using by_name_test::ByNameHall;
using scene_test::SceneWorld;
namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;

using ByNameTask = ByNameHall;

// A size set by the action replaces the default until -1 gives it up again. From then on the size
// is taken from the scene's parameters, which is why writing 5 there changes the list without
// another action.
TEST_F(ByNameTask, TheListFillsToTheSizeWhichFollowsTheDefaultAgainAfterMinusOne) {
    start();
    EXPECT_EQ(task->task_count(), 4u) << "default size";
    run(action("task_list_size", "size", "6"));
    step();
    EXPECT_EQ(task->task_count(), 6u);
    run(action("task_list_size", "size", "2"));
    step();
    EXPECT_EQ(task->task_count(), 2u) << "lowering cuts at once";
    run(action("task_list_size"));
    step();
    EXPECT_EQ(task->task_count(), 2u) << "without \"size\" nothing changes";

    run(action("task_list_size", "size", "-1"));
    step();
    EXPECT_EQ(task->task_count(), 4u);
    SceneWorld::put_property("root/scenes/hall/params", "task_list_size", "5");
    step();
    EXPECT_TRUE(task->size_follows_default());
    EXPECT_EQ(task->task_count(), 5u) << "the size follows the document again";
    // No step follows this change, so the size has to come from the document as it stands now and
    // not from the last update. Falling back means the built-in 4, not the 5 that was there
    // before.
    SceneWorld::put_property("root/scenes/hall/params", "task_list_size", "-3");
    EXPECT_EQ(task->task_list_size(), 4u) << "a negative size in a document keeps the default";
}

// The group's need caps the list below the default size of 4: with 3 needed and 1 collected, only
// 3 - 1 = 2 places are filled, although more items of the group remain in the scene.
TEST_F(ByNameTask, AGroupListsNoMoreThanItStillNeeds) {
    for (const auto& made : items) SceneWorld::put_property(SceneWorld::object_path(made->name()), "group", "g");
    SceneWorld::put_property("root/scenes/hall/collect_in_groups/by_name/g", "need_objects", "3");
    auto groups = boost::make_shared<wt::ItemsByNameGroupManagerSceneObject>();
    world.scene->add_object(groups);
    // The group is enabled and given an update before the take is dispatched, so that the manager
    // is already at work when there is something to count.
    run(action("enable_group", "name", "g"));
    step();
    world.session.action_dispatcher().dispatch(logic::ObjectAction(logic::action_names::take_object_by_name, items[0]));
    world.scene->remove_object(items[0].get());
    start();
    EXPECT_EQ(task->task_count(), 2u) << "3 needed, 1 collected";
}

// Three separate conditions are tried at once: a waits for an object to leave the scene, b needs a
// mark and c must not see one. The size is raised to 6 so that the list has room for the held
// items, and their absence can't be put down to a full list.
TEST_F(ByNameTask, MarksAndDependenciesHoldItemsOut) {
    auto lock = boost::make_shared<wt::RenderableSceneObject>("lock", 0);
    world.scene->add_object(lock);
    SceneWorld::put_property(SceneWorld::object_path("a") + "/task", "dependencies", "lock");
    SceneWorld::put_property(SceneWorld::object_path("b") + "/task", "have_marks", "lit");
    SceneWorld::put_property(SceneWorld::object_path("c") + "/task", "not_have_marks", "dark");
    marks->add_mark("dark");
    // The conditions were written after the fixture had made the items, so each of the three is
    // reattached before the task starts.
    for (const char* name : {"a", "b", "c"}) reattach(name);
    start();
    run(action("task_list_size", "size", "6"));
    step();
    EXPECT_EQ(listed().size(), 3u);
    EXPECT_FALSE(is_listed("a") || is_listed("b") || is_listed("c"));

    // Each line lifts one condition. The list has three open places by now, so a single update is
    // enough to bring all three items in.
    world.scene->remove_object(lock.get());
    marks->add_mark("lit");
    marks->remove_mark("dark");
    step();
    EXPECT_TRUE(is_listed("a") && is_listed("b") && is_listed("c")) << "tried again every update";
}

// An instant take still happens in two stages: the action marks the item as pending, and the next
// update removes it from the scene, refills the list and, if no item is left, announces the end.
TEST_F(ByNameTask, TakeObjectActionsTakeAtOnceAndTheLastTakeAnnouncesTheEnd) {
    start();
    run(action("task_list_size", "size", "1"));
    step();
    ASSERT_EQ(task->task_count(), 1u);
    const auto listed_item = task->task_entry(0);
    // Only one item is listed, so at least one of the first two is not.
    auto unlisted = items[0] == listed_item ? items[1] : items[0];

    // The name parameter holds several names separated by semicolons. An item outside the list is
    // taken as well, and a name that no object has is passed over without stopping the rest.
    logic::Action take = action("take_object", "name", listed_item->name() + "; " + unlisted->name() + "; ghost");
    take.set_param("instantly", "true");
    run(take);
    EXPECT_TRUE(task->has_pending_removals());
    EXPECT_TRUE(flights().empty()) << "no flight";
    step();
    EXPECT_FALSE(in_scene(listed_item));
    EXPECT_FALSE(in_scene(unlisted));
    EXPECT_FALSE(task->task_items().contains(listed_item.get()));
    EXPECT_EQ(task->task_count(), 1u) << "refilled";

    // Whatever is still in the scene is gathered into one action, so that a single update removes
    // the last item. The string ends in a semicolon, and the empty name after it does no harm.
    logic::Action take_rest = action("take_object", "name", "");
    std::string rest;
    for (const auto& made : items)
        if (in_scene(made)) rest += made->name() + ";";
    take_rest.set_param("name", rest);
    int ends = 0;
    logic::ActionConnections watch(&world.session.action_dispatcher());
    watch.connect(logic::action_names::necessary_objects_by_name_taked, [&ends](const logic::BaseAction&) { ++ends; });
    take_rest.set_param("instantly", "true");
    run(take_rest);
    EXPECT_EQ(ends, 0);
    step();
    EXPECT_EQ(ends, 1) << "in the update that removes the last";
}

// A flight needs a slot to land in. Without one the click falls back to the same pending removal
// as an instant take, so the item is still in the scene until the next step.
TEST_F(ByNameTask, AListedItemWithoutAPanelSlotIsTakenAtOnce) {
    start();
    const auto first = task->task_entry(0);
    ASSERT_EQ(task->control()->slot_count(), 0u) << "no font, no slots";
    click(first);
    EXPECT_TRUE(flights().empty());
    EXPECT_TRUE(task->is_pending_removal(first.get()));
    step();
    EXPECT_FALSE(in_scene(first));
}

// The item is hidden as soon as its flight begins but stays in the scene until the flight has
// landed. The take is announced at the landing and not at the click.
TEST_F(ByNameTask, AClickFliesTheItemIntoItsSlotAndCountsItOnce) {
    start();
    give_font();
    const auto first = task->task_entry(0);
    ASSERT_EQ(task->control()->index_of(first.get()), 0);
    int takes = 0;
    logic::ActionConnections watch(&world.session.action_dispatcher());
    watch.connect(logic::action_names::take_object_by_name, [&takes](const logic::BaseAction&) { ++takes; });

    click(first);
    click(first);
    ASSERT_EQ(flights().size(), 1u) << "a second click while it flies does nothing";
    EXPECT_TRUE(task->is_take_in_flight(first.get()));
    EXPECT_FALSE(first->visible_flag());
    const auto flight = flights()[0];
    // The flight is driven by hand: 130 updates of 0.01 reach 1.3 seconds, still too early, and 15
    // more reach 1.45, just past the landing.
    for (int i = 0; i < 130; ++i) flight->update(0.01f);
    EXPECT_EQ(takes, 0);
    for (int i = 0; i < 15; ++i) flight->update(0.01f);
    EXPECT_EQ(takes, 1) << "about 1.4 seconds";
    EXPECT_TRUE(flight->is_removed());
    // Removing a flight that has already landed must not report the take a second time.
    flight->remove();
    step();
    EXPECT_EQ(takes, 1);
    EXPECT_FALSE(in_scene(first));
}

// Takes in flight are tracked per item, so a second click neither replaces nor ends the first one.
// The step between the clicks lets the task update while one item is already on its way.
TEST_F(ByNameTask, TwoItemsClickedWhileTheFirstFliesAreBothTaken) {
    start();
    give_font();
    const auto first = task->task_entry(0);
    const auto second = task->task_entry(1);
    int takes = 0;
    logic::ActionConnections watch(&world.session.action_dispatcher());
    watch.connect(logic::action_names::take_object_by_name, [&takes](const logic::BaseAction&) { ++takes; });

    click(first);
    step();
    click(second);
    ASSERT_EQ(flights().size(), 2u);
    EXPECT_TRUE(task->is_take_in_flight(first.get()) && task->is_take_in_flight(second.get()));
    // Two seconds are enough for a flight of about 1.4. The flights and the scene advance in turn,
    // so the task handles a landing in the same round.
    for (int i = 0; i < 200; ++i) {
        for (const auto& flight : flights()) flight->update(0.01f);
        step();
    }
    EXPECT_EQ(takes, 2);
    EXPECT_FALSE(in_scene(first) || in_scene(second));
}

// The target slot is 60 by 40 and the item arrives as 40 by 40, limited by the slot's height. The
// 20 pixels left over are split evenly, so it lands at 100 + 20 / 2 = 110 across and stays at 200
// down.
TEST_F(ByNameTask, ATakeFliesToTheFittedPlaceInItsSlot) {
    start();
    const auto first = task->task_entry(0);
    first->set_position(wt::RenderableSceneObject::Point(10, -3));
    const auto made = task->create_take_renderable(first, {100, 200}, {60, 40});
    const auto* flight = dynamic_cast<const wt::TakeObjectRenderable*>(made.get());
    ASSERT_NE(flight, nullptr);
    const auto offset = quill::kestrel::view_offset();
    EXPECT_EQ(flight->start(), (quill::math::Point2<int>(10, -3)));
    // Only the end is shifted by the view offset; the start is the item's own scene position
    // unchanged.
    EXPECT_EQ(flight->end(), (quill::math::Point2<int>(110 + offset.x, 200 + offset.y)));
    EXPECT_EQ(flight->end_size(), (quill::math::Dimensions2<int>(40, 40)));
}

// Each context keeps its own list and its own queue. Leaving a context stores both under its name,
// and the empty name is a context like the others.
TEST_F(ByNameTask, SwitchingTheContextAndBackRestoresListAndQueue) {
    start();
    run(action("task_list_size", "size", "2"));
    step();
    const auto before = listed();
    // The list is full at 2, so an unlisted item that is pushed has to wait. That leaves something
    // in the queue for the switch to save.
    std::string spare;
    for (const auto& made : items)
        if (!is_listed(made->name())) spare = made->name();
    run(action("push_item_in_task", "name", spare));
    step();
    ASSERT_EQ(task->pushed_queue().size(), 1u);

    run(action("set_task_context", "name", "x"));
    step();
    EXPECT_EQ(task->task_context(), "x");
    EXPECT_EQ(task->task_count(), 0u) << "no item of context \"x\"";
    // No step follows, so the old list has to come back with the action itself. A random refill at
    // the next update could pick other items.
    run(action("set_task_context", "name", ""));
    EXPECT_EQ(listed(), before);
    ASSERT_EQ(task->pushed_queue().size(), 1u);
    EXPECT_EQ(task->pushed_queue().front()->name(), spare);
    EXPECT_TRUE(task->saved_contexts().count("x"));
}

// The mark keeps the random fill from choosing a, so its place in the list can only come from the
// push, which does not ask for the mark.
TEST_F(ByNameTask, AnItemPushedTwiceIsListedOnce) {
    SceneWorld::put_property(SceneWorld::object_path("a") + "/task", "have_marks", "never");
    reattach("a");
    start();
    ASSERT_FALSE(is_listed("a"));
    // Emptying the list first makes room, so the queued item can enter at the next step. The
    // repeats are dropped already when they are queued, both within one action and across two.
    run(action("clear_task_list"));
    run(action("push_item_in_task", "name", "a; a"));
    run(action("push_item_in_task", "name", "a"));
    EXPECT_EQ(task->pushed_queue().size(), 1u);
    step();
    const auto names = listed();
    EXPECT_EQ(std::count(names.begin(), names.end(), "a"), 1);
}

// The record keeps the fact that a take was under way, and the loaded task completes it by itself:
// no flight is updated after the load.
TEST_F(ByNameTask, ATakeFlyingWhenSavedCompletesAtTheSecondUpdateAfterTheLoad) {
    start();
    give_font();
    const auto first = task->task_entry(0);
    click(first);
    ASSERT_TRUE(task->has_takes_in_flight());
    const auto back = scene_test::record_round_trip(*task);
    EXPECT_TRUE(back->has_takes_in_flight());
    EXPECT_EQ(back->task_count(), task->task_count());

    // The old task leaves the scene before the counter is connected and the loaded one is added,
    // so that the takes counted come from the loaded task alone.
    world.scene->remove_object(task.get());
    int takes = 0;
    logic::ActionConnections watch(&world.session.action_dispatcher());
    watch.connect(logic::action_names::take_object_by_name, [&takes](const logic::BaseAction&) { ++takes; });
    world.scene->add_object(back);
    back->update(0.01f);
    EXPECT_EQ(takes, 0);
    back->update(0.01f);
    EXPECT_EQ(takes, 1);
    EXPECT_FALSE(back->has_takes_in_flight());
}

// Two rounds with the same objects, clicked in opposite orders: an order taken from their
// addresses would be wrong in one of them.
TEST(ByNameTaskRecord, TakesSavedInFlightFinishInTheOrderTheyBegan) {
    // A local fixture lets one test build the hall twice. GoogleTest does not call SetUp or
    // TearDown on an object made by hand, so the work has to be done in constructors and in the
    // method below.
    struct Hall : ByNameHall {
        // The base class leaves this pure virtual, and without an override Hall could not be
        // constructed.
        void TestBody() override {}
        void check_finished_after_load(bool reversed) {
            start();
            give_font();
            ItemPtr first = task->task_entry(0);
            ItemPtr second = task->task_entry(1);
            if (reversed) std::swap(first, second);
            click(first);
            click(second);
            EXPECT_EQ(flights().size(), 2u);
            const auto back = scene_test::record_round_trip(*task);
            world.scene->remove_object(task.get());
            std::vector<std::string> names;
            logic::ActionConnections watch(&world.session.action_dispatcher());
            watch.connect(logic::action_names::take_object_by_name, [&names](const logic::BaseAction& message) {
                const auto& taken = static_cast<const logic::ObjectAction&>(message).object;
                if (const auto item = boost::dynamic_pointer_cast<wt::ItemByNameSceneObject>(taken))
                    names.push_back(item->name());
            });
            world.scene->add_object(back);
            // Two updates are needed, because the loaded task completes its takes only at the
            // second.
            back->update(0.01f);
            back->update(0.01f);
            EXPECT_EQ(names, (std::vector<std::string>{first->name(), second->name()}));
        }
    };
    for (const bool reversed : {false, true}) {
        Hall hall;
        hall.check_finished_after_load(reversed);
    }
}

// The panel is shown while "item_by_name" is among the current modes, whatever else is listed with
// it. The control is attached only on the change from hidden to shown, so a second switch that
// keeps the mode sends nothing.
TEST_F(ByNameTask, TheInterfaceModeShowsAndHidesThePanel) {
    int attached = 0;
    // Connected before start() so that an attachment made while the task starts would be counted
    // too.
    logic::ActionConnections watch(&world.session.action_dispatcher());
    watch.connect(logic::action_names::attach_control, [this, &attached](const logic::BaseAction& message) {
        EXPECT_EQ(static_cast<const logic::AttachControlAction&>(message).control, task->control().get());
        ++attached;
    });
    start();
    EXPECT_TRUE(task->panel_hidden()) << "\"item_by_name\" is not among the default modes";
    EXPECT_EQ(attached, 0);
    run(action("switch_interface_mode", "mode", "inventory; item_by_name"));
    EXPECT_FALSE(task->panel_hidden());
    EXPECT_EQ(attached, 1);
    run(action("switch_interface_mode", "mode", "item_by_name"));
    EXPECT_EQ(attached, 1) << "shown already";
    run(action("switch_interface_mode", "mode", "inventory"));
    EXPECT_TRUE(task->panel_hidden());
    EXPECT_TRUE(scene_test::record_round_trip(*task)->panel_hidden());
}

// Builds the oldest form of the record by hand: the version 0, four zero integers, the size 3 and
// the flag that says whether the size follows the default. It holds no context.
TEST_F(ByNameTask, AVersionZeroRecordLeavesTheContextEmpty) {
    std::stringbuf buffer;
    {
        // The inner block ends the output stream before an input stream is opened on the same
        // buffer.
        quill::io::OStream out(&buffer);
        out.write_int(std::int32_t{0});
        for (int i = 0; i < 4; ++i) out.write_int(std::int32_t{0});
        out.write_int(std::int32_t{3});
        out.write_bool(false);
    }
    quill::io::IStream in(&buffer);
    wt::NecessaryObjectsByNameSceneObject back;
    back.load(in);
    // The stream is still good only if the load did not try to read a context past the end of the
    // data.
    EXPECT_TRUE(in.good());
    EXPECT_TRUE(back.task_context().empty());
    EXPECT_EQ(back.task_list_size(), 3u);
    EXPECT_FALSE(back.size_follows_default());
}

}  // namespace
