// The two sell buttons of the bouquets screen: selling one item, and selling every item of a
// kind. The least the screen and its drag control ask: the switch of the drag control's sell
// modes, the pressed look while a mode is on, the sales themselves and the hit test of the
// button's rectangle. Their art and layout come with the sell buttons' own work.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>

#include "kestrel/gui/controls/control.h"

namespace sun_vale {

class BouquetItem;
class BouquetsScreen;
class Game;

// What the player gets for one bouquet item: trunc(price x "sell_goods" + 0.5), plus the share
// the trade bonus adds, half up.
std::int32_t bouquet_item_sale_price(Game& game, const BouquetItem& item);

class SellOneBouquetItemControl : public quill::kestrel::Control {
public:
    static constexpr char kSound[] = "data/sounds/sell_one";

    explicit SellOneBouquetItemControl(BouquetsScreen& screen);
    ~SellOneBouquetItemControl() override;

    // With items to sell: the drag control's state 1, or back to 0 from 1.
    void activate();
    // The pressed look while the drag control is in state 1.
    void refresh();
    bool pressed_look() const { return pressed_look_; }
    // Pays the item with the trade bonus and drops its inventory item.
    void sell_item(const boost::shared_ptr<BouquetItem>& item);

private:
    BouquetsScreen* screen_;
    bool pressed_look_ = false;
};

class SellAllBouquetItemControl : public quill::kestrel::Control {
public:
    static constexpr char kSound[] = "data/sounds/sell_all";

    explicit SellAllBouquetItemControl(BouquetsScreen& screen);
    ~SellAllBouquetItemControl() override;

    // With items to sell: the drag control's state 2, or back to 0 from 2.
    void activate();
    void refresh();
    bool pressed_look() const { return pressed_look_; }
    // Sells every held item of the item's kind, rebuilds the boxes, and ends the mode when nothing
    // is left to sell.
    void sell_item(const boost::shared_ptr<BouquetItem>& item);

private:
    BouquetsScreen* screen_;
    bool pressed_look_ = false;
};

}  // namespace sun_vale
