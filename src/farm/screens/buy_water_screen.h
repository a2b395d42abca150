// The modal screen for buying water ("root/controls/buy_water"): one water per press of its buy
// button at the unit price, while the money lasts and the water storage has room; its close
// button runs the completion callback and closes the screen.
#pragma once

#include <functional>

#include "farm/hud/sv_string_button.h"
#include "farm/screens/sv_basic_screen.h"

namespace sun_vale {

class Game;

class BuyWaterScreen : public SVBasicScreen {
public:
    BuyWaterScreen(quill::kestrel::ScreenSystem& system, Game& game, std::function<void()> done);
    ~BuyWaterScreen() override;

    // True when a water was bought.
    bool buy_one();
    void close();
    void on_escape() override { close(); }

    SVStringButton& buy_button() { return buy_button_; }
    SVStringButton& close_button() { return close_button_; }

private:
    Game* game_;
    std::function<void()> done_;
    SVStringButton buy_button_;
    SVStringButton close_button_;
    bool closed_ = false;
};

}  // namespace sun_vale
