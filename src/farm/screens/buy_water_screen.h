// The modal screen for buying water ("root/controls/buy_water"): one unit per press of its buy
// button, or as much as the money and the water storage's room allow with buy-all, which closes
// the screen. The unit price, the stored amount and the capacity are shown; a press without the
// money blinks the price red. A full storage closes the screen at its next refresh.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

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

class Game;

class BuyWaterScreen : public SVBasicScreen {
public:
    // `done` runs once when the screen closes (may be empty).
    BuyWaterScreen(quill::kestrel::ScreenSystem& system, Game& game, std::function<void()> done);
    ~BuyWaterScreen() override;

    // The unit price after the player's buying skill; never below 1.
    std::int32_t water_price() const;
    // One unit when the money covers it; else the no-money event and the blinking price. A full
    // storage takes nothing. True when a unit was bought.
    bool buy_one();
    // As many units as both the money and the free room allow, then the screen closes.
    std::int32_t buy_all();
    void close();

    void on_focus_gained() override;
    void calculate(float seconds) override;
    quill::kestrel::ScreenEffect* create_show_effect() override;
    quill::kestrel::ScreenEffect* create_hide_effect() override;

    SVStringButton& buy_button() { return *buy_button_; }
    SVStringButton& buy_all_button() { return *buy_all_button_; }
    SVStringButton& exit_button() { return *exit_button_; }
    StaticTextSpotPropFarm& price_text() { return *price_text_; }
    StaticTextSpotPropFarm& water_text() { return *water_text_; }
    const Brio::Color& price_color() const { return price_color_; }
    // The buy button took the no-money layout.
    bool no_money_look() const { return no_money_look_; }
    bool closed() const { return closed_; }

private:
    void refresh_buttons();
    void refresh_texts();
    // The cheap-purchase perk halves the cost now and then.
    float maybe_cheap(float cost);
    void charge(float cost, const quill::math::Point2<int>& at);
    std::int32_t stored_water() const;
    bool storage_full() const;

    ScreenBackGroundControl background_;
    quill::kestrel::StaticImage title_image_;
    std::shared_ptr<StaticTextSpotPropFarm> header_text_;
    Game* game_;
    std::function<void()> done_;
    bool refresh_ = false;
    std::shared_ptr<SVStringButton> buy_button_;
    std::shared_ptr<SVStringButton> buy_all_button_;
    std::shared_ptr<SVStringButton> exit_button_;
    std::shared_ptr<StaticTextSpotPropFarm> description_text_;
    std::shared_ptr<StaticTextSpotPropFarm> water_text_;
    std::shared_ptr<StaticTextSpotPropFarm> price_text_;
    FromPointPushScreenEffect effect_;
    BlinkControl blink_;
    Brio::Color price_color_;
    ImageHandle title_;
    bool no_money_look_ = false;
    bool closed_ = false;
};

}  // namespace sun_vale
