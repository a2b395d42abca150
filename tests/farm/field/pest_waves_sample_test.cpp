// When the sample's busier pest waves come: the farm's quality, the sum of its plants' and
// buildings' qualities, chooses the day's range of waves. The sums the first location's waves
// document names, worked out here from the plants' and storages' own qualities; the scenarios
// read the wave each day of a career starts from the dump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../app/sample_data_test.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"

namespace {

using quill::kestrel::KestrelPropertyHolder;

class PestWavesSample : public farm_test::SampleDataTest {
protected:
    static int plant_quality(const std::string& plant) {
        return KestrelPropertyHolder("root/vegetations/" + plant, quill::kestrel::kCommonPropertyManagerId)
            .get_int("quality", -1);
    }

    // The first level of a storage building, which the career starts with.
    static int storage_quality(const std::string& building) {
        return KestrelPropertyHolder("root/locations/location_1/farm/change_capacity/" + building + "/levels/level_1",
                                     quill::kestrel::kCommonPropertyManagerId)
            .get_int("quality", -1);
    }

    // The range of the waves without a pests key that holds the quality, 0 when none does.
    static int range_of(int quality) {
        const std::string waves = "root/locations/location_1/bug_arriver/waves_1";
        KestrelPropertyHolder group(waves, quill::kestrel::kCommonPropertyManagerId);
        for (int i = 1; i <= group.get_int("ranges_count", 0); ++i) {
            KestrelPropertyHolder range(waves + "/range_" + std::to_string(i),
                                        quill::kestrel::kCommonPropertyManagerId);
            if (range.get_int("min_quality", 0) <= quality && quality <= range.get_int("max_quality", 0)) return i;
        }
        return 0;
    }
};

TEST_F(PestWavesSample, TwoGrownRosesBesideTheCareersPlantsDrawTheBusierWaves) {
    const int storages = storage_quality("water_storage") + storage_quality("product_storage");
    ASSERT_EQ(storages, 4);
    struct Farm {
        std::vector<std::string> plants;
        int quality;
        bool busier;
    };
    // The career's sunflower and carrot and the two first storages beside the roses.
    const std::vector<Farm> farms = {
        {{"rose"}, 18, false},
        {{"rose2"}, 40, false},
        {{"golden_rose"}, 44, false},
        {{"golden_rose", "rose"}, 50, false},
        {{"rose2", "rose", "rose"}, 52, false},
        {{"rose2", "rose2"}, 68, true},
        {{"golden_rose", "rose2"}, 72, true},
        {{"rose2", "rose2", "rose2"}, 96, true},
    };
    const int quiet = range_of(0);
    ASSERT_NE(quiet, 0);
    for (const Farm& farm : farms) {
        int quality = storages + plant_quality("sunflower") + plant_quality("carrot");
        std::string names;
        for (const std::string& plant : farm.plants) {
            ASSERT_GE(plant_quality(plant), 0) << plant;
            quality += plant_quality(plant);
            names += plant + " ";
        }
        EXPECT_EQ(quality, farm.quality) << names;
        const int range = range_of(quality);
        EXPECT_NE(range, 0) << names << "quality " << quality;
        EXPECT_EQ(range != quiet, farm.busier) << names << "quality " << quality;
    }
}

}  // namespace
