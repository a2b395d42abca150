// Pictures of screens and of the display.
#include "kestrel/gui/screens/screen_pictures.h"

#include <algorithm>
#include <memory>

#include "framework/d3d/rt_image.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/widgets/widget_manager.h"
#include "kestrel/graphics/app_view.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/screens/basic_screen.h"
#include "kestrel/math/sizes.h"
#include "quill/assertion.h"
#include "quill/profile/profiler.h"

namespace quill::kestrel {

namespace {

// Draws the root control into the image, visible for the time of the drawing.
void draw_root(BasicScreen& screen, Brio::MemoryImage& image, bool own_position, bool filtering, bool begin_end) {
    Control& root = screen.control();
    // The flag is remembered and put back after the drawing, so a hidden screen can be pictured
    // without staying visible.
    const bool was_visible = root.is_visible();
    Brio::Graphics g(&image);
    g.SetSmoothBlend(filtering);
    if (begin_end) g.BeginDraw();
    root.set_visible(true);
    // Without own_position the root goes to the default point, so its top left corner meets the
    // image's.
    const Control::Point at = own_position ? root.position() : Control::Point();
    root.draw_at(g, at.x, at.y);
    root.set_visible(was_visible);
    if (begin_end) g.EndDraw();
}

// Null when the process has no image host, so callers must test the result.
Brio::WidgetManager* widget_manager() {
    Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    return host ? host->GetWidgetManager() : nullptr;
}

}  // namespace

Brio::MemoryImage* create_screen_image(BasicScreen& screen) {
    ProfileScope scope("create_screen_image");
    const math::Dimensions2<int> size = screen.root_control_size();
    // Held by a unique_ptr until release() hands it to the caller, so an exception in the drawing
    // does not leak the image.
    auto image = std::make_unique<Brio::MemoryImage>(Brio::ImageHost::GetProcessHost());
    image->Create(size.width, size.height);
    image->Clear();
    draw_root(screen, *image, false, false, false);
    return image.release();
}

Brio::RTImage* create_screen_render_image(BasicScreen& screen) {
    ProfileScope scope("create_screen_image");
    auto image = std::make_unique<Brio::RTImage>(Brio::ImageHost::GetProcessHost());
    image->Create(1024, 1024);
    image->Clear();
    // Unlike create_screen_image, this draws between BeginDraw and EndDraw, with smooth blending
    // on and at the root's own position.
    draw_root(screen, *image, true, true, true);
    return image.release();
}

std::shared_ptr<Brio::RTImage> render_display_image() {
    Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    // A negative size is raised to 0 before the cast, since -1 would otherwise become 4294967295
    // as an unsigned number.
    std::uint32_t width = host ? static_cast<std::uint32_t>(std::max(host->GetAppWidth(), 0)) : 0;
    std::uint32_t height = host ? static_cast<std::uint32_t>(std::max(host->GetAppHeight(), 0)) : 0;
    // The game's size is kept here because the rounding below overwrites width and height in
    // place; the viewport still needs the unrounded values.
    const int app_width = static_cast<int>(width);
    const int app_height = static_cast<int>(height);
    next_power_of_two(width);
    next_power_of_two(height);
    auto image = std::make_shared<Brio::RTImage>(host);
    image->Create(static_cast<int32_t>(width), static_cast<int32_t>(height));
    if (Brio::WidgetManager* widgets = widget_manager()) {
        Brio::Graphics g(image.get());
        g.BeginDraw();
        // Limits the drawing to the game's size. For a game of 800 x 600 the target is 1024 x
        // 1024, and the widgets fill only its top left 800 x 600.
        image->SetViewport(0, 0, app_width, app_height, 0.0f, 1.0f);
        widgets->DrawWidgetsTo(&g);
        g.EndDraw();
    }
    return image;
}

void capture_screen(Brio::MemoryImage& target) {
    ProfileScope scope("capture_screen");
    Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    const int width = host ? host->GetAppWidth() : 0;
    const int height = host ? host->GetAppHeight() : 0;
    if (target.GetWidth() != width || target.GetHeight() != height)
        raise_runtime_error({"src\\quill\\kestrel\\utils", __LINE__, "quill::kestrel::capture_screen"},
                            "Attempt to capture the screen in the invalid size of the image");
    if (!host->GetD3DInterface()) {
        // A 2D display presents the widget manager's screen image: that is its draw surface.
        Brio::WidgetManager* widgets = widget_manager();
        Brio::MemoryImage* surface = widgets ? widgets->screenImage : nullptr;
        // With no surface or no pixels the target keeps its former contents and nothing is raised.
        if (!surface || !surface->GetBits()) return;
        ProfileScope draw("g.DrawImage(&dd_image, 0, 0)");
        Brio::Graphics g(&target);
        g.DrawImage(surface, 0, 0);
        return;
    }
    const std::shared_ptr<Brio::RTImage> picture = render_display_image();
    picture->GetBits();  // brings the device's pixels into memory before the copy
    Brio::MemoryImage copy(*picture);
    if (!copy.GetBits()) return;
    ProfileScope draw("g.DrawImage(&dd_image, 0, 0)");
    Brio::Graphics g(&target);
    // The picture may be larger than the target, such as 1024 x 1024 against 800 x 600. Drawn at
    // (0, 0), its padding falls beyond the right and bottom edges.
    g.DrawImage(&copy, 0, 0);
}

}  // namespace quill::kestrel
