// The game screen: render and control kinds, ordered controls, the pause and the enabled layers,
// and cursor events handed to the game's input handlers.
#include "game_base/gui/base_game_screen.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

#include "framework/widgets/widget_manager.h"
#include "game_base/gui/game_app_fixture.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/screen_actions.h"
#include "game_base/render/base_renderable.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/controls/events.h"

namespace game_gui_test {
namespace {

namespace names = logic::action_names;
using quill::kestrel::Control;
using quill::kestrel_game::BaseRenderable;
using Strings = std::vector<std::string>;

// Counts its updates and draws nothing, so a test can tell whether the layer holding it ran.
class CountingRenderable : public BaseRenderable {
public:
    int updates = 0;

protected:
    void on_update(float) override { ++updates; }
    void on_draw(Brio::Graphics&) override {}
};

class CountingControl : public Control {
public:
    void on_update(float) override { ++updates; }
    int updates = 0;
};

// Handles every select press, so the game's handlers see it as handled.
class PressTaker : public Control {
public:
    // Votes for every event but reports only select presses as handled, so moves and releases
    // still reach the game's handlers without the handled flag.
    quill::kestrel::VotingResult consumes_event(const quill::kestrel::events::Event&) override { return true; }
    quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override {
        return dynamic_cast<const quill::kestrel::SelectPressEvent*>(&event) != nullptr;
    }
};

// Where each of a container's children came from, in child order.
std::vector<Control*> children_of(Control& container) {
    // Reads the widget list behind the control and maps each widget back to its control, so the
    // result shows the real child order and can be compared by address.
    std::vector<Control*> out;
    for (Brio::Widget* widget : container.impl()->children) out.push_back(Control::from_widget(widget));
    return out;
}

// Packs a point as mouse messages carry it, x in the low 16 bits and y in the high ones: at(30,
// 40) is 30 + 40 * 65536 = 2621470. Both must lie in 0 to 65535, since a negative x would also
// fill the bits of y.
std::uint32_t at(int x, int y) { return static_cast<std::uint32_t>(x) | (static_cast<std::uint32_t>(y) << 16); }

class BaseGameScreenTest : public GameAppTest {
protected:
    // The screen is fetched after one calculate step with the game attached. A failed assertion
    // here keeps the test body from running, so the tests use screen without checking it.
    void SetUp() override {
        GameAppTest::SetUp();
        game = attach_game(true);
        system().calculate(0.01f);
        screen = system().game_screen().get();
        ASSERT_TRUE(screen);
        ASSERT_EQ(system().top_screen(), screen);
    }
    boost::shared_ptr<CountingGame> game;
    // Not owned: a plain pointer taken from the one the system holds.
    gui::BaseGameScreen* screen = nullptr;
    // Shared by all handlers of a test, so one list shows the order of calls across handlers.
    Strings log;
};

TEST_F(BaseGameScreenTest, KindsPickTheLayersAndUnknownKindsFallBack) {
    // The same number means different places for renderables and controls: kind 1 is
    // render_layer_1 for a renderable but controls_0 for a control. An unknown kind drops the
    // renderable, while a control still gets a parent, render_layer_0.
    const struct {
        int kind;
        gui::RenderLayerControl* renderables;  // null: ignored
        Control* controls;
    } cases[] = {
        {0, &screen->render_layer_0(), &screen->render_layer_0()},
        {1, &screen->render_layer_1(), &screen->controls_0()},
        {2, &screen->render_layer_2(), &screen->render_layer_1()},
        {3, nullptr, &screen->render_layer_0()},
        {-1, nullptr, &screen->render_layer_0()},
    };
    gui::RenderLayerControl* layers[] = {&screen->render_layer_0(), &screen->render_layer_1(),
                                         &screen->render_layer_2()};
    for (const auto& c : cases) {
        std::size_t before[3];
        // Counts are compared with those before the send, because no calculate step runs in this
        // loop and renderables of earlier cases stay pending.
        for (int i = 0; i < 3; ++i) before[i] = layers[i]->layers().pending_count();
        send(logic::AddRenderableAction(boost::shared_ptr<BaseRenderable>(new CountingRenderable), c.kind, 0));
        // All three layers are checked, so a renderable that lands in a wrong layer or in two is
        // noticed. A null entry matches none, and then no count may change.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(layers[i]->layers().pending_count(), before[i] + (layers[i] == c.renderables ? 1 : 0))
                << "render kind " << c.kind << ", layer control " << i;
        }
        Control control;
        send(logic::AttachControlAction(&control, c.kind, 0));
        EXPECT_EQ(control.parent(), c.controls) << "control kind " << c.kind;
    }
    // A negative layer number names no layer.
    send(logic::AddRenderableAction(boost::shared_ptr<BaseRenderable>(new CountingRenderable), 0, -1));
    // The one pending renderable is that of the kind 0 case; neither the unknown kinds nor the
    // negative layer added another.
    EXPECT_EQ(screen->render_layer_0().layers().pending_count(), 1u);
}

TEST_F(BaseGameScreenTest, OrderedControlsFollowUnorderedOnesLowestFirstEqualOnesInAttachOrder) {
    Control& container = screen->controls_0();
    Control plain, first5, one, second5;
    // Added directly and not by an action, so it has no order and stays ahead of the ordered
    // controls.
    container.add_child(&plain);
    // The last argument is the order. Attached as 5, 1, 5, the controls must end up as 1, 5, 5,
    // with first5 still before second5.
    send(logic::AttachControlAction(&first5, 1, 5));
    send(logic::AttachControlAction(&one, 1, 1));
    send(logic::AttachControlAction(&second5, 1, 5));
    EXPECT_EQ(children_of(container), (std::vector<Control*>{&plain, &one, &first5, &second5}));

    // A control moved to another container leaves this one; its order there is dropped.
    send(logic::AttachControlAction(&one, 2, 9));
    EXPECT_EQ(one.parent(), &screen->render_layer_1());
    Control late;
    // Order 0 puts it after plain, which has no order, and before both fives. An entry left behind
    // by the moved control could upset this place.
    send(logic::AttachControlAction(&late, 1, 0));
    EXPECT_EQ(children_of(container), (std::vector<Control*>{&plain, &late, &first5, &second5}));
}

TEST_F(BaseGameScreenTest, PausedScreensKeepTheirLayersStillWhileControlsRunAndDisabledLowerLayersRest) {
    boost::shared_ptr<CountingRenderable> r[3];
    for (int kind = 0; kind < 3; ++kind) {
        r[kind].reset(new CountingRenderable);
        send(logic::AddRenderableAction(r[kind], kind, 0));
    }
    CountingControl control;
    send(logic::AttachControlAction(&control, 1, 0));

    send(logic::BaseAction(names::pause));
    // Both passes run once, the system's step and the widget manager's frame. Together they must
    // update the control exactly once and the renderables not at all.
    system().calculate(0.01f);
    app->GetWidgetManager()->UpdateFrame();
    for (int kind = 0; kind < 3; ++kind) EXPECT_EQ(r[kind]->updates, 0) << "render kind " << kind;
    EXPECT_EQ(control.updates, 1) << "controls still run while paused";

    send(logic::BaseAction(names::resume));
    // These indices are not the render layer numbers: render_layer_1 has index 2.
    screen->set_controls_paused(0, true);  // render_layer_0
    screen->set_controls_paused(2, true);  // render_layer_1
    system().calculate(0.01f);
    EXPECT_EQ(r[0]->updates, 0);
    EXPECT_EQ(r[1]->updates, 0);
    EXPECT_EQ(r[2]->updates, 1) << "the top layer is updated even when disabled";
    screen->set_controls_paused(0, false);
    screen->set_controls_paused(2, false);
    // Each lower layer's count goes from 0 to 1: steps missed while paused are not made up later.
    system().calculate(0.01f);
    EXPECT_EQ(r[0]->updates, 1);
    EXPECT_EQ(r[1]->updates, 1);
}

TEST_F(BaseGameScreenTest, HandlersGetMovesPressesAndReleasesWithTheHandledFlag) {
    // Each log entry is the handler's name and the event, with a point for moves; a final + means
    // the event came with the handled flag set.
    RecordingInputHandler a("a", log), b("b", log);
    send(logic::AttachInputHandlerAction(&a));
    send(logic::AttachInputHandlerAction(&b));
    EXPECT_EQ(log, (Strings{"a.move 0,0+", "b.move 0,0+"})) << "attaching tells the last point";

    log.clear();
    // As the log below shows, 512 arrives as a move, 513 as a press and 514 as a release. No
    // control takes them, so no entry ends in +.
    system().process_message(512, 0, at(30, 40));
    system().process_message(513, 1, at(30, 40));  // at the last point: no move first
    system().process_message(514, 0, at(30, 40));
    EXPECT_EQ(log, (Strings{"a.move 30,40", "b.move 30,40", "a.down", "b.down", "a.up", "b.up"}));

    log.clear();
    system().process_message(512, 0, at(2000, 10));
    EXPECT_TRUE(log.empty()) << "a move outside the screen is not told";

    PressTaker taker;
    // The size makes the control cover the point pressed below; it has to lie under the cursor to
    // take the press.
    taker.set_dimensions({1024, 768});
    send(logic::AttachControlAction(&taker, 1, 0));
    // Moves the cursor without a move message, so the handlers' last known point is out of date
    // when the press arrives.
    system().input().set_position({50, 60});
    system().process_message(513, 1, at(50, 60));
    // Every handler gets the move before any gets the press: these are two passes over the list,
    // not two calls per handler.
    EXPECT_EQ(log, (Strings{"a.move 50,60+", "b.move 50,60+", "a.down+", "b.down+"}))
        << "the point moved since the last move: the press's move first, with the press's flag";

    log.clear();
    game->disable();
    system().process_message(512, 0, at(70, 80));
    system().process_message(513, 1, at(70, 80));
    EXPECT_TRUE(log.empty()) << "a disabled game hears nothing";
    game->set_enabled(true);

    send(logic::DetachInputHandlerAction(&a));
    send(logic::DetachInputHandlerAction(&a));  // not attached any more: ignored
    log.clear();
    // The release has no + although taker is still attached, because taker handles presses only.
    system().process_message(514, 0, at(70, 80));
    EXPECT_EQ(log, (Strings{"b.up"}));
}

TEST_F(BaseGameScreenTest, HandlersDetachingOrAttachingDuringAPassDisturbNoOther) {
    RecordingInputHandler a("a", log), b("b", log), c("c", log), late("late", log);
    for (auto* h : {&a, &b, &c}) send(logic::AttachInputHandlerAction(h));
    // The hooks are set after the attach loop because attaching already sends each handler a move.
    // They change the handler list while the screen is going through it.
    a.on_down = [&] { send(logic::DetachInputHandlerAction(&a)); };
    b.on_down = [&] { send(logic::AttachInputHandlerAction(&late)); };
    c.on_move = [&] { send(logic::DetachInputHandlerAction(&c)); };
    log.clear();

    system().input().set_position({10, 10});
    // The move pass reaches a, b and c, and c detaches itself. In the press pass a removes itself,
    // yet b must not be skipped; b then attaches late, which gets its attach move but not the
    // press under way.
    system().process_message(513, 1, at(10, 10));
    EXPECT_EQ(log, (Strings{"a.move 10,10", "b.move 10,10", "c.move 10,10", "a.down", "b.down", "late.move 10,10+"}))
        << "c left during the move; the handler attached during the press gets only its attach move";
    // The remaining handlers keep their attach order, with the new one at the end.
    EXPECT_EQ(screen->input_handler().handlers(), (std::vector<logic::BaseInputHandler*>{&b, &late}));
}

}  // namespace
}  // namespace game_gui_test
