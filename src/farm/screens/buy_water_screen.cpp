// The buy-water screen.
#include "farm/screens/buy_water_screen.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>

#include "farm/field/farm.h"
#include "farm/hud/gui_host.h"
#include "farm/plants/water.h"
#include "farm/rules/change_value_effect.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "farm/rules/game_events.h"
#include "farm/screens/sell_vegetation_screen.h"
#include "farm/shop/water_storage_obj.h"
#include "framework/host/image_host.h"
#include "kestrel/gui/screens/engine_screen_system.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/math/engine_random.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/sound/sound_functions.h"

namespace sun_vale {

namespace {

// Sells water for the farm's storage through a single-unit button and a buy-all button, both
// charging the player's money through charge(). The constructor builds the controls and then fills
// them from the game's state. After that, a purchase only raises refresh_, and the next
// calculate() rebuilds the buy button and texts, so a button is not replaced while its own click
// handler runs. Buy-all, the exit button and a refresh that finds the storage full all end in
// close(), which acts once.
constexpr char kPath[] = "root/controls/buy_water";

std::string path(const char* part) { return std::string(kPath) + part; }

// Null while the game has no session; the constructor passes the result on to the push effect.
Brio::ImageHost* app_of(Game& game) { return game.session() ? game.session()->image_host() : nullptr; }

std::u16string replaced(const std::string& key, quill::kestrel::Skin::WideReplacements replacements) {
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    return skin ? skin->string_value_or(key, replacements) : std::u16string();
}

// Widening char by char is enough here, because std::to_string yields only ASCII digits and a
// minus sign.
std::u16string number(std::int32_t value) {
    const std::string text = std::to_string(value);
    return std::u16string(text.begin(), text.end());
}

}  // namespace

BuyWaterScreen::BuyWaterScreen(quill::kestrel::ScreenSystem& system, Game& game, std::function<void()> done)
    : SVBasicScreen(system, kPath, "buy_water_screen"),
      background_(&control(), kPath),
      title_image_(&control(), path("/back_title"), quill::kestrel::kLangPropertyManagerId),
      game_(&game),
      done_(std::move(done)),
      effect_(this, app_of(game), last_mouse_point(), FromPointPushScreenEffect::Point(0, 0), 0.25f),
      blink_(BlinkControl::kNotEnoughMoneyPath) {
    // Its skin node has no size: the root takes the window, or it would clip and refuse every click.
    if (const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost())
        control().set_dimensions({host->GetAppWidth(), host->GetAppHeight()});
    title_ = common_image("data/game/window_title");
    title_image_.set_image(title_.get());
    header_text_ = std::make_shared<StaticTextSpotPropFarm>(&title_image_, path("/header_text"), path("/header/@text"));
    control().add_child(&blink_);
    description_text_ = std::make_shared<StaticTextSpotPropFarm>(&background_, path("/desc"), "root/buy_water/@desc");
    water_text_ = std::make_shared<StaticTextSpotPropFarm>(&background_, path("/water"), "");
    price_text_ = std::make_shared<StaticTextSpotPropFarm>(&background_, path("/water_price"), "");
    buy_all_button_ =
        std::make_shared<SVStringButton>(&background_, path("/buy_all"), quill::kestrel::kCommonPropertyManagerId,
                                         std::string("root/button/buy_water_all/@label"));
    buy_all_button_->set_click_handler([this] { buy_all(); });
    exit_button_ = std::make_shared<SVStringButton>(&control(), path("/exit"), quill::kestrel::kCommonPropertyManagerId,
                                                    std::string("root/button/buy_water_exit/@label"));
    exit_button_->set_click_handler([this] { close(); });
    // Both refreshes come after the controls they touch: refresh_buttons() enables or disables
    // buy_all_button_, and refresh_texts() writes to price_text_ and water_text_.
    refresh_buttons();
    refresh_texts();
    set_without_fade(true);
    set_shade_alpha(0.0f);
    // Remembers the skin's own colour before any blink, so that calculate() can put it back once
    // the blink is steady.
    price_color_ = price_text_->color();
    raise_flying_texts(game_, control());
}

BuyWaterScreen::~BuyWaterScreen() {
    if (buy_button_) buy_button_->detach_from_parent();
}

std::int32_t BuyWaterScreen::water_price() const { return water_unit_price(*game_); }

std::int32_t BuyWaterScreen::stored_water() const { return game_->water_count(); }

// Without a current farm the storage counts as full, which disables buy-all and makes the next
// refresh close the screen.
bool BuyWaterScreen::storage_full() const {
    const boost::shared_ptr<Farm> farm = game_->current_farm();
    return !farm || stored_water() >= farm->water_capacity();
}

// Rolls once per call, so a buy-all purchase is halved as a whole or not at all. The half is kept
// as a fraction: a cost of 7 becomes 3.5, and charge() does the rounding.
float BuyWaterScreen::maybe_cheap(float cost) {
    const boost::shared_ptr<GameBonuses>& bonuses = game_->bonuses();
    if (bonuses && bonuses->percent_chance_buy_items_cheap > quill::kestrel::random_float(0.0f, 1.0f)) {
        cost /= 2.0f;
        game_->events().perk_cheap_purchase(last_mouse_point());
    }
    return cost;
}

void BuyWaterScreen::charge(float cost, const quill::math::Point2<int>& at) {
    // The old balance has to be recorded before change_money(), as the effect is then given the
    // new one to show the change.
    game_->money_change_effect().set_previous(game_->money());
    // Adding 0.5 before the cast rounds a non-negative cost to the nearest whole, halves upwards:
    // 3.5 takes 4 and 3.2 takes 3.
    game_->change_money(-static_cast<std::int32_t>(cost + 0.5f));
    game_->money_change_effect().show_change(game_->money(), true, at);
}

bool BuyWaterScreen::buy_one() {
    const boost::shared_ptr<Farm> farm = game_->current_farm();
    bool bought = false;
    // The full price must be covered even if the perk would halve it, since the perk is rolled
    // only once the purchase goes ahead. This test also comes before the storage test, so a poor
    // player gets the no-money event even when the storage is full.
    if (game_->money() < water_price()) {
        game_->events().no_money_at(*game_, control_centre(*buy_button_));
        blink_.restart();
    } else if (farm && !storage_full()) {
        // A full storage takes no more: the press would only cost money.
        quill::kestrel::play_sound_by_name("data/sounds/buy_water", false, false);
        game_->add_to_inventory(boost::make_shared<Water>());
        charge(maybe_cheap(static_cast<float>(water_price())), farm->water_storage().center());
        bought = true;
    }
    if (farm) farm->water_storage().update_progress();
    // Set whether or not a unit was bought; the button and texts are renewed in the next
    // calculate(), outside this click handler.
    refresh_ = true;
    return bought;
}

std::int32_t BuyWaterScreen::buy_all() {
    quill::kestrel::play_sound_by_name("data/sounds/buy_water_all", false, false);
    const boost::shared_ptr<Farm> farm = game_->current_farm();
    std::int32_t count = 0;
    if (farm) {
        // Clamped to zero in case more water is stored than the capacity allows.
        const std::int32_t room = std::max(0, farm->water_capacity() - stored_water());
        const std::int32_t affordable =
            static_cast<std::int32_t>(static_cast<float>(game_->money()) / static_cast<float>(water_price()));
        // The smaller limit wins. With room for 5, money 17 and price 5, 17 / 5 = 3.4 is cut to 3,
        // so 3 units are bought for 15; with the perk that is 7.5, charged as 8.
        count = std::max(0, std::min(room, affordable));
        float total = 0.0f;
        for (std::int32_t i = 0; i < count; ++i) {
            game_->add_to_inventory(boost::make_shared<Water>());
            total += static_cast<float>(water_price());
        }
        // One charge for the whole batch gives one perk roll, one rounding and one money effect.
        // Nothing is rolled or charged when no unit was bought.
        if (count > 0) charge(maybe_cheap(total), farm->water_storage().center());
        farm->water_storage().update_progress();
    }
    refresh_ = true;
    // Closes even when the count is zero.
    close();
    return count;
}

void BuyWaterScreen::refresh_buttons() {
    const bool no_money = game_->money() < water_price();
    // The layout path is fixed when a button is constructed, so changing the look means a new
    // button. The old one leaves its parent before the assignment below drops this screen's
    // reference to it.
    if (buy_button_) buy_button_->detach_from_parent();
    buy_button_ = std::make_shared<SVStringButton>(&background_, path(no_money ? "/buy_not_enjoy_money" : "/buy"),
                                                   quill::kestrel::kCommonPropertyManagerId,
                                                   std::string("root/button/buy_water/@label"));
    buy_button_->set_click_handler([this] { buy_one(); });
    no_money_look_ = no_money;
    const bool full = storage_full();
    buy_all_button_->set_enabled(!no_money && !full);
    // Reached from calculate() after the purchase that filled the storage, so buying the last unit
    // singly also ends the screen.
    if (full) close();
}

void BuyWaterScreen::refresh_texts() {
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    // The currency text is looked up under the current location, so each location can have its
    // own.
    const std::u16string currency =
        skin ? skin->string_value("root/" + game_->current_location() + "/money/@text") : std::u16string();
    price_text_->set_text(
        replaced("root/button/water_price/@label", {{u"%price%", number(water_price())}, {u"%money%", currency}}));
    const boost::shared_ptr<Farm> farm = game_->current_farm();
    water_text_->set_text(replaced("root/buy_water/@water", {{u"%current%", number(stored_water())},
                                                             {u"%total%", number(farm ? farm->water_capacity() : 0)}}));
}

void BuyWaterScreen::close() {
    if (closed_) return;
    // Set before done_ runs, so a callback that calls close() again returns at once and done_
    // cannot run twice.
    closed_ = true;
    if (done_) done_();
    SVBasicScreen::close(true);
}

void BuyWaterScreen::on_focus_gained() {
    SVBasicScreen::on_focus_gained();
    update_town_quests(game_);
}

void BuyWaterScreen::calculate(float seconds) {
    SVBasicScreen::calculate(seconds);
    // Chosen anew every frame, so the price returns to its saved colour as soon as the blink ends.
    price_text_->set_color(blink_.is_steady() ? price_color_ : money_warning_color());
    raise_flying_texts(game_, control());
    // Skipped once closed, as after buy-all, which raises the flag and closes in the same call.
    if (refresh_ && !closed_) {
        refresh_buttons();
        refresh_texts();
    }
    refresh_ = false;
}

// Showing and hiding share the one effect_ member, with the direction set just before it is handed
// out. The screen keeps ownership of it.
quill::kestrel::ScreenEffect* BuyWaterScreen::create_show_effect() {
    effect_.set_reverse(false);
    return &effect_;
}

quill::kestrel::ScreenEffect* BuyWaterScreen::create_hide_effect() {
    effect_.set_reverse(true);
    return &effect_;
}

}  // namespace sun_vale
