// Static controls: images sized by their node or their image, filled rectangles beyond the control.
#include "kestrel/gui/controls/basic_static.h"

#include <gtest/gtest.h>

#include <memory>

#include "../fixed_font.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "support/property_documents.h"

namespace quill::kestrel {
namespace {

// Image and filled-rectangle controls are checked for the size they take and for the exact pixels
// they cover. The fixture supplies property documents, from which a named image reads its first
// size; drawing goes to a black picture, and pixels just inside and just outside each edge are
// compared.
class StaticControls : public ::testing::Test {
protected:
    sunvale_test::PropertyDocuments registry_;
};

// Sets the property of the language document's node, creating both.
void set_lang_property(const std::string& node, const std::string& name, const std::string& value) {
    KestrelPropertyHolder holder(node, kLangPropertyManagerId);
    // Asking for the string creates the property with this value as its default. If the property
    // existed already, the request would leave its value alone, so the next line sets it in any
    // case.
    holder.get_string(name, value);
    holder.node()->own_property(name)->set_value(value);
}

TEST_F(StaticControls, ANamedImageKeepsItsNodeSizeUntilAnImageIsSet) {
    // Written before the control is built, because the constructor takes its size from the node.
    set_lang_property("root/picture", "dimensions", "100; 50");
    StaticImage picture("root/picture", kLangPropertyManagerId);
    EXPECT_EQ(picture.image_path(), "root/picture");
    EXPECT_EQ(picture.dimensions(), (Control::Dimensions{100, 50}));
    EXPECT_TRUE(picture.is_solid());

    auto image = std::make_shared<Brio::MemoryImage>();
    kestrel_test::fill_image(*image, 64, 64, Brio::Color(0, 255, 0, 255));
    picture.set_image(image);
    EXPECT_EQ(picture.dimensions(), (Control::Dimensions{64, 64}));
    // The cast is needed because set_image takes a shared pointer as well as a raw one, and a bare
    // nullptr would fit both.
    picture.set_image(static_cast<Brio::Image*>(nullptr));
    EXPECT_EQ(picture.dimensions(), (Control::Dimensions{64, 64})) << "a null image leaves the size";

    // Drawn at the control's corner and cut to its size.
    picture.set_image(image);
    picture.set_dimensions({30, 20});
    Brio::MemoryImage target;
    kestrel_test::fill_image(target, 100, 100, Brio::Color(0, 0, 0, 255));
    Brio::Graphics g(&target);
    picture.draw_at(g, 10, 10);
    EXPECT_PRED2(kestrel_test::near_pixel, kestrel_test::pixel(target, 10, 10), 0xFF00FF00u);
    // Drawn at 10, 10 with 30 by 20, the image covers columns 10 to 39 and rows 10 to 29, so this
    // is its last pixel.
    EXPECT_PRED2(kestrel_test::near_pixel, kestrel_test::pixel(target, 39, 29), 0xFF00FF00u);
    EXPECT_EQ(kestrel_test::pixel(target, 40, 29), 0xFF000000u);
    EXPECT_EQ(kestrel_test::pixel(target, 39, 30), 0xFF000000u);

    StaticImage empty;
    EXPECT_TRUE(empty.is_solid());
    EXPECT_EQ(empty.image(), nullptr);
}

TEST_F(StaticControls, AFilledRectangleSizesTheControlAndFillsBeyondIt) {
    StaticFillRect fill(std::string("root/fill"));
    fill.set_color(Brio::Color(255, 0, 0, 255));
    fill.set_rectangle(10, 10, 30, 20);
    EXPECT_EQ(fill.dimensions(), (Control::Dimensions{30, 20}));
    EXPECT_EQ(fill.rectangle_size(), (Control::Dimensions{30, 20}));

    Brio::MemoryImage target;
    kestrel_test::fill_image(target, 100, 100, Brio::Color(0, 0, 0, 255));
    Brio::Graphics g(&target);
    // The clip is deliberately smaller than the rectangle, to show that the fill is not limited by
    // it.
    g.SetClipRect(0, 0, 20, 20);
    fill.draw_at(g, 5, 5);
    EXPECT_EQ(kestrel_test::pixel(target, 14, 14), 0xFF000000u);
    EXPECT_EQ(kestrel_test::pixel(target, 15, 15), 0xFFFF0000u);
    // The rectangle's offset of 10 is added to the drawing position of 5, so it starts at 15, 15
    // and its last pixel is at 15 + 30 - 1 and 15 + 20 - 1.
    EXPECT_EQ(kestrel_test::pixel(target, 44, 34), 0xFFFF0000u) << "beyond the control and the caller's clip";
    EXPECT_EQ(kestrel_test::pixel(target, 45, 35), 0xFF000000u);
}

}  // namespace
}  // namespace quill::kestrel
