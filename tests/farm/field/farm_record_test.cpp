// The farm's record: a round trip, older versions, a stale decoration count and damage.
#include <gtest/gtest.h>

#include <sstream>

#include "farm/effects/drop_bug_item_controller.h"
#include "farm/effects/gather_bug_item_effect_controller.h"
#include "farm/effects/gather_dropped_bug_item_effect_controller.h"
#include "farm/effects/gather_product_effect_controller.h"
#include "farm/effects/helper_fire_controller.h"
#include "farm/field/farm_fixtures.h"
#include "farm/field/obstacle.h"
#include "farm/field/ridge.h"
#include "farm/pests/boss_bug.h"
#include "farm/pests/bug.h"
#include "farm/plants/dropped_bug_item.h"
#include "farm/plants/dropped_item.h"
#include "farm/plants/product.h"
#include "farm/plants/quest_item.h"
#include "farm/shop/bouquet.h"
#include "farm/shop/decoration.h"
#include "quill/exception.h"
#include "quill/io/stream.h"

using farm_field_test::FarmTest;

namespace {

// Gives the farm's whole record as a string, which the tests then compare, cut or patch byte by
// byte.
std::string saved_farm(const sun_vale::Farm& farm) {
    std::stringbuf buffer;
    {
        // The inner block ends the output stream before the buffer is read, so nothing can still
        // be waiting in the stream when the bytes are taken.
        quill::io::OStream out(&buffer);
        farm.save(out);
    }
    return buffer.str();
}

// Reads the bytes into a new farm of the game through a stream that throws on failure.
std::unique_ptr<sun_vale::Farm> loaded_farm(sun_vale::Game& game, const std::string& bytes) {
    auto farm = std::make_unique<sun_vale::Farm>(game);
    std::stringbuf buffer(bytes);
    quill::io::IStream in(&buffer);
    // Set before the load, so that a damaged record leaves by an exception instead of returning a
    // half-read farm. The unique pointer then frees the farm that was begun.
    in.exceptions(quill::io::bad | quill::io::fail | quill::io::skipped);
    farm->load(in);
    return farm;
}

// Overwrites four bytes in place, lowest byte first, and leaves the length alone, so positions
// found earlier stay valid. There is no bounds check: at + 4 must not pass the end of the string.
void put_le32(std::string& bytes, std::size_t at, std::int32_t value) {
    quill::io::store_le32(&bytes[at], static_cast<std::uint32_t>(value));
}

// Gives the number as it stands in a record, for building search patterns and insertions: 10
// becomes the bytes 0A 00 00 00.
std::string record_le32(std::int32_t value) {
    std::string bytes(4, '\0');
    put_le32(bytes, 0, value);
    return bytes;
}

}  // namespace

class FarmRecordTest : public FarmTest {
protected:
    // Writes the location's data before a test asks for its farm: a day of 60 to 90 seconds, one
    // ridge not yet installed, and a fence with two levels whose first level carries a bonus of
    // 0.25. The round trip below checks for these values.
    FarmRecordTest() {
        farm_node("min_time=\"60\" max_time=\"90\" inc_time=\"10\"", "<buy_vegetation_set vegetations=\"rose\"/>");
        set(ridges_node("not_installed"), "ridges_count", "1");
        const std::string decorations = std::string("root/locations/") + kLocation + "/decorations";
        set(decorations, "count", "1");
        set(decorations + "/decoration.1", "name", "fence");
        set(decorations + "/decoration.1", "max_level", "2");
        set(decorations + "/decoration.1/levels/level_1", "bonus_count", "1");
        set(decorations + "/decoration.1/levels/level_1/bonus.1", "name", "life_veg_per_add");
        set(decorations + "/decoration.1/levels/level_1/bonus.1", "bonus_value", "0.25");
    }
};

TEST_F(FarmRecordTest, AFarmRoundTrips) {
    sun_vale::Farm& f = farm();
    f.ridges().front()->set_vegetation(boost::make_shared<sun_vale::Vegetation>("rose", kLocation));
    f.set_time_left(42.0f);
    f.set_decoration_level("fence", 1);
    // The bouquets are given other names than the ones expected after the load, where they are
    // called by their place, counted from 1: buqet_1 and buqet_2.
    f.add_bouquet(boost::make_shared<sun_vale::Bouquet>("first", "", &f));
    f.add_bouquet(boost::make_shared<sun_vale::Bouquet>("second", "", &f));
    // This pest points at the farm being saved. A pointer cannot be written to a record, so the
    // load has to link each pest to the farm that reads it.
    f.mutable_bugs().push_back(boost::make_shared<sun_vale::Bug>("ant", sun_vale::Bug::PointF(5.0f, 6.0f), &f));
    f.set_boss_bug("king");
    f.mark_shop_item_seen("rose");
    f.set_quality_increse(7);
    f.set_new_day_flag(true);
    f.set_day_loop(true);
    f.mutable_prizes()[f.grid_map().add_round_blocker({300, 300}, 10)] =
        boost::make_shared<sun_vale::Vegetation>("gold_small", kLocation);
    const auto obstacle = boost::make_shared<sun_vale::Obstacle>(sun_vale::Obstacle::Point(10, 20),
                                                                 sun_vale::Obstacle::Dimensions(30, 40));
    f.mutable_obstacles().push_back(obstacle);

    // The first farm stays alive beside its copy, so the pointer checks below can tell a link to
    // the new farm from one still aimed at the old.
    const auto copy = loaded_farm(*game_, saved_farm(f));
    EXPECT_EQ(copy->location(), kLocation);
    EXPECT_FLOAT_EQ(copy->time_left(), 42.0f);
    EXPECT_FLOAT_EQ(copy->max_time(), 90.0f);
    ASSERT_EQ(copy->bouquets_count(), 2);
    EXPECT_EQ(copy->bouquet(0)->bouquet_name(), "buqet_1");
    EXPECT_EQ(copy->bouquet(1)->bouquet_name(), "buqet_2");
    ASSERT_EQ(copy->bugs().size(), 1u);
    EXPECT_EQ(copy->bugs().front()->name(), "ant");
    EXPECT_EQ(copy->bugs().front()->farm(), copy.get());
    ASSERT_TRUE(copy->boss_bug());
    EXPECT_EQ(copy->boss_bug()->farm(), copy.get());
    EXPECT_TRUE(copy->is_shop_item_seen("rose"));
    EXPECT_EQ(copy->quality_increser(), 7);
    EXPECT_TRUE(copy->new_day_flag());
    EXPECT_TRUE(copy->day_loop());
    EXPECT_EQ(copy->prizes().size(), 1u);
    EXPECT_EQ(copy->buy_vegetation_set(), (std::list<std::string>{"rose"}));
    EXPECT_EQ(copy->water_storage().level(), 1);
    ASSERT_EQ(copy->obstacles().size(), 1u);
    // Compared by value, since the loaded obstacle is a new object.
    EXPECT_EQ(*copy->obstacles().front(), *obstacle);

    ASSERT_EQ(copy->ridges().size(), 3u);
    EXPECT_EQ(copy->not_installed_ridges().size(), 1u);
    const auto& planted = copy->ridges().front();
    EXPECT_EQ(planted->farm(), copy.get());
    EXPECT_EQ(planted->vegetation_name(), "rose");
    // The link runs both ways: the ridge holds its plant, and the plant must point back at the
    // loaded ridge, not at the one it was saved from.
    EXPECT_EQ(planted->vegetation()->ridge(), planted.get());
    EXPECT_TRUE(planted->is_installed());

    ASSERT_EQ(copy->decorations().size(), 1u);
    EXPECT_EQ(copy->decoration_level("fence"), 1);
    // Fence level 1 carries the 0.25 set by the fixture, so the bonus is right only if the level
    // was restored first.
    EXPECT_FLOAT_EQ(copy->bonuses()->life_veg_per_add, 0.25f) << "bonuses rebuilt from the levels";
}

TEST_F(FarmRecordTest, AFarmSavedWhileEveryFlightRunsLoadsThemEnded) {
    sun_vale::Farm& f = farm();
    using Point = sun_vale::DropBugItemController::Point;
    auto key = boost::make_shared<sun_vale::QuestItem>();
    key->set_identity("key", kLocation);
    // The same pointer goes into the field's map here and into the fall below, which the record
    // has to preserve as one shared item.
    f.mutable_dropped_items()[f.grid_map().add_round_blocker({300, 400}, 10)] = key;
    auto prize = boost::make_shared<sun_vale::DroppedItem>();
    prize->init("gold_small");
    auto wing = boost::make_shared<sun_vale::DroppedBugItem>();
    wing->init("wing", kLocation);
    auto pear = boost::make_shared<sun_vale::Product>();
    pear->init("pear", kLocation);
    auto& flights = f.mutable_effect_controllers();
    // The fall ends at (300, 400), the point where the item's blocker already stands, and no step
    // is run before saving, so the flight is caught at its very start.
    flights.push_back(boost::make_shared<sun_vale::DropBugItemController>(Point(10, 10), Point(300, 400), key));
    flights.push_back(boost::make_shared<sun_vale::GatherBugItemEffectController>(Point(1, 2), prize, &f));
    flights.push_back(boost::make_shared<sun_vale::GatherDroppedBugItemEffectController>(Point(1, 2), wing, &f));
    flights.push_back(boost::make_shared<sun_vale::GatherProductEffectController>(Point(1, 2), pear, &f));
    flights.push_back(boost::make_shared<sun_vale::HelperFireController>());

    const auto copy = loaded_farm(*game_, saved_farm(f));
    ASSERT_EQ(copy->effect_controllers().size(), 5u);
    ASSERT_EQ(copy->dropped_items().size(), 1u);
    auto landed = boost::dynamic_pointer_cast<sun_vale::QuestItem>(copy->dropped_items().begin()->second);
    ASSERT_TRUE(landed);
    // The fall never moved before the save, so this position can only come from the load putting
    // the item at the flight's target.
    EXPECT_EQ(landed->field_position(), Point(300, 400)) << "the fall ended where it was going";
    auto fall = boost::dynamic_pointer_cast<sun_vale::DropBugItemController>(copy->effect_controllers().front());
    ASSERT_TRUE(fall);
    // Pointers are compared: two equal copies would pass a check by name, yet picking up the item
    // on the field would leave the fall holding another.
    EXPECT_EQ(fall->item(), copy->dropped_items().begin()->second) << "one item on the field and in the fall";
    // Flights load as already ended, so two steps of a hundredth of a second are enough to clear
    // all five from the list.
    sun_vale::update_controllers(copy->mutable_effect_controllers(), 0.01f);
    sun_vale::update_controllers(copy->mutable_effect_controllers(), 0.01f);
    EXPECT_TRUE(copy->effect_controllers().empty());
}

TEST_F(FarmRecordTest, AFarmWithoutBossWritesOneFalseAndLoadsWithout) {
    // The load has to get through the whole record without throwing. If the boss flag were read
    // with the wrong length, the fields after it would be out of step.
    const auto copy = loaded_farm(*game_, saved_farm(farm()));
    EXPECT_FALSE(copy->boss_bug());
}

TEST_F(FarmRecordTest, AStaleDecorationCountRebuildsFromTheData) {
    farm().set_decoration_level("fence", 2);
    // The bytes are taken while the data still list one decoration. The count is raised
    // afterwards, so the record and the data disagree when it is loaded.
    const std::string bytes = saved_farm(farm());
    set(std::string("root/locations/") + kLocation + "/decorations", "count", "2");
    const auto copy = loaded_farm(*game_, bytes);
    ASSERT_EQ(copy->decorations().size(), 2u);
    EXPECT_EQ(copy->decoration_level("fence"), 0) << "the saved states are dropped";
}

TEST_F(FarmRecordTest, OlderVersionsReadWhatTheyHold) {
    sun_vale::Farm& f = farm();
    // A name found nowhere else in the record, so that its place in the bytes can be searched for.
    f.mutable_known_bouquet_products().insert("zz_marker");
    f.set_quality_increse(7);
    f.set_new_day_flag(true);
    std::string bytes = saved_farm(f);
    // Strings are stored as a length and then the text, and "location_1" has 10 characters.
    const std::string location = record_le32(10) + kLocation;
    const std::size_t head = bytes.find(location);
    ASSERT_NE(head, std::string::npos);
    // The version number is the four bytes in front of the location, so there must be room for it
    // before the patches below write at head - 4.
    ASSERT_GE(head, 4u);
    // The known products' set (count 1, then the marker's length and text) opens field 20.
    const std::size_t known = bytes.find(record_le32(1) + record_le32(9) + "zz_marker");
    ASSERT_NE(known, std::string::npos);

    // Older records are made from the current one by patching. The version is overwritten without
    // moving anything, so the position of the known products still holds for the insertion that
    // follows.
    std::string version2 = bytes;
    put_le32(version2, head - 4, 2);
    // Version 2 has an auto-bouquet record of two numbers, eight bytes, ahead of the known
    // products. If the loader did not skip it, it would take the 0 for the products' count and
    // lose the marker.
    version2.insert(known, record_le32(0) + record_le32(12));
    const auto two = loaded_farm(*game_, version2);
    EXPECT_EQ(two->known_bouquet_products().count("zz_marker"), 1u) << "the auto-bouquet record is dropped";
    EXPECT_EQ(two->quality_increser(), 7);
    EXPECT_TRUE(two->new_day_flag());

    // Starts from the version 2 bytes, since the oldest layout has the extra eight bytes too.
    std::string version0 = version2;
    put_le32(version0, head - 4, 0);
    // The last five bytes are the quality increase, a four-byte number, and the new-day flag, one
    // byte. Version 0 ends before them.
    version0.resize(version0.size() - 5);
    const auto zero = loaded_farm(*game_, version0);
    // The saved farm had 7 and true here, so 0 and false show that the fields kept their defaults
    // and were not read past the end.
    EXPECT_EQ(zero->quality_increser(), 0);
    EXPECT_FALSE(zero->new_day_flag());
}

TEST_F(FarmRecordTest, DamagedRecordsFailTheirStream) {
    farm().ridges().front()->set_vegetation(boost::make_shared<sun_vale::Vegetation>("rose", kLocation));
    const std::string bytes = saved_farm(farm());
    // The cuts cover the record from end to end: 3 bytes cannot hold even one four-byte number,
    // the middle two fall somewhere inside, and the last lacks a single byte.
    for (std::size_t cut : {std::size_t{3}, bytes.size() / 3, bytes.size() / 2, bytes.size() - 1}) {
        SCOPED_TRACE(cut);
        EXPECT_THROW(loaded_farm(*game_, bytes.substr(0, cut)), quill::io::Failure);
    }
    std::string negative = bytes;
    // Looks for a count of 1 followed by the length 4 and "rose", and takes the first place where
    // that stands.
    const std::size_t known = negative.find(record_le32(1) + record_le32(4) + "rose");
    ASSERT_NE(known, std::string::npos);
    // Only the count changes and the length stays the same, so the failure comes from the value -7
    // and not from missing bytes.
    put_le32(negative, known, -7);
    EXPECT_THROW(loaded_farm(*game_, negative), quill::io::Failure) << "a negative count";
}

TEST_F(FarmRecordTest, ALoadSaveCycleGivesTheSameBytesAndMendsSavedCopiesOfTheLocationsObstacles) {
    const std::string node = std::string("root/locations/") + kLocation + "/obstacles";
    // The location's two obstacles are written before the farm is first asked for, so they are
    // part of it from the start.
    set_location(node, "obstacles_count", "2");
    set_location(node + "/obstacle.1", "position", "100; 100");
    set_location(node + "/obstacle.2", "position", "300; 200");
    sun_vale::Farm& f = farm();
    f.mutable_obstacles().push_back(boost::make_shared<sun_vale::Obstacle>(sun_vale::Obstacle::Point(500, 400),
                                                                           sun_vale::Obstacle::Dimensions(30, 40)));
    // The same pointer is in the farm's list and in the grid. An obstacle held by the farm like
    // this must survive the mending below, unlike the loose copies.
    f.grid_map().add_obstacle(f.obstacles().back());
    const std::string bytes = saved_farm(f);
    // The loaded farm is a temporary, which lives until this whole statement ends and so outlasts
    // the save.
    const std::string again = saved_farm(*loaded_farm(*game_, bytes));
    EXPECT_EQ(again.size(), bytes.size());
    // Compared inside EXPECT_TRUE, after the sizes, so that a failure does not print two binary
    // records.
    EXPECT_TRUE(again == bytes);
    // Counted before any copies are added, so it is the number of a clean farm.
    const std::size_t entries = f.grid_map().obstacle_entries().size();

    // What saves carried before: a copy of each location obstacle from every load, held by
    // nothing, and one written after its obstacle had gone.
    std::vector<boost::shared_ptr<sun_vale::Obstacle>> copies;
    for (int load = 0; load < 2; ++load) {
        for (const auto& entry : f.obstacle_entries()) {
            // Each copy has the position, size and name of its original, so it can be matched to
            // it. The vector keeps the copies alive until the record is saved.
            copies.push_back(boost::make_shared<sun_vale::Obstacle>(
                entry->obstacle->position(), entry->obstacle->dimensions(), entry->obstacle->name(), std::string()));
            f.grid_map().add_obstacle(copies.back());
        }
    }
    // Unlike the copies above, this obstacle is kept by no variable of the test once the call
    // returns, and it matches nothing in the location's data.
    f.grid_map().add_obstacle(boost::make_shared<sun_vale::Obstacle>(sun_vale::Obstacle::Point(700, 100),
                                                                     sun_vale::Obstacle::Dimensions(30, 30)));
    const std::string with_copies = saved_farm(f);
    // Makes sure the copies really reached the record; without them the equality below would prove
    // nothing about mending.
    ASSERT_GT(with_copies.size(), bytes.size());
    // Matching the clean bytes needs both halves: the copies and the loose obstacle are gone,
    // while the farm's own obstacle at (500, 400) and the location's two remain in their order.
    const std::string mended_bytes = saved_farm(*loaded_farm(*game_, with_copies));
    EXPECT_EQ(mended_bytes.size(), bytes.size());
    EXPECT_TRUE(mended_bytes == bytes) << "the copies go, the location's obstacles keep their places";

    // A rock taken out of the location's data blocks nothing through its copies any more.
    set_location(node, "obstacles_count", "1");
    // The same bytes are loaded against data that now list only the first obstacle, so copies of
    // the second have no original left.
    const auto mended = loaded_farm(*game_, with_copies);
    // The point is 10 in from the removed rock's position at (300, 200). One surviving copy would
    // be enough to keep its cell blocked.
    const auto cell = mended->grid_map().cell_of({310, 210});
    EXPECT_TRUE(mended->grid_map().is_free(cell.column, cell.row));
    // The counterpart at (110, 110) lies in the rock still listed at (100, 100), so a load that
    // simply threw out every obstacle would fail here.
    const auto kept = mended->grid_map().cell_of({110, 110});
    EXPECT_FALSE(mended->grid_map().is_free(kept.column, kept.row));
    // One fewer than on the clean farm: just the rock taken out of the data is missing, and no
    // copy makes up the number.
    EXPECT_EQ(mended->grid_map().obstacle_entries().size(), entries - 1);
}
