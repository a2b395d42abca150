// The plant's record: a round trip with its functions and shared renderables, the count marker,
// older versions and the location it saves.
#include <gtest/gtest.h>

#include <sstream>

#include "farm/plants/vegetation_effects_drawer.h"
#include "farm/plants/vegetation_function.h"
#include "farm/plants/vegetation_state_renderable.h"
#include "vegetation_fixtures.h"

namespace {

class VegetationRecordTest : public vegetation_test::VegetationTest {
protected:
    // The plant's own record, without the object framing (for plants without functions or
    // renderables, which refer back to the plant). Unframed, the plant has no record for its
    // drawer to refer back to, so the drawer's reference is written null.
    static std::string record(sun_vale::Vegetation& plant) {
        std::stringbuf buffer;
        plant.drawer().set_vegetation(nullptr);
        {
            quill::io::OStream out(&buffer);
            plant.save(out);
        }
        plant.drawer().set_vegetation(&plant);
        return buffer.str();
    }
    static bool read_record(const std::string& bytes, sun_vale::Vegetation& plant) {
        std::stringbuf buffer(bytes);
        quill::io::IStream in(&buffer);
        plant.load(in);
        return bool(in);
    }
    static std::string int_bytes(std::int32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
};

TEST_F(VegetationRecordTest, APlantComesBackWithItsFunctionsAndSharedLooks) {
    type("rose", "upgrade_time_min", "30");
    type("rose", "upgrade_time_max", "40");
    const auto plant = planted("rose");
    plant->add_state_renderable("wilted", plant->renderables().at("normal"));
    plant->update(0.5f);
    plant->take_damage(2.5f);
    plant->set_custom_progress(0.4f);
    plant->show_custom_progress();
    plant->start_upgrade_look("bud");

    bool good = false;
    const auto read = items_test::loaded<sun_vale::Vegetation>(items_test::saved(plant), &good);
    ASSERT_TRUE(good);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->name(), "rose");
    EXPECT_EQ(read->location(), kLocation) << "the farm's location";
    EXPECT_EQ(read->life(), plant->life());
    EXPECT_EQ(read->thirst_left(), plant->thirst_left());
    EXPECT_EQ(read->thirst_total(), plant->thirst_total());
    EXPECT_EQ(read->upgrade_time(), plant->upgrade_time());
    EXPECT_EQ(read->upgrade_time_total(), plant->upgrade_time_total());
    EXPECT_EQ(read->upgrade_fade(), 1.0f);
    EXPECT_FLOAT_EQ(read->custom_progress(), 0.4f);
    EXPECT_TRUE(read->custom_progress_shown());
    EXPECT_EQ(read->state_name(), "normal");
    ASSERT_EQ(read->function_list().size(), 2u);
    ASSERT_EQ(read->renderables().size(), 2u);
    EXPECT_EQ(read->renderables().at("normal"), read->renderables().at("wilted")) << "one look under two states";
    EXPECT_EQ(read->renderables().at("normal")->vegetation(), read.get());
    EXPECT_EQ(read->state_renderable(), read->renderables().at("normal"));
}

TEST_F(VegetationRecordTest, AStoredPlantSavesItsOwnLocationAndCountsMayAnnounceThemselves) {
    sun_vale::Vegetation stored("rose", "town_2");
    std::string bytes = record(stored);
    sun_vale::Vegetation read;
    ASSERT_TRUE(read_record(bytes, read));
    EXPECT_EQ(read.location(), "town_2");

    // The function count given as the marker -2 followed by the real count.
    const std::string state = int_bytes(0) + int_bytes(6) + "normal";
    const std::size_t at = bytes.find(state);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, 4, int_bytes(-2) + int_bytes(0));
    sun_vale::Vegetation marked;
    ASSERT_TRUE(read_record(bytes, marked));
    EXPECT_EQ(marked.state_name(), "normal");
    EXPECT_EQ(marked.location(), "town_2");
}

TEST_F(VegetationRecordTest, OlderVersionsLackTheFadeAndTheScriptProgress) {
    sun_vale::Vegetation stored("rose", kLocation);
    stored.start_upgrade_look("bud");
    stored.set_custom_progress(0.7f);
    stored.show_custom_progress();
    const std::string v3 = record(stored);
    // The last fields: fade (4), progress (4), its bar (1), shown (1).
    std::string v0 = int_bytes(0) + v3.substr(4, v3.size() - 4 - 10);
    sun_vale::Vegetation read;
    ASSERT_TRUE(read_record(v0, read));
    EXPECT_EQ(read.upgrade_fade(), 0.0f);
    EXPECT_EQ(read.custom_progress(), 0.0f);
    EXPECT_FALSE(read.custom_progress_shown());

    std::string v2 = int_bytes(2) + v3.substr(4, v3.size() - 4 - 1);
    read.show_custom_progress();
    ASSERT_TRUE(read_record(v2, read));
    EXPECT_FLOAT_EQ(read.custom_progress(), 0.7f);
    EXPECT_EQ(read.upgrade_fade(), 1.0f);
    EXPECT_TRUE(read.custom_progress_shown()) << "version 2 keeps what the plant had";

    sun_vale::Vegetation newer;
    EXPECT_FALSE(read_record(int_bytes(4) + v3.substr(4), newer));
}

// A plant's parts (its functions, its looks, its effects drawer) are written inside the plant's
// record and name the plant by a reference back. A damaged record whose reference holds a new
// plant instead is refused, and that plant goes with the stream: no slab of the stream is left,
// which the plant's own looks and functions, read for shared pointers, would keep (and the
// sanitizer build's leak check sees the plant).
TEST_F(VegetationRecordTest, APartWhosePlantReferenceHoldsANewPlantIsRefused) {
    const auto plant = planted("rose");
    const std::size_t slabs = quill::io::detail::ReadSlabs::live();
    // Written apart from the plant, a part writes the whole plant where the reference belongs.
    bool good = true;
    EXPECT_FALSE(
        items_test::loaded<sun_vale::VegetationFunction>(items_test::saved(plant->function_list().front()), &good) &&
        good);
    EXPECT_FALSE(good) << "a function";
    good = true;
    items_test::loaded<sun_vale::VegetationStateRenderable>(items_test::saved(plant->renderables().at("normal")),
                                                            &good);
    EXPECT_FALSE(good) << "a look";

    std::stringbuf drawer_record;
    {
        quill::io::OStream out(&drawer_record);
        plant->drawer().save(out);
    }
    for (const bool knows_its_plant : {false, true}) {
        sun_vale::VegetationEffectsDrawer drawer;
        if (knows_its_plant) drawer.set_vegetation(plant.get());
        std::stringbuf input(drawer_record.str());
        quill::io::IStream in(&input);
        drawer.load(in);
        EXPECT_FALSE(in) << "a drawer " << (knows_its_plant ? "held by its plant" : "alone");
        EXPECT_EQ(drawer.vegetation(), knows_its_plant ? plant.get() : nullptr);
    }
    EXPECT_EQ(quill::io::detail::ReadSlabs::live(), slabs);
}

}  // namespace
