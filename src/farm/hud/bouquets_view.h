// The bouquet shop screen as its controls see it (the drag control, the sell buttons, the item
// info and the automatic level control): the screen implements it, so the controls stay on the
// HUD's floor and never include the screen.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <string>

namespace quill::kestrel {
class BasicScreen;
}

namespace sun_vale {

class AutoBouquetLevel;
class BouquetItem;
class BouquetItems;
class DragBouquetItemControl;
class Farm;
class Game;
class GuiHost;
class SellAllBouquetItemControl;
class SellOneBouquetItemControl;

class BouquetsView {
public:
    // The screen's node in the language document; the controls' nodes lie under it.
    static constexpr char kPath[] = "root/bouquets_screen";

    using ItemPtr = boost::shared_ptr<BouquetItem>;
    using Boxes = std::map<std::int32_t, boost::shared_ptr<BouquetItems>>;
    using Placeholders = std::map<std::u16string, std::u16string>;

    virtual ~BouquetsView() = default;

    // The screen itself, whose root holds the controls.
    virtual quill::kestrel::BasicScreen& screen() = 0;
    virtual Farm& farm() const = 0;
    virtual Game& game() const = 0;
    virtual GuiHost* session() const = 0;
    // The farm's automatic bouquet level record.
    virtual const boost::shared_ptr<AutoBouquetLevel>& level_record() const = 0;
    virtual const Boxes& boxes() const = 0;
    // Rebuilds the boxes and lays the held products and pest items into them.
    virtual void fill_boxes() = 0;
    // The farm has orders, or a product or pest item is held.
    virtual bool has_items_to_sell() = 0;
    virtual DragBouquetItemControl& drag_control() const = 0;
    virtual SellOneBouquetItemControl& sell_one_control() const = 0;
    virtual SellAllBouquetItemControl& sell_all_control() const = 0;

    // The slot the level control and the item info control share for one frame.
    virtual void set_item_info(const std::string& title, const std::string& text, const Placeholders& placeholders) = 0;
    virtual const std::string& info_title() const = 0;
    virtual const std::string& info_text() const = 0;
    virtual const Placeholders& info_placeholders() const = 0;
    virtual void set_pointed_item(const ItemPtr& item) = 0;
    virtual const ItemPtr& pointed_item() const = 0;
    virtual void set_wanted_item(const ItemPtr& item) = 0;
    virtual const ItemPtr& wanted_item() const = 0;
};

}  // namespace sun_vale
