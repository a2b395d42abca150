// Image spots: alignment in the box, fitting into it, drawing, hit tests and giving the picture
// back at the end.
#include "game_base/dialogs/dialog_page_image_spot.h"

#include <gtest/gtest.h>

#include "dialog_fixtures.h"

namespace quill::kestrel_game::gui {
namespace {

using dialog_test::solid_picture;

constexpr char kImageNode[] = "root/d/page_1/image";

class DialogPageImageSpotTest : public dialog_test::DialogTest {
protected:
    // The tests write the node's properties before calling this, so a new spot starts from a
    // complete node. Passing true for editable makes the spot behave as it does in the designer,
    // which the last test uses.
    std::unique_ptr<DialogPageImageSpot> make(bool editable = false) {
        return std::make_unique<DialogPageImageSpot>(resources_, &owner_, kImageNode, kestrel::kCommonPropertyManagerId,
                                                     editable);
    }
    // A picture, a box at (10, 20), alignments: where the picture goes.
    Point placed(int w, int h, const char* box, const char* h_align, const char* v_align) {
        // Each call writes the same resource name and node again and makes a new spot, so one
        // placement cannot leak into the next.
        resources_->images["pic"] = solid_picture(w, h, 0xFFFFFFFFu);
        set_property(kImageNode, "image", "pic");
        set_property(kImageNode, "position", "10; 20");
        set_property(kImageNode, "dimensions", box);
        set_property(kImageNode, "h_align", h_align);
        set_property(kImageNode, "v_align", v_align);
        const auto spot = make();
        // The picture is loaded before the placement is asked for, because right, bottom and
        // centre alignment depend on its width and height.
        spot->loaded_image();
        return spot->place_image();
    }
};

TEST_F(DialogPageImageSpotTest, AlignmentsPlaceThePictureInItsBox) {
    // Right is 10 + 100 - 30 = 80 and bottom is 20 + 80 - 30 = 70.
    EXPECT_EQ(placed(30, 30, "100; 80", "right", "bottom"), Point(80, 70));
    // The free space is 69 by 49, so the halves are 34.5 and 24.5. Cut to 34 and 24 and added to
    // (10, 20), they give (44, 44).
    EXPECT_EQ(placed(31, 31, "100; 80", "center", "center"), Point(44, 44)) << "halves toward zero";
    EXPECT_EQ(placed(31, 31, "100; 80", "left", "top"), Point(10, 20));
    EXPECT_EQ(placed(31, 31, "100; 80", "Right", "middle"), Point(10, 20)) << "exact names only";
    // The free width is 100 - 150 = -50, so half of it moves the picture 25 to the left of the
    // box: 10 - 25 = -15.
    EXPECT_EQ(placed(150, 31, "100; 80", "center", "top"), Point(-15, 20)) << "a larger picture overhangs";
}

TEST_F(DialogPageImageSpotTest, AFittedPictureIsScaledAndCentredInABoxSizedImage) {
    resources_->images["pic"] = solid_picture(100, 50, 0xFF00FF00u);
    set_property(kImageNode, "image", "pic");
    set_property(kImageNode, "dimensions", "60; 60");
    set_property(kImageNode, "fit_in_rect", "true");
    // The width is the tighter side: 60 / 100 = 0.6, which makes the height 50 x 0.6 = 30 and
    // leaves a clear band of (60 - 30) / 2 = 15 rows above and below.
    const auto spot = make();
    const auto& fitted = spot->loaded_image();
    ASSERT_TRUE(fitted);
    ASSERT_EQ(fitted->GetWidth(), 60);
    ASSERT_EQ(fitted->GetHeight(), 60);
    auto& pixels = static_cast<Brio::MemoryImage&>(*fitted);
    // 60 x 30 at (0, 15): the rows from 15 to 44 are the picture (its edges filtered a little).
    for (int y : {14, 15, 44, 45}) {
        for (int x : {0, 30, 59}) EXPECT_EQ(pixel_of(pixels, x, y) >> 24 > 128, y >= 15 && y <= 44) << x << ", " << y;
    }
    const std::uint32_t middle = pixel_of(pixels, 30, 30);
    EXPECT_GE(middle >> 24, 250u) << std::hex << middle;
    EXPECT_GE((middle >> 8) & 255, 250u) << "green, as blended into the clear image";
    EXPECT_FALSE(spot->contains(Point(30, 5))) << "the transparent band is not the picture";
    EXPECT_TRUE(spot->contains(Point(30, 30)));

    // A picture without pixels has nothing to scale and shows nothing.
    resources_->images["pic"] = boost::make_shared<Brio::MemoryImage>();
    // The name is the same as before, yet setting it has to drop the fitted picture already held.
    // If it did not, the check below would still find the old 60 x 60 image.
    spot->set_image_name("pic");
    EXPECT_FALSE(spot->loaded_image());
}

TEST_F(DialogPageImageSpotTest, DrawsWithOpacityAndHitsOnlyOpaquePixelsWhereItIsDrawn) {
    auto picture = solid_picture(4, 4, 0xFFFF0000u);
    // The first pixel is the picture's top left one, so on the canvas the hole lies exactly at the
    // draw position.
    picture->GetBits()[0] = 0u;  // a transparent corner
    resources_->images["pic"] = picture;
    set_property(kImageNode, "image", "pic");
    set_property(kImageNode, "position", "2; 2");
    set_property(kImageNode, "dimensions", "8; 8");
    // Only the horizontal alignment is given: x becomes 2 + 8 - 4 = 6 while y stays at the box's
    // top, 2. The picture then covers x from 6 to 9 and y from 2 to 5.
    set_property(kImageNode, "h_align", "right");
    const auto spot = make();
    spot->set_alpha(1.0f);
    Brio::MemoryImage canvas;
    fill_canvas(canvas, 12, 12, 0xFF000000u);
    Brio::Graphics g(&canvas);
    spot->draw(g);
    EXPECT_EQ(spot->draw_position(), Point(6, 2));
    EXPECT_EQ(pixel_of(canvas, 7, 3), 0xFFFF0000u);
    EXPECT_EQ(pixel_of(canvas, 5, 3), 0xFF000000u);
    EXPECT_FALSE(spot->contains(Point(6, 2))) << "the transparent corner";
    EXPECT_TRUE(spot->contains(Point(7, 2)));
    EXPECT_FALSE(spot->contains(Point(2, 2))) << "the box's corner, not the picture's";
}

TEST_F(DialogPageImageSpotTest, TheEndGivesThePictureBackOnlyWhenAskedAndTheDesignerSeesItsSize) {
    resources_->images["pic"] = solid_picture(7, 9, 0xFFFFFFFFu);
    set_property(kImageNode, "image", "pic");
    make()->on_page_end();
    EXPECT_TRUE(resources_->released.empty());
    EXPECT_EQ(property(kImageNode, "dimensions"), "50; 50") << "a played dialog leaves its document alone";

    set_property(kImageNode, "unload_resource_on_die", "true");
    // No picture is registered under this name. The name is still handed back at the end, so the
    // release goes by the property and not by a loaded picture.
    set_property(kImageNode, "image", "missing");
    make()->on_page_end();
    EXPECT_EQ(resources_->released, (std::vector<std::pair<std::string, bool>>{{"missing", false}}));

    set_property(kImageNode, "image", "pic");
    const auto edited = make(true);
    // Loading is what writes the picture's size into the document, and only for an editable spot.
    edited->loaded_image();
    EXPECT_EQ(property(kImageNode, "dimensions"), "7; 9");
}

}  // namespace
}  // namespace quill::kestrel_game::gui
