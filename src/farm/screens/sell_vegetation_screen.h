// The farm shop's window for a planted ridge: sell the plant, or buy its upgrade at the price
// left of it (the more the plant has grown towards it, the less). The sale needs the opener's
// handler; the upgrade is charged and applied here, after the choice of the target when the
// plant has several, and a refused one blinks its price red.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "farm/base/sv_resource_manager.h"
#include "farm/hud/blink_control.h"
#include "farm/hud/screen_back_ground_control.h"
#include "farm/hud/static_text_spot_prop_farm.h"
#include "farm/hud/sv_string_button.h"
#include "farm/screens/from_point_push_screen_effect.h"
#include "farm/screens/sv_basic_screen.h"
#include "framework/graphics/color.h"
#include "kestrel/gui/controls/basic_static.h"

namespace sun_vale {

class GuiHost;
class Game;
class Ridge;
class Vegetation;

class SellVegetationScreen : public SVBasicScreen {
public:
    SellVegetationScreen(GuiHost* host, Game* game, Ridge* ridge, std::int32_t sale_price);
    ~SellVegetationScreen() override;

    void set_sell_handler(std::function<void()> handler) { sell_handler_ = std::move(handler); }
    // The opener's handler, then the screen shrinks away.
    void sell();
    // Charges the upgrade and turns the plant into it, or first opens the choice of its targets
    // (paid once one is chosen); without the money, the no-money event and the blinking price.
    void upgrade();

    void calculate(float seconds) override;
    void on_escape() override { close(true); }
    // Enter does not close the window.
    void on_enter() override {}
    quill::kestrel::ScreenEffect* create_show_effect() override;
    quill::kestrel::ScreenEffect* create_hide_effect() override;

    std::int32_t upgrade_price() const { return upgrade_price_; }
    std::int32_t sale_price() const { return sale_price_; }
    // The plant on the window's ridge; none once it is gone.
    boost::shared_ptr<Vegetation> plant() const;
    SVStringButton& sell_button() { return sell_button_; }
    SVStringButton* upgrade_button() const { return upgrade_button_.get(); }
    // The node of the upgrade button's look ("upgrade" or "upgrade_no_money"); empty without one.
    const std::string& upgrade_look() const { return upgrade_look_; }
    StaticTextSpotPropFarm& price_text() { return price_text_; }
    StaticTextSpotPropFarm& upgrade_price_text() { return upgrade_price_text_; }
    BlinkControl& money_blink() { return money_blink_; }
    const Brio::Color& normal_color() const { return normal_color_; }

private:
    // Pays the price, turns the plant into the target in its bed and lets the window go.
    void buy_upgrade(Vegetation& plant, const std::string& target);

    ScreenBackGroundControl background_;
    GuiHost* host_;
    Game* game_;
    Ridge* ridge_;
    quill::kestrel::StaticImage title_image_;
    quill::kestrel::StaticImage back_image_;
    quill::kestrel::StaticImage plant_image_;
    quill::kestrel::StaticImage foreground_image_;
    StaticTextSpotPropFarm title_text_;
    StaticTextSpotPropFarm name_text_;
    StaticTextSpotPropFarm price_text_;
    StaticTextSpotPropFarm upgrade_price_text_;
    SVStringButton sell_button_;
    std::shared_ptr<SVStringButton> upgrade_button_;
    std::string upgrade_look_;
    SVStringButton cancel_button_;
    std::int32_t sale_price_;
    std::int32_t upgrade_price_ = 0;
    FromPointPushScreenEffect effect_;
    std::function<void()> sell_handler_;
    BlinkControl money_blink_;
    Brio::Color normal_color_;
    ImageHandle images_[4];
    // Bought through the choice screen over this one: the window leaves once it is on top again.
    bool upgrade_bought_ = false;
};

// The skin text of the key with "%price%" the price grouped by thousands and "%money%" the money
// mark-up of the game's current location.
std::u16string farm_price_text(const std::string& key, std::int32_t price, const Game& game);

}  // namespace sun_vale
