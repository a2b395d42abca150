// Nearest-pixel copies of a window's picture, whole or in the parts that changed.
#include "platform/window/shown_picture.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

// Not under ThreadSanitizer: its instrumented load-time choosers run before its runtime starts.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define SHOWN_PICTURE_WIDE_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define SHOWN_PICTURE_WIDE_LOOP
#endif

namespace platform::window {
namespace {

// The pitch counts bytes, so the step goes through a char pointer. Widening both factors first
// keeps the product from overflowing an int.
const std::uint32_t* pixel_row(const std::uint32_t* pixels, int pitch, int y) {
    return reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const char*>(pixels) +
                                                  std::ptrdiff_t(y) * std::ptrdiff_t(pitch));
}

std::uint32_t* pixel_row(std::uint32_t* pixels, int pitch, int y) {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<char*>(pixels) +
                                            std::ptrdiff_t(y) * std::ptrdiff_t(pitch));
}

// For each of `shown` surface pixels the picture pixel (of `size`) under its centre: the
// integer form of floor((d + 0.5) * size / shown), made once a place rather than once a pixel.
std::vector<int> nearest_pixels(int size, int shown) {
    // The map never decreases, which shown_range's binary searches rely on. Four picture pixels
    // over eight places give 0,0,1,1,2,2,3,3; over two they give 1,3, so pixels 0 and 2 are not
    // shown at all. A place of zero or negative size gives an empty map.
    std::vector<int> map(std::size_t(std::max(shown, 0)));
    for (int d = 0; d < shown; ++d)
        map[std::size_t(d)] =
            int(std::min<std::int64_t>((2 * std::int64_t(d) + 1) * size / (2 * std::int64_t(shown)), size - 1));
    return map;
}

// The map holds positions counted from the row's start, so a caller copying part of a row moves
// `map` and `out` forward together but passes `row` whole.
SHOWN_PICTURE_WIDE_LOOP void scale_row_nearest(const std::uint32_t* row, const int* map, std::uint32_t* out, int n) {
    for (int i = 0; i < n; ++i) out[i] = row[map[i]];
}

// The surface pixels [first, last) of an axis whose picture pixels lie in [from, to).
std::pair<int, int> shown_range(const std::vector<int>& map, int from, int to) {
    // With the map 0,0,1,1,2,2,3,3, picture pixels [1, 3) give [2, 6). With the map 1,3, pixels
    // [2, 3) give the empty range [1, 1).
    const auto first = std::lower_bound(map.begin(), map.end(), from);
    const auto last = std::lower_bound(first, map.end(), to);
    return {int(first - map.begin()), int(last - map.begin())};
}

}  // namespace

std::vector<Rect> ShownPicture::changed_parts(const std::uint32_t* pixels, int width, int height, int pitch,
                                              const std::vector<Rect>* within) const {
    if (width <= 0 || height <= 0) return {};
    // Kept rows of another length cannot be compared, so `within` is ignored here. After forget()
    // the kept size is 0 x 0, which also ends up here.
    if (width != kept_width_ || height != kept_height_) return {Rect{0, 0, width, height}};
    const std::size_t row_bytes = std::size_t(width) * 4;
    // Rounded up so the remainder gets a tile: a width of 100 makes two columns, the second 36
    // pixels wide.
    const int columns = (width + kTileWidth - 1) / kTileWidth;
    const int bands = (height + kTileHeight - 1) / kTileHeight;
    // The tiles to compare: every one, or those the rectangles reach.
    std::vector<char> looked(within ? std::size_t(columns) * std::size_t(bands) : 0);
    if (within) {
        for (const Rect& r : *within) {
            const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
            const int x1 = std::min(r.x + r.width, width), y1 = std::min(r.y + r.height, height);
            // A rectangle that is empty or wholly outside the picture marks nothing; past this
            // check the last pixel, x1 - 1 and y1 - 1, is a valid one.
            if (x0 >= x1 || y0 >= y1) continue;
            for (int b = y0 / kTileHeight; b <= (y1 - 1) / kTileHeight; ++b)
                std::fill_n(looked.begin() + std::ptrdiff_t(b) * columns + x0 / kTileWidth,
                            (x1 - 1) / kTileWidth - x0 / kTileWidth + 1, char(1));
        }
    }
    std::vector<char> dirty(static_cast<std::size_t>(columns));
    std::vector<Rect> parts;
    std::vector<std::size_t> open, still_open;  // the parts that reach the band's top
    for (int top = 0; top < height; top += kTileHeight) {
        const int rows = std::min(kTileHeight, height - top);
        const char* band = within ? looked.data() + std::ptrdiff_t(top / kTileHeight) * columns : nullptr;
        std::fill(dirty.begin(), dirty.end(), 0);
        // Nothing to compare in this band, so it counts as unchanged. The open parts must end
        // here, or a run further down would extend one across the gap with too small a height.
        if (band && std::find(band, band + columns, char(1)) == band + columns) {
            open.clear();
            continue;
        }
        for (int y = top; y < top + rows; ++y) {
            const std::uint32_t* now = pixel_row(pixels, pitch, y);
            const std::uint32_t* before = kept_.data() + std::size_t(y) * std::size_t(width);
            // Equal rows are skipped in one comparison. With `within`, only marked tiles are
            // compared, and differences elsewhere go unreported.
            if (!band && std::memcmp(now, before, row_bytes) == 0) continue;
            for (int c = 0; c < columns; ++c) {
                // One differing row settles a tile, so its later rows are not compared.
                if (dirty[std::size_t(c)] || (band && !band[c])) continue;
                const int x = c * kTileWidth, n = std::min(kTileWidth, width - x);
                dirty[std::size_t(c)] = std::memcmp(now + x, before + x, std::size_t(n) * 4) != 0;
            }
        }
        still_open.clear();
        for (int c = 0; c < columns;) {
            if (!dirty[std::size_t(c)]) {
                ++c;
                continue;
            }
            int end = c;
            while (end < columns && dirty[std::size_t(end)]) ++end;
            const int x = c * kTileWidth, run_width = std::min(end * kTileWidth, width) - x;
            // Only a run with the same left edge and width can lengthen a part and leave it a
            // rectangle. Columns 1 and 2 changed in the first two full bands give one part, {64,
            // 0, 128, 32}. `open` holds indexes because `parts` may reallocate as it grows.
            const auto above = std::find_if(open.begin(), open.end(), [&](std::size_t p) {
                return parts[p].x == x && parts[p].width == run_width;
            });
            if (above != open.end()) {
                parts[*above].height += rows;
                still_open.push_back(*above);
            } else {
                still_open.push_back(parts.size());
                parts.push_back({x, top, run_width, rows});
            }
            c = end;
        }
        // Parts this band did not lengthen drop out and can grow no more.
        open.swap(still_open);
    }
    return parts;
}

void ShownPicture::keep(const std::uint32_t* pixels, int width, int height, int pitch, const std::vector<Rect>& parts) {
    // The copy is packed, without pitch padding. A new size starts from zeros, so the first parts
    // should cover the whole picture, as changed_parts then returns. Parts are not clipped and
    // must lie inside the picture.
    if (width != kept_width_ || height != kept_height_) {
        kept_.assign(std::size_t(width) * std::size_t(height), 0);
        kept_width_ = width;
        kept_height_ = height;
    }
    for (const Rect& part : parts)
        for (int y = part.y; y < part.y + part.height; ++y)
            std::memcpy(kept_.data() + std::size_t(y) * std::size_t(width) + std::size_t(part.x),
                        pixel_row(pixels, pitch, y) + part.x, std::size_t(part.width) * 4);
}

std::vector<Rect> ShownPicture::copy(const std::uint32_t* pixels, int width, int height, int pitch,
                                     const std::vector<Rect>& parts, const Rect& place, std::uint32_t* target,
                                     int target_pitch) {
    if (place != mapped_place_ || Size{width, height} != mapped_size_) {
        x_map_ = nearest_pixels(width, place.width);
        y_map_ = nearest_pixels(height, place.height);
        mapped_place_ = place;
        mapped_size_ = {width, height};
    }
    // Parts are kept even if they reach no surface pixel below, so changed_parts does not report
    // them again.
    keep(pixels, width, height, pitch, parts);
    // At equal widths the x map is the identity, (2d + 1) * w / 2w = d, so x0 is also the source
    // column and a plain copy will do.
    const bool same_width = place.width == width;
    std::vector<Rect> written;
    for (const Rect& part : parts) {
        // These ranges count from the place's corner; its offset is added when addressing the
        // surface.
        const auto [x0, x1] = shown_range(x_map_, part.x, part.x + part.width);
        const auto [y0, y1] = shown_range(y_map_, part.y, part.y + part.height);
        if (x0 >= x1 || y0 >= y1) continue;
        const std::size_t bytes = std::size_t(x1 - x0) * 4;
        for (int y = y0; y < y1; ++y) {
            std::uint32_t* out = pixel_row(target, target_pitch, place.y + y) + place.x + x0;
            const int source_y = y_map_[std::size_t(y)];
            // Rows a magnified picture repeats are the row above again.
            if (y > y0 && source_y == y_map_[std::size_t(y) - 1])
                std::memcpy(out, pixel_row(target, target_pitch, place.y + y - 1) + place.x + x0, bytes);
            else if (same_width) std::memcpy(out, pixel_row(pixels, pitch, source_y) + x0, bytes);
            else scale_row_nearest(pixel_row(pixels, pitch, source_y), x_map_.data() + x0, out, x1 - x0);
        }
        // Skipped parts leave no entry, so the result's indexes need not match those of `parts`.
        written.push_back({place.x + x0, place.y + y0, x1 - x0, y1 - y0});
    }
    return written;
}

}  // namespace platform::window
