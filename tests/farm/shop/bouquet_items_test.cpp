// A storage box of the bouquets screen: its mask test, where items land, and drawing order.
#include "farm/shop/bouquet_items.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/field/farm_fixtures.h"
#include "farm/plants/product.h"
#include "farm/shop/product_bouquet_item.h"
#include "framework/graphics/memory_image.h"

namespace {

using Point = sun_vale::BouquetItems::Point;

// Exercises one storage box: which points belong to it, where an added item ends up and in which
// order its items are drawn. The tests give the box a rectangle first, since the hit test, the
// centre and the free places are all measured against it. Items come from a helper that wraps a
// named product and gives it a position before the box sees it. The order of the box's list is the
// drawing order, with the last item on top.
class BouquetItemsTest : public farm_field_test::FarmTest {
protected:
    boost::shared_ptr<sun_vale::ProductBouquetItem> item(const std::string& name, const Point& at) {
        auto p = boost::make_shared<sun_vale::Product>();
        p->init(name, kLocation);
        auto made = boost::make_shared<sun_vale::ProductBouquetItem>(p);
        made->set_position(at);
        return made;
    }
};

TEST_F(BouquetItemsTest, TheRectangleLeavesOutItsRightAndBottomEdgesAndTheMaskItsClearPixels) {
    sun_vale::BouquetItems box(*game_, 10, 1, nullptr);
    box.set_rect(Point(10, 20), sun_vale::BouquetItems::Dimensions(30, 40));
    // The rectangle covers x from 10 to 39 and y from 20 to 59: the origin is inside, while 10 +
    // 30 and 20 + 40 are already outside.
    EXPECT_TRUE(box.contains_point(Point(10, 20)));
    EXPECT_TRUE(box.contains_point(Point(39, 59)));
    EXPECT_FALSE(box.contains_point(Point(40, 30)));
    EXPECT_FALSE(box.contains_point(Point(20, 60)));
    EXPECT_FALSE(box.contains_point(Point(9, 30)));

    auto mask = boost::make_shared<Brio::MemoryImage>();
    // The mask is narrower than the box, 20 against 30, so that a point can be inside the
    // rectangle and yet have no mask pixel.
    mask->Create(20, 40);
    std::uint32_t* bits = mask->GetBits();
    // Every pixel is cleared by hand, so the single opaque one set next is the only visible one.
    for (int i = 0; i < 20 * 40; ++i) bits[i] = 0;
    bits[5] = 0xff000000u;
    box.set_mask(mask);
    // Mask pixels are counted from the corner of the box: index 5 is column 5 of row 0, which is
    // the point (10 + 5, 20 + 0).
    EXPECT_TRUE(box.contains_point(Point(15, 20)));
    EXPECT_FALSE(box.contains_point(Point(16, 20))) << "a clear pixel";
    EXPECT_FALSE(box.contains_point(Point(35, 20))) << "beyond the mask's width";

    bits[5] = 0;
    // The pixel is cleared after the mask was handed over, so the box has to look at the pixels at
    // call time. The centre is (10 + 30/2, 20 + 40/2).
    EXPECT_EQ(box.random_point(), Point(25, 40)) << "a mask without a visible pixel gives the centre";
}

TEST_F(BouquetItemsTest, AFreePointIsTheCandidateFarthestFromTheItems) {
    sun_vale::BouquetItems box(*game_, 10, 1, nullptr);
    box.set_rect(Point(0, 0), sun_vale::BouquetItems::Dimensions(100, 100));
    EXPECT_EQ(box.choose_free_point({Point(10, 0), Point(3, 4)}), Point(3, 4))
        << "in an empty box every later candidate is 1000 away, so the second wins";
    auto held = item("bq_rose", Point(0, 0));
    box.add_item(held);
    ASSERT_EQ(held->position(), Point(0, 0)) << "a remembered place inside the box is kept";
    // The distances from the item at (0, 0) are about 7.1, 10, 5 and 20, so the last candidate
    // wins.
    EXPECT_EQ(box.choose_free_point({Point(5, 5), Point(10, 0), Point(3, 4), Point(20, 0)}), Point(20, 0));
    EXPECT_EQ(box.choose_free_point({Point(5, 5), Point(10, 0), Point(0, 10)}), Point(10, 0)) << "earliest of equals";

    auto lost = item("bq_rose", Point(500, 500));
    box.add_item(lost);
    EXPECT_TRUE(box.contains_point(lost->position())) << "an item outside moves into the box";
    // 1 is the third constructor argument of the box.
    EXPECT_EQ(lost->product()->storage_index(), 1) << "and remembers the box";
    box.add_item(lost);
    EXPECT_EQ(box.items().size(), 2u) << "adding again moves it to the top, never twice";
    box.remove_item(lost);
    EXPECT_EQ(box.items().size(), 1u);
}

TEST_F(BouquetItemsTest, BringingToFrontMovesTheSelectedKindUpInOrder) {
    sun_vale::BouquetItems box(*game_, 10, 1, nullptr);
    box.set_rect(Point(0, 0), sun_vale::BouquetItems::Dimensions(100, 100));
    auto rose1 = item("bq_rose", Point(1, 1));
    auto lily = item("bq_lily", Point(2, 2));
    auto rose2 = item("bq_rose", Point(3, 3));
    for (const auto& i : {rose1, lily, rose2}) box.add_item(i);
    // The argument is a fresh item that was never added: it only names the kind, and both roses
    // are matched by product. They move above the lily and keep their order, and the probe itself
    // does not enter the list.
    box.bring_to_front(item("bq_rose", Point(0, 0)));
    ASSERT_EQ(box.items().size(), 3u);
    EXPECT_EQ(box.items()[0], lily);
    EXPECT_EQ(box.items()[1], rose1);
    EXPECT_EQ(box.items()[2], rose2);
}

}  // namespace
