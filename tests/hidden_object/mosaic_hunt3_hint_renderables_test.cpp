// The star hint: its timeline, its trail, the step in which the flight ends, and the double
// hint's marker on a moving start point.
#include "hidden_object/mosaic_hunt3_hint_renderables.h"

#include <gtest/gtest.h>

#include "game_base/controllers/base_controller.h"
#include "hidden_object_fixtures.h"
#include "kestrel/a3d/animation_render.h"

namespace {

namespace ho = quill::kestrel_game::mosaic_hunt_3;
using PointF = quill::math::Point2<float>;

// Steps star hints through their life by hand and reads their parts after each step: the flying
// star, its trail, the main animation and the fade. star() builds a hint that flies from (0, 0) to
// (100, 40), with both points set before init(), which takes the loaded animations. Time moves in
// update() alone, so a test picks its steps to land inside a phase or across the border of two.
// The double hint adds a marker at the start point, which is tested with a controller that moves
// that point.
class StarHint : public ::testing::Test {
protected:
    boost::shared_ptr<ho::MosaicHunt3HintRenderable> star(bool trail = true) {
        // Without the trail's animation the hint has nothing to drop, which is the case that
        // star(false) sets up.
        game.add_hint_animations(trail);
        auto hint = boost::make_shared<ho::MosaicHunt3HintRenderable>();
        hint->set_position({100, 40});
        hint->set_start_point(PointF(0, 0));
        hint->init(game.load());
        return hint;
    }
    hidden_object_test::GameData game;
};

TEST_F(StarHint, FliesOneSecondDroppingATrailThenPlaysFiveAndFadesOneBeforeItRemovesItself) {
    const auto hint = star();
    ASSERT_TRUE(hint->star_render());
    std::size_t most_trail = 0;
    // Nineteen steps of 0.05 s make 0.95 s, the last whole step before the 1 s flight ends.
    for (int step = 1; step <= 19; ++step) {
        hint->update(0.05f);
        most_trail = std::max(most_trail, hint->trail_renders().size());
    }
    ASSERT_TRUE(hint->star_render()) << "still flying at 0.95 s";
    // The flight is linear: 0.95 of (100, 40) is (95, 38). The tolerance takes up the rounding of
    // nineteen added steps.
    EXPECT_NEAR(hint->star_render()->position().x, 95, 0.01);
    EXPECT_NEAR(hint->star_render()->position().y, 38, 0.01);
    // 0.22 / 0.05 = 4.4, so four drops are alive at once.
    EXPECT_EQ(most_trail, 4u) << "one drop every 0.05 s, each living its 0.22 s";
    float time = 0.95f;
    // The limit of 10 s ends the loop if the hint fails to remove itself, and the check on the
    // time then fails.
    while (!hint->is_removed() && time < 10) {
        hint->update(0.05f);
        time += 0.05f;
        // In the step that starts the fade its full second may still be left and the alpha still
        // 255, so only a fade under way is checked.
        if (hint->is_finishing() && hint->fade_remaining() < 1.0f) {
            EXPECT_LT(hint->main_render()->color().mAlpha, 255);
        }
    }
    // The flight, show and fade each take over in the step the one before ends.
    EXPECT_NEAR(time, 7.0f, 0.11f) << "1 s flight, 5 s show, 1 s fade";
}

TEST_F(StarHint, WithoutATrailAnimationItDropsNothingAndStillArrives) {
    const auto hint = star(false);
    // Thirty steps make 1.5 s: the flight is over and the show has begun to run down.
    for (int step = 0; step < 30; ++step) {
        hint->update(0.05f);
        EXPECT_TRUE(hint->trail_renders().empty());
    }
    EXPECT_FALSE(hint->star_render());
    EXPECT_LT(hint->show_remaining(), ho::MosaicHunt3HintRenderable::kShowDuration);
}

TEST_F(StarHint, TheStepThatEndsTheFlightPlacesAndAdvancesTheMainAnimationOnTheTarget) {
    const auto hint = star();
    hint->update(0.9f);
    ASSERT_TRUE(hint->star_render());
    // The main animation stands still at 0 for as long as the star flies.
    EXPECT_EQ(hint->main_render()->time(), 0.0f);
    hint->update(0.3f);
    EXPECT_FALSE(hint->star_render()) << "dropped in the step the flight falls below 0";
    EXPECT_EQ(hint->main_render()->position(), PointF(100, 40));
    // The step carries the flight from 0.9 s to 1.2 s, and the main animation gets all of its 0.3
    // s, not just the 0.2 s past the landing. The show loses the same 0.3 s: 5 - 0.3 = 4.7.
    EXPECT_FLOAT_EQ(hint->main_render()->time(), 0.3f);
    EXPECT_FLOAT_EQ(hint->show_remaining(), 4.7f);
}

TEST_F(StarHint, FinishingEarlySkipsToTheFade) {
    const auto hint = star();
    hint->update(0.2f);
    // Called 0.2 s into the flight: the rest of the 5 s show is dropped, but the 1 s fade still
    // runs.
    hint->finish();
    hint->update(0.5f);
    EXPECT_TRUE(hint->star_render()) << "the star fades while it still flies";
    // Half of the fade is gone: 255 * 0.5 = 127.5, which rounds to 128. The flight is at 0.7 s, so
    // the star is still there.
    EXPECT_EQ(hint->star_render()->color().mAlpha, 128);
    // The fade now totals 1.1 s, past its 1 s.
    hint->update(0.6f);
    EXPECT_TRUE(hint->is_removed());
}

// Moves the hint's start point by 10 to the right every step.
class StartMover : public quill::kestrel_game::BaseController {
public:
    explicit StartMover(ho::MosaicHunt3HintRenderable* hint) : hint_(hint) {}

protected:
    // The step's length is ignored, so the distance depends on the number of updates and not on
    // the time.
    void on_update(float) override {
        const PointF at = hint_->start_point();
        hint_->set_start_point(PointF(at.x + 10, at.y));
    }

private:
    // A plain pointer, because the hint holds this controller: a shared one would make a cycle
    // that keeps both alive.
    ho::MosaicHunt3HintRenderable* hint_;
};

TEST_F(StarHint, TheDoubleHintsMarkerFollowsAStartPointThatAControllerMoves) {
    game.add_hint_animations();
    auto hint = boost::make_shared<ho::MosaicHunt3DoubleHintRenderable>();
    hint->set_position({300, 300});
    hint->set_start_point(PointF(20, 30));
    hint->init(game.load());
    ASSERT_TRUE(hint->marker_render());
    EXPECT_EQ(hint->marker_render()->position(), PointF(20, 30));
    EXPECT_EQ(hint->marker_render()->scale, 0.5f);
    hint->add_controller(boost::make_shared<StartMover>(hint.get()));
    hint->update(0.1f);
    hint->update(0.1f);
    // Two updates move the start from 20 to 40, and the marker is already there after the second,
    // so it is placed after the controllers have run.
    EXPECT_EQ(hint->marker_render()->position(), PointF(40, 30));
    EXPECT_FLOAT_EQ(hint->marker_render()->time(), 0.2f);
    hint->finish();
    hint->update(0.25f);
    // A quarter of the fade is gone: 255 * 0.75 = 191.25, stored as 191.
    EXPECT_EQ(hint->marker_render()->color().mAlpha, 191) << "fades with the rest";
}

}  // namespace
