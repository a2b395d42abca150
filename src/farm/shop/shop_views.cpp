// The shop entries' creator of GUI pieces.
#include "farm/shop/shop_views.h"

namespace sun_vale {

namespace {

ShopViews*& registered_shop_views() {
    static ShopViews* views = nullptr;
    return views;
}

}  // namespace

RidgePanel::~RidgePanel() = default;
NameTooltip::~NameTooltip() = default;
ShopViews::~ShopViews() = default;

std::shared_ptr<void> ShopViews::push_buy_ridges_screen(RidgesShopItem& /*entry*/) { return nullptr; }

ShopViews* shop_views() { return registered_shop_views(); }

void set_shop_views(ShopViews* views) { registered_shop_views() = views; }

}  // namespace sun_vale
