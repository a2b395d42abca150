// The handlers of the actions on one farm: switches and modes, pest keys, the boss pest,
// decorations, storages, ridges, plants and the plants for sale. Most act on the current farm;
// those with a location on that location's farm. "names" is a ";" list; the game comes last.
#pragma once

#include <cstdint>
#include <string>

namespace sun_vale {

class Game;

void enable_buy_water_action(bool flag, Game& game);
void set_grab_product_mark_mode_action(bool flag, Game& game);
void enable_manual_work_action(bool flag, Game& game);
void set_farm_day_loop_action(bool flag, Game& game);
void set_need_to_go_town_action(bool flag, Game& game);
// The radius becomes 100.
void set_enciting_mode_action(bool flag, Game& game);
void set_enciting_mode_radius_action(bool flag, float radius, Game& game);
// An empty location means the current one; the farm is made when missing.
void set_no_producing_flowers_mode_action(bool flag, const std::string& location, Game& game);
void set_no_want_water_flowers_mode_action(bool flag, const std::string& location, Game& game);
void set_no_price_bouquets_mode_action(bool flag, const std::string& location, Game& game);
// Only a farm the game has already; an empty location is a name like any other.
void set_bouquets_count_action(const std::string& location, std::int32_t count, Game& game);
void set_pests_key_action(const std::string& key, Game& game);
void set_waves_name_key_action(const std::string& key, Game& game);
void set_no_bugs_action(std::int32_t count, Game& game);
// An empty name removes the boss pest.
void set_boss_bug_action(const std::string& name, Game& game);
void set_decoration_level_action(const std::string& name, const std::string& location, std::int32_t level, Game& game);
void set_boxes_action(std::int32_t count, Game& game);
void set_ridges_action(std::int32_t installed, std::int32_t not_installed, Game& game);
void clear_bouquets_action(Game& game);
void remove_all_vegetations_action(Game& game);
// Per name the first plant of that name in ridge order goes.
void remove_vegetation_action(const std::string& names, Game& game);
// Per registered name one plant bought and planted on a free ridge; without one it goes back.
void add_vegetation_action(const std::string& names, Game& game);
void enable_buy_vegetation_action(const std::string& names, Game& game);
void disable_buy_vegetation_action(const std::string& names, Game& game);
// Every plant of the name takes the flag as its `cant_grab_helper`.
void set_helper_grab_action(bool flag, const std::string& plant_name, Game& game);
// The first dying plant in ridge order comes back.
void save_first_dieing_vegetation_action(Game& game);

}  // namespace sun_vale
