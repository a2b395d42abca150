// When the sample's busier pest waves come: the farm's quality, the sum of its plants' and
// buildings' qualities, chooses the day's range of waves. Worked out here from the data for the
// five farm days a new career plays with care (five_farm_days_human_pace): a rose on the free bed
// the first day, grown into a rose in bloom that day and into a golden rose on the third; a second
// rose on a bed bought after the third day, in bloom on the fifth.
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

TEST_F(PestWavesSample, TheBusierWavesComeOnTheFifthDayOfTheCaredForCareer) {
    const int storages = storage_quality("water_storage") + storage_quality("product_storage");
    ASSERT_EQ(storages, 4);
    // Each day's plants when its wave is chosen, at the day's start.
    const std::vector<std::vector<std::string>> days = {
        {"sunflower", "carrot", "rose"},
        {"sunflower", "carrot", "rose2"},
        {"sunflower", "carrot", "rose2"},
        {"sunflower", "carrot", "golden_rose", "rose"},
        {"sunflower", "carrot", "golden_rose", "rose2"},
    };
    const int quiet = range_of(0);
    ASSERT_NE(quiet, 0);
    for (std::size_t day = 0; day < days.size(); ++day) {
        int quality = storages;
        for (const std::string& plant : days[day]) {
            ASSERT_GE(plant_quality(plant), 0) << plant;
            quality += plant_quality(plant);
        }
        const int range = range_of(quality);
        EXPECT_NE(range, 0) << "day " << day + 1 << ", quality " << quality;
        if (day + 1 < days.size()) EXPECT_EQ(range, quiet) << "day " << day + 1 << " is quiet, quality " << quality;
        else EXPECT_NE(range, quiet) << "the fifth day is busier, quality " << quality;
    }
}

}  // namespace
