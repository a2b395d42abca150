// When the sample's busier pest waves come: the farm's quality, the sum of its plants' and
// buildings' qualities, chooses the day's range of waves. The farms the first location's waves
// document names, as the game sums them; the scenarios read the wave each day of a career
// starts from the dump.
#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>
#include <string>
#include <vector>

#include "../app/sample_data_test.h"
#include "farm/base/game_config_values.h"
#include "farm/base/sv_resource_manager.h"
#include "farm/field/bug_arriver.h"
#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/plants/vegetation.h"
#include "farm/rules/game.h"

namespace {

class PestWavesSample : public farm_test::SampleDataTest {};

// The career's farm as the game builds it, with the roses a newcomer grows on its beds: the game's
// own quality of the farm, and the range the next day's start chooses from it.
TEST_F(PestWavesSample, TwoGrownRosesBesideTheCareersPlantsDrawTheBusierWaves) {
    struct Case {
        std::vector<std::string> roses;
        int quality;
        bool busier;
    };
    const std::vector<Case> cases = {
        {{"rose"}, 18, false},
        {{"rose2"}, 40, false},
        {{"golden_rose"}, 44, false},
        {{"golden_rose", "rose"}, 50, false},
        {{"rose2", "rose", "rose"}, 52, false},
        {{"rose2", "rose2"}, 68, true},
        {{"golden_rose", "rose2"}, 72, true},
        {{"rose2", "rose2", "rose2"}, 96, true},
    };
    for (const Case& c : cases) {
        std::string names;
        for (const std::string& rose : c.roses) names += rose + " ";
        sun_vale::Game game(sun_vale::kAdventureMode);
        game.set_location("location_1");
        sun_vale::Farm& farm = *game.current_farm();
        ASSERT_EQ(farm.planted_ridges_count(), 2) << "the career's sunflower and carrot";
        while (farm.ridges().size() < c.roses.size() + 2 && !farm.not_installed_ridges().empty())
            farm.install_ridge(farm.not_installed_ridges().front());
        std::size_t next = 0;
        for (const auto& ridge : farm.ridges()) {
            if (ridge->vegetation() || next == c.roses.size()) continue;
            auto rose = boost::make_shared<sun_vale::Vegetation>(c.roses[next++], "location_1");
            ridge->set_vegetation(rose);
            rose->set_ridge(ridge.get());
        }
        ASSERT_EQ(next, c.roses.size()) << names << "beds enough";
        EXPECT_EQ(farm.quality(), c.quality) << names;
        farm.bug_arriver().reload();
        farm.bug_arriver().on_new_day();
        const sun_vale::BugArriver::DayWave& wave = farm.bug_arriver().day_wave();
        ASSERT_TRUE(wave.started) << names;
        EXPECT_EQ(wave.quality, c.quality) << names;
        EXPECT_EQ(wave.min_quality >= 60, c.busier) << names << wave.name;
    }
}

}  // namespace
