// The list of the program's slots.
#include "quill/wired_slot.h"

namespace quill {

namespace {

std::vector<const WiredSlot*>& slot_list() {
    static std::vector<const WiredSlot*> slots;
    return slots;
}

}  // namespace

WiredSlot::WiredSlot(const char* name, const char* wiring, Filled filled)
    : name_(name), wiring_(wiring), filled_(filled) {
    slot_list().push_back(this);
}

const std::vector<const WiredSlot*>& wired_slots() { return slot_list(); }

}  // namespace quill
