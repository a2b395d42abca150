// The screen control's debug fill: with the application's debug drawing on, its area is grey; the
// background animation the common skin names.
#include "kestrel/gui/screens/screen_control.h"

#include <gtest/gtest.h>

#include <string>

#include "../../data_folder.h"

#include "framework/graphics/color.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/widgets/widget_manager.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/screens/basic_screen.h"
#include "kestrel/gui/screens/engine_screen_system.h"
#include "kestrel/gui/skin/skin.h"
#include "support/scratch_folder.h"

namespace quill::kestrel {
namespace {

class DebugDrawingHost : public Brio::ImageHost {
public:
    DebugDrawingHost() : widgets(this) { SetProcessHost(this); }
    ~DebugDrawingHost() override { SetProcessHost(nullptr); }
    Brio::WidgetManager* GetWidgetManager() override { return &widgets; }
    bool GetDebugDrawing() const override { return debug; }
    bool debug = false;
    Brio::WidgetManager widgets;
};

TEST(ScreenControl, DebugDrawingFillsItsAreaGreyAndKeepsTheColour) {
    DebugDrawingHost host;
    ScreenSystem system(&host.widgets, nullptr);
    BasicScreen screen(system, "");
    Control& root = screen.control();
    root.set_position({4, 2});
    root.set_dimensions({10, 8});
    for (bool debug : {false, true}) {
        host.debug = debug;
        Brio::MemoryImage picture;
        picture.Create(20, 12);
        picture.Clear();
        Brio::Graphics g(&picture);
        g.SetColor(Brio::Color(1, 2, 3, 255));
        root.on_draw(g);
        EXPECT_EQ(g.GetColor(), Brio::Color(1, 2, 3, 255)) << "the colour is put back";
        const std::uint32_t* bits = picture.GetBits();
        // The fill stands at the control's position, as its parent sees it.
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 20; ++x) {
                const bool inside = debug && x >= 4 && x < 14 && y >= 2 && y < 10;
                EXPECT_EQ(bits[y * 20 + x], inside ? 0xFF646464u : 0u) << debug << " at " << x << ", " << y;
            }
        }
    }
}

// The sample content's folder as the current one, and a common skin of the test's own.
class CommonSkinBackground : public ::testing::Test {
protected:
    ~CommonSkinBackground() override {
        destroy_secondary_skin();
        set_secondary_skin_file("");
    }
    void common_skin(const std::string& text) {
        sunvale_test::write_bytes(scratch_.at("common_skin.xml"), text);
        set_secondary_skin_file(scratch_.at("common_skin.xml"));
        create_secondary_skin(nullptr);
    }

    kestrel_test::SampleContentFolder sample_;
    sunvale_test::ScratchFolder scratch_;
    DebugDrawingHost host_;
    ScreenSystem system_{&host_.widgets, nullptr};
};

TEST_F(CommonSkinBackground, TheNamedAnimationIsTheBackground) {
    // Under the data folder, as a file on disk, and as a file on disk without its extension.
    for (const char* path : {"change_screen_effect/animation.a3d", "data/change_screen_effect/animation.a3d",
                             "data/change_screen_effect/animation"}) {
        common_skin(std::string("<root><menu><backgroundA3D-image path=\"") + path + "\"/></menu></root>");
        BasicScreen screen(system_, "root/menu");
        auto& root = dynamic_cast<ScreenControl&>(screen.control());
        ASSERT_TRUE(root.background_animation()->has_animation()) << path;
        EXPECT_EQ(root.background_animation()->play_time(), 1.0f) << path;
        EXPECT_EQ(root.background_image(), nullptr) << path;
    }
}

}  // namespace
}  // namespace quill::kestrel
