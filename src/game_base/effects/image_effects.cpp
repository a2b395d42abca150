// Image effects: pixel loops over locked rectangles, with tables in place of per-pixel division.
#include "game_base/effects/image_effects.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <boost/smart_ptr/make_shared.hpp>

#include "framework/graphics/color.h"
#include "framework/graphics/image.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/imagelib/image_lib.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_render.h"
#include "platform/os/file_system.h"
#include "quill/log/log_channel.h"

namespace quill::kestrel_game {

namespace {

using math::Box2;
using math::Point2;

// Read access to a whole image: the lock's memory, or, when the lock gives none, a copy read
// pixel by pixel.
class EffectSource {
public:
    // For an image without area no lock is taken and pixels_ stays null, so callers check width
    // and height before they use row, alpha or pixels.
    explicit EffectSource(Brio::Image& image)
        : width_(std::max(image.GetWidth(), 0)), height_(std::max(image.GetHeight(), 0)) {
        if (width_ == 0 || height_ == 0) return;
        lock_.reset(new Brio::Image::Lock(&image, Brio::Rect(0, 0, width_, height_), Brio::Image::LOCK_READONLY));
        if (lock_->mPixels) {
            pixels_ = lock_->mPixels;
            // The lock gives its pitch in bytes, while row() steps in pixels: 1024 bytes become
            // 256.
            pitch_ = size_t(lock_->mPitch) / sizeof(uint32_t);
            return;
        }
        // The size is multiplied as size_t, so a large image does not overflow int. The copied
        // rows have no gap, hence a pitch equal to the width.
        copy_.resize(size_t(width_) * size_t(height_));
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) copy_[size_t(y) * width_ + x] = image.GetPixel(x, y).PackedARGB();
        pixels_ = copy_.data();
        pitch_ = size_t(width_);
    }

    int width() const { return width_; }
    int height() const { return height_; }
    const uint32_t* row(int y) const { return pixels_ + size_t(y) * pitch_; }
    // The alpha at a point already known to be inside.
    int alpha(int x, int y) const { return int(row(y)[x] >> 24); }
    // Whole rows with no gap, as the PNG writer takes them.
    bool contiguous() const { return pitch_ == size_t(width_); }
    const uint32_t* pixels() const { return pixels_; }

private:
    int width_;
    int height_;
    // Held as long as the object lives, since pixels_ may point into the locked memory.
    std::unique_ptr<Brio::Image::Lock> lock_;
    std::vector<uint32_t> copy_;
    const uint32_t* pixels_ = nullptr;
    // Counted in pixels; it may exceed width_ when the locked rows are padded.
    size_t pitch_ = 0;
};

// A new cleared memory image; its pixels are written through one write lock.
boost::shared_ptr<Brio::MemoryImage> new_effect_image(int width, int height) {
    auto image = boost::make_shared<Brio::MemoryImage>();
    image->Create(std::max(width, 0), std::max(height, 0));
    image->Clear();
    return image;
}

// Writes the words of pixels (width x height, no gap) into the image.
void store_pixels(Brio::MemoryImage& image, const std::vector<uint32_t>& pixels) {
    if (pixels.empty()) return;
    // The dimensions come from the image, so the vector must hold exactly its width times its
    // height in words.
    image.SetBits(pixels.data(), image.GetWidth(), image.GetHeight(), true);
}

uint8_t clamp_byte(int value) { return uint8_t(std::min(std::max(value, 0), 255)); }

Box2<int> image_box(const Brio::Image& image, const Point2<int>& position) {
    return Box2<int>(position, image.GetWidth(), image.GetHeight());
}

// Calls test(x, y) at the points of box whose offsets from its corner are multiples of 8, row by
// row, until it answers true.
template <class Test>
bool any_sample(const Box2<int>& box, Test test) {
    // The maximum edges are exclusive. A box 20 wide is tested at offsets 0, 8 and 16, and any box
    // with area gets at least its corner tested; a detail lying between the samples goes unseen.
    for (int y = box.min_y; y < box.max_y; y += 8)
        for (int x = box.min_x; x < box.max_x; x += 8)
            if (test(x, y)) return true;
    return false;
}

// Alpha of the image at a point given in the common space, the image lying at position; the
// point is known to be inside.
// A new image of the source's size whose every pixel is `map` of the source's pixel there.
template <class PixelMap>
boost::shared_ptr<Brio::MemoryImage> mapped_effect_image(Brio::Image& source, PixelMap map) {
    // The results gather in a separate vector and reach the new image in one call, so the source
    // is only read. The map gets the whole ARGB word and has to return the alpha too.
    EffectSource in(source);
    auto result = new_effect_image(in.width(), in.height());
    if (in.width() == 0 || in.height() == 0) return result;
    std::vector<uint32_t> out(size_t(in.width()) * size_t(in.height()));
    for (int y = 0; y < in.height(); ++y) {
        const uint32_t* row = in.row(y);
        uint32_t* dst = out.data() + size_t(y) * in.width();
        for (int x = 0; x < in.width(); ++x) dst[x] = map(row[x]);
    }
    store_pixels(*result, out);
    return result;
}

// With the image at (10, 20), the common point (12, 25) reads its pixel (2, 5). There is no bounds
// check; callers pass points of a box already intersected with the image's own.
int alpha_at(const EffectSource& source, const Point2<int>& position, int x, int y) {
    return source.alpha(x - position.x, y - position.y);
}

}  // namespace

// Both tables are filled before the pixel loop, which then needs only lookups and additions. For
// the colour (200, 100, 50) the sum 350 gives gray 117; at amount 0.5 the differences -83, 17 and
// 67 become steps of -42, 9 and 34, and the result is (158, 109, 84).
boost::shared_ptr<Brio::MemoryImage> make_desaturated_image(Brio::Image& source, float amount) {
    // gray = (r + g + b) / 3 + 0.5, truncated, for each sum; and the step towards gray for each
    // difference gray - c, rounded half away from zero.
    uint8_t gray_of_sum[766];
    for (int s = 0; s < 766; ++s) gray_of_sum[s] = uint8_t(double(s) / 3.0 + 0.5);
    // Differences run from -255 to 255, so index 0 stands for -255 and each lookup adds 255.
    int step[511];
    const bool full = amount == 1.0f;
    for (int d = -255; d <= 255; ++d) step[d + 255] = full ? d : int(std::lround(double(amount) * d));

    return mapped_effect_image(source, [&](uint32_t p) {
        const int r = int((p >> 16) & 255), g = int((p >> 8) & 255), b = int(p & 255);
        const int gray = gray_of_sum[r + g + b];
        const uint32_t nr = clamp_byte(r + step[gray - r + 255]);
        const uint32_t ng = clamp_byte(g + step[gray - g + 255]);
        const uint32_t nb = clamp_byte(b + step[gray - b + 255]);
        return (p & 0xFF000000u) | (nr << 16) | (ng << 8) | nb;
    });
}

boost::shared_ptr<Brio::MemoryImage> make_shifted_channels_image(Brio::Image& source, int alpha, int red, int green,
                                                                 int blue) {
    // One table per channel, already shifted into place.
    uint32_t table[4][256];
    // The order follows the bytes of the packed word from the lowest up, so index c also gives the
    // shift 8 * c. Reordering it would swap channels.
    const int offsets[4] = {blue, green, red, alpha};
    for (int c = 0; c < 4; ++c)
        for (int v = 0; v < 256; ++v) {
            // Added as long long, so an offset near the limits of int clamps instead of
            // overflowing. A red of 240 with offset 32 gives 272, stored as 255.
            const long long shifted = std::min(std::max(static_cast<long long>(v) + offsets[c], 0LL), 255LL);
            table[c][v] = uint32_t(shifted) << (8 * c);
        }

    return mapped_effect_image(source, [&](uint32_t p) {
        return table[0][p & 255] | table[1][(p >> 8) & 255] | table[2][(p >> 16) & 255] | table[3][p >> 24];
    });
}

void multiply_alpha(Brio::Image& target, Brio::Image& mask) {
    if (target.GetWidth() != mask.GetWidth() || target.GetHeight() != mask.GetHeight()) return;
    const int width = target.GetWidth(), height = target.GetHeight();
    if (width <= 0 || height <= 0) return;
    // The copy made with zero offsets is a different object, so the inner call takes the ordinary
    // path and the recursion ends after one level. An alpha of 128 multiplied by itself becomes
    // 64.
    if (&target == &mask) {
        // Reading and writing one image: read it whole first.
        auto copy = make_shifted_channels_image(mask, 0, 0, 0, 0);
        multiply_alpha(target, *copy);
        return;
    }
    EffectSource in(mask);
    float scale[256];
    // Entry 255 is exactly 1, so a fully opaque mask pixel leaves the target's alpha as it was.
    for (int m = 0; m < 256; ++m) scale[m] = float(m / 255.0);

    Brio::Image::Lock lock(&target, Brio::Rect(0, 0, width, height), Brio::Image::LOCK_READWRITE);
    if (lock.mPixels)
        for (int y = 0; y < height; ++y) {
            uint32_t* row = lock.Row(y);
            const uint32_t* m = in.row(y);
            for (int x = 0; x < width; ++x) {
                // Adding 0.5 before the truncation rounds to nearest: alpha 200 under mask alpha
                // 128 gives 100.39, stored as 100. The colour bits are kept.
                const uint32_t a = uint32_t(float(row[x] >> 24) * scale[m[x] >> 24] + 0.5f);
                row[x] = (row[x] & 0x00FFFFFFu) | (a << 24);
            }
        }
    // An image that gives no pixel memory to write keeps its alpha.
}

boost::shared_ptr<Brio::MemoryImage> make_radial_brush(const Brio::Color& color, unsigned radius) {
    // Larger brushes than any image could hold are not made.
    const int r = int(std::min<unsigned>(radius, 1u << 12));
    auto result = new_effect_image(2 * r, 2 * r);
    if (r == 0) return result;

    // Only the low 24 bits are kept; the alpha of each pixel is put in by the loop below.
    const uint32_t rgb = Brio::Color(color.mRed, color.mGreen, color.mBlue, 0).PackedARGB() & 0x00FFFFFFu;
    const double inv_r = 1.0 / r;
    const int side = 2 * r;
    std::vector<uint32_t> out(size_t(side) * size_t(side));
    // The centre is the pixel (r, r), so offsets run from -r to r - 1. With radius 4 the centre
    // gets alpha 255, a pixel two away gets 128, and row 0 and column 0 are empty because they lie
    // at least 4 away.
    for (int y = 0; y < side; ++y) {
        const double dy = double(y - r);
        uint32_t* dst = out.data() + size_t(y) * side;
        for (int x = 0; x < side; ++x) {
            const double dx = double(x - r);
            const double l = 1.0 - std::sqrt(dx * dx + dy * dy) * inv_r;
            dst[x] = (l > 0.0 && l <= 1.0) ? (uint32_t(l * 255.0 + 0.5) << 24) | rgb : 0u;
        }
    }
    store_pixels(*result, out);
    return result;
}

// Works in three stages: classify the source's pixels as solid or not, mark the ends of solid runs
// as edges, then stamp a radial brush at each edge pixel. The cost grows with the number of edge
// pixels times the square of the brush's side, so the radius weighs heavily.
boost::shared_ptr<Brio::MemoryImage> make_brush_image(Brio::Image& source, const Brio::Color& color, int kind,
                                                      std::uint8_t threshold, int radius, bool copy_soft_pixels,
                                                      math::Point2<int>* offset) {
    EffectSource in(source);
    const int w = in.width(), h = in.height();
    // The same limit as in make_radial_brush, so the side computed here for stepping through the
    // brush matches the image it returns.
    const int r = std::min(std::max(radius, 0), 1 << 12);
    const bool outside = kind == 1 || kind == 2;
    const int m = outside ? r : 0;
    // Set ahead of the early returns, so a caller gets it even with a blank result. For kind 0 it
    // is not written, and the caller's value stays.
    if (outside && offset) *offset = Point2<int>(-r, -r);

    // The result is written in place: a hover builds one of these, so no pass or copy is spared
    // that can be saved (the pixel array of a new image comes cleared).
    const int rw = w + 2 * m, rh = h + 2 * m;
    auto result = boost::make_shared<Brio::MemoryImage>();
    result->Create(rw, rh);
    uint32_t* out = result->GetBits();
    // A radius of 0 also drops the soft pixels: the result is blank whatever copy_soft_pixels
    // says.
    if (r == 0 || w == 0 || h == 0) return result;

    const uint32_t mark = color.PackedARGB();
    // Every alpha reaches a threshold of 0, so there is no edge to look for. This fill, border
    // included, keeps the colour's own alpha, unlike the stamps, whose alpha comes from the brush.
    if (threshold == 0) {
        std::fill(out, out + size_t(rw) * size_t(rh), mark);
        // The pixels were written straight through GetBits, so the image has to be told that they
        // changed.
        result->MarkBitsChanged();
        return result;
    }

    // Solid map, and the edge map: the first and last solid pixel of every run, across and down.
    std::vector<uint8_t> solid(size_t(w) * size_t(h));
    // Starts at zero because the two passes only ever set marks. A pixel marked by both is still
    // stamped once.
    std::vector<uint8_t> edge(size_t(w) * size_t(h), 0);
    const uint32_t rgb = mark & 0x00FFFFFFu;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = in.row(y);
        uint8_t* srow = solid.data() + size_t(y) * w;
        uint8_t* erow = edge.data() + size_t(y) * w;
        // The margin m shifts the source within the result: source pixel (x, y) lands at (x + m, y
        // + m).
        uint32_t* orow = out + size_t(y + m) * rw + m;
        bool inside = false;
        for (int x = 0; x < w; ++x) {
            const uint32_t a = row[x] >> 24;
            const bool is_solid = a >= threshold;
            srow[x] = is_solid;
            // Written before any stamping, so a stamp replaces a soft pixel only where its alpha
            // is higher.
            if (copy_soft_pixels && !is_solid && a != 0) orow[x] = (a << 24) | rgb;
            // `inside` tells whether a run is open. A run over columns 3 to 6 is marked at 3 when
            // it opens and at 6 when column 7 closes it. A run reaching the last column has no
            // pixel after it, so the second branch marks its end there; the image's border thus
            // counts as an edge.
            if (inside && !is_solid) {
                inside = false;
                erow[x - 1] = 1;
            } else if (is_solid && (!inside || x == w - 1)) {
                inside = !inside || x != w - 1;
                erow[x] = 1;
            }
        }
    }
    // The same scan down each column finds the edges that the rows miss. In a solid 4 x 4 square
    // the first pass marks the left and right columns and this one the top and bottom rows, 12
    // pixels in all.
    for (int x = 0; x < w; ++x) {
        bool inside = false;
        for (int y = 0; y < h; ++y) {
            const bool is_solid = solid[size_t(y) * w + x] != 0;
            if (inside && !is_solid) {
                inside = false;
                edge[size_t(y - 1) * w + x] = 1;
            } else if (is_solid && (!inside || y == h - 1)) {
                inside = !inside || y != h - 1;
                edge[size_t(y) * w + x] = 1;
            }
        }
    }

    // Stamping: the stronger alpha wins.
    auto brush = make_radial_brush(color, unsigned(r));
    const uint32_t* b = brush->GetBits();
    const int side = 2 * r;
    const uint32_t uw = uint32_t(w), uh = uint32_t(h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!edge[size_t(y) * w + x]) continue;
            for (int by = 0; by < side; ++by) {
                // A negative coordinate wraps to a huge unsigned value, so the one comparison with
                // uh rejects both ends. With y = 0, by = 0 and r = 4 the value is 4294967292.
                const uint32_t v = uint32_t(y + by - r);
                const bool v_in = v < uh;
                if (kind == 0 && !v_in) continue;
                const uint32_t* brow = b + size_t(by) * side;
                for (int bx = 0; bx < side; ++bx) {
                    const uint32_t u = uint32_t(x + bx - r);
                    // Has to be known before the solid map is read: outside the source there is no
                    // entry to look up, and the point counts as not solid.
                    const bool in_source = v_in && u < uw;
                    const bool on_solid = in_source && solid[size_t(v) * w + u];
                    // Any kind other than 0, 1 and 2 stamps nothing, which leaves just the soft
                    // pixels if they were asked for.
                    bool stamp;
                    if (kind == 0) stamp = on_solid;
                    else if (kind == 1) stamp = !on_solid;
                    else stamp = kind == 2;
                    if (!stamp) continue;
                    // The cast to int undoes the wrap. For kinds 1 and 2 the margin equals r, so
                    // the row is y + by, from 0 to h + 2r - 1; for kind 0 the solid test has
                    // already kept the point inside the source.
                    uint32_t& dst = out[size_t(int(v) + m) * rw + size_t(int(u) + m)];
                    // Taking the maximum instead of adding keeps overlapping stamps from building
                    // up along an edge, and makes the result independent of the order in which
                    // edge pixels are visited.
                    if ((brow[bx] >> 24) > (dst >> 24)) dst = brow[bx];
                }
            }
        }
    result->MarkBitsChanged();
    return result;
}

bool image_touches_animation(Brio::Image& image, const math::Point2<int>& position,
                             const kestrel::a3d::AnimationRender& render, std::uint8_t threshold) {
    if (!render.has_animation()) return false;
    const kestrel::a3d::FrameBox frame = render.out_box();
    const int left = int(std::lround(frame.left)), top = int(std::lround(frame.top));
    // The size is rounded from the difference, not from the two edges. A frame from 10.4 to 20.6
    // starts at 10 and is 10 wide, so it ends at 20, where rounding the right edge would give 21.
    const int width = int(std::lround(frame.right - frame.left)), height = int(std::lround(frame.bottom - frame.top));
    const Box2<int> common =
        intersect_boxes(image_box(image, position), Box2<int>(Point2<int>(left, top), width, height));
    if (box_is_empty(common)) return false;
    EffectSource in(image);
    return any_sample(common, [&](int x, int y) {
        // The alpha lookup goes first, so hit_test runs only where the image itself is solid.
        return alpha_at(in, position, x, y) >= threshold &&
               render.hit_test(Point2<float>(float(x), float(y))) != nullptr;
    });
}

bool images_overlap(Brio::Image& first, const math::Point2<int>& first_position, Brio::Image& second,
                    const math::Point2<int>& second_position, std::uint8_t threshold) {
    // Two 100 x 100 images at (0, 0) and (90, 50) share a box of 10 x 50, sampled at x 90 and 98
    // and at seven rows from 50 to 98. The sample (98, 58) reads pixel (98, 58) of the first and
    // (8, 8) of the second.
    const Box2<int> common = intersect_boxes(image_box(first, first_position), image_box(second, second_position));
    if (box_is_empty(common)) return false;
    EffectSource a(first);
    EffectSource b(second);
    return any_sample(common, [&](int x, int y) {
        return alpha_at(a, first_position, x, y) >= threshold && alpha_at(b, second_position, x, y) >= threshold;
    });
}

bool image_covers(Brio::Image& outer, const math::Point2<int>& outer_position, Brio::Image& inner,
                  const math::Point2<int>& inner_position, std::uint8_t threshold, bool clip_to_screen) {
    const Box2<int> inner_box = image_box(inner, inner_position);
    Box2<int> common = intersect_boxes(image_box(outer, outer_position), inner_box);
    if (clip_to_screen) {
        Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
        // Without a host the screen is taken as 640 x 480.
        const Box2<int> screen(0, 0, host ? host->GetAppWidth() : 640, host ? host->GetAppHeight() : 480);
        common = intersect_boxes(common, screen);
        // The outer image has to span the whole visible part of the inner rectangle; what lies off
        // the screen is left out on both sides of the comparison.
        if (common != intersect_boxes(inner_box, screen)) return false;
        if (box_is_empty(common)) return true;
    } else if (common != inner_box) {
        return false;
    }
    if (box_is_empty(common)) return true;
    EffectSource out(outer);
    EffectSource in(inner);
    // Looks for a counterexample, a sample where the inner image is solid and the outer one is
    // not. True means that no sample showed one.
    return !any_sample(common, [&](int x, int y) {
        return alpha_at(in, inner_position, x, y) >= threshold && alpha_at(out, outer_position, x, y) < threshold;
    });
}

bool save_image_png(const std::string& path, Brio::Image& image) {
    EffectSource in(image);
    bool written = false;
    if (in.width() > 0 && in.height() > 0) {
        ImageLib::Image record;
        record.mWidth = in.width();
        record.mHeight = in.height();
        std::vector<uint32_t> gathered;
        if (in.contiguous()) {
            // The record borrows the source's memory, so `in` has to outlive the write. Padded
            // rows are first packed together in the other branch, because the record carries no
            // pitch.
            record.mBits = const_cast<uint32_t*>(in.pixels());
        } else {
            gathered.resize(size_t(in.width()) * size_t(in.height()));
            for (int y = 0; y < in.height(); ++y)
                std::copy(in.row(y), in.row(y) + in.width(), gathered.begin() + ptrdiff_t(y) * in.width());
            record.mBits = gathered.data();
        }
        const size_t slash = path.find_last_of("/\\");
        // For "shots/day/a.png" the folder "shots/day" is made. A bare file name has no folder,
        // and a slash at index 0 is the root, which needs none.
        if (slash != std::string::npos && slash > 0) platform::os::create_folders(path.substr(0, slash));
        written = ImageLib::WritePngImage(path, &record);
        // The record must not free memory it does not own.
        record.mBits = nullptr;
    }
    // An image without area ends here as well: nothing is tried, and the call logs and returns
    // false.
    if (!written) log_error().open() << "can't save image " << path << '\n';
    return written;
}

math::Box2<int> intersect_boxes(const math::Box2<int>& a, const math::Box2<int>& b) {
    Box2<int> r(std::max(a.min_x, b.min_x), std::max(a.min_y, b.min_y), std::min(a.max_x, b.max_x),
                std::min(a.max_y, b.max_y));
    // For spans 0 to 10 and 20 to 30 the raw result runs from 20 to 10; it becomes 20 to 20, with
    // width 0 instead of -10.
    if (r.max_x < r.min_x) r.max_x = r.min_x;
    if (r.max_y < r.min_y) r.max_y = r.min_y;
    return r;
}

bool box_is_empty(const math::Box2<int>& box) { return box.width() <= 0 || box.height() <= 0; }

math::Point2<int> negated(const math::Point2<int>& p) { return math::Point2<int>(-p.x, -p.y); }

void clamp_in_place(int& value, int minimum, int maximum) {
    // The maximum is applied last, so it wins when the limits cross: 5 with minimum 10 and maximum
    // 3 ends as 3.
    if (value < minimum) value = minimum;
    if (value > maximum) value = maximum;
}

}  // namespace quill::kestrel_game
