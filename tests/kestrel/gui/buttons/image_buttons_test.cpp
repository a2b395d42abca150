// Image push and check buttons: looks per state, the check state and its handler, and how their
// images are drawn (read back from a picture).
#include "kestrel/gui/buttons/image_buttons.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../control_clicker.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/widgets/widget_container.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/controls/event_receivers.h"
#include "kestrel/gui/controls/events.h"

namespace quill::kestrel {
namespace {

using Point = Control::Point;

// An 8 by 8 image of one colour.
std::unique_ptr<Brio::MemoryImage> face_of(uint32_t color) {
    // MemoryImage holds 32-bit ARGB pixels with alpha in the top byte, so 0xFF0000FF is opaque
    // blue.
    auto image = std::make_unique<Brio::MemoryImage>();
    image->Create(8, 8);
    // 64 is 8 times 8 and must follow the size given to Create(), or the fill would stop short or
    // run past the bits.
    std::fill(image->GetBits(), image->GetBits() + 64, color);
    image->MarkBitsChanged();
    return image;
}

// Colours equal up to the blender's rounding.
bool same_colour(uint32_t a, uint32_t b) {
    // Compares all four bytes, alpha included, and lets each differ by at most 2: 0xFF against
    // 0xFD passes, 0xFF against 0xFC fails.
    for (int shift = 0; shift < 32; shift += 8) {
        // Both sides become signed first, since an unsigned difference would wrap instead of going
        // below zero.
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d > 2 || d < -2) return false;
    }
    return true;
}

// The control drawn at (0, 0) on a 32 by 32 picture: the colour at (x, y).
class FaceReader {
public:
    // Draws once, here, so a reader is a snapshot. After the control changes its look, a new
    // reader is needed to see it.
    explicit FaceReader(Control& control) {
        picture_.Create(32, 32);
        Brio::Graphics g(&picture_);
        control.draw_at(g, 0, 0);
    }
    // 32 is the picture's width. Nothing checks the range, so x and y must stay within 0 to 31.
    uint32_t at(int x, int y) { return picture_.GetBits()[y * 32 + x]; }

private:
    Brio::MemoryImage picture_;
};

// The button gets plain pointers while the unique_ptrs keep the images. They are declared before
// the button, so they outlive it.
TEST(ImagePushButton, LooksFollowTheFlagsAndImagesStretch) {
    auto normal = face_of(0xFF0000FFu), active = face_of(0xFF00FF00u), selected = face_of(0xFFFF0000u);
    ImagePushButton button;
    button.set_dimensions({16, 16});
    EXPECT_EQ(FaceReader(button).at(4, 4), 0u) << "without images nothing is drawn";
    button.set_normal_image(normal.get());
    button.set_active_image(active.get());
    button.set_selected_image(selected.get());
    FaceReader first(button);
    // (15, 15) lies beyond the 8 by 8 image, so blue there proves it was scaled to the 16 by 16
    // button.
    EXPECT_PRED2(same_colour, first.at(15, 15), 0xFF0000FFu) << "the normal image, shown at once and stretched";

    kestrel_test::ControlClicker clicker(button);
    clicker.move(4, 4);
    EXPECT_EQ(button.current_image(), active.get());
    clicker.press(4, 4);
    EXPECT_EQ(button.current_image(), selected.get());
    // (40, 40) is outside the button. The look falls back to normal, but the press is still held,
    // which the next move shows.
    clicker.move(40, 40);
    EXPECT_EQ(button.current_image(), normal.get());
    clicker.move(4, 4);
    EXPECT_EQ(button.current_image(), selected.get()) << "coming back while held";
    clicker.release(4, 4);
    EXPECT_EQ(button.current_image(), active.get());

    button.disable();
    EXPECT_EQ(button.current_image(), normal.get()) << "disabling left the hover";
    EXPECT_PRED2(same_colour, FaceReader(button).at(10, 10), 0xFF0000FFu) << "no disabled image: the current one stays";
    auto disabled = face_of(0xFF808080u);
    // The image is handed over after disable(), and the next drawing already uses it.
    button.set_disabled_image(disabled.get());
    EXPECT_PRED2(same_colour, FaceReader(button).at(10, 10), 0xFF808080u);
}

TEST(ImageCheckButton, AReleaseInsideTogglesThenClicks) {
    auto off = face_of(0xFF0000FFu), off_active = face_of(0xFF000080u), on = face_of(0xFF00FF00u),
         on_active = face_of(0xFF008000u), on_disabled = face_of(0xFF808080u);
    ImageCheckButton box(nullptr, "");
    box.set_dimensions({16, 16});
    box.set_normal_image(off.get());
    box.set_active_image(off_active.get());
    box.set_checked_normal_image(on.get());
    box.set_checked_active_image(on_active.get());
    box.set_checked_disabled_image(on_disabled.get());
    // Both handlers write to one log, so their order is checked as well as their calls.
    std::vector<std::string> log;
    box.set_check_handler([&](bool checked) { log.push_back(checked ? "checked" : "unchecked"); });
    box.set_click_handler([&] { log.push_back("click"); });

    FaceReader unchecked(box);
    EXPECT_PRED2(same_colour, unchecked.at(7, 7), 0xFF0000FFu);
    // (7, 7) is the last pixel of the 8 by 8 image and (8, 8) the first one past it, still inside
    // the control.
    EXPECT_EQ(unchecked.at(8, 8), 0u) << "check images keep their size";

    kestrel_test::ControlClicker clicker(box);
    clicker.move(4, 4);
    clicker.press(4, 4);
    clicker.release(4, 4);
    EXPECT_TRUE(box.is_checked());
    EXPECT_EQ(log, (std::vector<std::string>{"checked", "click"}));
    EXPECT_EQ(box.current_image(), on_active.get());

    log.clear();
    // A press inside that is released outside neither toggles nor clicks, and the look ends as
    // checked without hover.
    clicker.press(4, 4);
    clicker.move(40, 40);
    clicker.release(40, 40);
    EXPECT_TRUE(box.is_checked()) << "released outside";
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(box.current_image(), on.get());

    box.set_checked(true);
    EXPECT_TRUE(log.empty()) << "the same value calls nothing";
    // A change made by code calls the check handler but not the click handler.
    box.set_checked(false);
    EXPECT_EQ(log, (std::vector<std::string>{"unchecked"}));
    EXPECT_EQ(box.current_image(), off.get());

    box.set_checked(true);
    box.disable();
    EXPECT_PRED2(same_colour, FaceReader(box).at(3, 3), 0xFF808080u) << "checked and disabled";
}

TEST(ImageCheckButton, ACheckHandlerMayDestroyTheButton) {
    auto box = std::make_unique<ImageCheckButton>(nullptr, "");
    box->set_dimensions({16, 16});
    kestrel_test::ControlClicker clicker(*box);
    bool clicked = false;
    box->set_check_handler([&](bool) {
        // The clicker was built on this button, so it has to let go before reset() destroys it.
        // The handler touches nothing after reset(), since it may be stored in the button itself.
        clicker.forget();
        box.reset();
    });
    box->set_click_handler([&] { clicked = true; });
    clicker.move(4, 4);
    clicker.press(4, 4);
    clicker.release(4, 4);
    EXPECT_FALSE(box);
    // The flag lives outside the button, so it can still be read here.
    EXPECT_FALSE(clicked) << "the button died before its click";
}

}  // namespace
}  // namespace quill::kestrel
