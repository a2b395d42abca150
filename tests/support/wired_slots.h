// The program's slots as a test of its wiring reads them.
#pragma once

#include <string>
#include <vector>

#include "quill/wired_slot.h"

namespace sunvale_test {

// The names of the listed slots that hold nothing: those of one wiring function, or of all
// when `wiring` is empty.
inline std::vector<std::string> empty_slots(const std::string& wiring = "") {
    std::vector<std::string> empty;
    for (const quill::WiredSlot* slot : quill::wired_slots())
        if ((wiring.empty() || slot->wiring() == wiring) && !slot->filled()) empty.push_back(slot->name());
    return empty;
}

}  // namespace sunvale_test
