// Drawing utilities read back from memory images, screen pictures and captures, and the small helpers.
#include "kestrel/utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include "framework/d3d/d3d_test_host.h"
#include "framework/d3d/rt_image.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/widgets/widget_manager.h"
#include "kestrel/gui/basic_screen.h"
#include "kestrel/gui/control.h"
#include "kestrel/gui/control_impl.h"
#include "kestrel/gui/engine_screen_system.h"
#include "platform/random.h"

namespace quill::kestrel {
namespace {

// A picture whose every pixel tells where it lies: opaque, red x, green y.
std::unique_ptr<Brio::MemoryImage> numbered(int width, int height) {
    // Blue stays 0, and both sides must stay at or below 256 so that a coordinate fits its 8-bit
    // channel.
    auto image = std::make_unique<Brio::MemoryImage>();
    image->Create(width, height);
    uint32_t* bits = image->GetBits();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bits[y * width + x] = 0xFF000000u | (uint32_t(x) << 16) | (uint32_t(y) << 8);
    return image;
}

// Opaque black: blits onto an opaque target copy opaque pixels exactly.
constexpr uint32_t kBlack = 0xFF000000u;
std::unique_ptr<Brio::MemoryImage> blank(int width, int height) {
    auto image = std::make_unique<Brio::MemoryImage>();
    const std::vector<uint32_t> pixels(size_t(width) * size_t(height), kBlack);
    image->SetBits(pixels.data(), width, height, true);
    return image;
}

uint32_t green_of(uint32_t p) { return (p >> 8) & 255; }

uint32_t pixel(Brio::MemoryImage& image, int x, int y) { return image.GetBits()[y * image.GetWidth() + x]; }

TEST(DrawingUtils, ClippedDrawsTakeThePartInsideTheTarget) {
    auto source = numbered(32, 32);
    auto target = blank(32, 32);
    Brio::Graphics g(target.get());
    // Drawn at (-10, -10), the source loses its first ten columns and rows. Target (0, 0) shows
    // source (10, 10), and the last source pixel, 31, lands at 21, so column 22 keeps the
    // background.
    draw_image_clipped(source.get(), &g, -10, -10, Brio::Color::White, 0);
    EXPECT_EQ(pixel(*target, 0, 0), pixel(*source, 10, 10));
    EXPECT_EQ(pixel(*target, 21, 21), pixel(*source, 31, 31));
    EXPECT_EQ(pixel(*target, 22, 0), kBlack);

    // The context's translation and clip apply; nothing is drawn outside the clip.
    auto clipped = blank(32, 32);
    Brio::Graphics cg(clipped.get());
    cg.Translate(4, 4);
    // The clip is given in translated coordinates: 0 to 7 plus the offset of 4 covers target
    // pixels 4 to 11, which makes 12 the first one left alone.
    cg.SetClipRect(0, 0, 8, 8);
    draw_image_clipped(source.get(), &cg, 0, 0, Brio::Color::White, 0);
    EXPECT_EQ(pixel(*clipped, 4, 4), pixel(*source, 0, 0));
    EXPECT_EQ(pixel(*clipped, 11, 11), pixel(*source, 7, 7));
    EXPECT_EQ(pixel(*clipped, 12, 12), kBlack);

    // A missing image or a missing context makes the call do nothing.
    draw_image_clipped(nullptr, &g, 0, 0, Brio::Color::White, 0);
    draw_image_clipped(source.get(), nullptr, 0, 0, Brio::Color::White, 0);
}

TEST(DrawingUtils, OpacityDecidesWhetherAndHowStrongly) {
    auto white = std::make_unique<Brio::MemoryImage>();
    white->Create(2, 2);
    std::fill(white->GetBits(), white->GetBits() + 4, 0xFFFFFFFFu);
    struct Case {
        float opacity;
        int low;
        int high;
    };
    // White over black leaves the opacity itself in the red channel. Values outside 0 to 1 are
    // clamped, and the half-opaque case allows 126 to 129 because blending may round either way.
    for (const Case& c : {Case{0.0f, 0, 0}, Case{-1.0f, 0, 0}, Case{2.5f, 255, 255}, Case{0.5f, 126, 129}}) {
        auto target = blank(2, 2);
        Brio::Graphics g(target.get());
        draw_image_with_alpha(white.get(), &g, 0, 0, c.opacity, 0);
        const int red = int((pixel(*target, 1, 1) >> 16) & 255);
        EXPECT_GE(red, c.low) << c.opacity;
        EXPECT_LE(red, c.high) << c.opacity;
    }
    // Half of 255 is 127.5, which is rounded up to 128.
    EXPECT_EQ(opacity_color(0.5f).mAlpha, 128);
    EXPECT_EQ(opacity_color(3.0f).mAlpha, 255);
    EXPECT_EQ(opacity_color(-3.0f).mAlpha, 0);
}

TEST(DrawingUtils, ScaledDrawsStretchOrFallBackToClipped) {
    auto source = numbered(10, 7);
    auto target = blank(32, 32);
    Brio::Graphics g(target.get());
    // Twice 10 x 7 is 20 x 14, so from (1, 1) the picture covers columns 1 to 20 and rows 1 to 14.
    // The samples sit on its last pixel and just outside two of its corners.
    draw_image_scaled(source.get(), &g, 1, 1, Brio::Color::White, 2.0f, 0);
    EXPECT_NE(pixel(*target, 20, 14), kBlack);
    EXPECT_EQ(pixel(*target, 21, 15), kBlack);
    EXPECT_EQ(pixel(*target, 0, 0), kBlack);

    // Scale 1 is the clipped draw, draw mode included: additive onto grey.
    const std::vector<uint32_t> grey(70, 0xFF202020u);
    auto a = std::make_unique<Brio::MemoryImage>();
    auto b = std::make_unique<Brio::MemoryImage>();
    for (auto* t : {a.get(), b.get()}) t->SetBits(grey.data(), 10, 7, true);
    Brio::Graphics ga(a.get());
    Brio::Graphics gb(b.get());
    draw_image_scaled(source.get(), &ga, 0, 0, Brio::Color::White, 1.0f, 1);
    draw_image_clipped(source.get(), &gb, 0, 0, Brio::Color::White, 1);
    EXPECT_TRUE(std::equal(a->GetBits(), a->GetBits() + 70, b->GetBits()));
    // Source pixel (3, 2) is 0x030200; added to the grey 0x202020 it gives 0x232220. A draw that
    // ignored the mode would leave 0x030200 here.
    EXPECT_EQ(pixel(*a, 3, 2), 0xFF232220u);

    auto untouched = blank(4, 4);
    Brio::Graphics gu(untouched.get());
    // A zero scale or a zero opacity draws nothing at all; the two calls cover one case each.
    draw_image_scaled_with_alpha(source.get(), &gu, 0, 0, 1.0f, 0.0f, 0);
    draw_image_scaled_with_alpha(source.get(), &gu, 0, 0, 0.0f, 1.0f, 0);
    EXPECT_EQ(pixel(*untouched, 0, 0), kBlack);
}

TEST(DrawingUtils, QuadsAndRotationsCoverTheirArea) {
    auto source = std::make_unique<Brio::MemoryImage>();
    source->Create(4, 4);
    std::fill(source->GetBits(), source->GetBits() + 16, 0xFF00FF00u);
    auto target = blank(32, 32);
    Brio::Graphics g(target.get());
    // The corners run clockwise from the top left. The second sample lies in the lower left half,
    // so a quad with one of its two triangles missing would show; the limit of 240 leaves room for
    // filtering.
    draw_image_quad(source.get(), &g, {4, 4}, {28, 4}, {28, 28}, {4, 28}, Brio::Color::White, 0);
    EXPECT_GT(green_of(pixel(*target, 16, 16)), 240u);
    EXPECT_GT(green_of(pixel(*target, 8, 24)), 240u);
    EXPECT_EQ(pixel(*target, 1, 1), kBlack);
    EXPECT_EQ(g.GetDrawMode(), 0) << "the draw mode is restored";

    auto turned = blank(16, 16);
    Brio::Graphics tg(turned.get());
    // The position is the top left corner before turning. A 4 x 4 picture at (6, 6) turns about
    // (8, 8), which stays covered at any angle.
    draw_image_rotated_centered(source.get(), &tg, 6, 6, Brio::Color::White, 0.3f, 0);
    EXPECT_GT(green_of(pixel(*turned, 8, 8)), 240u);
    EXPECT_EQ(pixel(*turned, 0, 0), kBlack);

    // The identity matrix places the source rectangle at its own size.
    auto transformed = blank(16, 16);
    Brio::Graphics xg(transformed.get());
    const float rect[4] = {0, 0, 4, 4};
    // The last row holds the translation, here (5, 5). Pixel (6, 6) is therefore covered, while
    // (10, 10) lies beyond 5 + 4.
    const float identity[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {5, 5, 0, 1}};
    DrawImageTransform3F(&xg, source.get(), rect, identity);
    EXPECT_GT(green_of(pixel(*transformed, 6, 6)), 240u);
    EXPECT_EQ(pixel(*transformed, 10, 10), kBlack);
}

TEST(Utils, FitSizePowersPathsAndRandomValues) {
    math::Dimensions2<int> size{200, 100};
    math::Point2<int> offset;
    // The size is both input and result. The scale is the smaller of 100 / 200 and 100 / 100, so
    // 200 x 100 becomes 100 x 50, and the offset centres it: (100 - 50) / 2 = 25.
    fit_size({100, 100}, size, offset);
    EXPECT_EQ(size.width, 100);
    EXPECT_EQ(size.height, 50);
    EXPECT_EQ(offset, math::Point2<int>(0, 25));
    size = {10, 10};
    // Small sizes are enlarged too: the smaller of 30 / 10 and 20 / 10 is 2, giving 20 x 20 and a
    // side margin of (30 - 20) / 2 = 5.
    fit_size({30, 20}, size, offset);
    EXPECT_EQ(size.width, 20);
    EXPECT_EQ(offset, math::Point2<int>(5, 0));
    size = {0, 10};
    fit_size({30, 20}, size, offset);
    EXPECT_EQ(size.width, 0) << "no area, no aspect: unchanged";
    math::Dimensions2<float> fsize{10, 10};
    math::Point2<float> foffset;
    fit_size({30.0f, 20.0f}, fsize, foffset);
    EXPECT_FLOAT_EQ(fsize.width, 20);
    EXPECT_FLOAT_EQ(foffset.x, 5);

    // Zero becomes 1 and exact powers stay. Above 0x80000000 no larger power fits in 32 bits, so
    // the value is left unchanged.
    for (auto [in, out] : std::vector<std::pair<uint32_t, uint32_t>>{{0, 1},
                                                                     {1, 1},
                                                                     {3, 4},
                                                                     {1024, 1024},
                                                                     {1025, 2048},
                                                                     {0x80000000u, 0x80000000u},
                                                                     {0x80000001u, 0x80000001u}}) {
        uint32_t value = in;
        next_power_of_two(value);
        EXPECT_EQ(value, out) << in;
    }

    EXPECT_EQ(path_folder("data/a/b.png"), "data/a/");
    EXPECT_EQ(path_base_name("data/a/b.png"), "b");
    EXPECT_EQ(path_file_name("data\\a\\b.x.png"), "b.x.png");
    EXPECT_EQ(path_base_name("noext"), "noext");
    EXPECT_EQ(path_folder("file"), "");

    // With the bounds in reverse order the first one is returned.
    EXPECT_EQ(random_between(2, 1), 2);
    platform::srand(1);
    std::set<int> seen;
    for (int i = 0; i < 3000; ++i) {
        const float v = random_between(0, 1);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        // Rounding to hundredths gives 101 possible values, 0 to 100 with both ends. The fixed
        // seed makes it repeatable that 3000 draws reach them all.
        seen.insert(int(v * 100.0f + 0.5f));
    }
    EXPECT_EQ(seen.size(), 101u);
}

// The application's size, its widget manager and, for a 3D display, a software device.
template <class Base>
class PictureHost : public Base {
public:
    PictureHost() : widgets(this) {}
    int32_t GetAppWidth() const override { return 64; }
    int32_t GetAppHeight() const override { return 48; }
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
    // Drawing is in the control's own coordinates, so the fill starts at (0, 0) even for the box
    // placed at (10, 20).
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
        host_.widgets.AddWidget(back_.impl());
    }
    // The widget leaves the manager and the host is uninstalled while the panels and the host,
    // members of the fixture, still exist.
    void TearDown() override {
        host_.widgets.RemoveWidget(back_.impl());
        Brio::ImageHost::SetProcessHost(nullptr);
    }
    void expect_capture() {
        auto target = blank(64, 48);
        capture_screen(*target);
        EXPECT_EQ(pixel(*target, 0, 0), 0xFF0000FFu);
        EXPECT_EQ(pixel(*target, 12, 22), 0xFFFF0000u);
        // The box covers columns 10 to 14 and rows 20 to 24, so (15, 25) is just past its corner
        // and shows the backdrop again.
        EXPECT_EQ(pixel(*target, 15, 25), 0xFF0000FFu);

        Brio::MemoryImage wrong;
        // One column short of the 64-wide screen: the sizes must match exactly, and a smaller
        // target raises instead of being filled in part.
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
    EXPECT_EQ(app(), &host_);
    const std::shared_ptr<Brio::RTImage> display = render_display_image();
    EXPECT_EQ(display->GetWidth(), 64);
    // The 48 rows of the screen are held in an image 64 high, the next power of two. Rows from 48
    // on are not drawn and stay transparent.
    EXPECT_EQ(display->GetHeight(), 64);
    EXPECT_EQ(display->GetPixel(12, 22).PackedARGB(), 0xFFFF0000u);
    EXPECT_EQ(display->GetPixel(0, 50).mAlpha, 0) << "below the game's area";
    expect_capture();
}

TEST_F(ScreenPictures2D, ACaptureCopiesTheWidgetManagersScreenImage) {
    Brio::MemoryImage screen;
    screen.Create(64, 48);
    {
        Brio::Graphics g(&screen);
        host_.widgets.DrawWidgetsTo(&g);
    }
    host_.widgets.screenImage = &screen;
    expect_capture();
    // The manager holds a plain pointer to a local image, so it is cleared before that image goes
    // out of scope. It also sets up the case below.
    host_.widgets.screenImage = nullptr;

    // Without a screen image there is nothing to copy: the target stays as it was.
    auto untouched = blank(64, 48);
    capture_screen(*untouched);
    EXPECT_EQ(pixel(*untouched, 12, 22), kBlack);
}

TEST(ScreenImages, DrawTheRootEvenWhenHidden) {
    Host3D host;
    Brio::ImageHost::SetProcessHost(&host);
    ScreenSystem screens(nullptr, nullptr);
    BasicScreen bare(screens, "", nullptr);
    EXPECT_THROW(bare.control(), std::runtime_error);
    auto owned = std::make_unique<Panel>(0xFF00FF00u);
    // Ownership moves into the screen on the next line; this reference keeps the panel within
    // reach for the settings and checks that follow.
    Panel& root = *owned;
    BasicScreen screen(screens, "", std::move(owned));
    root.set_position({7, 3});
    root.set_dimensions({20, 10});
    root.set_visible(false);

    // This picture takes the root's size, 20 x 10, and puts its corner at (0, 0) whatever its
    // position. The caller owns the returned image. The render image further down keeps the
    // position instead.
    std::unique_ptr<Brio::MemoryImage> picture(create_screen_image(screen));
    ASSERT_EQ(picture->GetWidth(), 20);
    EXPECT_EQ(pixel(*picture, 0, 0), 0xFF00FF00u);
    EXPECT_EQ(pixel(*picture, 19, 9), 0xFF00FF00u);
    EXPECT_FALSE(root.is_visible()) << "its visibility is restored";

    std::unique_ptr<Brio::RTImage> render(create_screen_render_image(screen));
    ASSERT_EQ(render->GetWidth(), 1024);
    EXPECT_TRUE(render->HasTexture());
    EXPECT_EQ(render->GetPixel(0, 0).PackedARGB(), 0u);
    EXPECT_EQ(render->GetPixel(7, 3).PackedARGB(), 0xFF00FF00u) << "drawn at its own position";
    // The host is a local object, so the process-wide pointer to it is cleared before it is
    // destroyed.
    Brio::ImageHost::SetProcessHost(nullptr);
}

}  // namespace
}  // namespace quill::kestrel
