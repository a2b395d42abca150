// The two sell buttons of the bouquets screen: selling one item, and selling every stored item of
// a kind. A click switches the drag control into the button's sell mode (or back to normal); while
// it is on, a press on a stored item sells through the button, and the button shows its active
// picture.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>

#include "farm/base/sv_resource_manager.h"
#include "kestrel/gui/controls/basic_static.h"
#include "kestrel/gui/controls/control.h"

namespace quill::kestrel {
class StringSpot;
}

namespace sun_vale {

class BouquetItem;
class BouquetsView;
class Game;
class StaticTextSpotPropFarm;

// What the player gets for one bouquet item, and what the item box shows: the held item's sell
// price after the "sell_goods" skill and the difficulty, plus the share the trade bonus adds,
// half up; 0 for an item that holds nothing.
std::int32_t bouquet_item_sale_price(Game& game, const BouquetItem& item);

// What both buttons share: layout under the screen's path, caption above the picture, the
// rectangle as hit test, and the switch of the drag control's state.
class SellBouquetItemButton : public quill::kestrel::Control {
public:
    static constexpr char kDefaultImage[] = "data/bouquets_shop/sell_all_bi";
    static constexpr char kNothingToSellKey[] = "root/events/@nothing_to_sell";
    // Pixels between the word's lower edge and the button.
    static constexpr int kWordGap = 4;

    ~SellBouquetItemButton() override;

    // The control's rectangle, left and top edges in, no mask.
    bool inside(const Point& point) const;
    bool hit_test(const Point& point) const override { return inside(point); }
    bool is_solid() const override { return true; }
    // With something to sell: this button's state, or normal from it; with nothing: normal, and
    // a red word above the button says the boxes are empty.
    void toggle_sell_mode();
    // The word is still rising.
    bool saying() const { return !said_.expired(); }
    // The active picture while the drag control is in this button's state.
    void refresh_picture();
    // While this button's mode is on and nothing is pointed at, the item info box says what a
    // click sells and how the mode ends.
    void on_update(float seconds) override;
    bool active_look() const { return active_look_; }
    int state() const { return state_; }
    virtual void sell(const boost::shared_ptr<BouquetItem>& item) = 0;

protected:
    // The hint's title and text lie at "root/bouquets_screen/<name>_hint".
    SellBouquetItemButton(BouquetsView& screen, const std::string& name, const std::string& caption_key, int state);
    // Caption on top again, and normal mode once nothing is left to sell.
    void after_sale();
    void say_nothing_to_sell();

    BouquetsView* screen_;

private:
    std::unique_ptr<StaticTextSpotPropFarm> caption_;
    quill::kestrel::StaticImage picture_;
    ImageHandle active_image_;
    ImageHandle normal_image_;
    // Held by the flying texts while it shows.
    boost::weak_ptr<quill::kestrel::StringSpot> said_;
    std::string hint_node_;
    int state_;
    bool active_look_ = false;
};

class SellOneBouquetItemControl : public SellBouquetItemButton {
public:
    static constexpr char kSound[] = "data/sounds/sell_one";

    explicit SellOneBouquetItemControl(BouquetsView& screen);
    ~SellOneBouquetItemControl() override;

    // Pays the one item with the trade bonus and drops it; the drag control has taken it off its
    // shelf already.
    void sell(const boost::shared_ptr<BouquetItem>& item) override;
};

class SellAllBouquetItemControl : public SellBouquetItemButton {
public:
    static constexpr char kSound[] = "data/sounds/sell_all";

    explicit SellAllBouquetItemControl(BouquetsView& screen);
    ~SellAllBouquetItemControl() override;

    // Pays and drops every stored item of the item's name, the pressed one among them, then
    // rebuilds the shelves.
    void sell(const boost::shared_ptr<BouquetItem>& item) override;
};

}  // namespace sun_vale
