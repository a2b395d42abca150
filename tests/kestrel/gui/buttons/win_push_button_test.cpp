// The window-style push button: its bevel per look and where its caption lands (pixels).
#include "kestrel/gui/buttons/win_push_button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "../control_clicker.h"

namespace quill::kestrel {
namespace {

constexpr int kWinW = 80;
constexpr int kWinH = 24;
constexpr uint32_t kWinFace = 0xFFD4D0C8u;
constexpr uint32_t kWinWhite = 0xFFFFFFFFu;
constexpr uint32_t kWinDark = 0xFF404040u;
constexpr uint32_t kWinShadow = 0xFF808080u;

// Brightness as a plain sum of the channels, without alpha. The face gives 212 + 208 + 200 = 620,
// white 765, the shadow 384 and the dark edge 192.
int win_channel_sum(uint32_t argb) { return int((argb >> 16) & 255) + int((argb >> 8) & 255) + int(argb & 255); }

// The box of the pixels darker than the face inside the bevel, and the darkest of them.
struct WinInk {
    // The box starts inverted, so the first dark pixel sets all four sides. If none is found,
    // right stays -1, which is how the tests recognise an empty box.
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    uint32_t darkest = kWinFace;
};

WinInk win_ink(kestrel_test::ControlPicture& picture) {
    WinInk ink;
    // The two outermost pixels on each side are skipped because the bevel's dark and shadow lines
    // run there and would count as ink. That leaves x 2 to 77 and y 2 to 21.
    for (int y = 2; y < kWinH - 2; ++y)
        for (int x = 2; x < kWinW - 2; ++x) {
            const uint32_t p = picture.at(x, y);
            // Pixels as bright as the face or brighter are no ink, so only strokes darker than the
            // background widen the box.
            if (win_channel_sum(p) >= win_channel_sum(kWinFace)) continue;
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            ink.right = std::max(ink.right, x);
            ink.bottom = std::max(ink.bottom, y);
            if (win_channel_sum(p) < win_channel_sum(ink.darkest)) ink.darkest = p;
        }
    return ink;
}

TEST(WinPushButton, HeldItSinksAndItsCaptionMovesOneRightAndDown) {
    WinPushButton button;
    button.set_dimensions({kWinW, kWinH});
    button.set_caption("Leave");

    kestrel_test::ControlPicture up(button, kWinW, kWinH);
    EXPECT_EQ(up.at(5, 0), kWinWhite);
    EXPECT_EQ(up.at(0, 5), kWinWhite);
    EXPECT_EQ(up.at(kWinW - 1, 5), kWinDark);
    EXPECT_EQ(up.at(5, kWinH - 1), kWinDark);
    EXPECT_EQ(up.at(5, kWinH - 2), kWinShadow) << "inner shadow";
    EXPECT_EQ(up.at(kWinW - 2, 5), kWinShadow);
    EXPECT_EQ(up.at(kWinW - 4, 4), kWinFace);
    const WinInk up_ink = win_ink(up);
    // An empty box must stop the test here: its left and top are INT_MAX, and adding 1 to them
    // below would overflow.
    ASSERT_GE(up_ink.right, 0) << "the caption is drawn";
    // The limit allows about 20 per channel, so a stroke whose darkest pixel is not pure black
    // still passes.
    EXPECT_LT(win_channel_sum(up_ink.darkest), 60) << "in black";

    button.set_selected(true);
    ASSERT_EQ(button.button_state(), BasicButton::selected);
    kestrel_test::ControlPicture held(button, kWinW, kWinH);
    EXPECT_EQ(held.at(5, 0), kWinDark);
    EXPECT_EQ(held.at(0, 5), kWinDark);
    EXPECT_EQ(held.at(5, kWinH - 2), kWinFace) << "no inner shadow";
    EXPECT_EQ(held.at(kWinW - 2, 5), kWinFace);
    const WinInk held_ink = win_ink(held);
    // All four sides are compared, so a caption that grew or was cut off by a pixel fails as well
    // as one that did not move.
    EXPECT_EQ(held_ink.left, up_ink.left + 1);
    EXPECT_EQ(held_ink.top, up_ink.top + 1);
    EXPECT_EQ(held_ink.right, up_ink.right + 1);
    EXPECT_EQ(held_ink.bottom, up_ink.bottom + 1);
}

TEST(WinPushButton, DisabledCaptionIsLightGreyAndNoCaptionDrawsOnlyTheFace) {
    WinPushButton button;
    button.set_dimensions({kWinW, kWinH});
    // Drawn before a caption is set, so the scan finds nothing darker than the face and right
    // keeps its starting -1.
    kestrel_test::ControlPicture blank(button, kWinW, kWinH);
    EXPECT_LT(win_ink(blank).right, 0);

    button.set_caption("Complete");
    button.disable();
    kestrel_test::ControlPicture off(button, kWinW, kWinH);
    const WinInk ink = win_ink(off);
    ASSERT_GE(ink.right, 0);
    // The bound is 570, a grey of 192 per channel less 6 for rounding. It is below the face's 620,
    // so the grey caption still counts as ink, while a black one would fail.
    EXPECT_GE(win_channel_sum(ink.darkest), 3 * 192 - 6) << "nothing darker than the light grey";
    EXPECT_EQ(off.at(5, 0), kWinWhite) << "disabled keeps the raised bevel";
}

}  // namespace
}  // namespace quill::kestrel
