// The image button spot: images by name per state, alignment about the anchor, scaled drawing and
// the pixel hit test on the image's own grid. Drawing is read back.
#include "game_base/gui/image_button_spot.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <map>
#include <string>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/resources/base_loaders.h"
#include "kestrel/gui/fixed_font.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "support/property_documents.h"

namespace quill::kestrel_game::gui {
namespace {

using kestrel::kCommonPropertyManagerId;
using ImagePoint = ImageButtonSpot::Point;
using ImageSize = ImageButtonSpot::Dimensions;
using State = ButtonWithSpots::State;

constexpr char kBackNode[] = "root/gui/back";
constexpr uint32_t kImageRed = 0xFFFF0000u;
constexpr uint32_t kImageBlack = 0xFF000000u;

// Opaque red images by name.
class NamedImages : public BaseImageLoader {
public:
    // An unknown name gives a null pointer, not an error, which is how a state without an image
    // looks to the spot.
    boost::shared_ptr<Brio::Image> load_image(const std::string& name) override {
        auto found = images.find(name);
        return found == images.end() ? boost::shared_ptr<Brio::Image>() : found->second;
    }
    // Adding a name again replaces its image.
    void add(const std::string& name, int width, int height) {
        auto image = boost::make_shared<Brio::MemoryImage>();
        kestrel_test::fill_image(*image, width, height, Brio::Color(255, 0, 0, 255));
        images[name] = image;
    }
    std::map<std::string, boost::shared_ptr<Brio::Image>> images;
};

class ImageButtonSpotTest : public ::testing::Test {
protected:
    // The odd sizes bring out the rounding: half of 21 is 10.5, and 41 at a scale of 0.5 is 20.5.
    // A full drawing of "small" covers 21 * 10 = 210 pixels.
    void SetUp() override {
        images_->add("small", 21, 10);
        images_->add("square", 41, 41);
    }
    // The get_string call with a default makes the property exist, so own_property can be
    // dereferenced; set_value then also replaces a value that was there before.
    static void set_property(const std::string& name, const std::string& value) {
        kestrel::KestrelPropertyHolder holder(kBackNode, kCommonPropertyManagerId);
        holder.get_string(name, value);
        holder.node()->own_property(name)->set_value(value);
    }
    boost::shared_ptr<ImageButtonSpot> make() {
        return ImageButtonSpot::create(kBackNode, kCommonPropertyManagerId, images_);
    }
    // The spot drawn in that state into a black 100 by 80 picture.
    void draw(ImageButtonSpot& spot, State state) {
        // The picture is refilled for each drawing, so that pixels of an earlier state or scale
        // are not counted again.
        kestrel_test::fill_image(target_, 100, 80, Brio::Color(0, 0, 0, 255));
        Brio::Graphics g(&target_);
        spot.draw(g, state);
    }
    uint32_t pixel(int x, int y) { return kestrel_test::pixel(target_, x, y); }
    // How many pixels of the picture are not black.
    int drawn_pixels() {
        // Compares with exact black, so a faintly blended edge pixel counts as drawn too.
        int count = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 100; ++x) count += pixel(x, y) != kImageBlack;
        return count;
    }

    sunvale_test::PropertyDocuments registry_;
    boost::shared_ptr<NamedImages> images_ = boost::make_shared<NamedImages>();
    Brio::MemoryImage target_;
};

TEST_F(ImageButtonSpotTest, ImagesShowOnlyInTheStatesThatNameThem) {
    auto spot = make();
    // Walks the state values 0 to 3. With no image named, each state must measure 0 by 0, miss the
    // hit test and draw nothing.
    for (int s = 0; s < 4; ++s) {
        const State state = static_cast<State>(s);
        EXPECT_FALSE(spot->image(state));
        EXPECT_EQ(spot->dimensions(state), ImageSize(0, 0));
        EXPECT_FALSE(spot->inside({0, 0}, state));
        draw(*spot, state);
        EXPECT_EQ(drawn_pixels(), 0);
    }
    kestrel::KestrelPropertyHolder holder(kBackNode, kCommonPropertyManagerId);
    // The test has set nothing yet: creating the spot has put its properties into the node with
    // their defaults.
    ASSERT_TRUE(holder.node()->own_property("disabled_image"));
    EXPECT_EQ(holder.node()->own_property("deep_level")->value(), "0");

    // Set after the spot was made, so the checks below also show that an existing spot follows
    // edits to its node.
    set_property("selected_image", "small");
    set_property("deep_level", "3");
    EXPECT_EQ(spot->order(), 3);
    for (int s = 0; s < 4; ++s) {
        draw(*spot, static_cast<State>(s));
        // The selected state draws all 21 * 10 = 210 pixels; the other three name no image and
        // leave the picture black.
        EXPECT_EQ(drawn_pixels(), s == ButtonWithSpots::selected ? 210 : 0) << "state " << s;
    }
}

TEST_F(ImageButtonSpotTest, TheAnchorNamesThePointOfTheImage) {
    set_property("normal_image", "small");
    set_property("normal_position", "50; 40");
    set_property("h_align", "center");
    set_property("v_align", "bottom");
    auto spot = make();
    // Centred: 50 - 21 / 2 = 50 - 10 = 40. Bottom: 40 - 10 = 30.
    EXPECT_EQ(spot->position(ButtonWithSpots::normal), ImagePoint(40, 30));
    draw(*spot, ButtonWithSpots::normal);
    EXPECT_TRUE(kestrel_test::near_pixel(pixel(40, 30), kImageRed));
    // The last covered pixel: 40 + 21 - 1 = 60 and 30 + 10 - 1 = 39.
    EXPECT_TRUE(kestrel_test::near_pixel(pixel(60, 39), kImageRed));
    EXPECT_EQ(drawn_pixels(), 210);

    // Worked out at every call: edits apply at once.
    set_property("h_align", "right");
    set_property("v_align", "middle");
    // Right: 50 - 21 = 29. The word "middle" leaves y at the anchor's 40, as a top alignment
    // would; vertical centring is spelled "center" and would give 35.
    EXPECT_EQ(spot->position(ButtonWithSpots::normal), ImagePoint(29, 40));
}

TEST_F(ImageButtonSpotTest, AScaledImageHitsOnItsOwnGrid) {
    set_property("active_image", "square");
    set_property("active_scale", "0.5");
    set_property("active_position", "50; 40");
    set_property("h_align", "center");
    set_property("v_align", "center");
    auto spot = make();
    EXPECT_EQ(spot->dimensions(ButtonWithSpots::active), ImageSize(21, 21)) << "20.5 rounds up";
    const ImagePoint corner = spot->position(ButtonWithSpots::active);
    // Alignment uses the scaled size: 50 - 21 / 2 = 40 and 40 - 21 / 2 = 30.
    EXPECT_EQ(corner, ImagePoint(40, 30));
    draw(*spot, ButtonWithSpots::active);
    EXPECT_EQ(drawn_pixels(), 21 * 21);
    // The drawn square runs from (40, 30) to (60, 50), so the first two pixels are its opposite
    // corners and the next two lie just past its right and bottom edges.
    EXPECT_NE(pixel(40, 30), kImageBlack);
    EXPECT_NE(pixel(60, 50), kImageBlack);
    EXPECT_EQ(pixel(61, 50), kImageBlack);
    EXPECT_EQ(pixel(60, 51), kImageBlack);

    // The hit test subtracts the corner but does not divide by the scale: (80, 70) gives column 40
    // and row 40, the last of the 41 by 41 image, although the drawing ends at (60, 50). Column 41
    // at x = 81 misses.
    EXPECT_TRUE(spot->inside({80, 70}, ButtonWithSpots::active)) << "the unscaled 41 by 41 grid";
    EXPECT_FALSE(spot->inside({81, 70}, ButtonWithSpots::active));
    EXPECT_FALSE(spot->inside({39, 30}, ButtonWithSpots::active));
    EXPECT_FALSE(spot->inside({40, 29}, ButtonWithSpots::active));

    // Scales of 0 and below draw nothing.
    for (const char* scale : {"0", "-1"}) {
        set_property("active_scale", scale);
        draw(*spot, ButtonWithSpots::active);
        EXPECT_EQ(drawn_pixels(), 0) << scale;
    }
}

TEST_F(ImageButtonSpotTest, OnlyVisiblePixelsHitWhileInputIsOn) {
    auto image = boost::make_shared<Brio::MemoryImage>();
    image->Create(4, 1);
    uint32_t* bits = image->GetBits();
    // One row with rising alpha finds the threshold of the hit test: alpha 0 misses and alpha 1
    // already hits.
    bits[0] = 0x00FF0000u;  // alpha 0
    bits[1] = 0x01FF0000u;  // alpha 1
    bits[2] = 0xFFFF0000u;
    bits[3] = 0xFFFF0000u;
    // The pixels were written straight through the pointer, so the image has to be told that they
    // changed.
    image->MarkBitsChanged();
    const ImageButtonSpot::ImagePtr none;
    // No alignment is set, so the anchor is the top-left corner and column n of the image lies at
    // x = 10 + n.
    set_property("normal_position", "10; 10");
    set_property("normal_image", "square");  // images given by the caller win over the node
    // The first image belongs to the normal state; the other three states get none.
    auto spot = ImageButtonSpot::create(image, none, none, none, kBackNode, kCommonPropertyManagerId, images_);
    EXPECT_EQ(spot->image(ButtonWithSpots::normal).get(), image.get());
    EXPECT_FALSE(spot->inside({10, 10}, ButtonWithSpots::normal));
    EXPECT_TRUE(spot->inside({11, 10}, ButtonWithSpots::normal));
    EXPECT_TRUE(spot->inside({13, 10}, ButtonWithSpots::normal));
    // x = 14 is column 4, one past the end of the row; y = 9 in the next check is one row above
    // the image.
    EXPECT_FALSE(spot->inside({14, 10}, ButtonWithSpots::normal));
    EXPECT_FALSE(spot->inside({12, 9}, ButtonWithSpots::normal));

    // Switches off the hit test alone: the same point hit before, and the image is still drawn.
    set_property("input_enabled", "false");
    EXPECT_FALSE(spot->inside({13, 10}, ButtonWithSpots::normal));
    draw(*spot, ButtonWithSpots::normal);
    EXPECT_TRUE(kestrel_test::near_pixel(pixel(13, 10), kImageRed)) << "still drawn";
}

TEST_F(ImageButtonSpotTest, NamesWithoutALoaderGiveNoImages) {
    set_property("normal_image", "small");
    auto spot = ImageButtonSpot::create(kBackNode, kCommonPropertyManagerId, {});
    EXPECT_FALSE(spot->image(ButtonWithSpots::normal));
    EXPECT_FALSE(spot->inside({0, 0}, ButtonWithSpots::normal));
    // A changed name is another chance to load; without a loader it must again end in no image.
    set_property("normal_image", "square");
    EXPECT_FALSE(spot->image(ButtonWithSpots::normal));
}

}  // namespace
}  // namespace quill::kestrel_game::gui
