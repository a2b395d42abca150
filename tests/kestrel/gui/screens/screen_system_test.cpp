// The screen stack: queued requests, focus and activation, modal screens, ownership and screens
// destroyed while stacked.
#include "kestrel/gui/screens/screen_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "quill/exception.h"

namespace quill::screens {
namespace {

// Null when no test is listening. Probes check it on each note, so those that outlive the
// listening, such as the fixture's own members, can still be destroyed quietly.
std::vector<std::string>* g_screen_log = nullptr;

// Writes each hook call to the shared log as "name:what", so that a test can compare the exact
// order of calls across several screens.
class ScreenProbe : public Screen {
public:
    ScreenProbe(ScreenSystem& system, const std::string& name) : Screen(system) { set_name(name); }
    ~ScreenProbe() override { note("destroyed"); }
    void on_activate() override { note("activate"); }
    void on_deactivate() override { note("deactivate"); }
    void on_focus_gained() override { note("focus"); }
    void on_focus_lost() override { note("blur"); }
    void on_pop_queued() override { note("pop_queued"); }
    // The note is written before the test's own hook runs, so anything the hook causes is logged
    // after "calc".
    void calculate(float seconds) override {
        note("calc");
        calculated_seconds = seconds;
        if (on_calc) on_calc();
    }
    void note(const char* what) {
        if (g_screen_log) g_screen_log->push_back(name() + ":" + what);
    }
    std::function<void()> on_calc;
    float calculated_seconds = 0;
};

class Stacks : public ::testing::Test {
protected:
    void SetUp() override { g_screen_log = &log; }
    void TearDown() override { g_screen_log = nullptr; }
    // Returns only what one calculate recorded. The log is cleared first, so notes made while a
    // request was being queued, such as "pop_queued", do not appear in the result.
    std::vector<std::string> step() {
        log.clear();
        system.calculate(0.01f);
        return log;
    }
    // Spells the stack from bottom to top, with "_" for an entry whose screen has been destroyed.
    std::string names() const {
        std::string out;
        for (Screen* s : system.stack()) out += s ? s->name() : std::string("_");
        return out;
    }
    std::vector<std::string> log;
    // Declared before the probes, so the system is still there when they are destroyed.
    ScreenSystem system;
    ScreenProbe a{system, "A"}, b{system, "B"}, m{system, "M"};
};

using Log = std::vector<std::string>;

// The cases form one sequence on a single stack: each starts from what the one before left, so
// they can't be reordered or run alone.
TEST_F(Stacks, StackCases) {
    struct Case {
        const char* what;
        std::function<void()> request;
        std::string stack_after;
        Log log_of_step;
    };
    const std::vector<Case> cases = {
        {"a push waits for calculate", [&] { system.push_screen(&a); }, "A", {"A:focus", "A:activate", "A:calc"}},
        {"a push covers A",
         [&] { system.push_screen(&b); },
         "AB",
         {"A:deactivate", "A:blur", "B:focus", "B:activate", "B:calc"}},
        {"a modal push keeps B active and calculated",
         [&] { system.push_modal_screen(&m); },
         "ABM",
         {"B:blur", "M:focus", "M:activate", "B:calc", "M:calc"}},
        {"popping the modal refocuses B without on_activate",
         [&] { system.pop_screen(); },
         "AB",
         {"M:deactivate", "M:blur", "B:focus", "B:calc"}},
        {"a re-pushed screen stands once, on top",
         [&] { system.push_screen(&a); },
         "BA",
         {"B:deactivate", "B:blur", "A:focus", "A:activate", "A:calc"}},
        {"pushing over a modal deactivates it and the screen under it",
         [&] {
             // The modal screen is calculated into place here, inside the request, so the step
             // that follows logs only the push of B. A has lost its focus to M by then, which is
             // why it is deactivated without a "blur". B was at the bottom of "BA" and moves to
             // the top, giving "AMB".
             system.push_modal_screen(&m);
             system.calculate(0.01f);
             system.push_screen(&b);
         },
         "AMB",
         {"M:deactivate", "M:blur", "A:deactivate", "B:focus", "B:activate", "B:calc"}},
        {"pop all activates nothing", [&] { system.pop_all_screens(); }, "", {"B:blur", "B:deactivate"}},
    };
    for (const Case& c : cases) {
        c.request();
        if (std::string(c.what) == "a push waits for calculate") {
            // Requests are only queued, so the stack is still empty before the first step.
            EXPECT_EQ(system.top_screen(), nullptr);
        }
        EXPECT_EQ(step(), c.log_of_step) << c.what;
        EXPECT_EQ(names(), c.stack_after) << c.what;
    }
}

TEST_F(Stacks, OwnedScreensDieOnPopAndWithTheSystemsRelease) {
    system.push_screen(&a);
    // The system owns O, while A stays the fixture's; only O is destroyed when it is popped.
    system.push_owned_screen(std::make_unique<ScreenProbe>(system, "O"));
    step();
    EXPECT_EQ(names(), "AO");
    system.pop_screen();
    const Log popped = step();
    EXPECT_NE(std::find(popped.begin(), popped.end(), "O:destroyed"), popped.end());
    EXPECT_EQ(names(), "A");

    // A queued owned screen dies when the system lets its screens go.
    system.push_owned_modal_screen(std::make_unique<ScreenProbe>(system, "Q"));
    log.clear();
    // Drops the waiting push along with its screen, so the next step has nothing to add. A is not
    // owned and stays.
    system.release_owned_screens();
    EXPECT_EQ(log, Log{"Q:destroyed"});
    step();
    EXPECT_EQ(names(), "A");
}

TEST_F(Stacks, DestroyingStackedScreensLeavesEmptyEntries) {
    system.push_screen(&a);
    // Pushed without ownership and deleted by the test itself while still on the stack.
    auto* mid = new ScreenProbe(system, "X");
    system.push_screen(mid);
    auto* top = new ScreenProbe(system, "T");
    system.push_screen(top);
    step();
    delete mid;
    // The entry is emptied but not removed, so the stack keeps its length. X was not on top, so no
    // pop is needed.
    EXPECT_EQ(names(), "A_T");
    EXPECT_FALSE(system.has_pending_pop());
    delete top;
    EXPECT_TRUE(system.has_pending_pop()) << "destroying the active top queues a pop";
    step();
    // One pop removes both T's entry and the one X left, and A becomes active and focused again.
    EXPECT_EQ(names(), "A") << "the pop takes the empty entries with it";
    EXPECT_TRUE(a.is_active());
    EXPECT_TRUE(a.has_focus());
}

TEST_F(Stacks, QueueInspectionAndHooksThatQueue) {
    system.push_screen(&a);
    step();
    system.push_modal_screen(&m);
    log.clear();
    // M's push is still waiting here. The pop is matched against the stack as it will be once the
    // queue has run, so M is the one told.
    system.pop_screen();
    EXPECT_EQ(log, Log{"M:pop_queued"}) << "the pop is told to the screen it will remove";
    // The modal push and the pop cancel out: A remains the main screen, and the pending stack
    // holds it alone.
    EXPECT_FALSE(system.main_screen_change_pending());
    EXPECT_EQ(system.pending_stack().size(), 1u);
    system.push_screen(&b);
    EXPECT_TRUE(system.main_screen_change_pending());
    step();
    EXPECT_EQ(names(), "AB");

    // A pop queued while the screens are calculated runs at the next calculate.
    b.on_calc = [&] {
        b.on_calc = nullptr;
        system.pop_screen();
    };
    // This step calculates B, whose hook queues the pop; the next step carries it out.
    step();
    step();
    EXPECT_EQ(names(), "A");

    system.freeze();
    EXPECT_FALSE(a.has_focus());
    // While frozen, a step neither calculates A nor calls any other hook on it.
    EXPECT_EQ(step(), Log{});
    system.unfreeze();
    EXPECT_TRUE(a.has_focus());
}

// Puts the decision to run queued requests in the test's hands and records what the per-step hook
// receives.
class Gate : public ScreenSystem {
public:
    bool can_execute_operations() override { return open; }
    void on_calculate(float seconds) override {
        ++calculations;
        hook_seconds = seconds;
    }
    bool open = true;
    int calculations = 0;
    float hook_seconds = 0;
};

TEST(StackGate, AClosedGateKeepsTheQueueButCalculates) {
    Gate gate;
    gate.open = false;
    std::vector<std::string> log;
    g_screen_log = &log;
    {
        ScreenProbe s(gate, "S");
        gate.push_screen(&s);
        gate.calculate(0.01f);
        // The hook runs even though the closed gate holds the push back; the stack is still empty.
        EXPECT_EQ(gate.calculations, 1);
        EXPECT_TRUE(gate.is_empty());
        gate.open = true;
        gate.calculate(0.01f);
        EXPECT_EQ(gate.top_screen(), &s);
        // Takes S off the stack before it leaves its scope.
        gate.pop_all_screens();
        gate.calculate(0.01f);
    }
    // Cleared only after the block, because S writes a last note from its destructor.
    g_screen_log = nullptr;
}

TEST(StackGate, TheStepsSecondsReachTheHookAndEveryActiveScreen) {
    Gate gate;
    ScreenProbe bottom(gate, "B"), modal(gate, "M");
    gate.push_screen(&bottom);
    // A modal push leaves the screen below active, so a single step has two screens to reach.
    gate.push_modal_screen(&modal);
    gate.calculate(0.032f);
    ASSERT_TRUE(bottom.is_active() && modal.is_active());
    EXPECT_EQ(gate.hook_seconds, 0.032f);
    EXPECT_EQ(bottom.calculated_seconds, 0.032f);
    EXPECT_EQ(modal.calculated_seconds, 0.032f);
}

}  // namespace
}  // namespace quill::screens

namespace quill::screens {
namespace {

TEST(StackQueue, AScreenDestroyedWhileItsPushWaitsLeavesNoDanglingRecord) {
    ScreenSystem system;
    ScreenProbe a{system, "A"};
    system.push_screen(&a);
    system.calculate(0.01f);
    {
        ScreenProbe b{system, "B"};
        system.push_screen(&b);
    }
    system.pop_screen();  // walks the queued records, the dead push among them
    system.calculate(0.01f);
    // If the dead push still counted, the pop would have been spent on it and A would still be on
    // top.
    EXPECT_EQ(system.top_screen(), nullptr) << "the pop took A; the dead push left nothing";
}

}  // namespace
}  // namespace quill::screens
