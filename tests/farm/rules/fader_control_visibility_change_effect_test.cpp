// The control fader: the opacity's steps and bounds, a fade of no duration, and the still picture
// drawn with the opacity where the control stands.
#include "farm/rules/fader_control_visibility_change_effect.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/gui/control.h"

using sun_vale::FaderControlVisibilityChangeEffect;

namespace {

// A red square over its whole area.
class RedControl : public quill::kestrel::Control {
public:
    // Fills from 0, 0 and not from the control's position, so the drawing depends on where the
    // context's origin has been put.
    void on_draw(Brio::Graphics& g) override {
        g.SetColor(Brio::Color(255, 0, 0, 255));
        g.FillRect(0, 0, dimensions().width, dimensions().height);
    }
};

}  // namespace

TEST(ControlFader, OpacityStepsToItsBoundAndFinishesThere) {
    RedControl control;
    control.set_dimensions({4, 4});
    // At 0.01 s an update, 0.2 s takes 20 updates. A zero or negative duration still takes one:
    // starting the fade does not finish it, the first update does.
    const struct {
        float duration;
        int updates_to_show;  // of 0.01 s
    } cases[] = {{0.2f, 20}, {0.0f, 1}, {-1.0f, 1}};
    for (const auto& c : cases) {
        FaderControlVisibilityChangeEffect fader(control, c.duration);
        fader.start_show();
        EXPECT_EQ(fader.alpha(), 0.0f);
        for (int i = 1; i <= c.updates_to_show; ++i) {
            // Checked ahead of each update, so the fade must still be running after 19 of the 20
            // steps and end exactly on the last.
            EXPECT_FALSE(fader.is_finished()) << c.duration << " update " << i;
            fader.update(0.01f);
        }
        EXPECT_EQ(fader.alpha(), 1.0f) << c.duration;
        EXPECT_TRUE(fader.is_finished()) << c.duration;
        EXPECT_FALSE(fader.has_snapshot()) << "the picture goes with the end";

        // The same fader is turned round to hide, which shows that a finished fade can be started
        // again.
        fader.showing = false;
        fader.start_hide();
        fader.update(c.duration > 0 ? c.duration / 2 : 0.0f);
        // Half of the 0.2 s leaves the opacity at 1 - 0.1 / 0.2 = 0.5. Without a duration a single
        // update of 0 s already reaches 0.
        EXPECT_EQ(fader.alpha(), c.duration > 0 ? 0.5f : 0.0f) << c.duration;
        // Ten seconds is far past the end; the opacity must stop at 0 and not go negative.
        fader.update(10.0f);
        EXPECT_EQ(fader.alpha(), 0.0f);
        EXPECT_TRUE(fader.is_finished());
    }
}

// The control stands at 100, 50, well outside the 8 by 8 target, so a picture drawn at its
// position would leave no pixel to find.
TEST(ControlFader, ThePictureIsDrawnAtTheContextsOriginWithTheOpacity) {
    RedControl control;
    control.set_position({100, 50});
    control.set_dimensions({4, 4});
    FaderControlVisibilityChangeEffect fader(control, 0.2f);
    fader.start_hide();
    EXPECT_EQ(control.position().x, 100) << "the control goes back to its place";
    fader.update(0.1f);

    Brio::MemoryImage target;
    const std::vector<std::uint32_t> black(64, 0xFF000000u);
    target.SetBits(black.data(), 8, 8, true);
    Brio::Graphics g(&target);
    // Blue with colorizing off is a state the fader has to change for its own drawing, so leaving
    // either altered would show in the last two checks.
    g.SetColor(Brio::Color(0, 0, 255, 255));
    g.SetColorizeImages(false);
    fader.before_draw(g);
    const std::uint32_t drawn = target.GetBits()[1 * 8 + 1];
    // Red 255 at opacity 0.5 over black gives 127.5; the tolerance of 2 leaves room for rounding.
    EXPECT_NEAR(static_cast<int>((drawn >> 16) & 0xFF), 128, 2) << "half of the red over black";
    // The low 16 bits hold green and blue. Any blue here would mean that the context's own colour
    // had tinted the picture.
    EXPECT_EQ(drawn & 0xFFFF, 0u);
    EXPECT_EQ(target.GetBits()[5 * 8 + 5], 0xFF000000u) << "only the control's area";
    EXPECT_EQ(g.GetColor().mBlue, 255) << "the context's colour comes back";
    EXPECT_FALSE(g.GetColorizeImages());
}
