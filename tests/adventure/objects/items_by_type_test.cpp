// The item-type record: how many of the scene's objects a type asks for, the count-down and the
// saved form.
#include "adventure/objects/items_by_type.h"

#include <gtest/gtest.h>

#include "../scene_fixtures.h"

namespace {

namespace wt = quill::wander_trail;

TEST(ItemsByType, TheNeedCapsTheTotalAndTheCountStopsAtZero) {
    struct Case {
        std::uint32_t need;
        std::uint32_t total;
    };
    for (const Case& c : {Case{3, 3}, Case{7, 5}, Case{0, 5}, Case{5, 5}}) {
        const wt::ItemsByType type("vase", 5, c.need);
        EXPECT_EQ(type.total(), c.total) << c.need;
        EXPECT_EQ(type.remaining(), c.total) << c.need;
    }
    wt::ItemsByType one("cup", 1, 0);
    one.decrement_remaining();
    one.decrement_remaining();
    EXPECT_EQ(one.remaining(), 0u);

    wt::ItemsByType vases("vase", 5, 3);
    vases.decrement_remaining();
    const auto back = scene_test::record_round_trip(vases);
    EXPECT_EQ(back->type_name(), "vase");
    EXPECT_EQ(back->scene_count(), 5u);
    EXPECT_EQ(back->total(), 3u);
    EXPECT_EQ(back->remaining(), 2u);
}

}  // namespace
