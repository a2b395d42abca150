// The high-score screen: paging through a list of tables, the single form without paging, and the
// three ways to close it.
#include "farm/screens/front_end/high_scores_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "farm/hud/high_scores_screen_control.h"
#include "farm/hud/sv_universal_spot_button.h"
#include "farm/rules/game.h"
#include "farm/screens/sv_game_views.h"
#include "front_end_fixture.h"
#include "game_base/gui/spots_panel_text_spot.h"

namespace farm_app_test {
namespace {

using sun_vale::HighScoresScreen;

// Pushes the high-score screen onto the fixture's screen system, steps, and reads back the table
// index, the paging buttons and the titles. The two captions are set in the constructor, before a
// test builds a screen that shows them. The push helpers give the stack ownership and return a
// plain reference, so a test may use it only until the screen is popped. Changes made through
// buttons or key handlers are followed by a step before the titles or the stack are read.
class HighScoresScreenTest : public FrontEndTest {
protected:
    HighScoresScreenTest() {
        set_text("root/screens/titles/@highscores_adventure_casual", u"Casual");
        set_text("root/screens/titles/@highscores_adventure_hardcore", u"Hardcore");
    }
    HighScoresScreen& push(std::unique_ptr<HighScoresScreen> screen) {
        // Taken before the move, which leaves the pointer empty.
        HighScoresScreen& shown = *screen;
        system().push_owned_modal_screen(std::move(screen));
        step_all();
        return shown;
    }
    HighScoresScreen& push_list() {
        return push(std::make_unique<HighScoresScreen>(
            session(), std::vector<std::string>{"adventure_casual", "adventure_hardcore"}, 0));
    }
    static std::u16string title_of(const HighScoresScreen& screen) {
        // The title is the first spot of the table's title panel, so the panel must hold at least
        // one. A spot of another type gives an empty string, which fails the caller's comparison
        // instead of dereferencing null.
        auto* title =
            dynamic_cast<quill::kestrel_game::gui::SpotsPanelTextSpot*>(screen.table().title().spots().front().get());
        return title ? title->markup().text() : std::u16string();
    }
};

TEST_F(HighScoresScreenTest, TwoTablesShowNextOnTheFirstAndPreviousOnTheSecond) {
    HighScoresScreen& screen = push_list();
    EXPECT_EQ(title_of(screen), u"Casual");
    EXPECT_TRUE(screen.next_button()->is_visible());
    EXPECT_FALSE(screen.previous_button()->is_visible());
    screen.next_button()->set_selected(true);
    step_all();
    EXPECT_EQ(screen.table_index(), 1);
    EXPECT_EQ(title_of(screen), u"Hardcore");
    EXPECT_FALSE(screen.next_button()->is_visible());
    EXPECT_TRUE(screen.previous_button()->is_visible());
    // Index 1 is the last of two tables, so this call must leave it at 1.
    screen.show_next_table();
    EXPECT_EQ(screen.table_index(), 1) << "no step past the last table";
    screen.show_previous_table();
    step_all();
    EXPECT_EQ(screen.table_index(), 0);
    EXPECT_EQ(title_of(screen), u"Casual");
}

TEST_F(HighScoresScreenTest, TheSingleFormHasNoPaging) {
    HighScoresScreen& screen = push(std::make_unique<HighScoresScreen>(session(), "adventure_hardcore"));
    // An index of -1 marks a screen built from one table name instead of a list. Its paging
    // buttons are null rather than hidden, so code that handles both forms must test the pointers
    // first.
    EXPECT_EQ(screen.table_index(), -1);
    EXPECT_FALSE(screen.next_button());
    EXPECT_FALSE(screen.previous_button());
    EXPECT_EQ(title_of(screen), u"Hardcore");
}

// The table a win opens says the win in its title: the career's harvest fair, or the championship
// by its name; any other table keeps "High scores".
TEST_F(HighScoresScreenTest, AWinsTableCarriesTheWinsTitle) {
    set_text("root/highscores/@title", u"High scores");
    set_text("root/highscores/@won_career", u"Fair won!");
    set_text("root/highscores/@won_championship", u"%name% won!");
    set_text("root/champings/spring_cup/@name", u"Spring cup");
    sun_vale::Game career("adventure");
    sun_vale::Game cup("champing");
    // The bound name picks the node root/champings/spring_cup, whose caption replaces %name%:
    // "%name% won!" becomes "Spring cup won!".
    cup.bind_championship("spring_cup");
    for (const auto& [game, title] : {std::pair<sun_vale::Game*, std::u16string>{&career, u"Fair won!"},
                                      std::pair<sun_vale::Game*, std::u16string>{&cup, u"Spring cup won!"}}) {
        HighScoresScreen& screen = push(
            std::make_unique<HighScoresScreen>(session(), "adventure_casual", sun_vale::SVGameViews::win_title(*game)));
        EXPECT_EQ(screen.title_text(), title);
        // Empties the stack before the next pass pushes its own screen; the reference above must
        // not be used after this.
        system().pop_all_screens();
        step_all();
    }
    // Without the third argument the title comes from root/highscores/@title, even though the win
    // captions are set as well.
    HighScoresScreen& plain = push(std::make_unique<HighScoresScreen>(session(), "adventure_casual"));
    EXPECT_EQ(plain.title_text(), u"High scores");
}

TEST_F(HighScoresScreenTest, EnterEscapeAndTheExitButtonCloseIt) {
    for (const char* way : {"enter", "escape", "exit"}) {
        // Each pass needs a new screen, because the one before it has been closed.
        HighScoresScreen& screen = push_list();
        EXPECT_EQ(stack_names(), "highscores_screen");
        if (std::string(way) == "enter") screen.on_enter();
        else if (std::string(way) == "escape") screen.on_escape();
        else screen.table().exit_button().set_selected(true);
        step_all(2);
        EXPECT_EQ(stack_names(), "") << way;
    }
}

}  // namespace
}  // namespace farm_app_test
