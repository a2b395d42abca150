// Drawing with opacity, scale, rotation, quads and 4 x 4 transforms.
#pragma once

#include "framework/graphics/color.h"
#include "quill/math/point2.h"

namespace Brio {
class Graphics;
class Image;
}  // namespace Brio

namespace quill::kestrel {

// Every drawing function does nothing without an image or a context, adds the context's
// translation and honours its clip rectangle. Draw modes: 0 normal, 1 additive, 2 multiply.

void draw_image_at(Brio::Image* image, Brio::Graphics* g, float x, float y, const Brio::Color& color, int draw_mode);
// The centre is in image coordinates; the angle (radians) is passed on negated.
void draw_image_rotated(Brio::Image* image, Brio::Graphics* g, float x, float y, const Brio::Color& color, float angle,
                        float center_x, float center_y, int draw_mode);
void draw_image_rotated_centered(Brio::Image* image, Brio::Graphics* g, float x, float y, const Brio::Color& color,
                                 float angle, int draw_mode);
void draw_image_rotated_with_alpha(Brio::Image* image, Brio::Graphics* g, float x, float y, float opacity, float angle,
                                   float center_x, float center_y, int draw_mode);
void draw_image_rotated_centered_with_alpha(Brio::Image* image, Brio::Graphics* g, float x, float y, float opacity,
                                            float angle, int draw_mode);
// The part of the image that falls inside the target and the clip rectangle, at the position
// rounded half up.
void draw_image_clipped(Brio::Image* image, Brio::Graphics* g, int x, int y, const Brio::Color& color, int draw_mode);
// Scale 1 draws as draw_image_clipped; any other positive scale stretches smoothly.
void draw_image_scaled(Brio::Image* image, Brio::Graphics* g, int x, int y, const Brio::Color& color, float scale,
                       int draw_mode);
void draw_image_with_alpha(Brio::Image* image, Brio::Graphics* g, int x, int y, float opacity, int draw_mode);
void draw_image_scaled_with_alpha(Brio::Image* image, Brio::Graphics* g, int x, int y, float opacity, float scale,
                                  int draw_mode);
void draw_image_opaque(Brio::Image* image, Brio::Graphics* g, int x, int y);
// The image stretched over p1 (top left), p2 (top right), p3 (bottom right), p4 (bottom left) as
// two textured triangles meeting on p1-p3.
void draw_image_quad(Brio::Image* image, Brio::Graphics* g, const math::Point2<float>& p1,
                     const math::Point2<float>& p2, const math::Point2<float>& p3, const math::Point2<float>& p4,
                     const Brio::Color& color, int draw_mode);
void draw_image_quad_with_alpha(Brio::Image* image, Brio::Graphics* g, const math::Point2<float>& p1,
                                const math::Point2<float>& p2, const math::Point2<float>& p3,
                                const math::Point2<float>& p4, float opacity, int draw_mode);
// The source rectangle (x, y, w, h) through a row-vector 4 x 4 matrix (m[row][column]).
void DrawImageTransform3F(Brio::Graphics* g, Brio::Image* image, const float source[4], const float matrix[4][4]);
// White with alpha opacity x 255 rounded, the opacity clamped to 0..1.
Brio::Color opacity_color(float opacity);

}  // namespace quill::kestrel
