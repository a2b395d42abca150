// The ridge purchase screen: the price with the cheap chance, one purchase and one pop per click
// however many ridges lie under it, the money test, Escape, and the ridges for sale drawn faint
// except the one under the cursor.
#include "farm/screens/buy_ridges_screen.h"

#include <gtest/gtest.h>

#include "farm/rules/game_bonuses.h"
#include "farm/rules/game_events.h"
#include "farm/screens/farm_screens_fixtures.h"
#include "farm/shop/shop_fixtures.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"

namespace {

// Opens the ridge purchase screen modally over a plain screen and drives it with cursor moves,
// clicks, Escape and draws, then reads the results from the money, the farm's ridges and the
// screen stack. A listener on the game's events counts refusals for lack of money and cheap
// purchases, which leave no other trace these tests could read. Clicks act at the last cursor
// position, so a move comes before them. Screen changes show on the stack after a step, so the
// tests step before looking at the top screen.
class NoMoneyEvents : public sun_vale::GameEventsListener {
public:
    void no_money(const sun_vale::EventPosition&) override { ++refusals; }
    void perk_cheap_purchase(const sun_vale::EventPosition&) override { ++cheap; }
    int refusals = 0;
    int cheap = 0;
};

class BuyRidgesScreenTest : public shop_test::ShopFieldTestOf<farm_screens_test::FarmScreensTest> {
protected:
    BuyRidgesScreenTest() : plain_(app.get()) {
        game_->set_mark("shop_ridges");
        game_->events().add_listener(&events_);
    }
    // The listener is a member of this fixture, so it must leave the game's event list before the
    // members are destroyed; otherwise the game would keep a dangling pointer.
    ~BuyRidgesScreenTest() override { game_->events().remove_listener(&events_); }

    // The purchase screen of a fresh ridges entry, modal over a plain screen.
    std::unique_ptr<sun_vale::BuyRidgesScreen> open(std::shared_ptr<sun_vale::RidgesShopItem>& entry) {
        // The caller holds the entry too, so a test can look at its nodes. The tests declare it
        // before the screen, so it is destroyed after it.
        entry = ridges_entry();
        auto screen = std::make_unique<sun_vale::BuyRidgesScreen>(system(), std::string(), *entry);
        // A second call in the same test finds the plain screen already on the stack; pushing it
        // again would put it there twice.
        if (system().is_empty()) system().push_screen(&plain_);
        // The stack gets a raw pointer while the unique_ptr keeps ownership, so the returned
        // screen has to live until it is popped.
        system().push_modal_screen(screen.get());
        step();
        return screen;
    }

    farm_screens_test::PlainFarmScreen plain_;
    NoMoneyEvents events_;
};

}  // namespace

TEST_F(BuyRidgesScreenTest, ARidgeCostsItsPriceOrHalfWhenTheCheapChanceFires) {
    ridges(1, 2);
    struct Case {
        float bonus;
        int paid;
        int cheap_events;
    };
    // Without the bonus 100 becomes 75. With it half of 25 is 12.5, charged as 13, so 100 becomes
    // 87 and one cheap event is counted.
    const Case cases[] = {{0.0f, 25, 0}, {2.0f, 13, 1}};
    // Counts the pass and also names the ridge to buy: pass 1 takes the first for sale and leaves
    // 1 + 1 = 2 ridges on the farm, pass 2 takes the second and leaves 3.
    int n = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bonus);
        game_->bonuses()->percent_chance_buy_items_cheap = c.bonus;
        game_->set_money(100);
        events_.cheap = 0;
        std::shared_ptr<sun_vale::RidgesShopItem> entry;
        auto screen = open(entry);
        screen->on_cursor_move(for_sale_point(n).x, for_sale_point(n).y);
        screen->on_click();
        step(2);
        EXPECT_EQ(game_->money(), 100 - c.paid);
        EXPECT_EQ(events_.cheap, c.cheap_events);
        EXPECT_EQ(farm().ridges().size(), static_cast<std::size_t>(1 + n)) << "the ridge is installed";
        EXPECT_EQ(system().top_screen(), &plain_);
        ++n;
    }
}

TEST_F(BuyRidgesScreenTest, OneClickOverOverlappingRidgesBuysOneRidgeAndPopsOnce) {
    ridges(1, 2);
    // The second ridge for sale lies on the first.
    location_ridge("not_installed", 2, "100; 400");
    // Enough for both ridges (2 × 25 = 50), so a second purchase could not be stopped by the money
    // test.
    game_->set_money(100);
    std::shared_ptr<sun_vale::RidgesShopItem> entry;
    auto screen = open(entry);
    screen->on_cursor_move(for_sale_point(1).x, for_sale_point(1).y);
    screen->on_click();
    // Arrives before any step, while the first click's pop has not yet shown on the stack.
    screen->on_click();
    step(2);
    EXPECT_EQ(game_->money(), 75) << "paid once";
    EXPECT_EQ(farm().not_installed_ridges().size(), 1u);
    EXPECT_EQ(system().top_screen(), &plain_) << "the screen beneath stays";
    // A second pop would have taken the plain screen as well and left the stack empty.
    EXPECT_EQ(system().stack().size(), 1u);
}

TEST_F(BuyRidgesScreenTest, ShortMoneyOrEscapeBuysNothing) {
    ridges(1, 1);
    // One short of the price of 25.
    game_->set_money(24);
    std::shared_ptr<sun_vale::RidgesShopItem> entry;
    auto screen = open(entry);
    screen->on_cursor_move(for_sale_point(1).x, for_sale_point(1).y);
    screen->on_click();
    step(2);
    EXPECT_EQ(events_.refusals, 1);
    EXPECT_EQ(system().top_screen(), screen.get()) << "still open";
    screen->on_cursor_move(5, 5);
    screen->on_click();
    EXPECT_EQ(events_.refusals, 1) << "a click on no ridge for sale does nothing";

    // With the money no longer short, the unchanged 100 below shows that Escape itself buys
    // nothing.
    game_->set_money(100);
    screen->on_escape();
    step(2);
    EXPECT_EQ(system().top_screen(), &plain_);
    EXPECT_EQ(game_->money(), 100);
    EXPECT_EQ(farm().not_installed_ridges().size(), 1u);
}

TEST_F(BuyRidgesScreenTest, RidgesForSaleDrawFaintExceptTheOneUnderTheCursor) {
    ridges(1, 2);
    std::shared_ptr<sun_vale::RidgesShopItem> entry;
    auto screen = open(entry);
    screen->on_cursor_move(for_sale_point(2).x, for_sale_point(2).y);
    ASSERT_FALSE(entry->nodes()[1]->highlighted());
    ASSERT_TRUE(entry->nodes()[2]->highlighted());
    Brio::MemoryImage canvas(nullptr);
    canvas.Create(400, 500);
    {
        Brio::Graphics g(&canvas);
        screen->draw(g);
    }
    // The faint look: the ridge drawn alone in white at alpha 217.
    Brio::MemoryImage faint(nullptr);
    faint.Create(400, 500);
    sun_vale::Ridge& first_for_sale = *farm().not_installed_ridges().front();
    first_for_sale.set_color(Brio::Color(255, 255, 255, 217));
    {
        Brio::Graphics g(&faint);
        first_for_sale.draw(g);
    }
    // Back to opaque white, so that the last check of this test compares against a known colour.
    first_for_sale.set_color(Brio::Color(255, 255, 255, 255));
    const auto pixel = [](Brio::MemoryImage& image, const sun_vale::Ridge::Point& p) {
        // Pixels lie row by row, 400 to a row: the point (100, 2) is at 2 * 400 + 100 = 900. The
        // top byte is the alpha, hence the shifts by 24 below.
        return image.GetBits()[p.y * 400 + p.x];
    };
    EXPECT_EQ(pixel(canvas, for_sale_point(2)) >> 24, 255u) << "the ridge under the cursor as it is";
    EXPECT_EQ(pixel(canvas, for_sale_point(1)), pixel(faint, for_sale_point(1)));
    EXPECT_LT(pixel(canvas, for_sale_point(1)) >> 24, 255u);
    EXPECT_EQ(pixel(canvas, owned_point(1)) >> 24, 0u) << "owned ridges are not the screen's";
    screen->draw(*std::make_unique<Brio::Graphics>(&faint));
    EXPECT_EQ(first_for_sale.color(), Brio::Color(255, 255, 255, 255)) << "the colour is restored";
}
