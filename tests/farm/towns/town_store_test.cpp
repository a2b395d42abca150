// The town's stores: progress snapshots, farms and money set aside by id through the game's
// actions, kept across a save and a load.
#include <gtest/gtest.h>

#include "farm/field/farm.h"
#include "farm/pests/helper.h"
#include "farm/towns/simple_town.h"
#include "game_base/logic/action_names.h"
#include "town_fixtures.h"

namespace {

using quill::kestrel_game::logic::Action;

// Runs a game whose water storage has one level with capacity 5. Stores are mostly driven through
// dispatched actions, so the tests cover the path from the action's "id" to the town as well as
// the store itself.
class TownStoreTest : public towns_test::TownTest {
protected:
    TownStoreTest() {
        // The item list and the storage levels have to be set before new_game(), because the farm
        // is built from them. The level is then chosen on the finished farm.
        items_document("<items><water price=\"5\"/></items>");
        storage_levels("location_1", "water_storage", 1, 5);
        game_ = new_game();
        game_->current_farm()->water_storage().set_level(1);
    }
    // The game action with its "id", as a document or script sends it.
    void act(const std::string& name, const std::string& id) {
        Action action(name);
        action.set_param("id", id);
        game_->action_dispatcher().dispatch(quill::kestrel_game::logic::ActionMessage(action));
    }
    // Looked up anew on each call, because put_farm(), "save_farm" and "load_farm" exchange the
    // current farm. A reference kept across one of them would point at the farm set aside.
    sun_vale::Farm& farm() { return *game_->current_farm(); }

    std::unique_ptr<sun_vale::Game> game_;
};

// Stores a state, turns each stored value into its opposite, and then restores from a town that
// was read back from bytes. The stored state must therefore live in the town's record, not just in
// memory.
TEST_F(TownStoreTest, AStoredStateComesBackAlsoAcrossASaveAndALoad) {
    game_->set_helper(boost::make_shared<sun_vale::Helper>());
    game_->enable_farm("location_1");
    game_->enable_town("location_3");
    farm().bug_arriver().set_pests_key("spring");
    farm().set_manual_work_enabled(false);
    farm().clear_buyable_vegetations();
    farm().add_buyable_vegetation("rose");
    farm().add_buyable_vegetation("tulip");
    act("store_state", "before");

    game_->set_helper(nullptr);
    game_->disable_farm("location_1");
    game_->disable_town("location_3");
    // Location_5 was closed when the state was stored. Opening it now checks that restoring also
    // closes what was opened since, not merely reopens what was lost.
    game_->enable_farm("location_5");
    farm().bug_arriver().set_pests_key("");
    farm().set_manual_work_enabled(true);
    farm().clear_buyable_vegetations();

    // The town travels through its record meanwhile.
    const auto town = game_->current_town();
    const std::string bytes = towns_test::town_bytes([&town](quill::io::OStream& out) { town->write(out); });
    // The town read back is not put into the game, but it is built on the same game, so its
    // restore_state() changes the farms and towns checked below.
    auto read = boost::make_shared<sun_vale::SimpleTown>(*game_);
    std::stringbuf buffer(bytes);
    quill::io::IStream in(&buffer);
    read->read(in);
    ASSERT_TRUE(in.good());
    // Called directly, since a dispatched "restore_state" would be answered by the town in the
    // game and not by this copy.
    read->restore_state("before");

    EXPECT_TRUE(game_->helper());
    EXPECT_TRUE(game_->is_farm_enabled("location_1"));
    EXPECT_FALSE(game_->is_farm_enabled("location_5"));
    EXPECT_TRUE(game_->is_town_enabled("location_1"));
    EXPECT_TRUE(game_->is_town_enabled("location_3"));
    EXPECT_FALSE(game_->is_town_enabled("location_2"));
    EXPECT_EQ(farm().bug_arriver().pests_key(), "spring");
    EXPECT_FALSE(farm().manual_work_enabled());
    // The list is compared with its order, so the plants must come back in the sequence in which
    // they were added.
    EXPECT_EQ(farm().buy_vegetation_set(), (std::list<std::string>{"rose", "tulip"}));
    EXPECT_TRUE(read->stored_states().empty()) << "a restored record leaves the store";
}

// An id that was never stored is no error. Locations 1 to 5 are opened, the helper is there and
// the pests key is emptied, while water and the buyable plants stay as they are.
TEST_F(TownStoreTest, AnUnknownIdGivesTheCareersDefaults) {
    // Closed on purpose beforehand: otherwise the loop below would find location_1 open whether or
    // not the action did anything.
    game_->disable_town("location_1");
    farm().bug_arriver().set_pests_key("winter");
    farm().add_buyable_vegetation("rose");
    const std::int32_t water = game_->water_count();
    act("restore_state", "never");
    for (int n = 1; n <= 5; ++n) {
        EXPECT_TRUE(game_->is_farm_enabled("location_" + std::to_string(n)));
        EXPECT_TRUE(game_->is_town_enabled("location_" + std::to_string(n)));
    }
    EXPECT_TRUE(game_->helper());
    EXPECT_EQ(farm().bug_arriver().pests_key(), "");
    EXPECT_EQ(game_->water_count(), water);
    EXPECT_EQ(farm().buy_vegetation_set().back(), "rose");
}

// The water held is removed by count, then the stored count comes back up to the capacity.
TEST_F(TownStoreTest, StoredWaterBeyondTheCapacityIsCut) {
    const std::string levels = "root/locations/location_1/farm/change_capacity/water_storage/levels";
    set(levels, "count", "2");
    set(levels + "/level_2", "max_capacity", "10");
    // The farm already in the game was built when there was one level. After the document gains a
    // second with capacity 10, a new farm has to take its place before set_level(2) can mean
    // anything.
    game_->put_farm("location_1", boost::make_shared<sun_vale::Farm>(*game_, "location_1"));
    farm().water_storage().set_level(2);
    game_->current_town();
    // Adds the difference to whatever the game starts with, so the count ends at 7 without relying
    // on the starting amount. That is above the capacity of level 1 and below that of level 2.
    game_->add_items_action("water", 7 - game_->water_count());
    ASSERT_EQ(game_->water_count(), 7);
    act("store_state", "full");
    EXPECT_EQ(game_->current_town()->stored_states().at("full").water_count, 7);

    // The stored count is 7 but the storage now holds 5, so restoring yields 5 and the other 2 are
    // lost.
    farm().water_storage().set_level(1);
    ASSERT_EQ(farm().water_capacity(), 5);
    act("restore_state", "full");
    EXPECT_EQ(game_->water_count(), 5);
}

TEST_F(TownStoreTest, FarmsAndMoneyGoAsideAndComeBackOnce) {
    // Holding the pointer keeps the old farm alive, so its address cannot be reused and the
    // comparisons below really tell the two objects apart.
    const boost::shared_ptr<sun_vale::Farm> old_farm = game_->current_farm();
    act("save_farm", "old");
    EXPECT_NE(game_->current_farm(), old_farm) << "a fresh farm of the location's definition";
    act("load_farm", "old");
    EXPECT_EQ(game_->current_farm(), old_farm);
    const boost::shared_ptr<sun_vale::Farm> kept = game_->current_farm();
    // The first load used up the entry "old". The second finds nothing and must leave the current
    // farm alone, neither swapping it nor clearing it.
    act("load_farm", "old");
    EXPECT_EQ(game_->current_farm(), kept) << "loaded once";

    // A negative amount may be stored as it is. Added to the 30 held later it gives 30 - 40 = -10,
    // which is raised to 0.
    game_->set_money(-40);
    act("save_money", "debt");
    game_->set_money(100);
    act("save_money", "purse");
    game_->set_money(30);
    act("load_add_money", "debt");
    EXPECT_EQ(game_->money(), 0) << "never below 0";
    act("load_money", "purse");
    EXPECT_EQ(game_->money(), 100);
    // Repeating the load must neither add another 100 nor drop the money to 0.
    act("load_money", "purse");
    EXPECT_EQ(game_->money(), 100);
}

}  // namespace
