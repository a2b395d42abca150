// The bouquet shop's script classes.
#include "farm/script/bouquets_screen_api.h"

#include <luabind/luabind.hpp>

#include "farm/field/farm.h"
#include "farm/hud/drag_bouquet_item_control.h"
#include "farm/hud/sell_bouquet_item_controls.h"
#include "farm/screens/bouquets_screen.h"
#include "farm/screens/screen_script_global.h"
#include "farm/script/script_global_slot.h"
#include "farm/shop/bouquet.h"
#include "farm/shop/bouquet_item.h"
#include "farm/shop/bouquet_items.h"
#include "farm/shop/timed_bouquet.h"
#include "kestrel/script/script_host.h"

namespace sun_vale {

namespace {

using ItemPtr = boost::shared_ptr<BouquetItem>;

// Scripts hand items back as plain objects: the screen's own shared item of that object, looked
// up in the boxes, the orders' places and the hand.
ItemPtr shared_item(BouquetsView& screen, const BouquetItem* item) {
    // A null item would compare equal to an empty holder in the search below, so it ends here with
    // an empty pointer. Luabind passes a script's nil as null, which lets a script hand over "no
    // item" this way.
    if (!item) return ItemPtr();
    // Items are matched by address, and the result is a copy of the shared pointer already held. A
    // new shared pointer built from the raw address would start a second ownership count, and the
    // item would be deleted twice.
    for (const auto& entry : screen.boxes())
        for (const ItemPtr& held : entry.second->items())
            if (held.get() == item) return held;
    Farm& farm = screen.farm();
    for (std::int32_t b = 0; b < farm.bouquets_count(); ++b) {
        const boost::shared_ptr<Bouquet> order = farm.bouquet(b);
        // A missing order is skipped without ending the search: with orders 0, 1 and 2 and order 1
        // null, the places of order 2 are still looked at.
        if (!order) continue;
        // A place can answer with two different items, the one put there and the one it requests,
        // so both are tried. An empty place gives null, which cannot match because the item is
        // non-null here.
        for (std::int32_t i = 0; i < order->n_places(); ++i) {
            if (order->placed_item(i).get() == item) return order->placed_item(i);
            if (order->request_ptr(i).get() == item) return order->request_ptr(i);
        }
    }
    const ItemPtr& dragged = screen.drag_control().drag_item();
    // The hand is tried last. An item found nowhere gives an empty pointer, so set_need_bi and
    // set_drag_item then pass on the same value as for nil.
    return dragged.get() == item ? dragged : ItemPtr();
}

DragBouquetItemControl* drag_control_of(BouquetsScreen& screen) { return &screen.drag_control(); }
SellOneBouquetItemControl* sell_one_of(BouquetsScreen& screen) { return &screen.sell_one_control(); }
SellAllBouquetItemControl* sell_all_of(BouquetsScreen& screen) { return &screen.sell_all_control(); }
// Luabind takes no ownership of a raw pointer returned like this, so the script's object is good
// only while the C++ side keeps the item. A null result reaches the script as nil.
BouquetItem* item_by_index(BouquetsScreen& screen, std::int32_t n) { return screen.item_by_index(n); }
BouquetItems* box_by_number(BouquetsScreen& screen, std::int32_t k) { return screen.box(k); }
std::int32_t boxes_count(BouquetsScreen& screen) { return static_cast<std::int32_t>(screen.boxes().size()); }
// The script gets nil when the screen holds no timed bouquet, so it can test the result before
// calling methods on it.
Bouquet* timed_bouquet_of(BouquetsScreen& screen) { return screen.timed_bouquet().get(); }
void set_normal_drag_state(BouquetsScreen& screen) { screen.drag_control().set_state(DragBouquetItemControl::kNormal); }

// The screen "g_bouquets_screen" was last set to.
ScriptGlobalSlot<BouquetsScreen> bouquets_screen_global_slot(quill::sun_vale::kBouquetsScreenGlobal);

BouquetItem* drag_item_of(DragBouquetItemControl& drag) { return drag.drag_item().get(); }
void release_at(DragBouquetItemControl& drag, const quill::math::Point2<int>& p) { drag.on_release(p); }
void set_need_bi(DragBouquetItemControl& drag, const BouquetItem* item) {
    // The control wants a shared pointer while the script gives a plain object, so the item is
    // first traced back to its holder on the control's own screen.
    drag.set_need_item(shared_item(drag.screen(), item));
}
void reset_need_bi(DragBouquetItemControl& drag) { drag.set_need_item(ItemPtr()); }
// Orders are indexed from 0 to bouquets_count() - 1, so -1 can never name a real one.
void reset_need_bouquet_index(DragBouquetItemControl& drag) { drag.set_need_bouquet_index(-1); }
void reset_bouquet_place_index(DragBouquetItemControl& drag) { drag.set_bouquet_place_index(-1); }
void set_drag_item(DragBouquetItemControl& drag, const BouquetItem* item) {
    drag.set_drag_item(shared_item(drag.screen(), item));
}
// Sets the same state as the screen's set_normal_drag_state, for scripts that already hold the
// drag control.
void reset_drag_state_to_normal(DragBouquetItemControl& drag) { drag.set_state(DragBouquetItemControl::kNormal); }
std::int32_t box_number(const BouquetItems& box) { return box.number(); }
std::int32_t box_items_count(const BouquetItems& box) { return static_cast<std::int32_t>(box.items().size()); }

// The buttons' control operations, as tutorial scripts point at them.
quill::math::Point2<int> button_position(const SellBouquetItemButton& button) { return button.absolute_position(); }
quill::math::Dimensions2<int> button_dimensions(const SellBouquetItemButton& button) { return button.dimensions(); }
void button_set_visible(SellBouquetItemButton& button, bool visible) { button.set_visible(visible); }

}  // namespace

void register_bouquets_screen_api(lua_State* state) {
    using luabind::class_;
    // Luabind looks up a base class while it registers the derived one, so SellBouquetItemButton
    // has to stand before the two sell controls. These add no methods of their own and answer to
    // the base's.
    luabind::module(
        state)[class_<BouquetItems>("BouquetItems").def("number", &box_number).def("items_count", &box_items_count),
               class_<SellBouquetItemButton>("SellBouquetItemButton")
                   .def("inside", &SellBouquetItemButton::inside)
                   .def("absolute_position", &button_position)
                   .def("dimensions", &button_dimensions)
                   .def("hide", &button_set_visible)
                   .def("show", &button_set_visible),
               class_<SellOneBouquetItemControl, SellBouquetItemButton>("SellOneBouquetItemControl"),
               class_<SellAllBouquetItemControl, SellBouquetItemButton>("SellAllBouquetItemControl"),
               class_<DragBouquetItemControl>("DragBouquetItemControl")
                   .def("drag_item", &drag_item_of)
                   .def("on_release", &release_at)
                   .def("set_need_bi", &set_need_bi)
                   .def("reset_need_bi", &reset_need_bi)
                   .def("set_need_bouquet_index", &DragBouquetItemControl::set_need_bouquet_index)
                   .def("reset_need_bouquet_index", &reset_need_bouquet_index)
                   .def("set_bouquet_place_index", &DragBouquetItemControl::set_bouquet_place_index)
                   .def("reset_bouquet_place_index", &reset_bouquet_place_index)
                   .def("set_drag_item", &set_drag_item)
                   .def("reset_drag_state_to_normal", &reset_drag_state_to_normal),
               class_<BouquetsScreen>("BouquetsScreen")
                   .def("items_count", &BouquetsScreen::items_count)
                   .def("drag_bouquet_item_control", &drag_control_of)
                   .def("bi_by_index", &item_by_index)
                   .def("sell_one_bouquet_item_control", &sell_one_of)
                   .def("bouquets_items_by_index", &box_by_number)
                   .def("bouquets_items_count", &boxes_count)
                   .def("timed_bouquet", &timed_bouquet_of)
                   .def("sell_all_bouquet_item_control", &sell_all_of)
                   .def("set_normal_drag_state", &set_normal_drag_state)];
}

// The slot records the address before it sets the global, and a later screen simply replaces an
// earlier one.
void set_bouquets_screen_global(BouquetsScreen& screen) { bouquets_screen_global_slot.set(screen); }

// Has to run while the screen still exists, since the global refers to the object itself. If
// screen A is set, then B, clearing A changes nothing because the slot now holds B; clearing B
// sets the global to nil.
void clear_bouquets_screen_global(BouquetsScreen& screen) { bouquets_screen_global_slot.clear(screen); }

}  // namespace sun_vale
