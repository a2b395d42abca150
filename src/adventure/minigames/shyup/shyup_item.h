// One piece of the shyup placement puzzle: its picture, the number the meter shows for it, where
// it lies in the game area and whether that is its own target place. The mini-game keeps the
// items and saves them; the board moves them.
#pragma once

#include <cstdint>
#include <string>

#include "quill/math/point2.h"

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::wander_trail {

class ShyupItem {
public:
    using Point = math::Point2<int>;
    using Dimensions = math::Dimensions2<int>;

    ShyupItem() = default;
    explicit ShyupItem(const std::string& path) : path_(path) {}

    // A 4-byte version 0, the path, value, placed, image id, position (x, y) and dimensions
    // (width, height).
    io::OStream& save(io::OStream& out) const;
    io::IStream& load(io::IStream& in);

    const std::string& path() const { return path_; }
    const std::string& image_id() const { return image_id_; }
    void set_image_id(const std::string& id) { image_id_ = id; }
    std::uint32_t value() const { return value_; }
    void set_value(std::uint32_t value) { value_ = value; }
    bool placed() const { return placed_; }
    void set_placed(bool placed) { placed_ = placed; }
    const Point& position() const { return position_; }
    void set_position(const Point& position) { position_ = position; }
    const Dimensions& dimensions() const { return dimensions_; }
    void set_dimensions(const Dimensions& dimensions) { dimensions_ = dimensions; }

    // Inside the half-open rectangle from the position over the dimensions.
    bool contains(const Point& point) const {
        return point.x >= position_.x && point.x < position_.x + dimensions_.width && point.y >= position_.y &&
               point.y < position_.y + dimensions_.height;
    }

private:
    std::string path_;
    std::string image_id_;
    std::uint32_t value_ = 0;
    bool placed_ = false;
    Point position_{0, 0};
    Dimensions dimensions_{50, 50};
};

}  // namespace quill::wander_trail
