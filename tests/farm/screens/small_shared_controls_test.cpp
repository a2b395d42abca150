// The small controls the farm's screens share: the blinker's phases, the stars on their circle,
// the counter panel's buttons and its hiding under a covering screen, and the global map button
// whose conditions fail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../base/visuals/visuals_fixtures.h"
#include "farm/hud/blink_control.h"
#include "farm/rules/game.h"
#include "farm/screens/change_capacity_count_control.h"
#include "farm/screens/draw_stars_control.h"
#include "farm/screens/global_map_action_button.h"
#include "farm/screens/sv_basic_screen.h"
#include "farm_screens_fixtures.h"
#include "game_base/logic/action_dispatcher.h"
#include "kestrel/properties/property_managers.h"

namespace farm_screens_test {
namespace {

// The looks the blinker gives over its updates: 's' steady, 'w' warning.
std::string blink_looks(sun_vale::BlinkControl& blink, int updates) {
    std::string looks;
    for (int i = 0; i < updates; ++i) {
        blink.on_update(0.25f);
        looks += blink.is_steady() ? 's' : 'w';
    }
    return looks;
}

using SmallSharedControlsTest = FarmScreensTest;

TEST_F(SmallSharedControlsTest, TheBlinkerWarnsItsCountOfTimesThenStaysSteady) {
    sun_vale::BlinkControl defaults(sun_vale::BlinkControl::kNotEnoughMoneyPath);
    EXPECT_EQ(defaults.blink_count(), 3);
    EXPECT_FLOAT_EQ(defaults.blink_delay(), 0.3f);

    // Phases of 0.5 s at 0.25 s updates (exact in binary).
    set("root/common/blinking_test", "blink_delay", "0.5");
    sun_vale::BlinkControl blink("root/common/blinking_test");
    EXPECT_EQ(blink_looks(blink, 3), "sss") << "nothing before a restart";
    blink.restart();
    EXPECT_EQ(blink_looks(blink, 14), "wwsswwsswwssss");
    blink.restart();
    EXPECT_EQ(blink_looks(blink, 3), "wws") << "a restart counts anew";

    set("root/common/blinking_none", "blink_count", "0");
    sun_vale::BlinkControl never("root/common/blinking_none");
    never.restart();
    EXPECT_EQ(blink_looks(never, 6), "ssssss");
}

TEST_F(SmallSharedControlsTest, StarsStandOnTheirCircleFromTheRightClockwise) {
    sun_vale::DrawStarsControl stars(5, 2);
    stars.set_dimensions({100, 100});
    // Radius 10 / 2 + 100 / 4 = 30 around (50, 50); corners are the centres less half a star.
    const std::vector<sun_vale::DrawStarsControl::Point> corners = stars.star_corners(10, 10);
    ASSERT_EQ(corners.size(), 3u);
    EXPECT_EQ(corners[0], sun_vale::DrawStarsControl::Point(75, 45));  // 0 degrees
    EXPECT_EQ(corners[1], sun_vale::DrawStarsControl::Point(54, 74));  // 72 degrees
    EXPECT_EQ(corners[2], sun_vale::DrawStarsControl::Point(21, 63));  // 144 degrees

    sun_vale::DrawStarsControl no_places(0, 2);
    no_places.set_dimensions({100, 100});
    EXPECT_TRUE(no_places.star_corners(10, 10).empty()) << "no places, no stars (and no division by 0)";
}

// A screen holding a counter panel.
class CounterTestScreen : public sun_vale::SVBasicScreen {
public:
    explicit CounterTestScreen(sun_vale::App* app)
        : SVBasicScreen(*app->screen_system(), "", "counter_test_screen"), counter("root/storage") {
        set_without_fade(true);
        control().add_child(&counter);
    }
    sun_vale::ChangeCapacityCountControl counter;
};

TEST_F(SmallSharedControlsTest, TheCounterShowsTheButtonThatFitsTheMoney) {
    CounterTestScreen screen(app.get());
    system().push_screen(&screen);
    step();
    sun_vale::ChangeCapacityCountControl& counter = screen.counter;
    counter.set_not_enough_money(true);
    counter.set_mode(sun_vale::ChangeCapacityCountControl::buy);
    EXPECT_TRUE(counter.not_enough_money_button().is_visible());
    EXPECT_FALSE(counter.buy_button().is_visible());
    counter.disable_buttons();
    counter.on_update(0.01f);
    EXPECT_TRUE(counter.buy_button().is_visible()) << "a disabled buy button is the ordinary one";
    EXPECT_FALSE(counter.not_enough_money_button().is_visible());
    counter.set_mode(sun_vale::ChangeCapacityCountControl::information);
    EXPECT_TRUE(counter.background().is_visible());
    EXPECT_FALSE(counter.buy_button().is_visible());
}

TEST_F(SmallSharedControlsTest, ACoveredCounterHidesAndComesBackOnTop) {
    CounterTestScreen screen(app.get());
    system().push_screen(&screen);
    step();
    ASSERT_TRUE(screen.counter.is_visible());
    PlainFarmScreen cover(app.get());
    system().push_modal_screen(&cover);
    step();
    screen.counter.on_update(0.01f);
    EXPECT_FALSE(screen.counter.is_visible());
    system().pop_screen();
    step();
    screen.counter.on_update(0.01f);
    EXPECT_TRUE(screen.counter.is_visible());

    // Hidden by its owner while covered (the farm shop's tank counter handed to the field under
    // the shop's question), it stays hidden once on top again.
    system().push_modal_screen(&cover);
    step();
    screen.counter.on_update(0.01f);
    screen.counter.set_shown(false);
    system().pop_screen();
    step();
    screen.counter.on_update(0.01f);
    EXPECT_FALSE(screen.counter.is_visible());
}

TEST_F(SmallSharedControlsTest, AGlobalMapButtonActsOnlyWhenItsConditionsHold) {
    documents_.create_manager(sun_vale::GlobalMapActionButton::kManagerId, "");
    const char* manager = sun_vale::GlobalMapActionButton::kManagerId;
    const std::string path = "root/map/button_1";
    // The button's condition wants survey mode (off here, so it fails) or not (so it holds); its
    // one action has no conditions of its own.
    for (const char* wants_survey : {"true", "false"}) {
        farm_test::set_node_property(manager, path + "/conditions", "conditions", "is_survey_1");
        farm_test::set_node_property(manager, path + "/conditions/is_survey_1", "enable", wants_survey);
        farm_test::set_node_property(manager, path + "/actions", "actions", "enable_town_1");
        quill::kestrel::Control parent;
        sun_vale::GlobalMapActionButton button(game_.get(), &parent, path, false);
        ASSERT_EQ(button.actions().size(), 1u);
        int dispatched = 0;
        const std::int32_t connection =
            game_->action_dispatcher().connect(quill::kestrel_game::logic::ActionId("custom_action"),
                                               [&](const quill::kestrel_game::logic::BaseAction&) { ++dispatched; });
        button.on_selected();
        game_->action_dispatcher().disconnect(connection);
        const bool holds = std::string(wants_survey) == "false";
        EXPECT_EQ(button.is_available(), holds);
        EXPECT_EQ(dispatched, holds ? 1 : 0) << wants_survey;
    }
    documents_.erase(manager);
}

}  // namespace
}  // namespace farm_screens_test
