// The farm's bouquet orders: handing out the location's definitions, random bouquets, and sales.
#include <gtest/gtest.h>

#include "../rules/game_fixtures.h"
#include "farm/base/common_param.h"
#include "farm/field/farm.h"
#include "farm/field/farm_fixtures.h"
#include "farm/plants/product.h"
#include "farm/rules/game_bonuses.h"
#include "farm/rules/game_events.h"
#include "farm/shop/auto_bouquet_level.h"
#include "farm/shop/bouquet.h"
#include "farm/shop/product_bouquet_item.h"
#include "farm/shop/product_storage_obj.h"
#include "kestrel/gui/text/string_spot.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

namespace {

// Checks the farm's bouquet orders from definition to sale. Definitions are written into the
// location's property tree, the farm fills numbered slots from them, and next_bouquet() renews one
// slot at a time. Sales use orders built by hand, which count for the farm only after
// add_bouquet(). Their results are read from the game's money, the user's experience and
// statistics, and the amounts this listener records from the game's events.
class SaleEvents : public sun_vale::GameEventsListener {
public:
    void goods_sold(std::int32_t amount) override { sold.push_back(amount); }
    void perk_double_bouquet_price(const sun_vale::EventPosition&) override { ++doubled; }
    std::vector<std::int32_t> sold;
    int doubled = 0;
};

class FarmBouquetsTest : public farm_field_test::FarmTest {
protected:
    FarmBouquetsTest() {
        game_ = std::make_unique<sun_vale::Game>("adventure");
        game_->set_user(user_);
        game_->set_location(kLocation);
        game_->events().set_sound_player([](const std::string&) {});
        game_->events().add_listener(&events);
        set("root/products/bq_pear", "price", "10");
        set("root/products/bq_pear", "exp", "2");
        set("root/common", "bouquet_price_k", "1");
        // Comes after the price factor is written, so that the common parameters are taken from
        // the tree with this value in it.
        sun_vale::reset_common_param();
    }
    ~FarmBouquetsTest() override {
        // The game belongs to the base class and outlives the listener, which is a member of this
        // one. Without the removal the game would keep a pointer to a destroyed object. The reset
        // keeps this fixture's price factor out of later tests.
        game_->events().remove_listener(&events);
        sun_vale::reset_common_param();
    }

    // The parts are joined as they are, so the argument has to bring its own leading slash.
    static std::string node(const char* set_name) { return std::string("root/locations/") + kLocation + set_name; }
    // Definitions "d1" ... "d<count>", each asking for the product of its name.
    static void definitions(int count) {
        for (int n = 1; n <= count; ++n)
            set(node("/bouquet_set") + "/bouquet." + std::to_string(n), "bouquet", "d" + std::to_string(n));
        set(node("/bouquet_set"), "bouquet_count", std::to_string(count));
    }
    std::string first_request(std::int32_t slot) { return farm().bouquet(slot)->request(0).inventory_item_name(); }
    // Builds an order that asks for the named products, one place for each, but leaves it outside
    // the farm. The places are added before lay_out(), which then has all of them to arrange.
    boost::shared_ptr<sun_vale::Bouquet> order_of(const std::vector<std::string>& products) {
        auto order = boost::make_shared<sun_vale::Bouquet>("buqet_9", "", &farm());
        for (const std::string& name : products) {
            auto product = boost::make_shared<sun_vale::Product>();
            product->init(name, kLocation);
            order->add_place(boost::make_shared<sun_vale::ProductBouquetItem>(product));
        }
        order->set_position({100, 200});
        order->lay_out();
        return order;
    }

    game_test::RecordingViews views_;
    SaleEvents events;
};

TEST_F(FarmBouquetsTest, DefinitionsAreHandedOutInTurnThenTheirSecondHalfRepeats) {
    definitions(6);
    ASSERT_EQ(farm().bouquets_count(), 4) << "the binding fills the target count";
    std::vector<std::string> handed{first_request(0), first_request(1), first_request(2), first_request(3)};
    // The slots already hold d1 to d4, so renewing slot 0 goes on with d5 and d6. After the last
    // definition the turn goes back to the middle and not to the start: 6 / 2 = 3 skips d1 to d3,
    // and d4, d5, d6 repeat from then on.
    for (int n = 0; n < 6; ++n) {
        farm().next_bouquet(0);
        handed.push_back(first_request(0));
    }
    EXPECT_EQ(handed, (std::vector<std::string>{"d1", "d2", "d3", "d4", "d5", "d6", "d4", "d5", "d6", "d4"}));
    // The name follows the slot, not the definition: slot 0 is still buqet_1 after six renewals.
    EXPECT_EQ(farm().bouquet(0)->bouquet_name(), "buqet_1");
}

TEST_F(FarmBouquetsTest, FirstOrdersStandAtTheirControlsAndRenewedOnesWhereTheOldStood) {
    for (int n = 1; n <= 2; ++n) {
        quill::kestrel::KestrelPropertyHolder control(
            "root/bouquets_screen/bouquets_control/buqet_" + std::to_string(n), quill::kestrel::kLangPropertyManagerId);
        // own_property() is dereferenced at once in the next step, so the property must exist on
        // the node by then. The read with an empty default goes first.
        control.get_string("position", "");
        control.node()->own_property("position")->set_value(std::to_string(200 * n) + "; 140");
    }
    // The controls are placed before the farm makes its first orders, which take their positions
    // from them. Two definitions fill two slots, fewer than the four that six definitions give.
    definitions(2);
    ASSERT_EQ(farm().bouquets_count(), 2);
    EXPECT_EQ(farm().bouquet(0)->position(), sun_vale::Bouquet::Point(200, 140));
    EXPECT_EQ(farm().bouquet(1)->position(), sun_vale::Bouquet::Point(400, 140));
    // The order is moved off its control first. Otherwise the control's position and the old
    // order's would be the same, and the test could not tell which one the new order takes.
    farm().bouquet(0)->set_position({50, 60});
    farm().next_bouquet(0);
    EXPECT_EQ(farm().bouquet(0)->position(), sun_vale::Bouquet::Point(50, 60));
}

TEST_F(FarmBouquetsTest, OneDefinitionRepeatsAndNoneRemovesTheSlot) {
    definitions(1);
    ASSERT_EQ(farm().bouquets_count(), 1);
    // With a single definition half the count is 0, so the turn goes back to d1 each time.
    farm().next_bouquet(0);
    farm().next_bouquet(0);
    EXPECT_EQ(first_request(0), "d1");

    set(node("/bouquet_set"), "bouquet_count", "0");
    // The new count is noticed at the next renewal. With nothing to hand out the slot itself goes,
    // so the farm is left with no orders and slot 0 must not be read any more.
    farm().next_bouquet(0);
    EXPECT_EQ(farm().bouquets_count(), 0);
}

TEST_F(FarmBouquetsTest, TheFirstRandomSetOfItsDayWinsAndZeroSizesComposeAnEmptyOrder) {
    // The first set names two sizes but gives neither a value, while the second has a size of 1.
    // The number of places in the result therefore tells which set was taken.
    const std::string random = node("/bouquet_random_set");
    set(random, "products", "bq_pear");
    set(random + "/bouquet.1", "p_size_count", "2");
    set(random + "/bouquet.2", "day", "0");
    set(random + "/bouquet.2", "p_size1", "1");
    set(random + "/bouquet.2", "bq_pear", "1");
    set(random, "bouquet_count", "2");
    // Slot 0 needs an order to be replaced. Its empty name also shows that the random order gets
    // the slot's own name, buqet_1.
    farm().add_bouquet(boost::make_shared<sun_vale::Bouquet>("", "", &farm()));
    ASSERT_EQ(farm().random_bouquet_set().size(), 2u);
    // An order without places still counts as made: the call returns true.
    EXPECT_TRUE(farm().make_random_bouquet(0));
    EXPECT_EQ(farm().bouquet(0)->n_places(), 0) << "the first set (all sizes 0) was chosen";
    EXPECT_EQ(farm().bouquet(0)->bouquet_name(), "buqet_1");
}

TEST_F(FarmBouquetsTest, ASaleRaisesMoneyAndExperienceWithTextsAndCountsIt) {
    auto order = order_of({"bq_pear", "bq_pear"});
    farm().add_bouquet(order);
    game_->bonuses()->percent_money_to_exp_on_sell_bouquet = 0.25f;
    // A chance above 1 beats any draw, so the doubling is certain: 2 * 10 = 20 becomes 40. The
    // experience is taken from the doubled price, 40 * 0.25 = 10.
    game_->bonuses()->percent_chance_sell_bouquet_2_price = 1.5f;
    const std::int32_t money = game_->money();
    EXPECT_EQ(farm().sell_bouquet(order, false), 40) << "two pears of 10, doubled";
    EXPECT_EQ(events.doubled, 1);
    EXPECT_EQ(game_->money(), money + 40);
    EXPECT_EQ(user_->exp(), 10) << "a quarter of the price; pears give no bonus experience";
    EXPECT_EQ(views_.texts.size(), 2u);
    EXPECT_EQ(events.sold, (std::vector<std::int32_t>{40}));
    EXPECT_EQ(farm().sold_bouquets(), 1);
    float counted = 0.0f;
    // The user's statistics keep their own count beside the farm's sold_bouquets(), and one sale
    // has to raise both.
    EXPECT_TRUE(user_->statistics().get_float_parameter("bouquet_selled", counted));
    EXPECT_FLOAT_EQ(counted, 1.0f);
}

TEST_F(FarmBouquetsTest, AnOrderThatIsNotTheFarmsIsNeitherPaidNorCounted) {
    auto order = order_of({"bq_pear"});
    // The requested item is put in its place first, so the order is complete and the only thing it
    // lacks is belonging to the farm.
    order->place_item(order->request_ptr(0), 0);
    EXPECT_EQ(farm().sell_bouquet(order, true), 0);
    EXPECT_EQ(user_->auto_bouquet_level(kLocation)->total(), 0);
    EXPECT_EQ(farm().sold_bouquets(), 0);

    // The same order sold after add_bouquet() is counted, which ties the zeros above to its not
    // being in the farm.
    farm().add_bouquet(order);
    farm().sell_bouquet(order, false);
    EXPECT_EQ(user_->auto_bouquet_level(kLocation)->total(), 1);
}

TEST_F(FarmBouquetsTest, AnOrderIsSomethingToSellOnlyOnceAnItemLiesInIt) {
    auto order = order_of({"bq_pear", "bq_pear"});
    farm().add_bouquet(order);
    EXPECT_FALSE(farm().has_bouquets()) << "an order that asks and holds nothing";
    EXPECT_FALSE(sun_vale::can_sell(*game_, farm().inventory_manager())) << "nothing in the storage either";
    // One filled place out of two is enough, and it need not be the first.
    order->place_item(order->request_ptr(1), 1);
    EXPECT_TRUE(farm().has_bouquets());
    EXPECT_TRUE(sun_vale::can_sell(*game_, farm().inventory_manager()));
    // The mark overrides the rest: the order still holds its item, yet nothing can be sold.
    game_->set_mark("cant_sell_items");
    EXPECT_FALSE(sun_vale::can_sell(*game_, farm().inventory_manager()));
}

}  // namespace
