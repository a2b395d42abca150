// The modal screen for one global shop item: its picture between two frames, its name, its
// description with the bonuses filled in and its price. Buying takes every price from its
// location's money and closes; without the money the price blinks red instead. A bought item
// shows only OK; outside the adventure mode buying is off and a hint says why.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>

#include "farm/base/sv_resource_manager.h"
#include "farm/hud/blink_control.h"
#include "farm/hud/screen_back_ground_control.h"
#include "farm/hud/static_text_spot_prop_farm.h"
#include "farm/hud/sv_static_text_markup.h"
#include "farm/hud/sv_string_button.h"
#include "farm/screens/sv_basic_screen.h"
#include "framework/graphics/color.h"
#include "kestrel/gui/controls/basic_static.h"

namespace sun_vale {

class Game;
class GuiHost;
class GlobalShopItem;

class GlobalShopBuyItemScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "global_shop_buy_item_screen";
    static constexpr char kPath[] = "root/screens/global_shop_buy_item_screen";

    GlobalShopBuyItemScreen(GuiHost& session, const boost::shared_ptr<GlobalShopItem>& item);
    ~GlobalShopBuyItemScreen() override;

    // Buys and leaves when the money covers every price; else the price blinks again. An item
    // already bought (a second press before the screen went) is never charged again.
    void on_buy_clicked();
    void on_cancel_clicked() { leave(); }
    void on_ok_clicked() { leave(); }
    // The game's money display moves here.
    void on_focus_gained() override;
    // The price red while the blinker warns.
    void calculate(float seconds) override;

    SVStringButton& buy_button() { return *buy_button_; }
    SVStringButton& cancel_button() { return *cancel_button_; }
    SVStringButton& ok_button() { return *ok_button_; }
    SVStaticTextMarkup& price_text() { return price_text_; }
    StaticTextSpotPropFarm& description() { return *description_; }
    StaticTextSpotPropFarm& title_text() { return *title_text_; }
    BlinkControl& blinker() { return blink_; }
    const boost::shared_ptr<GlobalShopItem>& item() const { return item_; }
    // Null in the adventure mode.
    SVStaticTextMarkup* adventure_hint() const { return adventure_hint_.get(); }
    // The buy button took the look of an item the player cannot pay for.
    bool no_money_look() const { return no_money_look_; }
    const Brio::Color& normal_price_color() const { return normal_price_color_; }

private:
    // Pops this screen only: never one pushed over it, never twice.
    void leave();

    GuiHost* session_;
    Game* game_;
    ScreenBackGroundControl background_;
    std::shared_ptr<SVStringButton> buy_button_;
    std::shared_ptr<SVStringButton> cancel_button_;
    std::shared_ptr<SVStringButton> ok_button_;
    quill::kestrel::StaticImage title_image_;
    std::unique_ptr<StaticTextSpotPropFarm> title_text_;
    boost::shared_ptr<GlobalShopItem> item_;
    quill::kestrel::StaticImage back_frame_;
    quill::kestrel::StaticImage item_picture_;
    quill::kestrel::StaticImage front_frame_;
    BlinkControl blink_;
    Brio::Color normal_price_color_;
    SVStaticTextMarkup price_text_;
    std::unique_ptr<StaticTextSpotPropFarm> description_;
    std::shared_ptr<SVStaticTextMarkup> adventure_hint_;
    ImageHandle images_[4];
    bool no_money_look_ = false;
};

}  // namespace sun_vale
