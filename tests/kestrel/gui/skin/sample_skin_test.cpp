// The sample content in data/: the language's skin, strings and manifest, and the "Common" group
// with the images, sound and bitmap font made at build time.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "../fixed_font.h"
#include "../sample_data_scope.h"
#include "framework/graphics/font.h"
#include "framework/graphics/image.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/services/pak_interface.h"
#include "framework/widgets/widget_manager.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/particles/particle_system.h"
#include "kestrel/gui/particles/particle_system_manager.h"
#include "kestrel/gui/screens/basic_screen.h"
#include "kestrel/gui/screens/engine_screen_system.h"
#include "kestrel/gui/screens/inactive_screen_drawer.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/text/text_markup.h"
#include "kestrel/gui/text/tooltip.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/resources/resource_manager.h"

namespace quill::kestrel {
namespace {

TEST(SampleSkin, TheCommonGroupLoadsAndTheSkinReadsItsFiles) {
    SampleDataScope sample;
    ASSERT_TRUE(sample.entered());
    // The file must be named before the second skin is created from it. The setting outlives the
    // skin, so it is emptied again at the end.
    set_secondary_skin_file("xml/common_skin.xml");
    {
        Brio::ImageHost host;
        ResourceManager resources(&host);
        load_skin(&resources, "Common");
        create_secondary_skin(&resources);
        Skin& s = *skin();
        EXPECT_EQ(resources.CountResources("Common"), 5);
        Brio::Image* button = s.image("IMAGE_BUTTON");
        ASSERT_TRUE(button);
        EXPECT_EQ(button->GetWidth(), 80);
        EXPECT_EQ(s.image("IMAGE_PROGRESS_BAR")->GetWidth(), 128);
        EXPECT_GE(resources.SoundOrThrow("SOUND_CLICK"), 0);
        Brio::Font* font = s.node_font("root/main_menu/play");
        ASSERT_TRUE(font);
        // A width above 0 shows that the font holds glyphs for the text, without tying the test to
        // their exact sizes.
        EXPECT_GT(font->StringWidth(u"Play"), 0);

        EXPECT_EQ(s.dimensions("root/main_menu/panel"), (Skin::Dimensions{96, 64}));
        EXPECT_FLOAT_EQ(s.float_value("root/loading", "speed"), 0.5f);
        EXPECT_EQ(s.string_value("root/app/@title"), u"Sun Vale");
        EXPECT_EQ(secondary_skin()->color("root/tooltip"), Brio::Color(255, 255, 225, 230));

        // The tooltip frame made from its description, and the strings with mark-up tags.
        Tooltip frame("data/common/tooltip.png", kCommonPropertyManagerId);
        ASSERT_EQ(frame.pieces()[Tooltip::kCenter].width, 32.0f) << "loaded, no border bound";
        TextMarkup tips;
        kestrel_test::FixedFont tip_font;
        tips.set_font(&tip_font);
        tips.set_text(s.string_value("root/tips/@harvest"));
        bool red = false;
        // The mark-up splits the text into blocks. The flag gathers over all of them and is set
        // once a block reads exactly "double" in the tag's red, so the word must have been cut out
        // of its sentence and coloured.
        for (const TextMarkup::Block& b : tips.blocks()) red |= b.text == u"double" && b.color.mRed == 0xC0;
        EXPECT_TRUE(red);
        s.release_resources("Common");
        // After the release the lookup gives null and does not raise, which makes it usable as a
        // check for presence.
        EXPECT_FALSE(s.load_image("IMAGE_BUTTON"));
        // Both skins were made with this resource manager, so they go before the block ends and it
        // is destroyed.
        destroy_skin();
        destroy_secondary_skin();
    }
    set_secondary_skin_file("");
}

TEST(SampleSkin, TheSecondSkinNamesTheSparkleEffect) {
    SampleDataScope sample;
    ASSERT_TRUE(sample.entered());
    set_secondary_skin_file("xml/common_skin.xml");
    {
        Brio::ImageHost host;
        ResourceManager resources(&host);
        create_secondary_skin(&resources);
        ParticleSystemManager manager;
        // The manager keeps the system; the pointer is only a handle and is good for as long as
        // the manager reports it alive.
        hgeParticleSystem* sparkle = manager.spawn_from_skin("root/sparkle", 32, 32);
        ASSERT_NE(sparkle, nullptr);
        ASSERT_NE(sparkle->info().image, nullptr);
        EXPECT_EQ(sparkle->info().image->GetWidth(), 16);
        EXPECT_FLOAT_EQ(sparkle->info().speed_max, 1.5f) << "the skin's descriptions are scaled";
        manager.update(0.1f);
        // Only 0.1 of the half second has passed. The assertion stops the test before the pointer
        // is read if the system has already gone.
        ASSERT_TRUE(manager.is_alive(sparkle)) << "a burst of half a second";
        EXPECT_GT(sparkle->alive_count(), 0);
        // The effects end first, then the skin they were spawned from, and at the end of the block
        // the resource manager.
        manager.kill_all();
        destroy_secondary_skin();
    }
    set_secondary_skin_file("");
}

// Process host for as long as it lives, with a 1024 by 768 application. The screen system below
// needs its widget manager.
class SampleSkinHost : public Brio::ImageHost {
public:
    SampleSkinHost() : widgets(this) { SetProcessHost(this); }
    ~SampleSkinHost() override { SetProcessHost(nullptr); }
    int32_t GetAppWidth() const override { return 1024; }
    int32_t GetAppHeight() const override { return 768; }
    Brio::WidgetManager* GetWidgetManager() override { return &widgets; }
    Brio::WidgetManager widgets;
};

TEST(SampleSkin, TheMainMenuHasABlackAndWhiteInactiveDrawerAndOtherScreensNone) {
    SampleDataScope sample;
    ASSERT_TRUE(sample.entered());
    set_secondary_skin_file("xml/common_skin.xml");
    {
        SampleSkinHost host;
        // Without a resource manager the skin can still answer values, which is all this test
        // reads.
        create_secondary_skin(nullptr);
        ScreenSystem system(&host.widgets, nullptr);
        BasicScreen menu(system, "root/main_menu");
        // Set before the drawer is made, as the drawer is expected to have the size of the
        // screen's control.
        menu.control().set_dimensions({64, 48});
        std::shared_ptr<Control> drawer = make_inactive_screen_drawer(menu);
        // The factory returns a plain control; the cast shows which kind the skin selected, and
        // its half second comes from the skin too.
        auto* grey = dynamic_cast<InactiveScreenDrawer_BlackAndWhite*>(drawer.get());
        ASSERT_TRUE(grey);
        EXPECT_FLOAT_EQ(grey->alpha_inc_time(), 0.5f);
        EXPECT_EQ(drawer->dimensions().width, 64);
        EXPECT_EQ(drawer->dimensions().height, 48);
        BasicScreen other(system, "root/loading");
        // A node without a drawer gives null, so callers must check before using the result.
        EXPECT_EQ(make_inactive_screen_drawer(other), nullptr);
        // Let go while the skin and the menu it was made for still exist.
        drawer.reset();
        destroy_secondary_skin();
    }
    set_secondary_skin_file("");
}

}  // namespace
}  // namespace quill::kestrel
