// The hint indicator's segments and its balloon: opened by a click on its area, closed by the
// next click, fading in and out over its life.
#include "adventure/interface/hint_game_object_control.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include "../scene_fixtures.h"
#include "adventure/core/scene_paths.h"
#include "adventure/interface/baloon_hint.h"
#include "adventure/objects/hint_game_object.h"
#include "framework/graphics/graphics.h"
#include "game_base/render/image_renderable.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/properties/property_managers.h"

namespace {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
using scene_test::SceneWorld;

// Gives the indicator and its balloon the same area, x 500 to 539 and y 700 to 711, and adds the
// hint to a game. Tests then set a charge and count the drawn segments, or send presses and
// updates and watch the balloon.
class HintIndicator : public ::testing::Test {
protected:
    HintIndicator() {
        const std::string node = wt::hint_indicator_path();
        const char* common = quill::kestrel::kCommonPropertyManagerId;
        SceneWorld::put_property(node, "position", "500; 700", common);
        SceneWorld::put_property(node, "dimensions", "40; 12", common);
        SceneWorld::put_property(node + "/baloon_hint", "position", "500; 700", common);
        SceneWorld::put_property(node + "/baloon_hint", "dimensions", "40; 12", common);
        // The balloon shows only when it has a tooltip base; the last test clears this value.
        SceneWorld::put_property(node + "/on_indicator_click_hint", "tooltip_base", "root/gui/tooltips/hint", common);
        world.game->add_object(hint);
    }
    ~HintIndicator() override { world.game->remove_object(hint.get()); }

    // Looks the control up on each call and throws std::bad_cast if it is of another type. The
    // hint must have been added to the game first.
    wt::HintGameObjectControl& control() { return dynamic_cast<wt::HintGameObjectControl&>(*hint->control()); }
    // The dark segments on the row they stand on, counted from the right edge.
    int segments() {
        auto target = scene_test::scene_test_image(40, 12, 0);
        {
            Brio::Graphics g(target.get());
            control().draw_at(g, 0, 0);
        }
        int count = 0;
        // Walks row 5 from right to left and counts a dark pixel only if its right neighbour isn't
        // dark, so a run from x 30 to 35 counts once, at 35. The check for x 39 comes first
        // because that pixel has no neighbour inside the picture.
        for (int x = 39; x >= 0; --x)
            if (target->GetPixel(x, 5).mRed == 45 && (x == 39 || target->GetPixel(x + 1, 5).mRed != 45)) ++count;
        return count;
    }
    void press(int x, int y, bool taken = false) {
        input.set_position({x, y});
        quill::kestrel::SelectPressEvent event(input);
        // A handler on the event marks it as already taken. The control's own address serves here,
        // since only the presence of a handler matters.
        if (taken) event.set_handler(&control());
        control().on_event(event);
    }
    // Counts every renderable added since the world was made. Hiding a balloon doesn't lower the
    // number, so the tests read it as how often one was shown.
    int balloons() const {
        return static_cast<int>(std::count(world.log->lines.begin(), world.log->lines.end(), "add_renderable"));
    }

    SceneWorld world;
    boost::shared_ptr<wt::HintGameObject> hint = boost::make_shared<wt::HintGameObject>();
    quill::kestrel::Input input;
};

TEST_F(HintIndicator, ShowsOneSegmentPerThirdOfTheCharge) {
    ASSERT_TRUE(hint->control());
    // Only whole thirds count: 0.5 * 3 = 1.5 shows one segment and 0.99 * 3 = 2.97 shows two. The
    // third appears at a full charge.
    for (const auto& [charge, shown] : {std::pair{0.0f, 0}, {0.5f, 1}, {0.99f, 2}, {1.0f, 3}}) {
        hint->set_charge(charge);
        EXPECT_EQ(segments(), shown) << charge;
    }
}

TEST_F(HintIndicator, InALargerPlaceItStandsInTheBalloonsAreaOnly) {
    const std::string node = wt::hint_indicator_path();
    const char* common = quill::kestrel::kCommonPropertyManagerId;
    // The control exists already, so the new position and size must be picked up from the
    // properties without rebuilding it.
    SceneWorld::put_property(node, "position", "420; 690", common);
    SceneWorld::put_property(node, "dimensions", "136; 64", common);
    hint->set_charge(1.0f);
    auto target = scene_test::scene_test_image(136, 64, 0);
    {
        Brio::Graphics g(target.get());
        control().draw_at(g, 0, 0);
    }
    // The balloon's area (500; 700) lies at (80; 10) in the place: grey there, its last segment
    // dark, and nothing drawn outside it.
    EXPECT_EQ(target->GetPixel(80, 10).mRed, 135);
    EXPECT_EQ(target->GetPixel(80 + 35, 10 + 5).mRed, 45);
    // Besides two far corners, these points lie just outside the 40 x 12 area at (80, 10): one
    // pixel left of it, the first column right of it at 80 + 40, and the first row below it at 10
    // + 12.
    for (const auto& [x, y] : {std::pair{0, 0}, {79, 10}, {120, 10}, {80, 22}, {135, 63}})
        EXPECT_EQ(target->GetPixel(x, y).mRed, 0) << x << ", " << y;
}

TEST_F(HintIndicator, APressOnTheAreaShowsTheBalloonAndTheNextPressHidesIt) {
    press(510, 705);
    // A press only leaves a request; the balloon appears or starts to go at the next update.
    control().on_update(0.01f);
    EXPECT_TRUE(control().balloon().is_shown());
    EXPECT_EQ(balloons(), 1);
    press(510, 705);
    control().on_update(0.01f);
    // The update before this one takes up the request to hide. This one outlasts the half second
    // of fading, after which the balloon is gone.
    control().on_update(0.6f);
    EXPECT_FALSE(control().balloon().is_shown());

    press(10, 10);
    control().on_update(0.01f);
    EXPECT_FALSE(control().balloon().is_shown()) << "outside the area";
    press(510, 705, true);
    control().on_update(0.01f);
    EXPECT_FALSE(control().balloon().is_shown()) << "another control took the press";
}

TEST_F(HintIndicator, TheBalloonFadesInAndOutOverItsTwentySecondsAndTwoRequestsShowOne) {
    wt::BaloonHint& balloon = control().balloon();
    balloon.request_show();
    balloon.request_show();
    // An update of no duration shows the balloon without ageing it, so the fades below are counted
    // from exactly 0.
    balloon.update(0.0f);
    ASSERT_TRUE(balloon.is_shown());
    EXPECT_EQ(balloons(), 1);
    const auto shown = balloon.renderable();
    // 25 steps of 0.01 s are half of the 0.5 s fade-in, hence an opacity near 0.5. The tolerance
    // covers the rounding that adds up over many small steps.
    for (int i = 0; i < 25; ++i) balloon.update(0.01f);
    EXPECT_NEAR(shown->alpha(), 0.5f, 0.03f);
    for (int i = 0; i < 25; ++i) balloon.update(0.01f);
    EXPECT_NEAR(shown->alpha(), 1.0f, 0.01f);
    // The balloon is 0.5 s old here, and 19.25 s more bring it to 19.75 s, a quarter second before
    // its end at 20 s.
    for (int i = 0; i < 1925; ++i) balloon.update(0.01f);
    EXPECT_NEAR(shown->alpha(), 0.5f, 0.03f) << "half way through its last half second";
    // 30 steps lead to 20.05 s; the few beyond 20 s leave room for accumulated rounding.
    for (int i = 0; i < 30; ++i) balloon.update(0.01f);
    EXPECT_FALSE(balloon.is_shown());
    EXPECT_EQ(balloons(), 1);
}

TEST_F(HintIndicator, WithoutATooltipBaseTheBalloonNeverShowsAndTheRequestIsSpent) {
    SceneWorld::put_property(wt::hint_indicator_path() + "/on_indicator_click_hint", "tooltip_base", "",
                             quill::kestrel::kCommonPropertyManagerId);
    wt::BaloonHint& balloon = control().balloon();
    balloon.request_show();
    balloon.update(0.01f);
    EXPECT_FALSE(balloon.is_shown());
    SceneWorld::put_property(wt::hint_indicator_path() + "/on_indicator_click_hint", "tooltip_base",
                             "root/gui/tooltips/hint", quill::kestrel::kCommonPropertyManagerId);
    // No new request is made after the tooltip base has returned. A balloon at this point would
    // mean that the earlier update had left the request pending.
    balloon.update(0.01f);
    EXPECT_FALSE(balloon.is_shown()) << "the request was consumed";
    EXPECT_EQ(balloons(), 0);
}

}  // namespace
