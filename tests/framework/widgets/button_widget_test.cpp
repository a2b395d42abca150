// The push button: listener calls, the hover fade, and the bevel and image looks read back.
#include <gtest/gtest.h>

#include "framework/widgets/button_listener.h"
#include "framework/widgets/button_widget.h"
#include "widget_fixtures.h"

using namespace Brio;
using namespace Brio::test;

namespace {

// Sends mouse events and frame updates to a push button through its widget manager, then checks
// the listener calls and the pixels drawn. RecordingListener turns each callback into a line of
// text, so a whole sequence can be compared at once. ButtonFixture ties listener, button and
// manager together. Tests of appearance set the button's public fields directly and then call
// Draw, which marks the button dirty before the screen is painted.
class RecordingListener : public ButtonListener {
public:
    void ButtonPressed(int32_t id, int32_t count) override { Add("pressed", id, count); }
    void ButtonClicked(int32_t id) override { Add("clicked", id); }
    void ButtonHeld(int32_t id) override { Add("held", id); }
    void ButtonMouseEnter(int32_t id) override { Add("enter", id); }
    void ButtonMouseLeave(int32_t id) override { Add("leave", id); }
    void ButtonMouseMove(int32_t id, int32_t x, int32_t y) override { Add("move", id, x, y); }
    // A negative a or b means "not given" and is left out: Add("move", 7, 5, 5) records "move 7
    // 5,5", and Add("held", 7) records "held 7".
    void Add(const std::string& what, int32_t id, int32_t a = -1, int32_t b = -1) {
        std::string line = what + " " + std::to_string(id);
        if (a >= 0) line += " " + std::to_string(a);
        if (b >= 0) line += "," + std::to_string(b);
        calls.push_back(line);
    }
    std::vector<std::string> calls;
};

// A 40 x 20 button at (10, 10) on a black 100 x 50 screen, labelled in (10, 20, 30) with the block font.
struct ButtonFixture : ManagerFixture {
    ButtonFixture() : ManagerFixture(100, 50), button(7, &listener) {
        button.Resize(10, 10, 40, 20);
        manager.AddWidget(&button);
    }
    // The manager belongs to the base and outlives the button, so the button has to be taken out
    // of it here, before the members are destroyed.
    ~ButtonFixture() { manager.RemoveWidget(&button); }
    // Takes coordinates relative to the button, whose corner is at (10, 10) on the screen.
    uint32_t Pixel(int32_t x, int32_t y) { return At(*screen, 10 + x, 10 + y); }
    void Draw() {
        // The tests change fields directly, so the repaint has to be requested by hand.
        button.MarkDirty();
        manager.DrawScreen();
    }
    RecordingListener listener;
    ButtonWidget button;
};

constexpr uint32_t kFace = 0xFFD4D4D4u, kLight = 0xFFFFFFFFu, kDark = 0xFF000000u, kShade = 0xFF848484u;
constexpr uint32_t kLabel = 0xFF0A141Eu;

}  // namespace

TEST(ButtonWidget, ReportsPressesClicksHoldingAndHovering) {
    // Mouse positions are in screen coordinates and the listener gets them relative to the button:
    // 15,15 arrives as 5,5. A press count of -2 is reported as 2.
    const struct {
        const char* what;
        std::function<void(ButtonFixture&)> run;
        std::vector<std::string> calls;
    } cases[] = {
        {"left click",
         [](ButtonFixture& f) {
             f.manager.MouseMove(15, 15);
             f.manager.MouseDown(15, 15, 1);
             // Two frames with the button held down give two "held" calls.
             f.manager.UpdateFrame();
             f.manager.UpdateFrame();
             f.manager.MouseUp(15, 15, 1);
             f.manager.MouseMove(80, 40);
         },
         {"enter 7", "move 7 5,5", "pressed 7 1", "held 7", "held 7", "clicked 7", "leave 7"}},
        {"right double press",
         [](ButtonFixture& f) { f.manager.MouseDown(15, 15, -2), f.manager.MouseUp(15, 15, -2); },
         {"enter 7", "move 7 5,5", "pressed 7 2", "clicked 7"}},
        {"released away from the button",
         [](ButtonFixture& f) {
             // A press at a new position first reports enter and move. Once the pointer has left,
             // the frame update brings no "held" and the release no "clicked".
             f.manager.MouseDown(15, 15, 1);
             f.manager.MouseMove(80, 40);
             f.manager.UpdateFrame();
             f.manager.MouseUp(80, 40, 1);
         },
         {"enter 7", "move 7 5,5", "pressed 7 1", "leave 7"}},
        {"released while the application is inactive",
         [](ButtonFixture& f) {
             f.manager.MouseDown(15, 15, 1);
             // Losing focus cancels the press, so the release that follows is not a click.
             f.manager.LostFocus();
             f.manager.MouseUp(15, 15, 1);
         },
         {"enter 7", "move 7 5,5", "pressed 7 1"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        // A new fixture for each case starts with an empty call list and an untouched button.
        ButtonFixture f;
        test.run(f);
        EXPECT_EQ(f.listener.calls, test.calls);
    }
}

TEST(ButtonWidget, HoverImageFadesInAndOut) {
    ButtonFixture f;
    auto normal = MakeFilled(40, 20, 0xFFFF0000u);
    auto over = MakeFilled(40, 20, 0xFF00FF00u);
    f.button.buttonImage = normal.get();
    f.button.overImage = over.get();
    f.button.overAlphaFadeInSpeed = 0.1;
    f.manager.MouseMove(15, 15);
    // Nine updates must fall short of full and the tenth must land on exactly 1.0. A plain sum of
    // 0.1 steps could miss that value by rounding.
    for (int i = 0; i < 9; ++i) f.manager.UpdateFrame();
    EXPECT_LT(f.button.overAlpha, 1.0);
    f.Draw();
    const uint32_t blended = f.Pixel(5, 5);
    EXPECT_NE(blended, 0xFF00FF00u);
    // The mask keeps the green byte. Above 0xC0, the hover image already dominates the blend with
    // the red one.
    EXPECT_GT(blended & 0xFF00u, 0xC000u);
    f.manager.UpdateFrame();
    EXPECT_EQ(f.button.overAlpha, 1.0);
    f.Draw();
    EXPECT_EQ(f.Pixel(5, 5), 0xFF00FF00u);

    // Without a fade-in the hover look is immediate; leaving fades out from full in 4 updates of 0.25.
    f.button.overAlphaFadeInSpeed = 0;
    f.button.overAlphaFadeOutSpeed = 0.25;
    // Leaves and enters again so that the new speeds apply to a fresh hover.
    f.manager.MouseMove(80, 40);
    f.manager.MouseMove(15, 15);
    // With no fade-in the hover look does not depend on overAlpha, which stays 0 while the pointer
    // is inside.
    EXPECT_EQ(f.button.overAlpha, 0.0);
    f.manager.MouseMove(80, 40);
    // Leaving sets the value to full, so that there is something to fade out from.
    EXPECT_EQ(f.button.overAlpha, 1.0);
    for (int i = 0; i < 3; ++i) f.manager.UpdateFrame();
    // 1 - 3 * 0.25, exact in binary, so it is compared without a tolerance.
    EXPECT_EQ(f.button.overAlpha, 0.25);
    f.manager.UpdateFrame();
    EXPECT_EQ(f.button.overAlpha, 0.0);
    f.Draw();
    EXPECT_EQ(f.Pixel(5, 5), 0xFFFF0000u);
}

TEST(ButtonWidget, BevelLookPressedReleasedAndInverted) {
    const struct {
        const char* what;
        bool down, over, inverted;
        // The look is pressed when "down and over" differs from "inverted". A button held down
        // with the pointer elsewhere is therefore drawn raised, and inverting a pressed one raises
        // it too.
        bool pressedLook;
    } cases[] = {
        {"released", false, false, false, false},       {"down but not over", true, false, false, false},
        {"pressed", true, true, false, true},           {"released, inverted", false, false, true, true},
        {"pressed, inverted", true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ButtonFixture f;
        BlockFont font;
        f.button.SetFont(&font);
        f.button.label = u"A";
        f.button.SetColor(ButtonWidget::LabelColor, Color(10, 20, 30));
        // Both label colours are the same, so the cases with the pointer over the button can
        // expect the same label pixel.
        f.button.SetColor(ButtonWidget::HoverLabelColor, Color(10, 20, 30));
        f.button.isDown = c.down;
        f.button.isOver = c.over;
        f.button.inverted = c.inverted;
        f.Draw();
        EXPECT_EQ(f.Pixel(5, 5), kFace);
        // The outer edge is light at the top left and dark at the bottom right, and the pressed
        // look swaps them. The next two checks do the same for the inner ring, where shade changes
        // places with the face colour.
        EXPECT_EQ(f.Pixel(0, 0), c.pressedLook ? kDark : kLight);
        EXPECT_EQ(f.Pixel(39, 19), c.pressedLook ? kLight : kDark);
        EXPECT_EQ(f.Pixel(1, 1), c.pressedLook ? kShade : kFace);
        EXPECT_EQ(f.Pixel(1, 18), c.pressedLook ? kFace : kShade);
        // Label "A" at x 17, baseline 14: its block covers columns 18..21, rows 6..13, one pixel
        // further right and down when pressed.
        EXPECT_EQ(f.Pixel(18, 6), c.pressedLook ? kFace : kLabel);
        // This pixel belongs to the shifted block alone, which covers columns 19..22 and rows
        // 7..14, just as (18, 6) belongs to the unshifted one alone.
        EXPECT_EQ(f.Pixel(22, 14), c.pressedLook ? kLabel : kFace);
    }
}

TEST(ButtonWidget, ImageStatesChooseTheirImage) {
    // The button gets raw pointers to these images, so they are created before the fixtures in the
    // loop and outlive them.
    auto normal = MakeFilled(40, 20, 0xFFFF0000u);
    auto over = MakeFilled(40, 20, 0xFF00FF00u);
    auto down = MakeFilled(40, 20, 0xFF0000FFu);
    auto grey = MakeFilled(40, 20, 0xFF808080u);
    const struct {
        const char* what;
        bool withNormal, withOver, withDown, withDisabled;
        bool isDown, isOver, disabled, inverted;
        // Reading two pixels shows both the image and its offset. A pressed image is drawn one
        // pixel right and down, which leaves the black screen at (0, 0) and the image colour at
        // (1, 1).
        uint32_t at00, at11;
    } cases[] = {
        {"normal", true, true, true, true, false, false, false, false, 0xFFFF0000u, 0xFFFF0000u},
        {"hovered", true, true, true, true, false, true, false, false, 0xFF00FF00u, 0xFF00FF00u},
        {"pressed: shifted by one", true, true, true, true, true, true, false, false, 0xFF000000u, 0xFF0000FFu},
        {"pressed without a down image", true, true, false, false, true, true, false, false, 0xFF000000u, 0xFF00FF00u},
        {"disabled", true, true, true, true, false, false, true, false, 0xFF808080u, 0xFF808080u},
        {"inverted: released looks pressed", true, true, true, true, false, false, false, true, 0xFF000000u,
         0xFF0000FFu},
        {"only a down image takes the image path", false, false, true, false, true, true, false, false, 0xFF000000u,
         0xFF0000FFu},
        {"only an over image keeps the bevel", false, true, false, false, false, false, false, false, kLight, kFace},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ButtonFixture f;
        f.button.buttonImage = c.withNormal ? normal.get() : nullptr;
        f.button.overImage = c.withOver ? over.get() : nullptr;
        f.button.downImage = c.withDown ? down.get() : nullptr;
        f.button.disabledImage = c.withDisabled ? grey.get() : nullptr;
        f.button.isDown = c.isDown;
        f.button.isOver = c.isOver;
        f.button.disabled = c.disabled;
        f.button.inverted = c.inverted;
        f.Draw();
        EXPECT_EQ(f.Pixel(0, 0), c.at00);
        EXPECT_EQ(f.Pixel(1, 1), c.at11);
    }

    // Component rectangles of one shared image stand for the states.
    ButtonFixture f;
    auto sheet = MakeImage(2, 1, {0xFF112233u, 0xFF445566u});
    f.button.buttonImage = sheet.get();
    // The left pixel of the sheet is the normal look and the right pixel the hover look, with no
    // overImage set.
    f.button.normalRect = Rect(0, 0, 1, 1);
    f.button.overRect = Rect(1, 0, 1, 1);
    f.Draw();
    EXPECT_EQ(f.Pixel(0, 0), 0xFF112233u);
    f.button.isOver = true;
    f.Draw();
    EXPECT_EQ(f.Pixel(0, 0), 0xFF445566u);
}

TEST(ButtonWidget, MakesTheSystemFontOnlyForALabel) {
    ButtonFixture f;
    f.Draw();
    // Drawing without a label must not create a font.
    EXPECT_EQ(f.button.font, nullptr);

    f.button.label = u"OK";
    f.button.SetColor(ButtonWidget::LabelColor, Color(255, 0, 0));
    f.Draw();
    ASSERT_NE(f.button.font, nullptr);
    // The glyph shapes depend on the system font, so the test counts pixels instead of comparing
    // fixed positions. The grey face has equal red and green and adds nothing to the count.
    int32_t reddish = 0;
    // Starts and ends two pixels inside the button, clear of the bevel.
    for (int32_t y = 2; y < 18; ++y) {
        for (int32_t x = 2; x < 38; ++x) {
            const uint32_t p = f.Pixel(x, y);
            if (((p >> 16) & 255) > ((p >> 8) & 255) + 60) ++reddish;
        }
    }
    EXPECT_GT(reddish, 10);
}
