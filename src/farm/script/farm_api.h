// The farm and its ridges in the scripts: the classes "Farm", "Ridge", "Bouquet" and
// "AutoBouquetLevel", registered whenever the script state opens.
#pragma once

namespace sun_vale {

class AutoBouquetLevel;
class Farm;

// The player's automatic bouquet level record of the farm's location, or null without a player.
AutoBouquetLevel* farm_auto_bouquet_level(Farm& farm);

}  // namespace sun_vale
