// The tutorial screen and its tracker: the veil's darkness, the hole cut only inside the window,
// the balloon's placing and flips, which steps have a close button, a plant step whose plant is
// gone, and the tracker showing each step once, one at a time, only with the switch on.
#include "farm/screens/front_end/tutorial_screen.h"

#include <gtest/gtest.h>

#include "farm/base/visuals/farm_str_button.h"
#include "farm/dialogs/tutorial_tracker.h"
#include "farm/plants/vegetation.h"
#include "front_end_fixture.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/text/tooltip.h"

namespace farm_app_test {
namespace {

using sun_vale::TutorialScreen;

// Pixels lie row after row with alpha in the top byte, so in a 4-wide image (0, 3) is element 12
// and a shift by 24 leaves its alpha alone. Nothing checks the range: x and y must lie inside the
// image.
std::uint32_t alpha_at(Brio::MemoryImage& image, int x, int y) {
    return image.GetBits()[static_cast<std::size_t>(y) * image.GetWidth() + x] >> 24;
}

class TutorialScreenTest : public FrontEndTest {
protected:
    // The tests below read the player's record of shown steps and the adventure's tracker, so the
    // login and the new game both come before a test's body.
    TutorialScreenTest() {
        user = log_in(u"Ann");
        session().saved_games()->new_game("adventure");
    }
    boost::shared_ptr<sun_vale::User> user;
};

TEST_F(TutorialScreenTest, TheVeilsDarknessIsHeldAndRounded) {
    // Darkness is held to 0..1 and then scaled to 255: 1.5 counts as 1 and gives 255, -0.2 counts
    // as 0, and 0.5 x 255 = 127.5 rounds up to 128.
    const struct {
        float darkness;
        std::uint32_t alpha;
    } cases[] = {{1.5f, 255}, {-0.2f, 0}, {0.5f, 128}, {0.0f, 0}, {1.0f, 255}};
    Brio::MemoryImage veil;
    veil.Create(3, 2);
    // One image serves all the cases, so a fill has to replace the alpha left by the one before,
    // as when 0 follows 255. The first and last pixels are read to show that the fill reaches both
    // ends.
    for (const auto& c : cases) {
        sun_vale::fill_veil(veil, c.darkness);
        EXPECT_EQ(alpha_at(veil, 0, 0), c.alpha) << c.darkness;
        EXPECT_EQ(alpha_at(veil, 2, 1), c.alpha) << c.darkness;
        EXPECT_EQ(veil.GetBits()[0] & 0x00FFFFFFu, 0u) << "black";
    }
}

// The mask's left column lies outside the image: only its right column cuts.
TEST_F(TutorialScreenTest, AHolePartlyOutsideCutsOnlyTheInside) {
    Brio::MemoryImage veil;
    veil.Create(4, 4);
    // A darkness of 200/255 gives an alpha of exactly 200, which keeps the expected values below
    // easy to work out.
    sun_vale::fill_veil(veil, 200.0f / 255.0f);
    Brio::MemoryImage mask;
    mask.Create(2, 2);
    std::uint32_t* bits = mask.GetBits();
    bits[0] = 0xFFFFFFFFu;  // (0, 0) opaque, outside
    bits[1] = 0x00000000u;  // (1, 0) clear
    bits[2] = 0xFFFFFFFFu;  // (0, 1) outside
    bits[3] = 0x80FFFFFFu;  // (1, 1) half
    mask.MarkBitsChanged();
    // The mask's corner goes to (-1, 2), so its column 1 lands on x = 0, rows 2 and 3. The clear
    // pixel leaves 200 there; the half one, alpha 128, leaves 200 x (255 - 128) / 255 = 99.6, so
    // 100.
    sun_vale::cut_hole(veil, {-1, 2}, &mask);
    EXPECT_EQ(alpha_at(veil, 0, 2), 200u);
    EXPECT_EQ(alpha_at(veil, 0, 3), 100u) << "200 x 127 / 255, rounded";
    EXPECT_EQ(alpha_at(veil, 1, 3), 200u);
    // Just the mask's (0, 0) falls inside here, on the veil's last pixel.
    sun_vale::cut_hole(veil, {3, 3}, &mask);
    EXPECT_EQ(alpha_at(veil, 3, 3), 0u) << "an opaque mask pixel clears the veil";
    // Wholly outside: the veil must stay as it was. The pixel read is the corner nearest to the
    // mask, where a position pulled back inside would have cut.
    sun_vale::cut_hole(veil, {9, -5}, &mask);
    EXPECT_EQ(alpha_at(veil, 3, 0), 200u);
}

TEST_F(TutorialScreenTest, TheBalloonStaysInsideTheWindow) {
    const struct {
        int x, y;
        int left, top;
        bool flipped_h, flipped_v;
    } cases[] = {
        {500, 300, 420, 250, false, false},  // bottom-right corner 20 right of the anchor
        {30, 300, 10, 250, true, false},     // would leave at the left: to the right of it
        {500, 20, 420, 20, false, true},     // would leave at the top: below it
        {10, 10, -10, 10, true, true},       // both
        {500, 900, 420, 718, false, false},  // would leave at the bottom: moved up
        {1100, 300, 924, 250, false, false},
    };
    for (const auto& c : cases) {
        quill::kestrel::Tooltip balloon("root/tutorial/baloon", quill::kestrel::kCommonPropertyManagerId);
        balloon.set_dimensions({100, 50});
        sun_vale::place_next_to(balloon, {c.x, c.y}, 20, {1024, 768});
        EXPECT_EQ(balloon.position().x, c.left) << c.x << ", " << c.y;
        EXPECT_EQ(balloon.position().y, c.top) << c.x << ", " << c.y;
        EXPECT_EQ(balloon.is_flipped_horizontally(), c.flipped_h);
        EXPECT_EQ(balloon.is_flipped_vertically(), c.flipped_v);
    }
}

TEST_F(TutorialScreenTest, PlantStepsHaveNoCloseButtonAndAPlainVeil) {
    for (const char* step : {"flower", "water", "first_day"}) {
        TutorialScreen screen(session(), step);
        ASSERT_NE(screen.balloon_content(), nullptr);
        const bool plant_step = std::string(step) != "first_day";
        // Both sides are booleans: the button has to be null exactly when the step is a plant
        // step.
        EXPECT_EQ(screen.balloon_content()->close_button() == nullptr, plant_step) << step;
        EXPECT_EQ(screen.overlay().GetWidth(), 1024);
        EXPECT_EQ(alpha_at(screen.overlay(), 0, 0), 128u);
        EXPECT_EQ(alpha_at(screen.overlay(), 1023, 767), 128u);
    }
    // The property has to be set before the screen is built, because the overlay is read straight
    // after construction with no frame run. The value 1.5 is held to full black, as in the veil
    // test.
    set_property("root/tutorial/first_day", "fader_alpha", "1.5");
    TutorialScreen dark(session(), "first_day");
    EXPECT_EQ(alpha_at(dark.overlay(), 10, 10), 255u);
}

// The tutorial plant went (or never stood on a ridge): a press acts on nothing.
TEST_F(TutorialScreenTest, APlantThatIsGoneIsLeftAlone) {
    TutorialScreen screen(session(), "flower");
    boost::shared_ptr<sun_vale::Vegetation> plant(new sun_vale::Vegetation());
    // The game does not keep the plant alive: once the test drops its own pointer below,
    // tutorial_plant() turns null. The two presses therefore meet a plant without a ridge and then
    // no plant, and neither may ask the screen to close.
    game()->set_tutorial_plant(plant);
    const quill::kestrel::SelectPressEvent press(system().input());
    EXPECT_FALSE(screen.balloon_content()->on_event(press));
    plant.reset();
    EXPECT_EQ(game()->tutorial_plant(), nullptr);
    EXPECT_FALSE(screen.balloon_content()->on_event(press));
    EXPECT_FALSE(screen.close_requested());
}

TEST_F(TutorialScreenTest, TheCloseButtonEndsTheStepOnTheNextFrame) {
    auto screen = std::make_unique<TutorialScreen>(session(), "first_day");
    // The reference is taken before the move, since the system owns the screen from then on. It
    // must not be used after the frames that close the screen.
    TutorialScreen& shown = *screen;
    system().push_owned_modal_screen(std::move(screen));
    step_all(30);
    ASSERT_EQ(stack_names(), "tutorial_screen");
    // A whole click, down and up. The screen is still on the stack right after it, because the
    // removal waits for the coming frames.
    shown.balloon_content()->close_button()->set_selected(true);
    shown.balloon_content()->close_button()->set_selected(false);
    EXPECT_EQ(stack_names(), "tutorial_screen");
    step(2);
    EXPECT_TRUE(system().is_empty());
}

TEST_F(TutorialScreenTest, TheTrackerShowsEachStepOnceAndOneAtATime) {
    sun_vale::TutorialTracker& tracker = game()->tutorial_tracker();
    // True means that the step was new and is now on the player's record, not that a screen came
    // up. That is why the same step is refused a moment later.
    EXPECT_TRUE(tracker.show_step(session(), "", "first_day")) << "the switch is off: seen, not shown";
    step();
    EXPECT_TRUE(system().is_empty());
    EXPECT_TRUE(user->tutorial_step_shown("first_day"));
    EXPECT_FALSE(tracker.show_step(session(), "", "first_day"));

    game()->set_mark("tutorial_enabled");
    EXPECT_TRUE(tracker.show_step(session(), "", "flower"));
    // A refusal because another screen is open does not use the step up: "water" is accepted
    // further down, once "flower" has closed.
    EXPECT_FALSE(tracker.show_step(session(), "", "water")) << "one screen at a time";
    step();
    EXPECT_EQ(stack_names(), "tutorial_screen");
    auto* shown = dynamic_cast<TutorialScreen*>(tracker.screen());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->step(), "flower");
    shown->request_close();
    step(2);
    EXPECT_TRUE(tracker.show_step(session(), "", "water")) << "the closed screen was let go";
    EXPECT_FALSE(user->tutorial_step_shown("first_day") && tracker.show_step(session(), "", "first_day"));
}

}  // namespace
}  // namespace farm_app_test
