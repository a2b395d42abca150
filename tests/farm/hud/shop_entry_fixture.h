// A shop entry over a strip of the field that logs its hooks, for the shop control and its panel.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "farm/shop/shop_item.h"
#include "framework/graphics/memory_image.h"

namespace shop_hud_test {

// Each log line is the hook's word and the entry's left edge, as in "buy 20", so entries that
// share a log need different left edges to be told apart.
class LoggingShopEntry : public sun_vale::ShopItem {
public:
    // The entry covers x in [left, left + width); its picture is picture_width x picture_height.
    LoggingShopEntry(std::vector<std::string>* log, int left, std::string kind = "entry", int price = 50,
                     int width = 10)
        : log_(log), left_(left), width_(width), kind_(std::move(kind)), price_(price) {
        // The picture is always made; with_picture decides whether image() hands it out.
        picture_.Create(20, 10);
    }

    std::int32_t draw_priority() override { return 0; }
    void draw(Brio::Graphics&) override {}
    // Logs the purchase and may take the entry off sale. It leaves the game's money alone, so
    // tests set the money they need.
    void buy() override {
        log_->push_back("buy " + std::to_string(left_));
        if (sold_out_after_buy) for_sale = false;
    }
    const std::u16string& name() const override { return title_; }
    std::int32_t price() const override { return price_; }
    bool can_buy() override { return for_sale; }
    Brio::Image* image() override { return with_picture ? &picture_ : nullptr; }
    const std::u16string& description() const override { return text_; }
    bool is_blocked() override { return false; }
    bool is_upgrade() override { return upgrade; }
    std::string key() override { return kind_; }
    // The right edge is excluded: with left 0 and width 10, x = 9 is inside and 10 is not. The y
    // is ignored.
    bool contains(const Point& p) override { return p.x >= left_ && p.x < left_ + width_; }
    bool on_click(sun_vale::ShopControl*) override { return takes_click; }
    // The copy writes to the same log. The flags are not constructor arguments, so each is carried
    // over by hand, and a new flag has to be added here too or clones will lose it.
    std::shared_ptr<ShopItem> clone() const override {
        auto copy = std::make_shared<LoggingShopEntry>(log_, left_, kind_, price_, width_);
        copy->takes_click = takes_click;
        copy->with_picture = with_picture;
        copy->upgrade = upgrade;
        copy->for_sale = for_sale;
        copy->sold_out_after_buy = sold_out_after_buy;
        return copy;
    }
    std::int32_t cursor() override { return 7; }
    void on_hover_begin() override { log_->push_back("begin " + std::to_string(left_)); }
    void on_hover_end() override { log_->push_back("end " + std::to_string(left_)); }

    bool takes_click = false;
    bool with_picture = true;
    bool upgrade = false;
    bool for_sale = true;
    bool sold_out_after_buy = false;

private:
    // Not owned: the test's vector must outlive any call to a hook that logs.
    std::vector<std::string>* log_;
    int left_;
    int width_;
    std::string kind_;
    int price_;
    std::u16string title_ = u"Entry";
    std::u16string text_ = u"About the entry";
    Brio::MemoryImage picture_;
};

}  // namespace shop_hud_test
