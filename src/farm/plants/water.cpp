// Water and its price per location.
#include "farm/plants/water.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/field/farm.h"
#include "farm/plants/items_document_values.h"
#include "farm/rules/game.h"
#include "quill/abstract_factory.h"

// Keeps one water price for the whole process, answered by all water items alike and changed by
// set_location_price or by constructing an item with a location, while clone leaves it alone.
QUILL_REGISTER_FACTORY(sun_vale::Water)

namespace sun_vale {

namespace {

std::int32_t& current_water_price() {
    static std::int32_t price = 0;
    return price;
}

}  // namespace

Water::Water(const std::string& location) { set_location_price(location); }

std::int32_t Water::location_price(const std::string& location) {
    const quill::kestrel::xml::NodePtr element = items_element("items/water");
    if (!element) return 0;
    int price = 0;
    items_attribute_int(*element, location + "_price", price);
    // A location price of 0 counts as absent, so it cannot make water free while the general price
    // is set: 0 with a general price of 5 gives 5.
    if (price == 0) items_attribute_int(*element, "price", price);
    return price;
}

void Water::set_location_price(const std::string& location) { current_water_price() = location_price(location); }

std::int32_t Water::water_price() { return current_water_price(); }

const std::string& Water::name() const {
    static const std::string water = "water";
    return water;
}

InventoryItem::ShopImage Water::make_shop_image() const { return shop_image_from_skin("root/shop_items/water"); }

InventoryItem::Ptr Water::clone() const { return boost::make_shared<Water>(); }

// Also true when the farm holds more than its capacity, not just exactly as much.
bool Water::storage_full(Game& game) const { return game.water_count() >= game.current_farm()->water_capacity(); }

}  // namespace sun_vale
