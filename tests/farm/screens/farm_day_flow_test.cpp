// A farm day from the shop screen and back, driven by recorded input (tests/data/farm_day):
// the start-day button, the game screen's pause and its end, the day's end with its continue-day
// screen and Enter back to the town. The state after each change of the screen stack is compared
// with the checked-in dump; SUNVALE_UPDATE_SCENARIOS=1 writes it instead.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "farm/field/farm.h"
#include "farm/screens/game_screen.h"
#include "farm/screens/shop_screen_farm.h"
#include "screen_flow_fixture.h"

namespace farm_screens_test {
namespace {

class FarmDayFlowTest : public ScreenFlowTest {
protected:
    FarmDayFlowTest() : ScreenFlowTest("1") {}

    // What the town screen does with the shop's start: the farm entered and cleared, the game
    // screen pushed, then the new day.
    void start_day() {
        game->enter_farm();
        day_farm().prepare_day();
        game_screen = std::make_unique<sun_vale::GameScreen>(session);
        system().push_screen(game_screen.get());
        game->next_day();
    }
    std::string state(int update) {
        std::ostringstream line;
        line << update << ":";
        for (const auto* screen : system().stack()) line << " " << (screen ? screen->name() : std::string("-"));
        line << " | day " << game->day() << ", " << (game->location().in_farm ? "on the farm" : "off the farm")
             << ", time left " << std::lround(day_farm().time_left() * 100.0f) << " cs, pause "
             << (app->pause_requested() ? "asked" : "not asked") << "\n";
        return line.str();
    }

    PlainFarmScreen town_{app.get()};
    std::unique_ptr<sun_vale::GameScreen> game_screen;
};

TEST_F(FarmDayFlowTest, ShopStartDayDayEndAndContinueDay) {
    const Script script = flow_script("farm_day");
    system().push_screen(&town_);
    sun_vale::ShopScreenFarm shop(session, [this] { start_day(); });
    system().push_screen(&shop);
    step(40);
    // The button (without pictures here) takes clicks over its whole rectangle, where the
    // recorded clicks fall.
    shop.start_day_button().set_flag(true);
    set("root/shop_screen_farm/start_day", "position", "850; 700");
    set("root/shop_screen_farm/start_day", "dimensions", "150; 50");
    step();

    std::string dump;
    play(script, [&](int update) {
        if (stack_changed()) dump += state(update);
    });
    dump += state(script.updates);
    system().pop_all_screens();
    step();
    expect_flow_dump("farm_day", dump);
}

}  // namespace
}  // namespace farm_screens_test
