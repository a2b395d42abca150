// The find-by-contour task and its panel: the list from the enabled groups and the pushed
// queue, the fading take, the record with the current queue, the silhouettes and a press on a
// cell.
#include "adventure/tasks/necessary_objects_by_contour_scene_object.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <set>

#include "../scene_fixtures.h"
#include "adventure/interface/necessary_objects_by_contour_control.h"
#include "adventure/objects/item_by_contour_scene_object.h"
#include "framework/graphics/graphics.h"
#include "game_base/render/base_renderable.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/properties/property_managers.h"
#include "platform/random.h"

namespace {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
using scene_test::SceneWorld;

// Exercises the find-by-contour task on eight items and checks the panel that draws their
// silhouettes. The names here carry the grouping: the fixture puts the "b" files into a group that
// is not enabled and leaves the six "a" files in the default one. Tests send actions to the task,
// move time on with step, and compare the task's entries, its pushed queue and the messages heard.
std::vector<std::string> by_contour_files() {
    return {"a1.png", "a2.png", "a3.png", "a4.png", "a5.png", "a6.png", "b1.png", "b2.png"};
}

class ByContour : public ::testing::Test {
protected:
    ByContour() {
        // Seeded before the first fill, so the random choice of entries repeats from run to run.
        platform::srand(1);
        for (const std::string& file : by_contour_files()) {
            // The names are two characters long, so this cuts off the extension: "a1.png" gives
            // "a1".
            const std::string name = file.substr(0, 2);
            if (name[0] == 'b') SceneWorld::put_property(SceneWorld::object_path(name), "contour_group", "attic");
            items.push_back(boost::make_shared<wt::ItemByContourSceneObject>(name, 1));
            world.scene->add_object(items.back());
        }
        world.scene->add_object(task);
        // Just the default group is enabled, so the fill can draw from a1 to a6. The step after it
        // fills the list.
        run("enable_items_by_contour", "group", "default_contour");
        step(1);
    }

    // Either pair is left out when its key is null, so one helper serves actions with no, one or
    // two parameters.
    void run(const char* kind, const char* key = nullptr, const std::string& value = "", const char* key2 = nullptr,
             const std::string& value2 = "") {
        logic::Action action(kind);
        if (key) action.set_param(key, value);
        if (key2) action.set_param(key2, value2);
        world.session.action_dispatcher().dispatch(logic::ActionMessage(action));
    }
    // The scene's update doesn't move the logged renderables, so they are stepped here by hand,
    // after the scene. What a renderable reports at its end can therefore be handled by the scene
    // in the next step.
    void step(int count) {
        for (int i = 0; i < count; ++i) {
            world.scene->update(0.01f);
            for (const auto& added : world.log->added)
                if (!added.renderable->is_removed()) added.renderable->update(0.01f);
        }
    }
    // A set sorts the names, so *begin() is the alphabetically first entry and not the first slot.
    // It would also merge duplicates, which is why the tests check task_count as well.
    std::set<std::string> listed() const {
        std::set<std::string> names;
        for (std::size_t i = 0; i < task->task_count(); ++i) names.insert(task->task_entry(i)->name());
        return names;
    }
    boost::shared_ptr<wt::ItemByContourSceneObject> item(const std::string& name) const {
        for (const auto& made : items)
            if (made->name() == name) return made;
        return nullptr;
    }

    SceneWorld world{by_contour_files()};
    std::vector<boost::shared_ptr<wt::ItemByContourSceneObject>> items;
    boost::shared_ptr<wt::NecessaryObjectsByContourSceneObject> task =
        boost::make_shared<wt::NecessaryObjectsByContourSceneObject>();
};

TEST_F(ByContour, FillsFourFromTheEnabledGroupsAndAPushedObjectEntersWhateverItsGroup) {
    step(1);
    ASSERT_EQ(task->task_count(), 4u);
    for (const std::string& name : listed()) EXPECT_EQ(name[0], 'a') << name << " is of a group not enabled";
    run("push_item_in_task", "name", "b1");
    run("push_item_in_task", "name", "b1");
    EXPECT_EQ(task->pushed_queue().size(), 1u) << "queued once";
    // The instant take frees one of the four slots. The next step gives it to b1 although its
    // group is not enabled, and the count is back at 4.
    const std::string first = *listed().begin();
    run("take_object", "name", first, "instantly", "true");
    step(1);
    EXPECT_EQ(listed().count(first), 0u);
    EXPECT_EQ(listed().count("b1"), 1u) << "the queue comes before the random fill";
    EXPECT_EQ(task->task_count(), 4u);
}

TEST_F(ByContour, AClickedEntryFadesOutInHalfASecondAndIsThenTaken) {
    const std::string name = *listed().begin();
    std::vector<std::string> taken;
    logic::ActionConnections hears(&world.session.action_dispatcher());
    hears.connect(logic::action_names::take_object_by_contour,
                  [&taken](const logic::BaseAction& m) { taken.push_back(m.id.name()); });
    world.session.action_dispatcher().dispatch(
        logic::ObjectAction(logic::action_names::click_takeable_object, item(name)));
    // The item is hidden at the click, while the message that it was taken waits for the end of
    // the fade.
    EXPECT_FALSE(item(name)->is_visible());
    EXPECT_EQ(task->takes_in_flight_count(), 1u);
    // 45 steps of 0.01 make 0.45 seconds, short of the half second. Ten more reach 0.55, by which
    // time the message must have come exactly once.
    step(45);
    EXPECT_TRUE(taken.empty());
    step(10);
    EXPECT_EQ(taken.size(), 1u);
    // One more step lets the scene act on the message, which arrived during a renderable's update.
    step(1);
    EXPECT_FALSE(item(name)->scene()) << "removed from the scene";
    EXPECT_EQ(listed().count(name), 0u);
}

TEST_F(ByContour, TheLastObjectTakenEndsTheTask) {
    int ends = 0;
    logic::ActionConnections hears(&world.session.action_dispatcher());
    hears.connect(logic::action_names::necessary_objects_by_contour_taked,
                  [&ends](const logic::BaseAction&) { ++ends; });
    // Takes the unlisted items too, among them b1 and b2, so nothing is left to refill the list.
    // The task looks for this in its update, so the end is not announced until the step below.
    for (const auto& made : items) run("take_object", "name", made->name(), "instantly", "true");
    EXPECT_EQ(ends, 0);
    step(1);
    EXPECT_EQ(ends, 1);
}

TEST_F(ByContour, TheRecordKeepsTheCurrentContextsPushedQueue) {
    run("push_item_in_task", "name", "b2");
    // b2 was queued before the context changed and b1 after it, so the record must hold b1 alone.
    run("set_task_context", "name", "cellar");
    run("push_item_in_task", "name", "b1");
    const auto loaded = scene_test::record_round_trip(*task);
    ASSERT_EQ(loaded->pushed_queue().size(), 1u);
    EXPECT_EQ(loaded->pushed_queue().front()->name(), "b1");
    EXPECT_EQ(loaded->task_context(), "cellar");
}

TEST(ContourImage, IsAWhiteSilhouetteFittedAndCentredInTheCell) {
    const auto picture = scene_test::scene_test_image(100, 50, 0xFF204080u);
    // Fitting 100 x 50 into a 50 x 50 cell halves it to 50 x 25. Centring leaves (50 - 25) / 2 =
    // 12 empty rows above, so the silhouette fills rows 12 to 36 and rows 11 and 37 stay clear.
    const auto contour = wt::NecessaryObjectsByContourControl::make_contour_image(*picture, 50, 50);
    ASSERT_EQ(contour->GetWidth(), 50);
    EXPECT_EQ(contour->GetPixel(0, 12).mAlpha, 255);
    EXPECT_EQ(contour->GetPixel(0, 12).mRed, 255);
    EXPECT_EQ(contour->GetPixel(49, 36).mBlue, 255);
    EXPECT_EQ(contour->GetPixel(25, 11).mAlpha, 0) << "above the 50 x 25 silhouette";
    EXPECT_EQ(contour->GetPixel(25, 37).mAlpha, 0) << "below it";
}

TEST_F(ByContour, APressOnACellAsksTheHintForItsObject) {
    const char* common = quill::kestrel::kCommonPropertyManagerId;
    SceneWorld::put_property("root/gui/necessary_objects_by_contour", "dimensions", "300; 60", common);
    // The four cells start at x = 0, 60, 120 and 180. They are written before the panel is asked
    // for below.
    for (int i = 1; i <= 4; ++i)
        SceneWorld::put_property("root/gui/necessary_objects_by_contour/cells/cell_" + std::to_string(i), "position",
                                 std::to_string((i - 1) * 60) + "; 0", common);
    auto* panel = dynamic_cast<wt::NecessaryObjectsByContourControl*>(task->panel().get());
    ASSERT_TRUE(panel);
    // The pictures are made while the scene steps, so the panel is given two steps before the
    // check that none is pending.
    step(2);
    ASSERT_EQ(panel->contour_entries().size(), 4u);
    EXPECT_EQ(panel->pending_count(), 0u) << "every picture made";
    auto target = scene_test::scene_test_image(300, 60, 0);
    {
        // The inner block ends the Graphics object while the image it draws into still exists.
        Brio::Graphics g(target.get());
        panel->draw_at(g, 0, 0);
    }
    std::vector<boost::shared_ptr<logic::BaseObject>> asked;
    logic::ActionConnections hint(&world.session.action_dispatcher());
    hint.connect(logic::action_names::want_hint, [&asked](const logic::BaseAction& m) {
        asked.push_back(static_cast<const logic::ObjectAction&>(m).object);
    });
    quill::kestrel::Input input;
    // x = 65 is past the second cell's start at 60 and before the third's at 120, so the hint must
    // be for entry 1.
    input.set_position({65, 10});
    EXPECT_TRUE(static_cast<bool>(panel->on_event(quill::kestrel::SelectPressEvent(input))));
    ASSERT_EQ(asked.size(), 1u);
    // The panel's entry refers to its object weakly; lock() gives the shared pointer needed for
    // the comparison.
    EXPECT_EQ(asked[0], panel->contour_entries()[1]->object.lock());
}

}  // namespace
