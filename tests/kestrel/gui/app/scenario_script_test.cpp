// Scenario input text: the statements, held buttons carried by moves, and the refusals.
#include "kestrel/gui/app/scenario_script.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/window/messages.h"

namespace quill::kestrel {
namespace {

namespace pw = platform::window;

// The name "input.txt" is fixed here and comes back in front of the line number in every refusal
// message, so the fragments in the refusal table depend on it. A refusal leaves as an exception,
// which that table's loop catches.
ScenarioScript scenario_from(const std::string& text) {
    std::istringstream in(text);
    return parse_scenario_script(in, "input.txt");
}

// The text mixes CRLF and LF line ends, a blank line, whole-line comments and trailing ones. The
// exact values checked below show that none of these leaks into a number, a name or a path.
TEST(ScenarioScript, ReadsUpdatesConfigurationAndTimedEvents) {
    const ScenarioScript script = scenario_from(
        "# a comment\r\n"
        "updates 50   # trailing comment\r\n"
        "config app/@dt 0.01\n"
        "\n"
        "3 move 10 20\n"
        "4 press left 10 20\n"
        "5 move 11 21\n"
        "6 release left 11 21\n"
        "6 click 30 40\n"
        "7 key escape\n"
        "8 keydown a\n"
        "8 keyup 65\n"
        "9 char 1103\n"
        "9 shot town_2\n"
        "9 note day-1\n"
        "10 cut 120  data/Sun Vale/saved games/autosave.game  # the path keeps its blanks\n");
    EXPECT_EQ(script.updates, 50);
    // Sizes are asserted before an element is read, because an expectation that merely records its
    // failure would go on to index an empty vector.
    ASSERT_EQ(script.cuts.size(), 1u);
    EXPECT_EQ(script.cuts[0].step, 10);
    EXPECT_EQ(script.cuts[0].bytes, 120);
    // The two blanks after the count and the two before the comment are dropped, while the single
    // blanks within the path stay.
    EXPECT_EQ(script.cuts[0].path, "data/Sun Vale/saved games/autosave.game");
    // Cuts, shots and notes each go to a list of their own. None of them may add to the events,
    // whose exact number is checked further down.
    ASSERT_EQ(script.shots.size(), 1u) << "a shot is no window message";
    EXPECT_EQ(script.shots[0].step, 9);
    EXPECT_EQ(script.shots[0].name, "town_2");
    ASSERT_EQ(script.notes.size(), 1u) << "a note is no window message either";
    EXPECT_EQ(script.notes[0].step, 9);
    EXPECT_EQ(script.notes[0].name, "day-1");
    // This script has no "draw every" statement and so gets the default. The next line also shows
    // that the statement may stand before "updates".
    EXPECT_EQ(script.draw_every, kScenarioDefaultDrawEvery);
    EXPECT_EQ(scenario_from("draw every 1\nupdates 5\n").draw_every, 1);
    EXPECT_FALSE(script.live);
    EXPECT_TRUE(scenario_from("updates 5\nlive\n").live);
    ASSERT_EQ(script.config.size(), 1u);
    EXPECT_EQ(script.config[0].first, "app/@dt");
    EXPECT_EQ(script.config[0].second, "0.01");
    // Nine event statements give eleven messages, since "click" and "key" each become a down and
    // an up at the same step. A move carries the buttons held at that moment: the one at step 5
    // falls between press and release and has the Left flag, the one at step 3 has none. A release
    // no longer counts its own button. Key "a" becomes 'A', which is 65, the same code that "keyup
    // 65" gives as a number.
    const struct {
        int step;
        std::uint32_t message;
        pw::WParam wparam;
        pw::LParam lparam;
    } expected[] = {
        {3, pw::WM_MOUSEMOVE, 0, pw::make_lparam(10, 20)},
        {4, pw::WM_LBUTTONDOWN, pw::mouse_flag::Left, pw::make_lparam(10, 20)},
        {5, pw::WM_MOUSEMOVE, pw::mouse_flag::Left, pw::make_lparam(11, 21)},  // a drag
        {6, pw::WM_LBUTTONUP, 0, pw::make_lparam(11, 21)},
        {6, pw::WM_LBUTTONDOWN, pw::mouse_flag::Left, pw::make_lparam(30, 40)},
        {6, pw::WM_LBUTTONUP, 0, pw::make_lparam(30, 40)},
        {7, pw::WM_KEYDOWN, 27, 1},
        {7, pw::WM_KEYUP, 27, 1},
        {8, pw::WM_KEYDOWN, 'A', 1},
        {8, pw::WM_KEYUP, 65, 1},
        {9, pw::WM_CHAR, 1103, 1},
    };
    // The loop runs over the table's length, so a shorter event list must stop the test here
    // before it is indexed.
    ASSERT_EQ(script.events.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(script.events[i].step, expected[i].step) << i;
        EXPECT_EQ(script.events[i].message, expected[i].message) << i;
        EXPECT_EQ(script.events[i].wparam, expected[i].wparam) << i;
        EXPECT_EQ(script.events[i].lparam, expected[i].lparam) << i;
    }
}

TEST(ScenarioScript, RefusesBrokenTextNamingTheLine) {
    // Each row pairs a text with a fragment its message must contain. Rows that hold just
    // "input.txt(2)" fix the line and leave the wording free. Valid steps run up to the update
    // count: with "updates 5" a step of 6 is refused.
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"3 move 1 2\n", "input.txt(1): no \"updates\""},
        {"updates 0\n", "input.txt(1)"},
        {"updates 5\nupdates 6\n", "input.txt(2): \"updates\" stands twice"},
        {"updates 5\n6 move 1 2\n", "input.txt(2): the step lies beyond"},
        {"updates 5\n3 move 1 2\n2 move 1 2\n", "input.txt(3): step 2 comes after step 3"},
        {"updates 5\n1 jump\n", "input.txt(2): unknown event \"jump\""},
        {"updates 5\nfly 3\n", "input.txt(2): unknown statement"},
        {"updates 5\n1 move 1\n", "input.txt(2): \"move\" needs a point"},
        {"updates 5\n1 move 1 99999\n", "input.txt(2)"},
        {"updates 5\n1 press thumb 1 2\n", "input.txt(2)"},
        {"updates 5\n1 key 300\n", "input.txt(2): \"key\" needs a key"},
        {"updates 5\n1 char 0\n", "input.txt(2)"},
        {"updates 5\nconfig dt 1\n", "input.txt(2)"},
        {"updates 5\ndraw every 0\n", "input.txt(2): \"draw every\" takes a count"},
        {"updates 5\ndraw 2\n", "input.txt(2): \"draw every\" takes a count"},
        {"updates 5\ndraw every 2\ndraw every 3\n", "input.txt(3): \"draw every\" stands twice"},
        {"updates 5\nlive now\n", "input.txt(2): \"live\" takes nothing more"},
        {"updates 5\nlive\nlive\n", "input.txt(3): \"live\" stands twice"},
        {"updates 5\n1x move 1 2\n", "input.txt(2)"},
        {"updates 5\n1 cut 10\n", "input.txt(2): \"cut\" needs a byte count and a file"},
        {"updates 5\n1 cut -1 a\n", "input.txt(2): \"cut\""},
        {"updates 5\n6 cut 1 a\n", "input.txt(2): the step lies beyond"},
        // A shot's name becomes a file name in the folder the shots go to, and nowhere else.
        {"updates 5\n1 shot ../town\n", "input.txt(2): \"shot\" needs a name"},
        {"updates 5\n1 shot\n", "input.txt(2): \"shot\" needs a name"},
        {"updates 5\n6 shot town\n", "input.txt(2): the step lies beyond"},
        {"updates 5\n1 note day one\n", "input.txt(2): \"note\" needs a name"},
        {"updates 5\n6 note day\n", "input.txt(2): the step lies beyond"},
    };
    for (const auto& c : cases) {
        try {
            scenario_from(c.text);
            // A recorded failure does not throw, so it does not land in the catch below, and the
            // loop goes on to the next row.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::exception& e) {
            // The thrown text is streamed on failure, so a mismatch shows what the parser really
            // said.
            EXPECT_NE(std::string(e.what()).find(c.line), std::string::npos) << e.what();
        }
    }
}

// A file that cannot be opened must throw rather than come back as an empty script.
TEST(ScenarioScript, AMissingFileIsAnError) {
    EXPECT_THROW(load_scenario_script("/nonexistent/scenario/input.txt"), std::exception);
}

}  // namespace
}  // namespace quill::kestrel
