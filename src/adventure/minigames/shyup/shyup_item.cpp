// The shyup item's record.
#include "adventure/minigames/shyup/shyup_item.h"

#include "quill/io/stream.h"

namespace quill::wander_trail {

// Writes and reads one puzzle piece as a flat run of fields. Nothing in the record marks where a
// field begins, so save and load must go through the same fields in the same order.
io::OStream& ShyupItem::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_std_string(path_);
    out.write_int(static_cast<std::int32_t>(value_));
    out.write_bool(placed_);
    out.write_std_string(image_id_);
    out.write_int(position_.x);
    out.write_int(position_.y);
    out.write_int(dimensions_.width);
    out.write_int(dimensions_.height);
    return out;
}

io::IStream& ShyupItem::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_string(path_);
    std::int32_t value = 0;
    in.read_int(value);
    // Undoes the signed cast in save: 3000000000 is written as -1294967296 and comes back as
    // 3000000000.
    value_ = static_cast<std::uint32_t>(value);
    in.read_bool(placed_);
    in.read_string(image_id_);
    in.read_int(position_.x);
    in.read_int(position_.y);
    in.read_int(dimensions_.width);
    in.read_int(dimensions_.height);
    return in;
}

}  // namespace quill::wander_trail
