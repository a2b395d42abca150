// The item and money action handlers.
#include "farm/rules/actions/item_actions.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <vector>

#include "farm/field/farm.h"
#include "farm/plants/inventory_item.h"
#include "farm/plants/water.h"
#include "farm/rules/change_value_effect.h"
#include "farm/rules/game.h"
#include "farm/shop/shop_item_registry.h"
#include "game_base/helpers/split_semicolon_list.h"

namespace sun_vale {

void add_items(const std::string& names, std::int32_t count, const std::string& location, Game& game) {
    game.add_items(names, count, location);
}

void add_items_action(const std::string& names, std::int32_t count, Game& game) {
    game.add_items(names, count, std::string());
}

void remove_items_action(const std::string& names, std::int32_t count, Game& game) {
    std::vector<std::string> list;
    split_semicolon_list(list, names.c_str());
    for (const std::string& name : list) {
        if (name == "money") {
            game.money_change_effect().set_previous(game.money());
            game.change_money(-count);
            game.money_change_effect().show_change(game.money(), false, ChangeValueEffect::Point());
            continue;
        }
        if (const boost::shared_ptr<InventoryItem> item = game.item_creator().create_item(name))
            game.remove_from_inventory(*item, count);
        game.refresh_inventories();
    }
}

void set_money_action(std::int32_t amount, Game& game) { game.set_money(amount); }

void add_shop_item_action(const std::string& name, std::int32_t count, Game& game) {
    for (std::int32_t i = 0; i < count; ++i)
        if (const boost::shared_ptr<InventoryItem> item = game.shop_items().item(name)) game.add_to_inventory(item);
}

void set_barrels_action(std::int32_t level, Game& game) {
    const boost::shared_ptr<Farm> farm = game.current_farm();
    ChangeCapacityObj& storage = farm->water_storage();
    if (level >= 0 && level <= storage.level_count()) storage.set_level(level);
    // Bounded by the capacity, so water that never reports the storage full cannot loop.
    for (std::int32_t added = 0; added <= farm->water_capacity(); ++added) {
        const auto water = boost::make_shared<Water>();
        if (water->storage_full(game)) break;
        game.add_to_inventory(water);
    }
}

}  // namespace sun_vale
