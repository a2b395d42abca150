// Bouquets: the price with its factors and pest bonuses, places and bonus places, the layout and
// the record; the timed bouquet's price and clock.
#include "farm/shop/bouquet.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <sstream>

#include "farm/base/common_param.h"
#include "farm/field/farm.h"
#include "farm/field/farm_fixtures.h"
#include "farm/plants/dropped_bug_item.h"
#include "farm/plants/product.h"
#include "farm/rules/game_bonuses.h"
#include "farm/shop/dropped_bug_bouquet_item.h"
#include "farm/shop/product_bouquet_item.h"
#include "farm/shop/timed_bouquet.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/a3d/animation_render.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

namespace {

// Tests an order of requested products with optional bonus places for pest items, from its price
// to its saved record. A bouquet is built by adding its places and then laying it out, and the
// number of products picks the layout node "c1", "c2" and so on under this path. That node
// supplies the positions, a price factor and the number of bonus places, and edits of it reach a
// living bouquet at once. The price combines the requested products, the common factor, the
// layout's factor and the bonuses of placed pest items. A timed bouquet adds a countdown that
// raises the price while time is left.
const char* const kPoints = "root/bouquets_screen/bouquet_points";

class BouquetTest : public farm_field_test::FarmTest {
protected:
    BouquetTest() {
        set("root/products/bq_rose", "price", "10");
        set("root/products/bq_lily", "price", "15");
        set("root/products/bq_gold", "price", "200");
        price_k("1.5");
    }
    // The common parameters outlive the fixture, so they are reset here lest the next test inherit
    // this one's factor.
    ~BouquetTest() override { sun_vale::reset_common_param(); }

    // Writing the node is not enough: the parameters must be reset to pick up the new value.
    // Callers then ask for update_price themselves.
    static void price_k(const std::string& k) {
        set("root/common", "bouquet_price_k", k);
        sun_vale::reset_common_param();
    }
    boost::shared_ptr<sun_vale::ProductBouquetItem> product(const std::string& name) {
        auto p = boost::make_shared<sun_vale::Product>();
        p->init(name, kLocation);
        return boost::make_shared<sun_vale::ProductBouquetItem>(p);
    }
    // A pest item of the location with its bonuses ("type:multiply:add" each).
    boost::shared_ptr<sun_vale::DroppedBugBouquetItem> pest_item(const std::vector<std::string>& bonuses) {
        const std::string node = std::string("root/locations/") + kLocation + "/dropped_bug_items/wing";
        // Bonus nodes are numbered from 1, so bonuses[0] goes to "bonus.1". "money:2:5" is split
        // at the colons into type "money", multiply "2" and add "5". All calls share the one
        // "wing" node, so a second call rewrites the data under an earlier item.
        for (std::size_t n = 0; n < bonuses.size(); ++n) {
            std::istringstream parts(bonuses[n]);
            std::string type, multiply, add;
            std::getline(parts, type, ':');
            std::getline(parts, multiply, ':');
            std::getline(parts, add, ':');
            const std::string bonus = node + "/bonus." + std::to_string(n + 1);
            set(bonus, "bonus_type", type);
            set(bonus, "multiply", multiply);
            set(bonus, "add", add);
        }
        set(node, "bonus_count", std::to_string(bonuses.size()));
        // The item is initialised only after its node is written, so it starts out with the
        // requested bonuses.
        auto item = boost::make_shared<sun_vale::DroppedBugItem>();
        item->init("wing", kLocation);
        return boost::make_shared<sun_vale::DroppedBugBouquetItem>(item);
    }
    boost::shared_ptr<sun_vale::Bouquet> bouquet(const std::vector<std::string>& products) {
        auto order = boost::make_shared<sun_vale::Bouquet>("buqet_1", kPoints, &farm());
        for (const std::string& name : products) order->add_place(product(name));
        // Laying out comes last because the layout is chosen by the number of places added: two
        // products use "c2".
        order->lay_out();
        return order;
    }
    static std::string layout(int k) { return std::string(kPoints) + "/c" + std::to_string(k); }
};

TEST_F(BouquetTest, ThePriceSumsTheRequestsWithSinglePrecisionFactors) {
    // Nothing is placed in this test, so the price comes from the requests alone: 10 + 15 = 25.
    auto order = bouquet({"bq_rose", "bq_lily"});
    order->update_price();
    EXPECT_EQ(order->price(), 38) << "25 x 1.5 = 37.5, half up";
    price_k("1.3");
    order->update_price();
    // An exact 32.5 would round up to 33. The nearest float to 1.3 lies just below it, which makes
    // 32.4999988. Rounding that product back to float would give 32.5 again, so the multiplication
    // must keep more precision than float until the final rounding.
    EXPECT_EQ(order->price(), 32) << "1.3 is 1.29999995";
    set(layout(2), "price_k", "2");
    // 25 x 1.3 x 2 is 65, and no update_price is called in between.
    EXPECT_EQ(order->price(), 65) << "a change of the layout's factor prices at once";

    farm().set_no_price_bouquets_mode(true);
    order->update_price();
    EXPECT_EQ(order->price(), 0);
}

TEST_F(BouquetTest, APestItemsBonusesActInOrderOnThePriceSoFar) {
    // A common factor of 1 leaves the bonuses as the only thing that changes the price.
    price_k("1");
    game_->set_mark("shop_dropped_bug_items");
    set(layout(1), "bug_items_count", "1");
    set("root/products/bq_forty", "price", "40");
    auto order = bouquet({"bq_forty"});
    // One place is for the product and one is the bonus place, which follows it at index 1.
    ASSERT_EQ(order->n_places(), 2);
    // The money bonus must run first: the experience is half of 85, not half of 40, because each
    // bonus works on the price the earlier ones left.
    order->place_item(pest_item({"money:2:5", "exp:0.5:0"}), 1);
    order->update_price();
    EXPECT_EQ(order->price(), 85) << "40 x 2 + 5";
    EXPECT_EQ(order->exp_bonus(), 43) << "85 x 0.5, half up";
}

TEST_F(BouquetTest, APestItemReadsItsBonusesAndKeepsDefaultsForAMissingNode) {
    auto item = pest_item({"exp:0.5:3"});
    set(std::string("root/locations/") + kLocation + "/dropped_bug_items/wing", "bonus_count", "2");
    ASSERT_EQ(item->bonuses().size(), 2u) << "a change of the count rebuilds the list at once";
    EXPECT_EQ(item->bonuses()[0]->type, sun_vale::DroppedBugBouquetItem::Bonus::exp);
    EXPECT_EQ(item->bonuses()[0]->add, 3);
    // "bonus.2" was never written, so its entry shows the defaults: money, times 1, plus 0, which
    // changes nothing.
    EXPECT_EQ(item->bonuses()[1]->type, sun_vale::DroppedBugBouquetItem::Bonus::money);
    EXPECT_FLOAT_EQ(item->bonuses()[1]->multiply, 1.0f);
    EXPECT_EQ(item->bonuses()[1]->add, 0);
    set(std::string("root/locations/") + kLocation + "/dropped_bug_items/wing/bonus.1", "bonus_type", "gold");
    // The entry keeps the type it had before the edit.
    EXPECT_EQ(item->bonuses()[0]->type, sun_vale::DroppedBugBouquetItem::Bonus::exp) << "an unknown type is ignored";
    EXPECT_TRUE(sun_vale::DroppedBugBouquetItem(boost::make_shared<sun_vale::DroppedBugItem>()).bonuses().empty());
}

TEST_F(BouquetTest, ThePriceTextureIsRebuiltOnlyWhenThePriceChanges) {
    auto order = bouquet({"bq_rose"});
    // The price is already known here, but the texture needs the art as well. It is made by the
    // first update after the art is set.
    order->on_update(0.1f);
    EXPECT_FALSE(order->price_image()) << "no art, no texture";
    order->set_art(boost::make_shared<quill::kestrel::a3d::AnimationRender>());
    order->on_update(0.1f);
    const auto first = order->price_image();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetWidth(), 104);
    EXPECT_EQ(first->GetHeight(), 36);
    order->on_update(0.1f);
    // An update at the same price must keep the very same image, so the objects are compared and
    // not their contents.
    EXPECT_EQ(order->price_image(), first);
    set(layout(1), "price_k", "3");
    order->on_update(0.1f);
    // The layout's factor lifts the price from 15 to 45, and the next update replaces the image.
    EXPECT_NE(order->price_image(), first);
}

TEST_F(BouquetTest, BonusPlacesFollowTheCountOnlyWithTheMark) {
    set(layout(1), "bug_items_count", "3");
    auto order = bouquet({"bq_rose"});
    EXPECT_EQ(order->n_places(), 1) << "no bonus places without the mark";

    game_->set_mark("shop_dropped_bug_items");
    // The bouquet was laid out before the mark was set, so the count is applied again by hand. One
    // product place and three bonus places make 4.
    order->set_bug_places_count(3);
    ASSERT_EQ(order->n_places(), 4);
    set(layout(1) + "/bi1", "position", "7; 8");
    set(layout(1), "bug_items_count", "1");
    ASSERT_EQ(order->n_places(), 2) << "going down removes every bonus place, then appends one";
    // Place 0 is the rose, so place 1 is the first bonus place and takes its position from "bi1";
    // in the same way place 3 takes "bi3" below.
    EXPECT_EQ(order->place_position(1), (sun_vale::Bouquet::Point(7, 8))) << "bound to B(1)";
    set(layout(1) + "/bi3", "position", "30; 40");
    set(layout(1), "bug_items_count", "3");
    ASSERT_EQ(order->n_places(), 4);
    EXPECT_EQ(order->place_position(1), (sun_vale::Bouquet::Point(7, 8))) << "going up keeps B(1)";
    EXPECT_EQ(order->place_position(3), (sun_vale::Bouquet::Point(30, 40)));

    EXPECT_FALSE(order->can_be_salled());
    order->place_item(product("bq_rose"), 0);
    // A sale asks only for the product places to be filled, while is_full counts the bonus places
    // too.
    EXPECT_TRUE(order->can_be_salled()) << "bonus places may stay empty";
    EXPECT_FALSE(order->is_full());
    EXPECT_FALSE(sun_vale::Bouquet("buqet_2", kPoints, &farm()).can_be_salled()) << "never without places";
}

TEST_F(BouquetTest, PlacesMatchTheirRequestsAndOutOfRangeIndexesDoNothing) {
    auto order = bouquet({"bq_rose"});
    // Requests match by kind: the rose compared here is a new object.
    EXPECT_TRUE(order->request(0).equal(*product("bq_rose")));
    EXPECT_FALSE(order->request(0).equal(*product("bq_lily")));
    EXPECT_FALSE(order->request(0).equal(*pest_item({})));
    EXPECT_TRUE(sun_vale::DroppedBugBouquetItem(boost::make_shared<sun_vale::DroppedBugItem>()).equal(*pest_item({})))
        << "any pest item matches a bonus place's blank request";
    // Asking for a request by a bad index throws, since there is no request to return. The calls
    // below take a bad index, negative ones included, and change nothing.
    EXPECT_THROW(order->request(1), std::out_of_range);
    order->place_item(product("bq_rose"), 5);
    order->clear_place(-1);
    order->remove_place(3);
    EXPECT_EQ(order->placed_item(5), nullptr);
    EXPECT_EQ(order->n_places(), 1);

    auto rose = product("bq_rose");
    order->place_item(rose, 0);
    // Placing an item takes its product out of the stock, so it cannot be held in both.
    EXPECT_TRUE(rose->product()->is_removed()) << "the stock no longer holds it";
    order->reserve_place(0);
    EXPECT_TRUE(order->is_place_reserved(0));
    order->release_place(0);
    EXPECT_FALSE(order->is_place_reserved(0));
    EXPECT_FALSE(order->is_place_reserved(9));
}

TEST_F(BouquetTest, ARecordKeepsThePlacesAndLoadingMovesThemToTheLayout) {
    set(layout(2) + "/p1", "position", "11; 12");
    auto order = bouquet({"bq_rose", "bq_lily"});
    // Only the second place is filled, so the copy has to bring back an empty place as well as a
    // filled one.
    order->place_item(product("bq_lily"), 1);
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        order->save(out);
    }
    set(layout(2) + "/p1", "position", "21; 22");
    quill::io::IStream in(&buffer);
    // The copy starts without places: both requests and the placed lily can come only from the
    // record.
    sun_vale::Bouquet copy("buqet_1", kPoints, &farm());
    copy.load(in);
    ASSERT_TRUE(in.good());
    ASSERT_EQ(copy.n_places(), 2);
    EXPECT_EQ(copy.request(1).inventory_item_name(), "bq_lily");
    ASSERT_TRUE(copy.placed_item(1));
    EXPECT_EQ(copy.placed_item(1)->inventory_item_name(), "bq_lily");
    EXPECT_FALSE(copy.placed_item(0));
    EXPECT_TRUE(copy.laid_out());
    EXPECT_EQ(copy.data_path(), kPoints);
    // "p1" is place 0. It stood at (11, 12) when the record was written, so (21, 22) shows that
    // loading lays the places out anew.
    EXPECT_EQ(copy.place_position(0), (sun_vale::Bouquet::Point(21, 22))) << "positions come from the layout";
}

// Replaces the condition for the clock with a plain flag, so that a test can stop and restart the
// countdown at will.
class TestTimedBouquet : public sun_vale::TimedBouquet {
public:
    using TimedBouquet::TimedBouquet;
    bool clock_runs() const override { return running; }
    bool running = true;
};

TEST_F(BouquetTest, ATimedBouquetPaysForTheSecondsLeftAndStopsAtZero) {
    price_k("1");
    // The bonus must be set before the bouquet is built, because the constructor already stretches
    // the time: 40 x (1 + 0.5) = 60.
    game_->bonuses()->percent_add_time_to_timed_bouquet = 0.5f;
    TestTimedBouquet timed("timed_bouquet", 40.0f, &farm());
    EXPECT_FLOAT_EQ(timed.time_left(), 60.0f) << "the time bonus";
    timed.add_place(product("bq_gold"));
    timed.lay_out();
    timed.on_update(30.0f);
    EXPECT_FLOAT_EQ(timed.time_left(), 30.0f);
    // 200 x (1 + 30/100) = 260.
    EXPECT_EQ(timed.price(), 260) << "200 and a hundredth per second left";
    farm().set_no_price_bouquets_mode(true);
    EXPECT_EQ(timed.price(), 260) << "a timed bouquet always has a price";
    farm().set_no_price_bouquets_mode(false);

    timed.running = false;
    timed.on_update(5.0f);
    EXPECT_FLOAT_EQ(timed.time_left(), 30.0f) << "the clock stands";
    EXPECT_FALSE(timed.is_over());
    timed.running = true;
    // The step is longer than the 30 seconds left, so the time stops at 0 and does not become
    // negative. A negative time would push the price below the plain 200.
    timed.on_update(100.0f);
    EXPECT_FLOAT_EQ(timed.time_left(), 0.0f);
    EXPECT_EQ(timed.price(), 200);
    EXPECT_TRUE(timed.is_over()) << "out of time, though it cannot be sold";
    EXPECT_FALSE(timed.can_auto_fill());
    EXPECT_FALSE(timed.accepts_items());
}

TEST_F(BouquetTest, TheStopwatchShowsTheSecondsLeftHalfUp) {
    give_animation("data/bouquets_shop/stopwatch/stopwatch.a3d",
                   items_test::rectangle_animation(0, 0, 10, 10, 0xFFFFFFFFu));
    TestTimedBouquet timed("timed_bouquet", 20.0f, &farm());
    timed.on_update(7.5f);
    // No time bonus is set here, so 20 - 7.5 leaves 12.5 seconds, which is shown as 13.
    EXPECT_EQ(timed.timer_text(), "13");
}

}  // namespace
