// The registered maker of the farm's controls.
#include "farm/field/farm_controls.h"

#include "quill/wired_slot.h"

namespace sun_vale {

namespace {

// Keeps one maker in a function-local static, built on first use, so that registration and lookup
// reach the same object however early they run; the slot reports whether that maker has been set.
FarmControlsMaker& registered_farm_controls_maker() {
    static FarmControlsMaker maker;
    return maker;
}

const quill::WiredSlot farm_controls_slot("set_farm_controls_maker", "wire_farm",
                                          [] { return static_cast<bool>(registered_farm_controls_maker()); });

}  // namespace

void set_farm_controls_maker(FarmControlsMaker maker) { registered_farm_controls_maker() = std::move(maker); }

const FarmControlsMaker& farm_controls_maker() { return registered_farm_controls_maker(); }

}  // namespace sun_vale
