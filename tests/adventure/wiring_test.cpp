// The adventure's wiring fills every slot listed for it, and a slot left empty is named.
#include "adventure/wiring.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "adventure/objects/tasks_game_object.h"
#include "support/wired_slots.h"

namespace {

using sunvale_test::empty_slots;

TEST(AdventureWiring, FillsEverySlotListedForIt) {
    quill::wander_trail::wire_adventure();
    const auto& slots = quill::wired_slots();
    EXPECT_TRUE(std::any_of(slots.begin(), slots.end(), [](const quill::WiredSlot* slot) {
        return slot->wiring() == std::string("wire_adventure");
    })) << "the layers list their slots";
    EXPECT_EQ(empty_slots("wire_adventure"), std::vector<std::string>());

    // A slot the wiring no longer fills.
    quill::wander_trail::TasksGameObject::set_panel_maker(nullptr);
    EXPECT_EQ(empty_slots("wire_adventure"), std::vector<std::string>{"TasksGameObject::set_panel_maker"});
    quill::wander_trail::wire_adventure();
    EXPECT_EQ(empty_slots("wire_adventure"), std::vector<std::string>());
}

}  // namespace
