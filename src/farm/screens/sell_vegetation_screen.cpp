// The sell-plant screen.
#include "farm/screens/sell_vegetation_screen.h"

#include <vector>

#include "farm/base/difficulty_table.h"
#include "farm/base/visuals/delimiter_int.h"
#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/hud/gui_host.h"
#include "farm/pests/skills.h"
#include "farm/plants/inventory.h"
#include "farm/plants/vegetation.h"
#include "farm/plants/vegetation_function.h"
#include "farm/rules/change_value_effect.h"
#include "farm/rules/game.h"
#include "farm/rules/game_events.h"
#include "farm/rules/game_views.h"
#include "farm/rules/user.h"
#include "farm/screens/farm_screen_system.h"
#include "farm/screens/upgrade_vegetation_screen.h"
#include "framework/host/image_host.h"
#include "framework/widgets/widget_manager.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/sound/sound_functions.h"

namespace sun_vale {

namespace {

// Runs the window opened on one planted ridge, where the player can sell the plant or upgrade it.
// The constructor fills the texts and works out the upgrade price once; upgrade() and
// buy_upgrade() later test and charge that stored number. An upgrade with one target is bought at
// once, while several targets lead through a choice screen whose handler comes back to
// buy_upgrade(). The purchase itself only raises upgrade_bought_, and calculate() closes the
// window when nothing lies over it. Selling is left to the opener's handler.
constexpr char kSellPath[] = "root/sell_vegetation_screen";

std::string sell_path(const char* part) { return std::string(kSellPath) + part; }

std::u16string sell_caption(const std::string& key) {
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    return skin ? skin->string_value(key) : std::u16string();
}

// Where the mouse is when the window is built, which becomes one end of the show and hide effect.
// If any link from host to widget manager is absent, a default point is used instead.
FromPointPushScreenEffect::Point cursor_point(GuiHost* host) {
    Brio::ImageHost* image_host = host ? host->image_host() : nullptr;
    Brio::WidgetManager* widgets = image_host ? image_host->GetWidgetManager() : nullptr;
    return widgets ? FromPointPushScreenEffect::Point(widgets->lastMouseX, widgets->lastMouseY)
                   : FromPointPushScreenEffect::Point();
}

}  // namespace

std::u16string farm_price_text(const std::string& key, std::int32_t price, const Game& game) {
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    if (!skin) return std::u16string();
    quill::kestrel::Skin::WideReplacements replacements;
    replacements.emplace(u"%price%", delimiter_int(price));
    // One coin is named on its own where the location's purse has a name for it.
    const std::string money = "root/" + game.current_location() + "/money/@";
    // The "one" text is looked up only for a price of exactly 1. A price of 1 in a location
    // without that entry, like a price of 2, takes the "text" entry.
    const bool one = price == 1 && skin->string_value_exists(money + "one");
    replacements.emplace(u"%money%", skin->string_value(money + (one ? "one" : "text")));
    return skin->string_value_or(key, replacements);
}

// The host must exist, as it is dereferenced at once, but the ridge and the game may be null: the
// plant and upgrade parts are then left out. background_ is declared before the images and texts
// that take it as parent, so it is already built when they receive its address.
SellVegetationScreen::SellVegetationScreen(GuiHost* host, Game* game, Ridge* ridge, std::int32_t sale_price)
    : SVBasicScreen(*host->screen_system(), kSellPath, "sell_vegetation_screen"),
      background_(&control(), kSellPath),
      host_(host),
      game_(game),
      ridge_(ridge),
      title_image_(&control(), sell_path("/back_title"), quill::kestrel::kLangPropertyManagerId),
      back_image_(&background_, sell_path("/back_image"), quill::kestrel::kLangPropertyManagerId),
      plant_image_(&background_, sell_path("/veg_image"), quill::kestrel::kLangPropertyManagerId),
      foreground_image_(&background_, sell_path("/foreground_image"), quill::kestrel::kLangPropertyManagerId),
      title_text_(&title_image_, sell_path("/title_text"), sell_path("/@header")),
      name_text_(&background_, sell_path("/veg_name"), ""),
      price_text_(&background_, sell_path("/price_text"), ""),
      upgrade_price_text_(&background_, sell_path("/price_upgrade_text"), ""),
      sell_button_(&control(), sell_path("/sell"), quill::kestrel::kCommonPropertyManagerId,
                   sell_caption("root/button/sell/@label")),
      cancel_button_(&control(), sell_path("/cancel"), quill::kestrel::kCommonPropertyManagerId,
                     sell_caption("root/button/cancel/@label")),
      sale_price_(sale_price),
      effect_(this, host->image_host(), cursor_point(host), FromPointPushScreenEffect::Point(0, 0), 0.25f),
      money_blink_(BlinkControl::kNotEnoughMoneyPath) {
    set_shade_alpha(0.0f);
    control().set_dimensions(host->app_size());
    // images_ holds the handles for as long as the window lives, because the controls are handed
    // bare pointers.
    images_[0] = common_image("data/game/window_title");
    images_[1] = common_image("data/game/buy_vegetation/f_buy_veg");
    images_[2] = common_image("data/game/buy_vegetation/b_buy_veg");
    title_image_.set_image(images_[0].get());
    foreground_image_.set_image(images_[1].get());
    back_image_.set_image(images_[2].get());
    sell_button_.set_click_handler([this] { sell(); });
    cancel_button_.set_click_handler([this] { close(true); });
    const boost::shared_ptr<Vegetation> plant = ridge ? ridge->vegetation() : boost::shared_ptr<Vegetation>();
    if (plant && game) {
        images_[3] = common_image("data/vegetations/" + plant->name());
        plant_image_.set_image(images_[3].get());
        name_text_.set_text_key("root/item_names/@" + plant->name());
        price_text_.set_text(farm_price_text("root/shop_screen_farm/sell_item_price/@text", sale_price_, *game));
    }
    // When this fails there is no upgrade button, upgrade_look_ stays empty and upgrade_price_
    // stays 0.
    if (plant && game && !plant->upgrade_targets().empty() && plant->can_buy_upgrade()) {
        const boost::shared_ptr<User> player = game->user();
        const float skill = player ? player->skills().skill_k("buy_goods") : 1.0f;
        const float difficulty = difficulty_table() ? difficulty_table()->buy_price_factor() : 1.0f;
        // Adding 0.5 before the cast rounds a price to the nearest coin. A base of 50 with skill
        // 0.75 and difficulty 1.0 gives 37.5, then 38.0, so 38; with difficulty 1.5 it gives
        // 56.25, then 56.75, so 56.
        upgrade_price_ =
            static_cast<std::int32_t>(difficulty * (static_cast<float>(plant->upgrade_price()) * skill) + 0.5f);
        upgrade_price_text_.set_text(
            farm_price_text("root/shop_screen_farm/upgrade_item_price/@text", upgrade_price_, *game));
        // This decides only the look. The button gets its click handler either way, and upgrade()
        // compares the money again at the click.
        const bool affordable = game->money() >= upgrade_price_;
        upgrade_look_ = sell_path(affordable ? "/upgrade" : "/upgrade_no_money");
        upgrade_button_ =
            std::make_shared<SVStringButton>(&control(), upgrade_look_, quill::kestrel::kCommonPropertyManagerId,
                                             sell_caption("root/button/upgrade/@label"));
        upgrade_button_->set_click_handler([this] { upgrade(); });
    } else {
        upgrade_price_text_.hide();
    }
    set_without_fade(true);
    // Taken before any blinking, so calculate() has the colour to go back to.
    normal_color_ = upgrade_price_text_.color();
    control().add_child(&money_blink_);
    // Hides a price that may have been filled in above; the cancel button, and the upgrade button
    // if there is one, stay.
    if (!plant || !plant->can_sell()) {
        price_text_.hide();
        sell_button_.hide();
    }
}

SellVegetationScreen::~SellVegetationScreen() { upgrade_button_.reset(); }

// Showing and hiding share one effect object that the window owns, so the direction has to be set
// on each request.
quill::kestrel::ScreenEffect* SellVegetationScreen::create_show_effect() {
    effect_.set_reverse(false);
    return &effect_;
}

quill::kestrel::ScreenEffect* SellVegetationScreen::create_hide_effect() {
    effect_.set_reverse(true);
    return &effect_;
}

// Neither the money nor the plant is touched here: without a handler the window just closes. The
// handler runs before the close is asked for.
void SellVegetationScreen::sell() {
    if (sell_handler_) sell_handler_();
    close(true);
}

boost::shared_ptr<Vegetation> SellVegetationScreen::plant() const {
    return ridge_ ? ridge_->vegetation() : boost::shared_ptr<Vegetation>();
}

void SellVegetationScreen::upgrade() {
    const boost::shared_ptr<Vegetation> plant = this->plant();
    if (!plant || !game_) return;
    const std::vector<std::string>& targets = plant->upgrade_targets();
    // Having exactly the price is enough. With 120 coins and a price of 120 the upgrade goes on;
    // with 119 control falls to the no-money part below.
    if (!targets.empty() && plant->can_buy_upgrade() && game_->money() >= upgrade_price_) {
        if (targets.size() == 1) {
            buy_upgrade(*plant, targets.front());
            return;
        }
        // The whole list is no plant type: the player picks one first, and pays for that one.
        game_->set_upgrade_vegetation(plant);
        // The choice screen receives only the host and the game, so the plant has to be set on the
        // game before it.
        auto choice = std::make_unique<UpgradeVegetationScreen>(host_, game_);
        choice->offer_cancel();
        // The captured pointer keeps the plant alive while the choice is open. The ridge must
        // still hold that same plant and a choice must have been made; otherwise nothing is
        // charged. The handler also uses this window, which therefore has to outlive the choice
        // screen.
        choice->set_choice_handler([this, plant] {
            std::string chosen;
            if (ridge_ && ridge_->vegetation() == plant && plant->take_pending_upgrade(chosen))
                buy_upgrade(*plant, chosen);
        });
        screen_system().push_owned_modal_screen(std::move(choice));
        return;
    }
    if (game_->money() < upgrade_price_) {
        if (upgrade_button_) game_->events().no_money_at(*game_, control_centre(*upgrade_button_));
        money_blink_.restart();
    }
}

// Needs a ridge: both callers have found a plant on it first. The plant object is kept and changed
// in place, so pointers to it stay valid.
void SellVegetationScreen::buy_upgrade(Vegetation& plant, const std::string& target) {
    // Asked again because the money may have changed while the choice screen was open.
    if (game_->money() < upgrade_price_) return;
    // The old amount has to be recorded before the charge. With 500 coins and a price of 120, the
    // effect gets 500 as previous and then 380 to show.
    game_->money_change_effect().set_previous(game_->money());
    game_->change_money(-upgrade_price_);
    game_->money_change_effect().show_change(game_->money(), true, ridge_->center_position());
    quill::kestrel::play_sound_by_name("data/sounds/vegetation_upgrade", false, false);
    // Read before init() applies the target, since the upgrade look needs the name the plant is
    // leaving.
    const std::string old_name = plant.name();
    plant.init(target, ridge_->farm() ? ridge_->farm()->location() : plant.location());
    plant.create_functions();
    plant.start_upgrade_look(old_name);
    // The plant has just been given another type in place, so the inventory found under its type
    // name is told to rebuild its keys.
    if (Farm* farm = ridge_->farm())
        if (Inventory* plants = farm->inventory_manager().inventory(plant.type_name())) plants->rekey();
    // A step of zero lets the new functions run once without any time passing for the plant.
    for (const auto& function : plant.function_list())
        if (function) function->update(0.0f);
    upgrade_bought_ = true;
}

void SellVegetationScreen::calculate(float seconds) {
    SVBasicScreen::calculate(seconds);
    // The purchase may have happened under the choice screen, so closing waits until this window
    // is on top and no effect runs. The flag is cleared first, so the close is requested once.
    if (upgrade_bought_ && is_top_screen(*this) && !is_effect_running()) {
        upgrade_bought_ = false;
        close(true);
    }
    raise_flying_texts(game_, control());
    // Set every frame, so the price returns to its normal colour by itself once the blinking ends.
    upgrade_price_text_.set_color(money_blink_.is_steady() ? normal_color_ : money_warning_color());
}

}  // namespace sun_vale
