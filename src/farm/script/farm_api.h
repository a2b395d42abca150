// The farm and its ridges in the scripts: the classes "Farm", "Ridge", "Bouquet" and
// "AutoBouquetLevel", registered whenever the script state opens.
#pragma once

struct lua_State;

namespace sun_vale {

class AutoBouquetLevel;
class Farm;

// The player's automatic bouquet level record of the farm's location, or null without a player.
AutoBouquetLevel* farm_auto_bouquet_level(Farm& farm);

// The topic's Lua bindings; the farm's wiring (`wire_farm`) adds them to every state the host opens.
void register_farm_api(lua_State* state);

}  // namespace sun_vale
