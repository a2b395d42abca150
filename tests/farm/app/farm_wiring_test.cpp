// The farm's wiring, which the program calls first, fills every slot of every layer.
#include "farm/app/farm_wiring.h"

#include <gtest/gtest.h>

#include <set>

#include "support/wired_slots.h"

namespace {

TEST(FarmWiring, FillsEverySlotOfEveryLayer) {
    sun_vale::wire_farm();
    std::set<std::string> wirings;
    for (const quill::WiredSlot* slot : quill::wired_slots()) wirings.insert(slot->wiring());
    EXPECT_EQ(wirings, (std::set<std::string>{"wire_adventure", "wire_farm"})) << "each slot names a wiring that runs";
    EXPECT_EQ(sunvale_test::empty_slots(), std::vector<std::string>());
}

}  // namespace
