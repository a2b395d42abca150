// Image effects: desaturated and shifted copies, brushes and outlines, pixel-overlap tests,
// control snapshots and PNG files of images.
#pragma once

#include <cstdint>
#include <string>

#include <boost/smart_ptr/shared_ptr.hpp>

#include "quill/math/point2.h"

namespace Brio {
class Color;
class Image;
class MemoryImage;
class RTImage;
}  // namespace Brio

namespace quill::kestrel {
class Control;
namespace a3d {
class AnimationRender;
}
}  // namespace quill::kestrel

namespace quill::kestrel_game {

// A copy whose colours move towards their gray by amount (0 copies, 1 is full gray); alpha
// stays. Channels are clamped into 0 to 255 for amounts outside 0 to 1.
boost::shared_ptr<Brio::MemoryImage> make_desaturated_image(Brio::Image& source, float amount);
// A copy with each channel plus its offset, clamped into 0 to 255.
boost::shared_ptr<Brio::MemoryImage> make_shifted_channels_image(Brio::Image& source, int alpha, int red, int green,
                                                                 int blue);
// Scales the target's alpha by the mask's; nothing when the sizes differ.
void multiply_alpha(Brio::Image& target, Brio::Image& mask);
// A soft round brush of 2 radius x 2 radius fading from the centre outwards, in the colour's
// red, green and blue (its alpha is not used).
boost::shared_ptr<Brio::MemoryImage> make_radial_brush(const Brio::Color& color, unsigned radius);
// The brush stamped along the edges of the source's solid area (alpha at least threshold):
// kind 0 inside it (same size as the source), kind 1 outside it and kind 2 both (larger by
// radius on every side, and offset, when given, gets where to draw it relative to the source).
// A threshold of 0 gives a rectangle of the colour. copy_soft_pixels keeps the source's
// non-solid, non-empty pixels in the colour.
boost::shared_ptr<Brio::MemoryImage> make_brush_image(Brio::Image& source, const Brio::Color& color, int kind,
                                                      std::uint8_t threshold, int radius, bool copy_soft_pixels,
                                                      math::Point2<int>* offset = nullptr);

// Touch tests: they sample every eighth pixel of the common rectangle in each direction and
// stop at the first decisive sample.
// The image (alpha at least threshold) meets a hit of the render's current frame.
bool image_touches_animation(Brio::Image& image, const math::Point2<int>& position,
                             const kestrel::a3d::AnimationRender& render, std::uint8_t threshold);
// Both images have an alpha of at least threshold at a common point.
bool images_overlap(Brio::Image& first, const math::Point2<int>& first_position, Brio::Image& second,
                    const math::Point2<int>& second_position, std::uint8_t threshold);
// The inner image's solid area lies within the outer one's; with clip_to_screen only the part on
// the application's screen counts.
bool image_covers(Brio::Image& outer, const math::Point2<int>& outer_position, Brio::Image& inner,
                  const math::Point2<int>& inner_position, std::uint8_t threshold, bool clip_to_screen);

// The control drawn into a new image of its size.
boost::shared_ptr<Brio::MemoryImage> render_control_to_image(kestrel::Control& control);
// The same through the display, into a render target whose sides are powers of two.
boost::shared_ptr<Brio::RTImage> render_control_to_target(kestrel::Control& control);

// Writes the image as a PNG file, making missing folders; false (and logged) when it could
// not be written.
bool save_image_png(const std::string& path, Brio::Image& image);

// Rectangles in corner form.
// Larger left and top, smaller right and bottom; an inverted result collapses onto its
// left-top corner.
math::Box2<int> intersect_boxes(const math::Box2<int>& a, const math::Box2<int>& b);
bool box_is_empty(const math::Box2<int>& box);
math::Point2<int> negated(const math::Point2<int>& p);
void clamp_in_place(int& value, int minimum, int maximum);

}  // namespace quill::kestrel_game
