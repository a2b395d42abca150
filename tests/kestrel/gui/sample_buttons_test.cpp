// The sample button content in data/: the "Buttons" group's faces, input mask and check box,
// the skin's sound node and the generated button sounds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "framework/graphics/image.h"
#include "framework/graphics/image_host.h"
#include "framework/graphics/memory_image.h"
#include "framework/services/pak_interface.h"
#include "kestrel/gui/image_buttons.h"
#include "kestrel/gui/skin.h"
#include "kestrel/gui/skin_settings.h"
#include "kestrel/kestrel_property_manager.h"
#include "kestrel/property_managers.h"
#include "kestrel/resource_manager.h"
#include "sample_data_scope.h"

namespace quill::kestrel {
namespace {

// Builds a push button and a check box from the "Buttons" skin group in the sample folder, then
// checks their faces, sound name and mask-based hit test. The scope comes first because the paths
// used here are relative to the working folder. The buttons sit in an inner block so that they are
// gone before destroy_skin() runs, and the skin goes before the resource manager and host it was
// loaded through.
TEST(SampleButtons, TheSkinBuildsAPushButtonAndACheckBox) {
    SampleDataScope sample;
    ASSERT_TRUE(sample.entered());
    {
        Brio::ImageHost host;
        ResourceManager resources(&host);
        load_skin(&resources, "Buttons");
        // These files fit the sound pattern checked below, with the state name in place of %state%
        // and .wav added.
        for (const char* sound : {"selected", "deselected", "activated", "deactivated"}) {
            EXPECT_TRUE(
                std::filesystem::is_regular_file(std::string("data/sounds/buttons/simple_button_") + sound + ".wav"))
                << sound;
        }
        {
            ImagePushButton push(nullptr, "root/sample_buttons/push");
            ASSERT_TRUE(push.normal_image());
            EXPECT_EQ(push.normal_image()->GetWidth(), 80);
            EXPECT_TRUE(push.active_image() && push.selected_image() && push.disabled_image());
            EXPECT_EQ(push.sound(), "data/sounds/buttons/simple_button_%state%");
            ASSERT_TRUE(push.input_mask());
            push.set_dimensions({80, 24});
            const Control::Point at = push.absolute_position();
            EXPECT_FALSE(push.hit_test(at)) << "a round corner is clear";
            // Half of 80 x 24, so the middle of the button, where the mask must be solid.
            EXPECT_TRUE(push.hit_test(Control::Point(at.x + 40, at.y + 12)));

            ImageCheckButton check(nullptr, "root/sample_buttons/check");
            ASSERT_TRUE(check.current_image());
            EXPECT_EQ(check.current_image()->GetWidth(), 20);
            check.set_checked(true);
            EXPECT_TRUE(check.current_image());
        }
        destroy_skin();
    }
}

}  // namespace
}  // namespace quill::kestrel
