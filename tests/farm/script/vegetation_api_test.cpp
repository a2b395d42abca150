// The plant in the scripts: the class "Vegetation" reaches the plant's own operations.
#include "farm/script/vegetation_api.h"

#include <gtest/gtest.h>

#include "farm/plants/vegetation.h"
#include "farm/plants/vegetation_fixtures.h"
#include "kestrel/script/script_global.h"
#include "kestrel/script/script_host.h"

namespace {

// A planted vegetation is handed to scripts as a global, and each change made in Lua is read back
// from the C++ object. The type's settings come before planting, and the script state must be open
// before the global is set.
class VegetationApiTest : public vegetation_test::VegetationTest {
protected:
    ~VegetationApiTest() override { quill::sun_vale::script_close(); }
};

TEST_F(VegetationApiTest, ScriptsReadAndSetThePlant) {
    type("rose", "height", "120");
    const auto plant = planted("rose");
    quill::sun_vale::script_init();
    quill::sun_vale::script_set_global("plant", *plant);
    // These are the values of a fresh plant, except the height, which comes from the type's
    // setting.
    EXPECT_TRUE(quill::sun_vale::script_run_text(
        "return plant:life() == 10 and plant:height() == 120 and plant:ridge() ~= nil and plant:upgrade_time() == -1"));
    // Lua can compare with == here because 0.5 is exact in a float as well as in Lua's own
    // numbers; 0.1 would not be.
    EXPECT_TRUE(quill::sun_vale::script_run_text(
        "plant:set_custom_progress(0.5) plant:show_custom_progress() plant:set_upgrade_time(12) "
        "plant:set_state('normal') return plant:custom_progress() == 0.5"));
    EXPECT_FLOAT_EQ(plant->custom_progress(), 0.5f);
    EXPECT_TRUE(plant->custom_progress_shown());
    EXPECT_FLOAT_EQ(plant->upgrade_time(), 12.0f);
    // Hiding is a separate call, so the flag is checked again after it.
    EXPECT_TRUE(quill::sun_vale::script_run_text("plant:hide_custom_progress() return true"));
    EXPECT_FALSE(plant->custom_progress_shown());
}

}  // namespace
