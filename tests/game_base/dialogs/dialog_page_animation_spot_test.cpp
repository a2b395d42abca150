// Flip-book spots: a cell grid of their own over a shared picture, playing, drawing, the hit test
// of the cell on show, and rebuilding after a change.
#include "game_base/dialogs/dialog_page_animation_spot.h"

#include <gtest/gtest.h>

#include "dialog_fixtures.h"
#include "kestrel/gui/spots/animation_spot.h"

namespace quill::kestrel_game::gui {
namespace {

constexpr char kFlipNode[] = "root/d/page_1/animation";

class DialogPageAnimationSpotTest : public dialog_test::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // Two 10 x 10 cells: a clear one, then a red one.
        picture_ = dialog_test::solid_picture(20, 10, 0u);
        // Rows are 20 pixels long, so y * 20 + x addresses the pixel; x from 10 on is the second
        // cell.
        for (int y = 0; y < 10; ++y)
            for (int x = 10; x < 20; ++x) picture_->GetBits()[y * 20 + x] = 0xFFFF0000u;
        // The bits were written directly, so the picture has to be told, or anything derived from
        // the old ones could stay in use.
        picture_->MarkBitsChanged();
        resources_->images["strip"] = picture_;
        set_property(kFlipNode, "image", "strip");
        set_property(kFlipNode, "cols", "2");
        // Out of range on purpose: the spot has to take it as one row, which makes the cells 10
        // pixels high.
        set_property(kFlipNode, "rows", "0");
        set_property(kFlipNode, "position", "4; 6");
    }
    std::unique_ptr<DialogPageAnimationSpot> make(bool editable = false) {
        return std::make_unique<DialogPageAnimationSpot>(resources_, &owner_, kFlipNode,
                                                         kestrel::kCommonPropertyManagerId, editable);
    }
    boost::shared_ptr<Brio::MemoryImage> picture_;
};

TEST_F(DialogPageAnimationSpotTest, CellsOfItsOwnGridPlayAndOnlyTheCellOnShowIsHit) {
    const auto spot = make();
    EXPECT_EQ(spot->rows(), 1) << "below 1 counts as 1";
    // Less the position (4, 6) this is (5, 5), the middle of the cell. The same point is hit
    // later, once the red cell is on show.
    EXPECT_FALSE(spot->contains(Point(9, 11))) << "the first cell is clear";
    ASSERT_TRUE(spot->animation());
    EXPECT_EQ(spot->animation()->frame_count(), 2);
    // The grid must not be written into the picture, as other users get the same object under the
    // name "strip".
    EXPECT_EQ(picture_->mColumns, 1) << "the shared picture keeps its own grid";
    EXPECT_EQ(property(kFlipNode, "dimensions"), "50; 50") << "a played dialog leaves its document alone";

    spot->update(0.6f);
    EXPECT_TRUE(spot->contains(Point(9, 11))) << "the red cell is on show";
    // Its x becomes 10, the first column past a cell 10 wide; a test against the 20 of the whole
    // picture would hit it.
    EXPECT_FALSE(spot->contains(Point(14, 11))) << "beyond the cell, though inside the picture";
    spot->set_alpha(1.0f);
    Brio::MemoryImage canvas;
    fill_canvas(canvas, 30, 20, 0xFF000000u);
    Brio::Graphics g(&canvas);
    spot->draw(g);
    // The red cell is drawn at the spot's own corner, not at its place in the strip, and ten
    // pixels further right the black canvas shows.
    EXPECT_EQ(pixel_of(canvas, 4, 6), 0xFFFF0000u);
    EXPECT_EQ(pixel_of(canvas, 14, 6), 0xFF000000u);

    set_property(kFlipNode, "loop", "true");
    // Checked before the next contains, since that call builds the animation anew.
    EXPECT_FALSE(spot->animation()) << "a new setting builds it again";
    EXPECT_FALSE(spot->contains(Point(9, 11))) << "from its first cell";
    EXPECT_TRUE(spot->animation()->loop());
}

TEST_F(DialogPageAnimationSpotTest, TheDesignerSeesTheCellSizeAndAMissingPictureShowsNothing) {
    // The hit test is made for its side effect: it loads the picture, and an editable spot then
    // writes the cell size, 20 / 2 by 10 / 1.
    make(true)->contains(Point(0, 0));
    EXPECT_EQ(property(kFlipNode, "dimensions"), "10; 10");

    set_property(kFlipNode, "image", "missing");
    const auto spot = make();
    EXPECT_FALSE(spot->contains(Point(5, 7)));
    EXPECT_FALSE(spot->animation());
    resources_->images["missing"] = picture_;
    // Still not hit, because the first cell is clear. That the retry worked shows in animation(),
    // which is now set.
    EXPECT_FALSE(spot->contains(Point(5, 7))) << "tried again once the picture is there";
    EXPECT_TRUE(spot->animation());
}

}  // namespace
}  // namespace quill::kestrel_game::gui
