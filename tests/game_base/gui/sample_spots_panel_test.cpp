// The sample spots panel in data/: a title and a medal placed by the property documents, their
// text, font and picture from the sample strings and resource set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "game_base/gui/game_resources_loaders.h"
#include "game_base/gui/spots_panel.h"
#include "game_base/gui/spots_panel_image_spot.h"
#include "game_base/gui/spots_panel_text_spot.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/gui/sample_data_scope.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/resources/resource_manager.h"

namespace quill::kestrel_game::gui {
namespace {

TEST(SampleSpotsPanel, TheDocumentsPlaceATitleAndAMedal) {
    kestrel::SampleDataScope sample;
    ASSERT_TRUE(sample.entered());
    kestrel::property_managers()->create_manager(kestrel::kCommonPropertyManagerId, "xml/properties.xml");
    // The language manager must exist before the title is made, because the title's font comes
    // from the language document.
    kestrel::property_managers()->create_manager(kestrel::kLangPropertyManagerId, "xml/properties_en.xml");
    // Declared before the resource manager, which is given its address, so the host is destroyed
    // after it.
    Brio::ImageHost host;
    kestrel::ResourceManager resources(&host);
    // Paired with destroy_skin at the end; the panel, spots and resource set live in the inner
    // block and go first.
    kestrel::create_skin(&resources);
    {
        // No sounds folder: the sounds need a sound layer and are not part of this.
        boost::shared_ptr<GameResources> set(new GameResources("data", "data_en", "fonts", "gui", "no_sounds"));
        set->build_lists();
        set->load_all();

        SpotsPanel panel;
        const auto title = SpotsPanelTextSpot::create("root/sample_spots_panel/title",
                                                      kestrel::kCommonPropertyManagerId, make_font_loader(set));
        const auto medal = SpotsPanelImageSpot::create("root/sample_spots_panel/medal",
                                                       kestrel::kCommonPropertyManagerId, make_image_loader(set));
        panel.add_spot(title);
        panel.add_spot(medal);

        EXPECT_EQ(title->markup().text(), u"Best farmers");
        ASSERT_TRUE(title->markup().font()) << "main_font from the language document";
        EXPECT_EQ(title->markup().color(), Brio::Color(90, 60, 20, 255));
        // The width depends on the font, so the expected position is worked out from it and not
        // written as a number.
        const int width = title->dimensions().width;
        ASSERT_GT(width, 0);
        // Centred on x = 200, with half the width truncated: a width of 75 would start at 200 - 37
        // = 163.
        EXPECT_EQ(title->position().x, 200 - width / 2);

        ASSERT_TRUE(medal->image());
        EXPECT_EQ(medal->dimensions(), (SpotsPanel::Dimensions{24, 24}));
        EXPECT_EQ(medal->position(), SpotsPanel::Point(276, 38));
        // The medal reaches furthest right and down: 276 + 24 = 300 and 38 + 24 = 62, both
        // exclusive.
        EXPECT_EQ(panel.spots_bottom_right(), SpotsPanel::Point(300, 62));

        Brio::MemoryImage canvas;
        // The canvas starts as all zeros, so any other value was drawn by the panel.
        const std::vector<std::uint32_t> pixels(320 * 70, 0u);
        canvas.SetBits(pixels.data(), 320, 70, true);
        Brio::Graphics g(&canvas);
        // Moves the whole panel down by 5, taking the medal's top from 38 to 43.
        panel.set_offset(SpotsPanel::Point(0, 5));
        panel.draw(g);
        // Half of 24 is 12, so the middle is at x = 276 + 12 = 288 and y = 43 + 12 = 55.
        EXPECT_NE(canvas.GetBits()[(43 + 12) * 320 + 288], 0u) << "the medal's middle";
        bool title_drawn = false;
        // Scans a band of 20 rows below the offset across the title's width; one drawn pixel is
        // enough, as the glyph shapes are not fixed here.
        for (int y = 5; y < 25; ++y)
            for (int x = 200 - width / 2; x < 200 + width / 2; ++x) title_drawn |= canvas.GetBits()[y * 320 + x] != 0u;
        EXPECT_TRUE(title_drawn);
    }
    kestrel::destroy_skin();
}

}  // namespace
}  // namespace quill::kestrel_game::gui
