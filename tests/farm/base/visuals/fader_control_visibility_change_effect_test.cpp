// The control fader: the opacity steps, the picture drawn where the control stands, and the end
// of each fade.
#include "farm/base/visuals/fader_control_visibility_change_effect.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/gui/controls/control.h"

namespace {

using Fader = sun_vale::FaderControlVisibilityChangeEffect;

// Drives a visibility effect by hand and checks both its reported opacity and the pixels that
// reach the screen. The fixture puts a small red control on a larger root, hides it before an
// effect exists, and each test then attaches its own fader. Showing or hiding the control starts a
// fade, and fixed time steps passed to update move it on. Drawing the root onto a black screen
// turns the opacity into a red level that can be read back.
class RedBlock : public quill::kestrel::Control {
public:
    void on_draw(Brio::Graphics& g) override {
        g.SetColor(Brio::Color(255, 0, 0));
        g.FillRect(0, 0, dimensions().width, dimensions().height);
    }
};

class Fading : public ::testing::Test {
protected:
    Fading() {
        root.set_dimensions({200, 100});
        block.set_dimensions({20, 10});
        block.set_position({100, 50});
        root.add_child(&block);
        // Hidden before a fader is attached, so the start needs no fade and a later show is a real
        // change.
        block.hide();
    }
    // The effect was built with a pointer to block, so it is detached while block still exists.
    ~Fading() override { block.set_visibility_effect(nullptr); }

    // The red of a pixel of the screen over black.
    int red_at(int x, int y) {
        Brio::MemoryImage screen;
        screen.Create(200, 100);
        std::uint32_t* bits = screen.GetBits();
        // Opaque black on each call, so the red read below comes from this one draw.
        for (int i = 0; i < 200 * 100; ++i) bits[i] = 0xFF000000u;
        screen.MarkBitsChanged();
        Brio::Graphics g(&screen);
        root.draw_at(g, 0, 0);
        // The shift binds tighter than the mask, so this takes bits 16 to 23 of the pixel.
        return int(screen.GetBits()[y * 200 + x] >> 16 & 0xFF);
    }
    std::shared_ptr<Fader> give_fader(float duration) {
        auto fader = std::make_shared<Fader>(&block, duration);
        block.set_visibility_effect(fader);
        return fader;
    }

    quill::kestrel::Control root;
    RedBlock block;
};

}  // namespace

TEST_F(Fading, AShowRaisesTheOpacityStepByStepWhereTheControlStands) {
    const std::shared_ptr<Fader> fader = give_fader(0.2f);
    block.set_visible(true);
    ASSERT_TRUE(fader->snapshot());
    EXPECT_EQ(fader->alpha(), 0);
    EXPECT_EQ(red_at(105, 55), 0) << "the control itself is not drawn while it fades";
    // Each step adds 0.01 / 0.2 = 0.05, so four give 0.2, and 255 x 0.2 = 51 in red.
    for (int i = 0; i < 4; ++i) fader->update(0.01f);
    EXPECT_NEAR(fader->alpha(), 0.2f, 1e-6f);
    EXPECT_NEAR(red_at(105, 55), 51, 1);
    EXPECT_EQ(red_at(99, 55), 0) << "only in the control's place";

    int updates = 4;
    // The limit of 100 ends the loop even if the fade never finishes.
    while (!fader->is_finished() && updates < 100) {
        fader->update(0.01f);
        ++updates;
    }
    EXPECT_EQ(updates, 20) << "finished at the update that reaches 1";
    EXPECT_EQ(fader->alpha(), 1);
    EXPECT_FALSE(fader->snapshot()) << "the picture goes with the fade";
}

TEST_F(Fading, AHideFadesAFreshPictureOutAndASecondHideChangesNothing) {
    const std::shared_ptr<Fader> fader = give_fader(0.2f);
    block.set_visible(true);
    for (int i = 0; i < 4; ++i) fader->update(0.01f);
    block.hide();
    EXPECT_TRUE(fader->hiding);
    EXPECT_EQ(fader->alpha(), 1);
    ASSERT_TRUE(fader->snapshot());
    // Pixel (5, 5) of a picture 20 wide.
    EXPECT_EQ(fader->snapshot()->GetBits()[5 * 20 + 5], 0xFFFF0000u)
        << "the control's own picture, not the half-faded one of the running show";
    // 0.05 of 0.2 is a quarter of the fade, so 0.75 is left; a restart by the second hide would
    // put it back to 1.
    fader->update(0.05f);
    EXPECT_NEAR(fader->alpha(), 0.75f, 1e-6f);
    block.hide();
    EXPECT_NEAR(fader->alpha(), 0.75f, 1e-6f);
    // Far longer than the time left: the opacity stops at 0 and does not go negative.
    fader->update(1);
    EXPECT_EQ(fader->alpha(), 0);
    EXPECT_TRUE(fader->is_finished());
}

TEST_F(Fading, WithoutADurationAFadeEndsAtItsFirstUpdate) {
    const std::shared_ptr<Fader> fader = give_fader(0);
    block.set_visible(true);
    // Even an empty fade waits for an update before it counts as finished.
    EXPECT_FALSE(fader->is_finished());
    fader->update(0.01f);
    EXPECT_TRUE(fader->is_finished());
    EXPECT_EQ(fader->alpha(), 1);
}
