// The global shop screen.
#include "farm/screens/travel/global_shop_screen.h"

#include "farm/hud/gui_host.h"
#include "farm/rules/game.h"
#include "farm/screens/farm_screen_system.h"
#include "farm/screens/travel/global_shop_buy_item_screen.h"
#include "farm/towns/global_shop_items_manager.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

namespace {

// Lays out the global shop from property paths under one root and routes its two kinds of click.
// OK pops the screen itself, while an item click builds a buy screen that this screen owns and
// pushes as a modal. When focus returns, the buy screen is destroyed, the item buttons are rebuilt
// and the game's money display is attached here again.
std::string shop_path(const char* part) { return std::string(GlobalShopScreen::kPath) + part; }

}  // namespace

GlobalShopScreen::GlobalShopScreen(GuiHost& session)
    : SVBasicScreen(*session.screen_system(), kPath, kName),
      session_(&session),
      game_(session.game()),
      background_(&control(), kPath),
      ok_button_(std::make_shared<SVStringButton>(&control(), shop_path("/ok"),
                                                  quill::kestrel::kCommonPropertyManagerId,
                                                  std::string("root/button/ok/@label"))),
      title_image_(&control(), shop_path("/back_title"), quill::kestrel::kLangPropertyManagerId) {
    title_text_ = std::make_unique<StaticTextSpotPropFarm>(&title_image_, shop_path("/title_text"),
                                                           "root/titles/@global_shop_screen");
    item_buttons_ =
        std::make_unique<GlobalShopItemsButtonsControl>(shop_path("/global_shop_items_buttons_control"), *game_);
    ok_button_->set_click_handler([this] { on_ok_clicked(); });
    control().set_dimensions(session.app_size());
    title_ = common_image("data/game/window_title");
    title_image_.set_image(title_.get());
    background_.add_child(item_buttons_.get());
    item_buttons_->set_item_click_handler(
        [this](const boost::shared_ptr<GlobalShopItem>& item) { on_item_clicked(item); });
}

GlobalShopScreen::~GlobalShopScreen() {
    // The item grid hangs from the background and the title text from the title image, so both are
    // destroyed while those parents still exist.
    buy_item_screen_.reset();
    item_buttons_.reset();
    title_text_.reset();
}

void GlobalShopScreen::on_ok_clicked() { pop_self(*this); }

void GlobalShopScreen::on_item_clicked(const boost::shared_ptr<GlobalShopItem>& item) {
    if (!item) return;
    // Reset before make_unique: a plain assignment would build the new screen while the old one
    // was still alive.
    buy_item_screen_.reset();
    buy_item_screen_ = std::make_unique<GlobalShopBuyItemScreen>(*session_, item);
    screen_system().push_modal_screen(buy_item_screen_.get());
}

void GlobalShopScreen::on_focus_gained() {
    buy_item_screen_.reset();
    item_buttons_->rebuild_buttons();
    item_buttons_->follow_pointer(screen_system().input());
    // The display comes from the game as a raw pointer and may be null; the shop is then shown
    // without it.
    if (quill::kestrel::Control* money = game_->global_money_holder()) control().add_child(money);
}

}  // namespace sun_vale
