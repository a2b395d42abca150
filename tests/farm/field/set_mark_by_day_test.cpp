// Marks set and reset by day, following the documents.
#include "farm/field/set_mark_by_day.h"

#include <gtest/gtest.h>

#include "farm/rules/game_fixtures.h"

namespace {

using SetMarkByDayTest = game_test::GameTest;

// An existing value is overwritten, so the same call also serves to change or empty a list that a
// schedule has already read.
void set_language_property(const std::string& node, const std::string& key, const std::string& value) {
    quill::kestrel::KestrelPropertyHolder holder(node, false);
    holder.get_string(key, value);
    holder.node()->own_property(key)->set_value(value);
}

// The days from 0 to 7 on which the mark is present after apply.
std::string days_with_mark(sun_vale::Game& game, const sun_vale::SetMarkByDay& schedule, const std::string& mark) {
    std::string days;
    for (int day = 0; day <= 7; ++day) {
        // The mark is cleared before each day, so the result shows what apply() does for that day
        // alone and not what an earlier day left behind.
        game.reset_mark(mark);
        schedule.apply(game, day);
        if (game.has_mark(mark)) days += std::to_string(day);
    }
    return days;
}

TEST_F(SetMarkByDayTest, MarksFollowTheirSetAndResetDays) {
    // The spaces around "fair" are dropped, or its day under "set/fair" would not be found.
    set_language_property("root/set_mark_by_day/set", "marks", " fair ; market;plain");
    set_language_property("root/set_mark_by_day/reset", "marks", "fair;market");
    set("root/set_mark_by_day/set/fair", "day", "5");
    set("root/set_mark_by_day/reset/fair", "day", "2");
    set("root/set_mark_by_day/set/market", "day", "2");
    set("root/set_mark_by_day/reset/market", "day", "5");
    sun_vale::SetMarkByDay schedule;
    auto game = new_game("champing");
    // With the reset day 2 before the set day 5, the mark shows on day 5 itself and is gone again
    // on 6 and 7.
    EXPECT_EQ(days_with_mark(*game, schedule, "fair"), "5");
    // The set day counts and the reset day does not: 2, 3 and 4.
    EXPECT_EQ(days_with_mark(*game, schedule, "market"), "234");
    EXPECT_EQ(days_with_mark(*game, schedule, "plain"), "01234567") << "no day: from day 0";
}

TEST_F(SetMarkByDayTest, ADesignersChangeOfADayMovesTheMark) {
    set_language_property("root/set_mark_by_day/set", "marks", "fair");
    set("root/set_mark_by_day/set/fair", "day", "3");
    // One schedule serves the whole test, so it has to follow the edits below without being built
    // again.
    sun_vale::SetMarkByDay schedule;
    auto game = new_game("champing");
    EXPECT_EQ(days_with_mark(*game, schedule, "fair"), "34567");
    set("root/set_mark_by_day/set/fair", "day", "6");
    EXPECT_EQ(days_with_mark(*game, schedule, "fair"), "67");
    // The schedule is kept by day, and the entry under the old day must go, or the mark would
    // still come on day 3.
    EXPECT_EQ(schedule.set_schedule().count(3), 0u);
    set_language_property("root/set_mark_by_day/set", "marks", "");
    EXPECT_TRUE(schedule.set_schedule().empty());
}

}  // namespace
