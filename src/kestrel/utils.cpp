// Drawing, picture and path utilities of the engine.
#include "kestrel/utils.h"

#include <algorithm>
#include <cmath>

#include "framework/d3d/rt_image.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/widgets/widget_manager.h"
#include "kestrel/gui/basic_screen.h"
#include "kestrel/gui/control.h"
#include "platform/random.h"
#include "quill/assertion.h"
#include "quill/profile/profiler.h"

namespace quill::kestrel {

namespace {

// The destination of the context, told that this context now draws into it.
Brio::Image* target_of(Brio::Graphics* g) {
    Brio::Image* target = g->mTargetImage;
    if (target) target->SetGraphics(g);
    return target;
}

// A view draws from its parent's pixels.
Brio::Image* source_of(Brio::Image* image, Brio::Rect& src) {
    if (!image->mParent) return image;
    // Shifts the caller's rectangle in place: for a view at (64, 32) in its parent, a source at
    // (0, 0) moves to (64, 32). One level of parent is followed.
    src.mX += image->mParentRect.mX;
    src.mY += image->mParentRect.mY;
    return image->mParent;
}

// Halves round up on both sides of 0: truncating v + 0.5 would put -10 at -9.
int round_half_up(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// White whose alpha carries the opacity, rounded to the nearest step: 0.5 gives 127.5 + 0.5 = 128.
// Nothing is clamped here.
Brio::Color white_with(float opacity) {
    return Brio::Color(255, 255, 255, static_cast<int32_t>(opacity * 255.0f + 0.5f));
}

// Builds a flat screen vertex: z of 0 and rhw of 1 leave no depth and no perspective.
Brio::TriVertex vertex(float x, float y, float u, float v, std::uint32_t color) {
    Brio::TriVertex out(x, y, u, v, color);
    out.z = 0;
    out.rhw = 1;
    out.u2 = out.v2 = 0;
    return out;
}

// Alpha goes in the top byte, then red, green and blue: opaque red is 0xFFFF0000. The masks keep
// each channel out of its neighbour's byte.
std::uint32_t packed(const Brio::Color& c) {
    return (std::uint32_t(c.mAlpha & 255) << 24) | (std::uint32_t(c.mRed & 255) << 16) |
           (std::uint32_t(c.mGreen & 255) << 8) | std::uint32_t(c.mBlue & 255);
}

// Draws the root control into the image, visible for the time of the drawing.
void draw_root(BasicScreen& screen, Brio::MemoryImage& image, bool own_position, bool filtering, bool begin_end) {
    Control& root = screen.control();
    // Remembered so that a hidden screen can be drawn and is hidden again afterwards.
    const bool was_visible = root.is_visible();
    Brio::Graphics g(&image);
    g.SetSmoothBlend(filtering);
    if (begin_end) g.BeginDraw();
    root.set_visible(true);
    // Without own_position the root's place on the screen is ignored and the default point is
    // used.
    const Control::Point at = own_position ? root.position() : Control::Point();
    root.draw_at(g, at.x, at.y);
    root.set_visible(was_visible);
    if (begin_end) g.EndDraw();
}

// Null without an application; callers test the result before drawing.
Brio::WidgetManager* widget_manager() {
    Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    return host ? host->GetWidgetManager() : nullptr;
}

}  // namespace

// Draws at a fractional position: the float offset and coordinates go on unrounded, and the clip
// rectangle is left to BltF. Use draw_image_clipped for whole pixels.
void draw_image_at(Brio::Image* image, Brio::Graphics* g, float x, float y, const Brio::Color& color, int draw_mode) {
    if (!image || !g) return;
    Brio::Image* target = target_of(g);
    Brio::Rect src(0, 0, image->GetWidth(), image->GetHeight());
    Brio::Image* source = source_of(image, src);
    target->BltF(source, g->mOffsetX + x, g->mOffsetY + y, src, g->mClipRect, color, draw_mode);
}

void draw_image_rotated(Brio::Image* image, Brio::Graphics* g, float x, float y, const Brio::Color& color, float angle,
                        float center_x, float center_y, int draw_mode) {
    if (!image || !g) return;
    Brio::Image* target = target_of(g);
    Brio::Rect src(0, 0, image->GetWidth(), image->GetHeight());
    Brio::Image* source = source_of(image, src);
    // The angle changes sign here, so a positive angle turns the opposite way to a positive one
    // given to BltRotated. The centre is measured from the image's top left corner, without the
    // context's offset.
    target->BltRotated(source, g->mOffsetX + x, g->mOffsetY + y, src, g->mClipRect, color, draw_mode, -double(angle),
                       center_x, center_y);
}

void draw_image_rotated_centered(Brio::Image* image, Brio::Graphics* g, float x, float y, const Brio::Color& color,
                                 float angle, int draw_mode) {
    // The image's size is read below, before draw_image_rotated makes its own null test.
    if (!image || !g) return;
    draw_image_rotated(image, g, x, y, color, angle, image->GetWidth() * 0.5f, image->GetHeight() * 0.5f, draw_mode);
}

void draw_image_rotated_with_alpha(Brio::Image* image, Brio::Graphics* g, float x, float y, float opacity, float angle,
                                   float center_x, float center_y, int draw_mode) {
    // Written as a negated comparison so that a NaN opacity draws nothing, just as 0 or less does.
    if (!(opacity > 0.0f)) return;
    draw_image_rotated(image, g, x, y, white_with(std::min(opacity, 1.0f)), angle, center_x, center_y, draw_mode);
}

void draw_image_rotated_centered_with_alpha(Brio::Image* image, Brio::Graphics* g, float x, float y, float opacity,
                                            float angle, int draw_mode) {
    if (!(opacity > 0.0f)) return;
    draw_image_rotated_centered(image, g, x, y, white_with(std::min(opacity, 1.0f)), angle, draw_mode);
}

// Does the clipping itself: it rounds the position, cuts the image's rectangle to the target and
// the clip rectangle, and copies the part that remains without scaling.
void draw_image_clipped(Brio::Image* image, Brio::Graphics* g, int x, int y, const Brio::Color& color, int draw_mode) {
    if (!image || !g) return;
    Brio::Image* target = target_of(g);
    // Offset and position are added before rounding: 10.5 + 3 gives 13.5 and lands on 14. Rounding
    // the offset alone could shift images against each other.
    const int left = round_half_up(double(g->mOffsetX) + x);
    const int top = round_half_up(double(g->mOffsetY) + y);
    const Brio::Rect bounds(0, 0, target->GetWidth(), target->GetHeight());
    const Brio::Rect drawn =
        Brio::Rect(left, top, image->GetWidth(), image->GetHeight()).Intersection(bounds).Intersection(g->mClipRect);
    if (drawn.mWidth <= 0 || drawn.mHeight <= 0) return;
    // The source starts where the visible part does: a 100 wide image at left -20 is drawn from 0
    // with width 80, and its source begins at 20.
    Brio::Rect src(drawn.mX - left, drawn.mY - top, drawn.mWidth, drawn.mHeight);
    // Must follow the trimming, because it adds the parent's offset to the rectangle just
    // computed.
    Brio::Image* source = source_of(image, src);
    target->Blt(source, drawn.mX, drawn.mY, src, color, draw_mode);
}

void draw_image_scaled(Brio::Image* image, Brio::Graphics* g, int x, int y, const Brio::Color& color, float scale,
                       int draw_mode) {
    if (!image || !g || !(scale > 0.0f)) return;
    // At a scale of exactly 1 the image goes through the plain copy and no stretching takes place.
    if (scale == 1.0f) {
        draw_image_clipped(image, g, x, y, color, draw_mode);
        return;
    }
    Brio::Image* target = target_of(g);
    // Only the size is scaled, not the position. A width of 15 at scale 0.5 gives 7.5 and becomes
    // 8.
    const Brio::Rect dest(round_half_up(double(g->mOffsetX) + x), round_half_up(double(g->mOffsetY) + y),
                          round_half_up(double(scale) * image->GetWidth()),
                          round_half_up(double(scale) * image->GetHeight()));
    Brio::Rect src(0, 0, image->GetWidth(), image->GetHeight());
    Brio::Image* source = source_of(image, src);
    // The clip rectangle is passed on here, since cutting the destination would mean cutting the
    // source in proportion to the scale.
    target->BltStretched(source, dest, src, g->mClipRect, color, draw_mode, false);
}

void draw_image_with_alpha(Brio::Image* image, Brio::Graphics* g, int x, int y, float opacity, int draw_mode) {
    if (!(opacity > 0.0f)) return;
    // Without the upper limit an opacity of 1.5 would ask for an alpha of 383, beyond the 255 of a
    // full channel.
    draw_image_clipped(image, g, x, y, white_with(std::min(opacity, 1.0f)), draw_mode);
}

void draw_image_scaled_with_alpha(Brio::Image* image, Brio::Graphics* g, int x, int y, float opacity, float scale,
                                  int draw_mode) {
    if (!(opacity > 0.0f) || !(scale > 0.0f)) return;
    draw_image_scaled(image, g, x, y, white_with(std::min(opacity, 1.0f)), scale, draw_mode);
}

void draw_image_opaque(Brio::Image* image, Brio::Graphics* g, int x, int y) {
    draw_image_with_alpha(image, g, x, y, 1.0f, 0);
}

void draw_image_quad(Brio::Image* image, Brio::Graphics* g, const math::Point2<float>& p1,
                     const math::Point2<float>& p2, const math::Point2<float>& p3, const math::Point2<float>& p4,
                     const Brio::Color& color, int draw_mode) {
    if (!image || !g) return;
    const std::uint32_t c = packed(color);
    // The corners go round the image: p1 top left, p2 top right, p3 bottom right, p4 bottom left.
    // The two triangles share the diagonal from p1 to p3, and texture coordinates from 0 to 1
    // cover the whole image. The points are used as given, without adding the context's offset
    // here.
    const Brio::TriVertex vertices[6] = {
        vertex(p1.x, p1.y, 0, 0, c), vertex(p2.x, p2.y, 1, 0, c), vertex(p3.x, p3.y, 1, 1, c),
        vertex(p1.x, p1.y, 0, 0, c), vertex(p4.x, p4.y, 0, 1, c), vertex(p3.x, p3.y, 1, 1, c),
    };
    // The draw mode belongs to the context, so the caller's mode is put back after the triangles
    // are drawn.
    const int saved = g->GetDrawMode();
    g->SetDrawMode(draw_mode);
    g->DrawTrianglesTex(image, vertices, 2);
    g->SetDrawMode(saved);
}

void draw_image_quad_with_alpha(Brio::Image* image, Brio::Graphics* g, const math::Point2<float>& p1,
                                const math::Point2<float>& p2, const math::Point2<float>& p3,
                                const math::Point2<float>& p4, float opacity, int draw_mode) {
    draw_image_quad(image, g, p1, p2, p3, p4, white_with(opacity), draw_mode);
}

void DrawImageTransform3F(Brio::Graphics* g, Brio::Image* image, const float source[4], const float m[4][4]) {
    if (!image || !g) return;
    ProfileScope scope("DrawImageTransform3F");
    // The source array holds x, y, width and height in pixels of the image.
    const float w = source[2];
    const float h = source[3];
    const float iw = static_cast<float>(image->GetWidth());
    const float ih = static_cast<float>(image->GetHeight());
    // The texture coordinates below divide by these sizes, so an image without area is left out.
    if (!(iw > 0) || !(ih > 0)) return;
    // Pixels become fractions of the image: x 64 with width 32 in a 256 wide image runs from 0.25
    // to 0.375.
    const float ul = source[0] / iw;
    const float ur = (source[0] + w) / iw;
    const float vt = source[1] / ih;
    const float vb = (source[1] + h) / ih;
    const auto place = [&](float px, float py, float u, float v) {
        // The point is a row vector multiplied by the matrix, so row 3 holds the translation.
        // Points run from (0, 0) to (w, h): the source's x and y choose the pixels but do not move
        // the picture.
        const float x = px * m[0][0] + py * m[1][0] + m[3][0];
        const float y = px * m[0][1] + py * m[1][1] + m[3][1];
        // Half a pixel is taken off so that texels fall on pixel centres under Direct3D 9
        // rasterization rules.
        return vertex(x - 0.5f, y - 0.5f, u, v, 0);
    };
    const Brio::TriVertex vertices[6] = {
        place(0, 0, ul, vt), place(w, 0, ur, vt), place(0, h, ul, vb),
        place(w, h, ur, vb), place(0, h, ul, vb), place(w, 0, ur, vt),
    };
    g->DrawTrianglesTex(image, vertices, 2);
}

// Accepts any opacity outside the range: 1.7 gives alpha 255 and -0.2 gives alpha 0.
Brio::Color opacity_color(float opacity) { return white_with(std::clamp(opacity, 0.0f, 1.0f)); }

// Draws a screen into a new memory image of its root control's size. The caller owns the returned
// pointer; until the release at the end, the unique_ptr frees the image if creating or drawing
// throws.
Brio::MemoryImage* create_screen_image(BasicScreen& screen) {
    ProfileScope scope("create_screen_image");
    const math::Dimensions2<int> size = screen.root_control_size();
    auto image = std::make_unique<Brio::MemoryImage>(app());
    image->Create(size.width, size.height);
    image->Clear();
    draw_root(screen, *image, false, false, false);
    return image.release();
}

// The render target counterpart: a fixed 1024 by 1024 image, with the root at its own position,
// smooth blending, and the drawing set between BeginDraw and EndDraw. The caller owns the result.
Brio::RTImage* create_screen_render_image(BasicScreen& screen) {
    ProfileScope scope("create_screen_image");
    auto image = std::make_unique<Brio::RTImage>(app());
    image->Create(1024, 1024);
    image->Clear();
    draw_root(screen, *image, true, true, true);
    return image.release();
}

std::shared_ptr<Brio::RTImage> render_display_image() {
    Brio::ImageHost* host = app();
    // A negative size is raised to 0 first, as the cast would otherwise turn it into a huge
    // unsigned number.
    std::uint32_t width = host ? static_cast<std::uint32_t>(std::max(host->GetAppWidth(), 0)) : 0;
    std::uint32_t height = host ? static_cast<std::uint32_t>(std::max(host->GetAppHeight(), 0)) : 0;
    // The real size is kept before the calls below change width and height in place: 800 by 600
    // becomes a 1024 by 1024 image.
    const int app_width = static_cast<int>(width);
    const int app_height = static_cast<int>(height);
    next_power_of_two(width);
    next_power_of_two(height);
    auto image = std::make_shared<Brio::RTImage>(host);
    image->Create(static_cast<int32_t>(width), static_cast<int32_t>(height));
    if (Brio::WidgetManager* widgets = widget_manager()) {
        Brio::Graphics g(image.get());
        g.BeginDraw();
        // The viewport holds the drawing to the application's size, so the widgets are not
        // stretched over the enlarged image. The rest of the image lies to the right and below.
        image->SetViewport(0, 0, app_width, app_height, 0.0f, 1.0f);
        widgets->DrawWidgetsTo(&g);
        g.EndDraw();
    }
    return image;
}

void capture_screen(Brio::MemoryImage& target) {
    ProfileScope scope("capture_screen");
    Brio::ImageHost* host = app();
    const int width = host ? host->GetAppWidth() : 0;
    const int height = host ? host->GetAppHeight() : 0;
    // The target must already have the application's exact size. The test comes before any
    // drawing, so a refused target is left untouched.
    if (target.GetWidth() != width || target.GetHeight() != height)
        raise_runtime_error({"src\\quill\\kestrel\\utils", __LINE__, "quill::kestrel::capture_screen"},
                            "Attempt to capture the screen in the invalid size of the image");
    if (!host->GetD3DInterface()) {
        // A 2D display presents the widget manager's screen image: that is its draw surface.
        Brio::WidgetManager* widgets = widget_manager();
        Brio::MemoryImage* surface = widgets ? widgets->screenImage : nullptr;
        // Without a surface or its pixels the target simply keeps what it held.
        if (!surface || !surface->GetBits()) return;
        ProfileScope draw("g.DrawImage(&dd_image, 0, 0)");
        Brio::Graphics g(&target);
        g.DrawImage(surface, 0, 0);
        return;
    }
    // This picture can be larger than the target because of its power of two sizes. Drawn at (0,
    // 0), its top left part fills the target and the padding falls outside.
    const std::shared_ptr<Brio::RTImage> picture = render_display_image();
    picture->GetBits();  // brings the device's pixels into memory before the copy
    Brio::MemoryImage copy(*picture);
    if (!copy.GetBits()) return;
    ProfileScope draw("g.DrawImage(&dd_image, 0, 0)");
    Brio::Graphics g(&target);
    g.DrawImage(&copy, 0, 0);
}

// Scales the size, up or down, to the largest that fits the box with its aspect kept, and gives
// the offset that centres it. Box 100 by 50 with size 40 by 40 has ratios 2.5 and 1.25; the
// smaller one gives 50 by 50 at offset (25, 0).
void fit_size(const math::Dimensions2<int>& box, math::Dimensions2<int>& size, math::Point2<int>& offset) {
    // A size without area has no aspect to keep: it stays, centred.
    if (size.width <= 0 || size.height <= 0) {
        offset = math::Point2<int>((box.width - size.width) / 2, (box.height - size.height) / 2);
        return;
    }
    const float sx = static_cast<float>(box.width) / static_cast<float>(size.width);
    const float sy = static_cast<float>(box.height) / static_cast<float>(size.height);
    // The smaller ratio is the one under which both sides fit; the larger would push one side out
    // of the box.
    const float s = sy < sx ? sy : sx;
    size.width = static_cast<int>(size.width * s + 0.5f);
    size.height = static_cast<int>(size.height * s + 0.5f);
    offset = math::Point2<int>((box.width - size.width) / 2, (box.height - size.height) / 2);
}

// The same fit without rounding, so fractions stay in the size and the offset.
void fit_size(const math::Dimensions2<float>& box, math::Dimensions2<float>& size, math::Point2<float>& offset) {
    // The negated tests also catch NaN, which would otherwise spread into the ratios.
    if (!(size.width > 0) || !(size.height > 0)) {
        offset = math::Point2<float>((box.width - size.width) * 0.5f, (box.height - size.height) * 0.5f);
        return;
    }
    const float sx = box.width / size.width;
    const float sy = box.height / size.height;
    const float s = sy < sx ? sy : sx;
    size.width *= s;
    size.height *= s;
    offset = math::Point2<float>((box.width - size.width) * 0.5f, (box.height - size.height) * 0.5f);
}

// Picks one of 101 evenly spaced values with both ends included: between 2 and 4, a remainder of
// 50 gives 3. An empty or reversed range answers a and draws no random number.
float random_between(float a, float b) {
    if (!(b > a)) return a;
    return a + (b - a) * (static_cast<float>(platform::rand() % 101) / 100.0f);
}

// Raises the value in place to the next power of two: 5 becomes 8, 8 stays 8, and 0 becomes 1.
void next_power_of_two(std::uint32_t& value) {
    // Above 2^31 no 32-bit power is large enough: p would shift out to 0 and the loop would not
    // end. Such values stay as they are.
    if (value > (1u << 31)) return;
    std::uint32_t p = 1;
    while (p < value) p <<= 1;
    value = p;
}

// A path that ends in a separator has an empty file name.
std::string path_file_name(const std::string& path) {
    const std::size_t sep = path.find_last_of("/\\");
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

// Taking the file name first keeps dots in folders out of the search: "a.b/c" gives "c". A name
// such as ".cfg" gives an empty text.
std::string path_base_name(const std::string& path) {
    const std::string name = path_file_name(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The separator stays at the end, so the folder followed by the file name gives the path again.
std::string path_folder(const std::string& path) {
    const std::size_t sep = path.find_last_of("/\\");
    return sep == std::string::npos ? std::string() : path.substr(0, sep + 1);
}

// Null while no application exists, so callers that can run without one must test it.
Brio::ImageHost* app() { return Brio::ImageHost::GetProcessHost(); }

// Without an application the offset keeps its default value.
math::Point2<int> view_offset() {
    math::Point2<int> offset;
    if (Brio::ImageHost* host = app()) host->GetViewOffset(offset.x, offset.y);
    return offset;
}

}  // namespace quill::kestrel
