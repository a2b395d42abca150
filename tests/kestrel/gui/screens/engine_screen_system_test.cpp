// Screens on the window: dispatch order of input events, the routing of the top screen's
// unhandled keys and clicks, tooltips on hover, shades and effects of basic screens.
#include "kestrel/gui/screens/engine_screen_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/host/image_host.h"
#include "framework/widgets/widget_manager.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/screens/basic_screen.h"
#include "kestrel/gui/screens/screen_control.h"
#include "kestrel/gui/screens/screen_effect.h"
#include "kestrel/gui/text/tooltip.h"
#include "kestrel/properties/property_managers.h"

namespace quill::kestrel {
namespace {

// A 1024 x 768 logical screen with its widget manager and cursor number.
class ScreensHost : public Brio::ImageHost {
public:
    // The process host is set after widgets is built and cleared before it is destroyed, so
    // nothing reaches a half-made widget manager through it.
    ScreensHost() : widgets(this) { SetProcessHost(this); }
    ~ScreensHost() override { SetProcessHost(nullptr); }
    int32_t GetAppWidth() const override { return 1024; }
    int32_t GetAppHeight() const override { return 768; }
    Brio::WidgetManager* GetWidgetManager() override { return &widgets; }
    int32_t GetCursorId() const override { return cursor; }
    void SetCursorId(int32_t id) override { cursor = id; }
    int32_t cursor = 0;
    Brio::WidgetManager widgets;
};

// Points to the running fixture's offer list, and is null outside a test. Voters write through it
// so that they need no reference to the fixture.
std::vector<std::string>* g_offers = nullptr;

// Votes and answers as told, noting each offer with whether the event had a handler.
class Voter : public Control {
public:
    // Joins the parent on construction, so the order in which a test declares its voters is the
    // order of the siblings, which dispatch depends on. Voters that are not moved or resized all
    // cover (0, 0), the point a message with lparam 0 refers to.
    Voter(Control* parent, const std::string& tag, bool vote = true, bool answer = true)
        : tag_(tag), vote_(vote), answer_(answer) {
        set_dimensions({100, 100});
        if (parent) parent->add_child(this);
    }
    // A no here keeps the voter from being offered the event at all, unlike a no from on_event,
    // which is still noted.
    VotingResult consumes_event(const events::Event&) override { return VotingResult(vote_); }
    // The offer is noted before `then` runs, so a handler that changes the control tree still
    // leaves its own entry. A "+" after the tag means that an earlier receiver had already handled
    // the event.
    HandlingResult on_event(const events::Event& event) override {
        if (g_offers) g_offers->push_back(tag_ + (event.handler() ? "+" : ""));
        if (then) then();
        return HandlingResult(answer_);
    }
    std::function<void()> then;

private:
    std::string tag_;
    bool vote_, answer_;
};

// Writes each hook call into a log shared by all the screens of a test, so the order of calls
// across screens can be checked. The log belongs to the fixture and outlives the screens. A null
// `show` or `hide` means that the screen has no such effect.
class HookScreen : public BasicScreen {
public:
    HookScreen(ScreenSystem& system, std::vector<std::string>& log) : BasicScreen(system, ""), log_(log) {
        // This size sets where a modal screen lands when it is centred on the 1024 x 768 host.
        control().set_dimensions({200, 100});
    }
    void on_escape() override { log_.push_back("escape"); }
    void on_enter() override { log_.push_back("enter"); }
    void on_click() override { log_.push_back("click"); }
    ScreenEffect* create_show_effect() override { return show; }
    ScreenEffect* create_hide_effect() override { return hide; }
    void on_show_effect_finished() override { log_.push_back("shown"); }
    void on_hide_effect_finished() override { log_.push_back("hidden"); }
    ScreenEffect* show = nullptr;
    ScreenEffect* hide = nullptr;

private:
    std::vector<std::string>& log_;
};

// Goes on for a given number of steps.
class CountedEffect : public PushScreenEffect {
public:
    CountedEffect(BasicScreen* screen, int steps) : PushScreenEffect(screen), left(steps) {}
    void start() override { ++starts; }
    void finish() override { ++finishes; }
    // Counts calls and ignores the time. With 2 steps, the first call leaves 1 and goes on, the
    // second leaves 0 and ends the effect.
    bool step(float) override { return --left > 0; }
    int left, starts = 0, finishes = 0;
};

// The screens are locals of the test bodies, so they are destroyed before system_, which in turn
// goes before host_.
class EngineScreens : public ::testing::Test {
protected:
    void SetUp() override { g_offers = &offers_; }
    void TearDown() override { g_offers = nullptr; }
    // Sends one message and returns the offers it alone caused. In lparam the upper 16 bits hold y
    // and the lower 16 hold x.
    std::vector<std::string> offered(std::uint32_t message, std::uint32_t wparam = 0, std::uint32_t lparam = 0) {
        offers_.clear();
        system_.process_message(message, wparam, lparam);
        return offers_;
    }
    ScreensHost host_;
    ScreenSystem system_{&host_.widgets, nullptr};
    std::vector<std::string> offers_;
    std::vector<std::string> log_;
};

using Strings = std::vector<std::string>;

TEST_F(EngineScreens, EventsGoToChildrenFirstThenParentsTopScreenFirstAndEveryVoterIsOffered) {
    HookScreen below(system_, log_), top(system_, log_);
    Voter base(&below.control(), "base");
    Voter parent(&top.control(), "parent");
    Voter first(&parent, "first");
    Voter second(&parent, "second", true, false);  // added later: offered first, answers no
    Voter deep(&first, "deep");
    Voter silent(&parent, "silent", false);
    Voter hidden(&parent, "hidden");
    hidden.hide();
    system_.push_screen(&below);
    system_.push_modal_screen(&top);
    system_.calculate(0.01f);

    // "second" is offered the event first but answers no, so "deep" still sees no handler. "deep"
    // answers yes, and everyone after it gets the "+". "silent" votes no and "hidden" is not
    // visible, so neither appears, while "base" is reached even under a modal screen.
    EXPECT_EQ(offered(513), (Strings{"second", "deep", "first+", "parent+", "base+"}))
        << "the later sibling first, children before parents, later voters see the handler";

    // The same controls take the next event too: the dispatcher's guards leave them alive.
    EXPECT_EQ(offered(514).size(), 5u);

    // A receiver destroyed by an earlier receiver's handler is skipped.
    auto doomed = std::make_unique<Voter>(&parent, "doomed");
    // The child is offered the event before its parent, so "killer" destroys "doomed" while that
    // one is still waiting for its turn.
    Voter killer(doomed.get(), "killer");
    killer.then = [&] { doomed.reset(); };
    // "killer" answers yes, so this time "second" and "deep" see a handler as well.
    EXPECT_EQ(offered(513), (Strings{"killer", "second+", "deep+", "first+", "parent+", "base+"}));
}

TEST_F(EngineScreens, AMessageWhileOperationsWaitGivesNoEventButKeysFollow) {
    HookScreen a(system_, log_), b(system_, log_);
    Voter v(&a.control(), "v");
    system_.push_screen(&a);
    system_.calculate(0.01f);
    system_.process_message(256, 65, 0);
    // The push stays queued until calculate(), and in the meantime messages update the input state
    // without giving events.
    system_.push_screen(&b);
    EXPECT_TRUE(offered(257, 65, 0).empty());
    EXPECT_FALSE(system_.input().is_key_down(65)) << "the release still counts";
    // Packs y = 20 and x = 10, the position read back below.
    EXPECT_TRUE(offered(512, 0, (20 << 16) | 10).empty());
    EXPECT_EQ(system_.input().position(), (math::Point2<int>{10, 20}));
}

// 'x' comes before the start and is not kept. 'A' is kept although the waiting push stops its
// event, and 0x416 is kept with all its bits. Taking the text also ends the keeping, so 'n' is
// lost and a second take gives an empty string.
TEST_F(EngineScreens, TypeAheadKeepsTheCharactersTypedWhileTheStackChangesUntilTaken) {
    HookScreen a(system_, log_), b(system_, log_);
    system_.push_screen(&a);
    system_.calculate(0.01f);
    system_.process_message(258, u'x', 0);
    system_.start_type_ahead();
    system_.push_screen(&b);
    system_.process_message(258, u'A', 0);  // no event while the push waits, but kept
    system_.calculate(0.01f);
    system_.process_message(258, 0x416, 0);  // a Cyrillic letter, whole
    EXPECT_TRUE(system_.keeps_type_ahead());
    EXPECT_EQ(system_.take_type_ahead(), u"A\u0416");
    system_.process_message(258, u'n', 0);
    EXPECT_FALSE(system_.keeps_type_ahead());
    EXPECT_EQ(system_.take_type_ahead(), u"") << "taking ends the keeping";
}

TEST_F(EngineScreens, MessagesBecomeTheirEvents) {
    HookScreen s(system_, log_);
    std::vector<std::string> kinds;
    Voter v(&s.control(), "v");
    v.set_event_handler([&](const events::Event& e, Control&) {
        // The first matching type names the event, so a type must be tested before any type it
        // derives from.
        if (dynamic_cast<const OpenEvent_*>(&e)) kinds.push_back("open");
        else if (dynamic_cast<const SelectPressEvent*>(&e)) kinds.push_back("select");
        else if (dynamic_cast<const ContextOpenEvent*>(&e)) kinds.push_back("context open");
        else if (dynamic_cast<const ContextPressEvent*>(&e)) kinds.push_back("context");
        else if (const auto* w = dynamic_cast<const WheelEvent*>(&e))
            kinds.push_back("wheel " + std::to_string(w->delta()));
        else if (const auto* p = dynamic_cast<const PositionEvent*>(&e))
            kinds.push_back("move " + std::to_string(p->delta().x) + "," + std::to_string(p->delta().y));
        else if (const auto* k = dynamic_cast<const KeyPressEvent*>(&e))
            kinds.push_back("key " + std::to_string(k->key_code()) + (k->is_repeat() ? " repeat" : ""));
        else if (const auto* c = dynamic_cast<const CharEvent*>(&e))
            kinds.push_back("char " + std::to_string(c->character()));
        return HandlingResult(true);
    });
    system_.push_screen(&s);
    system_.calculate(0.01f);
    // This message and the next each give two events: the press first, then the open.
    system_.process_message(515, 0, 0);
    system_.process_message(518, 0, 0);
    // The upper half 0xFF88 is read as a signed 16-bit number: 65416 - 65536 = -120.
    system_.process_message(522, 0xFF880000u, 0);
    // Moves report the difference from the last position: (0, 0) to (5, 7) gives 5,7, and then (5,
    // 7) to (6, 4) gives 1,-3.
    system_.process_message(512, 0, (7 << 16) | 5);
    system_.process_message(512, 0, (4 << 16) | 6);
    // Bit 30 of lparam marks the key press as a repeat.
    system_.process_message(256, 13, 1u << 30);
    // The event carries only the low byte, 0xE1 = 225, whereas type-ahead keeps the whole
    // character.
    system_.process_message(258, 0x1E1, 0);
    system_.process_message(0x209, 0, 0);  // a middle double click makes nothing
    EXPECT_EQ(kinds, (Strings{"select", "open", "context", "context open", "wheel -120", "move 5,7", "move 1,-3",
                              "key 13 repeat", "char 225"}));
}

TEST_F(EngineScreens, TheTopScreensUnhandledKeysAndClicksReachItsHooks) {
    HookScreen below(system_, log_), top(system_, log_);
    Voter taker(&top.control(), "taker", true, true);
    system_.push_screen(&below);
    system_.push_screen(&top);
    system_.calculate(0.01f);
    system_.process_message(256, 27, 0);
    EXPECT_TRUE(log_.empty()) << "a child took the Escape";
    // With the child hidden nobody takes the keys any more, so they come to the screen's own
    // control, which calls the hooks.
    taker.hide();
    system_.process_message(256, 27, 0);
    system_.process_message(256, 13, 0);
    system_.process_message(513, 0, 0);
    EXPECT_EQ(log_, (Strings{"escape", "enter", "click"})) << "only the top screen's hooks";

    // A covered screen's control answers 0, a covered modal one 1, and neither routes.
    auto& covered = static_cast<ScreenControl&>(below.control());
    // Handed straight to the control, past the dispatcher, to see the control's own answer.
    KeyPressEvent escape(system_.input(), 27, 0);
    EXPECT_EQ(covered.on_event(escape).value(), 0);
    HookScreen m1(system_, log_), m2(system_, log_);
    system_.push_modal_screen(&m1);
    system_.push_modal_screen(&m2);
    system_.calculate(0.01f);
    log_.clear();
    EXPECT_EQ(m1.control().on_event(escape).value(), 1);
    EXPECT_TRUE(log_.empty());
    // "taker" sits on `top`, now covered by m1 and m2; a voter on m2 is on the top screen.
    EXPECT_TRUE(taker.is_on_top_screen() == false);
    EXPECT_TRUE(Voter(&m2.control(), "x").is_on_top_screen());
}

// Its 60 x 20 size is what the positions expected in the hover test are worked out from.
class TipProbe : public Tooltip {
public:
    TipProbe() : Tooltip("tests/tip", kCommonPropertyManagerId) { set_dimensions({60, 20}); }
    void on_hide() override { ++hides; }
    int hides = 0;
};

TEST_F(EngineScreens, AHoverShowsTheTooltipAboveTheCursorKeptOnScreen) {
    HookScreen s(system_, log_);
    s.control().set_dimensions({1024, 768});
    Voter button(&s.control(), "button");
    button.set_position({980, 300});
    button.set_dimensions({44, 30});
    auto tip = std::make_shared<TipProbe>();
    button.set_tooltip(tip);
    system_.push_screen(&s);
    system_.calculate(0.01f);

    // The tooltip is centred on the cursor and then kept on screen. For x = 990 the left edge is
    // 990 - 30 = 960, which fits. For x = 1000 it would be 970, so it is held at 1024 - 60 = 964.
    // Vertically, 310 + 2 - 20 = 292.
    const struct {
        int x, y;
        math::Point2<int> at;
    } cases[] = {{1000, 310, {964, 292}}, {990, 305, {960, 287}}, {1010, 329, {964, 311}}};
    for (const auto& c : cases) {
        system_.process_message(673, 0, (c.y << 16) | c.x);
        ASSERT_EQ(system_.tooltip(), tip);
        EXPECT_EQ(host_.widgets.popupWidget, tip->impl());
        EXPECT_EQ(tip->position(), c.at) << "flush with the right edge, lower edge 2 below the cursor";
        // Hidden between cases so that each hover has to show and place the tooltip anew.
        system_.hide_tooltip();
    }
    button.set_position({980, 0});
    // 5 + 2 - 20 would be -13, so the top edge is held at 0.
    system_.process_message(673, 0, (5 << 16) | 1000);
    EXPECT_EQ(tip->position(), (math::Point2<int>{964, 0})) << "never above the top";
    system_.hide_tooltip();
    button.set_position({980, 300});

    // Off the tooltip the next move hides it, though the cursor is still over the button.
    system_.process_message(673, 0, (310 << 16) | 1000);
    // The tooltip covers y from 292 to 312 and the button from 300 to 330, so 325 is off the first
    // but still on the second.
    system_.process_message(512, 0, (325 << 16) | 1000);
    EXPECT_FALSE(system_.tooltip());
    EXPECT_EQ(host_.widgets.popupWidget, nullptr);
    EXPECT_GE(tip->hides, 1);
    system_.process_message(673, 0, (325 << 16) | 1000);
    EXPECT_EQ(system_.tooltip(), tip) << "the next hover shows it again";
    system_.process_message(673, 0, (100 << 16) | 100);
    EXPECT_FALSE(system_.tooltip()) << "a hover over nothing with a tip hides it";
}

// A click on a control with a tooltip lands inside the tooltip (it hangs round the cursor); when
// that click opens a screen, the tooltip must not stay over it while the cursor rests.
TEST_F(EngineScreens, AScreenPushedOrPoppedTakesTheHeldTooltipDown) {
    HookScreen town(system_, log_), dialog(system_, log_);
    town.control().set_dimensions({1024, 768});
    dialog.control().set_dimensions({1024, 768});
    Voter person(&town.control(), "person");
    person.set_position({400, 300});
    auto tip = std::make_shared<TipProbe>();
    person.set_tooltip(tip);
    system_.push_screen(&town);
    system_.calculate(0.01f);
    const std::uint32_t at = (310 << 16) | 410;
    system_.process_message(673, 0, at);
    ASSERT_EQ(system_.tooltip(), tip);

    system_.push_screen(&dialog);
    // No mouse message comes in between, so it is the stack change itself that hides the tooltip.
    system_.calculate(0.01f);
    EXPECT_FALSE(system_.tooltip());
    EXPECT_EQ(host_.widgets.popupWidget, nullptr);
    EXPECT_EQ(tip->hides, 1);
    system_.process_message(673, 0, at);
    EXPECT_FALSE(system_.tooltip()) << "the screen on top hides the person's tooltip";

    system_.pop_screen();
    system_.calculate(0.01f);
    system_.process_message(673, 0, at);
    ASSERT_EQ(system_.tooltip(), tip) << "back on the town the next hover shows it again";
    // Takes off the last screen, which must hide the tooltip just as a push does.
    system_.pop_screen();
    system_.calculate(0.01f);
    EXPECT_FALSE(system_.tooltip());
}

TEST_F(EngineScreens, ShadesOfModalScreensAndTheirCount) {
    HookScreen main(system_, log_), first(system_, log_);
    // The default shade depends on the modal screens open: 128 with none, and 64 for a screen made
    // once one is open.
    EXPECT_EQ(first.shade_color().mAlpha, 128);
    EXPECT_FLOAT_EQ(first.shade_alpha(), 128 / 255.0f);
    system_.push_screen(&main);
    system_.push_modal_screen(&first);
    system_.calculate(0.01f);
    EXPECT_EQ(system_.modal_screen_count(), 1);
    EXPECT_TRUE(first.shade_visible());
    EXPECT_FALSE(main.shade_visible()) << "a non-modal screen never shows its shade";
    // All three are made while `first` is open, so they start with the lighter shade; `kept` and
    // `own` are pushed only after it has closed.
    HookScreen second(system_, log_), kept(system_, log_), own(system_, log_);
    EXPECT_EQ(second.shade_color().mAlpha, 64);
    own.set_shade_alpha(0.5f);
    // 0.5 * 255 = 127.5 is stored as the whole number 128, so the alpha reads back as 128 / 255
    // and not as exactly 0.5.
    EXPECT_EQ(own.shade_color().mAlpha, 128);
    EXPECT_FLOAT_EQ(own.shade_alpha(), 128 / 255.0f);
    // (1024 - 200) / 2 = 412 and (768 - 100) / 2 = 334.
    EXPECT_EQ(first.control().position(), (math::Point2<int>{412, 334})) << "a modal root is centred on focus";
    system_.push_modal_screen(&second);
    system_.calculate(0.01f);
    EXPECT_EQ(second.shade_color().mAlpha, 64) << "over one modal screen";
    EXPECT_TRUE(first.shade_visible()) << "the lower shade stays under the new one";
    system_.pop_screen();
    system_.pop_screen();
    system_.calculate(0.01f);
    EXPECT_EQ(system_.modal_screen_count(), 0);
    EXPECT_FALSE(host_.widgets.HasWidget(first.control().impl()));

    // Made while a window was open, pushed once it has closed: the shade of a first window.
    system_.push_modal_screen(&kept);
    system_.push_modal_screen(&own);
    system_.calculate(0.01f);
    // The default is worked out again at the push: `kept` began at 64 and gets 128, as no modal
    // screen is below it. `own` goes over `kept` but holds on to the shade it was given.
    EXPECT_EQ(kept.shade_color().mAlpha, 128);
    EXPECT_FLOAT_EQ(kept.shade_alpha(), 128 / 255.0f);
    EXPECT_EQ(own.shade_color().mAlpha, 128) << "a shade set by the screen stays";
    system_.pop_screen();
    system_.pop_screen();
    system_.calculate(0.01f);

    // A plain stacked screen attaches nothing and counts nothing.
    screens::Screen plain(system_);
    // The count is taken before the push, so any widget the plain screen attached would show up in
    // the comparison.
    const std::size_t widgets = host_.widgets.children.size();
    system_.push_modal_screen(&plain);
    system_.calculate(0.01f);
    EXPECT_EQ(host_.widgets.children.size(), widgets);
    EXPECT_EQ(system_.modal_screen_count(), 0);
    system_.pop_screen();
    system_.calculate(0.01f);
}

TEST_F(EngineScreens, EffectsHideTheScreenTakeEveryEventAndEndInTheirSteps) {
    HookScreen s(system_, log_);
    CountedEffect show(&s, 2), hide(&s, 2);
    s.show = &show;
    Voter v(&s.control(), "v");
    system_.push_screen(&s);
    system_.calculate(0.01f);  // attached, the show effect starts, then its first step
    EXPECT_TRUE(s.is_effect_running());
    EXPECT_FALSE(s.control().is_visible());
    EXPECT_TRUE(offered(513).empty()) << "the host takes clicks";
    EXPECT_TRUE(offered(256, 27).empty()) << "and keys";
    EXPECT_TRUE(log_.empty());
    // The second and last step: the effect finishes, the controls come back and the hook is
    // called.
    system_.calculate(0.01f);
    EXPECT_EQ(log_, Strings{"shown"});
    EXPECT_FALSE(s.is_effect_running());
    EXPECT_TRUE(s.control().is_visible());
    EXPECT_EQ(show.finishes, 1);

    s.close(false);
    EXPECT_TRUE(system_.no_pending_changes()) << "no hide effect: close(false) stays";
    s.hide = &hide;
    // With a hide effect set, close(false) starts it instead of doing nothing. The next two
    // calculate() calls are its two steps, the second ends with the "hidden" hook, and the pop it
    // queues runs in the third.
    s.close(false);
    system_.calculate(0.01f);
    EXPECT_TRUE(system_.contains(&s));
    system_.calculate(0.01f);
    EXPECT_EQ(log_, (Strings{"shown", "hidden"}));
    system_.calculate(0.01f);
    EXPECT_FALSE(system_.contains(&s)) << "the pop follows the effect";

    // Covered while its show effect runs: the effect ends at once, the controls come back.
    HookScreen again(system_, log_), cover(system_, log_);
    // 100 steps are far more than the test makes, so a finish count of 1 can only come from being
    // covered.
    CountedEffect long_show(&again, 100);
    again.show = &long_show;
    system_.push_screen(&again);
    system_.calculate(0.01f);
    system_.push_screen(&cover);
    system_.calculate(0.01f);
    EXPECT_EQ(long_show.finishes, 1);
    EXPECT_TRUE(again.control().is_visible());
    s.hide = nullptr;
    // Unlike close(false), this queues the pop even though the screen has no hide effect.
    cover.close(true);
    EXPECT_FALSE(system_.no_pending_changes());
}

}  // namespace
}  // namespace quill::kestrel
