// A town's hidden items: hits by mask and by radius, the reward count, the list from the layer
// table and "object_names", taking, and the saved record with its checks.
#include <gtest/gtest.h>

#include <sstream>

#include "farm/towns/hidden_item.h"
#include "farm/towns/hidden_items.h"
#include "hidden_items_fixture.h"
#include "quill/io/pointer_io.h"

namespace {

using sun_vale::HiddenItem;
using sun_vale::HiddenItems;

using hidden_items_test::HiddenItemsTest;
using hidden_items_test::kHiddenDocument;
using hidden_items_test::kHiddenNode;

// Places hidden items from a layer table or a name list, tests points against their pictures or a
// radius, marks the hit ones found and passes them through a saved record. Properties set on a
// node reach items already built from it, so tests may edit between two checks. An item needs its
// picture registered before a mask hit can succeed.
TEST_F(HiddenItemsTest, AMaskHitTakesAnyAlphaAndARadiusCountsFromTheCorner) {
    item_picture("ring");
    HiddenItem item(kHiddenNode, "ring", "location_1", kHiddenDocument, 0, 1.0f, 20, 20, 10, 10, true,
                    quill::kestrel_game::logic::ActionListReader(), game_.get(), nullptr);
    // The picture starts at (10, 10), so this point is its pixel 0, which the fixture made
    // transparent; (11, 10) is pixel 1, with alpha 1.
    EXPECT_FALSE(item.hit({10, 10})) << "alpha 0";
    EXPECT_TRUE(item.hit({11, 10})) << "alpha 1 is above 0";
    EXPECT_FALSE(item.hit({9, 10})) << "outside the picture";

    hidden_set(std::string(kHiddenNode) + "/ring", "by_mask", "false");
    hidden_set(std::string(kHiddenNode) + "/ring", "click_radius", "10");
    // Offsets from the corner are 7 and 7, and the root of 98 is 9.9, cut to 9 and below the
    // radius of 10. Offsets 6 and 8 give exactly 10, which is already outside.
    EXPECT_TRUE(item.hit({17, 17})) << "distance 9.9 truncates to 9";
    EXPECT_FALSE(item.hit({16, 18})) << "distance 10";
    // Offsets 10 and 10 give about 14.1 from the corner, though this is the middle of the 20 x 20
    // picture.
    EXPECT_FALSE(item.hit({20, 20})) << "the centre is not the origin of the radius";

    HiddenItem missing(kHiddenNode, "bell", "location_1", kHiddenDocument, 0, 1.0f, 20, 20, 10, 10, true,
                       quill::kestrel_game::logic::ActionListReader(), game_.get(), nullptr);
    EXPECT_FALSE(missing.hit({11, 11})) << "without a picture nothing hits";
}

TEST_F(HiddenItemsTest, TheLastCountOfTheActionsIsShown) {
    // Stands in for the real parser: any text that is not empty gives the same three actions, with
    // counts 2, none and 5.
    const auto reader = [](const std::string& text, const std::string&, const std::string&,
                           quill::kestrel_game::logic::ActionList& out) {
        out.clear();
        if (text.empty()) return;
        quill::kestrel_game::logic::Action first("give");
        first.set_param("count", "2");
        quill::kestrel_game::logic::Action plain("mark");
        quill::kestrel_game::logic::Action second("give");
        second.set_param("count", "5");
        out = {first, plain, second};
    };
    hidden_set(std::string(kHiddenNode) + "/ring/actions", "actions", "give; mark; give");
    HiddenItem item(kHiddenNode, "ring", "location_1", kHiddenDocument, reader, game_.get(), nullptr);
    // The last count wins: 5, not the first 2 or the sum 7.
    EXPECT_EQ(item.actions_count(), 5);
    EXPECT_EQ(item.big_pictures_folder(), "data/game/towns/hidden_items/location_1/big_items");
}

TEST_F(HiddenItemsTest, TheNamesComeFromTheLayerTableOrTheListAndAPointGoesToTheFirst) {
    HiddenItems hidden("location_1", quill::kestrel_game::logic::ActionListReader(), *game_);
    ASSERT_EQ(hidden.items().size(), 2u) << "the doubled separator before layer_positions.xml is read";
    // "bell" comes first although the table names Ring before it.
    EXPECT_EQ(hidden.items()[0]->name(), "bell");
    EXPECT_FLOAT_EQ(hidden.items()[0]->alpha(), 0.5f);
    EXPECT_EQ(hidden.items()[1]->position(), (HiddenItem::Point{10, 10}));

    // Once set, the list decides the order in place of the table, and its blank entry makes no
    // item.
    hidden_set(kHiddenNode, "object_names", "ring; ; bell");
    ASSERT_EQ(hidden.items().size(), 2u);
    EXPECT_EQ(hidden.items()[0]->name(), "ring");
    EXPECT_EQ(hidden.items()[1]->name(), "bell");

    item_picture("ring");
    item_picture("bell");
    // Ring covers 10 to 30 and bell 15 to 35 on both axes, so the point lies in both, and one
    // click takes a single item.
    EXPECT_TRUE(hidden.take_at({20, 20})) << "both overlap here";
    EXPECT_TRUE(hidden.items()[0]->found()) << "the first listed is taken";
    EXPECT_FALSE(hidden.items()[1]->found());
    EXPECT_FALSE(hidden.take_at({200, 200})) << "a miss takes nothing";
}

TEST_F(HiddenItemsTest, AFoundItemReadsBackHiddenAndUnbound) {
    item_picture("ring");
    item_picture("bell");
    HiddenItems saved("location_1", quill::kestrel_game::logic::ActionListReader(), *game_);
    // Inside ring but short of bell's corner at 15, so ring is the one saved as found.
    EXPECT_TRUE(saved.take_at({12, 12}));
    const std::string bytes = towns_test::town_bytes([&saved](quill::io::OStream& out) { saved.write(out); });

    // Built with an empty town, so the location has to come from the record.
    HiddenItems read("", quill::kestrel_game::logic::ActionListReader(), *game_);
    std::stringbuf buffer(bytes);
    quill::io::IStream in(&buffer);
    read.read(in);
    ASSERT_TRUE(in.good());
    ASSERT_EQ(read.items().size(), 2u);
    const auto& ring = read.items()[1];
    EXPECT_EQ(ring->name(), "ring");
    EXPECT_TRUE(ring->found());
    EXPECT_FALSE(ring->hit({12, 12})) << "a found item is neither drawn nor hit";
    // Not bound again: a designer edit of its node leaves it as read.
    hidden_set(std::string(kHiddenNode) + "/ring", "position", "300; 300");
    EXPECT_EQ(ring->position(), (HiddenItem::Point{10, 10}));
    // Also within ring's area, but ring is found and no longer hit, so the point falls through to
    // bell.
    EXPECT_TRUE(read.take_at({16, 16})) << "the others can still be found";
}

TEST_F(HiddenItemsTest, ASavedRecordWithAPathInANameOrAnUnknownVersionIsRefused) {
    struct Case {
        const char* what;
        std::int32_t version;
        std::string town;
        std::string item;
    };
    // One field is wrong in each case and the others are acceptable, so a refusal can be traced to
    // that field.
    for (const Case& c : {Case{"a climbing item name", 0, "location_1", "../../secret"},
                          Case{"a town with a separator", 0, "location_1/..", "ring"},
                          Case{"a newer version", 1, "location_1", "ring"}}) {
        // The record is written by hand in the order the reader expects: version, town, number of
        // items, then the items. A change of the saved layout must be repeated here.
        const std::string bytes = towns_test::town_bytes([&](quill::io::OStream& out) {
            out.write_int(c.version);
            out.write_std_string(c.town);
            out.write_int(std::int32_t{1});
            quill::SharedRef<HiddenItem> item(new HiddenItem(kHiddenNode, c.item, "location_1", kHiddenDocument,
                                                             quill::kestrel_game::logic::ActionListReader(),
                                                             game_.get(), nullptr));
            quill::io::write_item(out, item);
        });
        HiddenItems read("", quill::kestrel_game::logic::ActionListReader(), *game_);
        std::stringbuf buffer(bytes);
        quill::io::IStream in(&buffer);
        read.read(in);
        // A refusal shows as a failed stream, so callers have to test it after read().
        EXPECT_FALSE(in.good()) << c.what;
        for (const auto& item : read.items()) EXPECT_EQ(item->name().find(".."), std::string::npos) << c.what;
    }
    // A backslash counts as a separator too, and an empty name is refused, while underscores and
    // digits pass.
    EXPECT_FALSE(sun_vale::is_plain_saved_name("a\\b"));
    EXPECT_FALSE(sun_vale::is_plain_saved_name(""));
    EXPECT_TRUE(sun_vale::is_plain_saved_name("ring_2"));
}

}  // namespace
