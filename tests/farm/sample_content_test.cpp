// The sample content in data/ gives the farm game its roots, settings and default scores.
#include <gtest/gtest.h>

#include "app/farm_fixtures.h"
#include "farm/app/game_paths.h"
#include "farm/app/score_table.h"
#include "farm/rules/common_param.h"
#include "farm/rules/difficulty_table.h"
#include "kestrel/properties/property_managers.h"

using namespace farm_test;

TEST(SampleContent, GivesTheGamesRootsSettingsAndDefaultScores) {
    sunvale_test::ScratchFolder temp;
    CurrentFolder here(std::string(SUNVALE_TEST_DATA) + "/../../data");
    sun_vale::reset_game_paths();
    sun_vale::set_product_folder(temp.at("product/"));

    EXPECT_EQ(sun_vale::publisher_folder(), "Sun Vale Sample");
    EXPECT_EQ(sun_vale::language_id(), "en");

    quill::kestrel::PropertyManagers managers;
    managers.disable_saving();  // the sample documents are never written
    quill::kestrel::set_property_managers(&managers);
    sun_vale::load_property_documents(managers);
    {
        const sun_vale::CommonParam common;
        EXPECT_EQ(common.gold_at_start(), 150);
        EXPECT_EQ(common.vegetations_at_start(), (std::vector<std::string>{"sunflower", "carrot"}));
        sun_vale::DifficultyTable table;
        table.set_level(sun_vale::hardcore);
        EXPECT_EQ(table.buy_price_factor(), 1.5f);
        EXPECT_EQ(table.sell_price_factor(), 0.8f);
    }
    quill::kestrel::set_property_managers(nullptr);

    EXPECT_EQ(sun_vale::score_table("adventure_casual").size(), 5);
    EXPECT_EQ(sun_vale::score_table("adventure_hardcore").at(0).name, u"Thistle");
    sun_vale::release_score_tables();
    sun_vale::reset_game_paths();
}
