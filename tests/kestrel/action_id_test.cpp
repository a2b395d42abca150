// Interned action names.
#include "kestrel/action_id.h"

#include <gtest/gtest.h>

using quill::kestrel_game::logic::ActionId;
using quill::kestrel_game::logic::ActionIdRegistry;

// The registry is shared by the whole program, so ids are checked relative to next_id, and both
// test names must be unused before this. Order follows ids, not text: as text, the upper-case name
// would come first.
TEST(ActionId, EqualNamesShareOneIdForTheRun) {
    const std::int32_t before = ActionIdRegistry::instance().next_id();
    const ActionId a("test_fresh_action");
    const ActionId b(std::string("test_fresh_action"));
    const ActionId upper("TEST_FRESH_ACTION");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, upper);
    EXPECT_EQ(a.id(), before);
    EXPECT_EQ(upper.id(), before + 1);
    EXPECT_TRUE(a < upper);
    EXPECT_EQ(upper.name(), "TEST_FRESH_ACTION");
    EXPECT_EQ(ActionId("custom_action"), ActionId("custom_action"));
    EXPECT_EQ(ActionIdRegistry::instance().by_name().count("custom_action"), 1u) << "registered at start-up";
}
