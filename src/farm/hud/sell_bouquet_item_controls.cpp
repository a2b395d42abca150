// The sell buttons of the bouquets screen.
#include "farm/hud/sell_bouquet_item_controls.h"

#include "farm/field/farm_types.h"
#include "farm/hud/bouquets_view.h"
#include "farm/hud/drag_bouquet_item_control.h"
#include "farm/hud/screen_helpers.h"
#include "farm/hud/static_text_spot_prop_farm.h"
#include "farm/pests/skills.h"
#include "farm/plants/inventory.h"
#include "farm/plants/inventory_item.h"
#include "farm/plants/inventory_manager.h"
#include "farm/rules/change_value_effect.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "farm/rules/game_events.h"
#include "farm/rules/game_views.h"
#include "farm/rules/user.h"
#include "farm/shop/bouquet_item.h"
#include "framework/graphics/image.h"
#include "kestrel/gui/screens/basic_screen.h"
#include "kestrel/gui/text/string_spot.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/sound/sound_functions.h"

namespace sun_vale {

// Prices bouquet items and sells them through two buttons that share one base. A click on a button
// sets the state of the screen's drag control, and that state, not a flag of the button, decides
// which mode is on. A sale works out the price, pays it, reports it to the game's events, marks
// the items removed and ends in after_sale, which refreshes the inventories and returns the drag
// control to normal when nothing is left to sell.
std::int32_t bouquet_item_sale_price(Game& game, const BouquetItem& item) {
    const InventoryItem* held = item.inventory_item();
    if (!held) return 0;
    static const Skills no_skills;
    const boost::shared_ptr<User> player = game.user();
    const std::int32_t price = skill_sell_price(*held, player ? player->skills() : no_skills);
    const float trade = game.bonuses() ? game.bonuses()->add_trade_bonus_per : 0.0f;
    // The bonus is rounded by itself and then added: a price of 30 with a trade bonus of 0.25
    // gives 7.5, plus 0.5 is cut to 8, so 38 in all.
    return price + static_cast<std::int32_t>(static_cast<float>(price) * trade + 0.5f);
}

SellBouquetItemButton::SellBouquetItemButton(BouquetsView& screen, const std::string& name,
                                             const std::string& caption_key, int state)
    : Control(&screen.screen().control(), std::string(BouquetsView::kPath) + "/" + name,
              quill::kestrel::kLangPropertyManagerId),
      screen_(&screen),
      picture_(this),
      hint_node_(std::string(BouquetsView::kPath) + "/" + name + "_hint"),
      state_(state) {
    const std::string path = std::string(BouquetsView::kPath) + "/" + name;
    caption_ = std::make_unique<StaticTextSpotPropFarm>(this, path + "/caption", caption_key);
    quill::kestrel::KestrelPropertyHolder layout(path, quill::kestrel::kLangPropertyManagerId);
    active_image_ = common_image(layout.get_string("active_image", kDefaultImage));
    normal_image_ = common_image(layout.get_string("normal_image", kDefaultImage));
    picture_.set_image(normal_image_.get());
    // The normal picture alone sets the size of the control, and with it the area that inside
    // tests.
    if (normal_image_) {
        const Dimensions size(normal_image_->GetWidth(), normal_image_->GetHeight());
        picture_.set_dimensions(size);
        set_dimensions(size);
    }
    add_child(caption_.get());
}

SellBouquetItemButton::~SellBouquetItemButton() {
    // Both children are members and are destroyed before the base class, so they leave its child
    // list first.
    if (caption_) caption_->detach_from_parent();
    picture_.detach_from_parent();
}

bool SellBouquetItemButton::inside(const Point& point) const {
    const Point at = absolute_position();
    const Dimensions size = dimensions();
    return point.x >= at.x && point.x < at.x + size.width && point.y >= at.y && point.y < at.y + size.height;
}

void SellBouquetItemButton::toggle_sell_mode() {
    DragBouquetItemControl& drag = screen_->drag_control();
    if (screen_->has_items_to_sell()) {
        // State 0 is normal. For the button of state 2, a drag state of 2 goes to 0, and 0 or 1
        // goes to 2, so one click is enough to change over from the other button's mode.
        drag.set_state(drag.state() == state_ ? 0 : state_);
    } else {
        drag.set_state(0);
        say_nothing_to_sell();
    }
    add_child(caption_.get());
}

void SellBouquetItemButton::say_nothing_to_sell() {
    // A press that sells nothing says why, once at a time: another word would be put under the
    // one still rising, over the buttons.
    if (screen_->sell_one_control().saying() || screen_->sell_all_control().saying()) return;
    const boost::shared_ptr<FlyingTextSink> texts = screen_->game().flying_text_control();
    const boost::shared_ptr<quill::kestrel::StringSpot> text =
        texts ? make_warning_text(kNothingToSellKey, control_centre(*this)) : nullptr;
    if (!text) return;
    // Its lower edge above the button, so that it rises clear of both buttons.
    text->set_position({text->position().x, absolute_position().y - text->dimensions().height - kWordGap});
    // Only a weak reference is kept, so saying() turns false by itself once the flying texts let
    // go of the word.
    said_ = text;
    texts->add_text(text);
}

void SellBouquetItemButton::on_update(float /*seconds*/) {
    // The golden rim alone does not tell what the next click does.
    // Another control's info this frame (a medal pointed at) goes first.
    if (screen_->drag_control().state() == state_ && !screen_->pointed_item() && screen_->info_title().empty())
        screen_->set_item_info(hint_node_ + "/@title", hint_node_ + "/@text", {});
}

void SellBouquetItemButton::refresh_picture() {
    active_look_ = screen_->drag_control().state() == state_;
    picture_.set_image(active_look_ ? active_image_.get() : normal_image_.get());
    add_child(caption_.get());
}

void SellBouquetItemButton::after_sale() {
    // Callers mark what was sold as removed first; the refresh then comes before the question
    // whether anything is left.
    screen_->game().refresh_inventories();
    add_child(caption_.get());
    if (!screen_->has_items_to_sell()) screen_->drag_control().set_state(0);
}

// The 1 must differ from the 2 of the sell-all button and from the normal 0, because the base
// compares it with the drag control's state.
SellOneBouquetItemControl::SellOneBouquetItemControl(BouquetsView& screen)
    : SellBouquetItemButton(screen, "sell_one_bi", "root/shop/buttons/@sell_one_item", 1) {}

SellOneBouquetItemControl::~SellOneBouquetItemControl() = default;

void SellOneBouquetItemControl::sell(const boost::shared_ptr<BouquetItem>& item) {
    if (!item) return;
    Game& game = screen_->game();
    const std::int32_t total = bouquet_item_sale_price(game, *item);
    quill::kestrel::play_sound_by_name(kSound, false, false);
    // The amount before the payment is recorded first, and show_change gets the amount after it.
    game.money_change_effect().set_previous(game.money());
    game.change_money(total);
    game.money_change_effect().show_change(game.money(), false, ChangeValueEffect::Point(0, 0));
    game.events().goods_sold(total);
    item->mark_removed();
    after_sale();
}

SellAllBouquetItemControl::SellAllBouquetItemControl(BouquetsView& screen)
    : SellBouquetItemButton(screen, "sell_all_bi", "root/shop/buttons/@sell_all_item", 2) {}

SellAllBouquetItemControl::~SellAllBouquetItemControl() = default;

// Finds the stored items of the pressed item's name, counts them before anything is marked, pays
// the same price for each and then removes them. An item that holds nothing leaves both the count
// and the total at 0.
void SellAllBouquetItemControl::sell(const boost::shared_ptr<BouquetItem>& item) {
    if (!item) return;
    Game& game = screen_->game();
    InventoryItem* pressed = item->inventory_item();
    // The stored items of the name; the pressed one counts once whether or not it is still on the
    // list, so what is removed is what is paid for.
    const Inventory::List* stored = nullptr;
    if (pressed) {
        Inventory* inventory = game.inventory_manager(*pressed).inventory(pressed->type_name());
        if (inventory) {
            const Inventory::Items& items = inventory->items();
            const auto found = items.find(item->inventory_item_name());
            if (found != items.end()) stored = &found->second;
        }
    }
    std::int32_t count = 0;
    bool pressed_listed = false;
    if (stored)
        for (const Inventory::Item& held : *stored) {
            // Items already marked removed are passed over, so they are not paid for a second
            // time.
            if (!held || held->is_removed()) continue;
            ++count;
            if (held.get() == pressed) pressed_listed = true;
        }
    // With two others on the list the count is 3 either way: the loop finds the pressed one there,
    // or it is added here.
    if (pressed && !pressed->is_removed() && !pressed_listed) ++count;
    quill::kestrel::play_sound_by_name(kSound, false, false);
    game.money_change_effect().set_previous(game.money());
    // Each item is paid at the pressed one's price, already rounded: 38 times 3 is 114, where
    // rounding the bonus on 90 would give 113.
    const std::int32_t total = bouquet_item_sale_price(game, *item) * count;
    game.change_money(total);
    game.events().goods_sold(total);
    game.money_change_effect().show_change(game.money(), false, ChangeValueEffect::Point(0, 0));
    item->mark_removed();
    if (stored)
        for (const Inventory::Item& held : *stored)
            if (held) held->set_removed();
    // stored points into the inventory's own list, so the marks above are made before the refresh;
    // the shelves are rebuilt after it.
    game.refresh_inventories();
    screen_->fill_boxes();
    after_sale();
}

}  // namespace sun_vale
