// The how-to-play screen: the page label and buttons by the page count, a click that turns the
// page or closes on the last one, and the back button.
#include "farm/screens/front_end/how_to_play_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "farm/hud/sv_universal_spot_button.h"
#include "front_end_fixture.h"
#include "kestrel/gui/controls/events.h"

namespace farm_app_test {
namespace {

using sun_vale::HowToPlayScreen;

// Opens the how-to-play screen with a chosen page count and turns its pages by button selection
// and by presses sent to the root control. The count lives in the screen's own document, which the
// constructor creates and the destructor erases around each test. A press goes through the shared
// input object, so its position has to be set before the event is built. The page index starts at
// zero while the label counts from one.
class HowToPlayScreenTest : public FrontEndTest {
protected:
    HowToPlayScreenTest() { documents.create_manager(HowToPlayScreen::kDocumentId, ""); }
    ~HowToPlayScreenTest() override { documents.erase(HowToPlayScreen::kDocumentId); }
    HowToPlayScreen& open(int pages) {
        // Written before the screen is built, so the count is already in the document when the
        // screen needs it.
        set_property("root/screens/how_to_play_screen/how_to_play_control", "pages_count", std::to_string(pages),
                     HowToPlayScreen::kDocumentId);
        auto screen = std::make_unique<HowToPlayScreen>(session());
        HowToPlayScreen& shown = *screen;
        system().push_owned_modal_screen(std::move(screen));
        step_all();
        return shown;
    }
    // A press at the point, as the screen system hands it to the root.
    void press(HowToPlayScreen& screen, int x, int y) {
        system().input().set_position({x, y});
        screen.control().handle_event(quill::kestrel::SelectPressEvent(system().input()));
        step_all();
    }
};

TEST_F(HowToPlayScreenTest, PagesTurnByButtonOrClickAndTheLastClickCloses) {
    HowToPlayScreen& screen = open(5);
    EXPECT_EQ(screen.label().text(), u"1 / 5");
    EXPECT_FALSE(screen.previous_button().is_visible());
    EXPECT_TRUE(screen.next_button().is_visible());
    screen.next_button().set_selected(true);
    step_all();
    EXPECT_EQ(screen.label().text(), u"2 / 5");
    EXPECT_TRUE(screen.previous_button().is_visible());
    EXPECT_EQ(screen.pages().page(), 1);
    // Three presses from index 1 lead to index 4, the last of five pages, and the screen must
    // still be open there.
    for (int i = 0; i < 3; ++i) press(screen, 600, 400);
    EXPECT_EQ(screen.label().text(), u"5 / 5");
    EXPECT_FALSE(screen.next_button().is_visible());
    EXPECT_EQ(stack_names(), "how_to_play_screen");
    press(screen, 600, 400);
    EXPECT_EQ(stack_names(), "") << "a click on the last page closes";
}

TEST_F(HowToPlayScreenTest, OneOrNoPageShowsNoPageButtonsAndAClickCloses) {
    for (int pages : {1, 0}) {
        HowToPlayScreen& screen = open(pages);
        // With no pages the label still adds one to index 0, giving "1 / 0"; the count is shown as
        // it is and not raised to one.
        EXPECT_EQ(screen.label().text(), pages == 1 ? u"1 / 1" : u"1 / 0");
        EXPECT_FALSE(screen.previous_button().is_visible());
        EXPECT_FALSE(screen.next_button().is_visible());
        press(screen, 600, 400);
        EXPECT_EQ(stack_names(), "") << pages;
    }
}

TEST_F(HowToPlayScreenTest, APressOnTheBackButtonIsTheButtonsWhichCloses) {
    HowToPlayScreen& screen = open(3);
    screen.back_button().set_position({100, 700});
    screen.back_button().set_dimensions({120, 40});
    // Hit over its rectangle: it has no back picture here.
    screen.back_button().set_flag(true);
    // The button covers x from 100 to 220 and y from 700 to 740, so this point lies on it.
    // Anywhere else the same press would turn to page 1.
    press(screen, 110, 710);
    EXPECT_EQ(screen.pages().page(), 0) << "the page rule leaves a press on the button alone";
    EXPECT_EQ(stack_names(), "how_to_play_screen");
    // Closing follows from the button being selected, which the raw press above did not bring
    // about.
    screen.back_button().set_selected(true);
    step_all();
    EXPECT_EQ(stack_names(), "");
}

TEST(HowToPlayLabel, PageAndCount) {
    // The first argument is the zero-based index, so 1 of 5 reads "2 / 5".
    EXPECT_EQ(HowToPlayScreen::page_label(1, 5), u"2 / 5");
    EXPECT_EQ(HowToPlayScreen::page_label(11, 12), u"12 / 12");
}

}  // namespace
}  // namespace farm_app_test
