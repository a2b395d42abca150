// The inventory item's base part and the prices after skills and difficulty.
#include "farm/plants/inventory_item.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cmath>

#include "farm/base/difficulty_table.h"
#include "farm/field/farm.h"
#include "farm/pests/skills.h"
#include "farm/plants/inventory_manager.h"
#include "farm/rules/game.h"
#include "kestrel/gui/spots/animation_spot.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_selecter.h"

namespace sun_vale {

namespace {

// Works out what the player pays or gets by multiplying a base price by a skill factor and a
// difficulty factor, then adding 0.5 and cutting off the fraction: 10 at 0.75 and 1.0 gives 7.5,
// then 8. The overloads that take an item fetch its buy or sale price and hand it to those that
// take a bare number, so both follow one rule. The rest is the base part of an item's record and
// helpers for shop pictures, storage room and height editors.
std::int32_t price_after_factors(std::int32_t price, float skill_factor, float difficulty_factor) {
    const double value = static_cast<double>(skill_factor) * static_cast<double>(price);
    return static_cast<std::int32_t>(std::trunc(value * static_cast<double>(difficulty_factor) + 0.5));
}

float buy_difficulty_factor() {
    const DifficultyTable* table = difficulty_table();
    return table ? table->buy_price_factor() : 1.0f;
}

}  // namespace

quill::io::OStream& InventoryItem::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    // The serial is not part of the record, so a loaded item keeps the one it got when it was
    // made.
    out.write_bool(removed_);
    return out;
}

quill::io::IStream& InventoryItem::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    // Not used further, but it must be read to bring the stream to the flag.
    in.read_int(version);
    in.read_bool(removed_);
    return in;
}

const std::string& InventoryItem::group_name() const {
    // Returned by reference, so the text has to outlive the call; being empty, it makes
    // Inventory::add append instead of replace.
    static const std::string none;
    return none;
}

InventoryItem::ShopImage shop_image_from_skin(const std::string& path) {
    auto spot = boost::make_shared<quill::kestrel::AnimationSpot>();
    quill::kestrel::load_from_skin(*spot, path);
    return spot;
}

bool product_storage_full(Game& game, const InventoryItem& item) {
    InventoryManager& manager = game.inventory_manager(item);
    Inventory* products = manager.inventory("product");
    Inventory* drops = manager.inventory("bug_item");
    if (!products || !drops) return true;
    // Both kinds share one limit: with a capacity of 10, 7 products and 3 drops are full, while 6
    // and 3 leave room for one.
    return products->items_count() + drops->items_count() >= game.current_farm()->product_capacity();
}

void register_height_selecters(const std::string& holder_name) {
    if (!quill::properties::property_selecters()) return;
    for (const char* key : {"height", "height_for_shop"}) {
        quill::properties::set_selecter(
            holder_name, key, std::make_shared<quill::properties::ValueRangePropertyValueSelecter>(1, 1, 768));
    }
}

std::int32_t skill_buy_price(std::int32_t price, const Skills& skills) {
    return price_after_factors(price, skills.skill_k("buy_goods"), buy_difficulty_factor());
}

std::int32_t skill_buy_price(const InventoryItem& item, const Skills& skills) {
    return skill_buy_price(item.price(), skills);
}

std::int32_t skill_sell_price(std::int32_t price, const Skills& skills) {
    const DifficultyTable* table = difficulty_table();
    // The factors are fetched on every call, so a price follows the current skills and difficulty
    // table.
    return price_after_factors(price, skills.skill_k("sell_goods"), table ? table->sell_price_factor() : 1.0f);
}

std::int32_t skill_sell_price(const InventoryItem& item, const Skills& skills) {
    return skill_sell_price(item.sell_price(), skills);
}

}  // namespace sun_vale
