// Products lying on the field: depth by their picture, the drop controller they follow, and the
// farm's list of them in its record.
#include "farm/plants/flying_product.h"

#include <gtest/gtest.h>

#include <list>

#include "farm/effects/drop_product_controller.h"
#include "farm/plants/product.h"
#include "farm/plants/vegetation.h"
#include "items_fixtures.h"

namespace {

// Each test shares one product, "apple", whose picture is put into the loader before init() is
// called. The picture is 31 high, and the depth checks rest on that: integer halving makes it 15.
class FlyingProductTest : public items_test::ItemsTest {
protected:
    FlyingProductTest() {
        auto picture = std::make_shared<Brio::MemoryImage>(nullptr);
        picture->Create(8, 31);
        threaded_.loader->existing.insert("root/products/apple");
        threaded_.loader->pictures["root/products/apple"] = picture;
        product_->init("apple", "location_1");
    }
    std::string saved_list(const std::list<sun_vale::FlyingProduct>& list) {
        // The output stream lives in an inner scope, so it is gone before the bytes are taken from
        // the buffer it wrote to.
        std::stringbuf buffer;
        {
            quill::io::OStream out(&buffer);
            quill::io::write_item(out, list);
        }
        return buffer.str();
    }

    boost::shared_ptr<sun_vale::Product> product_ = boost::make_shared<sun_vale::Product>();
};

}  // namespace

TEST_F(FlyingProductTest, TheSortKeyIsTheBottomEdgeOfThePicture) {
    // Both heights must give the same key: 100 + 15 = 115, and 100.9 + 15 = 115.9, which is cut to
    // 115. Adding an unrounded half of 15.5 would give 116 for the second.
    for (const float y : {100.0f, 100.9f}) {
        sun_vale::FlyingProduct flying(nullptr, nullptr, product_, {10.0f, y}, -1);
        flying.update(0.01f);
        EXPECT_EQ(flying.draw_key(), 115) << y;
    }
}

TEST_F(FlyingProductTest, AFinishedControllerIsLetGoAndThePositionStays) {
    const auto controller = boost::make_shared<sun_vale::DropProductController>(
        sun_vale::DropProductController::Point(0, 0), sun_vale::DropProductController::Point(3, 4));
    // The start position of (50, 50) lies well off the controller's path, so a position that
    // matches the controller can only have been taken over from it.
    sun_vale::FlyingProduct flying(controller, nullptr, product_, {50.0f, 50.0f}, 7);
    flying.update(0.01f);
    EXPECT_TRUE(flying.controller()) << "still falling";
    EXPECT_EQ(flying.position().y, controller->position().y);
    // The test moves the controller to its end itself. The product notices this only in its own
    // next update, so the two calls must stay in this order.
    controller->update(1.0f);
    ASSERT_TRUE(controller->is_finished());
    // This update both takes the final position and drops the controller. Dropping it without the
    // last copy would leave the product short of (3, 4).
    flying.update(0.01f);
    EXPECT_FALSE(flying.controller());
    EXPECT_EQ(flying.position(), quill::math::Point2<float>(3.0f, 4.0f));
    // The key follows the new position: 4 + 15 = 19.
    EXPECT_EQ(flying.draw_key(), 19);
    EXPECT_EQ(flying.grid_object(), 7);
}

TEST_F(FlyingProductTest, TheFarmsListRoundTripsEmptyOrFull) {
    const std::string empty = saved_list({});
    EXPECT_EQ(empty, std::string(4, '\0')) << "the count 0 alone";
    // The target list starts with one element, so reading a count of 0 has to clear what was there
    // and not merely add nothing.
    std::list<sun_vale::FlyingProduct> read(1);
    std::stringbuf empty_buffer(empty);
    quill::io::IStream empty_in(&empty_buffer);
    quill::io::read_item(empty_in, read);
    EXPECT_TRUE(read.empty());

    const auto controller = boost::make_shared<sun_vale::DropProductController>(
        sun_vale::DropProductController::Point(0, 0), sun_vale::DropProductController::Point(30, 40));
    const auto plant = boost::make_shared<sun_vale::Vegetation>("rose", "location_1");
    // Both entries share one plant and one product, and only the first has a controller. That
    // covers a null pointer and repeated pointers in the same record.
    const std::list<sun_vale::FlyingProduct> list{{controller, plant, product_, {1.5f, 2.5f}, 3},
                                                  {nullptr, plant, product_, {4.0f, 5.0f}, -1}};
    std::stringbuf buffer(saved_list(list));
    quill::io::IStream in(&buffer);
    quill::io::read_item(in, read);
    ASSERT_TRUE(in.good());
    ASSERT_EQ(read.size(), 2u);
    const sun_vale::FlyingProduct& first = read.front();
    EXPECT_EQ(first.grid_object(), 3);
    ASSERT_TRUE(first.controller() && first.product());
    EXPECT_TRUE(first.controller()->is_finished()) << "a loaded fall has ended";
    EXPECT_EQ(first.controller()->position(), quill::math::Point2<float>(30.0f, 40.0f));
    ASSERT_TRUE(first.vegetation());
    EXPECT_EQ(first.vegetation()->name(), "rose");
    // Pointer equality, not equal names: the two loaded entries must share a single plant object,
    // as they did before saving.
    EXPECT_EQ(read.back().vegetation(), first.vegetation()) << "one plant written once";
    EXPECT_EQ(read.back().product(), first.product());
    EXPECT_FALSE(read.back().controller());
    EXPECT_EQ(read.back().grid_object(), -1);
}

TEST_F(FlyingProductTest, ARecordWhosePlantIsNoPlantFailsTheStream) {
    // A list of one record that names the product itself as the plant that bore it.
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        out.write_int(std::int32_t{1});
        out.write_int(std::int32_t{0});
        // The fields follow the order of the constructor's arguments: controller, plant, product,
        // position and grid object. The controller is null, so the first object in the record is
        // the product standing in the plant's place.
        quill::io::write_item(out, boost::shared_ptr<sun_vale::DropProductController>());
        quill::io::write_item(out, product_);
        quill::io::write_item(out, product_);
        out.write_int(1.0f);
        out.write_int(2.0f);
        out.write_int(std::int32_t{-1});
    }
    std::list<sun_vale::FlyingProduct> read;
    quill::io::IStream in(&buffer);
    quill::io::read_item(in, read);
    // The pointer that was read is valid but of the wrong type. The mismatch shows up as a failed
    // stream, so callers have to check good() after reading a list.
    EXPECT_FALSE(in.good());
}
