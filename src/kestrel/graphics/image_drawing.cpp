// Drawing with opacity, scale, rotation, quads and 4 x 4 transforms.
#include "kestrel/graphics/image_drawing.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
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
    // An image without a parent owns its pixels, so src already fits it and stays as it is.
    if (!image->mParent) return image;
    // Changes the caller's src in place: with a parent rectangle starting at (32, 16), src (4, 4,
    // w, h) becomes (36, 20, w, h). Callers therefore finish src in the image's own coordinates
    // first. One level of parent is followed.
    src.mX += image->mParentRect.mX;
    src.mY += image->mParentRect.mY;
    return image->mParent;
}

// Halves round up on both sides of 0: truncating v + 0.5 would put -10 at -9.
int round_half_up(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// The cast truncates, so the added 0.5 rounds to nearest: opacity 0.5 gives 127.5 + 0.5 = 128. The
// opacity is not clamped here.
Brio::Color white_with(float opacity) {
    return Brio::Color(255, 255, 255, static_cast<int32_t>(opacity * 255.0f + 0.5f));
}

// Builds a flat vertex in screen space: depth 0 and rhw 1 leave the texture without perspective,
// and the second texture coordinates are zeroed.
Brio::TriVertex vertex(float x, float y, float u, float v, std::uint32_t color) {
    Brio::TriVertex out(x, y, u, v, color);
    out.z = 0;
    out.rhw = 1;
    out.u2 = out.v2 = 0;
    return out;
}

// Packs as 0xAARRGGBB, so white with alpha 128 gives 0x80FFFFFF. The masks keep a channel above
// 255 from spilling into its neighbour.
std::uint32_t packed(const Brio::Color& c) {
    return (std::uint32_t(c.mAlpha & 255) << 24) | (std::uint32_t(c.mRed & 255) << 16) |
           (std::uint32_t(c.mGreen & 255) << 8) | std::uint32_t(c.mBlue & 255);
}

}  // namespace

void draw_image_at(Brio::Image* image, Brio::Graphics* g, float x, float y, const Brio::Color& color, int draw_mode) {
    if (!image || !g) return;
    Brio::Image* target = target_of(g);
    Brio::Rect src(0, 0, image->GetWidth(), image->GetHeight());
    Brio::Image* source = source_of(image, src);
    // The position stays a float, so its fraction reaches BltF unrounded.
    target->BltF(source, g->mOffsetX + x, g->mOffsetY + y, src, g->mClipRect, color, draw_mode);
}

void draw_image_rotated(Brio::Image* image, Brio::Graphics* g, float x, float y, const Brio::Color& color, float angle,
                        float center_x, float center_y, int draw_mode) {
    if (!image || !g) return;
    Brio::Image* target = target_of(g);
    Brio::Rect src(0, 0, image->GetWidth(), image->GetHeight());
    Brio::Image* source = source_of(image, src);
    // The centre is relative to the image itself, so it is not shifted by the parent's offset as
    // src is.
    target->BltRotated(source, g->mOffsetX + x, g->mOffsetY + y, src, g->mClipRect, color, draw_mode, -double(angle),
                       center_x, center_y);
}

void draw_image_rotated_centered(Brio::Image* image, Brio::Graphics* g, float x, float y, const Brio::Color& color,
                                 float angle, int draw_mode) {
    // Tested here as well because the centre is computed from the image before draw_image_rotated
    // makes its own test.
    if (!image || !g) return;
    draw_image_rotated(image, g, x, y, color, angle, image->GetWidth() * 0.5f, image->GetHeight() * 0.5f, draw_mode);
}

void draw_image_rotated_with_alpha(Brio::Image* image, Brio::Graphics* g, float x, float y, float opacity, float angle,
                                   float center_x, float center_y, int draw_mode) {
    // The negated comparison also turns away NaN, which opacity <= 0 would let through.
    if (!(opacity > 0.0f)) return;
    // Capped because an opacity of 1.5 would give alpha 383, past the 255 a channel holds.
    draw_image_rotated(image, g, x, y, white_with(std::min(opacity, 1.0f)), angle, center_x, center_y, draw_mode);
}

void draw_image_rotated_centered_with_alpha(Brio::Image* image, Brio::Graphics* g, float x, float y, float opacity,
                                            float angle, int draw_mode) {
    if (!(opacity > 0.0f)) return;
    draw_image_rotated_centered(image, g, x, y, white_with(std::min(opacity, 1.0f)), angle, draw_mode);
}

void draw_image_clipped(Brio::Image* image, Brio::Graphics* g, int x, int y, const Brio::Color& color, int draw_mode) {
    if (!image || !g) return;
    Brio::Image* target = target_of(g);
    const int left = round_half_up(double(g->mOffsetX) + x);
    const int top = round_half_up(double(g->mOffsetY) + y);
    const Brio::Rect bounds(0, 0, target->GetWidth(), target->GetHeight());
    // Cut by hand against the target and the clip rectangle, since the Blt below is given no clip
    // rectangle.
    const Brio::Rect drawn =
        Brio::Rect(left, top, image->GetWidth(), image->GetHeight()).Intersection(bounds).Intersection(g->mClipRect);
    if (drawn.mWidth <= 0 || drawn.mHeight <= 0) return;
    // Skips what was cut off at the left and top: an image 50 wide at left -10 is drawn at 0 from
    // source column 10, 40 wide.
    Brio::Rect src(drawn.mX - left, drawn.mY - top, drawn.mWidth, drawn.mHeight);
    Brio::Image* source = source_of(image, src);
    target->Blt(source, drawn.mX, drawn.mY, src, color, draw_mode);
}

void draw_image_scaled(Brio::Image* image, Brio::Graphics* g, int x, int y, const Brio::Color& color, float scale,
                       int draw_mode) {
    if (!image || !g || !(scale > 0.0f)) return;
    if (scale == 1.0f) {
        draw_image_clipped(image, g, x, y, color, draw_mode);
        return;
    }
    Brio::Image* target = target_of(g);
    // Position and size are rounded separately; a width of 5 at scale 0.5 is 2.5 and becomes 3.
    const Brio::Rect dest(round_half_up(double(g->mOffsetX) + x), round_half_up(double(g->mOffsetY) + y),
                          round_half_up(double(scale) * image->GetWidth()),
                          round_half_up(double(scale) * image->GetHeight()));
    Brio::Rect src(0, 0, image->GetWidth(), image->GetHeight());
    Brio::Image* source = source_of(image, src);
    // Clipping is left to BltStretched: cutting dest here without cutting src to match would
    // change the scale.
    target->BltStretched(source, dest, src, g->mClipRect, color, draw_mode, false);
}

void draw_image_with_alpha(Brio::Image* image, Brio::Graphics* g, int x, int y, float opacity, int draw_mode) {
    if (!(opacity > 0.0f)) return;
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
    // Both triangles run from p1 to p3, one by way of p2 and the other by way of p4; the texture
    // coordinates 0 to 1 span the whole image.
    const Brio::TriVertex vertices[6] = {
        vertex(p1.x, p1.y, 0, 0, c), vertex(p2.x, p2.y, 1, 0, c), vertex(p3.x, p3.y, 1, 1, c),
        vertex(p1.x, p1.y, 0, 0, c), vertex(p4.x, p4.y, 0, 1, c), vertex(p3.x, p3.y, 1, 1, c),
    };
    // The draw mode belongs to the context, so it is put back afterwards for whatever draws next.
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
    const float w = source[2];
    const float h = source[3];
    const float iw = static_cast<float>(image->GetWidth());
    const float ih = static_cast<float>(image->GetHeight());
    // The sizes are divisors below, so an empty image has to stop here.
    if (!(iw > 0) || !(ih > 0)) return;
    // Texture coordinates are fractions of the image: x 32 and width 32 in an image 128 wide give
    // 0.25 to 0.5.
    const float ul = source[0] / iw;
    const float ur = (source[0] + w) / iw;
    const float vt = source[1] / ih;
    const float vb = (source[1] + h) / ih;
    // Corners are measured from the source rectangle's own top left, which is thus the matrix's
    // origin. They lie at z 0, so row 2 plays no part, and column 3 is not read, so there is no
    // perspective division. With m[0][0] = 2, m[1][0] = 0 and m[3][0] = 100, px 10 lands at 120,
    // stored as 119.5.
    const auto place = [&](float px, float py, float u, float v) {
        const float x = px * m[0][0] + py * m[1][0] + m[3][0];
        const float y = px * m[0][1] + py * m[1][1] + m[3][1];
        return vertex(x - 0.5f, y - 0.5f, u, v, 0);
    };
    // These triangles share the edge from top right to bottom left, and are drawn in the context's
    // current draw mode.
    const Brio::TriVertex vertices[6] = {
        place(0, 0, ul, vt), place(w, 0, ur, vt), place(0, h, ul, vb),
        place(w, h, ur, vb), place(0, h, ul, vb), place(w, 0, ur, vt),
    };
    g->DrawTrianglesTex(image, vertices, 2);
}

Brio::Color opacity_color(float opacity) { return white_with(std::clamp(opacity, 0.0f, 1.0f)); }

}  // namespace quill::kestrel
