// The credits: lines read up to "%end%", rows and directions, a new line at most once a second,
// the eighth line waiting for seven rows, the loop, pests without a walk, and an instance that
// outlives its pop.
#include "farm/screens/front_end/credits_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "farm/base/visuals/animation3d_spot.h"
#include "front_end_fixture.h"

namespace farm_app_test {
namespace {

using sun_vale::CreditsScreen;

// Shared by the whole test program, because the clock takes a plain function pointer and so can
// capture nothing. Time stands still until a test changes this value.
std::int64_t credits_test_now = 0;
std::int64_t credits_test_clock() { return credits_test_now; }
// Milliseconds.
const sun_vale::StopwatchClock kCreditsTestClock{&credits_test_clock, 1000};

// Gives the credits a pest whose walk can be loaded and a clock that the tests move by hand. A
// test writes its lines, calls show(), then drives the screen either through step_all() or by
// calling calculate() itself, which lets frame time and clock time advance separately.
class CreditsTest : public FrontEndTest {
protected:
    CreditsTest() {
        // The clock outlives a single test, so it is set back to the same start here.
        credits_test_now = 1000000000;
        set_property("root/loading", "bugs", "ant", quill::kestrel::kLangPropertyManagerId);
        resources.loader->existing.insert("data/bugs/ant/move_right.a3d");
        sun_vale::SVResourceManager::instance();
    }
    // A popped credits screen stays alive, so it is destroyed here, before the base destructor
    // takes down the application and skin under it.
    ~CreditsTest() override { sun_vale::destroy_credits(); }
    void set_lines(int count) {
        // The digit is a single character counted up from '0', so the labels stay digits for a
        // count of up to 10.
        for (int n = 0; n < count; ++n)
            set_text("root/credits/@t" + std::to_string(n), u"line " + std::u16string(1, u'0' + n));
        // The end mark takes the index after the last line: set_lines(2) writes @t0, @t1 and the
        // mark at @t2.
        set_text("root/credits/@t" + std::to_string(count), u"%end%");
    }
    CreditsScreen& show() {
        // The single step that follows puts the queued screen on the stack and runs its first
        // frame, so the first line has already started when the reference is returned.
        sun_vale::show_credits(session(), kCreditsTestClock);
        step_all();
        return *sun_vale::credits_screen();
    }
    // A second of real time, then one frame.
    void next_second(CreditsScreen& credits) {
        // One millisecond over the second, so the wait has passed whether the limit itself counts
        // or not.
        credits_test_now += 1001;
        credits.calculate(0.01f);
    }
};

TEST_F(CreditsTest, LinesAreReadUpToTheEndMarkSkippingGaps) {
    // @t1 is left unset on purpose: the gap must neither end the reading nor leave an empty line
    // in the result.
    set_text("root/credits/@t0", u"Sun Vale");
    set_text("root/credits/@t2", u"made by");
    set_text("root/credits/@t3", u"%end%");
    set_text("root/credits/@t4", u"never read");
    EXPECT_EQ(CreditsScreen::read_lines(), (std::vector<std::u16string>{u"Sun Vale", u"made by"}));
}

TEST_F(CreditsTest, LinesStartAtMostOnceASecondInAlternatingRows) {
    set_lines(9);
    CreditsScreen& credits = show();
    EXPECT_EQ(stack_names(), "credits_screen");
    ASSERT_EQ(credits.chunks().size(), 1u) << "the first line on the first frame";
    // Fifty frames pass with the clock frozen, which shows that the wait is measured by the clock
    // and not by frames.
    step_all(50);
    EXPECT_EQ(credits.chunks().size(), 1u) << "frames alone start nothing";
    // Row 0 is already there, so six more seconds fill all seven rows.
    for (int k = 1; k < CreditsScreen::kRows; ++k) next_second(credits);
    ASSERT_EQ(credits.chunks().size(), 7u);
    for (int k = 0; k < 7; ++k) {
        const CreditsScreen::Chunk& chunk = *credits.chunks()[static_cast<std::size_t>(k)];
        // Rows are 90 pixels apart: row 0 stands at 50, row 6 at 50 + 90 * 6 = 590.
        EXPECT_EQ(chunk.position().y, 50.0f + 90.0f * static_cast<float>(k));
        EXPECT_EQ(chunk.direction(), k % 2) << "rows 1, 3, 5 and 7 move left";
        ASSERT_TRUE(chunk.walker());
        // The picture is a walk to the right, so the even values of k, which move left, need it
        // mirrored.
        EXPECT_TRUE(chunk.walker()->render().mirrored() == (k % 2 == 0)) << "facing its way";
    }
    next_second(credits);
    EXPECT_EQ(credits.next_line(), 7) << "the eighth line waits while rows are on their way";
    // The texts follow their pests one step behind.
    credits.calculate(20.0f);
    credits.calculate(20.0f);
    ASSERT_TRUE(credits.all_chunks_finished());
    // This frame frees the finished rows but starts nothing, although a second has passed; the
    // waiting line comes with the next frame, for which the clock need not move.
    next_second(credits);
    EXPECT_TRUE(credits.chunks().empty()) << "the rows are freed";
    credits.calculate(0.01f);
    ASSERT_EQ(credits.chunks().size(), 1u);
    EXPECT_EQ(credits.chunks()[0]->position().y, 50.0f) << "the eighth line takes the first row";
    EXPECT_EQ(credits.next_line(), 8);
}

TEST_F(CreditsTest, AfterTheLastLineTheCreditsStartOver) {
    set_lines(2);
    CreditsScreen& credits = show();
    next_second(credits);
    ASSERT_EQ(credits.chunks().size(), 2u);
    EXPECT_EQ(credits.next_line(), 2);
    credits.calculate(20.0f);
    credits.calculate(20.0f);
    credits.calculate(0.01f);
    EXPECT_EQ(credits.next_line(), 0);
    EXPECT_TRUE(credits.chunks().empty());
    next_second(credits);
    ASSERT_EQ(credits.chunks().size(), 1u);
    EXPECT_EQ(credits.chunks()[0]->text().text(), u"line 0");
}

TEST_F(CreditsTest, ALineWhosePestCannotWalkMovesWithoutIt) {
    // The fixture registers a walk for the ant and none for this pest, so the chunk is left
    // without a walker.
    set_property("root/loading", "bugs", "snail", quill::kestrel::kLangPropertyManagerId);
    set_lines(1);
    CreditsScreen& credits = show();
    ASSERT_EQ(credits.chunks().size(), 1u);
    CreditsScreen::Chunk& chunk = *credits.chunks()[0];
    EXPECT_FALSE(chunk.walker());
    const float before = chunk.position().x;
    chunk.update(1.0f);
    // The text is placed from the position before the move: with a start of 1100 it would stand at
    // 1200 while the chunk goes on to 1000.
    EXPECT_EQ(chunk.text().left(), static_cast<int>(before) + 100) << "behind the chunk's own place, as behind a pest";
    EXPECT_EQ(chunk.position().x, before - 100.0f);
}

TEST_F(CreditsTest, EscapePopsButTheScreenLivesUntilTheNextCredits) {
    set_lines(3);
    CreditsScreen& credits = show();
    credits.on_escape();
    // A second Escape before the queued pop has run must not pop another screen.
    credits.on_escape();
    step_all(3);
    EXPECT_EQ(stack_names(), "") << "popped once";
    EXPECT_EQ(sun_vale::credits_screen(), &credits) << "kept after the pop";
    // The old reference is not used after this call; the checks below ask for the current screen
    // again.
    sun_vale::show_credits(session(), kCreditsTestClock);
    step_all();
    EXPECT_EQ(stack_names(), "credits_screen");
    ASSERT_TRUE(sun_vale::credits_screen());
    EXPECT_EQ(sun_vale::credits_screen()->chunks().size(), 1u);
}

}  // namespace
}  // namespace farm_app_test
