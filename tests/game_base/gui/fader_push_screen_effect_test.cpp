// The fader: its number of steps, a restart, and the snapshot drawn centred on the view.
#include "game_base/gui/fader_push_screen_effect.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/gui/game_app_fixture.h"

namespace game_gui_test {
namespace {

// A 100 x 50 screen painted in one colour, its root placed away from the view's centre.
class PaintedScreen : public quill::kestrel::BasicScreen {
public:
    explicit PaintedScreen(quill::kestrel::ScreenSystem& system) : BasicScreen(system, "") {
        // The screen's size and place fix the expected numbers: a 100 x 50 snapshot centred on the
        // 1024 x 768 view starts at (1024 - 100) / 2 = 462 and (768 - 50) / 2 = 359, not at (300,
        // 10).
        control().set_dimensions({100, 50});
        control().set_position({300, 10});
    }
    void draw(Brio::Graphics& g) override {
        g.SetColor(color);
        g.FillRect(0, 0, 100, 50);
    }
    // Read at each draw, so changing it between two starts tells a new snapshot from the old one.
    Brio::Color color{255, 0, 0, 255};
};

using FaderTest = GameAppTest;

// Row-major lookup with no bounds check: x and y must lie within the image.
std::uint32_t pixel(Brio::MemoryImage& image, int x, int y) { return image.GetBits()[y * image.GetWidth() + x]; }

TEST_F(FaderTest, AQuarterSecondAtTenMillisecondStepsTakesTwentyFiveStepsAndARestartBeginsAgain) {
    PaintedScreen screen(system());
    gui::FaderPushScreenEffect fader(&screen, &system(), 0.25f);
    fader.start();
    ASSERT_TRUE(fader.screen_image());
    EXPECT_EQ(pixel(*fader.screen_image(), 0, 0), 0xFFFF0000u);
    // Starts at 1 because the step that ends the loop returns false and is not counted in its
    // body: 24 true results and one false make 25.
    int steps = 1;
    while (fader.step(0.01f)) ++steps;
    EXPECT_EQ(steps, 25) << "the step that reaches full opacity already reports the end";
    EXPECT_EQ(fader.alpha(), 1.0f);
    EXPECT_FALSE(fader.step(0.01f)) << "it stays at full opacity";
    EXPECT_EQ(fader.alpha(), 1.0f);

    screen.color = Brio::Color(0, 255, 0, 255);
    fader.start();
    EXPECT_EQ(fader.alpha(), 0.0f);
    EXPECT_EQ(pixel(*fader.screen_image(), 0, 0), 0xFF00FF00u) << "a fresh snapshot";
}

TEST_F(FaderTest, TheSnapshotIsDrawnCentredOnTheViewWhereverTheScreenLies) {
    PaintedScreen screen(system());
    gui::FaderPushScreenEffect fader(&screen, &system(), 0.25f);
    fader.start();
    // Runs the fade to its end, so the snapshot is drawn at full opacity.
    while (fader.step(0.01f)) {
    }
    Brio::MemoryImage target;
    target.Create(1024, 768);
    target.Clear();
    Brio::Graphics g(&target);
    fader.draw(g);

    // The snapshot covers (462, 359) to (561, 408).
    for (const auto& inside : {std::pair{462, 359}, std::pair{561, 408}, std::pair{512, 384}}) {
        const std::uint32_t p = pixel(target, inside.first, inside.second);
        // Red may lose up to 5 levels to blending, while green and blue must be exactly 0.
        EXPECT_GE((p >> 16) & 0xFF, 250u) << inside.first << "," << inside.second;
        EXPECT_EQ(p & 0xFFFF, 0u) << inside.first << "," << inside.second;
    }
    // The first four points lie one pixel beyond the left, top, right and bottom edges; the last
    // is the screen's own position, where no red may show.
    for (const auto& outside :
         {std::pair{461, 359}, std::pair{462, 358}, std::pair{562, 408}, std::pair{561, 409}, std::pair{300, 10}}) {
        const std::uint32_t p = pixel(target, outside.first, outside.second);
        EXPECT_EQ((p >> 16) & 0xFF, 0u) << outside.first << "," << outside.second;
        // The target was cleared beforehand, so any alpha here was put there by the fader.
        EXPECT_NE(p >> 24, 0u) << "the shade covers the view at " << outside.first << "," << outside.second;
    }
}

}  // namespace
}  // namespace game_gui_test
