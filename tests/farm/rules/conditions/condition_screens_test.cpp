// The screen kinds: the named screen on top of the application's farm screen system, with no
// push or pop waiting, at a location that has its town.
#include <gtest/gtest.h>

#include "farm/app/farm_app_fixture.h"
#include "farm/rules/conditions/condition_kinds.h"
#include "farm/screens/sv_basic_screen.h"

namespace farm_app_test {
namespace {

namespace c = sun_vale::conditions;

using ConditionScreensTest = FarmAppTest;

// Each check reads the top screen, the queue and the game's towns together, so the test moves one
// of them at a time and calls step() whenever a queued push or pop has to take effect.
TEST_F(ConditionScreensTest, TheNamedScreenMustBeOnTopWithNothingQueued) {
    log_in(u"Ann");
    session().saved_games()->new_game("adventure");
    ASSERT_NE(game(), nullptr);
    ASSERT_EQ(game()->session(), &session());
    sun_vale::Game& g = *game();
    // Both screens live on the stack and are handed to the system by address, which is why they
    // have to be popped before the test returns.
    sun_vale::SVBasicScreen town(system(), "", "town_screen");
    sun_vale::SVBasicScreen level_up(system(), "", "level_up_screen");
    EXPECT_FALSE(c::in_town("location_1", g)) << "no screen";
    system().push_screen(&town);
    step();
    g.town("location_1");
    EXPECT_TRUE(c::in_town("location_1", g));
    EXPECT_TRUE(c::in_screen("location_1", "town_screen", g));
    EXPECT_FALSE(c::not_in_screen("location_1", "town_screen", g));
    EXPECT_FALSE(c::in_town("", g)) << "no town under the empty name";
    EXPECT_FALSE(c::in_town("location_4", g));
    // The town screen is on top here, yet the kind holds: it negates the whole of in_screen, the
    // missing town included, and not just the screen's name.
    EXPECT_TRUE(c::not_in_screen("location_4", "town_screen", g));

    system().push_modal_screen(&level_up);
    EXPECT_FALSE(c::in_screen("location_1", "town_screen", g)) << "a push is queued";
    EXPECT_FALSE(c::in_level_up_screen("location_1", g));
    step();
    EXPECT_TRUE(c::in_level_up_screen("location_1", g));
    EXPECT_FALSE(c::in_level_up_screen("", g)) << "the kind's default location has no town";
    // The pop is queued like a push, so the step after it is what takes the two local screens off
    // the system.
    system().pop_all_screens();
    step();
    session().saved_games()->drop_game();
}

}  // namespace
}  // namespace farm_app_test
