// The championship screen: the catalogue with its locks, a selection that shows high scores or
// the coloured conditions, an open one's goal, play and its one start, and the championship's
// document read once.
#include "farm/screens/front_end/champings_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "farm/app/game_session.h"
#include "farm/hud/high_scores_screen_control.h"
#include "farm/hud/sv_static_text_markup.h"
#include "farm/hud/sv_string_button.h"
#include "farm/rules/user.h"
#include "front_end_fixture.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "support/scratch_folder.h"

namespace farm_app_test {
namespace {

using sun_vale::ChampingsScreen;

// Runs the championship screen against a small catalogue written to disk, with a logged-in player
// who has one location opened. The catalogue becomes the screen's entries, and a click on one
// compares its levels and location with the player's: the page then shows high scores and a goal,
// or else the unmet and met conditions. Playing closes the screen and keeps the chosen name until
// the game starts in the session. Documents, texts and flags are set before the screen is pushed,
// and frames are stepped after each push or click before the result is read.
class ChampingsScreenTest : public FrontEndTest {
protected:
    ChampingsScreenTest() {
        std::filesystem::create_directories("xml/champings");
        // Three cases: spring asks levels 0 and the opened location, summer asks more than the
        // player has, and odd has a hero level that is not a number and no helper level at all.
        sunvale_test::write_bytes(
            "xml/champings/champings.xml",
            "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root><champings>"
            "<a champing_name=\"spring\" hero_level=\"0\" robin_level=\"0\" locations=\"location_1\"/>"
            "<b champing_name=\"summer\" hero_level=\"3\" robin_level=\"1\" locations=\"location_2\"/>"
            "<c champing_name=\"odd\" hero_level=\"many\" locations=\"location_1\"/>"
            "</champings></root>\n");
        // The quest list is separated by semicolons. The third quest gets no title below, to show
        // that it is skipped.
        sunvale_test::write_bytes(
            "xml/champings/spring.xml",
            "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root><champings><spring "
            "auto_start_location=\"location_1\"><quests><location_1><quests "
            "quests=\"cup; fair; untitled\"/></location_1></quests></spring></champings></root>\n");
        // The screen joins these pieces as they stand, so the leading spaces separate the
        // conditions. Names between percent signs are replaced by the asked and the current
        // values.
        set_text("root/champing_screen/@locked_text", u"Locked:");
        set_text("root/champing_screen/@hero_text", u" hero %hero_level% (%current_hero_level%)");
        set_text("root/champing_screen/@robin_text", u" helper %robin_level% (%current_robin_level%)");
        set_text("root/champing_screen/@location_text", u" in %location%");
        set_text("root/global_map/@location_1", u"the Meadow");
        set_text("root/global_map/@location_2", u"the Hills");
        set_text("root/champing_screen/@goal_text", u"To win: %goal%");
        set_text("root/champings/spring/quests/location_1/quests/cup/tasks/@title", u"Hold 300 coins");
        set_text("root/champings/spring/quests/location_1/quests/fair/tasks/@title", u"Sell a bouquet");
        user_ = log_in(u"Ann");
        user_->add_opened_location("location_1");
    }
    // Kept by the test, so it can be asked after its pop.
    ChampingsScreen& push() {
        // The test owns the screen and the system gets a plain pointer. As a member of the derived
        // fixture it is destroyed before the base fixture's parts.
        screen_ = std::make_unique<ChampingsScreen>(session());
        system().push_modal_screen(screen_.get());
        step_all();
        return *screen_;
    }
    void click(ChampingsScreen& screen, int index) {
        // Calls the button's handler directly. The index picks the entry unchecked here, so it
        // must be below the number of entries.
        screen.on_champing_clicked(screen.entries()[static_cast<std::size_t>(index)], index);
        step_all();
    }

    boost::shared_ptr<sun_vale::User> user_;
    std::unique_ptr<ChampingsScreen> screen_;
};

TEST_F(ChampingsScreenTest, TheCatalogueReadsMissingAndNonNumericLevelsAsZero) {
    ChampingsScreen& screen = push();
    ASSERT_EQ(screen.entries().size(), 3u);
    EXPECT_EQ(screen.buttons().size(), 3u);
    const ChampingsScreen::InfoChamping& odd = screen.entries()[2];
    EXPECT_EQ(odd.hero_level, 0);
    EXPECT_EQ(odd.helper_level, 0);
    EXPECT_TRUE(screen.is_available(screen.entries()[0])) << "levels 0 and 0 with the location opened";
    EXPECT_FALSE(screen.is_available(screen.entries()[1]));
    // Opening the location removes one obstacle, so the refusal that follows must come from the
    // levels: the hero is at 1 and 3 is asked.
    user_->add_opened_location("location_2");
    EXPECT_FALSE(screen.is_available(screen.entries()[1])) << "the levels are still short";
}

TEST_F(ChampingsScreenTest, ALockedSelectionDisablesPlayAndColoursEachCondition) {
    ChampingsScreen& screen = push();
    EXPECT_FALSE(screen.play_button().is_enabled()) << "nothing selected";
    screen.play();
    step_all();
    EXPECT_EQ(stack_names(), "champings_screen") << "play without a selection does nothing";

    // Raised so that the same text holds a met condition between two unmet ones.
    user_->helper_level_up();  // helper level 2 of the 1 asked
    click(screen, 1);
    EXPECT_EQ(screen.selected_index(), 1);
    EXPECT_FALSE(screen.play_button().is_enabled());
    EXPECT_EQ(screen.high_scores(), nullptr);
    ASSERT_NE(screen.conditions(), nullptr);
    // Colours are alpha, red, green, blue: red marks a condition not met, green one that is. Hero
    // 1 of 3 is red, helper 2 of 1 is green, and the Hills, not opened, are red. Each piece closes
    // its own colour.
    EXPECT_EQ(screen.conditions_text(screen.entries()[1]),
              u"Locked:#color=(FFFF0000) hero 3 (1)#color=()#color=(FF00FF00) helper 1 (2)#color=()"
              u"#color=(FFFF0000) in the Hills#color=()");
    EXPECT_EQ(screen.conditions_text(screen.entries()[0]), u"Locked:#color=(FF00FF00) in the Meadow#color=()")
        << "levels 0 give no lines";

    click(screen, 0);
    EXPECT_TRUE(screen.play_button().is_enabled());
    EXPECT_NE(screen.high_scores(), nullptr);
    EXPECT_EQ(screen.conditions(), nullptr);
    // The entry is valid and the index is not: three buttons have indices 0 to 2, so 3 clears the
    // selection and disables play again.
    screen.on_champing_clicked(screen.entries()[0], 3);
    step_all();
    EXPECT_EQ(screen.selected_index(), -1) << "an index at the count is no button";
    EXPECT_FALSE(screen.play_button().is_enabled());
}

// An open championship's page says what it asks: the titles of its location's quests' tasks, from
// its own document; a locked one, or one whose document gives no quest, says no goal.
TEST_F(ChampingsScreenTest, AnOpenChampionshipsPageSaysWhatItsQuestsAsk) {
    ChampingsScreen& screen = push();
    click(screen, 0);
    ASSERT_NE(screen.goal(), nullptr);
    EXPECT_EQ(screen.goal()->text(), u"To win: Hold 300 coins\nSell a bouquet") << "the untitled quest left out";
    EXPECT_EQ(screen.goal()->parent(), screen.high_scores()->parent()) << "on the page beside the high scores";
    click(screen, 1);
    EXPECT_EQ(screen.goal(), nullptr) << "locked";
    // This one is open, with levels read as 0 and the Meadow opened, so high scores appear even
    // though there is no goal to show.
    click(screen, 2);
    EXPECT_NE(screen.high_scores(), nullptr);
    EXPECT_EQ(screen.goal(), nullptr) << "its document holds no quest";
}

// A won championship's page says so below its goal, not by its table's medal alone.
TEST_F(ChampingsScreenTest, AWonChampionshipsPageSaysItIsWon) {
    // The text brings its own line break, which is what puts it on a line below the goal.
    set_text("root/champing_screen/@won_text", u"\nWon!");
    // The flag is the championship's name followed by "_completed".
    user_->set_flag("spring_completed");
    ChampingsScreen& screen = push();
    click(screen, 0);
    ASSERT_NE(screen.goal(), nullptr);
    EXPECT_EQ(screen.goal()->text(), u"To win: Hold 300 coins\nSell a bouquet\nWon!");
}

TEST_F(ChampingsScreenTest, PlayClosesAndStartsTheChampionshipOnceAndItsDocumentIsReadOnce) {
    ChampingsScreen& screen = push();
    click(screen, 0);
    quill::kestrel::PropertyManagers& managers = *quill::kestrel::property_managers();
    quill::kestrel::KestrelPropertyManager* document = managers.find_manager("spring");
    ASSERT_NE(document, nullptr);
    // A second click on the selected entry must neither register the document anew, which the
    // unchanged pointer shows, nor clear the selection.
    click(screen, 0);
    EXPECT_EQ(managers.find_manager("spring"), document) << "registered once";
    EXPECT_EQ(screen.selected_index(), 0);

    screen.play();
    // Read before any step: play() has only noted the name, and the start comes in the steps that
    // follow.
    EXPECT_EQ(screen.chosen_name(), "spring");
    step_all(3);
    EXPECT_EQ(stack_names().find("champings_screen"), std::string::npos);
    sun_vale::Game* started = session().game();
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(screen.chosen_name(), "") << "taken when it started";
    // Called by hand on a screen already popped, which works because the fixture still owns it.
    // The name was cleared at the start, so there is nothing left to start and the session keeps
    // the same game.
    screen.on_focus_lost();
    EXPECT_EQ(session().game(), started) << "a second release starts nothing";
}

}  // namespace
}  // namespace farm_app_test
