// The screen control's debug fill: with the application's debug drawing on, its area is grey.
#include "kestrel/gui/screens/screen_control.h"

#include <gtest/gtest.h>

#include "framework/graphics/color.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/widgets/widget_manager.h"
#include "kestrel/gui/screens/basic_screen.h"
#include "kestrel/gui/screens/engine_screen_system.h"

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

}  // namespace
}  // namespace quill::kestrel
