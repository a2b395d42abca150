// The slots of the program: hooks a folder or layer declares for the folders built on it, which
// cannot be included from below, and which a layer's wiring fills (`wire_adventure` at the
// adventure's root, `wire_farm` at the farm's). Each slot is listed beside its storage with a
// static WiredSlot that names the wiring filling it and tells whether it holds something, so a
// test can run the wiring and name every slot left empty.
#pragma once

#include <vector>

namespace quill {

class WiredSlot {
public:
    using Filled = bool (*)();
    // Lists the slot. Static storage only: the list keeps the object's address for the run.
    WiredSlot(const char* name, const char* wiring, Filled filled);
    WiredSlot(const WiredSlot&) = delete;
    WiredSlot& operator=(const WiredSlot&) = delete;

    const char* name() const { return name_; }
    // The wiring function that fills it.
    const char* wiring() const { return wiring_; }
    bool filled() const { return filled_(); }

private:
    const char* name_;
    const char* wiring_;
    Filled filled_;
};

// Every slot of the program's layers, in the order their static objects were made (all of them
// once main runs).
const std::vector<const WiredSlot*>& wired_slots();

}  // namespace quill
