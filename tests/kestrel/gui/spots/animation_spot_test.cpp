// Animation spots: frames over time, loops, directions, alpha, and drawing the frame (pixels).
#include "kestrel/gui/spots/animation_spot.h"

#include <gtest/gtest.h>

#include <memory>

#include "../fixed_font.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/property_managers.h"
#include "quill/exception.h"
#include "support/property_documents.h"

namespace quill::kestrel {
namespace {

// Plays a strip of ten coloured frames through an AnimationSpot, so that the red value of a pixel
// tells which frame was drawn. The fixture paints the strip and hands its address to the spot. The
// tests set a play time, call play and move the clock by hand with update, so no real time has to
// pass. The last test stands apart and checks a colour conversion without the fixture.
class FrameAnimation : public ::testing::Test {
protected:
    void SetUp() override {
        set_skin_file("");
        set_skin_strings_file("");
        // The skin exists from here until TearDown, while the members below are built before SetUp
        // and destroyed after TearDown.
        create_skin(nullptr);
        // Ten 10 x 10 frames side by side, frame k of red 20 k + 10.
        strip_.Create(100, 10);
        // Splits the 100 pixel width into ten columns, which gives the spot its 10 x 10 frame
        // size.
        strip_.mColumns = 10;
        Brio::Graphics g(&strip_);
        for (int k = 0; k < 10; ++k) {
            g.SetColor(Brio::Color(20 * k + 10, 0, 0, 255));
            g.FillRect(10 * k, 0, 10, 10);
        }
        spot_.set_image(&strip_);
    }
    void TearDown() override { destroy_skin(); }
    sunvale_test::PropertyDocuments registry_;
    Brio::MemoryImage strip_;
    // Declared after strip_ and so destroyed before it, because the spot is given the address of
    // that image.
    AnimationSpot spot_;
};

TEST_F(FrameAnimation, PlaysFramesOverItsPlayTimeAndStopsOnFrameZero) {
    EXPECT_EQ(spot_.frame_count(), 10);
    EXPECT_EQ(spot_.dimensions(), (BasicSpot::Dimensions{10, 10}));
    spot_.set_play_time(1.0f);
    spot_.play();
    EXPECT_EQ(spot_.frame_index(), 0);
    // 0.95 s of a 1 s run over ten frames is 9.5, so frame 9 shows. The result is true because the
    // frame moved from 0 to 9.
    EXPECT_TRUE(spot_.update(0.95f));
    EXPECT_EQ(spot_.frame_index(), 9);
    EXPECT_FALSE(spot_.update(0.05f));
    EXPECT_EQ(spot_.frame_index(), 9) << "1000 ms is still the last frame";
    EXPECT_TRUE(spot_.is_playing());
    // Time must pass the play time, not just reach it, to end the run. The frame drops from 9 back
    // to 0, so this last update still reports a change.
    EXPECT_TRUE(spot_.update(0.001f));
    EXPECT_FALSE(spot_.is_playing());
    EXPECT_TRUE(spot_.is_finished());
    EXPECT_EQ(spot_.frame_index(), 0);
    EXPECT_FLOAT_EQ(spot_.time(), 0.0f);
    EXPECT_FALSE(spot_.update(0.1f)) << "a finished spot does not advance";
}

TEST_F(FrameAnimation, LoopsRestartExactlyAndBackwardEndsAtZero) {
    spot_.set_play_time(0.5f);
    spot_.set_loop(true);
    spot_.play();
    // Overshoots the 0.5 s run by 0.01 s, and the loop restarts at 0 rather than at 0.01.
    spot_.update(0.51f);
    EXPECT_FLOAT_EQ(spot_.time(), 0.0f) << "no overshoot carried";
    EXPECT_TRUE(spot_.is_playing());

    spot_.set_loop(false);
    // Direction 1 runs the time down: 0.3 - 0.4 is below zero, which ends the run. The spot is
    // still playing from the loop above, so no new play() is needed.
    spot_.set_direction(1);
    spot_.set_time(0.3f);
    spot_.update(0.4f);
    EXPECT_TRUE(spot_.is_finished());
    EXPECT_EQ(spot_.frame_index(), 0);

    spot_.set_time(-2.0f);
    EXPECT_EQ(spot_.frame_index(), 0) << "a negative time shows the first frame";

    spot_.play();
    // The setter takes the unknown direction and the throw comes from update. play() goes first
    // because a finished spot does not advance.
    spot_.set_direction(2);
    EXPECT_THROW(spot_.update(0.1f), quill::Exception);

    AnimationSpot bare;
    bare.set_play_time(1.0f);
    bare.play();
    EXPECT_FALSE(bare.is_playing()) << "no image, no play";
}

TEST_F(FrameAnimation, AlphaRoundsAndClamps) {
    struct Case {
        float in;
        int stored;
    };
    // 0.5 x 255 = 127.5 rounds to 128. This case must stay last, since the check after the loop
    // reads it back as 128 / 255 = 0.50196.
    for (const Case c : {Case{1.2f, 255}, Case{-0.1f, 0}, Case{0.5f, 128}}) {
        spot_.set_alpha(c.in);
        EXPECT_EQ(spot_.color().mAlpha, c.stored) << c.in;
    }
    EXPECT_NEAR(spot_.alpha(), 0.50196f, 1e-5f);
    spot_.set_alpha(1.0f);
    EXPECT_EQ(spot_.alpha(), 1.0f);
}

TEST_F(FrameAnimation, DrawsTheCurrentFrameOnlyWhilePlayingOrKeptAfterTheEnd) {
    Brio::MemoryImage target;
    kestrel_test::fill_image(target, 40, 20, Brio::Color(0, 0, 255, 255));
    Brio::Graphics g(&target);
    spot_.set_position({5, 5});
    spot_.set_play_time(1.0f);
    spot_.draw(g);
    EXPECT_EQ(kestrel_test::pixel(target, 6, 6), 0xFF0000FFu) << "never played: not drawn";
    spot_.play();
    // 0.35 x 10 = 3.5 selects frame 3, whose red is 20 x 3 + 10 = 70, or 0x46. Placed at (5, 5),
    // the frame covers pixels 5 to 14, so pixel 15 keeps the blue.
    spot_.update(0.35f);
    spot_.draw(g);
    EXPECT_PRED2(kestrel_test::near_pixel, kestrel_test::pixel(target, 6, 6), 0xFF460000u) << "frame 3";
    EXPECT_PRED2(kestrel_test::near_pixel, kestrel_test::pixel(target, 14, 14), 0xFF460000u);
    EXPECT_EQ(kestrel_test::pixel(target, 15, 15), 0xFF0000FFu);

    spot_.stop();
    // Repainted in blue, as the pixels of frame 3 would otherwise still be there and hide whether
    // the stopped spot drew.
    kestrel_test::fill_image(target, 40, 20, Brio::Color(0, 0, 255, 255));
    spot_.draw(g);
    EXPECT_EQ(kestrel_test::pixel(target, 6, 6), 0xFF0000FFu) << "finished and hidden";
    spot_.set_hide_when_stopped(false);
    spot_.draw(g);
    EXPECT_PRED2(kestrel_test::near_pixel, kestrel_test::pixel(target, 6, 6), 0xFF0A0000u) << "frame 0 kept";
}

TEST_F(FrameAnimation, CopiesPlaySettingsButNotMirroring) {
    spot_.set_play_time(2.0f);
    spot_.set_additive(true);
    spot_.set_mirrored(true);
    spot_.set_alpha(0.5f);
    spot_.set_position_float(3.25f, 4.5f);
    spot_.play();
    // Cloned while playing, to show that the running state stays behind although the play time is
    // copied.
    std::unique_ptr<AnimationSpot> copy(spot_.clone());
    EXPECT_FLOAT_EQ(copy->play_time(), 2.0f);
    EXPECT_TRUE(copy->is_additive());
    EXPECT_FALSE(copy->is_mirrored());
    EXPECT_FALSE(copy->is_playing());
    EXPECT_EQ(copy->color().mAlpha, 128);
    float x = 0.0f;
    float y = 0.0f;
    copy->position_float(x, y);
    EXPECT_FLOAT_EQ(x, 3.25f);
    EXPECT_FLOAT_EQ(y, 4.5f);
}

TEST(ColourSpaces, RgbToHsi) {
    double h = 0, s = 0, i = 0;
    rgb_to_hsi(1.0, 0.0, 0.0, h, s, i);
    EXPECT_NEAR(h, 0.0, 1e-6);
    EXPECT_NEAR(s, 1.0, 1e-6);
    EXPECT_NEAR(i, 1.0 / 3.0, 1e-6);
    rgb_to_hsi(0.0, 0.0, 1.0, h, s, i);
    // Hue is a fraction of a full turn: blue lies at 240 of 360 degrees, or 2/3.
    EXPECT_NEAR(h, 2.0 / 3.0, 1e-6);
    rgb_to_hsi(0.0, 0.0, 0.0, h, s, i);
    EXPECT_EQ(h, 0.0) << "black: no division by zero";
    EXPECT_EQ(s, 0.0);
}

}  // namespace
}  // namespace quill::kestrel
