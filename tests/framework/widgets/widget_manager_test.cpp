// The widget manager: input sequences, the modal layer, focus, the screen pass and the mouse mapping.
#include <gtest/gtest.h>

#include <sstream>

#include "widget_fixtures.h"

using namespace Brio;
using namespace Brio::test;

namespace {

// A at (10, 10), B at (200, 10), the disabled C at (400, 10), each 100 x 50; the popup P at
// (600, 10, 50, 50) once a script adds it.
class Input : public ::testing::Test {
protected:
    // The popup is built with the others but not added to the manager. C wants the focus although
    // it is disabled, so a press on it shows that being disabled wins.
    Input()
        : a("A", &log, Rect(10, 10, 100, 50)),
          b("B", &log, Rect(200, 10, 100, 50)),
          c("C", &log, Rect(400, 10, 100, 50)),
          p("P", &log, Rect(600, 10, 50, 50)) {
        for (LoggingWidget* w : {&a, &b, &c}) f.manager.AddWidget(w);
        c.wantsFocus = true;
        c.disabled = true;
    }
    // The widgets are members, so the manager must drop them without deleting them. Doing it here,
    // while all members still exist, lets the removal hooks write to the log.
    ~Input() override { f.manager.RemoveAllWidgets(false, false); }

    // An unknown name gives null, which as a "focus" step takes the focus away from whoever has
    // it.
    LoggingWidget* Named(const std::string& name) {
        for (LoggingWidget* w : {&a, &b, &c, &p}) {
            if (w->name == name) return w;
        }
        return nullptr;
    }

    // One step per line: "move x y", "down x y code", "up x y code", "wheel d", "keydown k",
    // "keyup k", "char k", "lost", "got", "release", "exit", "focus NAME", "popup NAME".
    void Run(const std::vector<std::string>& script) {
        for (const std::string& line : script) {
            std::istringstream in(line);
            std::string op;
            // Numbers missing from a line stay 0, so "wheel 120" or "lost" need no padding.
            int32_t v1 = 0, v2 = 0, v3 = 0;
            in >> op;
            if (op == "focus" || op == "popup") {
                std::string name;
                in >> name;
                if (op == "focus") {
                    f.manager.SetFocus(Named(name));
                } else {
                    f.manager.SetPopupWidget(Named(name));
                }
                continue;
            }
            in >> v1 >> v2 >> v3;
            // An op that matches none of these does nothing, so a misspelt step shows only as a
            // difference in the expected log.
            if (op == "move") f.manager.MouseMove(v1, v2);
            if (op == "down") f.manager.MouseDown(v1, v2, v3);
            if (op == "up") f.manager.MouseUp(v1, v2, v3);
            if (op == "wheel") f.manager.MouseWheel(v1);
            if (op == "keydown") f.manager.KeyDown(v1);
            if (op == "keyup") f.manager.KeyUp(v1);
            if (op == "char") f.manager.KeyChar(char16_t(v1));
            if (op == "lost") f.manager.LostFocus();
            if (op == "got") f.manager.GotFocus();
            if (op == "release") f.manager.ReleaseMouseCapture();
            if (op == "exit") f.manager.MouseExit(0, 0);
        }
    }

    // The order of the members matters: the widgets hold a pointer to log and sit in the manager,
    // so both are declared before them and destroyed after them.
    ManagerFixture f;
    std::vector<std::string> log;
    LoggingWidget a, b, c, p;
};

}  // namespace

// Positions in the log are relative to the widget that hears them. A press at (20, 20) on A, which
// starts at (10, 10), logs "down 10,10", and the captured A then hears the move to (220, 20) as
// "drag 210,10". B gets no enter from a move while a button is held on A; that waits for a press
// or release.
TEST_F(Input, SequencesReachTheRightWidgetsInOrder) {
    const struct {
        const char* what;
        // The steps run in one go on the same manager. In the lost-focus case the keys go down as
        // 65, 17 but are released as 17, 65, in the order of their codes.
        std::vector<std::string> script;
        std::vector<std::string> expected;
    } cases[] = {
        {"press on A, move to B, back and to B again, release",
         {"move 20 20", "down 20 20 1", "move 220 20", "move 30 20", "move 220 20", "up 220 20 1"},
         {"A enter", "A move 10,10", "A down 10,10 b0 n1", "A drag 210,10", "A leave", "A drag 20,10", "A enter",
          "A drag 210,10", "A leave", "A up 210,10 b0 n1", "B enter", "B move 20,10"}},
        {"a right press during a left drag goes to the captured widget",
         {"down 20 20 1", "move 220 20", "down 220 20 -1", "up 220 20 1", "move 230 20", "up 230 20 -1"},
         {"A enter", "A move 10,10", "A down 10,10 b0 n1", "A drag 210,10", "A leave", "B enter", "B move 20,10",
          "A down 210,10 b1 n1", "A up 210,10 b0 n1", "B leave", "A drag 220,10", "A up 220,10 b1 n1", "B enter",
          "B move 30,10"}},
        {"double click",
         {"down 20 20 1", "up 20 20 1", "down 20 20 2", "up 20 20 2"},
         {"A enter", "A move 10,10", "A down 10,10 b0 n1", "A up 10,10 b0 n1", "A down 10,10 b0 n2",
          "A up 10,10 b0 n2"}},
        {"a press on a disabled widget reaches nobody and keeps the focus",
         {"focus A", "move 420 20", "down 420 20 1", "up 420 20 1"},
         {"A gotfocus"}},
        {"a press outside the popup removes it before the press",
         {"popup P", "move 610 20", "down 20 20 1"},
         {"P enter", "P move 10,10", "P leave", "A enter", "A move 10,10", "P removed", "A down 10,10 b0 n1"}},
        {"a press inside the popup keeps it",
         {"popup P", "down 610 20 1"},
         {"P enter", "P move 10,10", "P down 10,10 b0 n1"}},
        {"a key held while the application loses focus is released",
         {"focus A", "keydown 65", "keydown 17", "lost", "keydown 66", "got"},
         {"A gotfocus", "A keydown 65", "A keydown 17", "A keyup 17", "A keyup 65", "A lostfocus", "A keydown 66",
          "A gotfocus"}},
        {"the wheel goes to the focus only",
         {"wheel 120", "focus A", "move 220 20", "wheel -240"},
         {"A gotfocus", "B enter", "B move 20,10", "A wheel -240"}},
        {"Ctrl+Tab is kept from the focus",
         {"focus A", "keydown 17", "char 9", "char 97", "keyup 9", "keyup 17"},
         {"A gotfocus", "A keydown 17", "A char 97", "A keyup 17"}},
        {"a released capture hears its buttons at the last position",
         {"down 20 20 1", "down 20 20 3", "move 30 25", "release", "move 40 25"},
         {"A enter", "A move 10,10", "A down 10,10 b0 n1", "A down 10,10 b2 n1", "A drag 20,15", "A up 20,15 b0 n1",
          "A up 20,15 b2 n1", "A move 30,15"}},
        {"a still mouse sends no move; leaving the window leaves the widget",
         {"move 20 20", "move 20 20", "exit"},
         {"A enter", "A move 10,10", "A leave"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        // The clean-up after the previous case logs leave, release and removal lines of its own,
        // which must not count for this one.
        log.clear();
        Run(test.script);
        EXPECT_EQ(log, test.expected);
        // Back to a clean state for the next sequence.
        f.manager.ReleaseMouseCapture();
        // Clears a lost application focus should a script end without "got".
        f.manager.GotFocus();
        f.manager.MouseExit(0, 0);
        // The case that presses inside the popup leaves it open, and it would otherwise swallow
        // the start of the next sequence.
        f.manager.RemovePopupWidget();
        f.manager.SetFocus(nullptr);
        // Scripts may end with buttons or keys down: one leaves key 66 pressed, and another
        // presses a button without letting go. Left set, these would turn later moves into drags
        // or send unexpected key releases.
        f.manager.heldButtons = f.manager.actualDownButtons = 0;
        for (bool& down : f.manager.keyDown) down = false;
    }
}

TEST_F(Input, FocusGoesToWidgetsThatWantItAndOnlyWithinTheManager) {
    // Only A asks for the focus, so the press on B further down leaves it where it is.
    a.wantsFocus = true;
    Run({"down 20 20 1", "up 20 20 1"});
    EXPECT_EQ(f.manager.focusWidget, &a);
    EXPECT_TRUE(a.hasFocus);
    Run({"down 220 20 1"});
    EXPECT_EQ(f.manager.focusWidget, &a);  // B does not want it

    // stray was never added to this manager. Focusing it counts as focusing nothing: A loses the
    // focus and stray does not get it.
    LoggingWidget stray("stray", &log, Rect(0, 0, 10, 10));
    f.manager.SetFocus(&stray);
    EXPECT_EQ(f.manager.focusWidget, nullptr);
    EXPECT_FALSE(a.hasFocus);
    // The press on B was never released, and a change of focus does not alter the button state.
    EXPECT_TRUE(f.manager.IsLeftButtonDown());
}

TEST_F(Input, ModalWidgetTakesHoverHeldButtonsAndFocusAndGivesThemBack) {
    LoggingWidget modal("M", &log, Rect(300, 300, 100, 100));
    f.manager.AddWidget(&modal);
    Run({"focus A", "move 20 20", "down 20 20 1"});
    log.clear();
    // The widget beneath has to be let go completely: it loses the hover, gets a release for the
    // button it saw go down, and then loses the focus. Otherwise it would stay pressed for as long
    // as the modal widget is open.
    f.manager.AddBaseModal(&modal);
    EXPECT_EQ(log, (std::vector<std::string>{"A leave", "A up 10,10 b0 n1", "A lostfocus"}));
    EXPECT_EQ(f.manager.lastDownWidget, nullptr);
    // The real release arrives late, after A has already been sent one, and must not reach it a
    // second time.
    Run({"up 20 20 1", "move 25 20", "down 25 20 1", "keydown 65"});
    EXPECT_EQ(log.size(), 3u);  // nothing beneath the modal widget hears the mouse or keys

    f.manager.SetFocus(&modal);
    f.manager.RemoveBaseModal(&a);  // not the newest entry: nothing
    EXPECT_EQ(f.manager.baseModalWidget, &modal);
    // The focus is handed back only if no widget holds it when the modal one ends. The log is
    // cleared afterwards because this call makes the modal widget log its own loss.
    f.manager.SetFocus(nullptr);
    log.clear();
    f.manager.RemoveBaseModal(&modal);
    EXPECT_EQ(log, (std::vector<std::string>{"A gotfocus"}));
    EXPECT_EQ(f.manager.baseModalWidget, nullptr);
    EXPECT_TRUE(f.manager.modalStack.empty());

    // The focus is not handed back when something took it meanwhile.
    f.manager.AddBaseModal(&modal);
    f.manager.SetFocus(&modal);
    f.manager.RemoveBaseModal(&modal);
    EXPECT_EQ(f.manager.focusWidget, &modal);
    // The modal widget is a local and goes away before the fixture, so it leaves the manager
    // first.
    f.manager.RemoveWidget(&modal);
}

TEST_F(Input, TwoModalWidgetsUnwindWhenTheOlderLeavesFirst) {
    LoggingWidget first("M1", &log, Rect(300, 300, 100, 100));
    LoggingWidget second("M2", &log, Rect(320, 320, 100, 100));
    f.manager.AddWidget(&first);
    f.manager.AddWidget(&second);
    f.manager.AddBaseModal(&first);
    f.manager.AddBaseModal(&second);
    // The point lies inside the first modal widget but outside the second, which starts at 320.
    // Being modal does not help a widget that lies beneath a newer modal one.
    EXPECT_EQ(f.manager.GetWidgetAt(310, 310, nullptr, nullptr), nullptr);  // beneath the second

    f.manager.SetFocus(&second);
    f.manager.MouseMove(330, 330);
    // The older entry goes while the newer one is still on top, so ending the second must not
    // bring back the first, which is no longer in the manager.
    f.manager.RemoveWidget(&first);
    log.clear();
    f.manager.RemoveBaseModal(&second);
    // Unwinding to no modal widget at all takes nothing from the widget that was on top.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(f.manager.focusWidget, &second);
    EXPECT_EQ(f.manager.overWidget, &second);
    EXPECT_TRUE(f.manager.modalStack.empty());
    EXPECT_EQ(f.manager.baseModalWidget, nullptr);
    // Finding A again shows that the limit on the hit test went with the last modal widget.
    EXPECT_EQ(f.manager.GetWidgetAt(20, 20, nullptr, nullptr), &a);

    // Nested the usual way, each removal restores the one before.
    f.manager.AddWidget(&first);
    f.manager.AddBaseModal(&first);
    f.manager.AddBaseModal(&second);
    f.manager.RemoveBaseModal(&second);
    // With the second gone the first is modal again, together with the flags that apply beneath
    // it. Only the removal of the last one resets those flags to an empty change.
    EXPECT_EQ(f.manager.baseModalWidget, &first);
    EXPECT_EQ(f.manager.belowModalFlagsMod, f.manager.defaultBelowModalFlagsMod);
    f.manager.RemoveBaseModal(&first);
    EXPECT_EQ(f.manager.baseModalWidget, nullptr);
    EXPECT_EQ(f.manager.belowModalFlagsMod, FlagsMod());
    f.manager.RemoveWidget(&first);
    f.manager.RemoveWidget(&second);
}

TEST_F(Input, PassesUseTheModalAndLostFocusFlags) {
    a.logUpdates = b.logUpdates = true;
    // The second argument of FlagsMod holds the bits to take away. While the application lacks
    // focus, widgets neither update nor get hit by the mouse.
    f.manager.lostFocusFlagsMod = FlagsMod(0, WidgetFlag::Update | WidgetFlag::AllowMouse);
    f.manager.UpdateFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"A update", "B update"}));
    f.manager.LostFocus();
    log.clear();
    f.manager.UpdateFrame();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(f.manager.GetWidgetAt(20, 20, nullptr, nullptr), nullptr);
    f.manager.GotFocus();

    // Beneath a modal widget that the update bit is removed from nothing updates.
    f.manager.AddBaseModal(&b, FlagsMod(0, WidgetFlag::Update));
    c.logUpdates = true;
    f.manager.UpdateFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"B update", "C update"}));
    f.manager.RemoveBaseModal(&b);
    // Three calls of UpdateFrame were made, and the one without application focus counts although
    // it updated no widget.
    EXPECT_EQ(f.manager.updateCount, 3);
}

TEST(WidgetManager, DrawScreenDrawsOnlyWhenSomethingIsDirty) {
    ManagerFixture f(100, 100);
    std::vector<std::string> log;
    LoggingWidget a("A", &log, Rect(10, 10, 20, 20), Color(255, 0, 0));
    LoggingWidget hidden("H", &log, Rect(50, 50, 20, 20));
    a.logDraws = hidden.logDraws = true;
    f.manager.AddWidget(&a);
    f.manager.AddWidget(&hidden);
    // Hiding it before the first draw means that its mark from being added is never used up, which
    // the check on dirty below relies on.
    hidden.SetVisible(false);
    EXPECT_TRUE(f.manager.DrawScreen());
    EXPECT_EQ(log, (std::vector<std::string>{"A draw"}));
    EXPECT_TRUE(hidden.dirty);  // dirty and invisible: kept dirty

    // A copy of the pixels, so that the comparison after the next pass shows that the screen was
    // left untouched.
    const std::vector<uint32_t> before = Pixels(*f.screen);
    log.clear();
    // The fields are set directly so that no setter can mark anything. hidden is still dirty at
    // this point, but a widget that cannot be seen must not start a pass.
    a.visible = false;  // nothing dirty that can draw
    a.dirty = false;
    EXPECT_FALSE(f.manager.DrawScreen());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Pixels(*f.screen), before);
    // The graphics object belongs to a pass and must not stay reachable after it.
    EXPECT_EQ(f.manager.currentGraphics, nullptr);

    // The whole tree into another image, whatever is dirty.
    a.visible = true;
    auto other = MakeFilled(100, 100, 0);
    Graphics g(other.get());
    // A is not dirty here and is drawn all the same; a pass that went by the marks would leave the
    // new image empty.
    f.manager.DrawWidgetsTo(&g);
    EXPECT_EQ(At(*other, 10, 10), 0xFFFF0000u);
}

TEST(WidgetManager, MapsWindowPositionsToTheLogicalScreen) {
    TestHost host;
    WidgetManager manager(&host);
    int32_t x = 400, y = 300;
    manager.MapMousePosition(&x, &y);  // no mapping yet: unchanged, no division by zero
    EXPECT_EQ(x, 400);
    // The first rectangle is in logical coordinates, the second in window ones: 400 * 1024 / 800 =
    // 512 and 300 * 768 / 600 = 384.
    manager.SetMouseMapping(Rect(0, 0, 1024, 768), Rect(0, 0, 800, 600));
    manager.MapMousePosition(&x, &y);
    EXPECT_EQ(x, 512);
    EXPECT_EQ(y, 384);
    manager.SetMouseMapping(Rect(112, 0, 800, 600), Rect(10, 20, 400, 300));
    // The logical width takes in the offset on both sides: 112 + 800 + 112 = 1024.
    EXPECT_EQ(manager.width, 1024);
    EXPECT_EQ(manager.height, 600);
    // The window offset comes off before scaling and the logical offset is added after it: (11 -
    // 10) * 2 + 112 = 114. The y position lies one pixel above the rectangle and gives (19 - 20) *
    // 2 = -2, so positions outside are not clamped.
    x = 11;
    y = 19;
    manager.MapMousePosition(&x, &y);
    EXPECT_EQ(x, 114);
    EXPECT_EQ(y, -2);
}
