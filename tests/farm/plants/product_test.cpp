// Products: settings and their bonuses, production delays, the shared product storage, clones,
// pictures tried once, and the record that reads the settings again.
#include "farm/plants/product.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/pests/bonus.h"
#include "farm/plants/dropped_bug_item.h"
#include "farm/plants/vegetation.h"
#include "items_fixtures.h"
#include "platform/random.h"

namespace {

constexpr char kAppleNode[] = "root/products/apple";

class ProductTest : public items_test::ItemsTest {
protected:
    // Each call makes a new product that reads its settings in init, so calling it after an edit
    // of the document gives a product with the new values.
    boost::shared_ptr<sun_vale::Product> apple(const std::string& location = "location_1") {
        auto made = boost::make_shared<sun_vale::Product>();
        made->init("apple", location);
        return made;
    }
};

// Counts how often it was applied.
class CountedBonus : public sun_vale::Bonus {
public:
    explicit CountedBonus(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void apply(sun_vale::Game&) override { log_.push_back(name_); }
    // The clone shares the log, so bonuses the game makes from the registered one still report to
    // the test.
    boost::shared_ptr<sun_vale::Bonus> clone() const override { return boost::make_shared<CountedBonus>(log_, name_); }
    // The pointer is into this object's own string and is good while the bonus lives.
    const char* name() const override { return name_.c_str(); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

}  // namespace

TEST_F(ProductTest, SettingsHaveDefaultsAndTheBonusListFollowsEdits) {
    const auto plain = apple();
    EXPECT_EQ(plain->price(), 1);
    EXPECT_EQ(plain->exp(), 1);
    EXPECT_EQ(plain->min_product_delay(), 5);
    EXPECT_EQ(plain->max_product_delay(), 25);
    EXPECT_EQ(plain->height(), 100.0f);
    EXPECT_TRUE(plain->bonuses().empty());
    EXPECT_EQ(plain->node_radius("apple"), 25);

    set(kAppleNode, "bonuses", "add_water ;pour_all");
    // The list splits at semicolons, and the blank before one is trimmed. The product made before
    // the edit sees the new list without another init.
    EXPECT_EQ(plain->bonuses(), (std::vector<std::string>{"add_water", "pour_all"}));
    set(kAppleNode + std::string("/apple"), "radius", "12");
    EXPECT_EQ(apple()->node_radius("apple"), 12);

    auto game = make_game();
    std::vector<std::string> applied;
    game->bonus_creator().register_bonus(CountedBonus(applied, "add_water"));
    // A name listed twice is applied twice, and an unknown one does not stop those after it.
    sun_vale::apply_bonuses(*game, {"no_such_bonus", "add_water", "add_water"});
    EXPECT_EQ(applied, (std::vector<std::string>{"add_water", "add_water"})) << "unknown names are skipped";
    EXPECT_EQ(game->add_to_inventory(plain), 2) << "a product with bonuses is not stored";
    EXPECT_EQ(game->current_farm()->inventory_manager().items_count(*plain), 0);
}

TEST_F(ProductTest, DelaysFollowThePlantsSkillsAndItsFarmsWeather) {
    set("root/common/whether/sun", "product", "0.25");
    auto game = make_game();
    sun_vale::Farm& farm = *game->current_farm();
    user_->skills().set_skill_k("new_product", 0.5f);
    const auto product = apple();
    const auto tree = boost::make_shared<sun_vale::Vegetation>("apple_tree", "location_1");
    // Without a ridge the plant has no farm, so the skill of 0.5 does not count yet: the shortest
    // delay stays near 5, where scaling would bring it down to 3.
    for (int i = 0; i < 200; ++i) EXPECT_GT(product->next_delay(*tree), 4.9f) << "in the shop: unscaled";
    // From here on the plant stands on the farm, which brings in the player's skill and the farm's
    // weather.
    tree->set_ridge(farm.ridges().front().get());
    float lowest = 100, highest = 0, first_highest = 0;
    platform::srand(3);
    // The scaled range is 10 wide, so about 20 of the 2000 draws should fall within 0.1 of each
    // end. That makes the tight bounds below reachable. The first delay has the same upper end but
    // may start from 0.
    for (int i = 0; i < 2000; ++i) {
        const float next = product->next_delay(*tree);
        lowest = std::min(lowest, next);
        highest = std::max(highest, next);
        first_highest = std::max(first_highest, product->first_delay(*tree));
        EXPECT_GE(product->first_delay(*tree), 0.0f);
    }
    // 5 x 0.5 = 2.5 gives 3; 25 x 0.5 = 12.5 gives 13.
    EXPECT_GE(lowest, 3.0f);
    EXPECT_LT(lowest, 3.1f);
    EXPECT_LE(highest, 13.0f);
    EXPECT_GT(highest, 12.9f);
    EXPECT_LE(first_highest, 13.0f);
    EXPECT_GT(first_highest, 12.9f);

    // The plant's own skill and a sunny day: 25 x 0.5 x 2 x 0.25 = 6.25 gives 6.
    user_->skills().set_skill_k("new_product_specific_apple_tree", 2.0f);
    farm.set_whether(sun_vale::whether_sun);
    for (int i = 0; i < 200; ++i) EXPECT_LE(product->next_delay(*tree), 6.0f);
}

TEST_F(ProductTest, SevenProductsAndThreeDropsFillTen) {
    // Two levels of 5 add up to 10 places once the farm's storage stands at level 2.
    storage_levels("location_1", "product_storage", 2, 5);
    auto game = make_game();
    game->current_farm()->product_storage().set_level(2);
    for (int i = 0; i < 7; ++i) game->add_to_inventory(apple());
    auto drop = boost::make_shared<sun_vale::DroppedBugItem>();
    drop->init("shell", "location_1");
    // The drops are cloned so that each one stored is an object of its own.
    for (int i = 0; i < 2; ++i) game->add_to_inventory(drop->clone());
    // The apple asked here is a new one that is not stored: the answer comes from what the farm
    // holds, with products and drops counted together.
    EXPECT_FALSE(apple()->storage_full(*game)) << "9 of 10";
    game->add_to_inventory(drop->clone());
    EXPECT_TRUE(apple()->storage_full(*game));
}

TEST_F(ProductTest, AClonePicksNothingUpButItsNameAndLocation) {
    // A location other than the helper's default shows that the clone took it from the original.
    const auto lying = apple("location_2");
    // The field position, the taken flag and the storage index belong to this one object. The copy
    // starts off the field, not taken, and with index -1 for no place.
    lying->place_on_field({40, 50});
    lying->set_taken(true);
    lying->set_storage_index(3);
    const auto copy = boost::dynamic_pointer_cast<sun_vale::Product>(lying->clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name(), "apple");
    EXPECT_EQ(copy->location(), "location_2");
    EXPECT_FALSE(copy->on_field());
    EXPECT_FALSE(copy->taken());
    EXPECT_EQ(copy->storage_index(), -1);
}

TEST_F(ProductTest, AMissingAnimationIsAskedForOnceAndMeasuresNothing) {
    const auto product = apple();
    // The failed search is remembered, so the second call gives the same answer without going to
    // the loader, which has a single entry for the path.
    EXPECT_FALSE(product->a3d_image("apple"));
    EXPECT_FALSE(product->a3d_image("apple"));
    EXPECT_EQ(std::count(threaded_.loader->loaded.begin(), threaded_.loader->loaded.end(),
                         "data/products_a3d/apple/apple.a3d"),
              1);
    // With nothing to measure, both zooms fall back to 1 and the position to (0, 0), so callers
    // need no case of their own for a missing animation.
    EXPECT_EQ(product->field_zoom(), 1.0f);
    EXPECT_EQ(product->shop_zoom(), 1.0f);
    EXPECT_EQ(product->a3d_position(), sun_vale::Product::Point(0, 0));

    give_animation("data/products_a3d/pear/pear.a3d", items_test::rectangle_animation(-10, -40, 20, 40, 0xFF00FF00u));
    set("root/products/pear", "height", "20");
    sun_vale::Product pear;
    pear.init("pear", "location_1");
    ASSERT_TRUE(pear.a3d_image("pear"));
    EXPECT_EQ(pear.a3d_dimensions(), quill::math::Dimensions2<float>(20.0f, 40.0f));
    // The zoom fits the animation to the height in the document: 20 / 40 = 0.5.
    EXPECT_EQ(pear.field_zoom(), 0.5f);
    EXPECT_EQ(pear.a3d_path(), "data/products_a3d/pear/pear.a3d");
}

TEST_F(ProductTest, ALoadedProductTakesItsSettingsFromTheDocument) {
    set(kAppleNode, "grab_set_mark", "first_apple");
    set(kAppleNode, "sort_index", "4");
    // Made while the document still says first_apple, so the old mark is what the product holds
    // when it is saved.
    const auto product = apple();
    product->place_on_field({7, 8});
    product->set_bouquet_position({9, 10});
    product->set_storage_index(1);
    product->set_taken(true);
    const std::string bytes = items_test::saved(product);
    set(kAppleNode, "grab_set_mark", "second_apple");
    // The mark was edited between saving and loading. Reading back second_apple shows that
    // settings come from the document, while the positions, the index, the taken flag and the
    // location come from the record.
    const auto read = items_test::loaded<sun_vale::Product>(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->grab_set_mark(), "second_apple");
    EXPECT_EQ(read->sort_index(), 4);
    EXPECT_TRUE(read->on_field());
    EXPECT_TRUE(read->taken());
    EXPECT_EQ(read->field_position(), sun_vale::Product::Point(7, 8));
    EXPECT_EQ(read->bouquet_position(), sun_vale::Product::Point(9, 10));
    EXPECT_EQ(read->storage_index(), 1);
    EXPECT_EQ(read->location(), "location_1");
}
