// The global shop, a modal screen over the global map: the grid of the player's global shop items
// with a title and an OK button. An item click opens its buy screen above; when that closes, the
// grid is rebuilt so bought items and the money left show at once.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>

#include "farm/base/sv_resource_manager.h"
#include "farm/hud/global_shop_items_buttons_control.h"
#include "farm/hud/screen_back_ground_control.h"
#include "farm/hud/static_text_spot_prop_farm.h"
#include "farm/hud/sv_string_button.h"
#include "farm/screens/sv_basic_screen.h"
#include "kestrel/gui/controls/basic_static.h"

namespace sun_vale {

class Game;
class GuiHost;
class GlobalShopBuyItemScreen;
class GlobalShopItem;

class GlobalShopScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "global_shop_screen";
    static constexpr char kPath[] = "root/screens/global_shop_screen";

    explicit GlobalShopScreen(GuiHost& session);
    ~GlobalShopScreen() override;

    // Leaves the shop; a screen queued over it is never popped in its place.
    void on_ok_clicked();
    // The item's buy screen, replacing (and deleting) the one made before.
    void on_item_clicked(const boost::shared_ptr<GlobalShopItem>& item);
    // Back from the buy screen or first shown: the buy screen goes, the grid is rebuilt and the
    // game's money display moves here.
    void on_focus_gained() override;

    GlobalShopItemsButtonsControl& item_buttons() { return *item_buttons_; }
    SVStringButton& ok_button() { return *ok_button_; }
    GlobalShopBuyItemScreen* buy_item_screen() const { return buy_item_screen_.get(); }

private:
    GuiHost* session_;
    Game* game_;
    ScreenBackGroundControl background_;
    std::shared_ptr<SVStringButton> ok_button_;
    quill::kestrel::StaticImage title_image_;
    std::unique_ptr<StaticTextSpotPropFarm> title_text_;
    std::unique_ptr<GlobalShopItemsButtonsControl> item_buttons_;
    std::unique_ptr<GlobalShopBuyItemScreen> buy_item_screen_;
    ImageHandle title_;
};

}  // namespace sun_vale
