// The message box: its two button sets, what Escape and Enter answer, the answer kept for the
// opener, the handler before the pop, and a button set no screen knows.
#include "farm/screens/front_end/message_screen.h"

#include <gtest/gtest.h>

#include <memory>

#include "../../app/farm_app_fixture.h"
#include "quill/exception.h"

namespace farm_app_test {
namespace {

using MessageScreenTest = FarmAppTest;

// Puts message boxes on the screen stack and answers them through Escape, Enter or a direct
// choice. An answer is recorded and handed to the handler within the call itself, while the pop
// waits for the next step, so tests can look at the state in between. Messages and the bare opener
// screen are locals pushed without ownership, so they must outlive their time on the stack.
class PlainOpener : public sun_vale::SVBasicScreen {
public:
    explicit PlainOpener(sun_vale::App* app) : SVBasicScreen(*app->screen_system(), "", "plain_opener") {}
};
using sun_vale::MessageScreen;

TEST_F(MessageScreenTest, EscapeAndEnterAnswerByTheButtonSet) {
    const struct {
        MessageScreen::ButtonType set;
        bool escape;
        MessageScreen::ButtonType answer;
    } cases[] = {{MessageScreen::ok, true, MessageScreen::ok},
                 {MessageScreen::ok, false, MessageScreen::ok},
                 {MessageScreen::yes, true, MessageScreen::no},
                 {MessageScreen::yes, false, MessageScreen::yes}};
    for (const auto& c : cases) {
        int handled = -1;
        // Starts as true, so the later check passes only if the handler ran and found no change
        // queued.
        bool pop_queued_before_handler = true;
        MessageScreen message(host(), c.set, "root/questions/@sure", [&](MessageScreen::ButtonType answer) {
            handled = answer;
            pop_queued_before_handler = !system().no_pending_changes();
        });
        system().push_modal_screen(&message);
        step();
        // Preset to a known value to show that an unanswered message returns false without writing
        // to the argument.
        MessageScreen::ButtonType answer = MessageScreen::no;
        EXPECT_FALSE(message.answer(answer));
        EXPECT_EQ(answer, MessageScreen::no) << "left alone while unanswered";
        c.escape ? message.on_escape() : message.on_enter();
        EXPECT_EQ(handled, c.answer);
        EXPECT_FALSE(pop_queued_before_handler);
        ASSERT_TRUE(message.answer(answer));
        EXPECT_EQ(answer, c.answer);
        // Runs the queued pop while the message still exists; the local is destroyed at the end of
        // this pass.
        step();
        EXPECT_TRUE(system().is_empty()) << "the message popped itself";
    }
}

TEST_F(MessageScreenTest, AnUnknownButtonSetIsAReportedFailure) {
    // Only ok and yes name a button set, while no is just an answer. Both constructors, from a
    // text path and from a given text, must throw.
    EXPECT_THROW(MessageScreen(host(), MessageScreen::no, "root/questions/@sure", nullptr), quill::Exception);
    EXPECT_THROW(MessageScreen(host(), MessageScreen::no, u"Sure?", nullptr), quill::Exception);
}

TEST_F(MessageScreenTest, TheSetShowsItsButtonsAndAGivenTextStandsAsItIs) {
    // The message is never pushed: button visibility and text are settled by construction alone.
    MessageScreen question(host(), MessageScreen::yes, u"Delete Ann?", nullptr);
    EXPECT_FALSE(question.ok_button().is_visible());
    EXPECT_TRUE(question.yes_button().is_visible());
    EXPECT_TRUE(question.no_button().is_visible());
    EXPECT_EQ(question.text().text_spot().text(), u"Delete Ann?");
    MessageScreen notice(host(), MessageScreen::ok, "root/save_slot/@successfully_saved", nullptr);
    EXPECT_TRUE(notice.ok_button().is_visible());
    EXPECT_FALSE(notice.yes_button().is_visible());
    EXPECT_EQ(notice.name(), "message_screen");
}

// A click and Enter in the same frame: one answer, one pop, and the opener stays.
TEST_F(MessageScreenTest, OnlyTheFirstChoiceCounts) {
    PlainOpener opener(app.get());
    int handled = 0;
    MessageScreen message(host(), MessageScreen::yes, "root/questions/@sure",
                          [&](MessageScreen::ButtonType) { ++handled; });
    system().push_screen(&opener);
    system().push_modal_screen(&message);
    step();
    // No step runs between the two calls, so the second finds the message answered but still on
    // the stack. A second pop would take the opener as well.
    message.choose(MessageScreen::no);
    message.on_enter();
    EXPECT_EQ(handled, 1);
    MessageScreen::ButtonType answer = MessageScreen::ok;
    ASSERT_TRUE(message.answer(answer));
    EXPECT_EQ(answer, MessageScreen::no);
    step();
    ASSERT_EQ(system().stack().size(), 1u);
    EXPECT_EQ(system().top_screen(), &opener);
}

}  // namespace
}  // namespace farm_app_test
