// The shop control: entries listed by key, hover hand-over, the click's order of questions and
// the popup's money test.
#include "farm/hud/shop_control.h"

#include <gtest/gtest.h>

#include "farm/rules/game.h"
#include "farm/shop/shop_item_registry.h"
#include "farm/shop/storage_fixtures.h"
#include "framework/graphics/memory_image.h"

namespace {

// An entry over a rectangle that logs its hooks.
class LoggingShopEntry : public sun_vale::ShopItem {
public:
    LoggingShopEntry(std::vector<std::string>* log, int left, bool takes_click = false)
        : log_(log), left_(left), takes_click_(takes_click) {}

    std::int32_t draw_priority() override { return 0; }
    void draw(Brio::Graphics&) override {}
    void buy() override { log_->push_back("buy"); }
    const std::u16string& name() const override { return text_; }
    std::int32_t price() const override { return 50; }
    Brio::Image* image() override { return &picture_; }
    const std::u16string& description() const override { return text_; }
    bool is_blocked() override { return false; }
    std::string key() override { return "entry"; }
    bool contains(const Point& p) override { return p.x >= left_ && p.x < left_ + 10; }
    bool on_click(sun_vale::ShopControl*) override { return takes_click_; }
    std::shared_ptr<ShopItem> clone() const override {
        return std::make_shared<LoggingShopEntry>(log_, left_, takes_click_);
    }
    std::int32_t cursor() override { return 7; }
    void on_hover_begin() override { log_->push_back("begin " + std::to_string(left_)); }
    void on_hover_end() override { log_->push_back("end " + std::to_string(left_)); }

private:
    std::vector<std::string>* log_;
    int left_;
    bool takes_click_;
    std::u16string text_;
    Brio::MemoryImage picture_;
};

using ShopControlTest = storage_test::StorageTest;

}  // namespace

TEST_F(ShopControlTest, EntriesHoverClickAndBuyOnlyWithTheMoney) {
    std::vector<std::string> log;
    game_->shop_items().register_shop_item("a", std::make_shared<LoggingShopEntry>(&log, 0));
    game_->shop_items().register_shop_item("b", std::make_shared<LoggingShopEntry>(&log, 20, true));
    set("root/locations/location_1/farm/shop/buy", "items", "a; nothing; b; well");
    sun_vale::ShopControl shop(nullptr, *game_);
    ASSERT_EQ(shop.entries().size(), 2u) << "unknown keys and a well without a level for sale are left out";
    EXPECT_FALSE(shop.ridges_entry()) << "no \"ridge\" entry in the list";

    shop.move_cursor({5, 0});
    EXPECT_EQ(shop.cursor_kind(), 7);
    shop.move_cursor({25, 0});
    shop.move_cursor({50, 0});
    EXPECT_EQ(shop.cursor_kind(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"begin 0", "end 0", "begin 20", "end 20"}));

    log.clear();
    shop.click({25, 0});
    EXPECT_FALSE(shop.popup_entry()) << "the entry took the click";
    shop.click({5, 0});
    ASSERT_TRUE(shop.popup_entry());
    game_->set_money(49);
    EXPECT_FALSE(shop.buy_from_popup());
    shop.click({5, 0});
    game_->set_money(50);
    EXPECT_TRUE(shop.buy_from_popup());
    EXPECT_EQ(log, std::vector<std::string>{"buy"});
}

TEST_F(ShopControlTest, TheDayWaitsOnItsConditionsOnlyInTheAdventureAndRunsTheMatchingActions) {
    set("root/common/start_day/conditions", "conditions", "have_marks");
    set("root/common/start_day/conditions/have_marks", "marks", "ready");
    set("root/common/start_day/can_start_day_actions", "actions", "set_mark");
    set("root/common/start_day/can_start_day_actions/set_mark", "name", "went");
    set("root/common/start_day/cant_start_day_actions", "actions", "set_mark");
    set("root/common/start_day/cant_start_day_actions/set_mark", "name", "held");
    {
        sun_vale::ShopControl shop(nullptr, *game_);
        EXPECT_TRUE(shop.can_start_day()) << "outside the adventure the conditions are not read";
    }
    game_ = std::make_unique<sun_vale::Game>("adventure");
    game_->set_user(user_);
    game_->set_location(kLocation);
    sun_vale::ShopControl shop(nullptr, *game_);
    EXPECT_FALSE(shop.can_start_day());
    shop.run_start_day_actions();
    EXPECT_TRUE(game_->has_mark("held"));
    EXPECT_FALSE(game_->has_mark("went"));
    game_->set_mark("ready");
    EXPECT_TRUE(shop.can_start_day());
    shop.run_start_day_actions();
    EXPECT_TRUE(game_->has_mark("went"));
}

TEST_F(ShopControlTest, EqualKeysDrawTheRidgesWithTheirPlantsBeforeTheEntriesInListOrder) {
    std::vector<std::string> log;
    game_->shop_items().register_shop_item("a", std::make_shared<LoggingShopEntry>(&log, 0));
    game_->shop_items().register_shop_item("b", std::make_shared<LoggingShopEntry>(&log, 20));
    set("root/locations/location_1/farm/shop/buy", "items", "b; a");
    sun_vale::ShopControl shop(nullptr, *game_);
    shop.on_update(0.0f);
    const sun_vale::Farm::RidgeList& ridges = farm().ridges();
    std::vector<sun_vale::VisualObject*> expected;
    for (const sun_vale::Farm::RidgePtr& ridge : ridges)
        if (ridge->draw_key() == 0) expected.push_back(ridge.get());
    expected.push_back(shop.entries()[0].get());
    expected.push_back(shop.entries()[1].get());
    std::vector<sun_vale::VisualObject*> zero_keys;
    for (sun_vale::VisualObject* object : shop.visual_objects())
        if (object->draw_key() == 0) zero_keys.push_back(object);
    EXPECT_EQ(zero_keys, expected);
}
