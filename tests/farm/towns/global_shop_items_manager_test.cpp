// The global shop's items: the list, prices in several locations' money, bonuses, their
// placeholders, the price order and the saved records.
#include "farm/towns/global_shop_items_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "farm/rules/game_bonuses.h"
#include "farm/rules/game_fixtures.h"
#include "farm/towns/progress_documents.h"
#include "quill/io/stream.h"

namespace {

// Sets up shop items as properties of the "global_shop" document, then reads them back through
// GlobalShopItem and its manager. Buying moves money and bonuses in a game, while the price order
// and the saved list are checked on the items themselves. This path goes both to the setters and
// to the constructors, so the two sides meet at the same nodes.
constexpr char kShopList[] = "root/game/global_shop_items";

// The base class is built first, then the constructor registers the documents, so they exist
// before a test body writes its first property.
class GlobalShopItemsTest : public game_test::GameTest {
protected:
    GlobalShopItemsTest() { progress_test::add_progress_documents(); }

    static void shop(const std::string& node, const std::string& key, const std::string& value) {
        progress_test::set_in("global_shop", node, key, value);
    }
    static std::string item_node(const std::string& name) { return std::string(kShopList) + "/" + name; }
    // Prices are numbered from 1, as "price.1". An empty location leaves "money_location" unset,
    // which is a case of its own. The number of prices is not written here: a test sets
    // "price_count" itself.
    static void price(const std::string& item, int n, const std::string& location, int value) {
        const std::string node = item_node(item) + "/prices/price." + std::to_string(n);
        if (!location.empty()) shop(node, "money_location", location);
        shop(node, "price_value", std::to_string(value));
    }
    static void bonus(const std::string& item, const std::string& entry, const std::string& percent) {
        shop(item_node(item) + "/" + entry, "percent", percent);
    }
};

TEST_F(GlobalShopItemsTest, TheListSkipsBlankEntries) {
    shop(kShopList, "items_names", "a; ; b");
    sun_vale::GlobalShopItemsManager manager(kShopList);
    ASSERT_EQ(manager.items().size(), 2u);
    EXPECT_EQ(manager.items()[0]->name(), "a");
    EXPECT_EQ(manager.items()[1]->name(), "b");
    EXPECT_EQ(manager.items()[1]->image_name(), "data/global_shop_items/b");
}

TEST_F(GlobalShopItemsTest, PricesInTwoLocationsAreChargedOnceAndOnlyWhenAffordable) {
    price("lamp", 1, "location_1", 100);
    price("lamp", 2, "location_2", 50);
    shop(item_node("lamp"), "price_count", "2");
    bonus("lamp", "percent_helper_speed_add", "0.2");
    shop(item_node("lamp"), "bonus", "percent_helper_speed_add");
    auto game = new_game();
    // Done before the purchase and not repeated after it, so the 0.2 found later was put there by
    // buy().
    game->recalculate_bonuses();
    sun_vale::GlobalShopItem item(kShopList, "lamp", game.get());
    game->change_location_money(300, "location_1");
    // One short of the 50 asked, while the first price is well covered. The refused buy must leave
    // location_1 at 300: all prices are checked before any is charged.
    game->change_location_money(49, "location_2");
    EXPECT_FALSE(item.can_buy());
    EXPECT_FALSE(item.buy()) << "refused without the money";
    EXPECT_EQ(game->location_money("location_1"), 300);
    // Brings location_2 to exactly 50; an exact amount is enough and leaves 0.
    game->change_location_money(1, "location_2");
    EXPECT_TRUE(item.can_buy());
    ASSERT_TRUE(item.buy());
    EXPECT_EQ(game->location_money("location_1"), 200);
    EXPECT_EQ(game->location_money("location_2"), 0);
    EXPECT_FLOAT_EQ(game->bonuses()->percent_helper_speed_add, 0.2f);
    // A second buy would charge and grant again.
    game->change_location_money(50, "location_2");
    EXPECT_FALSE(item.buy());
    EXPECT_EQ(game->location_money("location_1"), 200);
    EXPECT_EQ(game->location_money("location_2"), 50);
    EXPECT_FLOAT_EQ(game->bonuses()->percent_helper_speed_add, 0.2f);
}

TEST_F(GlobalShopItemsTest, APriceWithoutLocationChargesTheFirstLocation) {
    price("rake", 1, "", 30);
    shop(item_node("rake"), "price_count", "1");
    // Prices can be read without a game, so null is passed for it.
    sun_vale::GlobalShopItem item(kShopList, "rake", nullptr);
    ASSERT_EQ(item.prices().size(), 1u);
    EXPECT_EQ(item.prices().at("location_1"), 30);
}

TEST_F(GlobalShopItemsTest, BonusesKeepTwoDecimalsTheLastEntryOfAKindAndOnlyCountWhenBought) {
    bonus("charm", "percent_hero_attack_bug_add", "0.126");
    bonus("charm", "percent_helper_attack_add", "0.1");
    // The numbered entries are one kind, stored under the name without its number. The later one
    // in the list replaces the earlier: the result is 0.05, neither 0.3 nor the sum 0.35.
    bonus("charm", "percent_bug_items_add_1", "0.3");
    bonus("charm", "percent_bug_items_add_2", "0.05");
    bonus("charm", "double_prizes", "0");
    bonus("charm", "add_exp_per", "0.5");
    shop(item_node("charm"), "bonus",
         "percent_hero_attack_bug_add; percent_helper_attack_add; percent_bug_items_add_1; percent_bug_items_add_2; "
         "double_prizes; add_exp_per");
    auto game = new_game();
    game->recalculate_bonuses();
    sun_vale::GlobalShopItem item(kShopList, "charm", game.get());
    const auto& params = item.bonuses().params();
    // 0.126 is rounded to "0.13", and the placeholder is made from the rounded value, hence 13
    // whole percent and not 12.6.
    EXPECT_EQ(params.at("percent_hero_attack_bug_add"), "0.13");
    EXPECT_EQ(params.at("percent_bug_items_add"), "0.05");
    EXPECT_EQ(params.count("percent_bug_items_add_1"), 0u);
    const auto& placeholders = item.placeholders();
    EXPECT_EQ(placeholders.at(u"%percent_hero_attack_bug_add%"), u"13");
    EXPECT_EQ(placeholders.at(u"%percent_helper_attack_add%"), u"10");

    // Applying the bonuses of an unbought item changes nothing in the game.
    item.apply_bonuses(game.get());
    EXPECT_FALSE(game->bonuses()->double_prizes) << "not bought";
    ASSERT_TRUE(item.buy());
    const auto& record = *game->bonuses();
    // The entry's percent is "0", yet the flag is set: being listed is what turns it on.
    EXPECT_TRUE(record.double_prizes);
    EXPECT_FLOAT_EQ(record.percent_hero_attack_bug_add, 0.13f);
    EXPECT_FLOAT_EQ(record.add_bug_items_per, 0.05f);
    EXPECT_FLOAT_EQ(record.add_exp_per, 0.0f) << "a perk's bonus name is no shop bonus";

    // The designer drops an entry: it leaves the table.
    shop(item_node("charm"), "bonus", "percent_helper_attack_add");
    // The same item object shows the shorter table, so an edit of the document reaches items that
    // already exist.
    EXPECT_EQ(item.bonuses().params().size(), 1u);
}

// std::sort has undefined behaviour with an order that is not strict and weak, so the comparison
// rules are checked directly before any sorting.
TEST_F(GlobalShopItemsTest, PriceOrderIsAStrictWeakOrder) {
    // Writes the properties first and builds the item last, numbering the prices from i + 1 to
    // match the "price.1" nodes.
    const auto make = [&](const std::string& name, const std::vector<std::pair<std::string, int>>& prices) {
        for (std::size_t i = 0; i < prices.size(); ++i)
            price(name, static_cast<int>(i + 1), prices[i].first, prices[i].second);
        shop(item_node(name), "price_count", std::to_string(prices.size()));
        return boost::shared_ptr<sun_vale::GlobalShopItem>(new sun_vale::GlobalShopItem(kShopList, name, nullptr));
    };
    const auto one = make("one", {{"location_1", 500}});
    const auto two = make("two", {{"location_1", 1}, {"location_2", 1}});
    const auto cheap = make("cheap", {{"location_1", 10}});
    const auto first = make("first", {{"location_1", 10}});
    const auto second = make("second", {{"location_2", 5}});
    // Fewer prices come first, whatever the sums: one price of 500 goes before two of 1.
    EXPECT_TRUE(sun_vale::global_shop_price_order(one, two));
    EXPECT_FALSE(sun_vale::global_shop_price_order(two, one));
    EXPECT_TRUE(sun_vale::global_shop_price_order(cheap, one));
    // At equal counts the location is compared before the amount: 10 at location_1 goes before 5
    // at location_2.
    EXPECT_TRUE(sun_vale::global_shop_price_order(first, second));
    EXPECT_FALSE(sun_vale::global_shop_price_order(second, first));

    // Sets that compared "equal" by a first differing location only: {1, 4}, {1, 3 at 1}, {1, 3 at 2}.
    std::vector<boost::shared_ptr<sun_vale::GlobalShopItem>> items = {
        make("l14", {{"location_1", 5}, {"location_4", 5}}),
        make("l13a", {{"location_1", 5}, {"location_3", 1}}),
        make("l13b", {{"location_1", 5}, {"location_3", 2}}),
        one,
        two,
        second,
        make("l24", {{"location_2", 3}, {"location_4", 1}})};
    // Goes through all pairs and triples: no item precedes itself, no pair precedes each other
    // both ways, and a before b before c gives a before c.
    for (const auto& a : items) {
        EXPECT_FALSE(sun_vale::global_shop_price_order(a, a));
        for (const auto& b : items) {
            if (sun_vale::global_shop_price_order(a, b)) {
                EXPECT_FALSE(sun_vale::global_shop_price_order(b, a));
            }
            for (const auto& c : items) {
                if (sun_vale::global_shop_price_order(a, b) && sun_vale::global_shop_price_order(b, c)) {
                    EXPECT_TRUE(sun_vale::global_shop_price_order(a, c)) << a->name() << b->name() << c->name();
                }
            }
        }
    }
    auto shuffled = items;
    std::reverse(shuffled.begin(), shuffled.end());
    std::sort(items.begin(), items.end(), sun_vale::global_shop_price_order);
    std::sort(shuffled.begin(), shuffled.end(), sun_vale::global_shop_price_order);
    // Compares pointers, so both starting orders must end in the same sequence of objects.
    // std::sort does not keep the order of ties, so this also relies on no two of these items
    // being equivalent.
    EXPECT_EQ(items, shuffled);
}

TEST_F(GlobalShopItemsTest, TheSavedListComesBackWithItsBoughtFlags) {
    shop(kShopList, "items_names", "old_item; kept");
    auto game = new_game();
    // Declared outside the block, so the bytes outlive the manager that wrote them.
    std::stringbuf buffer;
    {
        sun_vale::GlobalShopItemsManager manager(kShopList);
        manager.set_game(game.get());
        // No price was set for this item, so the purchase needs no money.
        ASSERT_TRUE(manager.items()[0]->buy());
        quill::io::OStream out(&buffer);
        manager.save(out);
    }
    // The document's list changes between saving and loading. The loaded manager follows the
    // record: "old_item" is back and "new_item" is absent, for which has_bought() answers false.
    shop(kShopList, "items_names", "kept; new_item");
    sun_vale::GlobalShopItemsManager read(kShopList);
    quill::io::IStream in(&buffer);
    read.load(in);
    ASSERT_TRUE(in.good());
    ASSERT_EQ(read.items().size(), 2u);
    EXPECT_EQ(read.items()[0]->name(), "old_item");
    EXPECT_TRUE(read.items()[0]->is_bought());
    EXPECT_TRUE(read.has_bought("old_item"));
    EXPECT_FALSE(read.has_bought("kept"));
    EXPECT_FALSE(read.has_bought("new_item"));
}

}  // namespace
