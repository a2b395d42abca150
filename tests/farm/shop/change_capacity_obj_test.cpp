// The capacity building: levels read from data, prices, art kept or released, hit test with its
// hover hooks, live rectangles and the record.
#include "farm/shop/change_capacity_obj.h"

#include <gtest/gtest.h>

#include "farm/pests/skills.h"
#include "farm/rules/user.h"
#include "farm/shop/storage_fixtures.h"
#include "quill/io/stream.h"

namespace {

using ChangeCapacityObjTest = storage_test::StorageTest;

// A building of its own name that counts its hover hooks.
class CountingBuilding : public sun_vale::ChangeCapacityObj {
public:
    CountingBuilding(sun_vale::Farm& farm, const std::string& name) : ChangeCapacityObj(farm, name) {}
    // The counters tell one change of hover state from a hook that runs on every hit test.
    void on_hover_begin() override { ++begins; }
    void on_hover_end() override { ++ends; }
    int begins = 0;
    int ends = 0;
};

// Builds the path under which a building looks for the art of one level: for "tower" and 2 it ends
// in "tower/tower_2.a3d". Level 0 has a file of its own.
std::string capacity_art(const std::string& building, int n) {
    return "data/game/farms/changecapacity/location_1/" + building + "/" + building + "_" + std::to_string(n) + ".a3d";
}

}  // namespace

TEST_F(ChangeCapacityObjTest, LevelsComeFromTheDataAndPriceTheNextOne) {
    CountingBuilding none(farm(), "tower");
    // This building has no data at all, so loading must leave the map empty and the price and
    // priority at 0.
    none.load_levels();
    EXPECT_TRUE(none.level_map_empty()) << "no \"count\"";
    EXPECT_EQ(none.next_level_price(), 0);
    EXPECT_EQ(none.draw_priority(), 0);

    levels("tower", {10, 20, 30}, {100, 99, 50});
    CountingBuilding tower(farm(), "tower");
    tower.load_levels();
    EXPECT_EQ(tower.level_count(), 3);
    // Three priced levels give four entries, because level 0, the state before the first purchase,
    // has settings as well.
    for (int n = 0; n <= 3; ++n) EXPECT_TRUE(tower.level_settings(n)) << n;
    EXPECT_FALSE(tower.level_settings(4));

    struct PriceCase {
        int level;
        float skill;
        int price;
    };
    // The price belongs to the level after the current one: 100 x 0.9 = 90 at level 0, and 99 x
    // 0.5 = 49.5 rounded to 50 at level 1. At level 3 there is no next level, so the price is 0.
    for (const PriceCase& c : {PriceCase{0, 0.9f, 90}, PriceCase{1, 0.5f, 50}, PriceCase{3, 1.0f, 0}}) {
        user_->skills().set_skill_k("buy_goods", c.skill);
        tower.set_level(c.level);
        EXPECT_EQ(tower.next_level_price(), c.price) << "level " << c.level;
    }
    // Relies on the last case of the loop, which leaves the tower at level 3.
    EXPECT_FALSE(tower.has_next_level());
}

TEST_F(ChangeCapacityObjTest, PartsDrawBySortIndexKeepingLevelOrderForEqualOnes) {
    // The second number is the sort index and the third the level. Levels 2 and 3 share index 1
    // and must keep their order, so the sort has to be stable.
    std::vector<sun_vale::ChangeCapacityObj::DrawEntry> list{{nullptr, 2, 1}, {nullptr, 1, 2}, {nullptr, 1, 3}};
    sun_vale::ChangeCapacityObj::sort_draw_list(list);
    EXPECT_EQ(list[0].level, 2);
    EXPECT_EQ(list[1].level, 3);
    EXPECT_EQ(list[2].level, 1);
}

TEST_F(ChangeCapacityObjTest, AnAllInOneBuildingKeepsOnlyItsCurrentAndHigherArt) {
    for (int n = 0; n <= 5; ++n)
        give_animation(capacity_art("tower", n), items_test::rectangle_animation(0, 0, 40, 20, 0xff0000ffu));
    set(levels_node("tower"), "all_in_one", "true");
    levels("tower", {1, 1, 1, 1, 1});
    CountingBuilding tower(farm(), "tower");
    // The level is set before loading, because loading decides by it which art to keep.
    tower.set_level(3);
    tower.load_levels();
    for (int n : {1, 2}) EXPECT_FALSE(tower.loaded_art(n)->main) << n;
    // Level 0 keeps its art too, although it lies below the current level; only levels 1 and 2 let
    // theirs go.
    for (int n : {0, 3, 4, 5}) EXPECT_TRUE(tower.loaded_art(n)->main) << n;
    const auto current = tower.level_settings(3);
    EXPECT_EQ(current->art_size.width, 40);
    EXPECT_EQ(current->art_size.height, 20);
    // The data gives no height for this level, so the 20 of the rectangle is used.
    EXPECT_FLOAT_EQ(current->height, 20.0f) << "the art height by default";
    EXPECT_FLOAT_EQ(tower.scale(3), 1.0f);

    // Moving one level of an all-in-one building moves them all, nodes included.
    tower.level_settings(2)->holder->set_position(sun_vale::ChangeCapacityObj::Point(70, 80));
    // Both the position the building reports and that of the level's node are checked, as they
    // must not drift apart.
    for (int n = 0; n <= 5; ++n) {
        EXPECT_EQ(tower.level_position(n), sun_vale::ChangeCapacityObj::Point(70, 80)) << n;
        EXPECT_EQ(tower.level_settings(n)->holder->position(), sun_vale::ChangeCapacityObj::Point(70, 80)) << n;
    }
}

TEST_F(ChangeCapacityObjTest, HoverHooksRunOnceEachWayAndAHitSelectsTheLevel) {
    for (int n = 1; n <= 3; ++n)
        give_animation(capacity_art("tower", n), items_test::rectangle_animation(0, 0, 40, 20, 0xff0000ffu));
    levels("tower", {1, 1, 1});
    set(level_node("tower", 2), "position", "100; 0");
    set(level_node("tower", 3), "position", "200; 0");
    CountingBuilding tower(farm(), "tower");
    tower.set_level(3);
    tower.load_levels();
    // Level 2 stands at x 100 and is 40 wide, so it covers 100 to 139. Both points hit it, and the
    // second one must not start the hover again.
    EXPECT_TRUE(tower.hit_test({110, 10}));
    EXPECT_TRUE(tower.hit_test({111, 11}));
    EXPECT_EQ(tower.selected_level(), 2);
    EXPECT_FALSE(tower.hit_test({140, 10})) << "the right edge lies outside";
    EXPECT_FALSE(tower.hit_test({150, 50}));
    // Two hits and two misses still give one begin and one end: a hook runs only when the state
    // changes.
    EXPECT_EQ(tower.begins, 1);
    EXPECT_EQ(tower.ends, 1);
    // A level without art is never hit.
    levels("tower", {1, 1, 1, 1});
    set(level_node("tower", 4), "position", "300; 0");
    // A fourth level without an art file is added and loaded. It has a position but no pixels to
    // hit, and its height falls back to 250.
    tower.set_level(4);
    tower.load_levels();
    EXPECT_FALSE(tower.hit_test({310, 10}));
    EXPECT_FLOAT_EQ(tower.level_settings(4)->height, 250.0f);
}

TEST_F(ChangeCapacityObjTest, TheRecordKeepsTheLevelAndLoadsWithoutAPurchaseSound) {
    levels("well", {5, 5, 5});
    sun_vale::WellObj& well = farm().well();
    record_sounds(well);
    well.set_level(2);
    well.set_selected_level(2);
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        // The qualified call writes only the base part of the record, whatever the well's own
        // class may add to it.
        static_cast<const sun_vale::ChangeCapacityObj&>(well).ChangeCapacityObj::save(out);
    }
    {
        quill::io::IStream in(&buffer);
        std::int32_t version = 0, level = 0, selected = 0;
        std::string name;
        // The fields are read raw to pin their order: version, level, name, selected level. A
        // change of this order would make older records unreadable.
        in.read_int(version);
        in.read_int(level);
        in.read_string(name);
        in.read_int(selected);
        EXPECT_EQ(version, 1);
        EXPECT_EQ(level, 2);
        EXPECT_EQ(name, "well");
        EXPECT_EQ(selected, 2);
    }
    CountingBuilding read(farm(), "well");
    // The player is attached before loading, so a sound caused by the load would be noticed.
    read.set_sound_player([this](const std::string& name) { sounds.push_back(name); });
    quill::io::IStream in(&buffer);
    // The raw read above has used up the buffer, so it is rewound before the building reads the
    // same record.
    in.seek(0);
    read.ChangeCapacityObj::load(in);
    EXPECT_EQ(read.level(), 2);
    EXPECT_TRUE(read.levels_loaded());
    // Neither set_level on the well nor loading counts as a purchase; only buy_level below makes a
    // sound.
    EXPECT_TRUE(sounds.empty());

    well.buy_level();
    EXPECT_EQ(well.level(), 3);
    well.buy_level();
    EXPECT_EQ(well.level(), 3) << "no level is left";
    // One purchase succeeded and one found no level left, yet each added a sound.
    EXPECT_EQ(sounds.size(), 2u) << "the sound plays all the same";
    EXPECT_EQ(sounds.front(), "data/sounds/change_capacity/location_1/buy_well");
}

TEST_F(ChangeCapacityObjTest, ASavedRecordNeverSteersTheBuildingBeyondItsData) {
    levels("well", {5, 5});
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        // A hand-written record in the order checked above: version 1, level 9, a name that is not
        // the building's, selected level 1.
        out.write_int(std::int32_t{1});
        out.write_int(std::int32_t{9});
        out.write_std_string("../../../etc");
        out.write_int(std::int32_t{1});
    }
    CountingBuilding well(farm(), "well");
    quill::io::IStream in(&buffer);
    well.ChangeCapacityObj::load(in);
    EXPECT_EQ(well.level(), 2) << "a level above the data's count reads as the last";
    // The name given to the constructor stays in force, so the art folder is still built from
    // "well" and not from the record.
    EXPECT_EQ(well.name(), "well");
    EXPECT_EQ(well.art_folder(), "data/game/farms/changecapacity/location_1/well/");
    // A name that would climb out of the art directory gives no folder at all.
    EXPECT_TRUE(CountingBuilding(farm(), "../x").art_folder().empty());

    set(level_node("well", 1), "max_capacity", "0");
    well.load_levels();
    well.level_slot(1).fill = 3;
    // A fill of 3 over a capacity of 0 must not become a division by zero, so the share is defined
    // as 0.
    EXPECT_FLOAT_EQ(well.fill_fraction(1), 0.0f) << "no capacity, no share";
}
