// The first town's main quest with the sample document: clicking the farmer hands the gathering
// task in once it can be completed, and only then.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "farm/towns/town.h"
#include "game_base/quests/properties_base_task.h"
#include "game_base/quests/properties_quest_manager.h"
#include "town_fixtures.h"

namespace {

namespace pq = quill::kestrel::properties_quests;

class SampleHandInTest : public towns_test::TownTest {
protected:
    SampleHandInTest() {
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
}

}  // namespace
