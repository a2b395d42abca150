// The info popup of the shop items panel.
#include "farm/hud/shop_item_info_control.h"

#include "farm/base/visuals/delimiter_int.h"
#include "farm/field/farm.h"
#include "farm/hud/screen_helpers.h"
#include "farm/hud/shop_control.h"
#include "farm/hud/sv_string_button.h"
#include "farm/rules/game.h"
#include "farm/rules/game_events.h"
#include "farm/shop/shop_item.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

namespace {

// Shows one shop entry in a popup with picture, title, price, description and buy button, and lets
// the player buy it. The entry is set from outside; on_update notices that it differs from the one
// laid out last and fills the controls, so a new entry appears at the next update. Attaching and
// detaching keep the shop control's info-shown flag in step, and detaching also marks the entry's
// kind as seen. A click goes to buy_entry, which either starts the blinker that on_update turns
// into a red price, or buys, clears the entry and detaches the popup.
constexpr char kTitleBack[] = "root/shop/shop_items_control/item_info_control/back_title";
// This and the next path are tails that info_path joins to kPath, while kTitleBack is already a
// full path.
constexpr char kBuyButton[] = "/buy_button";
constexpr char kPoorBuyButton[] = "/buy_button_not_enjoy";
constexpr char kBuyLabel[] = "root/button/buy/@label";
constexpr char kUpgradeLabel[] = "root/button/upgrade/@label";

std::string info_path(const char* part) { return std::string(ShopItemInfoControl::kPath) + part; }

}  // namespace

// Parents are declared in the class before the controls built on them, as background_ comes before
// inner_background_ and that before picture_; keep that order, since members are built in the
// order of declaration.
ShopItemInfoControl::ShopItemInfoControl(Game& game, ShopControl& shop_control)
    : Control(nullptr, kPath, quill::kestrel::kLangPropertyManagerId),
      shop_control_(&shop_control),
      background_(this, kPath),
      inner_background_(&background_, info_path("/image_back")),
      layout_(
          std::make_unique<quill::kestrel::ControlPropertyHolder>(this, kPath, quill::kestrel::kLangPropertyManagerId)),
      title_back_(this, kTitleBack, quill::kestrel::kLangPropertyManagerId),
      title_text_(&title_back_, std::string(kTitleBack) + "/text", std::string()),
      price_text_(&background_, info_path("/price_text_spot"), std::string()),
      description_text_(&background_, info_path("/desc_text_spot"), std::string()),
      game_(&game),
      picture_(&inner_background_, info_path("/image_back/info_image"), quill::kestrel::kLangPropertyManagerId),
      money_blinker_(BlinkControl::kNotEnoughMoneyPath) {
    title_image_ = common_image("data/game/window_title");
    // The title control gets the bare pointer; the handle stays in title_image_.
    title_back_.set_image(title_image_.get());
    add_child(&money_blinker_);
    build_buy_button(info_path(kBuyButton), kBuyLabel);
    for (quill::kestrel::Control* part :
         {static_cast<quill::kestrel::Control*>(buy_button_.get()), static_cast<quill::kestrel::Control*>(&background_),
          static_cast<quill::kestrel::Control*>(&title_back_), static_cast<quill::kestrel::Control*>(&price_text_),
          static_cast<quill::kestrel::Control*>(&description_text_)})
        part->set_visible(true);
    // Remembered before on_update can paint the price red, as this is the colour it goes back to.
    price_colour_ = price_text_.color();
    set_solid(true);
}

ShopItemInfoControl::~ShopItemInfoControl() {
    // Closing with the button still hovered clears the shop control's flag as any close does.
    detach_from_parent();
    // Detaching comes first because it can call on_detached, which reads entry_, game_ and
    // shop_control_; inside this destructor the call still reaches this class's override. The
    // button and the layout, both built on this control, then go while it is still whole.
    buy_button_.reset();
    layout_.reset();
}

// Drops the popup's hold on the old button before making the new one. The path and label are kept
// for the accessors, and each new button needs its click handler set again.
void ShopItemInfoControl::build_buy_button(const std::string& button_path, const std::string& label_key) {
    buy_button_.reset();
    buy_button_ =
        std::make_shared<SVStringButton>(this, button_path, quill::kestrel::kCommonPropertyManagerId, label_key);
    buy_button_path_ = button_path;
    buy_button_label_ = label_key;
    buy_button_->set_click_handler([this] { buy_entry(); });
}

// Votes by the kind of event alone; on_event tests where the cursor is.
quill::kestrel::VotingResult ShopItemInfoControl::consumes_event(const quill::kestrel::events::Event& event) {
    quill::kestrel::VotingResult vote;
    vote.set(dynamic_cast<const quill::kestrel::PositionEvent*>(&event) ||
             dynamic_cast<const quill::kestrel::SelectPressEvent*>(&event));
    return vote;
}

quill::kestrel::HandlingResult ShopItemInfoControl::on_event(const quill::kestrel::events::Event& event) {
    quill::kestrel::HandlingResult handled;
    const auto* cursor = dynamic_cast<const quill::kestrel::CursorEvent*>(&event);
    if (!cursor) return handled;
    const Point at = cursor->position();
    if (hit_test(at)) handled.set(1);
    // The test is against the parent's area, not the popup's own, so the popup stays open while
    // the cursor moves anywhere over the parent.
    if (dynamic_cast<const quill::kestrel::PositionEvent*>(&event) && parent() && !parent()->hit_test(at))
        detach_from_parent();
    return handled;
}

void ShopItemInfoControl::on_update(float /*seconds*/) {
    set_visible(is_on_top_screen());
    // shown_entry_ is only compared, never dereferenced, so the texts and picture are set once per
    // entry and not at every update.
    if (entry_ && entry_.get() != shown_entry_) {
        title_text_.set_text(entry_->name());
        const std::string location = game_->current_location();
        price_text_.set_text(
            quill::kestrel::skin_text("root/shop_screen_farm/info_shop_price/@text",
                                      {{u"%price%", delimiter_int(entry_->price())},
                                       {u"%money%", quill::kestrel::skin_text("root/" + location + "/money/@text")}}));
        description_text_.set_text(entry_->description());
        picture_.set_image(entry_->image());
        const std::int32_t money = game_->money();
        const bool upgrade = entry_->is_upgrade();
        if (money != button_money_ || upgrade != button_upgrade_) {
            // The same comparison as in buy_entry: at a price of 80, money of 79 takes the poor
            // button and 80 the plain one.
            build_buy_button(info_path(money < entry_->price() ? kPoorBuyButton : kBuyButton),
                             upgrade ? kUpgradeLabel : kBuyLabel);
            button_money_ = money;
            button_upgrade_ = upgrade;
        }
        set_visible(true);
        shown_entry_ = entry_.get();
    }
    if (!entry_) {
        price_text_.set_text(std::u16string());
        description_text_.set_text(std::u16string());
    }
    // Set at every update, so the price returns to its own colour as soon as the blinker is
    // steady.
    price_text_.set_color(money_blinker_.is_steady() ? price_colour_ : Brio::Color(255, 0, 0, 255));
}

// Forgetting the shown entry makes the next update lay out even the same entry again.
void ShopItemInfoControl::on_attached() {
    if (parent() == shop_control_) shop_control_->set_info_shown(true);
    shown_entry_ = nullptr;
}

void ShopItemInfoControl::on_detached() {
    shop_control_->set_info_shown(false);
    // A purchase clears the entry before the popup closes: a bought kind is not yet viewed.
    if (entry_) {
        // Without a current farm nothing is marked, and a kind already seen is not marked twice.
        if (const boost::shared_ptr<Farm> farm = game_->current_farm()) {
            const std::string kind = entry_->key();
            if (!farm->is_shop_item_seen(kind)) farm->mark_shop_item_seen(kind);
        }
    }
    shown_entry_ = nullptr;
}

void ShopItemInfoControl::buy_entry() {
    if (!entry_) return;
    // Money equal to the price is enough. When short, the entry stays set and the popup stays
    // open, so a further click tries again.
    if (game_->money() < entry_->price()) {
        game_->events().no_money_at(*game_, control_centre(*buy_button_));
        money_blinker_.restart();
        return;
    }
    // The purchase may rebuild the panel that owns this popup's button: hold what runs after it.
    const std::shared_ptr<ShopItem> entry = entry_;
    const std::function<void()> after_buy = after_buy_;
    entry->buy();
    // The handler below runs with the entry already empty and before this method detaches the
    // popup.
    entry_.reset();
    if (after_buy) after_buy();
    detach_from_parent();
}

}  // namespace sun_vale
