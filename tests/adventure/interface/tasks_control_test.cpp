// The task list: which names open and close, the panel's lines, the interface modes, the hint
// a click on a line asks for, and the record.
#include "adventure/interface/tasks_control.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include "../scene_fixtures.h"
#include "adventure/objects/hint_game_object.h"
#include "framework/graphics/font.h"
#include "kestrel/gui/controls/events.h"

namespace {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
namespace kestrel = quill::kestrel;

// Ten pixels a letter, sixteen high.
class FixedFont : public Brio::Font {
public:
    // Fixed sizes make the layout checks exact: a line of text is 16 high and ten wide per
    // character, so "ccc" measures 30 by 16.
    FixedFont() { mHeight = 16; }
    int32_t StringWidth(const std::u16string& text) override { return static_cast<int32_t>(text.size()) * 10; }
};

// Puts a hint and a task list into a scene world and drives them with dispatched actions. The
// world is declared first, so it is destroyed last and its dispatcher outlives the connections
// made on it.
class Tasks : public ::testing::Test {
protected:
    Tasks() {
        // Connected before the objects join the game below, so the attach sent when the task list
        // is added is already counted.
        attached.connect(logic::action_names::attach_control, [this](const logic::BaseAction& m) {
            // The hint's indicator comes with the game too.
            auto* control = static_cast<const logic::AttachControlAction&>(m).control;
            if (dynamic_cast<wt::TasksControl*>(control)) attaches.push_back(control);
        });
        world.game->add_object(hint);
        world.game->add_object(tasks);
    }
    ~Tasks() override {
        // Both objects leave the game while the world is still whole: members are destroyed after
        // this body has run.
        world.game->remove_object(tasks.get());
        world.game->remove_object(hint.get());
    }
    // Goes through the dispatcher instead of calling the task list, so the tests also cover how it
    // listens for actions. It carries a single parameter, which is enough for the names and modes
    // used here.
    void run(const std::string& name, const std::string& key, const std::string& value) {
        logic::Action action(name);
        action.set_param(key, value);
        world.session.action_dispatcher().dispatch(logic::ActionMessage(action));
    }
    std::vector<std::string> open_tasks() const {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < tasks->task_count(); ++i) names.push_back(tasks->task_at(i));
        return names;
    }
    // The names of the actions the hints ran, in order.
    std::vector<std::string> hint_actions() const {
        std::vector<std::string> names;
        for (const logic::Action& action : world.log->actions)
            if (action.name() == "set_hint" || action.name() == "set_global_mark")
                names.push_back(action.name() == "set_hint" ? action.params().at("name") : action.name());
        return names;
    }
    // The cast is to a reference, so a panel of another type throws std::bad_cast instead of
    // giving a null pointer.
    wt::TasksControl& panel() { return dynamic_cast<wt::TasksControl&>(tasks->control()->panel_control()); }

    scene_test::SceneWorld world;
    logic::ActionConnections attached{&world.session.action_dispatcher()};
    std::vector<kestrel::Control*> attaches;
    boost::shared_ptr<wt::HintGameObject> hint = boost::make_shared<wt::HintGameObject>();
    boost::shared_ptr<wt::TasksGameObject> tasks = boost::make_shared<wt::TasksGameObject>();
};

TEST_F(Tasks, ACompletedOpenOrEmptyNameDoesNotOpenAndOnlyAnOpenTaskCompletes) {
    run("activate_task", "name", "find_key");
    run("set_task_complete", "name", "find_key");
    run("set_task_complete", "name", "never_opened");
    // Of these four, find_key is refused as already complete, the empty name is refused, open_door
    // opens, and its repeat adds no second entry.
    for (const char* name : {"find_key", "", "open_door", "open_door"}) run("activate_task", "name", name);
    EXPECT_EQ(open_tasks(), std::vector<std::string>{"open_door"});
    EXPECT_TRUE(tasks->is_complete("find_key"));
    EXPECT_FALSE(tasks->is_complete("never_opened"));
    // The earlier completion of a task that was not open left no mark, so the name can still open,
    // and it goes to the end of the list.
    run("activate_task", "name", "never_opened");
    EXPECT_EQ(open_tasks(), (std::vector<std::string>{"open_door", "never_opened"}));
}

TEST_F(Tasks, TheLinesFollowTheOpenTasksAndCompletingTheMiddleOneMovesTheThirdUp) {
    ASSERT_EQ(attaches.size(), 1u) << "the panel is attached with the game";
    panel().set_font(boost::make_shared<FixedFont>());
    for (const char* name : {"a", "bb", "ccc"}) run("activate_task", "name", name);
    // The panel's lines are read after an update, here and again after the completion below.
    panel().on_update(0);
    ASSERT_EQ(panel().lines().size(), 3u);
    // Lines start 20 pixels apart, so the third is at 2 * 20 = 40. Each is 16 high, which leaves a
    // gap of four pixels under it.
    EXPECT_EQ(panel().lines()[2].position, kestrel::Control::Point(0, 40));
    EXPECT_EQ(panel().lines()[2].dimensions, kestrel::Control::Dimensions(30, 16));
    EXPECT_EQ(panel().lines()[2].text, u"ccc") << "a task without a skin text shows its name";

    run("set_task_complete", "name", "bb");
    panel().on_update(0);
    ASSERT_EQ(panel().lines().size(), 2u);
    EXPECT_EQ(panel().lines()[1].name, "ccc");
    // With "bb" gone, "ccc" moves from index 2 to index 1, and its top from 40 to 20.
    EXPECT_EQ(panel().lines()[1].position, kestrel::Control::Point(0, 20));
    EXPECT_FALSE(panel().line_at({30, 20}).has_value()) << "the right edge is outside";
    // The last pixel inside: the line starts at (0, 20) and is 30 by 16, so it covers x 0 to 29
    // and y 20 to 35.
    EXPECT_EQ(panel().line_at({29, 35})->name, "ccc");
}

TEST_F(Tasks, TheInterfaceModeDetachesThePanelOnceAndAttachesItOnce) {
    kestrel::Control screen;
    // The panel gets a parent so that hiding it shows up as a null parent.
    screen.add_child(&panel());
    run("switch_interface_mode", "mode", "inventory");
    EXPECT_TRUE(tasks->is_hidden());
    EXPECT_EQ(panel().parent(), nullptr);
    // A repeat of the hiding mode, then two modes in a row that show the panel. The mode is a list
    // split by semicolons, and naming tasks anywhere in it is enough. The second showing mode must
    // not attach again, so the count rises from one to two.
    run("switch_interface_mode", "mode", "inventory");
    run("switch_interface_mode", "mode", "inventory; tasks");
    run("switch_interface_mode", "mode", "tasks");
    EXPECT_FALSE(tasks->is_hidden());
    EXPECT_EQ(attaches.size(), 2u) << "once with the game, once more for the mode";

    run("switch_interface_mode", "mode", "inventory");
    const auto back = scene_test::record_round_trip(*tasks);
    EXPECT_TRUE(back->is_hidden()) << "a record saved hidden loads hidden";
    // Cleared so that an attach sent for the loaded copy would stand out.
    attaches.clear();
    world.game->add_object(back);
    EXPECT_TRUE(attaches.empty());
    // The fixture's destructor removes just its own two objects, so the copy is taken out here.
    world.game->remove_object(back.get());
}

TEST_F(Tasks, AClickOnALineAsksForTheTasksHintAtAFullChargeOnly) {
    // The hint node lists its actions by name, and the child node of that name holds the action's
    // parameters. The task "rest" gets no such node, which makes it the case without a hint.
    scene_test::SceneWorld::put_property("root/scenes/hall/tasks/find_key/hint", "actions", "set_global_mark");
    scene_test::SceneWorld::put_property("root/scenes/hall/tasks/find_key/hint/set_global_mark", "name", "asked");
    panel().set_font(boost::make_shared<FixedFont>());
    for (const char* name : {"find_key", "rest"}) run("activate_task", "name", name);
    panel().on_update(0);
    kestrel::Input input;
    const auto click = [&](int x, int y) {
        input.set_position({x, y});
        panel().on_event(kestrel::SelectPressEvent(input));
    };

    // Below a full charge the click runs the low battery hint in place of the task's own actions
    // and leaves the charge as it was.
    hint->set_charge(0.6f);
    click(5, 5);
    EXPECT_EQ(hint_actions(), std::vector<std::string>{"root/hints/@cant_hint_low_battery"});
    EXPECT_FLOAT_EQ(hint->charge(), 0.6f);

    hint->set_charge(1.0f);
    // y 25 falls in the second line, which covers 20 to 35, so this click is on "rest".
    click(5, 25);
    EXPECT_FLOAT_EQ(hint->charge(), 1.0f) << "a task without hint actions charges nothing";
    click(5, 5);
    // The log is not cleared between clicks, so the refusal from the first one still leads the
    // list.
    EXPECT_EQ(hint_actions(), (std::vector<std::string>{"root/hints/@cant_hint_low_battery", "set_global_mark"}));
    EXPECT_FLOAT_EQ(hint->charge(), 0.0f);
}

// Every control is offered a press wherever it falls; the panel at the foot of the screen must
// leave a click at the top to the scene under it.
TEST_F(Tasks, APressOutsideThePanelIsLeftToTheControlsAndTheSceneUnderIt) {
    scene_test::SceneWorld::put_property("root/scenes/hall/tasks/find_key/hint", "actions", "set_global_mark");
    scene_test::SceneWorld::put_property("root/scenes/hall/tasks/find_key/hint/set_global_mark", "name", "asked");
    panel().set_font(boost::make_shared<FixedFont>());
    run("activate_task", "name", "find_key");
    panel().on_update(0);
    // With the size set next, the panel covers x 16 to 315 and y 710 to 765.
    panel().set_position({16, 710});
    panel().set_dimensions({300, 56});
    hint->set_charge(1.0f);
    kestrel::Input input;
    // Returns whether the panel took the press. A false result is what lets the controls and the
    // scene beneath have it.
    const auto press = [&](int x, int y) {
        input.set_position({x, y});
        return static_cast<bool>(panel().on_event(kestrel::SelectPressEvent(input)));
    };

    EXPECT_FALSE(press(512, 20));
    EXPECT_FALSE(press(15, 715)) << "just left of the panel";
    EXPECT_TRUE(hint_actions().empty());
    // Inside the panel this is (184, 50), clear of the one line, which is 80 by 16 for the eight
    // letters of find_key. The press is taken but asks for no hint.
    EXPECT_TRUE(press(200, 760)) << "the panel's own background takes the press";
    EXPECT_TRUE(hint_actions().empty());
    // This is (5, 5) inside the panel, which is on the line.
    EXPECT_TRUE(press(21, 715));
    EXPECT_EQ(hint_actions(), std::vector<std::string>{"set_global_mark"});
}

TEST_F(Tasks, TheLineUnderTheCursorIsHighlightedUntilAControlAboveTakesTheCursor) {
    panel().set_font(boost::make_shared<FixedFont>());
    run("activate_task", "name", "find_key");
    panel().on_update(0);
    kestrel::Input input;
    input.set_position({3, 3});
    EXPECT_TRUE(panel().on_event(kestrel::PositionEvent(input, {0, 0})));
    EXPECT_EQ(panel().hovered_task(), "find_key");
    kestrel::Control above;
    kestrel::PositionEvent taken(input, {0, 0});
    // A handler already set means that another control has taken the cursor before the event
    // reaches the panel, so the panel must drop its highlight even though the position is still
    // over the line.
    taken.set_handler(&above);
    panel().on_event(taken);
    EXPECT_EQ(panel().hovered_task(), "");
}

// Needs no game or dispatcher, as the list's methods are called directly. The order of opening
// must survive: b, a, c without the completed a is b, c, and a must come back as complete.
TEST(TasksRecord, TheOpenAndCompletedTasksRoundTrip) {
    wt::TasksGameObject tasks;
    for (const char* name : {"b", "a", "c"}) tasks.activate_task(name);
    tasks.complete_task("a");
    const auto back = scene_test::record_round_trip(tasks);
    ASSERT_EQ(back->task_count(), 2u);
    EXPECT_EQ(back->task_at(0), "b");
    EXPECT_EQ(back->task_at(1), "c");
    EXPECT_TRUE(back->is_complete("a"));
}

}  // namespace
