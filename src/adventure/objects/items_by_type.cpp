// The item-type record and its saved form.
#include "adventure/objects/items_by_type.h"

#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

// Holds a type's counts from the start of its task until nothing remains, and saves them so that
// progress survives a reload.
QUILL_REGISTER_FACTORY(quill::wander_trail::ItemsByType)

namespace quill::wander_trail {

ItemsByType::ItemsByType(const std::string& type_name, std::uint32_t scene_count, std::uint32_t need)
    : type_name_(type_name),
      scene_count_(scene_count),
      total_(need != 0 && need <= scene_count ? need : scene_count),
      remaining_(total_) {}

void ItemsByType::decrement_remaining() {
    // The count is unsigned, so going below 0 would wrap to a huge number.
    if (remaining_ > 0) --remaining_;
}

io::OStream& ItemsByType::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_std_string(type_name_);
    out.write_int(scene_count_);
    out.write_int(total_);
    out.write_int(remaining_);
    return out;
}

io::IStream& ItemsByType::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_string(type_name_);
    in.read_int(scene_count_);
    in.read_int(total_);
    in.read_int(remaining_);
    return in;
}

}  // namespace quill::wander_trail
