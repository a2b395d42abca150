// The info popup over a button of the farm shop's items panel: the entry's picture, title, price
// and description with a buy button; short of money the price blinks red instead.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "farm/base/sv_resource_manager.h"
#include "farm/hud/blink_control.h"
#include "farm/hud/screen_back_ground_control.h"
#include "farm/hud/static_text_spot_prop_farm.h"
#include "framework/graphics/color.h"
#include "kestrel/gui/controls/basic_static.h"
#include "kestrel/gui/controls/control.h"

namespace quill::kestrel {
class ControlPropertyHolder;
}

namespace sun_vale {

class Game;
class SVStringButton;
class ShopControl;
class ShopItem;

class ShopItemInfoControl : public quill::kestrel::Control {
public:
    static constexpr char kPath[] = "root/shop/shop_items_control/item_info_control";

    // Built without a parent; the panel's button attaches it to the shop control while hovered.
    ShopItemInfoControl(Game& game, ShopControl& shop_control);
    ~ShopItemInfoControl() override;

    bool is_solid() const override { return true; }
    // Position and select-press events: those over the popup are its own.
    quill::kestrel::VotingResult consumes_event(const quill::kestrel::events::Event& event) override;
    quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override;
    void on_update(float seconds) override;
    // On the shop control: its info-shown flag, and a fresh layout at the next update.
    void on_attached() override;
    // The entry's kind counts as viewed, unless a purchase cleared the entry first.
    void on_detached() override;

    void set_entry(const std::shared_ptr<ShopItem>& entry) { entry_ = entry; }
    const std::shared_ptr<ShopItem>& entry() const { return entry_; }
    void set_after_buy_handler(std::function<void()> handler) { after_buy_ = std::move(handler); }
    // Short of money: the no-money event at the buy button's centre and the price blinks.
    // Otherwise the entry is bought, the entry cleared, the after-buy handler run and the popup
    // closed.
    void buy_entry();

    SVStringButton& buy_button() const { return *buy_button_; }
    StaticTextSpotPropFarm& title_text() { return title_text_; }
    StaticTextSpotPropFarm& price_text() { return price_text_; }
    StaticTextSpotPropFarm& description_text() { return description_text_; }
    quill::kestrel::StaticImage& picture() { return picture_; }
    BlinkControl& money_blinker() { return money_blinker_; }
    // The skin path the current buy button was built from.
    const std::string& buy_button_path() const { return buy_button_path_; }
    const std::string& buy_button_label() const { return buy_button_label_; }

private:
    void build_buy_button(const std::string& path, const std::string& label_key);

    ShopControl* shop_control_;
    ScreenBackGroundControl background_;
    ScreenBackGroundControl inner_background_;
    std::unique_ptr<quill::kestrel::ControlPropertyHolder> layout_;
    quill::kestrel::StaticImage title_back_;
    ImageHandle title_image_;
    StaticTextSpotPropFarm title_text_;
    std::shared_ptr<ShopItem> entry_;
    StaticTextSpotPropFarm price_text_;
    StaticTextSpotPropFarm description_text_;
    Game* game_;
    std::function<void()> after_buy_;
    std::shared_ptr<SVStringButton> buy_button_;
    std::string buy_button_path_;
    std::string buy_button_label_;
    quill::kestrel::StaticImage picture_;
    BlinkControl money_blinker_;
    Brio::Color price_colour_;
    ShopItem* shown_entry_ = nullptr;
    std::int32_t button_money_ = -1;
    bool button_upgrade_ = false;
};

}  // namespace sun_vale
