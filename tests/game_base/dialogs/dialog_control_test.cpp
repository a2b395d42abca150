// The dialog control: building pages, moving on by time and by clicks, handing the actions on,
// finishing, and which mouse input passes through to the controls below.
#include "game_base/dialogs/dialog_control.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <memory>
#include <string>
#include <vector>

#include "../../kestrel/log_capture.h"
#include "dialog_fixtures.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/gui/controls/event_receivers.h"
#include "kestrel/gui/controls/events.h"

namespace quill::kestrel_game::gui {
namespace {

constexpr char kDialog[] = "root/dialogs/control_test";

// Each entry of the list becomes an action of its name.
void read_named_actions(const std::string& text, const std::string&, const std::string&, logic::ActionList& out) {
    // The list is emptied first, so a list handed in twice holds the actions of the last text
    // alone.
    out.clear();
    std::vector<std::string> names;
    sun_vale::split_semicolon_list(names, text.c_str());
    for (const std::string& name : names) out.emplace_back(name);
}

// Takes every event it is offered, and remembers the last.
class ControlBelow : public kestrel::Control {
public:
    // Votes for whatever event comes by, so this control is a candidate for each click and move
    // the tests route through it.
    kestrel::VotingResult consumes_event(const kestrel::events::Event&) override { return true; }
    kestrel::HandlingResult on_event(const kestrel::events::Event& event) override {
        // An event that already has a handler is declined. The counter therefore grows just for
        // events that the dialog above left untaken.
        if (event.handler()) return false;
        ++taken;
        return true;
    }
    int taken = 0;
};

// Every control a test makes shares one dispatcher and one journal, so the counts in them add up
// over all the controls of that test.
class DialogControlTest : public dialog_test::DialogTest {
protected:
    // The control builds its pages while it is constructed, so a test has to set the properties of
    // the dialog before calling this. The start page counts from 0.
    std::unique_ptr<DialogControl> make_control(int start_page = 0) {
        auto control = std::make_unique<DialogControl>(nullptr, resources_, dispatcher_, kDialog,
                                                       kestrel::kCommonPropertyManagerId, read_named_actions,
                                                       DialogPage::SoundPlayer(), false, start_page);
        // The handler holds a pointer to the fixture, so a control must not outlive its test. The
        // tests keep them as locals.
        control->set_finish_handler([this] { journal_.push_back("finished"); });
        return control;
    }
    // Pages in the document are numbered from 1, while page_index and the start page count from 0:
    // index 2 is page_3.
    static std::string page(int number) { return std::string(kDialog) + "/page_" + std::to_string(number); }

    // Hands the event straight to the control, without the vote among controls. Tests that use it
    // check how the dialog reacts to a click, not whether the click would reach it; the routing
    // tests use EventReceivers for that.
    template <class Event>
    static kestrel::HandlingResult send(DialogControl& control, int x, int y) {
        kestrel::Input input;
        input.set_position(Point(x, y));
        Event event(input);
        return control.on_event(event);
    }

    boost::shared_ptr<dialog_test::RecordingDispatcher> dispatcher_ =
        boost::make_shared<dialog_test::RecordingDispatcher>();
    std::vector<std::string> journal_;
};

// Of the 30 announced pages 25 are built. From page 1, 24 steps lead to page 25, and the next one
// finishes the dialog.
TEST_F(DialogControlTest, NoMoreThanTwentyFivePagesAreShownThenTheDialogFinishesOnce) {
    set_property(kDialog, "pages_count", "30");
    const auto control = make_control();
    EXPECT_EQ(control->pages().size(), 25u);
    EXPECT_EQ(control->current_page()->path(), page(1));
    for (int i = 0; i < 24; ++i) control->next_page();
    EXPECT_EQ(control->current_page()->path(), page(25));
    EXPECT_TRUE(journal_.empty());
    control->next_page();
    EXPECT_EQ(journal_, std::vector<std::string>{"finished"});
    // There were 25 pages at the start: those left behind are dropped on the way, and the last is
    // kept so that there is still a current page after the finish.
    EXPECT_EQ(control->pages().size(), 1u) << "the last page stays until the manager drops the control";
    control->next_page();
    control->advance(1.0f);
    EXPECT_EQ(journal_.size(), 1u) << "a finished dialog neither finishes again nor hands actions on again";
    // One list for each page that was left, empty ones included. The later next_page and advance
    // added none.
    EXPECT_EQ(dispatcher_->dispatched.size(), 25u);
}

TEST_F(DialogControlTest, AStartPageBuildsOnlyThePagesFromIt) {
    set_property(kDialog, "pages_count", "3");
    const auto control = make_control(2);
    ASSERT_EQ(control->pages().size(), 1u);
    EXPECT_EQ(control->current_page()->path(), page(3));
    // The index counts within the whole dialog and not within pages(), which holds a single page
    // here.
    EXPECT_EQ(control->page_index(), 2);
}

TEST_F(DialogControlTest, ABrokenDialogFinishesAtItsFirstStepLetsClicksThroughAndSaysWhyInTheLogOnce) {
    // Without the finish, a full-view control with nothing to show would take every click for good;
    // without the log line, a dialog that never shows would leave no trace. A dialog asked for
    // again (a hint timer's) must stay as broken as the first time, not find a node the first try
    // made, and must not fill the log.
    sunvale_test::ScratchFolder folder;
    // Capturing starts before the first broken control is made, because the reason is logged as
    // the dialog is built. The folder is declared first and so outlives the capture.
    kestrel_test::LogCapture log(folder);
    set_property(kDialog, "pages_count", "0");
    // This has no effect while pages_count is 0. It is set here for the last part of the test,
    // which raises the count to 1.
    set_property(page(1), "spots", "text; no_such_kind");
    struct Case {
        const char* path;
        const char* manager;
        const char* logged;
    };
    // Three ways to be broken: a dialog node without pages, a path that the document lacks, and a
    // document that does not exist. Each has its own log line, so the lines can be told apart in
    // one log.
    for (const Case& broken : {Case{kDialog, kestrel::kCommonPropertyManagerId,
                                    "dialog root/dialogs/control_test (common_property_manager_id) has no pages: "
                                    "pages_count 0\n"},
                               Case{"root/dialogs/misspelt", kestrel::kCommonPropertyManagerId,
                                    "dialog root/dialogs/misspelt is missing from \"common_property_manager_id\"\n"},
                               Case{kDialog, "quests_nowhere",
                                    "dialog root/dialogs/control_test: no property document \"quests_nowhere\"\n"}}) {
        // The second try has to behave just like the first, with the same empty page list and the
        // same finish, and yet add no line to the log.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            journal_.clear();
            kestrel::Control root;
            root.set_dimensions({1024, 768});
            ControlBelow below;
            below.set_dimensions({1024, 768});
            root.add_child(&below);
            const auto control =
                std::make_unique<DialogControl>(nullptr, resources_, dispatcher_, broken.path, broken.manager,
                                                read_named_actions, DialogPage::SoundPlayer(), false, 0);
            // The handler is attached after construction, so a finish inside the constructor would
            // reach nobody. That is why a broken dialog holds its finish back until the first
            // advance.
            control->set_finish_handler([this] { journal_.push_back("finished"); });
            root.add_child(control.get());
            EXPECT_TRUE(control->pages().empty()) << broken.path << ", try " << attempt;

            kestrel::Input input;
            input.set_position(Point(512, 384));
            kestrel::SelectPressEvent click(input);
            kestrel::EventReceivers receivers;
            receivers.collect(root, click);
            receivers.offer(click);
            // Checked before advance: the broken dialog lets the click through from the start, not
            // just once it has finished.
            EXPECT_EQ(below.taken, 1) << "the click reaches the control below; " << broken.path;

            control->advance(0.01f);
            EXPECT_EQ(journal_, std::vector<std::string>{"finished"}) << broken.path << ", try " << attempt;
        }
        const std::string text = log.text();
        const std::size_t first = text.find(broken.logged);
        EXPECT_NE(first, std::string::npos) << text;
        // The search resumes one character after the first match and must find nothing, though two
        // controls were built from the same broken dialog.
        EXPECT_EQ(text.find(broken.logged, first + 1), std::string::npos) << "said once: " << text;
    }
    // Looking a node up in order to read it could create it. Then the second try would find an
    // empty dialog and log a different reason.
    EXPECT_EQ(kestrel::manager(kestrel::kCommonPropertyManagerId)->find_node("root/dialogs/misspelt"), nullptr)
        << "asking for a missing dialog leaves the document as it was";

    // A page keeps the spots it can make and names the one it cannot.
    set_property(kDialog, "pages_count", "1");
    const auto control = make_control();
    ASSERT_EQ(control->pages().size(), 1u);
    // Of the two names in the list, text becomes a spot and the unknown kind is skipped without
    // giving up the page.
    EXPECT_EQ(control->current_page()->spots().size(), 1u);
    EXPECT_NE(log.text().find("dialog page root/dialogs/control_test/page_1 (common_property_manager_id): no spot "
                              "of kind \"no_such_kind\" for \"no_such_kind\"\n"),
              std::string::npos)
        << log.text();
}

// Finishing a page and leaving it happen in separate steps. After 1.2 s the page of 1 s is over
// but still current, and the third advance moves on.
TEST_F(DialogControlTest, ATimedPageIsLeftByTheStepAndTheLastPagesActionsComeBeforeTheFinish) {
    set_property(kDialog, "pages_count", "2");
    set_property(page(1), "duration", "1");
    set_property(page(2) + "/actions", "actions", "reward; close");
    const auto control = make_control();
    control->advance(0.6f);
    control->advance(0.6f);
    EXPECT_EQ(control->page_index(), 0) << "the page finished in this step; it is left at the next";
    control->advance(0.1f);
    EXPECT_EQ(control->page_index(), 1);
    ASSERT_EQ(dispatcher_->dispatched.size(), 1u);
    // Page 1 has no actions, and its empty list is handed on all the same, so the dispatcher hears
    // of each page that is left.
    EXPECT_TRUE(dispatcher_->dispatched[0].empty());

    // Replaces the first handler with one that notes how many lists had been dispatched by then.
    // The text says 2 if the last page's actions went out before the finish; in the reverse order
    // it would say 1.
    control->set_finish_handler(
        [this] { journal_.push_back("finished after " + std::to_string(dispatcher_->dispatched.size()) + " lists"); });
    control->next_page();
    ASSERT_EQ(dispatcher_->dispatched.size(), 2u);
    ASSERT_EQ(dispatcher_->dispatched[1].size(), 2u);
    EXPECT_EQ(dispatcher_->dispatched[1][0].name(), "reward");
    EXPECT_EQ(journal_, std::vector<std::string>{"finished after 2 lists"});
}

// No deny_skip is set here, so the default applies. It lies above 0.4 s and is used up by 0.6 s,
// where the timer rests at exactly 0 and does not go negative.
TEST_F(DialogControlTest, ClicksWaitForTheDenySkipTimeAndStopAtPagesThatCannotBeSkipped) {
    set_property(kDialog, "pages_count", "4");
    set_property(page(3), "can_skip", "false");
    const auto control = make_control();
    control->advance(0.4f);
    send<kestrel::SelectPressEvent>(*control, 10, 10);
    send<kestrel::ContextPressEvent>(*control, 10, 10);
    EXPECT_EQ(control->page_index(), 0) << "within the deny-skip time";
    control->advance(0.2f);
    EXPECT_EQ(control->deny_skip_timer(), 0.0f);
    send<kestrel::SelectPressEvent>(*control, 10, 10);
    // A left click leaves one page. The right click below keeps going as long as the pages allow
    // it.
    EXPECT_EQ(control->page_index(), 1);

    // A second control, with its own timer and starting at page 1 again. A fourth page follows the
    // one that cannot be skipped, so stopping at index 2 is due to can_skip and not to the end of
    // the dialog.
    const auto run_through = make_control();
    run_through->advance(1.0f);
    send<kestrel::ContextPressEvent>(*run_through, 10, 10);
    EXPECT_EQ(run_through->page_index(), 2) << "a right click runs on to the page that cannot be skipped";
    send<kestrel::SelectPressEvent>(*run_through, 10, 10);
    EXPECT_EQ(run_through->page_index(), 2);
    EXPECT_TRUE(journal_.empty());
}

TEST_F(DialogControlTest, ARightClickOverSkippablePagesFinishesTheDialog) {
    set_property(kDialog, "pages_count", "3");
    set_property(kDialog, "deny_skip", "0");
    const auto control = make_control();
    // With deny_skip at 0 the click counts without any advance before it. All three pages are left
    // in this one event, each handing its list on, and the finish comes once.
    send<kestrel::ContextPressEvent>(*control, 10, 10);
    EXPECT_EQ(journal_, std::vector<std::string>{"finished"});
    EXPECT_EQ(dispatcher_->dispatched.size(), 3u);
}

// Which control ends up with a mouse event: the dialog or the control below it.
struct RoutingCase {
    const char* dialog_transparency;
    const char* spots_opaque;
    // The page's own setting wins over the dialog's; unset leaves the decision to the dialog.
    const char* page_mode;
    // The spot covers 50 by 50 from (100, 100), so (120, 120) lies on it and (10, 10) beside it.
    math::Point2<int> cursor;
    bool dialog_takes;
};

TEST_F(DialogControlTest, MouseInputPassesThroughOnlyWhereTheDocumentSaysSo) {
    // In a transparent dialog, opaque spots take the input over themselves and nowhere else: with
    // true and true, (120, 120) is taken and (10, 10) passes. The last two rows turn the dialog's
    // setting round through the page.
    const RoutingCase cases[] = {
        {"false", "false", "unset", {10, 10}, true},          {"true", "false", "unset", {10, 10}, false},
        {"true", "false", "unset", {120, 120}, false},        {"true", "true", "unset", {10, 10}, false},
        {"true", "true", "unset", {120, 120}, true},          {"true", "false", "non_transparent", {10, 10}, true},
        {"false", "false", "transparent", {120, 120}, false},
    };
    set_property(kDialog, "pages_count", "1");
    set_property(page(1), "spots", "color");
    set_property(page(1) + "/color", "position", "100; 100");
    set_property(page(1) + "/color", "dimensions", "50; 50");
    set_property(page(1) + "/color", "actions", "show");
    for (const RoutingCase& c : cases) {
        // All three values are written on each pass, since the document keeps what the previous
        // case set. The control is made afterwards, when the values are in place.
        set_property(kDialog, "input_transparancy", c.dialog_transparency);
        set_property(kDialog, "non_transparent_spots", c.spots_opaque);
        set_property(page(1), "input_transparancy", c.page_mode);
        kestrel::Control root;
        root.set_dimensions({1024, 768});
        ControlBelow below;
        below.set_dimensions({1024, 768});
        root.add_child(&below);
        const auto control = make_control();
        // Added after the control below, so the dialog lies on top and is the one that may keep
        // the event from it.
        root.add_child(control.get());
        control->advance(0.01f);

        kestrel::Input input;
        input.set_position(c.cursor);
        kestrel::PositionEvent event(input, math::Vector2<int>(0, 0));
        kestrel::EventReceivers receivers;
        receivers.collect(root, event);
        receivers.offer(event);
        EXPECT_EQ(event.handler() == control.get(), c.dialog_takes)
            << c.dialog_transparency << " " << c.spots_opaque << " " << c.page_mode << " at " << c.cursor.x;
        // The two checks together show that exactly one of the two controls took the event: when
        // the dialog lets it pass, it must arrive below and not get lost.
        EXPECT_EQ(below.taken, c.dialog_takes ? 0 : 1);
    }
}

}  // namespace
}  // namespace quill::kestrel_game::gui
