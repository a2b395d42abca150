// The sample content's button of spots: the property document's nodes, the game resource set's
// picture and font, and the language's strings, put together as a builder does.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/widgets/widget_container.h"
#include "game_base/gui/button_with_spots.h"
#include "game_base/gui/game_resources_loaders.h"
#include "game_base/gui/image_button_spot.h"
#include "game_base/gui/text_button_spot.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/controls/event_receivers.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/fixed_font.h"
#include "kestrel/gui/sample_data_scope.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/property_managers.h"

namespace quill::kestrel_game::gui {
namespace {

// Parent of the "back" and "label" nodes, whose names are appended below.
constexpr char kSampleButtonNode[] = "root/gui/sample_spot_button";

// Pixels of the label's box that only text makes: the button's own shades keep red below 100.
struct LabelInk {
    // Pixels with both red and blue high, the label's colour in the normal state.
    int white = 0;
    // Pixels with red high and blue low, the label's colour in the active state.
    int yellow = 0;
};

// Draws the button in its current state at the origin of a black 80 by 24 picture and sorts the
// bright pixels by their blue part.
LabelInk label_ink(ButtonWithSpots& button) {
    Brio::MemoryImage target;
    kestrel_test::fill_image(target, 80, 24, Brio::Color(0, 0, 0, 255));
    Brio::Graphics g(&target);
    button.draw_at(g, 0, 0);
    LabelInk ink;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 80; ++x) {
            const uint32_t p = kestrel_test::pixel(target, x, y);
            const int red = (p >> 16) & 255;
            const int blue = p & 255;
            // Blue from 120 to 200 counts as neither colour, so blended glyph edges do not blur
            // the result.
            if (red > 200 && blue > 200) ++ink.white;
            if (red > 200 && blue < 120) ++ink.yellow;
        }
    }
    return ink;
}

TEST(SampleSpotButton, TheSampleNodesBuildAButtonOfAPictureAndALabel) {
    // Entered before any document or resource is opened, because their paths are relative.
    kestrel::SampleDataScope sample;
    ASSERT_TRUE(sample.entered());
    kestrel::property_managers()->create_manager(kestrel::kCommonPropertyManagerId, "xml/properties.xml");
    kestrel::create_skin(nullptr);
    {
        // The block closes before destroy_skin, so the button, its spots and the resources are
        // gone while the skin still exists.
        auto resources = boost::make_shared<GameResources>("data", "data_en", "fonts", "gui", "no_sounds");
        resources->build_lists();
        resources->load_all();

        ButtonWithSpots button;
        auto back = ImageButtonSpot::create(std::string(kSampleButtonNode) + "/back", kestrel::kCommonPropertyManagerId,
                                            make_image_loader(resources));
        auto label = TextButtonSpot::create(std::string(kSampleButtonNode) + "/label",
                                            kestrel::kCommonPropertyManagerId, make_font_loader(resources));
        // The label goes in first, so without sorting the picture would be the last entry; the
        // label's order of 1 has to move it to the back of the list.
        button.add_spot(label, 0);
        button.add_spot(back, 0);
        const math::Point2<int> top_left = button.spots_top_left();
        const math::Point2<int> bottom_right = button.spots_bottom_right();
        // The button is sized to the box around its spots. The bottom-right point is exclusive, so
        // a plain difference gives the width and height.
        button.set_dimensions({bottom_right.x - top_left.x, bottom_right.y - top_left.y});
        EXPECT_EQ(button.dimensions(), (kestrel::Control::Dimensions{80, 24})) << "the picture's size";
        ASSERT_TRUE(back->image(ButtonWithSpots::normal));
        EXPECT_EQ(label->markup(ButtonWithSpots::normal).text(), u"Play");
        ASSERT_TRUE(label->markup(ButtonWithSpots::normal).font());
        EXPECT_EQ(label->order(), 1);

        // The label sorts over the picture at the first update.
        button.on_update(0.01f);
        EXPECT_EQ(button.spot_entries().back().spot, label);
        const LabelInk normal = label_ink(button);
        // A loose lower bound, since the exact count depends on the font's glyphs.
        EXPECT_GT(normal.white, 20);
        EXPECT_EQ(normal.yellow, 0);

        // Rounded corners miss; the label takes no input, the picture under it does.
        EXPECT_FALSE(button.hit_test({0, 0}));
        // The middle of the 80 by 24 picture.
        EXPECT_TRUE(button.hit_test({40, 12}));

        Brio::WidgetContainer window;
        window.AddWidget(button.impl());
        kestrel::Input input;
        input.set_position({40, 12});
        // A pointer position over the button, sent through the container, is what turns it active.
        kestrel::deliver_event(window, kestrel::PositionEvent(input, {0, 0}));
        EXPECT_EQ(button.button_state(), ButtonWithSpots::active);
        const LabelInk active = label_ink(button);
        EXPECT_EQ(active.white, 0);
        EXPECT_GT(active.yellow, 20);
        // The label is measured per state, and its active text comes out wider than its normal
        // one.
        EXPECT_GT(label->dimensions(ButtonWithSpots::active).width, label->dimensions(ButtonWithSpots::normal).width);
        // Taken out while the container and the button both still exist.
        window.RemoveWidget(button.impl());
    }
    kestrel::destroy_skin();
}

}  // namespace
}  // namespace quill::kestrel_game::gui
