// The loading screens: closing when nothing is missing (callback still on release), the bar that
// follows the real share by at most a third of the bar a second, a click's jump, an empty total,
// a count that falls back, the worker's priority, and tips that change in turn.
#include "farm/screens/front_end/loading_screen.h"

#include <gtest/gtest.h>

#include <memory>

#include "front_end_fixture.h"

namespace farm_app_test {
namespace {

using sun_vale::LoadingScreen;

// Counts set by the test; the pause for the worker is only counted.
class CountedLoadingScreen : public LoadingScreen {
public:
    CountedLoadingScreen(quill::kestrel::ScreenSystem& system, std::function<void()> on_loaded)
        : LoadingScreen(system, "", false, std::move(on_loaded)) {}
    int loaded_count() override { return loaded; }
    int total_count() override { return total; }
    bool all_loaded() override { return loaded >= total; }

    int loaded = 0;
    int total = 10;
    int pauses = 0;

protected:
    void give_worker_time() override { ++pauses; }
};

using LoadingScreenTest = FrontEndTest;

TEST_F(LoadingScreenTest, LoadedGroupsCloseOnActivationAndStillRunTheCallback) {
    int callbacks = 0;
    auto screen = std::make_unique<CountedLoadingScreen>(system(), [&] { ++callbacks; });
    screen->loaded = screen->total = 4;
    system().push_owned_screen(std::move(screen));
    step(2);
    EXPECT_TRUE(system().is_empty()) << "popped once, on activation";
    EXPECT_EQ(callbacks, 1);
}

TEST_F(LoadingScreenTest, TheBarFollowsTheRealShareByAThirdOfTheBarASecond) {
    CountedLoadingScreen screen(system(), nullptr);
    screen.loaded = 5;
    system().push_screen(&screen);
    step();
    const float per_step = app->step_seconds() / LoadingScreen::kFullBarSeconds;
    EXPECT_FLOAT_EQ(screen.progress(), per_step);
    step(10);
    EXPECT_NEAR(screen.progress(), 11 * per_step, 1e-5);
    step(300);
    EXPECT_FLOAT_EQ(screen.progress(), 0.5f) << "never past the real share";
    EXPECT_EQ(screen.pauses, 311);
    // A click jumps to the real share; the bar grows from there.
    screen.loaded = 8;
    screen.on_click();
    EXPECT_FLOAT_EQ(screen.progress(), 0.8f);
    screen.loaded = 9;
    step();
    EXPECT_NEAR(screen.progress(), 0.8f + per_step, 1e-5);
    screen.loaded = 10;
    screen.on_click();
    step(2);
    EXPECT_TRUE(system().is_empty());
}

TEST_F(LoadingScreenTest, ANothingToWaitForClosesOnTheFirstFrame) {
    int callbacks = 0;
    auto screen = std::make_unique<CountedLoadingScreen>(system(), [&] { ++callbacks; });
    CountedLoadingScreen* counted = screen.get();
    system().push_owned_screen(std::move(screen));
    // Activation compares the counts and finds them apart; the first frame finds nothing awaited.
    counted->total = 0;
    counted->loaded = 1;
    step();
    step();
    EXPECT_TRUE(system().is_empty());
    EXPECT_EQ(callbacks, 1);
}

TEST_F(LoadingScreenTest, ACountThatFallsBackNeitherFillsTheBarNorCloses) {
    CountedLoadingScreen screen(system(), nullptr);
    screen.loaded = 5;
    system().push_screen(&screen);
    step(20);
    ASSERT_TRUE(screen.started());
    screen.loaded = 0;
    step(5);
    EXPECT_LT(screen.progress(), 0.9999f);
    EXPECT_FALSE(system().is_empty()) << "still waiting";
}

TEST_F(LoadingScreenTest, TheScreenAsksForItsGroupsAndCountsThem) {
    write_group("alpha", {"data/a1", "data/a2"});
    write_group("beta", {"data/b1"});
    resources.loader->existing = {"data/a1", "data/a2", "data/b1"};
    LoadingScreen screen(system(), "alpha; beta", true, nullptr);
    EXPECT_EQ(screen.name(), "screen_loading_screen");
    EXPECT_EQ(screen.total_count(), 3);
    EXPECT_EQ(screen.loaded_count(), 0);
    EXPECT_FALSE(screen.all_loaded());
    resources.run_worker();
    EXPECT_EQ(screen.loaded_count(), 3);
    EXPECT_TRUE(screen.all_loaded());
    EXPECT_TRUE(LoadingScreen(system(), "", true, nullptr).all_loaded()) << "an empty list";
}

TEST_F(LoadingScreenTest, TwoTipsFollowEachOtherAndAlwaysDiffer) {
    set_property("root/loading", "tips_change_time", "0.05");
    set_property("root/loading", "tips_count", "2");
    set_text("root/loading/tips/tips_1/@text", u"Water daily");
    set_text("root/loading/tips/tips_2/@text", u"Mind the pests");
    CountedLoadingScreen screen(system(), nullptr);
    sun_vale::LoadingDrawControl& control = screen.draw_control();
    ASSERT_EQ(control.tips_count(), 2);
    ASSERT_TRUE(control.tip_text());
    system().push_screen(&screen);
    int changes = 0;
    for (int i = 0, last = control.tip_index(); i < 2000 && changes < 4; ++i) {
        step_all();
        if (control.tip_index() != last) {
            ++changes;
            last = control.tip_index();
        }
    }
    EXPECT_EQ(changes, 4) << "each change shows the other tip";
}

}  // namespace
}  // namespace farm_app_test
