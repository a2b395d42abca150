// What the shop's entries show, as the farm's GUI makes it: the ridges entry's fading panels
// with their text button, its name tooltip and the sell-or-upgrade screen.
#pragma once

#include "farm/shop/shop_views.h"

namespace sun_vale {

class SVShopViews : public ShopViews {
public:
    // Registers itself for its lifetime.
    SVShopViews();
    ~SVShopViews() override;

    std::shared_ptr<RidgePanel> make_ridge_panel(quill::kestrel::Control& shop_control) override;
    std::shared_ptr<NameTooltip> make_name_tooltip(const std::string& text_key) override;
    // Nothing without the application's screen system.
    std::shared_ptr<void> push_sell_vegetation_screen(Game& game, Ridge& ridge, std::int32_t value,
                                                      std::function<void()> on_sell) override;
    std::shared_ptr<void> push_buy_ridges_screen(RidgesShopItem& entry) override;
};

}  // namespace sun_vale
