// A farm day from the shop screen and back, driven by recorded input (tests/data/farm_day):
// the start-day button, the game screen's pause and its end, the day's end with its continue-day
// screen and Enter back to the town. The state after each change of the screen stack is compared
// with the checked-in dump; SUNVALE_UPDATE_SCENARIOS=1 writes it instead.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "farm/field/farm.h"
#include "farm/screens/game_screen.h"
#include "farm/screens/shop_screen_farm.h"
#include "farm_day_screens_fixtures.h"
#include "kestrel/gui/app/scenario_script.h"

namespace farm_screens_test {
namespace {

class FarmDayFlowTest : public FarmDayScreensTest {
protected:
    FarmDayFlowTest() : FarmDayScreensTest("1") {}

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
    const std::string folder = std::string(SUNVALE_TEST_DATA) + "/farm_day";
    const quill::kestrel::ScenarioScript script = quill::kestrel::load_scenario_script(folder + "/input.txt");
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
    std::string last_stack;
    std::size_t next = 0;
    for (int update = 1; update <= script.updates; ++update) {
        for (; next < script.events.size() && script.events[next].step == update; ++next) {
            const quill::kestrel::ScenarioEvent& event = script.events[next];
            system().process_message(event.message, static_cast<std::uint32_t>(event.wparam),
                                     static_cast<std::uint32_t>(event.lparam));
        }
        step();
        if (auto* top = dynamic_cast<quill::kestrel::BasicScreen*>(system().top_screen())) draw(*top);
        std::string stack;
        for (const auto* screen : system().stack()) stack += screen ? screen->name() + " " : "- ";
        if (stack != last_stack) dump += state(update);
        last_stack = stack;
    }
    dump += state(script.updates);
    system().pop_all_screens();
    step();

    const std::string expected_file = folder + "/expected.txt";
    const char* update = std::getenv("SUNVALE_UPDATE_SCENARIOS");
    if (update && std::string(update) == "1") {
        std::ofstream(expected_file) << dump;
        GTEST_SKIP() << "wrote " << expected_file;
    }
    std::ifstream in(expected_file);
    ASSERT_TRUE(in) << expected_file << " is missing; SUNVALE_UPDATE_SCENARIOS=1 writes it. The dump:\n" << dump;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(dump, expected.str());
}

}  // namespace
}  // namespace farm_screens_test
