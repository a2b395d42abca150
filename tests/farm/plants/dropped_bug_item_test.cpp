// Pest drops: settings of their location, the click test, depth, zoom, the shared product
// storage and the record that reads the settings again.
#include "farm/plants/dropped_bug_item.h"

#include <gtest/gtest.h>

#include "farm/field/farm.h"
#include "farm/plants/product.h"
#include "items_fixtures.h"
#include "kestrel/a3d/animation_render.h"

namespace {

// The drop's settings belong to a location, so a drop finds these only when it is initialised with
// both "shell" and "location_1".
constexpr char kShellNode[] = "root/locations/location_1/dropped_bug_items/shell";
// The test puts its picture under this path, and the drop has to arrive at the same one from its
// own name.
constexpr char kShellAnimation[] = "data/bug_items_a3d/shell.a3d";

using DroppedBugItemTest = items_test::ItemsTest;

}  // namespace

// The comparison is strict and uses the straight distance: offsets of 15 and 20 give exactly 25
// and miss, while 14 and 19 give about 23.6 and hit.
TEST_F(DroppedBugItemTest, WithoutAPictureAClickHitsOnlyCloserThanTheRadius) {
    set(kShellNode, "radius", "25");
    sun_vale::DroppedBugItem shell;
    shell.init("shell", "location_1");
    shell.set_field_position({100, 300});
    EXPECT_EQ(shell.radius(), 25);
    EXPECT_FALSE(shell.hit_test({125, 300})) << "exactly the radius away";
    EXPECT_TRUE(shell.hit_test({124, 300}));
    EXPECT_FALSE(shell.hit_test({115, 320})) << "exactly 25 away";
    EXPECT_TRUE(shell.hit_test({114, 319}));
    shell.update(0.01f);
    EXPECT_EQ(shell.draw_key(), 312);
    EXPECT_EQ(shell.field_zoom(), 1.0f) << "nothing to measure";
}

TEST_F(DroppedBugItemTest, APictureHitsFarOutWhereItsAlphaIsTenOrMore) {
    // Far right of the drop: a left half the renderer draws at alpha 11 and a right half it
    // draws at alpha 9 (its texture alphas 14 and 12 come out so; none comes out at 10).
    auto animation = items_test::rectangle_animation(100, 0, 40, 50, 0x0E00FF00u);
    // The faint half starts where the first one ends, near x = 140, and is as large, so x = 110
    // and x = 150 at y = 10 each fall well inside one half.
    auto faint = a3d_test::quad_object(140.5f, -50.5f, 40, 50);
    faint->material().diffuse_map().set_image(a3d_test::solid_image(4, 4, 0x0C00FF00u));
    animation->objects().push_back(faint);
    give_animation(kShellAnimation, animation);
    set(kShellNode, "height", "25");
    sun_vale::DroppedBugItem shell;
    shell.init("shell", "location_1");
    shell.set_field_position({0, 0});
    shell.update(0.01f);  // makes the render
    ASSERT_TRUE(shell.animation_render());
    // Checks the premise first: the top byte of the pixel is its alpha, and the two points must
    // lie on either side of the threshold of 10. If the renderer's rounding changed, these lines
    // would fail rather than the click test below.
    ASSERT_EQ(animation->get_pixel({110.0f, 10.0f}, 0.0f, true, 1.0f) >> 24, 11u);
    ASSERT_EQ(animation->get_pixel({150.0f, 10.0f}, 0.0f, true, 1.0f) >> 24, 9u);
    EXPECT_TRUE(shell.hit_test({110, 10}));
    EXPECT_FALSE(shell.hit_test({150, 10}));
    EXPECT_FALSE(shell.hit_test({90, 10})) << "outside the frame";
    // The height of 25 from the settings is divided by the picture's 50.
    EXPECT_EQ(shell.field_zoom(), 0.5f);
    EXPECT_EQ(shell.shop_zoom(), 2.0f);
}

TEST_F(DroppedBugItemTest, ALoadedDropReadsItsLocationsSettingsAgain) {
    set(kShellNode, "price", "7");
    auto shell = boost::make_shared<sun_vale::DroppedBugItem>();
    shell->init("shell", "location_1");
    shell->set_field_position({3, 4});
    shell->set_bouquet_position({5, 6});
    shell->set_storage_index(2);
    EXPECT_EQ(shell->price(), 7);
    EXPECT_EQ(shell->sell_price(), 7);
    // The bytes are taken while the price is 7 and read back after it became 9, so a price of 9
    // can come from the settings alone. Positions and storage index have no settings and must come
    // from the record.
    const std::string bytes = items_test::saved(shell);
    set(kShellNode, "price", "9");
    const auto read = items_test::loaded<sun_vale::DroppedBugItem>(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->price(), 9);
    EXPECT_EQ(read->field_position(), sun_vale::DroppedBugItem::Point(3, 4));
    EXPECT_EQ(read->bouquet_position(), sun_vale::DroppedBugItem::Point(5, 6));
    EXPECT_EQ(read->storage_index(), 2);

    // A clone keeps what the drop is, its location included, but not where it is: the position
    // goes back to (0, 0) and the storage index to -1.
    const auto copy = boost::dynamic_pointer_cast<sun_vale::DroppedBugItem>(read->clone());
    EXPECT_EQ(copy->field_position(), sun_vale::DroppedBugItem::Point(0, 0));
    EXPECT_EQ(copy->storage_index(), -1);
    EXPECT_EQ(copy->location(), "location_1");
}

TEST_F(DroppedBugItemTest, DropsAndProductsShareTheProductStorage) {
    // Level 1 of the storage holds 5 items, and the farm is then set to that level.
    storage_levels("location_1", "product_storage", 1, 5);
    auto game = make_game();
    game->current_farm()->product_storage().set_level(1);
    // This drop is never stored itself. It serves as the pattern for the clones that are, and as
    // the one asked about room.
    const auto drop = boost::make_shared<sun_vale::DroppedBugItem>();
    drop->init("shell", "location_1");
    for (int i = 0; i < 3; ++i) {
        auto product = boost::make_shared<sun_vale::Product>();
        product->init("apple", "location_1");
        game->add_to_inventory(product);
    }
    // The first clone makes 3 + 1 = 4 of 5, so there is still room; the second one fills the last
    // place.
    game->add_to_inventory(drop->clone());
    EXPECT_FALSE(drop->storage_full(*game));
    game->add_to_inventory(drop->clone());
    EXPECT_TRUE(drop->storage_full(*game)) << "3 products and 2 drops fill 5";

    // Creating the product inventory anew leaves it without the 3 products, so the count falls
    // below 5 again.
    game->current_farm()->inventory_manager().create_inventory("product");
    EXPECT_FALSE(drop->storage_full(*game));
    sun_vale::InventoryManager& farm_items = game->current_farm()->inventory_manager();
    // Assigning through the reference replaces the farm's own manager with one in which no
    // inventory has been created. That case counts as full, not as empty.
    farm_items = sun_vale::InventoryManager(game.get());
    EXPECT_TRUE(drop->storage_full(*game)) << "without the inventories there is no room";
}
