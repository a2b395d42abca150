// Panel image spots: the image from the node or the caller, alignment around the anchor,
// designer edits and a missing loader.
#include "game_base/gui/spots_panel_image_spot.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/resources/base_loaders.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

namespace quill::kestrel_game::gui {
namespace {

using kestrel::kCommonPropertyManagerId;

// Opaque black, so that an untouched pixel cannot be taken for the spot's green.
constexpr std::uint32_t kSpotCanvas = 0xFF000000u;
constexpr std::uint32_t kSpotGreen = 0xFF00FF00u;

// Makes an image of one solid colour. The sizes are widened before they are multiplied, so the
// product is not computed in int.
boost::shared_ptr<Brio::Image> panel_image(int width, int height, std::uint32_t colour) {
    boost::shared_ptr<Brio::MemoryImage> image(new Brio::MemoryImage);
    const std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height), colour);
    image->SetBits(pixels.data(), width, height, true);
    return image;
}

class PanelImages : public BaseImageLoader {
public:
    boost::shared_ptr<Brio::Image> load_image(const std::string& name) override {
        // Noted before the lookup, so names that are not found are recorded too and an empty list
        // proves that the loader was never asked.
        asked.push_back(name);
        const auto found = images.find(name);
        return found == images.end() ? boost::shared_ptr<Brio::Image>() : found->second;
    }
    // The medal's odd height of 15 shows how halves are rounded, and the ribbon differs in both
    // dimensions, so a change of image is visible in the measured size.
    std::map<std::string, boost::shared_ptr<Brio::Image>> images{{"medal", panel_image(32, 15, kSpotGreen)},
                                                                 {"ribbon", panel_image(8, 4, kSpotGreen)}};
    std::vector<std::string> asked;
};

constexpr char kPanelImageNode[] = "ui/scores/medal";

class SpotsPanelImageSpotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry is installed first, since the spots and property holders reach their
        // managers through the global functions.
        kestrel::set_property_managers(&registry);
        // Turned off before any manager exists, so edits made by the tests are not saved.
        registry.disable_saving();
        registry.create_manager(kCommonPropertyManagerId, "");
        registry.create_manager(kestrel::kLangPropertyManagerId, "");
    }
    void TearDown() override {
        // The managers go in the reverse of their creation order, and then the global pointer is
        // cleared, because the registry it names is a member of this fixture and is about to be
        // destroyed.
        registry.erase(kestrel::kLangPropertyManagerId);
        registry.erase(kCommonPropertyManagerId);
        kestrel::set_property_managers(nullptr);
    }
    static void set_property(const std::string& name, const std::string& value) {
        kestrel::KestrelPropertyHolder holder(kPanelImageNode, kCommonPropertyManagerId);
        // Reading with a default creates a missing property, so the next line has something to
        // set.
        holder.get_string(name, value);
        holder.node()->own_property(name)->set_value(value);
    }
    static bool has_property(const std::string& name) {
        // Looks up with the find calls, not through a holder, so that asking does not create the
        // property; a missing node counts as no property.
        const properties::Properties* node = kestrel::manager(kCommonPropertyManagerId)->find_node(kPanelImageNode);
        return node && node->find_property(name);
    }
    // The top-left green pixel of the canvas after drawing the spot, or (-1, -1).
    SpotsPanel::Point drawn_corner(SpotsPanelImageSpot& spot, const SpotsPanel::Point& offset) {
        Brio::MemoryImage canvas;
        const std::vector<std::uint32_t> pixels(400 * 80, kSpotCanvas);
        canvas.SetBits(pixels.data(), 400, 80, true);
        Brio::Graphics g(&canvas);
        spot.draw(g, offset);
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 400; ++x)
                if (canvas.GetBits()[y * 400 + x] == kSpotGreen) return SpotsPanel::Point(x, y);
        return SpotsPanel::Point(-1, -1);
    }

    kestrel::PropertyManagers registry;
    boost::shared_ptr<PanelImages> images = boost::make_shared<PanelImages>();
};

TEST_F(SpotsPanelImageSpotTest, TheAnchorIsThePointTheAlignmentsName) {
    set_property("image", "medal");
    set_property("position", "300; 50");
    set_property("h_align", "right");
    set_property("v_align", "center");
    const auto spot = SpotsPanelImageSpot::create(kPanelImageNode, kCommonPropertyManagerId, images);
    EXPECT_EQ(spot->dimensions(), (SpotsPanel::Dimensions{32, 15}));
    // Right: 300 - 32 = 268. Centre: 50 - 7 = 43.
    EXPECT_EQ(spot->position(), SpotsPanel::Point(268, 43)) << "15 / 2 truncates to 7";
    // The panel's offset is added to the position: 268 + 5 = 273 and 43 - 3 = 40.
    EXPECT_EQ(drawn_corner(*spot, SpotsPanel::Point(5, -3)), SpotsPanel::Point(273, 40));

    struct Case {
        const char* h_align;
        const char* v_align;
        SpotsPanel::Point corner;
    };
    // Left and top keep the anchor. Centre and bottom give 300 - 16 = 284 and 50 - 15 = 35.
    // "Right" with a capital and "middle" are not recognised and fall back to left and top.
    for (const Case& c :
         {Case{"left", "top", {300, 50}}, Case{"center", "bottom", {284, 35}}, Case{"Right", "middle", {300, 50}}}) {
        set_property("h_align", c.h_align);
        set_property("v_align", c.v_align);
        EXPECT_EQ(spot->position(), c.corner) << c.h_align << " " << c.v_align;
    }

    // Designer edits apply at the next draw.
    set_property("position", "10; 20");
    set_property("h_align", "left");
    set_property("v_align", "top");
    set_property("image", "ribbon");
    // The spot made with the medal now draws the ribbon at the new anchor, so image, position and
    // alignments are read again from the node.
    EXPECT_EQ(drawn_corner(*spot, SpotsPanel::Point(0, 0)), SpotsPanel::Point(10, 20));
    EXPECT_EQ(spot->dimensions(), (SpotsPanel::Dimensions{8, 4}));
}

TEST_F(SpotsPanelImageSpotTest, AnUnknownOrMissingImageShowsNothingAndMeasuresNothing) {
    set_property("position", "30; 40");
    set_property("h_align", "center");
    const auto empty_node = SpotsPanelImageSpot::create(kPanelImageNode, kCommonPropertyManagerId, images);
    // The test never set this property; making the spot added it to the node.
    EXPECT_TRUE(has_property("image")) << "created with its default";
    EXPECT_FALSE(empty_node->image());
    EXPECT_EQ(empty_node->dimensions(), (SpotsPanel::Dimensions{0, 0}));
    // Centring a width of 0 shifts nothing, so the position is the anchor itself.
    EXPECT_EQ(empty_node->position(), SpotsPanel::Point(30, 40));
    EXPECT_EQ(drawn_corner(*empty_node, SpotsPanel::Point(0, 0)), SpotsPanel::Point(-1, -1));

    // The name is one the loader knows, so the missing image below is due to the empty loader
    // pointer alone.
    set_property("image", "medal");
    const auto without_loader =
        SpotsPanelImageSpot::create(kPanelImageNode, kCommonPropertyManagerId, SpotsPanelImageSpot::ImageLoaderPtr());
    EXPECT_FALSE(without_loader->image()) << "no loader: no image, no crash";
}

TEST_F(SpotsPanelImageSpotTest, AGivenImageIsDrawnAndImageIsNeitherReadNorCreated) {
    const auto given = panel_image(6, 6, kSpotGreen);
    const auto fresh = SpotsPanelImageSpot::create(given, kPanelImageNode, kCommonPropertyManagerId, images);
    // With an image from the caller the node gets no "image" property, while the placement
    // properties are still created.
    EXPECT_FALSE(has_property("image"));
    EXPECT_TRUE(has_property("position"));

    // Now the node does name an image, and the given one must still win without the loader being
    // asked.
    set_property("image", "medal");
    const auto spot = SpotsPanelImageSpot::create(given, kPanelImageNode, kCommonPropertyManagerId, images);
    EXPECT_EQ(spot->image(), given);
    EXPECT_TRUE(images->asked.empty());
    // The position and alignments were left at their defaults, so the image lands exactly at the
    // panel's offset.
    EXPECT_EQ(drawn_corner(*spot, SpotsPanel::Point(2, 3)), SpotsPanel::Point(2, 3));
}

}  // namespace
}  // namespace quill::kestrel_game::gui
