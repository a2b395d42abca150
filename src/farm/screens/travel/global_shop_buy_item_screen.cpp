// The global shop's buy-item screen.
#include "farm/screens/travel/global_shop_buy_item_screen.h"

#include "farm/base/game_config_values.h"
#include "farm/hud/global_shop_items_buttons_control.h"
#include "farm/hud/gui_host.h"
#include "farm/hud/screen_helpers.h"
#include "farm/rules/game.h"
#include "farm/rules/game_events.h"
#include "farm/screens/farm_screen_system.h"
#include "farm/towns/global_shop_items_manager.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

namespace {

// Lets the player buy one global shop item, or just look at it when it is already bought. The
// constructor settles the layout once from the item's state and the game mode: which buttons show,
// whether buying is enabled and which look the buy button has. A click on buy either closes the
// screen or starts the blinker, and calculate() turns the blinker's state into the price colour.
// Nothing is laid out again after a purchase, because the screen leaves at once.
std::string buy_path(const char* part) { return std::string(GlobalShopBuyItemScreen::kPath) + part; }

// Gives an empty handle without a resource manager; the picture controls then receive a null
// image.
ImageHandle buy_screen_image(const std::string& name) {
    if (!SVResourceManager::has_instance()) return ImageHandle();
    return SVResourceManager::instance().get_image("global_shop", name);
}

std::u16string buy_screen_text(const std::string& key, const quill::kestrel::Skin::WideReplacements& replacements) {
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    return skin ? skin->string_value_or(key, replacements) : std::u16string();
}

}  // namespace

// The item must not be null, as it is read straight away. Members are built in the order the
// header declares them, so background_ and title_image_ have to stay ahead of the controls that
// take them as parents.
GlobalShopBuyItemScreen::GlobalShopBuyItemScreen(GuiHost& session, const boost::shared_ptr<GlobalShopItem>& item)
    : SVBasicScreen(*session.screen_system(), kPath, kName),
      session_(&session),
      game_(session.game()),
      background_(&control(), kPath),
      title_image_(&control(), buy_path("/back_title"), quill::kestrel::kLangPropertyManagerId),
      item_(item),
      back_frame_(&background_, buy_path("/bg_image"), quill::kestrel::kLangPropertyManagerId),
      item_picture_(&background_, buy_path("/item_image"), quill::kestrel::kLangPropertyManagerId),
      front_frame_(&background_, buy_path("/fg_image"), quill::kestrel::kLangPropertyManagerId),
      blink_(BlinkControl::kNotEnoughMoneyPath),
      price_text_(&background_, buy_path("/price_text"), quill::kestrel::kLangPropertyManagerId) {
    const std::string common = quill::kestrel::kCommonPropertyManagerId;
    const bool bought = item_->is_bought();
    // Decided once, for this visit. An item not yet bought that can_buy() refuses gets the
    // "/buy_not_enjoy_money" look, yet this does not disable the button: a click still leads to
    // the warning in on_buy_clicked().
    no_money_look_ = !bought && !item_->can_buy();
    buy_button_ =
        std::make_shared<SVStringButton>(&control(), buy_path(no_money_look_ ? "/buy_not_enjoy_money" : "/buy"), common,
                                         std::string("root/button/buy/@label"));
    cancel_button_ = std::make_shared<SVStringButton>(&control(), buy_path("/cancel"), common,
                                                      std::string("root/button/cancel/@label"));
    ok_button_ =
        std::make_shared<SVStringButton>(&control(), buy_path("/ok"), common, std::string("root/button/ok/@label"));
    title_text_ = std::make_unique<StaticTextSpotPropFarm>(&title_image_, buy_path("/title_text"),
                                                           "root/titles/@global_shop_buy_item_screen");
    description_ = std::make_unique<StaticTextSpotPropFarm>(&background_, buy_path("/description"), "");
    control().add_child(&blink_);
    // Outside the adventure mode the buy button stays visible but disabled. The hint is made even
    // for a bought item, but attached just when there is something left to buy.
    if (game_->mode_name() != kAdventureMode) {
        buy_button_->set_enabled(false);
        adventure_hint_ = std::make_shared<SVStaticTextMarkup>(buy_path("/can_buy_only_adventure_mode_text"),
                                                               quill::kestrel::kLangPropertyManagerId);
        adventure_hint_->set_text(buy_screen_text("root/hint/can_buy_only_adventure_mode_text/@text", {}));
        if (!bought) control().add_child(adventure_hint_.get());
    }
    buy_button_->set_click_handler([this] { on_buy_clicked(); });
    cancel_button_->set_click_handler([this] { on_cancel_clicked(); });
    ok_button_->set_click_handler([this] { on_ok_clicked(); });
    control().set_dimensions(session.app_size());

    // The controls take bare pointers, so images_ holds the handles for as long as the screen
    // shows them.
    images_[0] = common_image("data/game/window_title");
    title_image_.set_image(images_[0].get());
    title_text_->set_text_key(item_->title_text_key());
    images_[1] = buy_screen_image("data/global_shop_items/interface/b_buy_item");
    back_frame_.set_image(images_[1].get());
    images_[2] = buy_screen_image(item_->image_name());
    item_picture_.set_image(images_[2].get());
    images_[3] = buy_screen_image("data/global_shop_items/interface/f_buy_item");
    front_frame_.set_image(images_[3].get());
    description_->set_text(global_shop_description_text(*item_));
    // What it costs, and under it what the player holds of those monies.
    price_text_.set_text(global_shop_price_text(*item_, *game_) + u"\n" + global_shop_purse_text(*item_, *game_));

    // The two sets exclude each other: an unbought item shows buy, cancel and the price, a bought
    // one shows OK alone.
    buy_button_->set_visible(!bought);
    cancel_button_->set_visible(!bought);
    ok_button_->set_visible(bought);
    price_text_.set_visible(!bought);
    // Remembered before any blinking, so that calculate() has the configured colour to go back to.
    normal_price_color_ = price_text_.markup().color();
}

GlobalShopBuyItemScreen::~GlobalShopBuyItemScreen() {
    // The hint and both texts go while the controls that hold them still exist, since members are
    // destroyed after this body.
    if (adventure_hint_) adventure_hint_->detach_from_parent();
    description_.reset();
    title_text_.reset();
}

void GlobalShopBuyItemScreen::on_buy_clicked() {
    if (item_->is_bought()) {
        leave();
        return;
    }
    // buy() does the charging and reports whether it went through. On failure the screen stays
    // open, the message appears at the centre of the button, and the blinker restarts, so repeated
    // clicks warn from the beginning each time.
    if (item_->buy()) {
        leave();
        return;
    }
    // Said where the player clicked, as the farm shop says it.
    if (game_) game_->events().no_money_at(*game_, control_centre(*buy_button_));
    blink_.restart();
}

void GlobalShopBuyItemScreen::leave() { pop_self(*this); }

void GlobalShopBuyItemScreen::on_focus_gained() {
    // The same money display is shared with the map, which takes it back in its own
    // on_focus_gained().
    if (quill::kestrel::Control* money = game_->global_money_holder()) control().add_child(money);
}

void GlobalShopBuyItemScreen::calculate(float seconds) {
    SVBasicScreen::calculate(seconds);
    // Comes before the check below, so that flying texts are handled for bought items too.
    raise_flying_texts(game_, control());
    if (item_->is_bought()) return;
    // Set at every step: the warning colour while the blinker is not steady, and the remembered
    // colour as soon as it is, so no separate reset is needed when the blinking ends.
    price_text_.set_color(blink_.is_steady() ? normal_price_color_ : money_warning_color());
}

}  // namespace sun_vale
