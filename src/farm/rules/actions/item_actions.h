// The handlers of items and money: giving and taking items ("money" in a list is the location's
// money), the money of the current location, shop entries and the water storage's level.
#pragma once

#include <cstdint>
#include <string>

namespace sun_vale {

class Game;

// The game's add_items: an empty location is the current one.
void add_items(const std::string& names, std::int32_t count, const std::string& location, Game& game);
void add_items_action(const std::string& names, std::int32_t count, Game& game);
// Up to count of each item goes; "money" shows its flying text and never goes below 0.
void remove_items_action(const std::string& names, std::int32_t count, Game& game);
void set_money_action(std::int32_t amount, Game& game);
// Count copies of the shop entry's item; a missing entry is reported ("Error").
void add_shop_item_action(const std::string& name, std::int32_t count, Game& game);
// A level the building defines is taken; then the storage fills with water.
void set_barrels_action(std::int32_t level, Game& game);

}  // namespace sun_vale
