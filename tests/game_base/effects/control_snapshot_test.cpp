// Snapshots of controls into memory images and render targets, read back pixel by pixel.
#include <gtest/gtest.h>

#include "framework/d3d/d3d_test_host.h"
#include "framework/d3d/rt_image.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/widgets/widget_manager.h"
#include "game_base/effects/image_effects.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/controls/control_impl.h"

namespace fx = quill::kestrel_game;

namespace {

// Offers its own widget manager through the host interface, so tests can compare a control's
// manager with a known address.
class SnapshotHost : public Brio::test::D3DTestHost {
public:
    SnapshotHost() : widgets(this) {}
    Brio::WidgetManager* GetWidgetManager() override { return &widgets; }
    Brio::WidgetManager widgets;
};

// Fills itself with one colour and notes whether its widget had a manager while it drew.
class SnapshotPanel : public quill::kestrel::Control {
public:
    explicit SnapshotPanel(uint32_t colour) : colour_(colour) {}
    void on_draw(Brio::Graphics& g) override {
        // The manager is noted during the drawing because the tests expect it to be null again
        // once the snapshot returns.
        had_manager = impl()->manager != nullptr;
        g.SetColor(Brio::Color(colour_));
        // The fill starts at (0, 0) in the control's own coordinates, so the position set in the
        // fixture must not show up in the pixels.
        g.FillRect(0, 0, dimensions().width, dimensions().height);
    }
    bool had_manager = false;

private:
    uint32_t colour_;
};

class ControlSnapshot : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host_.ok);
        // The fixture's host becomes the process-wide one before any snapshot is taken. TearDown
        // clears it again, since the host is destroyed together with the fixture.
        Brio::ImageHost::SetProcessHost(&host_);
        root_.set_position({30, 40});  // a snapshot ignores where the control stands
        root_.set_dimensions({20, 10});
        // The child covers columns 5 to 8 and rows 2 to 4 of the parent, which makes (9, 2) the
        // first parent pixel to its right.
        child_.set_position({5, 2});
        child_.set_dimensions({4, 3});
        root_.add_child(&child_);
    }
    void TearDown() override { Brio::ImageHost::SetProcessHost(nullptr); }

    SnapshotHost host_;
    SnapshotPanel root_{0xFF0000FFu};
    SnapshotPanel child_{0xFFFF0000u};
};

TEST_F(ControlSnapshot, MemoryImageHoldsTheControlAndChildren) {
    auto image = fx::render_control_to_image(root_);
    ASSERT_EQ(image->GetWidth(), 20);
    ASSERT_EQ(image->GetHeight(), 10);
    EXPECT_EQ(image->GetPixel(0, 0).PackedARGB(), 0xFF0000FFu);
    EXPECT_EQ(image->GetPixel(19, 9).PackedARGB(), 0xFF0000FFu);
    EXPECT_EQ(image->GetPixel(5, 2).PackedARGB(), 0xFFFF0000u);
    EXPECT_EQ(image->GetPixel(9, 2).PackedARGB(), 0xFF0000FFu);
    // The manager is lent to the whole tree for the drawing only.
    EXPECT_TRUE(root_.had_manager);
    EXPECT_TRUE(child_.had_manager);
    EXPECT_EQ(root_.impl()->manager, nullptr);
    EXPECT_EQ(child_.impl()->manager, nullptr);
}

// The 20 x 10 control gets a 32 x 16 target, each side raised to the next power of two. Columns
// from 20 and rows from 10 stay transparent.
TEST_F(ControlSnapshot, RenderTargetIsPowerOfTwoAndReadsBack) {
    auto target = fx::render_control_to_target(root_);
    ASSERT_EQ(target->GetWidth(), 32);
    ASSERT_EQ(target->GetHeight(), 16);
    EXPECT_TRUE(target->HasTexture());
    EXPECT_EQ(target->GetPixel(0, 0).PackedARGB(), 0xFF0000FFu);
    EXPECT_EQ(target->GetPixel(6, 3).PackedARGB(), 0xFFFF0000u);
    EXPECT_EQ(target->GetPixel(25, 5).mAlpha, 0) << "beyond the control";
    EXPECT_EQ(root_.impl()->manager, nullptr);
}

// A manager that was set before the snapshot must survive it, so the snapshot may only take back
// one it lent itself.
TEST_F(ControlSnapshot, AManagerAlreadySetStays) {
    host_.widgets.AddWidget(root_.impl());
    ASSERT_EQ(root_.impl()->manager, &host_.widgets);
    fx::render_control_to_image(root_);
    EXPECT_EQ(root_.impl()->manager, &host_.widgets);
    // The control is taken out before the fixture ends, because root_ is destroyed before the host
    // and its manager, which would otherwise still list it.
    host_.widgets.RemoveWidget(root_.impl());
}

}  // namespace
