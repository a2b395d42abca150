// A path given by an ordered list of integer positions, built point by point or read from an
// image whose pixel values rise along the path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "quill/math/point2.h"

namespace Brio {
class Image;
}  // namespace Brio

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::kestrel {

// A value: copies copy the positions and the size. The size is that of the image the path was
// last read from (0 x 0 for a path built point by point); the mirrors use it.
class GravityPath {
public:
    using Position = math::Point2<int>;

    // A pixel met while reading an image: its 32-bit value (alpha on top) and where it lies.
    struct PixelPoint {
        std::uint32_t value = 0;
        std::int32_t x = 0;
        std::int32_t y = 0;
    };
    // Whether a comes before b on the path.
    using PixelOrder = std::function<bool(const PixelPoint& a, const PixelPoint& b)>;
    // Smaller values first (as unsigned numbers).
    static bool by_value(const PixelPoint& a, const PixelPoint& b) { return a.value < b.value; }

    GravityPath() = default;
    // Reads the image (see load); a null image gives an empty path.
    explicit GravityPath(Brio::Image* image, const PixelOrder& order = by_value);

    std::size_t size() const { return positions_.size(); }
    bool is_empty() const { return positions_.empty(); }
    // An index at or past the end logs on the "assertion" channel and throws std::runtime_error.
    Position& position(std::size_t index);
    const Position& position(std::size_t index) const;

    void add_position(const Position& position) { positions_.push_back(position); }
    void insert_front(const Position& position) { positions_.insert(positions_.begin(), position); }
    void add_positions(const Position* positions, std::size_t count);
    void assign(const GravityPath& other) { *this = other; }
    // Removes every position; the size stays.
    void clear() { positions_.clear(); }

    // Replaces the positions and the size by those read from the image: every pixel whose
    // 32-bit value is not 0, ordered by `order` when the values differ, equal ones (and all of
    // them when every value is the same) in scan order (rows from the top, each from the left).
    // A null image changes nothing.
    void load(Brio::Image* image, const PixelOrder& order = by_value);

    // True when every position lies in the box, edges included; true for an empty path.
    bool inside(const Position& corner, const math::Dimensions2<int>& size) const;
    // x becomes width - x - 1 (y: height - y - 1).
    void mirror_x();
    void mirror_y();
    void move(const math::Vector2<int>& offset);
    // About the centre, in float arithmetic; each coordinate is rounded to the nearest integer
    // (halves upwards: -1.5 gives -1, -3.0 stays -3).
    void rotate(float angle, const Position& centre);
    void scale(float factor_x, float factor_y, const Position& centre);

    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }

    // The binary form: version 0, width, height, the count (on reading, -2 announces the real
    // count) and the positions, all 32-bit. Reading replaces the positions and the size only
    // when the whole record was read; failures follow the stream's rules.
    void write(io::OStream& out) const;
    void read(io::IStream& in);

private:
    std::vector<Position> positions_;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
};

// The same class under the name that path walking gives it.
using PositionsPath = GravityPath;

}  // namespace quill::kestrel
