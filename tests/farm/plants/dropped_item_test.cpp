// Prizes: their animation from the settings, the click test at radius 20, depth, and both
// record versions.
#include "farm/plants/dropped_item.h"

#include <gtest/gtest.h>

#include "items_fixtures.h"

namespace {

using DroppedItemTest = items_test::ItemsTest;

// The body of a prize "gold_small" at (100, 300) holding the value 6.
std::string prize_body(std::int32_t version) {
    std::stringbuf record;
    {
        // Writes the fields in the order in which load reads them. The inner block ends the stream
        // before the buffer's contents are taken.
        quill::io::OStream out(&record);
        out.write_int(version);
        out.write_int(std::int32_t{0});
        out.write_bool(false);
        out.write_std_string("gold_small");
        out.write_pod8(sun_vale::DroppedItem::Point(100, 300));
        // Version 0 has one more byte ahead of the value. A reader that did not step over it would
        // take that byte for the start of the value and not arrive at 6.
        if (version == 0) out.write_char('\x01');
        out.write_int(std::int32_t{6});
    }
    return record.str();
}

// Returns the value for a direct comparison and leaves the loaded prize with the caller, who can
// check its other fields.
std::int32_t loaded_prize_value(std::int32_t version, sun_vale::DroppedItem& prize) {
    std::stringbuf buffer(prize_body(version));
    quill::io::IStream in(&buffer);
    prize.load(in);
    EXPECT_TRUE(in.good());
    return prize.value();
}

}  // namespace

// Without a picture the click is measured from the position: offsets of 14 and 14 give the square
// root of 392, about 19.8, while 16 and 12 give exactly 20 and miss. The depth is then simply the
// y of 300.
TEST_F(DroppedItemTest, AClickHitsCloserThanTwentyAndThePictureSetsTheDepth) {
    sun_vale::DroppedItem prize;
    prize.init("gold_small");
    prize.set_field_position({100, 300});
    EXPECT_FALSE(prize.render()) << "no image named";
    EXPECT_TRUE(prize.hit_test({114, 314})) << "about 19.8 away";
    EXPECT_FALSE(prize.hit_test({116, 312})) << "exactly 20 away";
    prize.update(0.01f);
    EXPECT_EQ(prize.draw_key(), 300);

    give_animation("data/prize_items_a3d/coins.a3d", items_test::rectangle_animation(-10, -41, 20, 41, 0xFFFFD700u));
    set("root/dropped_items/gold_small", "image", "coins");
    set("root/dropped_items/gold_small", "value", "25");
    // A second init on the same prize picks up the new settings, while the position set before
    // stays, as the depth checked below shows.
    prize.init("gold_small");
    ASSERT_TRUE(prize.render());
    EXPECT_EQ(prize.value(), 25);
    prize.update(0.01f);
    EXPECT_EQ(prize.draw_key(), 279) << "300 - 41 + 20";
    // The picture reaches from 10 left to 10 right of the position and 41 up from it, so it covers
    // y from 259 to 300.
    EXPECT_TRUE(prize.hit_test({100, 290})) << "on the picture";
    EXPECT_FALSE(prize.tradeable());
    EXPECT_EQ(prize.price(), 0);
}

// The image is named but no animation is provided for it. Init must get through this and leave the
// render empty, just as when no image is named.
TEST_F(DroppedItemTest, APictureTheSettingsNameButTheFolderLacksLeavesNoRender) {
    set("root/dropped_items/exp_small", "image", "stars");
    sun_vale::DroppedItem prize;
    prize.init("exp_small");
    EXPECT_FALSE(prize.render());
    EXPECT_EQ(prize.a3d_folder(), "data/prize_items_a3d/");
}

TEST_F(DroppedItemTest, BothRecordVersionsLoadAndTheSettingsValueWins) {
    // Both versions must give the same prize although their bodies differ in length. The 6 comes
    // from the record, because the settings do not have a value yet.
    for (const std::int32_t version : {0, 1}) {
        sun_vale::DroppedItem read;
        EXPECT_EQ(loaded_prize_value(version, read), 6) << "the settings have no value";
        EXPECT_EQ(read.name(), "gold_small");
        EXPECT_EQ(read.field_position(), sun_vale::DroppedItem::Point(100, 300));
    }
    set("root/dropped_items/gold_small", "value", "25");
    // The record still says 6, but the value from the settings replaces it on loading.
    sun_vale::DroppedItem read;
    EXPECT_EQ(loaded_prize_value(1, read), 25);
}
