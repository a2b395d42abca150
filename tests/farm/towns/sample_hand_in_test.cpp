// The first town's quests with the sample document: clicking the farmer hands the gathering task
// in once it can be completed, and only then, and he says the farewell himself; the tank errand's
// row counts the first farm's tank from any town and ticks when it can be handed in, and the rose
// errand's row the first farm's roses.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "farm/field/farm.h"
#include "farm/field/farm_fixtures.h"
#include "farm/field/ridge.h"
#include "farm/plants/inventory_manager.h"
#include "farm/plants/water.h"
#include "farm/towns/quests_info.h"
#include "farm/towns/town.h"
#include "game_base/quests/properties_base_task.h"
#include "game_base/quests/properties_quest_manager.h"
#include "town_fixtures.h"

namespace {

namespace pq = quill::kestrel::properties_quests;

class SampleHandInTest : public towns_test::TownTest {
protected:
    SampleHandInTest() {
        items_document("<items><water price=\"5\"/></items>");
        for (const char* location : {"location_1", "location_2"}) storage_levels(location, "water_storage", 1, 10);
        documents_.erase(towns_test::kQuestDocument);
        documents_.create_manager(towns_test::kQuestDocument,
                                  std::string(SUNVALE_TEST_DATA) + "/../../data/xml/locations/quests_location_1.xml");
        game_ = new_game();
        town_ = game_->town("location_1");
    }
    long farewells() const {
        const auto dialogs = town_views_.pushed_dialogs();
        return std::count_if(dialogs.begin(), dialogs.end(), [](const std::string& path) {
            return path.size() > 9 && path.compare(path.size() - 9, 9, "/farewell") == 0;
        });
    }

    // The speaker of the first page of the quest's dialog, as the document names it.
    static std::string speaker(const std::string& quest, const std::string& dialog) {
        quill::kestrel::KestrelPropertyHolder person(
            std::string(towns_test::kQuestList) + "/" + quest + "/dialogs/" + dialog + "/page_1/person",
            towns_test::kQuestDocument);
        return person.get_string("person_name", "");
    }

    std::unique_ptr<sun_vale::Game> game_;
    boost::shared_ptr<sun_vale::Town> town_;
};

TEST_F(SampleHandInTest, TheFarmerTakesTheGatheredHarvestOnceAndSaysFarewell) {
    game_->set_mark("game_adventure");
    town_->quest_manager()->update();
    pq::PropertiesBaseQuest* main = town_->quest_manager()->quest_by_path("main");
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->status(), pq::QuestStatus::active);
    auto* gather = town_->tasks().task_by_path("main/gather");
    ASSERT_NE(gather, nullptr);

    // No harvest yet: a full purse alone does not complete the task, so the click changes nothing.
    game_->set_money(150);
    EXPECT_FALSE(gather->can_complete());
    main->select();
    EXPECT_TRUE(gather->is_active());
    EXPECT_EQ(farewells(), 0);

    // The mark the harvest script sets once it has seen fruit in the barn (its own test is in
    // sample_conditions_test; no script runs here).
    game_->set_mark("first_harvest");
    ASSERT_TRUE(gather->can_complete());
    main->select();
    EXPECT_TRUE(gather->is_done());
    EXPECT_TRUE(game_->has_mark("main_gathered"));
    EXPECT_EQ(game_->money(), 170);  // the 20 coins the farewell's result page shows
    EXPECT_EQ(main->status(), pq::QuestStatus::done);
    EXPECT_EQ(farewells(), 1);

    // Handed in: later clicks neither hand in again nor repeat the farewell.
    main->select();
    EXPECT_EQ(farewells(), 1);
    EXPECT_EQ(speaker("main", "farewell"), "main_farmer") << "the farmer clicked speaks, not the mayor";
}

TEST_F(SampleHandInTest, TheTankRowCountsTheFirstFarmsTankFromEitherTownAndTicksWhenFull) {
    game_->set_mark("game_adventure");
    game_->set_mark("main_gathered");
    town_->quest_manager()->update();
    auto* fill = town_->tasks().task_by_path("tank/fill");
    ASSERT_NE(fill, nullptr);
    ASSERT_TRUE(fill->is_active());
    game_->current_farm()->water_storage().set_level(1);
    const auto tank_row = [this]() {
        game_->quests_info().refresh(*game_);
        return game_->quests_info().records().at("tank/fill").entries.at(0);
    };
    game_->add_items("water", 10, "location_1");
    game_->remove_from_inventory(sun_vale::Water(), 1);
    ASSERT_EQ(game_->water_count(), 9);
    EXPECT_EQ(tank_row().current, 9);
    EXPECT_FALSE(tank_row().done);

    // In Willowford, whose own tank is empty, the row and the task still look at the first farm.
    game_->enable_town("location_2");
    game_->set_location("location_2");
    game_->current_farm()->water_storage().set_level(1);
    game_->current_town();
    EXPECT_EQ(game_->water_count(), 0);
    EXPECT_EQ(tank_row().current, 9);
    game_->farm("location_1")->inventory_manager().add(boost::make_shared<sun_vale::Water>());
    const sun_vale::QuestInfoEntry full = tank_row();
    EXPECT_EQ(full.current, 10);
    EXPECT_EQ(full.target, 10);
    EXPECT_TRUE(full.done);
    EXPECT_TRUE(fill->can_complete()) << "the row ticks exactly when the task can be handed in";
    EXPECT_EQ(speaker("tank", "thanks"), "main_farmer");
}

// Willowford's welcome plants a rose on its own farm: the farmer's row still counts the first
// farm, where he wants his rose, so Willowford's panel does not show his errand done.
TEST_F(SampleHandInTest, TheRoseRowCountsTheFirstFarmsRosesFromEitherTown) {
    game_->set_mark("game_adventure");
    game_->set_mark("main_gathered");
    town_->quest_manager()->update();
    ASSERT_NE(town_->tasks().task_by_path("rose/plant"), nullptr);
    const auto rose_row = [this]() {
        game_->quests_info().refresh(*game_);
        return game_->quests_info().records().at("rose/plant").entries.at(0);
    };
    const auto plant_rose = [](sun_vale::Farm& farm) {
        ASSERT_FALSE(farm.ridges().empty());
        farm.ridges().front()->set_vegetation(boost::make_shared<farm_field_test::TestPlant>("rose"));
    };
    game_->farm("location_1");
    game_->enable_town("location_2");
    game_->set_location("location_2");
    game_->current_town();
    plant_rose(*game_->current_farm());
    EXPECT_EQ(rose_row().current, 0);
    EXPECT_FALSE(rose_row().done);
    plant_rose(*game_->farm("location_1"));
    EXPECT_EQ(rose_row().current, 1);
    EXPECT_TRUE(rose_row().done);
}

// A young rose grows into a rose in bloom, and that into a crimson or a golden rose, each another
// plant: the errand still counts every one, on the row and when the farmer is clicked in
// Meadowbrook.
TEST_F(SampleHandInTest, EveryKindARoseGrowsIntoStillCountsForTheRoseErrand) {
    game_->set_mark("game_adventure");
    game_->set_mark("main_gathered");
    town_->quest_manager()->update();
    auto* plant = town_->tasks().task_by_path("rose/plant");
    ASSERT_NE(plant, nullptr);
    sun_vale::Farm& farm = *game_->farm("location_1");
    ASSERT_FALSE(farm.ridges().empty());
    EXPECT_FALSE(plant->can_complete());
    for (const char* kind : {"rose2", "crimson_rose", "golden_rose"}) {
        farm.ridges().front()->set_vegetation(boost::make_shared<farm_field_test::TestPlant>(kind));
        game_->quests_info().refresh(*game_);
        EXPECT_TRUE(game_->quests_info().records().at("rose/plant").entries.at(0).done) << kind;
        EXPECT_TRUE(plant->can_complete()) << kind;
    }
}

}  // namespace
