// Screen pictures and captures of the display.
#include "kestrel/gui/screens/screen_pictures.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "../../graphics/drawing_fixtures.h"
#include "framework/d3d/d3d_test_host.h"
#include "framework/d3d/rt_image.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/widgets/widget_manager.h"
#include "kestrel/graphics/app_view.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/screens/basic_screen.h"
#include "kestrel/gui/screens/engine_screen_system.h"

namespace quill::kestrel {
namespace {

// The application's size, its widget manager and, for a 3D display, a software device.
template <class Base>
class PictureHost : public Base {
public:
    PictureHost() : widgets(this) {}
    int32_t GetAppWidth() const override { return 64; }
    int32_t GetAppHeight() const override { return 48; }
    // Two different values, so that a mix-up of x and y would show.
    void GetViewOffset(int32_t& x, int32_t& y) const override {
        x = 3;
        y = 4;
    }
    Brio::WidgetManager* GetWidgetManager() override { return &widgets; }
    Brio::WidgetManager widgets;
};
using Host2D = PictureHost<Brio::ImageHost>;
using Host3D = PictureHost<Brio::test::D3DTestHost>;

// A control that fills itself with one colour.
class Panel : public Control {
public:
    explicit Panel(uint32_t colour) : colour_(colour) {}
    // Fills from (0, 0) and leaves the placing to the caller: the graphics arrives already shifted
    // to the control's position, which is how the box ends up at (10, 20).
    void on_draw(Brio::Graphics& g) override {
        g.SetColor(Brio::Color(colour_));
        g.FillRect(0, 0, dimensions().width, dimensions().height);
    }

private:
    uint32_t colour_;
};

// A blue backdrop with a red 5 x 5 box at (10, 20) in the widget manager.
template <class Host>
class ScreenPictures : public ::testing::Test {
protected:
    void SetUp() override {
        Brio::ImageHost::SetProcessHost(&host_);
        back_.set_dimensions({64, 48});
        box_.set_position({10, 20});
        box_.set_dimensions({5, 5});
        back_.add_child(&box_);
        // Only the backdrop is registered; the box is drawn as its child.
        host_.widgets.AddWidget(back_.impl());
    }
    void TearDown() override {
        // The panels are declared after the host and so die before it. The widget manager has to
        // let go of the backdrop while it still exists.
        host_.widgets.RemoveWidget(back_.impl());
        Brio::ImageHost::SetProcessHost(nullptr);
    }
    // Shared by the 2D and 3D fixtures, so both ways of capturing must give the same picture. The
    // box covers x 10 to 14 and y 20 to 24: (12, 22) lies inside it, and (15, 25) is the first
    // pixel past its corner.
    void expect_capture() {
        auto target = drawing_test::blank(64, 48);
        capture_screen(*target);
        EXPECT_EQ(drawing_test::pixel(*target, 0, 0), 0xFF0000FFu);
        EXPECT_EQ(drawing_test::pixel(*target, 12, 22), 0xFFFF0000u);
        EXPECT_EQ(drawing_test::pixel(*target, 15, 25), 0xFF0000FFu);

        Brio::MemoryImage wrong;
        // One column short of the application's 64 is enough to be refused; the target is neither
        // scaled nor cropped.
        wrong.Create(63, 48);
        try {
            capture_screen(wrong);
            FAIL() << "a wrong size raises";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Attempt to capture the screen in the invalid size of the image");
        }
    }
    Host host_;
    Panel back_{0xFF0000FFu};
    Panel box_{0xFFFF0000u};
};

using ScreenPictures3D = ScreenPictures<Host3D>;
using ScreenPictures2D = ScreenPictures<Host2D>;

TEST_F(ScreenPictures3D, ACaptureReadsBackWhatTheWidgetsDraw) {
    ASSERT_TRUE(host_.ok);
    EXPECT_EQ(view_offset(), math::Point2<int>(3, 4));
    // The image is 64 high for a 48 high application, so rows 48 to 63 belong to no widget. Row 50
    // samples them and must stay transparent.
    const std::shared_ptr<Brio::RTImage> display = render_display_image();
    EXPECT_EQ(display->GetWidth(), 64);
    EXPECT_EQ(display->GetHeight(), 64);
    EXPECT_EQ(display->GetPixel(12, 22).PackedARGB(), 0xFFFF0000u);
    EXPECT_EQ(display->GetPixel(0, 50).mAlpha, 0) << "below the game's area";
    expect_capture();
}

TEST_F(ScreenPictures2D, ACaptureCopiesTheWidgetManagersScreenImage) {
    Brio::MemoryImage screen;
    screen.Create(64, 48);
    {
        // The 2D path reads a finished picture, so the widgets are drawn into it by hand first.
        Brio::Graphics g(&screen);
        host_.widgets.DrawWidgetsTo(&g);
    }
    // The manager gets a plain pointer to a local image, so it is set back to null before the test
    // ends.
    host_.widgets.screenImage = &screen;
    expect_capture();
    host_.widgets.screenImage = nullptr;

    // Without a screen image there is nothing to copy: the target stays as it was.
    auto untouched = drawing_test::blank(64, 48);
    capture_screen(*untouched);
    EXPECT_EQ(drawing_test::pixel(*untouched, 12, 22), drawing_test::kBlack);
}

TEST(ScreenImages, DrawTheRootEvenWhenHidden) {
    Host3D host;
    Brio::ImageHost::SetProcessHost(&host);
    ScreenSystem screens(nullptr, nullptr);
    BasicScreen bare(screens, "", nullptr);
    // A screen made with a null root can be constructed; it raises only when its control is asked
    // for.
    EXPECT_THROW(bare.control(), std::runtime_error);
    auto owned = std::make_unique<Panel>(0xFF00FF00u);
    // Ownership moves into the screen two lines below, so this reference is valid only as long as
    // the screen lives.
    Panel& root = *owned;
    BasicScreen screen(screens, "", std::move(owned));
    root.set_position({7, 3});
    root.set_dimensions({20, 10});
    root.set_visible(false);

    // This picture has the root's own size, 20 by 10, and leaves out its position: the pixel at
    // (0, 0) is already filled. The caller owns the returned image.
    std::unique_ptr<Brio::MemoryImage> picture(create_screen_image(screen));
    ASSERT_EQ(picture->GetWidth(), 20);
    EXPECT_EQ(drawing_test::pixel(*picture, 0, 0), 0xFF00FF00u);
    EXPECT_EQ(drawing_test::pixel(*picture, 19, 9), 0xFF00FF00u);
    EXPECT_FALSE(root.is_visible()) << "its visibility is restored";

    std::unique_ptr<Brio::RTImage> render(create_screen_render_image(screen));
    // Unlike the picture above, the render image is not cut to the root's 20 columns. The root
    // stands at (7, 3) in it and (0, 0) stays empty.
    ASSERT_EQ(render->GetWidth(), 1024);
    EXPECT_TRUE(render->HasTexture());
    EXPECT_EQ(render->GetPixel(0, 0).PackedARGB(), 0u);
    EXPECT_EQ(render->GetPixel(7, 3).PackedARGB(), 0xFF00FF00u) << "drawn at its own position";
    // The host is a local, so the process-wide pointer is cleared before it goes out of scope.
    Brio::ImageHost::SetProcessHost(nullptr);
}

}  // namespace
}  // namespace quill::kestrel
