// Arrangers: flowing rows, column grids and the gliding item.
#include "game_base/gui/arrangers.h"

#include <gtest/gtest.h>

#include <vector>

namespace quill::kestrel_game::gui {
namespace {

using Targets = std::vector<math::Point2<int>>;

// An item of a fixed size that records its targets.
class SizedItem : public ArrangerItem {
public:
    SizedItem(int width, int height) : size_(width, height) {}
    void set_target(const math::Point2<int>& target) override { target_ = target; }
    math::Point2<int> current_position() const override { return target_; }
    math::Dimensions2<int> size() const override { return size_; }
    // The start value is unlike any position the layouts here produce, so an item that got no
    // target can be told from one placed at (0, 0).
    math::Point2<int> target_{-999, -999};

private:
    math::Dimensions2<int> size_;
};

// Runs one layout pass over new items and returns their targets in the order of sizes. The
// arranger is cleared first because the tests reuse one arranger for several cases, and items left
// from the last case would shift the new ones.
Targets arranged(Arranger& arranger, const std::vector<math::Dimensions2<int>>& sizes) {
    std::vector<boost::shared_ptr<SizedItem>> items;
    arranger.clear();
    for (const auto& size : sizes) {
        items.emplace_back(new SizedItem(size.width, size.height));
        arranger.add(items.back());
    }
    arranger.arrange();
    Targets out;
    for (const auto& item : items) out.push_back(item->target_);
    return out;
}

TEST(RectangleArrangerTest, RowsWrapAlignAndCentreAsABlock) {
    RectangleArranger arranger;
    const std::vector<math::Dimensions2<int>> three(3, math::Dimensions2<int>(40, 10));
    // Two items and a gap take 40 + 10 + 40 = 90 of the 100 pixels, so the third wraps. Centred,
    // the rows start at (100 - 90) / 2 = 5 and (100 - 40) / 2 = 30. The block is 10 + 5 + 10 = 25
    // high, so its top is 12 (12.5 cut down) and the second row lies 15 lower.
    arranger.set_layout(math::Box2<int>(0, 0, 100, 50), math::Point2<int>(10, 5), true, 2);
    EXPECT_EQ(arranged(arranger, three), (Targets{{5, 12}, {55, 12}, {30, 27}}));
    // Without wrapping the row is 3 * 40 + 2 * 10 = 140 wide and still centred: (100 - 140) / 2 =
    // -20, outside the area on both sides.
    arranger.set_layout(math::Box2<int>(0, 0, 100, 50), math::Point2<int>(10, 5), false, 2);
    EXPECT_EQ(arranged(arranger, three), (Targets{{-20, 20}, {30, 20}, {80, 20}})) << "one row, wider than the area";
    // The box is given by its edges, so its right edge is 110: the full row starts at 110 - 90 =
    // 20, the single item at 110 - 40 = 70.
    arranger.set_layout(math::Box2<int>(10, 0, 110, 50), math::Point2<int>(10, 5), true, 1);
    EXPECT_EQ(arranged(arranger, three), (Targets{{20, 12}, {70, 12}, {70, 27}})) << "right";
    arranger.set_layout(math::Box2<int>(10, 0, 110, 50), math::Point2<int>(10, 5), true, 0);
    EXPECT_EQ(arranged(arranger, three), (Targets{{10, 12}, {60, 12}, {10, 27}})) << "left";
    // Rows take their tallest item's height; items share the row's top.
    arranger.set_layout(math::Box2<int>(0, 0, 100, 50), math::Point2<int>(0, 0), true, 0);
    // The rows are 20 and 10 high, so the block starts at (50 - 30) / 2 = 10 and the second row at
    // 10 + 20 = 30.
    EXPECT_EQ(arranged(arranger, {{60, 10}, {30, 20}, {60, 10}}), (Targets{{0, 10}, {60, 10}, {0, 30}}));
    EXPECT_EQ(arranged(arranger, {}), Targets{});
}

TEST(ColumnArrangerTest, CellsCentreItemsAndTheShortLastRow) {
    ColumnArranger arranger;
    arranger.set_layout(math::Box2<int>(0, 0, 100, 100), math::Point2<int>(0, 0), 3, true);
    const math::Dimensions2<int> item(10, 10);
    // Cells are 100 / 3 wide and not cut to whole pixels: the first item's left edge is 16.67 - 5
    // = 11.67, rounded to 12. Cells of 33 pixels would give 11.
    EXPECT_EQ(arranged(arranger, {item, item, item}), (Targets{{12, 45}, {45, 45}, {78, 45}}));
    EXPECT_EQ(arranged(arranger, {item}), (Targets{{45, 45}}));
    // Two rows of 10 start at (100 - 20) / 2 = 40, and the fourth item is centred in the whole
    // width instead of taking the first cell.
    EXPECT_EQ(arranged(arranger, {item, item, item, item}), (Targets{{12, 40}, {45, 40}, {78, 40}, {45, 50}}));
    arranger.set_layout(math::Box2<int>(0, 0, 100, 100), math::Point2<int>(0, 0), 3, false);
    EXPECT_EQ(arranged(arranger, {item}), (Targets{{12, 45}}));

    // A column area narrower than its gaps gives cells of width 0, not positions far away.
    arranger.set_layout(math::Box2<int>(0, 0, 20, 20), math::Point2<int>(30, 0), 3, false);
    // The two gaps need 60 of 20 pixels. With width 0 the cells start at 0, 30 and 60, and each
    // item hangs 5 pixels to the left of its cell.
    const Targets narrow = arranged(arranger, {item, item, item});
    EXPECT_EQ(narrow, (Targets{{-5, 5}, {25, 5}, {55, 5}}));

    arranger.set_layout(math::Box2<int>(0, 0, 100, 100), math::Point2<int>(0, 0), 0, true);
    EXPECT_EQ(arranged(arranger, {item}), (Targets{{-999, -999}})) << "no columns, no arranging";
}

TEST(SimpleArrangerItemTest, JumpsBeforeItsFirstUpdateThenGlides) {
    math::Point2<int> position;
    // The callbacks capture position by reference, so the test can move the item from outside and
    // the next update starts from there.
    const auto item = boost::shared_ptr<SimpleArrangerItem>(
        new SimpleArrangerItem([&position](const math::Point2<int>& p) { position = p; },
                               [&position] { return position; }, [] { return math::Dimensions2<int>(4, 4); }));
    item->set_target(math::Point2<int>(7, 8));
    EXPECT_EQ(position, math::Point2<int>(7, 8));
    item->update(0.1f);
    // After the first update a new target is only stored; the position changes in later updates.
    item->set_target(math::Point2<int>(100, 8));
    EXPECT_EQ(position, math::Point2<int>(7, 8));

    position = math::Point2<int>(0, 8);
    // Each 0.1 s step covers a tenth of the distance left: 100 gives 10, 90 gives 9, and 81 gives
    // 8.
    const int expected_x[] = {10, 19, 27};
    for (int x : expected_x) {
        item->update(0.1f);
        EXPECT_EQ(position, math::Point2<int>(x, 8));
    }
    // At least a pixel a step, ending exactly on the target.
    position = math::Point2<int>(97, 8);
    // A tenth of the 3 pixels left would round to no movement, so the one-pixel minimum carries it
    // over 98 and 99 to 100.
    for (int i = 0; i < 3; ++i) item->update(0.1f);
    EXPECT_EQ(position, math::Point2<int>(100, 8));
    item->update(0.1f);
    EXPECT_EQ(position, math::Point2<int>(100, 8));

    // Braces are needed, as parentheses would declare a function here. Without callbacks the item
    // must still accept every call and report zeros.
    SimpleArrangerItem bare{SimpleArrangerItem::Setter(), SimpleArrangerItem::PositionGetter(),
                            SimpleArrangerItem::SizeGetter()};
    bare.set_target(math::Point2<int>(3, 3));
    bare.update(0.1f);
    EXPECT_EQ(bare.current_position(), math::Point2<int>(0, 0));
    EXPECT_EQ(bare.size(), math::Dimensions2<int>(0, 0));

    RectangleArranger arranger;
    arranger.add(item);
    SizedItem stranger(1, 1);
    // remove compares addresses and returns the shared pointer it held, or an empty one when the
    // item is not in the arranger.
    EXPECT_FALSE(arranger.remove(&stranger));
    EXPECT_EQ(arranger.count(), 1u);
    EXPECT_EQ(arranger.remove(item.get()), item);
    EXPECT_EQ(arranger.count(), 0u);
}

}  // namespace
}  // namespace quill::kestrel_game::gui
