// The sell buttons of the bouquets screen.
#include "farm/hud/sell_bouquet_item_controls.h"

#include <vector>

#include "farm/field/farm.h"
#include "farm/hud/drag_bouquet_item_control.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "farm/rules/user.h"
#include "farm/screens/bouquets_screen.h"
#include "farm/shop/bouquet_item.h"
#include "farm/shop/bouquet_items.h"
#include "kestrel/sound/sound_functions.h"

namespace sun_vale {

namespace {

// Pays the item and marks its inventory item removed; the caller purges.
void sell_bouquet_item(Game& game, BouquetItem& item) {
    const std::int32_t price = bouquet_item_sale_price(game, item);
    item.mark_removed();
    game.change_money(price);
    game.events().goods_sold(price);
}

}  // namespace

std::int32_t bouquet_item_sale_price(Game& game, const BouquetItem& item) {
    const boost::shared_ptr<User> player = game.user();
    const float skill = player ? player->skills().skill_k("sell_goods") : 1.0f;
    const auto price = static_cast<std::int32_t>(static_cast<float>(item.price()) * skill + 0.5f);
    const float trade = game.bonuses() ? game.bonuses()->add_trade_bonus_per : 0.0f;
    return price + static_cast<std::int32_t>(static_cast<float>(price) * trade + 0.5f);
}

SellOneBouquetItemControl::SellOneBouquetItemControl(BouquetsScreen& screen) : screen_(&screen) {}

SellOneBouquetItemControl::~SellOneBouquetItemControl() = default;

void SellOneBouquetItemControl::activate() {
    if (!screen_->has_items_to_sell()) return;
    DragBouquetItemControl& drag = screen_->drag_control();
    drag.set_state(drag.state() == 1 ? 0 : 1);
}

void SellOneBouquetItemControl::refresh() { pressed_look_ = screen_->drag_control().state() == 1; }

void SellOneBouquetItemControl::sell_item(const boost::shared_ptr<BouquetItem>& item) {
    if (!item) return;
    Game& game = screen_->game();
    sell_bouquet_item(game, *item);
    game.refresh_inventories();
    quill::kestrel::play_sound_by_name(kSound, false, false);
}

SellAllBouquetItemControl::SellAllBouquetItemControl(BouquetsScreen& screen) : screen_(&screen) {}

SellAllBouquetItemControl::~SellAllBouquetItemControl() = default;

void SellAllBouquetItemControl::activate() {
    if (!screen_->has_items_to_sell()) return;
    DragBouquetItemControl& drag = screen_->drag_control();
    drag.set_state(drag.state() == 2 ? 0 : 2);
}

void SellAllBouquetItemControl::refresh() { pressed_look_ = screen_->drag_control().state() == 2; }

void SellAllBouquetItemControl::sell_item(const boost::shared_ptr<BouquetItem>& item) {
    if (!item) return;
    Game& game = screen_->game();
    std::vector<boost::shared_ptr<BouquetItem>> kind{item};
    for (const auto& entry : screen_->boxes())
        for (const auto& held : entry.second->items())
            if (held != item && held->equal(*item)) kind.push_back(held);
    for (const auto& held : kind) sell_bouquet_item(game, *held);
    game.refresh_inventories();
    quill::kestrel::play_sound_by_name(kSound, false, false);
    screen_->fill_boxes();
    if (!screen_->has_items_to_sell()) screen_->drag_control().set_state(0);
}

}  // namespace sun_vale
