// Drawing with opacity, scale, rotation, quads and 4 x 4 transforms; pictures of screens and of the
// display; fitting sizes, powers of two, path parts and the application object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/graphics/color.h"
#include "quill/math/point2.h"

namespace Brio {
class Graphics;
class Image;
class ImageHost;
class MemoryImage;
class RTImage;
}  // namespace Brio

namespace quill::kestrel {

class BasicScreen;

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

// The screen's root control drawn at (0, 0) into a new image the caller owns.
Brio::MemoryImage* create_screen_image(BasicScreen& screen);
// The root control drawn at its own position into a new 1024 x 1024 render target the caller owns.
Brio::RTImage* create_screen_render_image(BasicScreen& screen);
// Everything the application's widget manager draws, in a render target of the next powers of
// two of the game's size.
std::shared_ptr<Brio::RTImage> render_display_image();
// Draws the picture of the display into the target, which must have the game's size (else
// raises "Attempt to capture the screen in the invalid size of the image"). A 2D display's picture
// is the widget manager's screen image; a 3D display's is drawn again into a render target.
void capture_screen(Brio::MemoryImage& target);

// The largest size of the same aspect that fits the box, centred in it.
void fit_size(const math::Dimensions2<int>& box, math::Dimensions2<int>& size, math::Point2<int>& offset);
void fit_size(const math::Dimensions2<float>& box, math::Dimensions2<float>& size, math::Point2<float>& offset);
// a + (b - a) x (one of 0, 0.01, ..., 1) when b > a, else a.
float random_between(float a, float b);
// The smallest power of two (up to 2^31) not below the value; 0 becomes 1, values above 2^31 stay.
void next_power_of_two(std::uint32_t& value);
// After the last "/" or "\" (the whole path without one).
std::string path_file_name(const std::string& path);
std::string path_base_name(const std::string& path);
// The path without its file name, keeping the last separator.
std::string path_folder(const std::string& path);
// The application object (the process's image host), or null.
Brio::ImageHost* app();
math::Point2<int> view_offset();

}  // namespace quill::kestrel
