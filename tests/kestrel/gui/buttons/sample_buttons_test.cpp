// The sample button content in data/: the "Buttons" group's faces, input mask and check box,
// the skin's sound node and the generated button sounds, and a string push button styled by the skin.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "../sample_data_scope.h"
#include "framework/graphics/font.h"
#include "framework/graphics/image.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/services/pak_interface.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/buttons/image_buttons.h"
#include "kestrel/gui/buttons/string_button.h"
#include "kestrel/gui/buttons/string_push_button.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/resources/resource_manager.h"

namespace quill::kestrel {
namespace {

TEST(SampleButtons, TheSkinBuildsAPushButtonAndACheckBox) {
    SampleDataScope sample;
    // The sound files below are looked up relative to the working directory, so there is no point
    // in going on if the sample data was not entered.
    ASSERT_TRUE(sample.entered());
    {
        // The host is handed to the resources and the resources to the skin, so they are declared
        // in that order and torn down in reverse.
        Brio::ImageHost host;
        ResourceManager resources(&host);
        load_skin(&resources, "Buttons");
        // Each word stands for "%state%" in the sound path checked below: "selected" gives
        // simple_button_selected.wav.
        for (const char* sound : {"selected", "deselected", "activated", "deactivated"}) {
            EXPECT_TRUE(
                std::filesystem::is_regular_file(std::string("data/sounds/buttons/simple_button_") + sound + ".wav"))
                << sound;
        }
        {
            // The buttons live in a block of their own, so they are gone before destroy_skin()
            // runs.
            ImagePushButton push(nullptr, "root/sample_buttons/push");
            // An assertion, since the next line reads through the pointer.
            ASSERT_TRUE(push.normal_image());
            EXPECT_EQ(push.normal_image()->GetWidth(), 80);
            EXPECT_TRUE(push.active_image() && push.selected_image() && push.disabled_image());
            EXPECT_EQ(push.sound(), "data/sounds/buttons/simple_button_%state%");
            ASSERT_TRUE(push.input_mask());
            push.set_dimensions({80, 24});
            // hit_test() takes absolute coordinates, so both points are built from the button's
            // own position: its top left corner, then its middle at half of 80 by 24.
            const Control::Point at = push.absolute_position();
            EXPECT_FALSE(push.hit_test(at)) << "a round corner is clear";
            EXPECT_TRUE(push.hit_test(Control::Point(at.x + 40, at.y + 12)));

            ImageCheckButton check(nullptr, "root/sample_buttons/check");
            ASSERT_TRUE(check.current_image());
            EXPECT_EQ(check.current_image()->GetWidth(), 20);
            // Shows that the checked state has an image too; which image it is stays unchecked.
            check.set_checked(true);
            EXPECT_TRUE(check.current_image());
        }
        // Comes before the resources and the host leave scope, as the skin was loaded through
        // them.
        destroy_skin();
    }
}

TEST(SampleButtons, TheSkinStylesAStringPushButton) {
    SampleDataScope sample;
    ASSERT_TRUE(sample.entered());
    {
        Brio::ImageHost host;
        ResourceManager resources(&host);
        load_skin(&resources, "Buttons");
        {
            const std::string style = "root/sample_buttons/string";
            StringPushButton button(nullptr, style, style);
            // Stops the test on a null font, which is dereferenced further down.
            ASSERT_NE(button.normal_font(), nullptr);
            EXPECT_EQ(button.active_font(), nullptr) << "no active font: the normal one draws";
            EXPECT_EQ(button.label(), u"Harvest");
            EXPECT_EQ(button.normal_color(), Brio::Color(40, 30, 20, 255));
            EXPECT_EQ(button.active_color(), Brio::Color(200, 0, 0, 255));
            EXPECT_EQ(button.disabled_color(), Brio::Color(0, 0, 0, 255)) << "no node: black";
            EXPECT_FLOAT_EQ(button.select_scale(), 0.9f);
            Brio::Font& font = *button.normal_font();
            // The expected size is measured with the button's own font, so other font data does
            // not break the test.
            EXPECT_EQ(button.dimensions(), (Control::Dimensions{font.StringWidth(u"Harvest"), font.GetHeight()}));
            // Guards the comparison above, which would also hold if both widths were zero.
            EXPECT_GT(button.dimensions().width, 0);

            // The push node has images but no font, so the constructor must throw. ADD_FAILURE()
            // is reached only if it does not.
            try {
                StringPushButton unstyled(nullptr, "root/sample_buttons/push");
                ADD_FAILURE() << "a style without a font";
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Font resource not found: root/sample_buttons/push/font");
            }
        }
        destroy_skin();
    }
}

TEST(SampleButtons, TheLanguageDocumentStylesAStringButton) {
    SampleDataScope sample;
    ASSERT_TRUE(sample.entered());
    // The language manager is created before the button, whose node and style are looked up by
    // path.
    property_managers()->create_manager(kLangPropertyManagerId, "xml/properties_en.xml");
    {
        Brio::ImageHost host;
        ResourceManager resources(&host);
        load_skin(&resources, "Buttons");
        {
            StringButton button(nullptr, "root/sample_string_button", "root/sample_string_button_style");
            // The key is a path to an attribute, and the button shows the string found there
            // instead of the path.
            button.set_text_key("root/sample_buttons/string/@label");
            EXPECT_EQ(button.text_spot().text(), u"Harvest");
            ASSERT_TRUE(button.normal_image()) << "the style's font draws the label";
            // Fetched by path to work out the expected width. The skin must still exist at this
            // point.
            Brio::Font* font = skin()->find_font("root/sample_buttons/string/font");
            ASSERT_TRUE(font);
            EXPECT_EQ(button.dimensions().width, font->StringWidth(u"Harvest")) << "resized to the label";
            EXPECT_TRUE(button.active_image() && button.selected_image() && button.disabled_image());
        }
        // The button's block has ended, so nothing here still uses the skin's fonts.
        destroy_skin();
    }
}

}  // namespace
}  // namespace quill::kestrel
