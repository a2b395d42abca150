// The body of the global shop: one button per global shop item, row by row, with the item's
// icon, a check mark once it is bought and a separate look while the player cannot pay for it.
// Under the pointer three texts show the item's name, what it does and its price, each amount red
// or green by whether the money of its location covers it.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "farm/hud/static_text_spot_prop_farm.h"
#include "farm/hud/sv_static_text_markup.h"
#include "kestrel/gui/controls/control.h"

namespace quill::kestrel {
class Input;
class KestrelPropertyHolder;
}  // namespace quill::kestrel

namespace sun_vale {

class Game;
class GlobalShopItem;
class SVUniversalSpotButton;

// What the item costs, from the skin's "root/global_shop/price" texts: each price through
// "@mask" ("%need%" green when the location's money covers it, else red), joined by "@separator",
// the locations' money names put in, all inside "@label" ("Price: 300 coins, 100 silver").
std::u16string global_shop_price_text(const GlobalShopItem& item, const Game& game);
// What the player holds of each money the item costs, the same way through "@have_mask"
// ("%have%" red where it falls short) and "@have_label" ("You have: 150 coins, 0 silver").
std::u16string global_shop_purse_text(const GlobalShopItem& item, const Game& game);
// What the item does: its description with its bonuses put in.
std::u16string global_shop_description_text(GlobalShopItem& item);

class GlobalShopItemsButtonsControl : public quill::kestrel::Control {
public:
    static constexpr char kResourceGroup[] = "global_shop";
    static constexpr char kCheckImage[] = "data/global_shop_items/interface/check";
    using ItemPtr = boost::shared_ptr<GlobalShopItem>;
    using Buttons = std::vector<std::shared_ptr<SVUniversalSpotButton>>;

    // Laid out from the node at `path` in the common document; "buttons_offsets",
    // "padding_offset" and "count_columns" rebuild the buttons whenever they change.
    GlobalShopItemsButtonsControl(const std::string& path, Game& game);
    ~GlobalShopItemsButtonsControl() override;

    bool is_solid() const override { return true; }

    void set_item_click_handler(std::function<void(const ItemPtr&)> handler) { click_handler_ = std::move(handler); }
    // The buttons anew from the player's items in price order, the money and the properties.
    void rebuild_buttons();
    void set_buttons_offsets(const Point& gap);
    void set_padding_offset(const Point& first);
    void set_count_columns(int columns);
    // The item's name, what it does and its price while the pointer is over its button; no price
    // for an item already bought; all empty otherwise.
    void show_item_info(bool active, const ItemPtr& item);
    // Rebuilt buttons have not met the pointer yet: the one under it now shows its item's texts
    // as they read now (a purchase took the price away, the money turned an amount red), and
    // with none under it the texts go.
    void follow_pointer(const quill::kestrel::Input& input);
    void on_item_clicked(const ItemPtr& item);

    const Buttons& buttons() const { return buttons_; }
    // The item of each button, in the same order.
    const std::vector<ItemPtr>& button_items() const { return button_items_; }
    StaticTextSpotPropFarm& name_text() { return name_text_; }
    SVStaticTextMarkup& price_text() { return price_text_; }
    StaticTextSpotPropFarm& description_text() { return description_text_; }
    int count_columns() const { return count_columns_; }

private:
    int count_columns_ = 0;
    Point buttons_offsets_{0, 0};
    Point padding_offset_{0, 0};
    Buttons buttons_;
    std::vector<ItemPtr> button_items_;
    std::string path_;
    StaticTextSpotPropFarm name_text_;
    SVStaticTextMarkup price_text_;
    StaticTextSpotPropFarm description_text_;
    Game* game_;
    std::function<void(const ItemPtr&)> click_handler_;
    // Last, so its updaters go before the fields they write.
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> holder_;
};

}  // namespace sun_vale
