// One type of a find-by-type task: the objects whose "type_name" matches count, and how many of
// them are still to collect. The task counts it down; the type's inventory slot shows it.
#pragma once

#include <cstdint>
#include <string>

#include "quill/io/object.h"
#include "quill/type_name.h"

namespace quill::wander_trail {

class ItemsByType : public io::Object {
public:
    ItemsByType() = default;
    // Collect `need` of the scene's objects of the type; 0, or more than the scene holds, means all.
    ItemsByType(const std::string& type_name, std::uint32_t scene_count, std::uint32_t need);

    // A 4-byte version 0, the type name, then the three counts as 4-byte integers.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    const std::string& type_name() const { return type_name_; }
    std::uint32_t scene_count() const { return scene_count_; }
    std::uint32_t total() const { return total_; }
    std::uint32_t remaining() const { return remaining_; }
    // Stops at 0.
    void decrement_remaining();

private:
    std::string type_name_;
    std::uint32_t scene_count_ = 0;
    std::uint32_t total_ = 0;
    std::uint32_t remaining_ = 0;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::ItemsByType, "class quill::wander_trail::ItemsByType")
