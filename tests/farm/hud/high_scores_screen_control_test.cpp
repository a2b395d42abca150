// The high-score table control: rows with medals and places, days counted from 1, colours by
// difficulty, the start scrolled to the current player, and a file that viewing never rewrites.
#include "farm/hud/high_scores_screen_control.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../screens/front_end/front_end_fixture.h"
#include "farm/base/game_paths.h"
#include "farm/base/score_table.h"
#include "game_base/gui/spots_panel_image_spot.h"
#include "game_base/gui/spots_panel_text_spot.h"

namespace farm_app_test {
namespace {

using quill::kestrel_game::gui::SpotsPanel;
using quill::kestrel_game::gui::SpotsPanelImageSpot;
using quill::kestrel_game::gui::SpotsPanelTextSpot;
using sun_vale::HighScoresScreenControl;

// Writes score files, builds the high-score control over them and checks the rows, the scroll
// position and what is left on disk. The skin properties, the score file and the login are put in
// place before a control is constructed, and the tests read the finished rows straight afterwards.
// Score tables are shared between controls until they are released, so a test that wants the file
// read again calls release_score_tables first. The property path below is the one under which the
// tests set the row step and the panel size.
constexpr char kTablePath[] = "root/gui/highscores";

class HighScoresControlTest : public FrontEndTest {
protected:
    // Results of those names (days and money rising with the place), difficulty by name.
    static void write_table(const std::string& table, const std::vector<std::u16string>& names,
                            const std::vector<int>& difficulties = {}) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            sun_vale::ScoreRecord record;
            record.name = names[i];
            record.player_entry = true;
            // The money falls by one from 100 as the stored day rises from 0, so Ann has day 0 and
            // 100, Eve day 4 and 96, and the names keep their list order as places.
            record.days = static_cast<int>(i);
            record.money = 100 - static_cast<int>(i);
            // A difficulty list shorter than the names is allowed: the remaining records get 0,
            // which is casual.
            record.difficulty = i < difficulties.size() ? difficulties[i] : 0;
            sun_vale::score_table(table).add(record);
        }
        // Later readers load the file.
        sun_vale::release_score_tables();
    }
    // Steps an iterator to the spot and returns null if that spot is not a text, as with a medal.
    // The index is not checked, so callers must know that the row has that many spots.
    static SpotsPanelTextSpot* text_spot(const SpotsPanel& row, std::size_t index) {
        auto spot = row.spots().begin();
        std::advance(spot, static_cast<std::ptrdiff_t>(index));
        return dynamic_cast<SpotsPanelTextSpot*>(spot->get());
    }
    static std::string file_bytes(const std::string& path) {
        // Binary mode keeps the bytes exact, without line-end conversion, so two files can be
        // compared as strings.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(HighScoresControlTest, AnEmptyTableHasNoRowsButItsTitleAndHeaders) {
    set_text("root/screens/titles/@highscores_adventure_casual", u"Casual");
    HighScoresScreenControl table(session(), "adventure_casual", kTablePath);
    EXPECT_TRUE(table.records().rows().empty());
    EXPECT_EQ(table.records().dimensions().height, 0);
    EXPECT_EQ(table.records().position().y, 0);
    ASSERT_EQ(table.title().spots().size(), 1u);
    EXPECT_EQ(text_spot(table.title(), 0)->markup().text(), u"Casual");
    EXPECT_FALSE(table.is_exit_requested());
    // Selecting the button stands in for the mouse click, which the test does not have to
    // simulate.
    table.exit_button().set_selected(true);
    EXPECT_TRUE(table.is_exit_requested()) << "the exit button's click";
}

TEST_F(HighScoresControlTest, MedalsForThreePlacesThenNumbersDaysFromOneAndDifficultyColours) {
    // The row step is read from this property, so the five rows stand at 0, 40, 80, 120 and 160.
    set_property(kTablePath, "next_line_y_offset", "40");
    write_table("adventure_casual", {u"Ann", u"Bob", u"Cid", u"Dan", u"Eve"}, {0, 1, 2, 0, 1});
    HighScoresScreenControl table(session(), "adventure_casual", kTablePath);
    const auto& rows = table.records().rows();
    ASSERT_EQ(rows.size(), 5u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SpotsPanel& row = *rows[i];
        ASSERT_EQ(row.spots().size(), 5u) << "line, place, name, days, points";
        EXPECT_EQ(row.offset().y, static_cast<int>(i) * 40);
        auto place = std::next(row.spots().begin());
        if (i < 3) {
            EXPECT_TRUE(dynamic_cast<SpotsPanelImageSpot*>(place->get())) << "a medal at place " << i + 1;
        } else {
            ASSERT_TRUE(text_spot(row, 1));
            EXPECT_EQ(text_spot(row, 1)->markup().text(), i == 3 ? u"4" : u"5");
        }
        // Adding the index to the character '1' gives a single digit, which holds for at most nine
        // rows; here it runs from "1" to "5".
        EXPECT_EQ(text_spot(row, 3)->markup().text(), std::u16string(1, static_cast<char16_t>(u'1' + i)))
            << "days stored from 0 show from 1";
    }
    EXPECT_EQ(text_spot(*rows[0], 2)->markup().text(), u"Ann");
    EXPECT_EQ(text_spot(*rows[0], 4)->markup().text(), u"100");
    const Brio::Color white(255, 255, 255, 255);
    EXPECT_EQ(text_spot(*rows[0], 2)->markup().color(), white) << "casual";
    EXPECT_EQ(text_spot(*rows[1], 2)->markup().color(), Brio::Color(255, 55, 55, 255)) << "hardcore";
    EXPECT_EQ(text_spot(*rows[2], 4)->markup().color(), white) << "any other difficulty";
}

TEST_F(HighScoresControlTest, ACurrentPlayerBelowThePanelStartsScrolledToTheLowerEdgeOfItsRow) {
    // A panel 100 high with a step of 50 shows two of the ten rows, so a player further down needs
    // scrolling.
    set_property(std::string(kTablePath) + "/panel", "dimensions", "400; 100");
    set_property(kTablePath, "next_line_y_offset", "50");
    write_table("adventure_casual", {u"Ann", u"Bob", u"Cid", u"Dan", u"Eve", u"Fay", u"Gus", u"Hal", u"Ivy", u"Jon"});
    log_in(u"Eve");
    {
        HighScoresScreenControl table(session(), "adventure_casual", kTablePath);
        ASSERT_TRUE(table.records().current_point());
        // Eve is at index 4, and the point is the lower edge of her row: (4 + 1) * 50 = 250.
        // Bringing it to the panel's bottom gives 100 - 250 = -150.
        EXPECT_EQ(table.records().current_point()->y, 250) << "below the fifth row";
        EXPECT_EQ(table.records().position().y, -150) << "that point at the panel's bottom";
    }
    log_in(u"Ann");
    HighScoresScreenControl table(session(), "adventure_casual", kTablePath);
    // Ann's lower edge is at 50. The same sum would give 100 - 50 = 50 and push the list down, so
    // the position stops at 0.
    EXPECT_EQ(table.records().current_point()->y, 50);
    EXPECT_EQ(table.records().position().y, 0) << "near the top: no scrolling";
}

TEST_F(HighScoresControlTest, ViewingATableNeverWritesItsFile) {
    write_table("adventure_hardcore", {u"Ann", u"Bob"});
    const std::string path = sun_vale::high_score_path("adventure_hardcore");
    // The file is dated a day back so that a rewrite shows however coarse the file system's time
    // stamps are.
    const auto long_ago = std::filesystem::last_write_time(path) - std::chrono::hours(24);
    std::filesystem::last_write_time(path, long_ago);
    {
        HighScoresScreenControl table(session(), "adventure_hardcore", kTablePath);
        EXPECT_EQ(table.records().rows().size(), 2u);
    }
    // The tables are released before the time is compared, so a write made while dropping them
    // would be noticed as well as one made while viewing.
    sun_vale::release_score_tables();
    EXPECT_EQ(std::filesystem::last_write_time(path), long_ago);

    // A file cut short is set aside whole, never written over.
    const std::string whole = file_bytes(path);
    { std::ofstream(path, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() / 2); }
    // The stream above is a temporary that closes at the end of its statement, so the shortened
    // file is complete on disk when it is read here for the later comparison.
    const std::string cut = file_bytes(path);
    {
        // The tables were released above, so this control has to load the shortened file and
        // cannot show the two rows held before.
        HighScoresScreenControl table(session(), "adventure_hardcore", kTablePath);
        EXPECT_TRUE(table.records().rows().empty());
    }
    sun_vale::release_score_tables();
    EXPECT_EQ(file_bytes(path + ".damaged"), cut);
    EXPECT_FALSE(std::filesystem::exists(path)) << "no table of defaults written in its place";
}

}  // namespace
}  // namespace farm_app_test
