// The find-by-name panel: the centred row and its font choice, slots gliding in, hover colours,
// presses on names, the cheat take and names without width.
#include "adventure/tasks/necessary_objects_by_name_control.h"

#include <gtest/gtest.h>

#include "adventure/core/scene_paths.h"
#include "adventure/objects/multi_item_by_name_scene_object.h"
#include "by_name_fixtures.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/config/config.h"
#include "kestrel/gui/controls/events.h"

namespace {

using by_name_test::ByNameHall;
using scene_test::SceneWorld;
namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
namespace kestrel = quill::kestrel;
using Point = quill::math::Point2<int>;

// Gives the panel tests a hall with only the items a, b and c, so the numbers stay small: the
// tests' usual font is 10 pixels to a letter and the panel 400 wide, which makes a row of 30
// starting at (400 - 30) / 2 = 185. A font has to be set before a test looks at slots, since
// without one the panel has none.
class ByNamePanel : public ByNameHall {
protected:
    ByNamePanel() : ByNameHall({"a", "b", "c"}) {}
    wt::NecessaryObjectsByNameControl& panel() { return *task->control(); }
    // The event argument is built before the input is moved, so x and y count only because the
    // position is looked up in the input while the event is handled. The {0, 0} passed to
    // PositionEvent is not the pointer's place.
    void send(const kestrel::events::Event& event, int x, int y) {
        input.set_position(Point(x, y));
        panel().on_event(event);
    }
    kestrel::Input input;
};

// A slot has a position, where it stands now, and a target, where it is gliding to. New slots keep
// their offsets in the row while they enter: the third stands at 400 + 20 and aims for 185 + 20.
TEST_F(ByNamePanel, NamesAreCentredAndNewOnesEnterAtTheRightEdge) {
    start();
    give_font();
    ASSERT_EQ(panel().slot_count(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(panel().slot_motion(i).target, Point(185 + 10 * static_cast<int>(i), 0)) << i;
        EXPECT_EQ(panel().slot(i)->position(), Point(400 + 10 * static_cast<int>(i), 0)) << i;
        EXPECT_EQ(panel().slot_size(i), (quill::math::Dimensions2<int>(10, 40)));
    }

    // The first slot has 400 - 185 = 215 to go, and a tenth of that, 21.5, brings it to 378.5.
    // Positions are whole pixels, so 378 is shown and the 0.5 is carried as the remainder.
    panel().update(0.032f);
    EXPECT_EQ(panel().slot(0)->position(), Point(378, 0)) << "a tenth of 215 per 32 ms";
    EXPECT_FLOAT_EQ(panel().slot_motion(0).remainder.x, 0.5f);
    // Each update covers a share of what is left, so the distance alone would only shrink towards
    // zero. The snap ends the glide and clears the remainder.
    for (int i = 0; i < 200; ++i) panel().update(0.032f);
    EXPECT_EQ(panel().slot(0)->position(), Point(185, 0)) << "snapped within a pixel";
    EXPECT_EQ(panel().slot_motion(0).remainder.x, 0.0f);

    // A fourth item listed after the three: the three glide to their new places, it enters.
    auto d = boost::make_shared<wt::ItemByNameSceneObject>("dd", 0);
    world.scene->add_object(d);
    run(action("push_item_in_task", "name", "dd"));
    step();
    // "dd" is 20 wide, so the row grows to 50 and starts at (400 - 50) / 2 = 175, with the
    // newcomer's target at 175 + 30 = 205. It enters at 400 exactly because no other new slot
    // comes in ahead of it.
    panel().rebuild();
    ASSERT_EQ(panel().slot_count(), 4u);
    EXPECT_EQ(panel().slot(0)->position(), Point(185, 0)) << "reused slots keep their place";
    EXPECT_EQ(panel().slot_motion(0).target, Point(175, 0));
    EXPECT_EQ(panel().slot(3)->position(), Point(400, 0));
    EXPECT_EQ(panel().slot_motion(3).target, Point(205, 0));
}

// The start of the row is not clamped to zero: (20 - 30) / 2 = -5. With the small font's 4 pixels
// a letter the row is 12 wide and starts at (20 - 12) / 2 = 4.
TEST_F(ByNamePanel, TooWideNamesTakeTheSmallFontAndOverhangWithoutIt) {
    start();
    give_font();
    panel().set_dimensions(quill::math::Dimensions2<int>(20, 40));
    panel().rebuild();
    EXPECT_EQ(panel().slot_motion(0).target.x, -5) << "the row reaches past both edges";
    const auto small = boost::make_shared<kestrel_test::FixedFont>(4, 8, 6);
    panel().set_small_font(small);
    panel().rebuild();
    EXPECT_EQ(panel().slot(0)->font(), small);
    EXPECT_EQ(panel().slot_motion(0).target.x, 4);
}

// The names cover x from 185 to 215 in steps of 10, so 186 and 196 fall on neighbours and 300 lies
// past them all.
TEST_F(ByNamePanel, HoverRecoloursAndALeftPressAsksForAHint) {
    start();
    give_font();
    for (int i = 0; i < 200; ++i) panel().update(0.032f);
    const Brio::Color active(255, 255, 255, 255);
    send(kestrel::PositionEvent(input, {0, 0}), 186, 5);
    EXPECT_EQ(panel().slot(0)->color(), active);
    send(kestrel::PositionEvent(input, {0, 0}), 196, 5);
    EXPECT_EQ(panel().slot(0)->color(), panel().color());
    EXPECT_EQ(panel().slot(1)->color(), active);
    send(kestrel::PositionEvent(input, {0, 0}), 300, 5);
    EXPECT_EQ(panel().slot(1)->color(), panel().color()) << "leaving every name";
    EXPECT_FALSE(panel().hovered());

    std::vector<boost::shared_ptr<logic::BaseObject>> hinted;
    // Declared after the vector so that it is destroyed first, because its handler holds a
    // reference to the vector.
    logic::ActionConnections watch(&world.session.action_dispatcher());
    watch.connect(logic::action_names::want_hint, [&hinted](const logic::BaseAction& message) {
        hinted.push_back(static_cast<const logic::ObjectAction&>(message).object);
    });
    send(kestrel::SelectPressEvent(input), 300, 5);
    EXPECT_TRUE(hinted.empty());
    send(kestrel::PositionEvent(input, {0, 0}), 186, 5);
    send(kestrel::SelectPressEvent(input), 186, 5);
    ASSERT_EQ(hinted.size(), 1u);
    EXPECT_EQ(hinted[0], task->task_entry(0));
}

// The mark "never" is not set, which keeps a, b and c out of the list as single items and leaves
// the group as the only entry.
TEST_F(ByNamePanel, APressOnAGroupHintsALiveMemberAndNothingWithoutOne) {
    auto coins = boost::make_shared<wt::MultiItemByNameSceneObject>("coins");
    coins->add_part(item("b"));
    coins->add_part(item("c"));
    world.scene->add_object(coins);
    SceneWorld::put_property(SceneWorld::object_path("b") + "/task", "have_marks", "never");
    SceneWorld::put_property(SceneWorld::object_path("c") + "/task", "have_marks", "never");
    SceneWorld::put_property(SceneWorld::object_path("a") + "/task", "have_marks", "never");
    for (const char* name : {"a", "b", "c"}) reattach(name);
    start();
    give_font();
    ASSERT_EQ(task->task_count(), 1u);
    ASSERT_EQ(task->task_entry(0), coins);
    for (int i = 0; i < 200; ++i) panel().update(0.032f);
    std::vector<boost::shared_ptr<logic::BaseObject>> hinted;
    logic::ActionConnections watch(&world.session.action_dispatcher());
    watch.connect(logic::action_names::want_hint, [&hinted](const logic::BaseAction& message) {
        hinted.push_back(static_cast<const logic::ObjectAction&>(message).object);
    });
    // The pointer is placed while both members are still there, and the panel is not rebuilt
    // afterwards. The choice of member therefore has to be made at the press, from what the scene
    // holds then.
    const Point inside = panel().slot(0)->position();
    send(kestrel::PositionEvent(input, {0, 0}), inside.x + 1, 5);
    world.scene->remove_object(item("b").get());
    send(kestrel::SelectPressEvent(input), inside.x + 1, 5);
    ASSERT_EQ(hinted.size(), 1u);
    EXPECT_EQ(hinted[0], item("c")) << "the member still in the scene";
    world.scene->remove_object(item("c").get());
    send(kestrel::SelectPressEvent(input), inside.x + 1, 5);
    EXPECT_EQ(hinted.size(), 1u);
}

TEST_F(ByNamePanel, ARightPressTakesOnlyWithTheCheatSwitch) {
    start();
    give_font();
    for (int i = 0; i < 200; ++i) panel().update(0.032f);
    const auto first = task->task_entry(0);
    input.set_position(Point(186, 5));
    EXPECT_TRUE(panel().on_event(kestrel::ContextPressEvent(input))) << "a press on the panel is handled";
    EXPECT_FALSE(task->is_pending_removal(first.get()));

    // The configuration is reached through a global function and would carry over into later
    // tests, so the switch goes back off before the result is checked. Each change is followed by
    // apply_values().
    quill::kestrel::Config& app = quill::kestrel::app_config();
    app.set("debug/@cheat_enabled", true);
    app.apply_values();
    EXPECT_TRUE(panel().on_event(kestrel::ContextPressEvent(input)));
    app.set("debug/@cheat_enabled", false);
    app.apply_values();
    EXPECT_TRUE(task->is_pending_removal(first.get()));
}

// With gaps of 20 the row is 70 wide and starts at (400 - 70) / 2 = 165. The names begin at 165,
// 195 and 225, which puts the middles of the gaps at 185 and 215.
TEST_F(ByNamePanel, DelimitersStandInTheGapsBetweenNamesOnly) {
    SceneWorld::put_property(wt::screen_node_path("root/gui/necessary_objects_by_name"), "slot_distance", "20",
                             quill::kestrel::kCommonPropertyManagerId);
    start();
    give_font();
    panel().set_delimiter(scene_test::scene_test_image(4, 4, 0xFFFF0000u));
    for (int i = 0; i < 200; ++i) panel().update(0.032f);
    ASSERT_EQ(panel().slot(0)->position(), Point(165, 0)) << "a row of 10 + 20 + 10 + 20 + 10, centred";
    Brio::MemoryImage canvas;
    canvas.Create(400, 40);
    canvas.Clear();
    Brio::Graphics g(&canvas);
    panel().on_draw(g);
    // The red channel of a pixel.
    const auto at = [&canvas](int x, int y) { return (canvas.GetBits()[y * 400 + x] >> 16) & 255u; };
    // The image is 4 wide, so around 185 it covers 183 to 186, and around 215 it covers 213 to
    // 216. A third one after the last name would be centred on 245 and would colour 244.
    EXPECT_GT(at(184, 19), 250u) << "halfway between the first two names";
    EXPECT_GT(at(214, 19), 250u);
    EXPECT_EQ(at(244, 19), 0u) << "none after the last";
}

// A font with letters of zero width still gives one slot for each entry, so slot indices keep
// matching the task's list, but such a slot has no name image.
TEST_F(ByNamePanel, NamesWithoutWidthGetEmptySlotsAndDrawNothing) {
    start();
    task->control()->set_dimensions(quill::math::Dimensions2<int>(400, 40));
    task->control()->set_font(boost::make_shared<kestrel_test::FixedFont>(0, 12, 10));
    panel().rebuild();
    ASSERT_EQ(panel().slot_count(), 3u);
    EXPECT_EQ(panel().slot_size(0).width, 0);
    EXPECT_FALSE(panel().slot(0)->name_image());
    Brio::MemoryImage canvas;
    canvas.Create(400, 40);
    Brio::Graphics g(&canvas);
    // Nothing is compared on the canvas; the call only has to get through slots that have no
    // image.
    panel().on_draw(g);
    EXPECT_EQ(panel().slot_at(Point(200, 5)), nullptr);
}

}  // namespace
